/*
 * Fills the naming layout with an edit box holding the stored name, and turns OK, cancel and the
 * back key into a report to the delegate. describeLayout binds the nodes that onLayoutLoaded and
 * the button handlers rely on, and missing ones are tolerated. OK and cancel share mFinished and
 * both report through onPartRead, so the call itself does not tell the delegate whether the name
 * changed.
 */
#include "story/CNameEntryLayer.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutReader.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "sound/CShopSound.h"
#include "story/CStoryDelegate.h"
#include "story/StoryTexts.h"
#include "widgets/CTalkWindow.h"

namespace {
constexpr const char* kInputFrame = "frame_1.png";
// The frame's corners, four points each way.
const engine::Rect kInputFrameInsets(4, 4, 16, 16);
constexpr const char* kInputFont = "rounded-mplus-1m-regular.ttf";
constexpr float kInputFontSize = 14;
} // namespace

void CNameEntryLayer::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpInputNode", mpInputNode);
    binder.member("mpOKButton", mpOKButton);
    binder.member("mpCancelButton", mpCancelButton);
    binder.handler("onOKButtonPushed", this, &CNameEntryLayer::onOKButtonPushed);
    binder.handler("onCancelButtonPushed", this, &CNameEntryLayer::onCancelButtonPushed);
}

void CNameEntryLayer::onLayoutLoaded() {
    setTouchEnabled(true);
    engine::ControlButton::setTouchPriorityOfButtonsIn(this, kButtonTouchPriority);
    addInputBox();
    // Starts without cancel and with OK in the centre; a renaming scene turns the button on
    // afterwards.
    showCancelButton(false);
}

void CNameEntryLayer::showCancelButton(bool shown) {
    if (!mpOKButton || !mpCancelButton) return;
    mpCancelButton->setVisible(shown);
    const engine::Vec2 cancelAt = mpCancelButton->getPosition();
    // The centre is derived from the cancel button, which is not moved here, so repeated calls do
    // not make OK drift. With cancel at x 100 the centre is 160: OK stands at 220 beside cancel,
    // and at 160 alone.
    const float centre = cancelAt.x + kOKShiftWithCancel;
    mpOKButton->setPosition(shown ? centre + kOKShiftWithCancel : centre, mpOKButton->getPosition().y);
}

void CNameEntryLayer::addInputBox() {
    if (!mpInputNode) return;
    engine::Scale9Sprite* frame = engine::Scale9Sprite::createWithSpriteFrameName(kInputFrame, kInputFrameInsets);
    mpInputBox = engine::EditBox::create({kInputWidth, kInputHeight}, frame);
    if (!mpInputBox) return;
    mpInputBox->setName(kInputBoxName);
    mpInputBox->setFontName(kInputFont);
    mpInputBox->setFontSize(kInputFontSize);
    mpInputBox->setFontColor(engine::Color3B::black());
    mpInputBox->setReturnType(engine::EditBox::ReturnType::Done);
    mpInputBox->setMaxLength(kInputMaxLength);
    mpInputBox->setText(SaveUser()->getName());
    mpInputNode->addChild(mpInputBox);
}

void CNameEntryLayer::onOKButtonPushed(engine::Node*, engine::ControlEvent) {
    PlaySe(CShopSound::kSeClick);
    if (mFinished || !mpInputBox) return;
    // What the box shows is what the player means, even a word the input method still composes.
    mpInputBox->commitEditing();
    // Only a stored name sets mFinished, so after an empty or refused one the player can edit and
    // press OK again.
    switch (Savedata()->story().renameShop(mpInputBox->getText())) {
    case CStoryRules::kNameStored:
        mFinished = true;
        if (mpDelegate) mpDelegate->onPartRead();
        break;
    case CStoryRules::kNameEmpty:
        ShowMessage(story_texts::kNameEmpty);
        break;
    case CStoryRules::kNameTooLong:
    case CStoryRules::kNameMalformed:
        // The box cuts and cleans what is typed, so neither can come from it; the old name stays.
        break;
    }
}

void CNameEntryLayer::onCancelButtonPushed(engine::Node*, engine::ControlEvent) {
    PlaySe(CShopSound::kSeClick);
    if (mFinished || !mpDelegate) return;
    mFinished = true;
    mpDelegate->onPartRead();
}

bool CNameEntryLayer::onBackKey() {
    // While cancel is hidden the key is reported as not handled, so it cannot be used here to
    // leave without a name.
    if (!mpCancelButton || !mpCancelButton->isVisible()) return false;
    // Going through the button's handler gives the key the same click sound and the same guard
    // against leaving twice.
    onCancelButtonPushed(mpCancelButton, engine::ControlEvent::TouchUpInside);
    return true;
}
