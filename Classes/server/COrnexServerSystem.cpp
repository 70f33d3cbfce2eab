#include "server/COrnexServerSystem.h"

#include <optional>
#include <string>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/MessageBox.h"
#include "rules/CSavedataUtility.h"
#include "rules/CSettingsRules.h"
#include "save/CSavedataBase.h"
#include "server/CServerReplies.h"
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
    const std::string info = engine::format(server_texts::kLoginInfoFormat, SaveUser()->getStoryProgress());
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
    if (!success) return;
    const std::optional<std::string> supportId = CServerReplies::supportId(reply);
    // Without a support id there is no gift check.
    if (!supportId) {
        ENGINE_LOG_ERROR("the login reply holds no support id that is a short printable text");
        return;
    }
    Savedata()->settings().storeSupportID(*supportId);
    checkEvent();
}

void COrnexServerSystem::onCheckEventFinished(bool success, const nlohmann::json& reply) {
    if (!success) return;
    const unsigned gems = CServerReplies::giftGems(reply);
    if (gems == 0) return;
    // The check replaces what was pending: the server lists every gift it has not yet seen reported.
    Savedata()->settings().setPendingGift(gems);
    reportEvent();
}

void COrnexServerSystem::onReportEventFinished(bool success, const nlohmann::json& /*reply*/) {
    // On failure the gift stays pending; the next check lists it again.
    if (!success) return;
    const CSettingsRules::GiftDelivery gift = Savedata()->settings().deliverPendingGift();
    // The server now counts the gift as delivered: written at once, so that a game ended before
    // the next scene change cannot lose it.
    Savedata()->doSave();
    std::string message = engine::format(server_texts::kGiftMessageFormat, gift.gems);
    if (gift.held > 0) message += engine::format(server_texts::kGiftHeldFormat, gift.held);
    engine::MessageBox::show(message, server_texts::kGiftTitle);
}

void COrnexServerSystem::onReportErrorFinished(bool /*success*/, const nlohmann::json& /*reply*/) {
    // A lost report is not retried, and the player is not told.
}
