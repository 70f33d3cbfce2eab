/*
 * Holds the one installed presenter in a slot that owns it, so installing another destroys the one
 * before.
 */
#include "rules/CTutorialPresenter.h"

#include "engine/base/SingletonResets.h"

namespace {
std::unique_ptr<CTutorialPresenter>& presenterSlot() {
    static std::unique_ptr<CTutorialPresenter> presenter;
    // Registered once, on the slot's first use; the reset empties the slot.
    static const engine::SingletonResets::Entry entry([] { presenterSlot() = nullptr; });
    return presenter;
}
} // namespace

CTutorialPresenter* CTutorialPresenter::installed() { return presenterSlot().get(); }

void CTutorialPresenter::install(std::unique_ptr<CTutorialPresenter> presenter) {
    presenterSlot() = std::move(presenter);
}
