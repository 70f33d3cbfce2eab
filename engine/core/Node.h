// The scene-graph node: a transform, a colour, children in draw order, scheduled updates and actions.
//
// Children are ordered by z order, then by insertion; a lower z draws first and receives touches
// last. Changing a child's z keeps its place among children of equal z, so nodes whose z is set
// every frame (walking figures sorted by height) do not swap places when their z ties.
// Removing a child stops its actions and updates (cleanup) unless told otherwise. Adding and
// removing children is safe from inside updates, draws, action callbacks and touch handlers: a
// visit or a lifecycle call walks the children as they were when it began (a change during the walk
// gives the node a new list and leaves the walked one alone), skipping those removed meanwhile.
//
// Lifecycle calls reach a node before its children. A node counts as running from the start of its
// onEnter, before its children enter, until the end of its onExit, after its children have left.
//
// A node's updates, scheduled callbacks and actions run only while it is running (in the running
// scene) and not paused. The action manager keeps a node alive while it has actions, so a node
// removed without cleanup keeps its (paused) actions until it is added again or cleaned up.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scene;

// Aligned to a cache line, so that the fields read by every frame's walk (at the front) take as few
// lines as they can.
class alignas(64) Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // Nodes are made and let go by the hundred as scenes are built and left, and the C library's
    // aligned allocation takes a slow path for every one: a node lives in a plain block instead,
    // at its first cache-line boundary, the block's start kept just before the node.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* node, std::align_val_t alignment) noexcept;

    // --- children -------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    // First child (in draw order) with the tag, or null. Searches direct children only.
    Node* getChildByTag(int tag) const;
    // Children sorted by z order, then insertion order.
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getParent() const { return mParent; }
    // The scene this node is in, or null.
    Scene* getScene();

    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    int getZOrder() const { return mZOrder; }
    void setZOrder(int zOrder);
    const std::string& getName() const;
    void setName(const std::string& name);

    // --- geometry ---------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return mPosition; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    // The anchor in points: anchor * content size.
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return mContentSize; }
    // When true the node is placed by its lower-left corner whatever the anchor (scenes, layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchor; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return mScaleX; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return mRotation; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return mVisible; }

    // Parent space <- node space, and the world (scene) transform. The first is kept until one of
    // the node's own geometry setters changes it; the world one is composed from them on each call.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    // None while the node or an ancestor is scaled to 0: no world point lies on it then.
    std::optional<AffineTransform> worldToNodeTransform() const;
    std::optional<Vec2> convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The node's rectangle (0,0,content size) in its parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- colour ------------------------------------------------------------------------------
    // Displayed colour and opacity are the node's own, multiplied by the parent's displayed ones when
    // the parent cascades them.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return mColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return mOpacity; }
    // Asked of every sprite in every frame, and mostly the parent does not cascade: that case inline.
    Color3B getDisplayedColor() const { return mParent && mParent->mCascadeColor ? cascadedColor() : mColor; }
    uint8_t getDisplayedOpacity() const {
        return mParent && mParent->mCascadeOpacity ? cascadedOpacity() : mOpacity;
    }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return mCascadeColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }

    // --- lifecycle ----------------------------------------------------------------------------
    // The creation step; create() returns null when it returns false.
    virtual bool init();
    // Called when the node (or an ancestor) joins a running scene; children after the parent.
    virtual void onEnter();
    // Called when the entering transition of the node's scene has finished.
    virtual void onEnterTransitionDidFinish();
    // Called when the exiting transition starts (before onExit) on the scene being replaced.
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene.
    virtual void onExit();
    // Stops every action and scheduled callback of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return mRunning; }

    // --- scheduling ---------------------------------------------------------------------------
    // Per-frame update(dt) while the node is running and not paused.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // A named callback every `interval` seconds (0 = every frame); `repeat` extra runs after the
    // first, or forever when negative; first run after `delay`.
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0,
                  int repeat = -1, float delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pause and resume this node's scheduled callbacks, update and actions (not the children's).
    virtual void pauseSchedulerAndActions();
    virtual void resumeSchedulerAndActions();
    bool isPaused() const { return mPaused; }

    // --- actions ------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing ------------------------------------------------------------------------------
    // Draws children with z < 0, then this node, then the rest. Invisible nodes skip the subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; the transform maps node space to world space.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Counts every change to what any node would draw (moved, recoloured, shown or hidden, added,
    // removed, given another picture or text): the same number means nothing on screen changed.
    static unsigned long pictureRevision() { return sPictureRevision; }

    // Public so that createAutoreleased<T>() can build any node; code outside factories uses create().
    Node();

protected:
    // For what a subclass draws beyond the node's own fields.
    static void notePictureChange() { ++sPictureRevision; }

private:
    using ChildList = std::vector<RefPtr<Node>>;

    static inline unsigned long sPictureRevision = 0;

    // Siblings ahead of the one being visited whose memory is fetched early, and how much of each:
    // a node with a sprite's or a label's fields.
    static constexpr ptrdiff_t kVisitLookahead = 2;
    static constexpr size_t kPrefetchBytes = 384;
    void visitChild(ChildList::const_iterator child, ChildList::const_iterator end, Renderer& renderer,
                    const AffineTransform& toWorld);
    static void prefetchNode(const Node* node);
    Color3B cascadedColor() const;
    uint8_t cascadedOpacity() const;
    void insertChild(Node* child, int zOrder);
    void sortChildren() const;
    // The list to change: a new copy when a walk still holds the current one.
    ChildList& editableChildren() const;
    // The sorted children, held for a loop whose callees may change the list. Never null.
    std::shared_ptr<const ChildList> heldChildren() const;
    // `linear`: the scale or the rotation changed, not only the placement.
    void invalidateTransform(bool linear = false) {
        mTransformDirty = true;
        mLinearDirty = mLinearDirty || linear;
        notePictureChange();
    }

    // Read for every node in every frame, by the draw walk and the transform cache: kept at the
    // front, where a sprite's walk finds them in the first cache line of the node.
    bool mVisible = true;
    mutable bool mTransformDirty = true;
    mutable bool mLinearDirty = true;
    bool mIgnoreAnchor = false;
    Node* mParent = nullptr;
    // Shared with the walks in progress over it; null until the first child.
    mutable std::shared_ptr<ChildList> mChildren;
    mutable AffineTransform mToParent;

    // Read when a node is drawn or its transform worked out again (a moving node: every frame).
    Color3B mColor;
    uint8_t mOpacity = 255;
    bool mCascadeColor = false;
    bool mCascadeOpacity = false;
    mutable bool mChildrenDirty = false;
    bool mRunning = false;
    bool mTransitionFinished = false;
    bool mPaused = false;
    bool mUpdateScheduled = false;
    bool mHasTimers = false;
    int mZOrder = 0;
    Vec2 mPosition;
    Vec2 mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1;
    float mScaleY = 1;
    float mRotation = 0;
    // Of the rotation, worked out when it is set rather than for every transform.
    float mRotationCosine = 1;
    float mRotationSine = 0;

    // Not needed for drawing.
    int mTag = kInvalidTag;
    uint64_t mOrderOfArrival = 0;
    uint64_t mNextArrival = 0;
    // Few nodes have a name: kept apart, so as not to stand between a sprite's node fields and its
    // picture. Null until a name is given.
    std::unique_ptr<std::string> mName;
};

// Builds T, runs its init() and autoreleases it; null when init() fails. The usual body of create().
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Builds T, runs the given init member with the arguments and autoreleases it; null when it fails.
// The body of factories whose creation step takes parameters.
template <class T, class Init, class... Args>
T* createAutoreleasedWith(Init init, Args&&... args) {
    T* object = new T();
    if (!(object->*init)(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
