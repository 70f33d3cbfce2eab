/*
 * Turns one line of the item table into an autoreleased row and words some of its numbers for
 * display. Fresh rows and copies both leave here already handed to autorelease, and a row read
 * from a line starts as a fresh one whose defaults are then overwritten by column position. The
 * display texts are computed from the fields at each call and nothing is cached, so a changed
 * field shows at once.
 */
#include "data/CItemData.h"

#include <array>
#include <sstream>

namespace {

// Labels of the sales-bonus perks, by bonusType - 1.
constexpr std::array<const char*, 6> kBonusLabels = {
    "スタミナ+", "回復速度+", "フィーバー+", "雇える傭兵+", "傭兵攻撃力+", "賃金値切り+",
};

} // namespace

CItemData* CItemData::create() { return static_cast<CItemData*>((new CItemData())->autorelease()); }

// The column numbers are the contract with the table file: moving a column there means renumbering
// here. A missing field replaces the default as well, so a short line gives an empty name rather
// than "no name".
CItemData* CItemData::createWithFields(const CCSVReader::Fields& fields) {
    CItemData* row = create();
    row->id = CCSVReader::unsignedAt(fields, 0);
    row->name = CCSVReader::fieldAt(fields, 1);
    row->rank = CCSVReader::unsignedAt(fields, 2);
    row->category1 = CCSVReader::fieldAt(fields, 3);
    row->category2 = CCSVReader::fieldAt(fields, 4);
    row->price = CCSVReader::unsignedAt(fields, 5);
    row->count = CCSVReader::unsignedAt(fields, 6);
    row->bonusType = CCSVReader::unsignedAt(fields, 7);
    row->bonusNorm = CCSVReader::unsignedAt(fields, 8);
    row->bonusValue = CCSVReader::unsignedAt(fields, 9);
    row->image = CCSVReader::fieldAt(fields, 10);
    row->quest = CCSVReader::unsignedAt(fields, 11);
    row->weight = CCSVReader::unsignedAt(fields, 12);
    row->text = CCSVReader::fieldAt(fields, 13);
    // Column 14 (price per count) is only a note for whoever balances the table.
    return row;
}

// The base is built afresh instead of copied, so the copy does not take over the reference
// bookkeeping of the original. A field added to the class must be listed here too, or copies
// silently keep its default.
CItemData::CItemData(const CItemData& other)
    : engine::Ref(), id(other.id), name(other.name), rank(other.rank), category1(other.category1),
      category2(other.category2), price(other.price), count(other.count), bonusType(other.bonusType),
      bonusNorm(other.bonusNorm), bonusValue(other.bonusValue), image(other.image), quest(other.quest),
      weight(other.weight), text(other.text) {}

CItemData* CItemData::copy() const { return static_cast<CItemData*>((new CItemData(*this))->autorelease()); }

std::string CItemData::bonusText() const {
    // The range test comes before the subtraction because the type is unsigned and 0 - 1 would
    // wrap to a huge index. Type 2 with value 3 reads "回復速度+3"; type 0 or 7 has no label and
    // leaves the bare number.
    std::string label = bonusType >= 1 && bonusType <= kBonusLabels.size() ? kBonusLabels[bonusType - 1] : "";
    return label + std::to_string(bonusValue);
}

// The thresholds double and are tested from the highest down, so each test implies the count is
// below the one before: 8 to 15 gives "売れにくい", while 0 and 1 fall through to the easiest wording.
std::string CItemData::popularityText() const {
    if (count >= 32) return "ほとんど置物";
    if (count >= 16) return "とても売れにくい";
    if (count >= 8) return "売れにくい";
    if (count >= 4) return "そこそこ売れる";
    if (count >= 2) return "売れやすい";
    return "とても売れやすい";
}

std::string CItemData::imageName() const { return image + ".png"; }

std::string CItemData::description() const {
    std::ostringstream out;
    out << "ID: " << id << "\nName: " << name << "\nRank: " << rank << "\nCat1: " << category1
        << "\nCat2: " << category2 << "\nPrice: " << price << "\nCount: " << count << "\nBonus: " << bonusType
        << "\nNorm: " << bonusNorm << "\nValue: " << bonusValue << "\nImage: " << image << "\nQuest: " << quest
        << "\nWeight: " << weight << "\nText: " << text << "\n";
    return out.str();
}
