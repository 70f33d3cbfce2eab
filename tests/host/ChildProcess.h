// Runs a program of the build as a separate process and waits for it, for the tests that start
// the game itself.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace host_test {

// The exit status; -1 when the program could not start or did not exit by itself. `environment`
// ("NAME=value" each) replaces the test's own when given; the program's standard output goes to
// `outputPath` and its standard error to `errorPath` when they are given.
inline int runProgram(const std::vector<std::string>& words, const std::vector<std::string>* environment = nullptr,
                      const std::string& outputPath = "", const std::string& errorPath = "") {
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (auto& word : copy) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentCopy = environment ? *environment : std::vector<std::string>();
    std::vector<char*> envp;
    for (auto& entry : environmentCopy) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (!errorPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace host_test
