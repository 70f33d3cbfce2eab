/*
 * Keeps the one installed presenter in a function-local static; installing another destroys the
 * previous one, so pointers from installed() then dangle.
 */
#include "rules/CTutorialPresenter.h"

namespace {
std::unique_ptr<CTutorialPresenter>& presenterSlot() {
    static std::unique_ptr<CTutorialPresenter> presenter;
    return presenter;
}
} // namespace

CTutorialPresenter* CTutorialPresenter::installed() { return presenterSlot().get(); }

void CTutorialPresenter::install(std::unique_ptr<CTutorialPresenter> presenter) {
    presenterSlot() = std::move(presenter);
}
