#include "rules/CStoryRules.h"

#include <algorithm>
#include <vector>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "frame/CUtility.h"
#include "rules/CSavedataUtility.h"
#include "rules/CTutorialPresenter.h"
#include "rules/RulesTexts.h"

namespace {

bool isControl(char c) {
    // Where char is signed, the bytes of a multi-byte character are negative and would pass as
    // below 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The name as the error log shows it: control bytes as \xNN, so that the line stays one line.
std::string visibly(const std::string& name) {
    std::string shown;
    for (char c : name) {
        shown += isControl(c) ? engine::format("\\x%02X", static_cast<unsigned char>(c)) : std::string(1, c);
    }
    return shown;
}

// The first `count` characters of a well-formed text, counted as utfLength counts them (a leading
// byte-order mark is not one).
std::string firstCharacters(const std::string& text, unsigned count) {
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    size_t end = text.rfind(kByteOrderMark, 0) == 0 ? kByteOrderMark.size() : 0;
    for (unsigned kept = 0; kept < count && end < text.size(); ++kept) {
        do {
            ++end;
        } while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    }
    return text.substr(0, end);
}

} // namespace

CStoryRules::nNameResult CStoryRules::renameShop(const std::string& name) {
    if (!engine::Utf8::isValid(name) || std::any_of(name.begin(), name.end(), isControl)) return kNameMalformed;
    // Well-formed and free of NUL by now, so the C string holds the whole name.
    const int length = utfLength(name.c_str());
    if (length == 0) return kNameEmpty;
    if (static_cast<unsigned>(length) > kNameMaxLength) return kNameTooLong;
    mRules.editUser()->setName(name);
    return kNameStored;
}

void CStoryRules::holdNameToWhatCanBeTyped() {
    const std::string read = mRules.getUser()->getName();
    std::string typable = engine::Utf8::withReplacements(read);
    std::erase_if(typable, isControl);
    typable = firstCharacters(typable, kNameMaxLength);
    if (typable == read) return;
    ENGINE_LOG_ERROR("the shop's name in the save could not have been typed (\"%s\"): it is \"%s\" from now on",
                     visibly(read).c_str(), typable.c_str());
    mRules.editUser()->setName(typable);
}

bool CStoryRules::beginFirstStory() {
    CSavedataUser* user = mRules.editUser();
    if (user->getStoryProgress() != 0) return false;
    user->addStoryProgress(1);
    return true;
}

unsigned CStoryRules::lastRepaymentProgress() { return DatabaseGameParameter()->repaymentCount(); }

unsigned CStoryRules::repaymentPrice() const {
    return DatabaseGameParameter()->payPriceWithStoryProgress(mRules.getUser()->getStoryProgress());
}

nPurchaseResult CStoryRules::canRepay() const {
    const unsigned progress = mRules.getUser()->getStoryProgress();
    // Before the first story has played there is no step to pay (its price would be 0).
    if (progress == 0) return nPurchaseResult::kNotOffered;
    if (progress > lastRepaymentProgress()) return nPurchaseResult::kAlreadyRepaid;
    if (mRules.getUser()->getMoney() < repaymentPrice()) return nPurchaseResult::kNotEnoughMoney;
    return nPurchaseResult::kDone;
}

nPurchaseResult CStoryRules::repay(unsigned& storyNo) {
    const nPurchaseResult result = canRepay();
    if (result != nPurchaseResult::kDone) return result;
    CSavedataUser* user = mRules.editUser();
    const unsigned progress = user->getStoryProgress();
    user->subMoney(repaymentPrice());
    user->setStoryProgress(progress + 1);
    storyNo = progress;
    return nPurchaseResult::kDone;
}

bool CStoryRules::showTutorialIfNeeded(CDatabaseGameParameter::nTutorial tutorial) {
    CSavedataUser* user = mRules.editUser();
    if (user->getTutorialFinished(tutorial)) return false;
    const std::vector<std::string> pages = DatabaseGameParameter()->getTutorial(tutorial);
    if (pages.empty()) return false;
    // Marked before it is shown, so that a game stopped while the window is open never shows it
    // again.
    user->setTutorialFinished(tutorial, true);
    CTutorialPresenter* presenter = CTutorialPresenter::installed();
    return presenter != nullptr && presenter->presentTutorial(pages, rules_texts::kTutorialButtonTitle);
}
