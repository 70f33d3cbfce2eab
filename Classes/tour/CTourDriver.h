// A player's hands and eyes for the tour: frames of 1/60 s, taps at a node's centre found by a
// path of names and tags, the butler's talk windows paged through and closed, and pictures of
// what is on screen. It knows no particular screen. What it looks for and does not find is noted
// (CLookout), so that the tour can end naming it.
#pragma once

#include <string>

#include "autoplay/CLookout.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

class CTalkWindow;

class CTourDriver final {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    void step(int frames = 1) const;
    void run(float seconds) const;
    // A frame for a change just asked for to begin, then frames until no transition runs.
    void settle() const;

    engine::Scene* runningScene() const;
    // Segments separated by "/", each a node name or a number (a tag), searched depth first below
    // the node found so far. Null, noted missing, when nothing matches.
    engine::Node* find(const std::string& path) const;
    // The same for a node that may well not be there: nothing is noted.
    engine::Node* probe(const std::string& path) const;
    // The first node of the class below the running scene, depth first; noted missing when none.
    template <class T>
    T* findFirst() const {
        return CLookout::findOfClass<T>(runningScene());
    }

    // False (and no tap) when nothing matches (noted missing) or the node is not on screen.
    bool tap(const std::string& path);
    bool tapNode(const engine::Node* node);
    void tapAt(engine::Vec2 point);

    // The talk window open on the running scene, if any.
    CTalkWindow* openTalkWindow() const;
    // Pages through every open talk window and closes it, as a player reading on does.
    void closeTalkWindows();

    // The running scene drawn into a PNG of the design size times `scale`.
    bool capture(const std::string& path, int scale) const;

private:
    int mNextTouchId = 1;
};
