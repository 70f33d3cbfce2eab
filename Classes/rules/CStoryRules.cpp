/*
 * Guards two changes to the user record: a new shop name and the step from story progress 0 to 1.
 */
#include "rules/CStoryRules.h"

#include <algorithm>

#include "engine/base/Utf8.h"
#include "frame/CUtility.h"
#include "save/CSavedataUser.h"

namespace {

bool isControl(char c) {
    // Where char is signed, the bytes of a multi-byte character are negative and would pass as
    // below 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

CStoryRules::CStoryRules(CSavedataUser& user) : mUser(user) {}

CStoryRules::nNameResult CStoryRules::renameShop(const std::string& name) const {
    if (!engine::Utf8::isValid(name) || std::any_of(name.begin(), name.end(), isControl)) return kNameMalformed;
    // Well-formed and free of NUL by now, so the C string holds the whole name.
    const int length = utfLength(name.c_str());
    if (length == 0) return kNameEmpty;
    if (static_cast<unsigned>(length) > kNameMaxLength) return kNameTooLong;
    mUser.setName(name);
    return kNameStored;
}

bool CStoryRules::beginFirstStory() const {
    // Any progress above 0 means the first story has already begun.
    if (mUser.getStoryProgress() != 0) return false;
    mUser.addStoryProgress(1);
    return true;
}

