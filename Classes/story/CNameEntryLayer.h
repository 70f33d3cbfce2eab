// The shop's name in one input box and an OK button. The box takes at most twelve characters and
// starts with the current name (empty in a new game); OK stores the name through the rules, or
// has the butler ask for one when the box is empty.
#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/LayoutOwner.h"
#include "flow/TLayoutBacked.h"

namespace engine {
class EditBox;
}

class CNameEntryScene;

class CNameEntryLayer final : public TLayoutBacked<CNameEntryLayer, engine::Layer>, public engine::LayoutOwner {
public:
    static constexpr const char* kClassName = "CNameEntryLayer";
    static constexpr const char* kLayoutName = "NameEntryLayer";
    static constexpr const char* kInputBoxName = "nameInputBox";
    static constexpr int kButtonTouchPriority = -129;
    static constexpr float kInputWidth = 240;
    static constexpr float kInputHeight = 32;
    static constexpr int kInputMaxLength = 12;

    CNameEntryScene* getScene() const { return mpScene; }
    void setScene(CNameEntryScene* scene) { mpScene = scene; }

    void onOKButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;

    engine::Node* getInputNode() const { return mpInputNode; }
    engine::EditBox* getInputBox() const { return mpInputBox; }

    CNameEntryLayer() = default;

private:
    void addInputBox();

    // Not retained: the scene owns this layer.
    CNameEntryScene* mpScene = nullptr;
    engine::Node* mpInputNode = nullptr;
    // A child of mpInputNode.
    engine::EditBox* mpInputBox = nullptr;
    // The name is stored and the scene is leaving: a second press must not leave twice.
    bool mFinished = false;
};
