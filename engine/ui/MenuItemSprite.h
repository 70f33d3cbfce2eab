// A menu item drawn by up to three image nodes: normal, selected (while pressed) and disabled. A
// missing selected or disabled image falls back to the normal one. The images are children placed
// at the item's lower-left corner; the item takes the normal image's size, and its colour and
// opacity reach the images.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr);
    bool init() override;

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return mNormal.get(); }
    Node* getSelectedImage() const { return mSelected.get(); }
    Node* getDisabledImage() const { return mDisabled.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> mNormal;
    RefPtr<Node> mSelected;
    RefPtr<Node> mDisabled;
};

} // namespace engine
