// A program run by a test: its standard output read line by line, its standard error into a file,
// ended by the test (SIGKILL for a crash, SIGTERM for a stop) or, at the latest, when the object
// goes away. Only the child's own pid is ever signalled.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace server_test {

class ChildProcess final {
public:
    // With an `outputLog`, the output goes to that file instead of to readLine.
    ChildProcess(std::vector<std::string> words, const std::string& errorLog = "/dev/null",
                 const std::string& outputLog = "") {
        int output[2];
        if (::pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (outputLog.empty()) {
            posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputLog.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                             0644);
        }
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), environ) != 0) mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        mOutput = ::fdopen(output[0], "r");
    }
    ~ChildProcess() {
        if (running()) kill(SIGKILL);
        wait();
        if (mOutput) std::fclose(mOutput);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return mPid > 0 && !mExited; }

    // The next line of its output without the newline; "" once the output ended.
    std::string readLine() {
        if (!mOutput) return {};
        char* buffer = nullptr;
        size_t capacity = 0;
        const ssize_t length = ::getline(&buffer, &capacity, mOutput);
        std::string line = length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
        std::free(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }

    void kill(int signal) {
        if (running()) ::kill(mPid, signal);
    }
    // The exit status, or -1 when it ended by a signal.
    int wait() {
        if (mPid <= 0) return -1;
        if (!mExited) {
            int status = 0;
            ::waitpid(mPid, &status, 0);
            mExited = true;
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return mStatus;
    }

private:
    pid_t mPid = -1;
    FILE* mOutput = nullptr;
    bool mExited = false;
    int mStatus = -1;
};

} // namespace server_test
