/*
 * Builds mercenary rows from table lines and duplicates them, each handed to autorelease before it
 * is returned. A row read from a line starts from the defaults and has them overwritten column by
 * column.
 */
#include "data/CSoldierData.h"

#include <sstream>

CSoldierData* CSoldierData::create() { return static_cast<CSoldierData*>((new CSoldierData())->autorelease()); }

CSoldierData* CSoldierData::createWithFields(const CCSVReader::Fields& fields) {
    CSoldierData* row = create();
    row->id = CCSVReader::unsignedAt(fields, 0);
    row->name = CCSVReader::fieldAt(fields, 1);
    row->charaNo = CCSVReader::unsignedAt(fields, 2);
    row->hp = CCSVReader::unsignedAt(fields, 3);
    row->attack = CCSVReader::unsignedAt(fields, 4);
    row->cost = CCSVReader::unsignedAt(fields, 5);
    // The roster filter compares this column and stops at the first row above the player's level,
    // so the lines of the table must be in ascending order of it.
    row->level = CCSVReader::unsignedAt(fields, 6);
    row->text = CCSVReader::fieldAt(fields, 7);
    return row;
}

// The base is fresh, not copied, so the duplicate has a reference count of its own. Fields missing
// from this list would keep their defaults.
CSoldierData::CSoldierData(const CSoldierData& other)
    : engine::Ref(), id(other.id), name(other.name), charaNo(other.charaNo), hp(other.hp), attack(other.attack),
      cost(other.cost), level(other.level), text(other.text) {}

CSoldierData* CSoldierData::copy() const {
    return static_cast<CSoldierData*>((new CSoldierData(*this))->autorelease());
}

std::string CSoldierData::description() const {
    std::ostringstream out;
    out << "ID: " << id << "\nName: " << name << "\nChara: " << charaNo << "\nHp: " << hp << "\nAtk: " << attack
        << "\nCost: " << cost << "\nLv: " << level << "\nText: " << text << "\n";
    return out.str();
}
