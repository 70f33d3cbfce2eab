// The busiest frame of the shop floor: a rush with 30 visitors walking, 100 coins lying on the
// floor and the status bar's fever gauge moving every frame.
//
//   ShopFrame/headless   the director's step (touches, the shop's loop, actions), drawing into the
//                        counting renderer
//   ShopFrame/software   the same step, then the frame drawn through the software renderer
//   ShopFrame/crowds     the headless step, nothing drawn, at 10, 100 and 1000 visitors
//
// Counters: us_per_frame, and frame_share_pct, its share of a 60 Hz frame (16.7 ms).
// Run: build-<dir>/bench/bench_ShopBench.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/CDatabase.h"
#include "drivers/CDeterministicRun.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"
#include "root/CSplashScene.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShelf.h"
#include "shop/CShopLayer.h"
#include "shop/CShopMoney.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CShopScene.h"
#include "shop/CVisitorManager.h"
#include "support/RecordWriter.h"

namespace {

// Passed to each step in place of measured time, so a slow machine simulates the same game time
// per frame as a fast one.
constexpr float kFrame = 1.0f / 60;
constexpr double kFrameMicroseconds = 1e6 / 60;
constexpr size_t kVisitors = 30;
constexpr size_t kCoins = 100;
constexpr unsigned kShelves = 6;
constexpr float kPixelsPerPoint = 2;

// A game under way on its shop floor, in a rush that never ends, kept at its crowd.
class BusyShop {
public:
    BusyShop() : mData(std::filesystem::temp_directory_path() / ("tromelia-shop-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mData);
        engine::Director::resetInstance();
        engine::Director::getInstance()->setDesignResolutionSize(engine::Size(320, 480));
        engine::FileUtils::getInstance()->setSearchPaths({std::string(TROMELIA_BINARY_DIR) + "/Resources"});
        engine::FileUtils::getInstance()->setWritablePath(mData.string());
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>());
        CDeterministicRun::seed();
        CSplashScene::setupResources();
        CSavedata::resetSharedSavedata();
        WriteUser()->setStoryProgress(1);
        WriteUser()->setNewAppConfirmed(true);
        for (unsigned tutorial = 1; tutorial <= CDatabaseGameParameter::kTutorialItemBook; ++tutorial) {
            WriteUser()->setTutorialFinished(tutorial, true);
        }
        // No bonus left to earn, so no message stops the floor.
        for (unsigned item = 1; item <= DatabaseItem()->numData(); ++item) WriteItem()->setGotBonus(item, true);
        WriteShop()->setShelfLevel(kShelves);
        WriteShop()->setStockMax(CSavedataShop::kStockMaxLimit);
        WriteShop()->setFeverPoint(CSavedataShop::kFeverPointLimit);
        WriteShop()->setFeverTime(CSavedataShop::kFeverTimeLimit);
        mpShop = engine::RefPtr<CShopScene>(CShopScene::create());
        engine::Director::getInstance()->runWithScene(mpShop.get());
        for (int i = 0; i < 3; ++i) engine::Director::getInstance()->step(kFrame);
    }

    ~BusyShop() {
        // The shop's own reference goes first, then the director and the savedata, and the
        // directory they were pointed at is removed last.
        mpShop = nullptr;
        engine::Director::resetInstance();
        CSavedata::resetSharedSavedata();
        std::filesystem::remove_all(mData);
    }

    // Tops the crowd, the coins, the stock and the rush up again; nothing to do on most frames.
    void keepBusy(size_t crowd = kVisitors) {
        WriteShop()->setFeverTime(CSavedataShop::kFeverTimeLimit);
        CVisitorManager* visitors = mpShop->getVisitorManager();
        while (visitors->getVisitors().size() < crowd) {
            const unsigned shelf = 1 + static_cast<unsigned>(visitors->getVisitors().size()) % kShelves;
            mpShop->onVisitorArrived(DatabaseChara()->dataWithID(1 + shelf), shelf);
        }
        CShopMoneyManager* coins = mpShop->getMoneyManager();
        while (coins->getMoneys().size() < kCoins) {
            CShopMoney* coin = CShopMoney::createWithKind(static_cast<CShopMoney::nKind>(coins->getMoneys().size() % 4));
            mpShop->getLayer()->getCharacterBatch()->addChild(coin);
            coin->pop({mpShop->getShelf()->getShelfCenterX(1 + coins->getMoneys().size() % kShelves), CShelf::kPosition.y});
            coins->add(coin);
            coin->setDelegate(mpShop.get());
        }
        for (unsigned shelf = 1; shelf <= kShelves; ++shelf) {
            if (SaveShop()->getStock(shelf) >= 5) continue;
            Savedata()->sales().onGetItem(shelf, CSavedataShop::kStockMaxLimit);
            Savedata()->sales().setItemToShelf(shelf, shelf);
        }
    }

private:
    std::filesystem::path mData;
    // Holds a reference of its own beside the director's, so keepBusy can use the scene between
    // steps.
    engine::RefPtr<CShopScene> mpShop;
};

// Takes the total over all iterations: 0.5 s for 1000 frames gives 500 us per frame, which is 3
// percent of the 16666.7 us a frame may last. Call it after the loop, when the iteration count is
// final.
void reportFrames(benchmark::State& state, double seconds) {
    const double perFrame = seconds / static_cast<double>(state.iterations()) * 1e6;
    state.counters["us_per_frame"] = perFrame;
    state.counters["frame_share_pct"] = perFrame / kFrameMicroseconds * 100;
}

// Only frame() lies between the two clock readings. The library's own time column covers the whole
// loop body, keepBusy included, so it reads higher than us_per_frame.
template <class Frame>
void runFrames(benchmark::State& state, BusyShop& shop, Frame&& frame) {
    double seconds = 0;
    for (auto _ : state) {
        shop.keepBusy();
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportFrames(state, seconds);
}

void BM_ShopFrameHeadless(benchmark::State& state) {
    // The shop comes before the director is fetched, because its constructor resets the director's
    // instance and an earlier pointer would be stale.
    BusyShop shop;
    engine::HeadlessRenderer renderer;
    auto* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    runFrames(state, shop, [&] {
        // Cleared before each step, so draw_calls reports the last frame alone and not a sum over
        // the run.
        renderer.resetCounters();
        director->step(kFrame);
    });
    // The renderer is a local destroyed before the shop, so the director must let go of it here.
    director->setRenderer(nullptr);
    state.counters["draw_calls"] = static_cast<double>(renderer.getDrawCalls());
}

void BM_ShopFrameSoftware(benchmark::State& state) {
    engine::SoftwareRenderer renderer(engine::Size(320, 480), kPixelsPerPoint);
    if (!renderer.isValid()) {
        state.SkipWithError("no software renderer");
        // After SkipWithError this loop runs no iterations; the benchmark is reported as skipped
        // with the message.
        for (auto _ : state) {}
        return;
    }
    BusyShop shop;
    auto* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    runFrames(state, shop, [&] {
        // Clearing and finishing the picture are part of the measured frame, unlike in the
        // headless case.
        renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
        director->step(kFrame);
        renderer.endFrame();
    });
    director->setRenderer(nullptr);
}

// The headless step (nothing drawn, as the headless run does) with 10, 100 and 1000 visitors on the
// floor, each crowd stepped for a while before it is timed. Counters: us_at_<crowd> per frame, and
// the growth from one crowd to the next, ten times larger (linear: about 10).
void BM_ShopFrameCrowds(benchmark::State& state) {
    BusyShop shop;
    auto* director = engine::Director::getInstance();
    constexpr int kSettling = 60;
    constexpr int kTimed = 300;
    for (auto _ : state) {
        double previous = 0;
        for (size_t crowd : {10, 100, 1000}) {
            for (int i = 0; i < kSettling; ++i) {
                shop.keepBusy(crowd);
                director->step(kFrame);
            }
            double seconds = 0;
            for (int i = 0; i < kTimed; ++i) {
                shop.keepBusy(crowd);
                const auto start = std::chrono::steady_clock::now();
                director->step(kFrame);
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            const double perFrame = seconds / kTimed * 1e6;
            state.counters["us_at_" + std::to_string(crowd)] = perFrame;
            if (previous > 0) state.counters["growth_to_" + std::to_string(crowd)] = perFrame / previous;
            previous = perFrame;
        }
    }
}

} // namespace

BENCHMARK(BM_ShopFrameCrowds)->Name("ShopFrame/crowds")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopFrameHeadless)->Name("ShopFrame/headless")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopFrameSoftware)->Name("ShopFrame/software")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
