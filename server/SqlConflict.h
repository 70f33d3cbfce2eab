// A statement broke a unique constraint: the transaction was rolled back and may be tried again
// with other values.
#pragma once

#include <stdexcept>

namespace gameserver {

class SqlConflict final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace gameserver
