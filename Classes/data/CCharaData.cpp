/*
 * Creates visitor rows from CSV fields in the order id, sheet number, category, and hands them out
 * autoreleased, so a caller that keeps one must retain it.
 */
#include "data/CCharaData.h"

#include <sstream>

CCharaData* CCharaData::create() { return static_cast<CCharaData*>((new CCharaData())->autorelease()); }

CCharaData* CCharaData::createWithFields(const CCSVReader::Fields& fields) {
    CCharaData* row = create();
    row->id = CCSVReader::unsignedAt(fields, 0);
    row->charaNo = CCSVReader::unsignedAt(fields, 1);
    row->category = CCSVReader::fieldAt(fields, 2);
    return row;
}

// The base is built fresh, not copied, so the new row starts with its own reference count.
CCharaData::CCharaData(const CCharaData& other)
    : engine::Ref(), id(other.id), charaNo(other.charaNo), category(other.category) {}

CCharaData* CCharaData::copy() const { return static_cast<CCharaData*>((new CCharaData(*this))->autorelease()); }

std::string CCharaData::description() const {
    std::ostringstream out;
    out << "ID: " << id << "\nNum: " << charaNo << "\nCat: " << category << "\n";
    return out.str();
}
