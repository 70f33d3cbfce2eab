// `serve` with --tls-cert and --tls-key answers the game over HTTPS on loopback; a key it cannot
// load stops it at once with a clear message instead of serving plain HTTP.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "../base/TempDirectory.h"
#include "GameRequestBody.h"
#include "ServerProcess.h"
#include "ServerSalt.h"

namespace {

using server_test::ChildProcess;

// SetUp has openssl make a key and a certificate in a temporary folder, and serve() builds the
// command line that points the real program at them. One test reads the port from the first line
// of output and logs in over a verified connection; the other gives a file that is no key and
// reads the reason from the error log.
class TlsServeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDirectory.path().empty());
        // A self-signed certificate for 127.0.0.1, made for the run.
        ChildProcess openssl({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                              "-subj", "/CN=127.0.0.1", "-keyout", key(), "-out", certificate()});
        // Waiting also makes sure that both files are complete before a server opens them. The key
        // is made with -nodes, so it has no passphrase to ask for.
        ASSERT_EQ(openssl.wait(), 0) << "openssl could not make a test certificate";
    }
    std::string key() const { return mDirectory.file("key.pem"); }
    std::string certificate() const { return mDirectory.file("cert.pem"); }
    // Port 0 lets the system pick a free port, so the real one has to be read from what the server
    // prints.
    std::vector<std::string> serve(const std::string& keyFile) const {
        return {server_test::kServerProgram, "serve",       "--db",         "sqlite:" + mDirectory.file("s.db"),
                "--listen",                  "127.0.0.1:0", "--tls-cert",   certificate(),
                "--tls-key",                 keyFile};
    }

    testing_support::TempDirectory mDirectory;
};

TEST_F(TlsServeTest, TheGameIsAnsweredOverHttps) {
    ChildProcess server(serve(key()));
    std::smatch found;
    const std::string line = server.readLine();
    // The pattern demands https, so a server that fell back to plain HTTP fails here.
    ASSERT_TRUE(std::regex_search(line, found, std::regex("https://127\\.0\\.0\\.1:([0-9]+)"))) << line;
    httplib::SSLClient client("127.0.0.1", std::stoi(found[1]));
    // The certificate is its own issuer, so it must be given as the trusted root or verification
    // would refuse it.
    client.set_ca_cert_path(certificate().c_str());
    client.enable_server_certificate_verification(true);
    const auto result = client.Post(
        "/main/login",
        server_test::gameBody({{"info", "シナリオ: 0"}}, "user-a", gameserver::ServerSalt::builtIn().text()),
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(result->body).contains("support_id")) << result->body;
    server.kill(SIGTERM);
    EXPECT_EQ(server.wait(), 0) << "a stop by signal is a clean exit";
}

TEST_F(TlsServeTest, AKeyThatCannotBeLoadedStopsTheServerWithAMessage) {
    std::ofstream(mDirectory.file("bad.pem")) << "not a key\n";
    const std::string log = mDirectory.file("errors.log");
    ChildProcess server(serve(mDirectory.file("bad.pem")), log);
    EXPECT_EQ(server.readLine(), "") << "it never says it serves";
    // The log is read only after the exit, when the message has been written in full.
    EXPECT_EQ(server.wait(), 1);
    std::ifstream errors(log);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string said((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("the TLS certificate or key cannot be loaded"), std::string::npos) << said;
}

} // namespace
