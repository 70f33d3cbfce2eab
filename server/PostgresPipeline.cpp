/*
 * Opens its connections at construction and hands each statement to the least busy one, blocking
 * the caller until it is finished.
 */
#include "PostgresPipeline.h"

#include <algorithm>

namespace gameserver {

PostgresPipeline::PostgresPipeline(const std::string& url, size_t connections) {
    // At least one, even when 0 is asked for: run dereferences the least busy connection.
    for (size_t made = 0; made < std::max<size_t>(connections, 1); ++made) {
        mConnections.push_back(std::make_unique<PipelinedConnection>(url));
    }
}

std::shared_ptr<PipelinedCall> PostgresPipeline::run(std::string sql, std::vector<std::string> parameters) {
    auto call = std::make_shared<PipelinedCall>();
    call->sql = std::move(sql);
    call->parameters = std::move(parameters);
    // The counts may change meanwhile, which costs balance only; on a tie the first connection
    // wins.
    const auto least = std::min_element(mConnections.begin(), mConnections.end(), [](const auto& one, const auto& other) {
        return one->underWay() < other->underWay();
    });
    (*least)->send(call);
    call->finished.wait();
    return call;
}

} // namespace gameserver
