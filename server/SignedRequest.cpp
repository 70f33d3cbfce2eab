/*
 * Turns a raw form body into a SignedRequest, or into the ApiError of the first check that fails.
 * The checks run in a fixed order: body size, form syntax, each needed field, missing fields, and
 * the hash last. The later ones lean on the earlier: the hash is compared only once the user id
 * and the hash are known to be present.
 */
#include "SignedRequest.h"

#include <algorithm>
#include <array>
#include <vector>

#include "FormBody.h"
#include "RequestSignature.h"

namespace gameserver {

namespace {

// The fields every request of the game carries after its own.
constexpr std::array<const char*, 6> kDefaultFields{"user_id", "hash", "application", "version", "device", "system"};

// Well-formed UTF-8 without NUL: what both databases store as text.
bool isCleanUtf8(std::string_view text) {
    // Decodes one character per round. The bytes E2 82 AC start with 2, then give (2 << 6) | 0x02
    // = 0x82 and (0x82 << 6) | 0x2C = 0x20AC, which passes the checks below.
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) return false;
        size_t length = 1;
        unsigned codePoint = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        } else if (lead >= 0xE0) {
            // F5 to FF land in this branch too and are refused just after it.
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0x80) {
            // Reached by a continuation byte without a lead, and by C0 and C1, which could only
            // begin overlong forms.
            return false;
        }
        // The length test must precede the loop, which reads up to text[i + length - 1]; a value
        // cut off after E2 82 ends here.
        if (lead >= 0xF5 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last plane.
        if ((length == 3 && codePoint < 0x800) || (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace

std::variant<SignedRequest, ApiError> SignedRequest::read(std::string_view body,
                                                          const std::vector<std::string>& ownFields,
                                                          const ServerSalt& salt) {
    if (body.size() > kBodyLimit) return ApiError::forStatus(413);
    const std::optional<FormBody::Fields> fields = FormBody::parse(body);
    if (!fields) return ApiError::badForm();

    std::vector<std::string> needed = ownFields;
    needed.insert(needed.end(), kDefaultFields.begin(), kDefaultFields.end());
    SignedRequest request;
    for (const auto& [key, value] : *fields) {
        // Skipped before the other checks, so an unneeded field may be repeated or too long
        // without failing the request.
        if (std::find(needed.begin(), needed.end(), key) == needed.end()) continue;
        // emplace would silently keep the first value, so a repeat has to be caught before it.
        if (request.mFields.count(key) != 0) return ApiError::duplicateField(key);
        if (value.size() > limitOf(key)) return ApiError::fieldTooLong(key);
        if (!isCleanUtf8(value)) return ApiError::badEncoding(key);
        request.mFields.emplace(key, value);
    }
    for (const std::string& name : needed) {
        if (request.mFields.count(name) == 0) return ApiError::missingField(name);
    }
    // "user_id=" passes the presence check with an empty value; it is answered as if the field
    // were missing.
    if (request.userId().empty()) return ApiError::missingField("user_id");
    if (!RequestSignature::matches(request.userId(), request.field("hash"), salt)) return ApiError::badHash();
    return request;
}

const std::string& SignedRequest::field(const std::string& name) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    auto found = mFields.find(name);
    return found == mFields.end() ? kNone : found->second;
}

// Limits count bytes, not characters, since they are compared with the value's size().
size_t SignedRequest::limitOf(std::string_view name) {
    if (name == "user_id") return kUserIdLimit;
    if (name == "info") return kInfoLimit;
    if (name == "value") return kErrorValueLimit;
    return kFieldLimit;
}

} // namespace gameserver
