#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <numbers>

#include "engine/base/SlicedWork.h"
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }

ActionManager& actionManager() { return scheduler().getActionManager(); }

uint8_t multiply(uint8_t own, uint8_t parent) { return static_cast<uint8_t>(own * parent / 255); }

const std::vector<RefPtr<Node>> kNoChildren;

const std::string kNoName;

} // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

void* Node::operator new(std::size_t size, std::align_val_t alignment) {
    const auto boundary = static_cast<std::size_t>(alignment);
    void* block = std::malloc(size + boundary + sizeof(void*));
    if (!block) throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block) + sizeof(void*);
    void* node = reinterpret_cast<void*>((start + boundary - 1) & ~(boundary - 1));
    static_cast<void**>(node)[-1] = block;
    return node;
}

void Node::operator delete(void* node, std::align_val_t) noexcept {
    if (node) std::free(static_cast<void**>(node)[-1]);
}

Node::~Node() {
    // A scene let go is taken apart over several frames when that takes long: nothing else of the
    // game runs in between, and nothing is drawn.
    SlicedWork::pausePoint();
    if (mChildren) {
        for (auto& child : *mChildren) child->mParent = nullptr;
    }
    // Actions hold their target alive, so only scheduled callbacks can still point at this node.
    if (mUpdateScheduled || mHasTimers) scheduler().unscheduleAllForTarget(this);
}

bool Node::init() { return true; }

const std::string& Node::getName() const { return mName ? *mName : kNoName; }

void Node::setName(const std::string& name) {
    // Once made the string stays, so a reference taken from getName() keeps following the name.
    if (mName) {
        *mName = name;
    } else if (!name.empty()) {
        mName = std::make_unique<std::string>(name);
    }
}

// --- children ---------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->mZOrder : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->mTag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    // A node has one parent; adding it a second time (or to itself) is refused rather than corrupting
    // two child lists.
    if (!child || child == this || child->mParent) return;
    // A tree of many nodes made at once is made over several frames: nothing else of the game runs
    // in between.
    SlicedWork::pausePoint();
    child->mTag = tag;
    insertChild(child, zOrder);
    child->mParent = this;
    if (mRunning) {
        child->onEnter();
        if (mTransitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->mZOrder = zOrder;
    child->mOrderOfArrival = mNextArrival++;
    editableChildren().emplace_back(child);
    mChildrenDirty = true;
    notePictureChange();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->mParent != this) return;
    // Keeps the child alive through its exit calls even if this list held the last reference.
    RefPtr<Node> keep(child);
    if (mRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->mParent = nullptr;
    ChildList& children = editableChildren();
    auto it = std::find_if(children.begin(), children.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children.end()) children.erase(it);
    notePictureChange();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    // The snapshot must outlive the loop: a range over *heldChildren() alone would let the
    // temporary go at once, and the removals would then erase from the list being walked.
    const auto children = heldChildren();
    for (auto& child : *children) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (mParent) mParent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->mParent != this || child->mZOrder == zOrder) return;
    child->mZOrder = zOrder;
    mChildrenDirty = true;
    notePictureChange();
}

void Node::setZOrder(int zOrder) {
    if (mParent) {
        mParent->reorderChild(this, zOrder);
    } else {
        mZOrder = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren()) {
        if (child->mTag == tag) return child.get();
    }
    return nullptr;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildren();
    return mChildren ? *mChildren : kNoChildren;
}

size_t Node::getChildrenCount() const { return mChildren ? mChildren->size() : 0; }

Node::ChildList& Node::editableChildren() const {
    // Only this node and the walks over its list share it, all on the main thread, so the count is
    // exact.
    if (!mChildren) {
        mChildren = std::make_shared<ChildList>();
    } else if (mChildren.use_count() > 1) {
        mChildren = std::make_shared<ChildList>(*mChildren);
    }
    return *mChildren;
}

std::shared_ptr<const Node::ChildList> Node::heldChildren() const {
    sortChildren();
    if (mChildren) return mChildren;
    // Owns nothing: a leaf's walks cost no allocation.
    return std::shared_ptr<const ChildList>(std::shared_ptr<void>(), &kNoChildren);
}

void Node::sortChildren() const {
    if (!mChildrenDirty) return;
    ChildList& children = editableChildren();
    std::sort(children.begin(), children.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        if (l->mZOrder != r->mZOrder) return l->mZOrder < r->mZOrder;
        return l->mOrderOfArrival < r->mOrderOfArrival;
    });
    mChildrenDirty = false;
}

Scene* Node::getScene() {
    Node* root = this;
    while (root->mParent) root = root->mParent;
    return dynamic_cast<Scene*>(root);
}

// --- geometry ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    mPosition = position;
    invalidateTransform();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    mAnchorPoint = anchor;
    invalidateTransform();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
}

void Node::setContentSize(const Size& size) {
    mContentSize = size;
    notePictureChange();
    // With the anchor at the origin the size moves nothing; labels resize often.
    if (mAnchorPoint.x != 0 || mAnchorPoint.y != 0) invalidateTransform();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    mIgnoreAnchor = ignore;
    invalidateTransform();
}

void Node::setScale(float scale) {
    mScaleX = scale;
    mScaleY = scale;
    invalidateTransform(true);
}

void Node::setScaleX(float scaleX) {
    mScaleX = scaleX;
    invalidateTransform(true);
}

void Node::setScaleY(float scaleY) {
    mScaleY = scaleY;
    invalidateTransform(true);
}

void Node::setRotation(float degrees) {
    mRotation = degrees;
    const float radians = -degrees * std::numbers::pi_v<float> / 180.0f;
    mRotationCosine = std::cos(radians);
    mRotationSine = std::sin(radians);
    invalidateTransform(true);
}

void Node::setVisible(bool visible) {
    mVisible = visible;
    notePictureChange();
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!mTransformDirty) return mToParent;
    mTransformDirty = false;
    // Scale, then rotate clockwise, both about the anchor; then place the anchor at the position
    // (or the lower-left corner there, when the anchor is ignored for positioning).
    AffineTransform& t = mToParent;
    // Moving nodes mostly only move: their scale and rotation part stays as it was.
    if (mLinearDirty) {
        mLinearDirty = false;
        t.a = mRotationCosine * mScaleX;
        t.b = mRotationSine * mScaleX;
        t.c = -mRotationSine * mScaleY;
        t.d = mRotationCosine * mScaleY;
    }
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 place = mPosition;
    if (mIgnoreAnchor) place += anchor;
    t.tx = place.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = place.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent) t = t.concat(p->nodeToParentTransform());
    return t;
}

std::optional<AffineTransform> Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

std::optional<Vec2> Node::convertToNodeSpace(const Vec2& worldPoint) const {
    const std::optional<AffineTransform> toNode = worldToNodeTransform();
    if (!toNode) return std::nullopt;
    return toNode->apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const { return nodeToParentTransform().apply(Rect({}, mContentSize)); }

// --- colour -----------------------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    mColor = color;
    notePictureChange();
}

void Node::setOpacity(uint8_t opacity) {
    mOpacity = opacity;
    notePictureChange();
}

void Node::setCascadeColorEnabled(bool enabled) {
    mCascadeColor = enabled;
    notePictureChange();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    mCascadeOpacity = enabled;
    notePictureChange();
}

Color3B Node::cascadedColor() const {
    const Color3B parent = mParent->getDisplayedColor();
    return {multiply(mColor.r, parent.r), multiply(mColor.g, parent.g), multiply(mColor.b, parent.b)};
}

uint8_t Node::cascadedOpacity() const { return multiply(mOpacity, mParent->getDisplayedOpacity()); }

// --- lifecycle --------------------------------------------------------------------------------

void Node::onEnter() {
    mRunning = true;
    mTransitionFinished = false;
    const auto children = heldChildren();
    for (auto& child : *children) {
        if (child->mParent == this && !child->mRunning) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    mTransitionFinished = true;
    const auto children = heldChildren();
    for (auto& child : *children) {
        if (child->mParent == this && child->mRunning) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const auto children = heldChildren();
    for (auto& child : *children) {
        if (child->mParent == this && child->mRunning) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    const auto children = heldChildren();
    for (auto& child : *children) {
        if (child->mParent == this && child->mRunning) child->onExit();
    }
    mRunning = false;
    mTransitionFinished = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const auto children = heldChildren();
    for (auto& child : *children) child->cleanup();
}

// --- scheduling -------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this);
    mUpdateScheduled = true;
}

void Node::unscheduleUpdate() {
    if (!mUpdateScheduled) return;
    scheduler().unscheduleUpdate(this);
    mUpdateScheduled = false;
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval, int repeat,
                    float delay) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
    mHasTimers = true;
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (mHasTimers) scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const { return mHasTimers && scheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() {
    if (!mHasTimers && !mUpdateScheduled) return;
    scheduler().unscheduleAllForTarget(this);
    mHasTimers = false;
    mUpdateScheduled = false;
}

void Node::pauseSchedulerAndActions() { mPaused = true; }

void Node::resumeSchedulerAndActions() { mPaused = false; }

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// --- drawing ----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!mVisible) return;
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    if (!mChildren || mChildren->empty()) {
        draw(renderer, toWorld);
        return;
    }
    // Held, not copied: a draw or a visit below that changes this node's children gives it a new
    // list, and this walk goes on over the one it began with.
    const std::shared_ptr<const ChildList> children = heldChildren();
    const auto end = children->end();
    auto it = children->begin();
    for (; it != end && (*it)->mZOrder < 0; ++it) visitChild(it, end, renderer, toWorld);
    draw(renderer, toWorld);
    for (; it != end; ++it) visitChild(it, end, renderer, toWorld);
}

void Node::visitChild(ChildList::const_iterator child, ChildList::const_iterator end, Renderer& renderer,
                      const AffineTransform& toWorld) {
    // Siblings lie scattered in memory, and a frame of many sprites would otherwise wait on memory
    // for each in turn: the one after next is fetched while this one draws.
    if (end - child > kVisitLookahead) prefetchNode(child[kVisitLookahead].get());
    if ((*child)->mParent == this) (*child)->visit(renderer, toWorld);
}

void Node::prefetchNode(const Node* node) {
    const auto* bytes = reinterpret_cast<const char*>(node);
    for (size_t line = 0; line < kPrefetchBytes; line += 64) __builtin_prefetch(bytes + line);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
