#include "rules/CStoryRules.h"

#include <algorithm>
#include <vector>

#include "data/CDatabase.h"
#include "engine/base/Utf8.h"
#include "frame/CUtility.h"
#include "rules/CSavedataUtility.h"
#include "rules/CTutorialPresenter.h"
#include "rules/RulesTexts.h"

namespace {

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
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
