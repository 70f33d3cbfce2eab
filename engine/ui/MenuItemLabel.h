// A menu item showing a text (any node with a colour, usually a LabelTTF). It grows a little while
// pressed and takes the disabled colour while disabled.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static constexpr float kPressedScale = 1.2f;

    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    bool init() override;

    void setLabel(Node* label);
    Node* getLabel() const { return mLabel.get(); }
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return mDisabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void updateColor();

    RefPtr<Node> mLabel;
    Color3B mLabelColor;
    Color3B mDisabledColor{126, 126, 126};
    float mScaleBeforePress = 1;
};

} // namespace engine
