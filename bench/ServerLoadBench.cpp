// The game server under load on loopback: N concurrent game clients, each signed as an
// installation of its own, playing rounds of login, gift check and report over kept-alive
// connections. Each run serves the same load twice, taking turns: from the full server (the
// endpoints, the checks, the store on SQLite or PostgreSQL) and from a bare handler of the same
// HTTP library that answers a fixed JSON reply. Bounded: kRounds rounds per client.
//
// Counters: requests_per_s, p50_ms and p99_ms of the full server and of the bare handler
// (bare_...), and bare_over_full, the bare handler's throughput over the full server's (the aim
// on PostgreSQL: at most 3). The PostgreSQL rows run on a throwaway cluster the run starts itself
// and are skipped where its binaries are missing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <httplib.h>

#include "../tests/base/TempDirectory.h"
#include "../tests/tromelia_server/GameRequestBody.h"
#include "../tests/tromelia_server/PostgresCluster.h"
#include "GameHttpServer.h"
#include "ListenBacklog.h"
#include "StorageUrl.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr const char* kPaths[] = {"/main/login", "/main/check/event", "/main/report/event"};
// Each kept-alive connection holds a worker while it is open.
constexpr int kServerThreads = 256;

struct LoadFigures {
    double requestsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
};

// Every client's rounds at once against 127.0.0.1:port.
LoadFigures playClients(int port, int clients, const std::string& runTag) {
    const std::string salt = gameserver::ServerSalt::builtIn().text();
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // As the game's HTTP client does.
            client.set_tcp_nodelay(true);
            const std::string userId = runTag + "-" + std::to_string(c);
            const std::string login = server_test::gameBody({{"info", "シナリオ: 2"}}, userId, salt);
            const std::string plain = server_test::gameBody({}, userId, salt);
            auto& mine = latencies[static_cast<size_t>(c)];
            for (int round = 0; round < kRounds; ++round) {
                for (const char* path : kPaths) {
                    const auto sent = Clock::now();
                    const auto result = client.Post(path, path == kPaths[0] ? login : plain,
                                                    "application/x-www-form-urlencoded");
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (!result || result->status != 200) ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
    std::sort(all.begin(), all.end());
    LoadFigures figures;
    if (all.empty() || failures > 0) return figures;
    figures.requestsPerSecond = static_cast<double>(all.size()) / seconds;
    figures.p50Ms = all[all.size() / 2];
    figures.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return figures;
}

// The same library, the same paths and workers, a fixed reply: what HTTP alone costs.
class BareServer final {
public:
    BareServer() {
        mServer.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
        mServer.set_keep_alive_max_count(gameserver::HttpOptions{}.keepAliveRequests);
        mServer.set_tcp_nodelay(true);
        for (const char* path : kPaths) {
            mServer.Post(path, [](const httplib::Request&, httplib::Response& response) {
                response.set_content(R"({"support_id":"K7PX-M3QD"})", "application/json; charset=utf-8");
            });
        }
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mBacklog.widen();
        mThread = std::thread([this] { mServer.listen_after_bind(); });
    }
    ~BareServer() {
        mServer.stop();
        mThread.join();
    }
    int port() const { return mPort; }

private:
    httplib::Server mServer;
    gameserver::ListenBacklog mBacklog{mServer};
    std::thread mThread;
    int mPort = 0;
};

class FullServer final {
public:
    explicit FullServer(const std::string& db) {
        std::string error;
        mStore = std::make_unique<gameserver::GameStore>(gameserver::StorageUrl::parse(db, error)->open(32));
        mEndpoints = std::make_unique<gameserver::GameEndpoints>(*mStore, gameserver::ServerSalt::builtIn(),
                                                                 [] { return int64_t{1767225600}; });
        gameserver::HttpOptions options;
        options.port = 0;
        options.threads = kServerThreads;
        options.requestsPerSecond = 0;
        mServer = std::make_unique<gameserver::GameHttpServer>(*mEndpoints, options);
        mPort = mServer->bind();
        mThread = std::thread([this] { mServer->run(); });
    }
    ~FullServer() {
        mServer->stop();
        mThread.join();
    }
    int port() const { return mPort; }

private:
    std::unique_ptr<gameserver::GameStore> mStore;
    std::unique_ptr<gameserver::GameEndpoints> mEndpoints;
    std::unique_ptr<gameserver::GameHttpServer> mServer;
    std::thread mThread;
    int mPort = 0;
};

void serveLoad(benchmark::State& state, const std::string& db) {
    const int clients = static_cast<int>(state.range(0));
    BareServer bare;
    FullServer full(db);
    LoadFigures fullSum;
    LoadFigures bareSum;
    int runs = 0;
    for (auto _ : state) {
        const std::string tag = "run" + std::to_string(runs);
        const LoadFigures b = playClients(bare.port(), clients, tag);
        const LoadFigures f = playClients(full.port(), clients, tag);
        if (f.requestsPerSecond == 0 || b.requestsPerSecond == 0) {
            state.SkipWithError("a request failed");
            return;
        }
        fullSum = {fullSum.requestsPerSecond + f.requestsPerSecond, fullSum.p50Ms + f.p50Ms, fullSum.p99Ms + f.p99Ms};
        bareSum = {bareSum.requestsPerSecond + b.requestsPerSecond, bareSum.p50Ms + b.p50Ms, bareSum.p99Ms + b.p99Ms};
        ++runs;
    }
    const double n = runs;
    state.counters["requests_per_s"] = fullSum.requestsPerSecond / n;
    state.counters["p50_ms"] = fullSum.p50Ms / n;
    state.counters["p99_ms"] = fullSum.p99Ms / n;
    state.counters["bare_requests_per_s"] = bareSum.requestsPerSecond / n;
    state.counters["bare_p50_ms"] = bareSum.p50Ms / n;
    state.counters["bare_p99_ms"] = bareSum.p99Ms / n;
    state.counters["bare_over_full"] = bareSum.requestsPerSecond / fullSum.requestsPerSecond;
}

void BM_ServerLoadSqlite(benchmark::State& state) {
    testing_support::TempDirectory directory;
    serveLoad(state, "sqlite:" + directory.file("server.db"));
}

void BM_ServerLoadPostgres(benchmark::State& state) {
    std::string whyNot;
    bool missing = false;
    server_test::PostgresCluster* cluster = server_test::PostgresCluster::shared(whyNot, missing);
    if (cluster == nullptr) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    cluster->clear();
    serveLoad(state, cluster->url());
}

BENCHMARK(BM_ServerLoadSqlite)->Arg(50)->Arg(200)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerLoadPostgres)->Arg(50)->Arg(200)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
