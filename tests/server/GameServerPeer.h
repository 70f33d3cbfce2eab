// Runs game_server_peer.py on 127.0.0.1 for the length of a test suite and talks to it over its
// standard input and output: scripted replies in, recorded requests out. The peer exits by itself
// when its standard input closes, so it never outlives a crashed test process.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace testing_support {

class GameServerPeer final {
public:
    explicit GameServerPeer(const std::string& salt) {
        // A peer that died must fail the test, not end the process on the next write.
        ::signal(SIGPIPE, SIG_IGN);
        int input[2];
        int output[2];
        if (::pipe(input) != 0) return;
        if (::pipe(output) != 0) {
            ::close(input[0]);
            ::close(input[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::string script = std::string(TROMELIA_SOURCE_DIR) + "/tests/server/game_server_peer.py";
        std::string saltArgument = salt;
        char* argv[] = {const_cast<char*>("python3"), script.data(), saltArgument.data(), nullptr};
        const int spawned = posix_spawnp(&mPid, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        mInput = ::fdopen(input[1], "w");
        mOutput = ::fdopen(output[0], "r");
        if (spawned != 0) {
            mPid = -1;
            return;
        }
        const std::string portLine = readLine();
        mPort = std::atoi(portLine.c_str());
    }
    ~GameServerPeer() {
        if (mInput) std::fclose(mInput);
        if (mOutput) std::fclose(mOutput);
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
    }
    GameServerPeer(const GameServerPeer&) = delete;
    GameServerPeer& operator=(const GameServerPeer&) = delete;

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
        if (!mInput || !mOutput) return nlohmann::json::object();
        const std::string line = request.dump() + "\n";
        std::fputs(line.c_str(), mInput);
        std::fflush(mInput);
        nlohmann::json answer = nlohmann::json::parse(readLine(), nullptr, false);
        return answer.is_object() ? answer : nlohmann::json::object();
    }

    std::string readLine() {
        char* buffer = nullptr;
        size_t capacity = 0;
        const ssize_t length = ::getline(&buffer, &capacity, mOutput);
        std::string line = length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
        std::free(buffer);
        return line;
    }

    pid_t mPid = -1;
    FILE* mInput = nullptr;
    FILE* mOutput = nullptr;
    int mPort = 0;
};

} // namespace testing_support
