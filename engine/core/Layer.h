// Layers: full-screen nodes that can take touches and the back key.
//
// A touch-enabled layer is registered with the director's touch dispatcher only while it is running
// (from onEnter to onExit), with its priority and swallow flag; the same goes for the back key. So a
// layer in a scene that is pushed under another, or removed, receives nothing.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    // Lower acts first. Takes effect at once when the layer is registered.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return mTouchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return mSwallowsTouches; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return mKeypadEnabled; }

    // The layer claims nothing unless a subclass says otherwise.
    bool onTouchBegan(Touch* touch) override;
    void keyBackClicked() override;

private:
    void registerTouches();
    void unregisterTouches();
    void registerKeypad();
    void unregisterKeypad();

    bool mTouchEnabled = false;
    int mTouchPriority = 0;
    bool mSwallowsTouches = true;
    bool mKeypadEnabled = false;
};

} // namespace engine

// Most users of layers want the coloured one too.
#include "engine/core/LayerColor.h"
