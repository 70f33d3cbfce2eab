/*
 * Checks the options, opens the store and keeps an HTTP server running until a signal or a failure
 * ends it. The options are checked together before the database is opened, and a bad one ends the
 * run with 2. The salt, the store, the endpoints and the server then build on one another in that
 * order. The main thread stays inside the server's run() while a second thread waits for the stop
 * signal, so both share the server object until they are joined.
 */
#include "ServeCommand.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <pthread.h>
#include <thread>

#include "CorsOrigins.h"
#include "GameHttpServer.h"
#include "ListenAddress.h"
#include "ServerSalt.h"
#include "StorageUrl.h"

namespace gameserver {

namespace {

int64_t now() { return static_cast<int64_t>(std::time(nullptr)); }

// An absent option leaves `value` at the caller's default and counts as success. The whole text
// must be a number: for "8x", std::stod uses 1 of 2 characters, so it is refused, and "abc" makes
// it throw. `value` may already be overwritten when the result is false, as with "-1", so callers
// must not use it then.
bool readNumberOption(const CommandArguments& arguments, const std::string& name, double& value) {
    const std::optional<std::string> text = arguments.get(name);
    if (!text) return true;
    try {
        size_t used = 0;
        value = std::stod(*text, &used);
        return used == text->size() && value >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

const std::vector<std::string>& ServeCommand::options() {
    static const std::vector<std::string> kOptions{"db",      "listen",      "tls-cert", "tls-key", "salt-file",
                                                   "threads", "connections", "rate",     "burst"};
    return kOptions;
}

const std::vector<std::string>& ServeCommand::repeatableOptions() {
    static const std::vector<std::string> kOptions{"cors-origin"};
    return kOptions;
}

int ServeCommand::run(const CommandArguments& arguments) {
    std::string error;
    const std::optional<StorageUrl> url = StorageUrl::parse(arguments.get("db", StorageUrl::kDefault), error);
    HttpOptions http;
    const std::optional<ListenAddress> listen = ListenAddress::parse(arguments.get("listen", "127.0.0.1:8642"));
    double threads = http.threads;
    double connections = 8;
    const bool numbersOk = readNumberOption(arguments, "threads", threads) &&
                           readNumberOption(arguments, "connections", connections) &&
                           readNumberOption(arguments, "rate", http.requestsPerSecond) &&
                           readNumberOption(arguments, "burst", http.burst);
    // Both given or both absent passes; one without the other would leave half a TLS setup.
    const bool tlsPaired = arguments.get("tls-cert").has_value() == arguments.get("tls-key").has_value();
    http.corsOrigins = arguments.all("cors-origin");
    // The iterator points into http.corsOrigins, so that list must stay unchanged until the
    // message below has been written.
    const auto badOrigin = std::find_if_not(http.corsOrigins.begin(), http.corsOrigins.end(), CorsOrigins::isOrigin);
    // The message tests the conditions in the same order as this line. `*badOrigin` is reached
    // only when the others have passed, and then it cannot be the end iterator.
    if (!url || !listen || !numbersOk || !tlsPaired || badOrigin != http.corsOrigins.end()) {
        std::cerr << "tromelia-server: "
                  << (!url         ? error
                      : !listen    ? "--listen takes HOST:PORT, e.g. 127.0.0.1:8642 or [::1]:8642"
                      : !numbersOk ? "--threads, --connections, --rate and --burst take numbers of 0 or more"
                      : !tlsPaired ? "--tls-cert and --tls-key go together"
                                   : "--cors-origin takes an origin as the browser sends it, e.g. "
                                     "http://127.0.0.1:8000 (small letters, no path or trailing slash), not " +
                                         *badOrigin)
                  << "\n";
        return 2;
    }
    std::optional<ServerSalt> salt = ServerSalt::builtIn();
    // A salt file that is given replaces the built-in value even when it fails: `salt` becomes
    // nullopt and the start ends, rather than going on with a salt the operator did not choose.
    if (const auto saltFile = arguments.get("salt-file")) salt = ServerSalt::fromFile(*saltFile, error);
    if (!salt) {
        std::cerr << "tromelia-server: " << error << "\n";
        return 1;
    }
    http.host = listen->host;
    http.port = listen->port;
    // The option is read as a double, and the cast drops the fraction: 2.5 gives 2 threads.
    http.threads = static_cast<int>(threads);
    http.tlsCertificate = arguments.get("tls-cert", "");
    http.tlsKey = arguments.get("tls-key", "");

    // Blocked before any thread starts, so that every thread leaves them to the one waiting below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        // Each object is handed the one before it, so the order matters twice: destruction runs
        // backwards, and the server goes before the endpoints and the store it works on.
        GameStore store(url->open(static_cast<size_t>(connections)));
        // Read before the port is bound, so a database that fails here ends the start with 1
        // without having listened.
        const int64_t schema = store.schemaVersion();
        GameEndpoints endpoints(store, *salt, now);
        GameHttpServer server(endpoints, http);
        if (!server.isValid()) {
            std::cerr << "tromelia-server: the TLS certificate or key cannot be loaded\n";
            return 1;
        }
        const int port = server.bind();
        if (port < 0) {
            std::cerr << "tromelia-server: cannot listen on " << listen->describe() << "\n";
            return 1;
        }
        // std::endl flushes, so a process reading this output through a pipe gets the line before
        // run() blocks.
        std::cout << "tromelia-server: serving " << (http.tlsCertificate.empty() ? "http" : "https") << "://"
                  << ListenAddress{listen->host, port}.describe() << " on " << url->describe() << " (schema "
                  << schema << ")" << std::endl;
        // sigwait takes one of the blocked signals, also one that became pending before this
        // thread started. The server is captured by reference and must outlive the thread.
        std::thread stopper([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        const bool served = server.run();
        // A stop for another reason than a signal still has to end the waiting thread.
        if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
        // A std::thread destroyed while still joinable ends the program, so the join has to come
        // before the return.
        stopper.join();
        return served ? 0 : 1;
    } catch (const std::exception& failure) {
        std::cerr << "tromelia-server: " << failure.what() << "\n";
        return 1;
    }
}

} // namespace gameserver
