// How the rules show a tutorial's pages without knowing any window: the screens install the
// presenter (the butler's talk window) at start; with none installed a tutorial shows nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CTutorialPresenter {
public:
    virtual ~CTutorialPresenter() = default;
    // Shows the pages one after another with one button; false when nothing could be shown.
    virtual bool presentTutorial(const std::vector<std::string>& pages, const std::string& buttonTitle) = 0;

    static CTutorialPresenter* installed();
    // Null removes the presenter.
    static void install(std::unique_ptr<CTutorialPresenter> presenter);
};
