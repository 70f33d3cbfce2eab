// One row of a table view. Games derive their rows from it; the table sets the index each time it
// places the cell, and a cell taken back from the reuse queue keeps its children for the caller to
// refill.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <limits>

#include "engine/core/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = std::numeric_limits<unsigned>::max();

    static TableViewCell* create();

    unsigned getIdx() const { return mIdx; }
    void setIdx(unsigned idx) { mIdx = idx; }
    // Called when the cell goes back to the reuse queue.
    virtual void reset() { mIdx = kInvalidIndex; }

private:
    unsigned mIdx = kInvalidIndex;
};

} // namespace engine
