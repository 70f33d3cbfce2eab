// The real server program, `tromelia-server serve`, on a free loopback port, for the tests that
// kill it, restart its database or play the game against it; and the support tools run as the
// staff run them.
#pragma once

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace server_test {

inline const std::string kServerProgram = std::string(TROMELIA_BINARY_DIR) + "/server/tromelia-server";

class ServerProcess final {
public:
    // Serves `db` without a rate limit (every test client is 127.0.0.1); its errors go to `errorLog`.
    ServerProcess(const std::string& db, const std::string& errorLog, const std::vector<std::string>& options = {}) {
        std::vector<std::string> words{kServerProgram, "serve", "--db",      db, "--listen", "127.0.0.1:0",
                                       "--rate",       "0",     "--threads", "8"};
        words.insert(words.end(), options.begin(), options.end());
        mProcess = std::make_unique<ChildProcess>(words, errorLog);
        std::smatch found;
        const std::string line = mProcess->readLine();
        if (std::regex_search(line, found, std::regex("http://127\\.0\\.0\\.1:([0-9]+)"))) {
            mPort = std::stoi(found[1]);
        }
    }

    // 0 when it did not start.
    int port() const { return mPort; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    // Ends it as a crash would: no chance to finish anything.
    void kill() {
        mProcess->kill(SIGKILL);
        mProcess->wait();
    }
    // Asks it to stop; its exit status.
    int stop() {
        mProcess->kill(SIGTERM);
        return mProcess->wait();
    }

private:
    std::unique_ptr<ChildProcess> mProcess;
    int mPort = 0;
};

struct ToolOutput {
    int status;
    std::string out;
};

// A support tool run as its own process: its exit status and output.
inline ToolOutput runTool(std::vector<std::string> words) {
    words.insert(words.begin(), kServerProgram);
    ChildProcess tool(std::move(words));
    std::string out;
    // Bounded by the tool's own end: its output closes when it exits.
    for (std::string line = tool.readLine(); !line.empty(); line = tool.readLine()) out += line + "\n";
    return {tool.wait(), out};
}

} // namespace server_test
