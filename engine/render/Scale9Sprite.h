// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both, so one small frame makes buttons, bars and windows of any size.
//
// Cap insets are given in the untrimmed picture, origin top-left: x and y are the left and top caps,
// width and height the stretchable centre; the right and bottom caps are what is left. An all-zero
// rectangle means the middle third. When the size is smaller than two caps, both caps shrink in
// proportion and the centre vanishes.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Quad.h"

namespace engine {

class SpriteFrame;

class Scale9Sprite final : public Node {
public:
    static Scale9Sprite* create();
    // The whole image file as the picture; null when it cannot be loaded.
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = Rect());
    // Null when the frame cache has no frame of that name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // Replaces the picture, keeping the cap insets and the current size (or taking the picture's
    // size when none was set yet). Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return mFrame.get(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return mCapInsets; }
    // The preferred size is the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    // The untrimmed size of the picture.
    Size getOriginalSize() const;

    // The patches in node space, as drawn; empty parts are left out.
    const std::vector<Quad>& getPatches() const { return mPatches; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Scale9Sprite();

private:
    void updatePatches();

    RefPtr<SpriteFrame> mFrame;
    Rect mCapInsets;
    std::vector<Quad> mPatches;
    std::vector<Vertex> mVertices;
    std::vector<int> mIndices;
};

} // namespace engine
