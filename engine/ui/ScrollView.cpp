#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Renderer.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/ui/TouchTarget.h"

namespace engine {
namespace {

constexpr const char* kAnimationKey = "engine.ScrollView.animation";

float clampAxis(float value, float minimum, float maximum) {
    // When the container is smaller than the view the range is inverted; its minimum wins.
    return std::max(minimum, std::min(maximum, value));
}

} // namespace

ScrollView* ScrollView::create(const Size& viewSize) {
    ScrollView* view = createAutoreleased<ScrollView>();
    if (view) view->setViewSize(viewSize);
    return view;
}

bool ScrollView::init() {
    if (!Layer::init()) return false;
    // Placed by its lower-left corner like any layer, but sized as its window, not as the screen.
    setContentSize({});
    mContainer.reset(Node::create());
    mContainer->setAnchorPoint({0, 0});
    addChild(mContainer.get());
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainerSize(const Size& size) { mContainer->setContentSize(size); }

const Size& ScrollView::getContainerSize() const { return mContainer->getContentSize(); }

Vec2 ScrollView::getContentOffset() const { return mContainer->getPosition(); }

Vec2 ScrollView::minContainerOffset() const {
    const Size& view = getViewSize();
    const Size& content = getContainerSize();
    return {view.width - content.width * mContainer->getScaleX(),
            view.height - content.height * mContainer->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

Vec2 ScrollView::clampedOffset(Vec2 offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {clampAxis(offset.x, low.x, high.x), clampAxis(offset.y, low.y, high.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    stopAnimation();
    moveContainer(mBounceable ? offset : clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    stopAnimation();
    const Vec2 target = mBounceable ? offset : clampedOffset(offset);
    if (duration <= 0) {
        moveContainer(target);
        return;
    }
    mAnimating = true;
    mAnimationFrom = getContentOffset();
    mAnimationTo = target;
    mAnimationDuration = duration;
    mAnimationElapsed = 0;
    schedule(kAnimationKey, [this](float dt) { stepAnimation(dt); });
}

void ScrollView::stepAnimation(float dt) {
    mAnimationElapsed += dt;
    if (mAnimationElapsed >= mAnimationDuration) {
        const Vec2 target = mAnimationTo;
        stopAnimation();
        moveContainer(target);
        return;
    }
    // Eases out: quick at first, settling gently on the target.
    const float t = mAnimationElapsed / mAnimationDuration;
    const float eased = 1 - (1 - t) * (1 - t);
    moveContainer(mAnimationFrom + (mAnimationTo - mAnimationFrom) * eased);
}

void ScrollView::stopAnimation() {
    if (!mAnimating) return;
    mAnimating = false;
    unschedule(kAnimationKey);
}

void ScrollView::moveContainer(Vec2 offset) {
    mContainer->setPosition(offset);
    onScrolled();
}

void ScrollView::onScrolled() {
    if (mDelegate) mDelegate->scrollViewDidScroll(this);
}

bool ScrollView::viewContainsWorldPoint(Vec2 worldPoint) const {
    const Size& view = getViewSize();
    const std::optional<Vec2> local = convertToNodeSpace(worldPoint);
    return local && Rect(0, 0, view.width, view.height).containsPoint(*local);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (mTracking || !TouchTarget::isShown(this) || !TouchTarget::hits(this, touch->getLocation())) return false;
    stopAnimation();
    mTracking = true;
    mDragging = false;
    // The hit test above found the view upright enough to hold the point.
    mTouchStart = convertToNodeSpace(touch->getLocation()).value_or(Vec2());
    mOffsetAtTouch = getContentOffset();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!mTracking) return;
    // A view squashed flat mid-drag (its window closing) stays where it is.
    const std::optional<Vec2> local = convertToNodeSpace(touch->getLocation());
    if (!local) return;
    Vec2 moved = *local - mTouchStart;
    if (mDirection == Direction::Vertical) moved.x = 0;
    if (mDirection == Direction::Horizontal) moved.y = 0;
    if (!mDragging) {
        if (moved.length() <= kDragThreshold) return;
        mDragging = true;
    }
    const Vec2 offset = mOffsetAtTouch + moved;
    moveContainer(mBounceable ? offset : clampedOffset(offset));
}

bool ScrollView::onWheel(Vec2 location, Vec2 delta) {
    if (!isVisible() || !viewContainsWorldPoint(location) || mTracking) return false;
    // Turning the wheel towards the player shows what lies further down a list, or further on
    // along a row of pages: as a finger drawing the content up, or to the left.
    Vec2 moved(0, 0);
    if (mDirection != Direction::Horizontal) moved.y = -delta.y * kWheelStep;
    if (mDirection == Direction::Horizontal) moved.x = delta.y * kWheelStep;
    if (mDirection == Direction::Both) moved.x = -delta.x * kWheelStep;
    stopAnimation();
    moveContainer(clampedOffset(getContentOffset() + moved));
    return true;
}

void ScrollView::onTouchEnded(Touch*) { endTouch(); }

void ScrollView::onTouchCancelled(Touch*) { endTouch(); }

void ScrollView::endTouch() {
    if (!mTracking) return;
    const bool dragged = mDragging;
    mTracking = false;
    mDragging = false;
    if (!dragged) return;
    const Vec2 inRange = clampedOffset(getContentOffset());
    if (!(inRange == getContentOffset())) setContentOffsetInDuration(inRange, kAnimationDuration);
}

void ScrollView::onExit() {
    mTracking = false;
    mDragging = false;
    Layer::onExit();
}

void ScrollView::cleanup() {
    // Cleanup drops the scheduled slide; the flag must follow, or the view would think it still moves.
    mAnimating = false;
    Layer::cleanup();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible() || !mClipping) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    const Size& view = getViewSize();
    renderer.pushClip(toWorld.apply(Rect(0, 0, view.width, view.height)));
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

} // namespace engine
