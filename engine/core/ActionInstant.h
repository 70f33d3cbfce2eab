// The actions that happen at once: placing, showing and hiding the target, calling back the game and
// taking the target off the stage. In a sequence they happen on the frame the part before them ends.
//
// A callback may do anything to its node, remove it or stop its actions included: the action manager
// keeps the node alive until the frame's actions are done, and the sequence around the callback does
// nothing more once its node has let it go.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <any>
#include <functional>

#include "engine/base/Types.h"
#include "engine/core/Action.h"

namespace engine {

// Puts the target at a point.
class Place final : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;

protected:
    void perform() override;

private:
    explicit Place(const Vec2& position);

    Vec2 mPosition;
};

// Makes the target visible.
class Show final : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;

protected:
    void perform() override;

private:
    Show() = default;
};

// Makes the target invisible.
class Hide final : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;

protected:
    void perform() override;

private:
    Hide() = default;
};

// Calls a function.
class CallFunc final : public ActionInstant {
public:
    // Null for an empty function.
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;

protected:
    void perform() override;

private:
    explicit CallFunc(std::function<void()> function);

    std::function<void()> mFunction;
};

// Calls a function with the target node.
class CallFuncN final : public ActionInstant {
public:
    // Null for an empty function.
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;

protected:
    void perform() override;

private:
    explicit CallFuncN(std::function<void(Node*)> function);

    std::function<void(Node*)> mFunction;
};

// Calls a function with the target node and a value given when the action was made; the value is
// kept by the action, and std::any_cast gets it back in its own type.
class CallFuncND final : public ActionInstant {
public:
    // Null for an empty function.
    static CallFuncND* create(std::function<void(Node*, const std::any&)> function, std::any data);
    CallFuncND* clone() const override;

protected:
    void perform() override;

private:
    CallFuncND(std::function<void(Node*, const std::any&)> function, std::any data);

    std::function<void(Node*, const std::any&)> mFunction;
    std::any mData;
};

// Removes the target from its parent, with clean-up, which also stops this action.
class RemoveSelf final : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;

protected:
    void perform() override;

private:
    RemoveSelf() = default;
};

} // namespace engine
