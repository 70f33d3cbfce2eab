// The shop's name in one input box and an OK button. The box takes at most twelve characters and
// starts with the current name (empty in a new game); OK stores the name through the rules, or
// has the butler ask for one when the box is empty. When renaming, a cancel button (and the back
// key) leaves the name as it was.
#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/CBackKeyTarget.h"
#include "flow/TLayoutBacked.h"

namespace engine {
class ControlButton;
class EditBox;
}

class CStoryDelegate;

class CNameEntryLayer final : public TLayoutBacked<CNameEntryLayer, engine::Layer>,
                              public engine::LayoutOwner,
                              public CBackKeyTarget {
public:
    static constexpr const char* kClassName = "CNameEntryLayer";
    static constexpr const char* kLayoutName = "NameEntryLayer";
    static constexpr const char* kInputBoxName = "nameInputBox";
    static constexpr int kButtonTouchPriority = -129;
    static constexpr float kInputWidth = 240;
    static constexpr float kInputHeight = 32;
    static constexpr int kInputMaxLength = 12;
    // With the cancel button beside it, the OK button moves this far right.
    static constexpr float kOKShiftWithCancel = 60;

    void setDelegate(CStoryDelegate* delegate) { mpDelegate = delegate; }

    // The way back without renaming: shown only when there is a name to keep.
    void showCancelButton(bool shown);
    void onOKButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onCancelButtonPushed(engine::Node* sender, engine::ControlEvent event);
    // The cancel button, while it shows.
    bool onBackKey() override;
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    engine::Node* getInputNode() const { return mpInputNode; }
    engine::EditBox* getInputBox() const { return mpInputBox; }
    engine::ControlButton* getOKButton() const { return mpOKButton; }
    engine::ControlButton* getCancelButton() const { return mpCancelButton; }

    CNameEntryLayer() = default;

private:
    void addInputBox();

    // Not retained: the scene owns this layer.
    CStoryDelegate* mpDelegate = nullptr;
    engine::Node* mpInputNode = nullptr;
    engine::ControlButton* mpOKButton = nullptr;
    engine::ControlButton* mpCancelButton = nullptr;
    // A child of mpInputNode.
    engine::EditBox* mpInputBox = nullptr;
    // The name is stored or kept and the scene is leaving: a second press must not leave twice.
    bool mFinished = false;
};
