/*
 * Makes dungeon rows from the split fields of a table line, copies them and prints them. The
 * factories and copy() all hand back autoreleased objects, so a caller that keeps a row must
 * retain it.
 */
#include "data/CQuestData.h"

#include <sstream>

CQuestData* CQuestData::create() { return static_cast<CQuestData*>((new CQuestData())->autorelease()); }

CQuestData* CQuestData::createWithFields(const CCSVReader::Fields& fields) {
    CQuestData* row = create();
    // The indexes are the column order of the table file, so a column moved there must be moved
    // here too.
    row->id = CCSVReader::unsignedAt(fields, 0);
    row->name = CCSVReader::fieldAt(fields, 1);
    row->cost = CCSVReader::unsignedAt(fields, 2);
    row->hp = CCSVReader::unsignedAt(fields, 3);
    row->attack = CCSVReader::unsignedAt(fields, 4);
    row->tune = CCSVReader::unsignedAt(fields, 5);
    return row;
}

// The base is built afresh rather than copied, so a copy starts with its own reference count.
CQuestData::CQuestData(const CQuestData& other)
    : engine::Ref(), id(other.id), name(other.name), cost(other.cost), hp(other.hp), attack(other.attack), tune(other.tune) {}

CQuestData* CQuestData::copy() const { return static_cast<CQuestData*>((new CQuestData(*this))->autorelease()); }

std::string CQuestData::description() const {
    std::ostringstream out;
    out << "ID: " << id << "\nName: " << name << "\nCost: " << cost << "\nHp: " << hp << "\nAtk: " << attack << "\nTune: " << tune << "\n";
    return out.str();
}
