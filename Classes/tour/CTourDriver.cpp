/*
 * Drives the game by stepping the director by hand, so game time passes only inside these calls. A
 * tap goes from path to node to centre point, is queued as touches, and takes one frame to be
 * handled. Longer waits are built on the same stepping, and those that wait on the game's state
 * are capped so that a stuck screen cannot hang the tour.
 */
#include "tour/CTourDriver.h"

#include "engine/app/Application.h"
#include "autoplay/CScreenReader.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/ControlButton.h"
#include "widgets/CTalkWindow.h"

namespace {

// Longer than any transition the game plays.
constexpr int kSettleFrameLimit = 120;
// More pages than any message the butler speaks.
constexpr int kTalkPageLimit = 16;

} // namespace

void CTourDriver::step(int frames) const {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepWhole(kFrameSeconds);
}

// Rounds to the nearest frame, since truncating a quotient just under a whole number would lose
// one: 0.3 s gives 18 frames.
void CTourDriver::run(float seconds) const { step(static_cast<int>(seconds / kFrameSeconds + 0.5f)); }

void CTourDriver::settle() const {
    step();
    // Gives up silently after 120 frames (2 s), so a transition may still be running on return.
    for (int frame = 0; frame < kSettleFrameLimit && engine::Director::getInstance()->isInTransition(); ++frame) {
        step();
    }
}

engine::Scene* CTourDriver::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

engine::Node* CTourDriver::find(const std::string& path) const { return CLookout::find(path); }

engine::Node* CTourDriver::probe(const std::string& path) const { return CScreenReader::find(path); }

bool CTourDriver::tap(const std::string& path) { return tapNode(find(path)); }

bool CTourDriver::tapNode(const engine::Node* node) {
    if (!CScreenReader::isShownOnScreen(node)) return false;
    tapAt(CScreenReader::centreOf(node));
    return true;
}

void CTourDriver::tapAt(engine::Vec2 point) {
    auto* director = engine::Director::getInstance();
    // Both touches share one id, which pairs them as a single tap; the next tap gets a new one.
    const int id = mNextTouchId++;
    director->queueTouch(engine::TouchPhase::Began, id, point);
    director->queueTouch(engine::TouchPhase::Ended, id, point);
    step();
}

CTalkWindow* CTourDriver::openTalkWindow() const {
    engine::Scene* scene = runningScene();
    if (!scene) return nullptr;
    // Looks at the scene's direct children only, and the first open window wins.
    for (const auto& child : scene->getChildren()) {
        auto* window = dynamic_cast<CTalkWindow*>(child.get());
        if (window && window->isOpen()) return window;
    }
    return nullptr;
}

void CTourDriver::closeTalkWindows() {
    // A window opens with a short animation; a tap before it has grown is not heard.
    run(0.3f);
    for (int page = 0; page < kTalkPageLimit; ++page) {
        // Looked up afresh for each page, because the last tap may have closed the window or
        // brought up another. A tap that misses is simply tried again on the next pass.
        CTalkWindow* window = openTalkWindow();
        if (!window) return;
        engine::ControlButton* next = window->getNextButton();
        tapNode(next && next->isVisible() ? next : window->getCancelButton());
        run(0.3f);
    }
}

bool CTourDriver::capture(const std::string& path, int scale) const {
    return engine::Application::saveScreenshot(path, scale, engine::RunOptions{});
}
