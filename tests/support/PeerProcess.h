// A Python test peer run as a child process, talked to over its standard input and output. The
// peers exit by themselves when their standard input closes, so none outlives a crashed test
// process; the destructor also ends it at once.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class PeerProcess final {
public:
    // Starts `python3 <TROMELIA_SOURCE_DIR>/<script> <arguments...>`.
    PeerProcess(const std::string& script, std::vector<std::string> arguments) {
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
        std::string path = std::string(TROMELIA_SOURCE_DIR) + "/" + script;
        std::vector<char*> argv{const_cast<char*>("python3"), path.data()};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&mPid, "python3", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        mInput = ::fdopen(input[1], "w");
        mOutput = ::fdopen(output[0], "r");
        if (spawned != 0) mPid = -1;
    }
    ~PeerProcess() {
        if (mInput) std::fclose(mInput);
        if (mOutput) std::fclose(mOutput);
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool running() const { return mPid > 0 && mInput && mOutput; }

    // Sends one line (the newline is added); false when the peer is gone.
    bool writeLine(const std::string& line) {
        if (!running()) return false;
        const std::string withEnd = line + "\n";
        return std::fputs(withEnd.c_str(), mInput) >= 0 && std::fflush(mInput) == 0;
    }

    // The next line the peer prints, empty when it is gone.
    std::string readLine() {
        if (!running()) return {};
        char* buffer = nullptr;
        size_t capacity = 0;
        const ssize_t length = ::getline(&buffer, &capacity, mOutput);
        std::string line = length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
        std::free(buffer);
        return line;
    }

private:
    pid_t mPid = -1;
    FILE* mInput = nullptr;
    FILE* mOutput = nullptr;
};

} // namespace testing_support
