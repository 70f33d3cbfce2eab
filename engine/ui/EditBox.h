// A one-line text input box: a nine-slice frame with the text (or a placeholder) inside.
//
// Tapping the box gives it the focus. At most one box has the focus in the whole process; the
// platform back end feeds it through the text input hook: focused(), then insertText() for typed
// or composed text, deleteBackward() for the backspace key and finishEditing() for the return key.
// setFocusListener() tells the back end when to start or stop its text input (the on-screen
// keyboard or the input method).
//
// The maximum length counts characters, not bytes: typed text is cut where the limit is reached,
// never inside a UTF-8 sequence, and malformed bytes and control characters are dropped.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <functional>
#include <string>

#include "engine/ui/Control.h"

namespace engine {

class EditBoxDelegate;
class LabelTTF;
class LayerColor;
class Scale9Sprite;

class EditBox : public Control {
public:
    enum class ReturnType { Default, Done, Send, Search, Go };
    using FocusListener = std::function<void(EditBox* focused)>;

    static constexpr float kPadding = 6;
    static constexpr float kCaretBlinkInterval = 0.5f;

    // The background may be null (no frame drawn).
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool init() override;
    ~EditBox() override;

    // Cleaned and cut like typed text, so the box never holds what could not have been typed.
    void setText(const std::string& text);
    const std::string& getText() const { return mText; }
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return mPlaceholder; }
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return mFontColor; }
    void setPlaceholderFontColor(const Color3B& color);
    // In characters; 0 (or below) means no limit. Text already longer is cut.
    void setMaxLength(int characters);
    int getMaxLength() const { return mMaxLength; }
    void setReturnType(ReturnType type) { mReturnType = type; }
    ReturnType getReturnType() const { return mReturnType; }
    void setDelegate(EditBoxDelegate* delegate) { mDelegate = delegate; }
    EditBoxDelegate* getDelegate() const { return mDelegate; }
    void setBackground(Scale9Sprite* background);
    Scale9Sprite* getBackground() const { return mBackground.get(); }
    void setContentSize(const Size& size) override;

    // --- the text input hook ------------------------------------------------------------------
    // The box that receives typed text, or null.
    static EditBox* focused();
    static void setFocusListener(FocusListener listener);
    // No box focused and no listener. Tests only.
    static void resetTextInput();
    // Takes the focus (ending another box's editing).
    void focus();
    bool isFocused() const { return focused() == this; }
    void insertText(const std::string& utf8);
    void deleteBackward();
    // Text being composed by an input method: shown after the text, not part of it, cleared by
    // the next insertText().
    void setMarkedText(const std::string& utf8);
    const std::string& getMarkedText() const { return mMarkedText; }
    // The return key: editing ends and the delegate hears of the return.
    void finishEditing();
    // Editing ends with the text the player sees: what the input method still composes is taken
    // in as if confirmed (cleaned and cut at the limit). For a confirm button beside the box, so a
    // word not yet confirmed with the return key is neither lost nor typed twice (the input method
    // loses the box with the focus, and a late commit finds no box to go to).
    void commitEditing();

    void onExit() override;

protected:
    void needsLayout() override;

private:
    static void setFocused(EditBox* box);
    void endEditing();
    void textChanged();

    RefPtr<Scale9Sprite> mBackground;
    RefPtr<LabelTTF> mLabel;
    RefPtr<LayerColor> mCaret;
    std::string mText;
    std::string mMarkedText;
    std::string mPlaceholder;
    Color3B mFontColor = Color3B::black();
    Color3B mPlaceholderColor{128, 128, 128};
    int mMaxLength = 0;
    ReturnType mReturnType = ReturnType::Default;
    EditBoxDelegate* mDelegate = nullptr;
};

} // namespace engine
