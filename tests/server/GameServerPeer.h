// Runs game_server_peer.py on 127.0.0.1 for the length of a test suite and talks to it over its
// standard input and output: scripted replies in, recorded requests out. The peer exits by itself
// when its standard input closes, so it never outlives a crashed test process.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/PeerProcess.h"

namespace testing_support {

class GameServerPeer final {
public:
    explicit GameServerPeer(const std::string& salt) : mProcess("tests/server/game_server_peer.py", {salt}) {
        mPort = std::atoi(mProcess.readLine().c_str());
    }

    // 0 when the peer did not start.
    int port() const { return mPort; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(mPort); }

    // Queues replies for a path; see the peer for their form.
    void script(const std::string& path, const std::vector<nlohmann::json>& replies) {
        command({{"op", "script"}, {"path", path}, {"replies", replies}});
    }
    // Every request so far: path, content_type, raw, fields ([[key, value], ...] or null when the
    // body is not a well-formed form) and hash_ok.
    nlohmann::json requests() { return command({{"op", "requests"}}).value("requests", nlohmann::json::array()); }
    // Returns once `count` requests have arrived (the client's worker sends them without frames),
    // so that a held reply is released only after its request is in. False when they never came.
    bool waitForRequests(size_t count) {
        return command({{"op", "wait"}, {"count", count}}).value("count", size_t{0}) >= count;
    }
    // Lets every held reply go.
    void release() { command({{"op", "release"}}); }
    void reset() { command({{"op", "reset"}}); }

    static nlohmann::json reply(const std::string& body, int status = 200) {
        return {{"status", status}, {"body", body}};
    }
    static nlohmann::json heldReply(const std::string& body) { return {{"body", body}, {"hold", true}}; }
    static nlohmann::json drippedReply(const std::string& body) { return {{"body", body}, {"drip", true}}; }

private:
    nlohmann::json command(const nlohmann::json& request) {
        if (!mProcess.writeLine(request.dump())) return nlohmann::json::object();
        nlohmann::json answer = nlohmann::json::parse(mProcess.readLine(), nullptr, false);
        return answer.is_object() ? answer : nlohmann::json::object();
    }

    PeerProcess mProcess;
    int mPort = 0;
};

} // namespace testing_support
