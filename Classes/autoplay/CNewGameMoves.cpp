/*
 * Queues the moves that take a new game from its splash to the shop, for the scripted player to
 * make in order. append adds the opening and hands on to appendNaming, which closes with
 * readStory, so a game that already stands at the name entry can join there. The moves hold the
 * finger by reference, so it has to outlive them.
 */
#include "autoplay/CNewGameMoves.h"

#include "autoplay/CFinger.h"
#include "autoplay/CLookout.h"
#include "autoplay/CPlayerEyes.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "shop/CShopScene.h"
#include "story/CNameEntryLayer.h"
#include "story/CNameEntryScene.h"
#include "story/COpeningLayer.h"
#include "story/COpeningScene.h"
#include "story/CStoryScene.h"

namespace {
constexpr engine::Vec2 kMiddleOfScreen{160, 240};
// The splash lasts 2.5 s with its fade; the opening's texts take over 6 s to come in.
constexpr float kSplashPatience = 4.0f;
constexpr float kOpeningPatience = 10.0f;
constexpr float kStoryPatience = 30.0f;
} // namespace

void CNewGameMoves::append(std::vector<CPlayMove>& moves, CFinger& finger) {
    using player_eyes::sceneOnStage;
    // Touches nothing: the splash is waited for under its own 4 s, so it uses up none of the 10 s
    // the next move has for the texts.
    moves.push_back({"the opening is on stage", [] { return sceneOnStage<COpeningScene>() != nullptr; },
                     [] { return true; }, kSplashPatience});
    // A tap before the last text is fully in does nothing, so a reader waits for it.
    moves.push_back({"tap once the opening's last text is in",
                     [] {
                         auto* scene = sceneOnStage<COpeningScene>();
                         COpeningLayer* layer = scene ? CLookout::expect(scene->getLayer()) : nullptr;
                         return layer && layer->getText3()->getOpacity() == 255;
                     },
                     [&finger] {
                         finger.tapAt(kMiddleOfScreen);
                         return true;
                     },
                     kOpeningPatience});
    appendNaming(moves, finger);
}

void CNewGameMoves::appendNaming(std::vector<CPlayMove>& moves, CFinger& finger) {
    using player_eyes::sceneOnStage;
    moves.push_back({"tap the name box",
                     [] { return sceneOnStage<CNameEntryScene>() && player_eyes::canSee(CNameEntryLayer::kInputBoxName); },
                     [&finger] {
                         // centreOf reads its node unchecked. That holds because canSee found the
                         // same path earlier in this frame, so both must name the same node.
                         finger.tapAt(CScreenReader::centreOf(CScreenReader::find(CNameEntryLayer::kInputBoxName)));
                         return true;
                     }});
    moves.push_back({"type the shop's name",
                     [] { return engine::EditBox::focused() != nullptr; },
                     [] {
                         engine::EditBox* box = engine::EditBox::focused();
                         box->setMarkedText(kNameReading);
                         box->insertText(kShopName);
                         return true;
                     }});
    moves.push_back({"press OK under the name",
                     [] { return sceneOnStage<CNameEntryScene>() != nullptr; },
                     [&finger] {
                         auto* scene = sceneOnStage<CNameEntryScene>();
                         auto* ok = CLookout::findOfClass<engine::ControlButton>(scene->getLayer());
                         // A false here fails the player at once, with no second try. With no done
                         // condition, one press ends the move, and the change to the story scene
                         // falls into the next move's wait.
                         return finger.tapIfShown(ok);
                     }});
    // The shop's first opening tells the first story; each tap reads on, the last leads back.
    moves.push_back(readStory(finger, "read the first story"));
}

CPlayMove CNewGameMoves::readStory(CFinger& finger, std::string name) {
    using player_eyes::sceneOnStage;
    // No tap goes out during a transition, as sceneOnStage is null then. The 30 s cover the whole
    // story, not one page: at about a tap a second, that is room for fewer than thirty taps.
    return CPlayMove(
        std::move(name), [] { return sceneOnStage<CStoryScene>() != nullptr; },
        [&finger] {
            finger.tapAt(kMiddleOfScreen);
            return true;
        },
        kStoryPatience, [] { return sceneOnStage<CShopScene>() != nullptr; });
}
