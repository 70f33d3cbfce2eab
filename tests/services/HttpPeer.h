// Runs http_peer.py on 127.0.0.1 for the length of a test suite. The peer exits by itself when its
// standard input closes, so it never outlives a crashed test process.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

extern char** environ;

namespace testing_support {

class HttpPeer final {
public:
    HttpPeer() {
        int input[2];
        int output[2];
        if (::pipe(input) != 0) return;
        if (::pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::string script = std::string(TROMELIA_SOURCE_DIR) + "/tests/services/http_peer.py";
        char* argv[] = {const_cast<char*>("python3"), script.data(), nullptr};
        int spawned = posix_spawnp(&mPid, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        mInput = input[1];
        if (spawned != 0) {
            mPid = -1;
            ::close(output[0]);
            return;
        }
        if (FILE* portLine = ::fdopen(output[0], "r")) {
            if (std::fscanf(portLine, "%d", &mPort) != 1) mPort = 0;
            std::fclose(portLine);
        }
    }
    ~HttpPeer() {
        if (mInput >= 0) ::close(mInput);
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
    }
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    // 0 when the peer did not start.
    int port() const { return mPort; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

private:
    pid_t mPid = -1;
    int mInput = -1;
    int mPort = 0;
};

} // namespace testing_support
