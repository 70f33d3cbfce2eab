/*
 * Keeps the text, placeholder and caret of an input box and hands the focus around through one
 * process-wide slot. Changes to text, font, colour or size end in needsLayout(), which sets label
 * and caret afresh from the current state. Typed input goes through insertText() or
 * deleteBackward() to textChanged(), which tells the delegate and the ValueChanged handlers. Focus
 * moves through setFocused(), which ends the old box's editing before the new box begins.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/SingletonResets.h"
#include "engine/core/LayerColor.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Utf8Text.h"

namespace engine {
namespace {

constexpr const char* kCaretKey = "engine.EditBox.caret";

// The box is not retained here, so its destructor has to empty the slot. Null means that no box
// has the focus.
struct TextInput {
    EditBox* focused = nullptr;
    EditBox::FocusListener listener;
};

TextInput& textInput() {
    static TextInput instance;
    static const SingletonResets::Entry entry(&EditBox::resetTextInput);
    return instance;
}

} // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = createAutoreleased<EditBox>();
    if (!box) return nullptr;
    box->setBackground(background);
    box->setContentSize(size);
    return box;
}

bool EditBox::init() {
    if (!Control::init()) return false;
    mLabel.reset(LabelTTF::create("", ControlButton::defaultFontName(), 16));
    mCaret.reset(LayerColor::create(Color4B(0, 0, 0, 255), 2, 16));
    if (!mLabel || !mCaret) return false;
    mLabel->setAnchorPoint({0, 0.5f});
    addChild(mLabel.get(), 1);
    mCaret->setVisible(false);
    addChild(mCaret.get(), 2);
    addHandler(ControlEvent::TouchUpInside, [this](Node*, ControlEvent) { focus(); });
    needsLayout();
    return true;
}

EditBox::~EditBox() {
    if (textInput().focused == this) textInput().focused = nullptr;
}

void EditBox::setText(const std::string& text) {
    const std::string clean = Utf8Text::sanitize(text);
    // The limit is tested before the cast, since a negative one would become a huge size_t. With
    // mMaxLength 5, "abcdefg" is kept as "abcde".
    mText = mMaxLength > 0 ? std::string(Utf8Text::prefix(clean, static_cast<size_t>(mMaxLength))) : clean;
    needsLayout();
}

void EditBox::setPlaceholder(const std::string& text) {
    mPlaceholder = text;
    needsLayout();
}

void EditBox::setFontName(const std::string& fontName) {
    mLabel->setFontName(fontName);
    needsLayout();
}

void EditBox::setFontSize(float fontSize) {
    mLabel->setFontSize(fontSize);
    needsLayout();
}

void EditBox::setFontColor(const Color3B& color) {
    mFontColor = color;
    needsLayout();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    mPlaceholderColor = color;
    needsLayout();
}

void EditBox::setMaxLength(int characters) {
    mMaxLength = characters;
    setText(mText);
}

void EditBox::setBackground(Scale9Sprite* background) {
    if (mBackground.get() == background) return;
    if (mBackground) removeChild(mBackground.get(), true);
    mBackground.reset(background);
    if (background) {
        // mBackground already holds the sprite, so taking it from a former parent cannot free it.
        background->removeFromParent(false);
        background->setAnchorPoint({0, 0});
        background->setPosition({0, 0});
        addChild(background, 0);
    }
    needsLayout();
}

void EditBox::setContentSize(const Size& size) {
    Control::setContentSize(size);
    needsLayout();
}

EditBox* EditBox::focused() { return textInput().focused; }

void EditBox::setFocusListener(FocusListener listener) { textInput().listener = std::move(listener); }

void EditBox::resetTextInput() { textInput() = TextInput(); }

void EditBox::setFocused(EditBox* box) {
    EditBox* previous = textInput().focused;
    if (previous == box) return;
    // The slot changes before the callbacks below, so isFocused() is already false for the
    // previous box when endEditing() lays it out, and its caret is hidden.
    textInput().focused = box;
    if (previous) previous->endEditing();
    if (box) {
        box->needsLayout();
        box->schedule(kCaretKey, [box](float) { box->mCaret->setVisible(!box->mCaret->isVisible()); },
                      kCaretBlinkInterval);
        if (box->mDelegate) box->mDelegate->editBoxEditingDidBegin(box);
    }
    if (textInput().listener) textInput().listener(box);
}

void EditBox::endEditing() {
    // Must use the key that setFocused() scheduled with, or the caret of a box without focus would
    // go on blinking.
    unschedule(kCaretKey);
    mMarkedText.clear();
    needsLayout();
    if (mDelegate) mDelegate->editBoxEditingDidEnd(this);
}

void EditBox::focus() {
    if (isEnabled()) setFocused(this);
}

void EditBox::insertText(const std::string& utf8) {
    std::string clean = Utf8Text::sanitize(utf8);
    if (mMaxLength > 0) {
        const size_t used = Utf8Text::length(mText);
        // The comparison keeps the unsigned subtraction from wrapping when the text is already at
        // the limit. With a limit of 5 and 4 characters used, room is 1 and "xyz" becomes "x".
        const size_t room = used < static_cast<size_t>(mMaxLength) ? mMaxLength - used : 0;
        clean = std::string(Utf8Text::prefix(clean, room));
    }
    mMarkedText.clear();
    // Nothing was added, so only the picture is refreshed, to drop the composed text; delegate and
    // handlers are not told.
    if (clean.empty()) {
        needsLayout();
        return;
    }
    mText += clean;
    textChanged();
}

void EditBox::deleteBackward() {
    if (mText.empty()) return;
    Utf8Text::popBack(mText);
    textChanged();
}

void EditBox::setMarkedText(const std::string& utf8) {
    mMarkedText = Utf8Text::sanitize(utf8);
    needsLayout();
}

void EditBox::finishEditing() {
    if (!isFocused()) return;
    // The delegate may drop the last outside reference during either call, so the box holds itself
    // until the end.
    RefPtr<EditBox> self(this);
    setFocused(nullptr);
    if (mDelegate) mDelegate->editBoxReturn(this);
}

void EditBox::commitEditing() {
    if (!mMarkedText.empty()) {
        const std::string composed = mMarkedText;
        insertText(composed);
    }
    if (isFocused()) setFocused(nullptr);
}

void EditBox::textChanged() {
    needsLayout();
    RefPtr<EditBox> self(this);
    if (mDelegate) mDelegate->editBoxTextChanged(this, mText);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void EditBox::onExit() {
    if (isFocused()) setFocused(nullptr);
    Control::onExit();
}

void EditBox::needsLayout() {
    if (!mLabel) return;
    const Size& size = getContentSize();
    if (mBackground) mBackground->setPreferredSize(size);
    const bool showPlaceholder = mText.empty() && mMarkedText.empty();
    mLabel->setString(showPlaceholder ? mPlaceholder : mText + mMarkedText);
    mLabel->setColor(showPlaceholder ? mPlaceholderColor : mFontColor);
    mLabel->setPosition({kPadding, size.height / 2});

    const float caretHeight = mLabel->getFontSize();
    // With a text 50 wide the caret stands at 6 + 50 + 1 = 57; over a placeholder it stands at the
    // start, at 7.
    const float caretX = kPadding + (showPlaceholder ? 0 : mLabel->getContentSize().width) + 1;
    mCaret->setContentSize({2, caretHeight});
    mCaret->setColor(mFontColor);
    mCaret->setPosition({caretX, (size.height - caretHeight) / 2});
    // Each layout shows the focused box's caret again, so it is visible right after a key press,
    // whatever the blinking had done.
    mCaret->setVisible(isFocused());
}

} // namespace engine
