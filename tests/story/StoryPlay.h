// Playing the story family's screens as a player does: waiting out transitions, typing into the
// name box through the input method's entry points and pressing its OK button.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "story/CNameEntryLayer.h"
#include "story/CNameEntryScene.h"
#include "support/SceneHarness.h"

namespace story_play {

// A frame for a change just asked for to begin, then frames until no transition runs (at most two
// seconds).
inline void settle(scene_test::SceneHarness& game) {
    game.step();
    for (int frame = 0; frame < 120 && engine::Director::getInstance()->isInTransition(); ++frame) game.step();
}

template <class T>
T* running(const scene_test::SceneHarness& game) {
    return dynamic_cast<T*>(game.runningScene());
}

inline engine::EditBox* nameBox(const scene_test::SceneHarness& game) {
    return dynamic_cast<engine::EditBox*>(game.find(CNameEntryLayer::kInputBoxName));
}

// Taps the box, lets the input method compose and then commit the text, as typing does.
inline void typeName(scene_test::SceneHarness& game, const std::string& composing, const std::string& committed) {
    ASSERT_TRUE(game.tap(CNameEntryLayer::kInputBoxName));
    engine::EditBox* box = nameBox(game);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isFocused()) << "a tap gives the box the focus";
    if (!composing.empty()) box->setMarkedText(composing);
    box->insertText(committed);
    game.step();
}

inline void pressOK(scene_test::SceneHarness& game) {
    auto* scene = running<CNameEntryScene>(game);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getLayer(), nullptr);
    for (const auto& child : scene->getLayer()->getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child.get())) {
            game.tapAt(scene_test::SceneHarness::centreOf(button));
            return;
        }
    }
    FAIL() << "no OK button";
}

} // namespace story_play
