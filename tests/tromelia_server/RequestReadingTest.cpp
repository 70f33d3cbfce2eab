// What a request must be before any handler sees it: the game's form (its unescaped UTF-8, its
// %XX for the few bytes that would break the form, "+" as itself), every needed field once and
// within its limit, and the hash of its user id and the shared salt.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>

#include "../base/TempDirectory.h"
#include "FormBody.h"
#include "GameRequestBody.h"
#include "SignedRequest.h"

namespace {

using gameserver::FormBody;
using gameserver::ServerSalt;
using gameserver::SignedRequest;
using server_test::Fields;

// These tests drive two layers. FormBody::parse turns a body into name and value pairs in their
// order, and SignedRequest::read takes a body, the names of the fields its route also needs and
// the salt, and gives either the request or an ApiError. Bodies are built by the shared helpers
// with the same salt the reader checks against, so a hash matches unless a case changes it. codeOf
// turns either result into one string, which lets accepted and refused bodies share a table.
const ServerSalt kSalt = ServerSalt::builtIn();
const std::string kUser = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

struct FormCase {
    const char* body;
    bool wellFormed;
    FormBody::Fields fields;
};

TEST(FormBodyTest, ReadsTheGameFormAndRefusesWhatIsNoForm) {
    // An empty body is a form with no fields, but an empty piece between or after "&" is refused,
    // as is a piece with no "=" or no name. A value starts after the first "=", so "b==" gives
    // "=". A "%" without two hex digits behind it stays as it stands, as in "%zz%4".
    const FormCase cases[] = {
        {"", true, {}},
        {"info=シナリオ: 3&user_id=u", true, {{"info", "シナリオ: 3"}, {"user_id", "u"}}},
        {"a=1+1&b=%26%3D%2B%25", true, {{"a", "1+1"}, {"b", "&=+%"}}},
        {"a=100%&b=%zz%4", true, {{"a", "100%"}, {"b", "%zz%4"}}},
        {"a=&b==", true, {{"a", ""}, {"b", "="}}},
        {"a=%0A%09", true, {{"a", "\n\t"}}},
        {"a", false, {}},
        {"=1", false, {}},
        {"a=1&", false, {}},
        {"a=1&&b=2", false, {}},
    };
    for (const FormCase& c : cases) {
        const auto fields = FormBody::parse(c.body);
        ASSERT_EQ(fields.has_value(), c.wellFormed) << c.body;
        if (fields) {
            EXPECT_EQ(*fields, c.fields) << c.body;
        }
    }
}

// An accepted request gives "ok", so a table can expect success and refusal through the same
// column.
std::string codeOf(const std::variant<SignedRequest, gameserver::ApiError>& read) {
    if (std::holds_alternative<SignedRequest>(read)) return "ok";
    return std::get<gameserver::ApiError>(read).code();
}

TEST(SignedRequestTest, TheGamesLoginBodyIsReadWithItsFields) {
    const auto read =
        SignedRequest::read(server_test::gameBody({{"info", "シナリオ: 3"}}, kUser, kSalt.text()), {"info"}, kSalt);
    // Stops the test here on a refusal, because std::get below would throw on the other
    // alternative.
    ASSERT_TRUE(std::holds_alternative<SignedRequest>(read)) << codeOf(read);
    const auto& request = std::get<SignedRequest>(read);
    EXPECT_EQ(request.userId(), kUser);
    EXPECT_EQ(request.field("info"), "シナリオ: 3");
    // This test never sets the device; the value comes from the helper's default fields.
    EXPECT_EQ(request.field("device"), "Desktop");
}

TEST(SignedRequestTest, FieldsAreReadInAnyOrderAndUnknownOnesIgnored) {
    Fields fields = server_test::defaultFields(kUser, kSalt.text());
    // "value" goes in as the third field and "error_type" as the last, while the list of needed
    // names has them the other way round.
    fields.insert(fields.begin() + 2, {"value", "2"});
    fields.push_back({"extra", "ignored"});
    fields.push_back({"error_type", "load_error"});
    const auto read = SignedRequest::read(server_test::joined(fields), {"error_type", "value"}, kSalt);
    ASSERT_TRUE(std::holds_alternative<SignedRequest>(read)) << codeOf(read);
    EXPECT_EQ(std::get<SignedRequest>(read).field("value"), "2");
    // An unknown field does not fail the request, but it is not kept either: asking for it gives
    // an empty string.
    EXPECT_EQ(std::get<SignedRequest>(read).field("extra"), "");
}

struct RefusalCase {
    const char* name;
    std::string body;
    int status;
    std::string code;
};

// Drops one default field and puts info in front, so that the dropped field is the only one
// missing. A name that matches no default would leave a complete body.
std::string without(const std::string& field) {
    Fields kept;
    for (auto& pair : server_test::defaultFields(kUser, kSalt.text())) {
        if (pair.first != field) kept.push_back(pair);
    }
    kept.insert(kept.begin(), {"info", "シナリオ: 0"});
    return server_test::joined(kept);
}

// The hash is made from the same userId that goes into the body, so a long or empty id is refused
// for itself and not for a hash that does not match.
std::string loginWith(const std::string& info, const std::string& userId = kUser, const std::string& device = "pc") {
    Fields fields = server_test::defaultFields(userId, kSalt.text());
    // The device is found by position, which ties this line to the order of the default fields. It
    // has to run before info is inserted: after that each default sits one place later and index 4
    // would be another field.
    fields[4].second = device;
    fields.insert(fields.begin(), {"info", info});
    return server_test::joined(fields);
}

TEST(SignedRequestTest, ARequestThatIsNotWhatTheGameSendsIsRefusedWithTheReason) {
    // Fifteen letters, the form of a real salt, so only the hash made with it is wrong.
    const std::string otherSalt = "AAAAAAAAAAAAAAA";
    // In the last row "pad" is an unknown field that would otherwise be ignored, so the size of
    // the whole body is what refuses it. "\xE3\x82" is a three-byte UTF-8 character cut after two
    // bytes. The text with a NUL is given its length of 3, since a plain literal would end at "a".
    const RefusalCase cases[] = {
        {"not a form", "info", 400, "bad_form"},
        {"no info", server_test::joined(server_test::defaultFields(kUser, kSalt.text())), 400, "missing_field"},
        {"no user id", without("user_id"), 400, "missing_field"},
        {"no hash", without("hash"), 400, "missing_field"},
        {"no application", without("application"), 400, "missing_field"},
        {"no system", without("system"), 400, "missing_field"},
        {"empty user id", loginWith("x", ""), 400, "missing_field"},
        {"hash of another salt", server_test::gameBody({{"info", "x"}}, kUser, otherSalt), 401, "bad_hash"},
        {"hash of another user",
         "info=x&user_id=someone&hash=" + server_test::sha1Hex(kUser + kSalt.text()) +
             "&application=a&version=v&device=d&system=s",
         401, "bad_hash"},
        {"hash in capitals",
         "info=x&user_id=u&hash=" + [] {
             std::string hash = server_test::sha1Hex("u" + kSalt.text());
             // The same hash value in other letters must fail, so the comparison is
             // case-sensitive. The cast to unsigned char is needed because toupper is undefined
             // for negative values.
             for (char& c : hash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return hash;
         }() + "&application=a&version=v&device=d&system=s",
         401, "bad_hash"},
        {"info twice", "info=a&" + loginWith("b"), 400, "duplicate_field"},
        {"info at its limit", loginWith(std::string(SignedRequest::kInfoLimit, 'i')), 200, "ok"},
        {"info over its limit", loginWith(std::string(SignedRequest::kInfoLimit + 1, 'i')), 400, "field_too_long"},
        {"user id at its limit", loginWith("x", std::string(SignedRequest::kUserIdLimit, 'u')), 200, "ok"},
        {"user id over its limit", loginWith("x", std::string(SignedRequest::kUserIdLimit + 1, 'u')), 400,
         "field_too_long"},
        {"device over its limit", loginWith("x", kUser, std::string(SignedRequest::kFieldLimit + 1, 'd')), 400,
         "field_too_long"},
        {"info not UTF-8", loginWith("\xE3\x82"), 400, "bad_encoding"},
        {"info with a NUL", loginWith(std::string("a\0b", 3)), 400, "bad_encoding"},
        {"body over its limit", loginWith("x") + "&pad=" + std::string(SignedRequest::kBodyLimit, 'p'), 413,
         "body_too_large"},
    };
    for (const RefusalCase& c : cases) {
        const auto read = SignedRequest::read(c.body, {"info"}, kSalt);
        EXPECT_EQ(codeOf(read), c.code) << c.name;
        // Only a refusal carries a status, so the 200 of an "ok" row is not compared.
        if (const auto* error = std::get_if<gameserver::ApiError>(&read)) {
            EXPECT_EQ(error->status(), c.status) << c.name;
        }
    }
}

TEST(SignedRequestTest, AnErrorValueMayBeFourKilobytes) {
    const auto body = [](size_t length) {
        return server_test::gameBody({{"error_type", "load_error"}, {"value", std::string(length, 'v')}}, kUser,
                                     kSalt.text());
    };
    // The limit is inclusive: a value of exactly kErrorValueLimit bytes passes and one byte more
    // is refused.
    EXPECT_EQ(codeOf(SignedRequest::read(body(SignedRequest::kErrorValueLimit), {"error_type", "value"}, kSalt)), "ok");
    EXPECT_EQ(codeOf(SignedRequest::read(body(SignedRequest::kErrorValueLimit + 1), {"error_type", "value"}, kSalt)),
              "field_too_long");
}

TEST(ServerSaltTest, OnlyFifteenLettersAndDigitsAreASalt) {
    EXPECT_TRUE(ServerSalt::fromText("Q7mKx2RvT9bLw4Z"));
    // In order: empty, 14 characters, 16 characters, then two of the right length whose last
    // character is neither a letter nor a digit.
    for (const char* text : {"", "Q7mKx2RvT9bLw4", "Q7mKx2RvT9bLw4Z1", "Q7mKx2RvT9bLw4-", "Q7mKx2RvT9bLw4 "}) {
        EXPECT_FALSE(ServerSalt::fromText(text)) << text;
    }
}

TEST(ServerSaltTest, ASaltFileGivesItsFirstLineAndNeverRepeatsWhatItHolds) {
    testing_support::TempDirectory directory;
    const std::string good = directory.file("good");
    const std::string bad = directory.file("bad");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // fromFile reads it.
    std::ofstream(good) << "Abcdefghijklmn1\n";
    // Also 15 characters long, so the hyphen alone makes it no salt.
    std::ofstream(bad) << "NotASalt-Secret\n";
    std::string error;
    ASSERT_TRUE(ServerSalt::fromFile(good, error));
    EXPECT_EQ(ServerSalt::fromFile(good, error)->text(), "Abcdefghijklmn1");
    EXPECT_FALSE(ServerSalt::fromFile(bad, error));
    // Looks at the message left by the bad file, so it must come before the read of the missing
    // file, which is handed the same string.
    EXPECT_EQ(error.find("NotASalt"), std::string::npos) << error;
    EXPECT_FALSE(ServerSalt::fromFile(directory.file("missing"), error));
}

} // namespace
