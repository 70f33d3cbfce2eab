// The HTTP library is opened at run time: one that is missing or is not libcurl is refused with a
// reason the failed transfer can carry, and never half set up.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/CurlLibrary.h"

namespace {

TEST(CurlLibraryTest, ALibraryThatCannotServeIsRefusedWithTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& library : {Case{"libno-such-http-library.so.0", "cannot be loaded"},
                                Case{"libm.so.6", "has no curl_global_init"}}) {
        std::string error;
        EXPECT_EQ(engine::CurlLibrary::open(library.file, error), nullptr) << library.file;
        EXPECT_NE(error.find(library.reason), std::string::npos) << error;
    }
}

TEST(CurlLibraryTest, TheNamedLibraryIsOpenedOnceForTheProcess) {
    std::string error;
    const engine::CurlLibrary* library = engine::CurlLibrary::shared(error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(engine::CurlLibrary::shared(error), library);
    EXPECT_STREQ(library->easyStrerror(CURLE_OK), "No error");
}

} // namespace
