#include "server/COrnexServerSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"
#include "engine/services/MessageBox.h"
#include "save/CSavedata.h"
#include "save/CSavedataBase.h"
#include "server/ServerTexts.h"

COrnexServerSystem::COrnexServerSystem() : mpServerManager(CPaltoServerManager::create()) {}

COrnexServerSystem::~COrnexServerSystem() {
    // A reply still on its way must not call back into a session that is gone.
    mpServerManager->dropCallback();
}

void COrnexServerSystem::installLoadErrorReporter() {
    CSavedataBase::setLoadErrorReporter([](const char* code) { sharedInstance()->reportLoadError(code); });
}

void COrnexServerSystem::login() {
    if (mpServerManager->isBusy()) return;
    const std::string info = engine::Log::format(server_texts::kLoginInfoFormat, SaveUser()->getStoryProgress());
    mpServerManager->login([this](bool success, const nlohmann::json& reply) { onLoginFinished(success, reply); },
                           info);
}

void COrnexServerSystem::checkEvent() {
    if (mpServerManager->isBusy()) return;
    mpServerManager->checkEvent(
        [this](bool success, const nlohmann::json& reply) { onCheckEventFinished(success, reply); });
}

void COrnexServerSystem::reportEvent() {
    if (mpServerManager->isBusy()) return;
    mpServerManager->reportEvent(
        [this](bool success, const nlohmann::json& reply) { onReportEventFinished(success, reply); });
}

void COrnexServerSystem::reportLoadError(const char* value) {
    if (mpServerManager->isBusy()) return;
    mpServerManager->reportError(kLoadErrorType, value != nullptr ? value : "",
                                 [this](bool success, const nlohmann::json& reply) {
                                     onReportErrorFinished(success, reply);
                                 });
}

void COrnexServerSystem::onLoginFinished(bool success, const nlohmann::json& reply) {
    if (!success || !reply.is_object()) return;
    auto supportId = reply.find(kSupportIdKey);
    // Without a support id there is no gift check.
    if (supportId == reply.end() || !supportId->is_string()) return;
    const std::string& id = supportId->get_ref<const std::string&>();
    if (!isSupportIdShaped(id)) {
        ENGINE_LOG_ERROR("the server's support id is not a short printable text; it is not stored");
        return;
    }
    SaveUser()->setSupportID(id);
    checkEvent();
}

void COrnexServerSystem::onCheckEventFinished(bool success, const nlohmann::json& reply) {
    if (!success) return;
    // An array lists the events; one object is a single event; anything else lists none.
    uint64_t sum = 0;
    if (reply.is_array()) {
        for (const auto& element : reply) sum += giftGems(element);
    } else if (reply.is_object()) {
        sum = giftGems(reply);
    }
    if (sum == 0) return;
    // The check replaces what was pending: the server lists every gift it has not yet seen reported.
    SaveUser()->setSupportAddGem(
        static_cast<unsigned>(std::min<uint64_t>(sum, std::numeric_limits<unsigned>::max())));
    reportEvent();
}

void COrnexServerSystem::onReportEventFinished(bool success, const nlohmann::json& /*reply*/) {
    // On failure the gift stays pending; the next check lists it again.
    if (!success) return;
    CSavedataUser* user = SaveUser();
    const unsigned gems = user->getSupportAddGem();
    user->setSupportAddGem(0);
    user->addGem(gems);
    // The server now counts the gift as delivered: written at once, so that a game ended before
    // the next scene change cannot lose it.
    CSavedata::sharedSavedata()->doSave();
    engine::MessageBox::show(engine::Log::format(server_texts::kGiftMessageFormat, gems), server_texts::kGiftTitle);
}

void COrnexServerSystem::onReportErrorFinished(bool /*success*/, const nlohmann::json& /*reply*/) {
    // A lost report is not retried, and the player is not told.
}

unsigned COrnexServerSystem::giftGems(const nlohmann::json& event) {
    if (!event.is_object()) return 0;
    auto name = event.find(kEventKey);
    if (name == event.end() || !name->is_string() || name->get_ref<const std::string&>() != kAddGemEvent) return 0;
    // Narrowed as a saved count is: truncated, negative as 0, the 32-bit top for anything larger;
    // a missing value or one that is no number leaves the 0.
    unsigned gems = 0;
    CSavedataBase::loadUint(event, &gems, kValueKey);
    return gems;
}

bool COrnexServerSystem::isSupportIdShaped(const std::string& id) {
    if (id.empty() || id.size() > kSupportIdLimit) return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}
