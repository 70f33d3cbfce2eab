// One installation of the game as the server sees it, over loopback HTTP: its user id, its signed
// form posts and the JSON it gets back (status 0 when nothing answered).
#pragma once

#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "GameRequestBody.h"

namespace server_test {

struct Answer {
    int status = 0;
    nlohmann::json body;
};

class GameClient final {
public:
    GameClient(int port, std::string userId, std::string salt)
        : mPort(port), mUserId(std::move(userId)), mSalt(std::move(salt)) {}

    Answer post(const std::string& path, Fields own = {}) const {
        httplib::Client client("127.0.0.1", mPort);
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        const auto result =
            client.Post(path.c_str(), gameBody(std::move(own), mUserId, mSalt), "application/x-www-form-urlencoded");
        if (!result) return {};
        return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
    }
    Answer login() const { return post("/main/login", {{"info", "シナリオ: 1"}}); }
    Answer check() const { return post("/main/check/event"); }
    Answer report() const { return post("/main/report/event"); }

private:
    int mPort;
    std::string mUserId;
    std::string mSalt;
};

} // namespace server_test
