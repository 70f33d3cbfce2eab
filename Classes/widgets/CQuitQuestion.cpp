/*
 * Fills a talk window with "no" as its cancel button and "yes" as the added button that runs
 * `quit`, then opens it.
 */
#include "widgets/CQuitQuestion.h"

#include <utility>

#include "widgets/CTalkWindow.h"
#include "widgets/WidgetsTexts.h"

void CQuitQuestion::ask(std::function<void()> quit) {
    CTalkWindow* window = TalkWindow();
    if (!window) return;
    window->setupWithMessage(widgets_texts::kQuitQuestion, widgets_texts::kQuitNo);
    window->addButtonWithTitle(widgets_texts::kQuitYes, std::move(quit));
    window->show(true);
}
