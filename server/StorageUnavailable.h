// The database could not be reached (not running, restarting, the connection lost before the
// commit was sent): nothing was changed, and a later request may succeed.
#pragma once

#include <stdexcept>

namespace gameserver {

class StorageUnavailable final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace gameserver
