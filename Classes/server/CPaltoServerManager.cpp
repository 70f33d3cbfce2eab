/*
 * Sends the game's requests as form bodies and turns each answer into a callback with parsed JSON.
 * The four public request methods differ only in path and own fields; all go through sendRequest,
 * which takes the single request slot, adds the identifying fields, encodes the body and posts it.
 * The answer comes back through onResponse, which frees that slot before calling the stored
 * callback. mBusy and mCallback are the only state kept between the two halves, so they must
 * change together.
 */
#include "server/CPaltoServerManager.h"

#include <openssl/sha.h>

#include <cstdio>
#include <string_view>

#include "engine/base/UserDefault.h"
#include "engine/services/HttpClient.h"
#include "platform/CPlatformUtility.h"
#include "server/CServerReplies.h"
#include "server/CServerSettings.h"
#include "server/ServerTexts.h"

namespace {

// Usable at compile time, which the static_assert below needs. The spelled-out ranges keep the
// test to ASCII, whatever the locale.
constexpr bool isSaltShaped(std::string_view salt) {
    if (salt.size() != 15) return false;
    for (char c : salt) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

// The server computes the same digest with its own copy of the salt.
constexpr std::string_view kSalt = TROMELIA_SERVER_SALT;
static_assert(isSaltShaped(kSalt), "the server salt is 15 ASCII letters and digits");

// Takes an unsigned byte because a plain char may be signed: a UTF-8 byte such as 0xE3 would then
// be negative and pass for a control byte.
bool needsEscape(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '&' || byte == '=' || byte == '+' || byte == '%';
}

void appendEscaped(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            // "&" is 0x26, so its high half gives '2' and its low half '6': "%26". Escaping "%"
            // itself, as "%25", keeps the encoding reversible.
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
}

} // namespace

CPaltoServerManager* CPaltoServerManager::create() {
    auto* manager = new CPaltoServerManager();
    // The reference made by new goes to the autorelease pool, so a caller that keeps the manager
    // must hold its own, as COrnexServerSystem does with a RefPtr.
    manager->autorelease();
    return manager;
}

void CPaltoServerManager::login(Callback callback, const std::string& info) {
    sendRequest(kLoginPath, {{"info", info}}, std::move(callback));
}

// With no fields of its own, the body consists of the default fields alone.
void CPaltoServerManager::checkEvent(Callback callback) { sendRequest(kCheckEventPath, {}, std::move(callback)); }

void CPaltoServerManager::reportEvent(Callback callback) { sendRequest(kReportEventPath, {}, std::move(callback)); }

void CPaltoServerManager::reportError(const std::string& errorType, const std::string& value, Callback callback) {
    sendRequest(kReportErrorPath, {{"error_type", errorType}, {"value", value}}, std::move(callback));
}

void CPaltoServerManager::sendRequest(const std::string& path, Fields fields, Callback callback) {
    if (mBusy) return;
    // The callback and the flag are set before the post, so they are in place whenever the
    // completion runs.
    mCallback = std::move(callback);
    mBusy = true;

    // Must come before the body is built from `fields`. The vector was passed by value, so the
    // caller's copy does not grow.
    setDefaultParameterToDictionary(fields);
    engine::HttpRequest request;
    request.url = serverUrl() + path;
    request.body = createQueryWithDictionary(fields);
    request.tag = path;
    // The completion holds a reference, so the client outlives its owner until the reply is in.
    request.onComplete = [self = engine::RefPtr<CPaltoServerManager>(this)](const engine::HttpResponse& response) {
        self->onResponse(response);
    };
    engine::HttpClient::getInstance()->post(std::move(request));
}

void CPaltoServerManager::onResponse(const engine::HttpResponse& response) {
    // Cleared before the callback runs, so that it can send the next request of its chain.
    mBusy = false;
    // Moved to a local because the callback may call sendRequest, which assigns mCallback; run
    // from the member, the function would be replaced while still executing. The member is then
    // set to null explicitly, since a moved-from std::function has no specified content.
    Callback callback = std::move(mCallback);
    mCallback = nullptr;
    // Empty after dropCallback: the reply is ignored, but the slot is already free again.
    if (!callback) return;
    if (!response.succeeded) {
        callback(false, nullptr);
        return;
    }
    const std::optional<nlohmann::json> reply = CServerReplies::parse(response.body);
    if (!reply) {
        callback(false, nullptr);
        return;
    }
    // A body that is the JSON literal null also arrives here, as success with a null value, so
    // callers must tell failure by the flag and not by the value.
    callback(true, *reply);
}

std::string CPaltoServerManager::getUUID() {
    auto* settings = engine::UserDefault::getInstance();
    std::string uuid = settings->getStringForKey(kUUIDKey);
    // An empty setting counts as no id yet. Once stored, the same id is returned by every later
    // call.
    if (uuid.empty()) {
        uuid = CPlatformUtility::createUUID();
        settings->setStringForKey(kUUIDKey, uuid);
        // Written by the settings' writer with the save beside it, not synced here on the first
        // start's first frame; it is on disk before the game goes to the background or quits.
        settings->flushSoon();
    }
    return uuid;
}

std::string CPaltoServerManager::sha1(const std::string& text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    hex.reserve(2 * SHA_DIGEST_LENGTH);
    for (unsigned char byte : digest) {
        char pair[3];
        // Two digits with a leading zero, so byte 0x0A gives "0a" and the 20 bytes always make 40
        // characters. The third char of the buffer holds the terminator.
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        hex += pair;
    }
    return hex;
}

void CPaltoServerManager::setDefaultParameterToDictionary(Fields& fields) {
    // Read once, so that user_id and the hash are made from the same id. The hash covers the id
    // followed directly by the salt; the order matters to the digest.
    const std::string uuid = getUUID();
    fields.emplace_back("user_id", uuid);
    fields.emplace_back("hash", sha1(uuid + std::string(kSalt)));
    fields.emplace_back("application", server_texts::kApplication);
    fields.emplace_back("version", CPlatformUtility::getAppVersion());
    fields.emplace_back("device", CPlatformUtility::getDeviceName());
    fields.emplace_back("system", CPlatformUtility::getSystemName());
}

std::string CPaltoServerManager::createQueryWithDictionary(const Fields& fields) {
    std::string query;
    bool first = true;
    // Separators are added raw and only keys and values are escaped: {"a","1"} and {"b","x&y"}
    // give "a=1&b=x%26y". No fields give an empty string.
    for (const auto& [key, value] : fields) {
        if (!first) query += '&';
        first = false;
        appendEscaped(query, key);
        query += '=';
        appendEscaped(query, value);
    }
    return query;
}

// Asked again for each request, so a changed override applies from the next one.
std::string CPaltoServerManager::serverUrl() { return CServerSettings::serverUrl(); }
