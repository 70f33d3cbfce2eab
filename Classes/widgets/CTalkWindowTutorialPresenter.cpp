/*
 * Hands the pages to a talk window and shows it animated; the result is false only when no window
 * was obtained.
 */
#include "widgets/CTalkWindowTutorialPresenter.h"

#include "widgets/CTalkWindow.h"

bool CTalkWindowTutorialPresenter::presentTutorial(const std::vector<std::string>& pages,
                                                   const std::string& buttonTitle) {
    CTalkWindow* window = TalkWindow();
    if (window == nullptr) return false;
    window->setupWithMessages(pages, buttonTitle.c_str());
    window->show();
    return true;
}
