// The application object of the demo: shows CDemoScene at the design resolution.
#pragma once

#include "engine/app/Application.h"

class CDemoApplication final : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
