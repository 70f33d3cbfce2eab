// A throwaway PostgreSQL cluster for the tests that run on PostgreSQL: made by initdb in a fresh
// temporary folder, started by pg_ctl on a free loopback port (no Unix socket, password login
// with a password drawn for the run), stopped and removed when the test program ends.
//
// PostgreSQL refuses to run as root. Run as root, the cluster is made and run by the unprivileged
// "postgres" account that Debian's server package creates for just this; otherwise by the user
// running the tests. Only where the server binaries are missing is there no cluster (and the
// tests say so and skip).
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <pqxx/pqxx>

#include "../base/FreeLoopbackPort.h"

extern char** environ;

namespace server_test {

class PostgresCluster final {
public:
    // The cluster of this test program, started at its first use. Null with `whyNot` set when
    // there is none: `missing` tells the binaries are not installed (a skip), else it is a failure.
    static PostgresCluster* shared(std::string& whyNot, bool& missing) {
        static std::string reason;
        static bool binariesMissing = false;
        static std::unique_ptr<PostgresCluster> cluster = make(reason, binariesMissing);
        whyNot = reason;
        missing = binariesMissing;
        return cluster.get();
    }

    ~PostgresCluster() {
        run({mBin + "/pg_ctl", "stop", "-D", mData, "-m", "immediate", "-w"});
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }

    // Without the password: it is in PGPASSWORD, which this program's children inherit, so that it
    // is on no command line.
    std::string url() const { return "postgresql://postgres@127.0.0.1:" + std::to_string(mPort) + "/postgres"; }
    int port() const { return mPort; }

    bool start() {
        return run({mBin + "/pg_ctl", "start", "-D", mData, "-w", "-t", "30", "-l", mRoot + "/server.log", "-o",
                    "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(mPort) +
                        " -c unix_socket_directories='' -c fsync=off -c max_connections=300"}) == 0;
    }
    bool stop() { return run({mBin + "/pg_ctl", "stop", "-D", mData, "-m", "fast", "-w"}) == 0; }
    bool restart() { return stop() && start(); }

    // Every table gone, for the next test's store to migrate afresh.
    void clear() const {
        pqxx::connection connection(url());
        pqxx::nontransaction work(connection);
        work.exec("DROP SCHEMA public CASCADE; CREATE SCHEMA public;");
    }

private:
    static std::unique_ptr<PostgresCluster> make(std::string& whyNot, bool& missing) {
        const std::string bin = newestBinaries();
        if (bin.empty()) {
            missing = true;
            whyNot = "the PostgreSQL server binaries (initdb, pg_ctl under /usr/lib/postgresql) are not installed";
            return nullptr;
        }
        std::unique_ptr<PostgresCluster> cluster(new PostgresCluster(bin));
        if (!cluster->mError.empty()) {
            whyNot = cluster->mError;
            return nullptr;
        }
        return cluster;
    }

    static std::string newestBinaries() {
        std::vector<std::string> found;
        std::error_code failed;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", failed)) {
            const std::string bin = entry.path().string() + "/bin";
            if (std::filesystem::exists(bin + "/initdb") && std::filesystem::exists(bin + "/pg_ctl")) {
                found.push_back(bin);
            }
        }
        std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(std::filesystem::path(a).parent_path().filename()) <
                   std::stoi(std::filesystem::path(b).parent_path().filename());
        });
        return found.empty() ? std::string() : found.back();
    }

    explicit PostgresCluster(std::string bin) : mBin(std::move(bin)) {
        if (::geteuid() == 0) {
            const passwd* account = ::getpwnam("postgres");
            if (account == nullptr || account->pw_uid == 0) {
                mError = "running as root, and there is no unprivileged postgres account to run PostgreSQL as";
                return;
            }
            mAsPostgres = true;
            mUid = account->pw_uid;
            mGid = account->pw_gid;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "tromelia-pg-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            mError = "no temporary folder for the cluster";
            return;
        }
        mRoot = pattern;
        mData = mRoot + "/data";
        if (mAsPostgres && ::chown(mRoot.c_str(), mUid, mGid) != 0) {
            mError = "the cluster's folder cannot be handed to the postgres account";
            return;
        }
        std::random_device random;
        static constexpr char kHex[] = "0123456789abcdef";
        for (int i = 0; i < 32; ++i) mPassword += kHex[random() % 16];
        const std::string passwordFile = mRoot + "/password";
        {
            std::ofstream file(passwordFile);
            file << mPassword << "\n";
        }
        ::chmod(passwordFile.c_str(), 0600);
        if (mAsPostgres && ::chown(passwordFile.c_str(), mUid, mGid) != 0) {
            mError = "the password file cannot be handed to the postgres account";
            return;
        }
        const int made = run({mBin + "/initdb", "-D", mData, "-U", "postgres", "--auth=scram-sha-256",
                              "--pwfile=" + passwordFile, "-E", "UTF8", "--no-locale", "--no-sync"});
        std::filesystem::remove(passwordFile);
        ::setenv("PGPASSWORD", mPassword.c_str(), 1);
        // Another program may take the free port before the server binds it: then another port.
        bool started = false;
        for (int attempt = 0; made == 0 && attempt < 3 && !started; ++attempt) {
            mPort = testing_support::freeLoopbackPort();
            started = mPort != 0 && start();
        }
        if (!started) {
            mError = "the throwaway PostgreSQL cluster did not start; see " + mRoot + "/commands.log and server.log";
            // Kept for reading: the destructor of a failed cluster never runs.
        }
    }

    // Runs a server command as the cluster's owner, in the cluster's folder, its output in the
    // folder's log; the exit status, or -1.
    int run(std::vector<std::string> words) const {
        if (mAsPostgres) words.insert(words.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
        const std::string log = mRoot + "/commands.log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, mRoot.c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    const std::string mBin;
    bool mAsPostgres = false;
    uid_t mUid = 0;
    gid_t mGid = 0;
    std::string mRoot;
    std::string mData;
    std::string mPassword;
    int mPort = 0;
    std::string mError;
};

} // namespace server_test
