// The game as the engine's application: what happens at launch, when the game goes to the
// background (the player leaves it) and when it comes back.
//
// Going to the background saves everything, schedules the two notices and hands the host its
// summary; coming back after that settles the butler's sales, logs in again and drops the notices.
// A foreground that follows no background (the first one after launch) only restarts the frames.
#pragma once

#include "engine/app/Application.h"

class CGameApplication final : public engine::ApplicationDelegate {
public:
    // Composes the game: the families' scenes into the scene flow and their layout-backed classes
    // into the layout reader. Before anything is shown.
    CGameApplication();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    bool hasEnteredBackground() const { return mEnteredBackground; }

private:
    bool mEnteredBackground = false;
};
