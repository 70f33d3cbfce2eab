// Shows the rules' tutorials in the butler's talk window.
#pragma once

#include "rules/CTutorialPresenter.h"

class CTalkWindowTutorialPresenter final : public CTutorialPresenter {
public:
    bool presentTutorial(const std::vector<std::string>& pages, const std::string& buttonTitle) override;
};
