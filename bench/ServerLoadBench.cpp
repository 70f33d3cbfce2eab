// The game server under load on loopback: N concurrent game clients, each signed as an
// installation of its own, playing rounds of login, gift check and report over kept-alive
// connections. Each iteration serves the same load twice, taking turns (and changing which goes
// first): from the full server (the endpoints, the checks, the store on SQLite or PostgreSQL) and
// from a bare handler of the same HTTP library that answers a fixed JSON reply. Bounded: a set
// number of rounds per client.
//
// Every client first connects and logs in once, untimed but kept as first_p99_ms (a connection
// made and a player created while all the others do the same); then all start their timed rounds
// together, so that the figures are those of N players at once, not of N threads starting. Each
// row's third argument says whether the clients keep their connections alive (1) or, as the game's
// own HTTP client does, make a new one for every request (0).
//
// The server side (the HTTP servers' threads and the PostgreSQL cluster's processes) runs on the
// first half of the cores this program may use, the clients on the other half: run it under
// `taskset -c LIST` to choose them. The machine's load average and its threads runnable at the
// start are counters too: on a shared machine the tail is other programs' as much as the server's.
//
// Counters (medians over the iterations): requests_per_s, p50_ms, p99_ms of the full server and of
// the bare handler (bare_...), and bare_over_full, the bare handler's throughput over the full
// server's (the aim on PostgreSQL: at most 3; p99 under 10 ms at 200 clients).
// server_us_per_request (and bare_...) is the time the server's cores were busy during the timed
// rounds over the requests served: what a request costs the server side, database included, where
// nothing else runs on those cores. The PostgreSQL rows
// run on a throwaway cluster the run starts itself and are skipped where its binaries are missing.
// POOL=N in the environment gives the full server N PostgreSQL connections for its
// requests instead of 8.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <latch>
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
#include "WorkerQueue.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPaths[] = {"/main/login", "/main/check/event", "/main/report/event"};
// Each kept-alive connection holds a worker while it is open.
constexpr int kServerThreads = 256;
constexpr size_t kPoolConnections = 8;

// The cores this program may use, split in two: the server side's and the clients'.
class CoreSplit final {
public:
    CoreSplit() {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        CPU_ZERO(&mServer);
        CPU_ZERO(&mClients);
        sched_getaffinity(0, sizeof(allowed), &allowed);
        std::vector<int> cores;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
        }
        const size_t half = cores.size() / 2;
        for (size_t i = 0; i < cores.size(); ++i) {
            // A single core is both sides'.
            if (i < std::max<size_t>(half, 1)) CPU_SET(cores[i], &mServer);
            if (i >= half) CPU_SET(cores[i], &mClients);
        }
    }
    // Threads and processes started by the calling thread afterwards inherit its cores.
    void pinToServer() const { pin(mServer); }
    void pinToClients() const { pin(mClients); }
    int serverCores() const { return CPU_COUNT(&mServer); }
    bool isServerCore(int cpu) const { return CPU_ISSET(cpu, &mServer); }
    int clientCores() const { return CPU_COUNT(&mClients); }

private:
    static void pin(const cpu_set_t& cores) { pthread_setaffinity_np(pthread_self(), sizeof(cores), &cores); }

    cpu_set_t mServer;
    cpu_set_t mClients;
};

const CoreSplit& cores() {
    static const CoreSplit kSplit;
    return kSplit;
}

struct LoadFigures {
    double requestsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double firstP99Ms = 0;
    // Time the server's cores were busy, per request: whatever ran on them, other programs too.
    double serverMicrosPerRequest = 0;
};

// Seconds the server's cores have been busy since the machine started, as the kernel counts
// them (in ticks of 1/100 s, or as USER_HZ says); -1 where the system does not say.
double serverCoresBusySeconds() {
    std::ifstream stat("/proc/stat");
    double busyTicks = 0;
    bool seen = false;
    for (std::string line; std::getline(stat, line);) {
        int cpu = 0;
        unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
        if (std::sscanf(line.c_str(), "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &user, &nice, &system,
                        &idle, &iowait, &irq, &softirq, &steal) != 9 ||
            !cores().isServerCore(cpu)) {
            continue;
        }
        busyTicks += static_cast<double>(user + nice + system + irq + softirq + steal);
        seen = true;
    }
    return seen ? busyTicks / static_cast<double>(sysconf(_SC_CLK_TCK)) : -1;
}

double percentile(std::vector<double>& values, size_t perHundred) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * perHundred / 100)];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every client's rounds at once against 127.0.0.1:port; all zero when a request failed.
LoadFigures playClients(int port, int clients, int rounds, bool keepAlive, const std::string& runTag) {
    const std::string salt = gameserver::ServerSalt::builtIn().text();
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::vector<double> firsts(static_cast<size_t>(clients));
    std::atomic<int> failures{0};
    std::latch connected(clients + 1);
    std::latch go(1);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            cores().pinToClients();
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(keepAlive);
            // As the game's HTTP client does.
            client.set_tcp_nodelay(true);
            const std::string userId = runTag + "-" + std::to_string(c);
            const std::string login = server_test::gameBody({{"info", "シナリオ: 2"}}, userId, salt);
            const std::string plain = server_test::gameBody({}, userId, salt);
            const auto post = [&](const char* path) {
                const auto sent = Clock::now();
                const auto result = client.Post(path, path == kPaths[0] ? login : plain,
                                                "application/x-www-form-urlencoded");
                if (!result || result->status != 200) ++failures;
                return millisecondsSince(sent);
            };
            firsts[static_cast<size_t>(c)] = post(kPaths[0]);
            connected.count_down();
            go.wait();
            auto& mine = latencies[static_cast<size_t>(c)];
            for (int round = 0; round < rounds; ++round) {
                for (const char* path : kPaths) mine.push_back(post(path));
            }
        });
    }
    connected.arrive_and_wait();
    const double busyAtStart = serverCoresBusySeconds();
    const auto start = Clock::now();
    go.count_down();
    for (auto& thread : threads) thread.join();
    const double seconds = millisecondsSince(start) / 1000;
    const double busy = serverCoresBusySeconds() - busyAtStart;
    if (failures > 0) return {};

    std::vector<double> all;
    for (const auto& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
    const double requests = static_cast<double>(all.size());
    return {requests / seconds, percentile(all, 50), percentile(all, 99), percentile(firsts, 99),
            busyAtStart < 0 ? -1 : busy * 1e6 / requests};
}

// The same library, the same paths, workers and worker queue, a fixed reply: what HTTP alone costs.
class BareServer final {
public:
    BareServer() {
        mServer.new_task_queue = [] { return new gameserver::WorkerQueue(kServerThreads); };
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

size_t poolConnections() {
    const char* chosen = std::getenv("POOL");
    const long connections = chosen == nullptr ? 0 : std::strtol(chosen, nullptr, 10);
    return connections > 0 ? static_cast<size_t>(connections) : kPoolConnections;
}

class FullServer final {
public:
    explicit FullServer(const std::string& db) {
        std::string error;
        mStore = std::make_unique<gameserver::GameStore>(
            gameserver::StorageUrl::parse(db, error)->open(poolConnections()));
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

double median(std::vector<double> values) { return percentile(values, 50); }

// Threads runnable on the whole machine right now (the load average lags by minutes): how quiet
// the machine was when a row started. -1 where the system does not say.
double runnableNow() {
    std::ifstream stat("/proc/stat");
    for (std::string word; stat >> word;) {
        if (word == "procs_running") {
            double running = -1;
            stat >> running;
            return running;
        }
    }
    return -1;
}

void serveLoad(benchmark::State& state, const std::string& db) {
    const int clients = static_cast<int>(state.range(0));
    const int rounds = static_cast<int>(state.range(1));
    const bool keepAlive = state.range(2) != 0;
    double load = 0;
    getloadavg(&load, 1);
    const double runnable = runnableNow();
    cores().pinToServer();
    BareServer bare;
    FullServer full(db);
    std::vector<LoadFigures> fulls;
    std::vector<LoadFigures> bares;
    for (auto _ : state) {
        const std::string tag = "run" + std::to_string(fulls.size());
        const bool bareFirst = fulls.size() % 2 == 0;
        const LoadFigures first = playClients(bareFirst ? bare.port() : full.port(), clients, rounds, keepAlive, tag);
        const LoadFigures second = playClients(bareFirst ? full.port() : bare.port(), clients, rounds, keepAlive, tag);
        const LoadFigures& f = bareFirst ? second : first;
        const LoadFigures& b = bareFirst ? first : second;
        if (f.requestsPerSecond == 0 || b.requestsPerSecond == 0) {
            state.SkipWithError("a request failed");
            return;
        }
        fulls.push_back(f);
        bares.push_back(b);
    }
    const auto medianOf = [](const std::vector<LoadFigures>& runs, double LoadFigures::*figure) {
        std::vector<double> values;
        for (const LoadFigures& run : runs) values.push_back(run.*figure);
        return median(values);
    };
    std::vector<double> ratios;
    for (size_t i = 0; i < fulls.size(); ++i) ratios.push_back(bares[i].requestsPerSecond / fulls[i].requestsPerSecond);
    state.counters["requests_per_s"] = medianOf(fulls, &LoadFigures::requestsPerSecond);
    state.counters["p50_ms"] = medianOf(fulls, &LoadFigures::p50Ms);
    state.counters["p99_ms"] = medianOf(fulls, &LoadFigures::p99Ms);
    state.counters["first_p99_ms"] = medianOf(fulls, &LoadFigures::firstP99Ms);
    state.counters["bare_requests_per_s"] = medianOf(bares, &LoadFigures::requestsPerSecond);
    state.counters["bare_p50_ms"] = medianOf(bares, &LoadFigures::p50Ms);
    state.counters["bare_p99_ms"] = medianOf(bares, &LoadFigures::p99Ms);
    state.counters["server_us_per_request"] = medianOf(fulls, &LoadFigures::serverMicrosPerRequest);
    state.counters["bare_server_us_per_request"] = medianOf(bares, &LoadFigures::serverMicrosPerRequest);
    state.counters["bare_over_full"] = median(ratios);
    state.counters["load_1m"] = load;
    state.counters["runnable"] = runnable;
    state.counters["server_cores"] = cores().serverCores();
    state.counters["client_cores"] = cores().clientCores();
}

void BM_ServerLoadSqlite(benchmark::State& state) {
    testing_support::TempDirectory directory;
    serveLoad(state, "sqlite:" + directory.file("server.db"));
}

void BM_ServerLoadPostgres(benchmark::State& state) {
    std::string whyNot;
    bool missing = false;
    // Its processes are the server side's too.
    cores().pinToServer();
    server_test::PostgresCluster* cluster = server_test::PostgresCluster::shared(whyNot, missing);
    if (cluster == nullptr) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    cluster->clear();
    serveLoad(state, cluster->url());
}

// {clients, rounds, kept alive}: SQLite commits one request at a time, so it plays fewer rounds.
BENCHMARK(BM_ServerLoadSqlite)
    ->Args({50, 4, 1})
    ->Args({200, 4, 1})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerLoadPostgres)
    ->Args({50, 20, 1})
    ->Args({200, 20, 1})
    ->Args({200, 20, 0})
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
