// A few PipelinedConnections for the lone statements of all the server's threads. A statement
// goes to the connection with the fewest under way, so that one held up behind a row lock keeps
// the others waiting no longer than it takes to notice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PipelinedConnection.h"

namespace gameserver {

class PostgresPipeline final {
public:
    // Throws StorageUnavailable when the database cannot be reached.
    PostgresPipeline(const std::string& url, size_t connections);

    // Waits for the statement's outcome.
    std::shared_ptr<PipelinedCall> run(std::string sql, std::vector<std::string> parameters);

private:
    std::vector<std::unique_ptr<PipelinedConnection>> mConnections;
};

} // namespace gameserver
