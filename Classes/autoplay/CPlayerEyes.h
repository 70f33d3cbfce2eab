// What the scripted player looks for before it acts: which screen is on stage, once its
// transition is over, and whether a thing it wants to touch is there to be touched.
#pragma once

#include <string>

#include "autoplay/CLookout.h"
#include "autoplay/CScreenReader.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/ControlButton.h"
#include "widgets/CTalkWindow.h"

namespace player_eyes {

// The running scene, when it is of the class and no transition is moving it.
template <class TScene>
TScene* sceneOnStage() {
    auto* director = engine::Director::getInstance();
    if (director->isInTransition()) return nullptr;
    return dynamic_cast<TScene*>(director->getRunningScene());
}

// A node missing from the screen is noted (CLookout), for the line the player ends with should it
// wait in vain.
inline bool canSee(const std::string& path) {
    engine::Node* node = CLookout::find(path);
    return node && CScreenReader::isShownOnScreen(node);
}

// The butler's talk window while it is open over the running scene.
inline CTalkWindow* openTalkWindow() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    CTalkWindow* talk = nullptr;
    for (const auto& child : scene->getChildren()) {
        auto* window = dynamic_cast<CTalkWindow*>(child.get());
        if (window && window->isOpen()) talk = window;
    }
    return talk;
}

// The talk window asking a yes-or-no question: its action button is there to press.
inline CTalkWindow* questionAsked() {
    CTalkWindow* talk = openTalkWindow();
    return talk && talk->getAddedButton() && CScreenReader::isShownOnScreen(talk->getAddedButton()) ? talk : nullptr;
}

} // namespace player_eyes
