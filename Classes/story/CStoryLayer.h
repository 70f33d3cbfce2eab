// The stage of a story: the young lady and the butler facing each other, the treasure the
// repayment won back above them, and the butler's current line in the box below with the arrow
// that asks for a tap.
//
// The placeholders are filled when a line is shown, so the line carries the shop's name and the
// repayment as they stand at that moment.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/TLayoutBacked.h"
#include "widgets/CTextBoxFit.h"

namespace engine {
class LabelTTF;
class Sprite;
}

class CStoryDelegate;

class CStoryLayer final : public TLayoutBacked<CStoryLayer, engine::Layer>, public engine::LayoutOwner {
public:
    static constexpr const char* kClassName = "CStoryLayer";
    static constexpr const char* kLayoutName = "StoryLayer";
    static constexpr unsigned kLadyNo = 38;
    static constexpr unsigned kButlerNo = 45;
    // The line that presents the treasure, counted from 1.
    static constexpr unsigned kTreasureLine = 2;
    static constexpr float kTreasureRise = 20;
    static constexpr float kTreasureRiseSeconds = 0.3f;

    void setDelegate(CStoryDelegate* delegate) { mpDelegate = delegate; }

    // The story to tell; a number past the last story tells nothing and ends at once.
    void setup(unsigned storyNo);
    // The next line, or the story's end once every line has been shown.
    void showNextMessage();
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;
    bool onTouchBegan(engine::Touch* touch) override;

    unsigned getStoryNo() const { return mStoryNo; }
    unsigned getLineIndex() const { return mLineIndex; }
    engine::Sprite* getSpItem() const { return mpSpItem; }
    engine::Sprite* getArrow() const { return mpArrow; }
    engine::LabelTTF* getText() const { return mpText; }

    CStoryLayer() = default;

private:
    void addCharacters();
    void raiseTreasure();

    // Not retained: the scene owns this layer.
    CStoryDelegate* mpDelegate = nullptr;
    engine::Node* mpCharacterNode1 = nullptr;
    engine::Node* mpCharacterNode2 = nullptr;
    engine::Sprite* mpSpItem = nullptr;
    engine::Sprite* mpArrow = nullptr;
    engine::LabelTTF* mpText = nullptr;
    // The text box as the layout drew it; a line with the shop's name may need it fitted.
    CTextBoxFit mTextFit;
    std::vector<std::string> mLines;
    unsigned mLineIndex = 0;
    unsigned mStoryNo = 0;
    // The scene has moved on from the story: once, however many taps land in its frame.
    bool mLeaving = false;
};
