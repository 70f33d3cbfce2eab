/*
 * Every input goes the same way: a node is found through CScreenReader, CFinger queues the touch,
 * and step() lets the director handle it in a whole frame and then waits for the saves. The
 * constructor and restart() share prepare(), which rebuilds the game around a data folder, a
 * server address and an error list that outlast it. After construction, launch() must come before
 * anything that needs the game's own scene.
 */
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "autoplay/CScreenReader.h"
#include "engine/app/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"
#include "root/CGameApplication.h"
#include "save/CSavedata.h"

namespace scene_test {

// The clock is fixed here and not in prepare(), so time added by advanceClock() survives a
// restart().
SceneHarness::SceneHarness() {
    EXPECT_FALSE(mDataFolder.path().empty());
    CDeterministicRun::fixTheClock();
    prepare();
}

void SceneHarness::prepare() {
    // The reset comes first because the search paths, writable path, host and error sink set below
    // belong to the fresh state. On a restart the old application is destroyed only once its
    // successor is built, so references from application() end here.
    CDeterministicRun::resetEverything();
    mApplication = std::make_unique<CGameApplication>();
    CDeterministicRun::seed();
    engine::FileUtils::getInstance()->setSearchPaths({TROMELIA_RESOURCE_DIR});
    engine::FileUtils::getInstance()->setWritablePath(mDataFolder.path());
    mpHost = &CDeterministicRun::leaveTheWorldOut(mServerUrl);
    // The list is not emptied on a restart: errors() also holds lines from earlier launches.
    engine::Log::setErrorSink([this](const std::string& line) { mErrors.push_back(line); });
}

SceneHarness::~SceneHarness() {
    CDeterministicRun::resetEverything();
    CDeterministicRun::releaseTheClock();
    mPool.drain();
}

bool SceneHarness::restart() {
    prepare();
    return launch();
}

bool SceneHarness::launch() {
    if (!mApplication->applicationDidFinishLaunching()) return false;
    step();
    return true;
}

void SceneHarness::toBackground() { mApplication->applicationDidEnterBackground(); }

void SceneHarness::toForeground() { mApplication->applicationWillEnterForeground(); }

void SceneHarness::useServer(const std::string& url) {
    mServerUrl = url;
    CDeterministicRun::useServer(mServerUrl);
}

void SceneHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Director::getInstance()->stepWhole(kFrameSeconds);
        // Tests look at the disk between frames: what the frame saved is written by then.
        CSavedata::sharedSavedata()->finishWrites();
    }
}

// Rounds to the nearest frame: 0.01 s is 0.6 frames and runs one, 0.005 s is 0.3 and runs none.
void SceneHarness::run(float seconds) { step(static_cast<int>(seconds / kFrameSeconds + 0.5f)); }

void SceneHarness::advanceClock(int64_t seconds) { engine::Clock::advance(seconds); }

engine::Scene* SceneHarness::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

engine::Node* SceneHarness::find(const std::string& path) const { return CScreenReader::find(path); }

engine::Vec2 SceneHarness::centreOf(const engine::Node* node) { return CScreenReader::centreOf(node); }

bool SceneHarness::tap(const std::string& path) {
    if (!mFinger.tapIfShown(find(path))) return false;
    step();
    return true;
}

void SceneHarness::tapAt(engine::Vec2 point) {
    mFinger.tapAt(point);
    step();
}

bool SceneHarness::doubleTap(const std::string& path) {
    engine::Node* node = find(path);
    if (!node || !CScreenReader::isShownOnScreen(node)) return false;
    // Taken once, before any frame runs, since the first tap may move or remove the node.
    const engine::Vec2 point = centreOf(node);
    mFinger.tapAt(point);
    mFinger.tapAt(point);
    step();
    return true;
}

void SceneHarness::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    mFinger.press(from);
    step();
    // With 8 moves over 80 points the finger advances 10 a frame, and the whole drag takes 10
    // frames. With 0 moves nothing is divided and the finger lifts straight at the end point.
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / moves;
        mFinger.moveTo(from + (to - from) * t);
        step();
    }
    mFinger.lift(to);
    step();
}

void SceneHarness::pressBackKey() {
    CFinger::pressBackKey();
    step();
}

bool SceneHarness::screenshot(const std::string& path, int scale) const {
    return engine::Application::saveScreenshot(path, scale, engine::RunOptions{});
}

engine::NullAudioBackend& SceneHarness::audio() const {
    // The reference cast throws std::bad_cast if another back end is installed.
    return dynamic_cast<engine::NullAudioBackend&>(*engine::AudioEngine::getInstance()->getBackend());
}

std::vector<std::string> SceneHarness::dataFiles() const {
    std::vector<std::string> names;
    // Directory order is unspecified, so sort before comparing with a list.
    for (const auto& entry : std::filesystem::directory_iterator(mDataFolder.path())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

} // namespace scene_test
