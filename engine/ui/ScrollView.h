// A window onto a larger container that the finger drags around.
//
// The scroll view's own content size is the window (the view size); the container holds the content
// and its size is the scrollable area. The content offset is the container's position in the view:
// (0, 0) shows the container's lower-left corner at the view's lower-left corner, and the offsets
// allowed run from minContainerOffset() (view size - container size, per axis) to
// maxContainerOffset() (0, 0). When the container is smaller than the view, the minimum is above the
// maximum and wins, so short content sits at the top of the view.
//
// A touch that begins inside the view is claimed (and swallowed); it becomes a drag once it has moved
// more than kDragThreshold points from where it began, and from then on the content follows the
// finger along the scrolling directions. Without bounce the offset stays within the allowed range;
// with bounce it may be dragged beyond and slides back when the finger is lifted. Drawing is clipped
// to the view.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/core/Layer.h"

namespace engine {

class ScrollViewDelegate;

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr float kDragThreshold = 8.0f;
    // The slide of an animated offset change and of the bounce back.
    static constexpr float kAnimationDuration = 0.15f;
    // How far one notch of the mouse wheel scrolls, in points.
    static constexpr float kWheelStep = 24.0f;

    static ScrollView* create(const Size& viewSize);
    bool init() override;

    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    // The node that holds the scrolled content. Add content to it, not to the scroll view.
    Node* getContainer() const { return mContainer.get(); }
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;

    void setDirection(Direction direction) { mDirection = direction; }
    Direction getDirection() const { return mDirection; }
    void setBounceable(bool bounceable) { mBounceable = bounceable; }
    bool isBounceable() const { return mBounceable; }
    void setClippingToBounds(bool clipping) { mClipping = clipping; }
    bool isClippingToBounds() const { return mClipping; }

    // Sets the offset at once, or slides to it over kAnimationDuration. Without bounce the offset
    // is first brought into the allowed range.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // The offset brought into the allowed range (the minimum wins when the two cross).
    Vec2 clampedOffset(Vec2 offset) const;
    bool isAnimating() const { return mAnimating; }
    // A finger is on the view and has moved far enough to scroll.
    bool isDragging() const { return mDragging; }

    void setDelegate(ScrollViewDelegate* delegate) { mDelegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return mDelegate; }

    // Whether the world point lies inside the view (content outside it is clipped away).
    bool viewContainsWorldPoint(Vec2 worldPoint) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // Scrolls by a step a notch when the pointer is over the view.
    bool onWheel(Vec2 location, Vec2 delta) override;
    void onExit() override;
    void cleanup() override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    // Every change of the offset ends here; subclasses lay out what came into view, then call this.
    virtual void onScrolled();

private:
    void moveContainer(Vec2 offset);
    void stopAnimation();
    void stepAnimation(float dt);
    void endTouch();

    RefPtr<Node> mContainer;
    Direction mDirection = Direction::Vertical;
    bool mBounceable = true;
    bool mClipping = true;
    ScrollViewDelegate* mDelegate = nullptr;

    bool mTracking = false;
    bool mDragging = false;
    Vec2 mTouchStart;
    Vec2 mOffsetAtTouch;

    bool mAnimating = false;
    Vec2 mAnimationFrom;
    Vec2 mAnimationTo;
    float mAnimationDuration = 0;
    float mAnimationElapsed = 0;
};

} // namespace engine
