// What the scripted player looks for before it acts: which screen is on stage, once its
// transition is over, and whether a thing it wants to touch is there to be touched.
#pragma once

#include <string>

#include "autoplay/CScreenReader.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace player_eyes {

// The running scene, when it is of the class and no transition is moving it.
template <class TScene>
TScene* sceneOnStage() {
    auto* director = engine::Director::getInstance();
    if (director->isInTransition()) return nullptr;
    return dynamic_cast<TScene*>(director->getRunningScene());
}

inline bool canSee(const std::string& path) {
    engine::Node* node = CScreenReader::find(path);
    return node && CScreenReader::isShownOnScreen(node);
}

} // namespace player_eyes
