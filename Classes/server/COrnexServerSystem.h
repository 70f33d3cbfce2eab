// The game's conversation with its server: the login at start and on every return to the
// foreground (which gives the player's support id), the check for gift events by which support
// grants gems, the acknowledgement of a received gift, and the report of a save record that could
// not be read.
//
// The client sends one request at a time, so login, check and report form a chain, each step sent
// from the previous step's callback; every operation does nothing while a request is in flight. A
// gift is pending in the user record from the check until the server confirms the report; only
// then are the gems granted.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "frame/TSingleton.h"
#include "server/CPaltoServerManager.h"

class COrnexServerSystem final : public engine::Ref, public TSingleton<COrnexServerSystem> {
public:
    // The load-error code the save records pass on is sent under this error type.
    static constexpr const char* kLoadErrorType = "load_error";

    // Makes the save records' load errors go to this singleton (created by the first report).
    // Called once at game start, before the records are read.
    static void installLoadErrorReporter();

    void login();
    void checkEvent();
    void reportEvent();
    // value: "1" a stored text was found but is unreadable, "2" the text was empty.
    void reportLoadError(const char* value);

    CPaltoServerManager* getServerManager() const { return mpServerManager.get(); }

private:
    friend class TSingleton<COrnexServerSystem>;

    COrnexServerSystem();
    ~COrnexServerSystem() override;

    void onLoginFinished(bool success, const nlohmann::json& reply);
    void onCheckEventFinished(bool success, const nlohmann::json& reply);
    void onReportEventFinished(bool success, const nlohmann::json& reply);
    void onReportErrorFinished(bool success, const nlohmann::json& reply);

    engine::RefPtr<CPaltoServerManager> mpServerManager;
};
