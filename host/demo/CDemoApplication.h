// The application object of the preview: loads the art the way the game's start-up will, then
// shows CDemoScene at the design resolution. It never loads or writes the save records.
#pragma once

#include "engine/app/Application.h"

class CDemoApplication final : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    // The four atlases into the frame cache; false when one cannot be read.
    static bool loadAtlases();
};
