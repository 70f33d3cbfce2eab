// A fresh game around a scene test, driven the way a player drives it.
//
// The game stands on the deterministic run (CDeterministicRun): every engine and game singleton
// starts again, the clock is fixed (and moved only by the test), the generator seeded, the host
// records what the game asked of it and the sound goes to the recording back end. The saves go to
// a temporary data folder and the build's real layouts, atlases and tables are read. Taps go through the director's input queue at a node's on-screen centre,
// found by name (a layout's member name, or a node's name) or by a path of names and tags.
//
// Finding and touching go through the game's own CScreenReader and CFinger, which the scripted
// player uses too: keep this harness free of any knowledge of particular screens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../base/TempDirectory.h"
#include "autoplay/CFinger.h"
#include "drivers/CDeterministicRun.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Types.h"

namespace engine {
class Director;
class Node;
class Scene;
class NullAudioBackend;
} // namespace engine

class CGameApplication;
class CRecordingHost;

namespace scene_test {

class SceneHarness final {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    SceneHarness();
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // --- the application ------------------------------------------------------------------------
    // Launches the game's application object as the executable does; false when launch failed.
    bool launch();
    // The player quits and starts the game again: every singleton is dropped, the data folder and
    // the clock stay, and a new application object launches.
    bool restart();
    CGameApplication& application() { return *mApplication; }
    void toBackground();
    void toForeground();
    // Sends the game's requests to this server, in this run and after every restart; "" goes back
    // to a server that is not there.
    void useServer(const std::string& url);

    // --- time -----------------------------------------------------------------------------------
    void step(int frames = 1);
    // Frames of 1/60 s for about this many seconds.
    void run(float seconds);
    // Moves the wall clock the game reads (not the frames).
    static void advanceClock(int64_t seconds);

    // --- looking ----------------------------------------------------------------------------------
    engine::Scene* runningScene() const;
    // A path of segments separated by "/", each a node name or a number (a tag), searched depth
    // first among all descendants of the node found so far. Null when nothing matches.
    engine::Node* find(const std::string& path) const;
    // The node's centre in design points.
    static engine::Vec2 centreOf(const engine::Node* node);

    // --- touching -------------------------------------------------------------------------------
    // A tap (press and lift) at the centre of the node the path finds, dispatched in the next
    // frame; false (and no tap) when nothing matches or the node is not visible on screen.
    bool tap(const std::string& path);
    void tapAt(engine::Vec2 point);
    // Two taps at the node's centre dispatched in the same frame, as a quick double tap can land;
    // false (and no tap) as for tap().
    bool doubleTap(const std::string& path);
    // Presses at `from`, moves to `to` in `moves` frames and lifts there.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 8);
    void pressBackKey();

    // Draws the running scene into a PNG through the software renderer, `scale` pixels a point.
    bool screenshot(const std::string& path, int scale = 2) const;

    // --- what the game did ------------------------------------------------------------------------
    CRecordingHost& host() { return *mpHost; }
    engine::NullAudioBackend& audio() const;
    const std::vector<std::string>& errors() const { return mErrors; }
    const testing_support::TempDirectory& dataFolder() const { return mDataFolder; }
    // The names of the files in the data folder.
    std::vector<std::string> dataFiles() const;

private:
    void prepare();

    testing_support::TempDirectory mDataFolder;
    engine::AutoreleasePool mPool;
    std::unique_ptr<CGameApplication> mApplication;
    CRecordingHost* mpHost = nullptr;
    std::vector<std::string> mErrors;
    CFinger mFinger;
    std::string mServerUrl;
};

} // namespace scene_test
