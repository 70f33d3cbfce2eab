// The base of the main layer of each scene: it hears the back key and hands it to the host, which
// decides what the key does (on the desktop, Esc leaves the game).
#pragma once

#include "engine/core/LayerColor.h"

class CBaseLayer : public engine::LayerColor {
public:
    CBaseLayer() { setKeypadEnabled(true); }

    void keyBackClicked() override;
};
