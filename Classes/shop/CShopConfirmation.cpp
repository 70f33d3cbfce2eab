/*
 * Guards the shared talk window with one flag, which either button clears; the object must outlive
 * the window, whose callbacks hold this.
 */
#include "shop/CShopConfirmation.h"

#include <utility>

#include "shop/ShopTexts.h"
#include "widgets/CTalkWindow.h"

bool CShopConfirmation::ask(const std::string& question, const char* actionTitle, Answer yes) {
    if (mPending) return false;
    CTalkWindow* window = TalkWindow();
    if (!window) return false;
    mPending = true;
    window->setupWithMessage(question.c_str(), shop_texts::kCancel, [this] { mPending = false; });
    window->addButtonWithTitle(actionTitle, [this, yes = std::move(yes)] {
        // Cleared first, so yes may ask a follow-up question.
        mPending = false;
        if (yes) yes();
    });
    window->show(true);
    return true;
}
