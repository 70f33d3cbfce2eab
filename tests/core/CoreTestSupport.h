// Shared pieces of the core tests: a fixture with a fresh director, a renderer that records what is
// drawn, and nodes that write their lifecycle calls into a log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"

namespace coretest {

using Log = std::vector<std::string>;

// Every test starts and ends with a new director; objects the test autoreleases die at each frame's
// drain or, at the latest, with the fixture's pool.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::resetInstance(); }
    void TearDown() override { engine::Director::resetInstance(); }

    engine::Director& director() { return *engine::Director::getInstance(); }
    void frames(int count, float dt = 1.0f / 64) {
        for (int i = 0; i < count; ++i) director().step(dt);
    }

    // Declared before the pool: nodes still write into it while the pool drains at the end.
    Log log;
    engine::AutoreleasePool mPool;
};

// Remembers each triangle batch: its first vertex colour and position.
class RecordingRenderer final : public engine::Renderer {
public:
    struct Batch {
        engine::Color4B color;
        std::vector<engine::Vec2> positions;
    };

    void drawTriangles(const engine::Texture*, const engine::Vertex* vertices, size_t vertexCount, const int*,
                       size_t) override {
        Batch batch;
        batch.color = vertices[0].color;
        for (size_t i = 0; i < vertexCount; ++i) batch.positions.push_back(vertices[i].position);
        batches.push_back(batch);
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}

    std::vector<Batch> batches;
};

// A node that writes "<name>.<call>" for each lifecycle call and its draws into a log.
class LoggingNode : public engine::Node {
public:
    LoggingNode(Log* log, std::string name) : mLog(log), mName(std::move(name)) {}
    static LoggingNode* create(Log* log, const std::string& name) {
        return engine::createAutoreleased<LoggingNode>(log, name);
    }
    void onEnter() override {
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("start");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { note("draw"); }
    void note(const std::string& what) { mLog->push_back(mName + "." + what); }

private:
    Log* mLog;
    std::string mName;
};

class LoggingScene final : public engine::Scene {
public:
    LoggingScene(Log* log, std::string name) : mLog(log), mName(std::move(name)) {}
    static LoggingScene* create(Log* log, const std::string& name) {
        return engine::createAutoreleased<LoggingScene>(log, name);
    }
    ~LoggingScene() override { mLog->push_back(mName + ".destroyed"); }
    void onEnter() override {
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("start");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void note(const std::string& what) { mLog->push_back(mName + "." + what); }

private:
    Log* mLog;
    std::string mName;
};

// A touch-enabled layer that claims touches as told and logs "<name>.began/moved/ended/cancelled".
class TouchLayer final : public engine::Layer {
public:
    TouchLayer(Log* log, std::string name, bool claims) : mLog(log), mName(std::move(name)), mClaims(claims) {}
    static TouchLayer* create(Log* log, const std::string& name, int priority, bool swallows, bool claims) {
        auto* layer = engine::createAutoreleased<TouchLayer>(log, name, claims);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(engine::Touch*) override {
        note("began");
        if (onBegan) onBegan();
        return mClaims;
    }
    void onTouchMoved(engine::Touch*) override { note("moved"); }
    void onTouchEnded(engine::Touch*) override { note("ended"); }
    void onTouchCancelled(engine::Touch*) override { note("cancelled"); }
    void keyBackClicked() override { note("back"); }
    void note(const std::string& what) { mLog->push_back(mName + "." + what); }

    std::function<void()> onBegan;

private:
    Log* mLog;
    std::string mName;
    bool mClaims;
};

// A test whose stage is one plain scene, already running.
class StagedTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        mScene = engine::Scene::create();
        director().runWithScene(mScene);
        frames(1);
    }

    engine::Scene* mScene = nullptr;
};

// A test of scene changes that starts from a first logging scene.
class SceneChangeTest : public CoreTest {
protected:
    // Runs `name` and clears the log, so tests see only what their own change caused.
    LoggingScene* start(const std::string& name) {
        auto* scene = LoggingScene::create(&log, name);
        director().runWithScene(scene);
        frames(1);
        log.clear();
        return scene;
    }
};

} // namespace coretest
