// A refused request: its HTTP status and the small JSON body that says why, {"error": code} and,
// when one field is at fault, its name as "field". A refused request changes nothing.
#pragma once

#include <string>

namespace gameserver {

class ApiError final {
public:
    static ApiError badForm() { return {400, "bad_form"}; }
    static ApiError missingField(std::string field) { return {400, "missing_field", std::move(field)}; }
    static ApiError duplicateField(std::string field) { return {400, "duplicate_field", std::move(field)}; }
    static ApiError fieldTooLong(std::string field) { return {400, "field_too_long", std::move(field)}; }
    static ApiError badEncoding(std::string field) { return {400, "bad_encoding", std::move(field)}; }
    static ApiError badHash() { return {401, "bad_hash"}; }
    static ApiError originNotAllowed() { return {403, "origin_not_allowed"}; }
    static ApiError unknownPlayer() { return {404, "unknown_player"}; }
    static ApiError storageFailed() { return {500, "storage_failed"}; }
    static ApiError storageUnavailable() { return {503, "storage_unavailable"}; }
    // The statuses the HTTP layer answers before a handler runs.
    static ApiError forStatus(int status);

    int status() const { return mStatus; }
    const std::string& code() const { return mCode; }
    std::string body() const;

private:
    ApiError(int status, std::string code, std::string field = {})
        : mStatus(status), mCode(std::move(code)), mField(std::move(field)) {}

    int mStatus;
    std::string mCode;
    std::string mField;
};

} // namespace gameserver
