// A table of rows read from one CSV text: the rows in text order, looked up by position.
//
// The text has three leading lines that are skipped (title, a line of commas, column headers),
// then one row per line; every line ends with the line separator, so the piece after the last one
// is never read. Subclasses turn a line into a row in onReadLine and call loadData() from their
// constructor, so a table is complete as soon as it exists.
#pragma once

#include <string>
#include <vector>

#include "data/BuiltinTableText.h"
#include "data/CCSVReader.h"
#include "data/CTableCheck.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

template <class T>
class CDatabaseBase {
public:
    using Rows = std::vector<engine::RefPtr<T>>;

    virtual ~CDatabaseBase() = default;
    CDatabaseBase(const CDatabaseBase&) = delete;
    CDatabaseBase& operator=(const CDatabaseBase&) = delete;

    virtual unsigned numData() const { return static_cast<unsigned>(mRows.size()); }
    // A copy of the row at the 0-based index, autoreleased, so callers may change it freely; null
    // outside the table.
    virtual T* dataWithIndex(unsigned index) const { return index < mRows.size() ? mRows[index]->copy() : nullptr; }
    // Ids are positions: id 1 is the first row. Null for 0 or past the end.
    virtual T* dataWithID(unsigned id) const { return dataWithIndex(id - 1); }
    // The table's own rows, shared, not copied. Loops over the whole table use this.
    virtual const Rows& allData() const { return mRows; }
    // The table's own row with the id, shared, not copied, for reads that change nothing; null for
    // 0 or past the end.
    const T* rowWithID(unsigned id) const { return id >= 1 && id <= mRows.size() ? mRows[id - 1].get() : nullptr; }

    // Called around the rows of one load, only when the text has at least one row.
    virtual void onBeforeLoadData(unsigned /*count*/) {}
    virtual void onReadLine(const CCSVReader::Fields& /*fields*/) {}
    virtual void onAfterLoadData() {}

    virtual unsigned dataStartRow() const { return 3; }
    virtual std::string filename() const { return "invalid.csv"; }
    // The resource file of filename() when it can be read and is whole (CTableCheck); otherwise the
    // built-in text, after an error-log line naming the file (and the line at fault), so that a
    // broken install still has its tables and never plays with half of one.
    virtual std::string dataString() const {
        const auto text = engine::FileUtils::getInstance()->readFile(filename());
        if (!text) {
            ENGINE_LOG_ERROR("cannot read %s, using the built-in table", filename().c_str());
            return rawData();
        }
        const std::string builtin = rawData();
        const std::string fault = CTableCheck::faultOf(*text, builtin, dataStartRow(), lineSeparator());
        if (fault.empty()) return *text;
        ENGINE_LOG_ERROR("%s, %s: using the built-in table", filename().c_str(), fault.c_str());
        return builtin;
    }
    virtual std::string rawData() const { return std::string(builtinTableText(filename())); }
    virtual std::string lineSeparator() const { return "\n"; }

    void loadData() {
        std::vector<CCSVReader::Fields> lines = CCSVReader::getLines(dataString(), lineSeparator());
        size_t end = lines.size() - 1;
        size_t start = dataStartRow();
        if (end <= start) return;
        onBeforeLoadData(static_cast<unsigned>(end - start));
        for (size_t i = start; i < end; ++i) onReadLine(lines[i]);
        onAfterLoadData();
    }

protected:
    CDatabaseBase() = default;

    // For subclasses' load hooks: drop the previous rows, then add the new ones in order.
    void startRows(unsigned count) {
        mRows.clear();
        mRows.reserve(count);
    }
    void appendRow(T* row) { mRows.emplace_back(row); }

private:
    Rows mRows;
};
