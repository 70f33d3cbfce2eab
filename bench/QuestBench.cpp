// What the busiest frame of an expedition costs: the frame in which the dungeon falls, with the
// last blow, the eleven items of the final haul popping, the log filled and scrolled, the losing
// gauge knocked away and the butler's first-clear message opened. Shown beside the event engine
// alone (no screen), and as a share of one 60 Hz frame (16.7 ms).
//
// Run: build-<dir>/bench/bench_QuestBench
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/CDatabaseGameParameter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NullAudioBackend.h"
#include "flow/CSplashScene.h"
#include "frame/CRandom.h"
#include "platform/CPlatformUtility.h"
#include "platform/CRecordingHost.h"
#include "quest/CQuestScene.h"
#include "rules/CExpedition.h"
#include "rules/CSavedataUtility.h"
#include "server/CServerSettings.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kFrameBudgetSeconds = 1.0 / 60;
const engine::Size kDesign(320, 480);

// A loaded game in a private data folder, with the expedition tutorials seen and a party strong
// enough to fell the forest with its first blow.
class QuestStage {
public:
    QuestStage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tromelia-quest-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) mPath = pattern;
        engine::Clock::setFixed(1781524800);
        engine::FileUtils::getInstance()->setSearchPaths({TROMELIA_RESOURCE_DIR});
        engine::FileUtils::getInstance()->setWritablePath(mPath);
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>());
        CPlatformUtility::setHost(std::make_unique<CRecordingHost>());
        CServerSettings::setServerUrlOverride("http://127.0.0.1:9");
        engine::Director::getInstance()->setDesignResolutionSize(kDesign);
        engine::Director::getInstance()->setRenderer(&mRenderer);
        CSplashScene::setupResources();
        Savedata()->doLoad();
        for (unsigned tutorial = 1; tutorial <= CDatabaseGameParameter::kTutorialItemBook; ++tutorial) {
            SaveUser()->setTutorialFinished(tutorial, true);
        }
        SaveUser()->setStoryProgress(1);
        SaveUser()->setBonusSoldierOffense(100);
    }
    ~QuestStage() {
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::resetInstance();
        CPlatformUtility::setHost(nullptr);
        engine::Clock::useSystemClock();
        std::error_code ignored;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
    }
    QuestStage(const QuestStage&) = delete;
    QuestStage& operator=(const QuestStage&) = delete;

    // A new quest tab with one mercenary already walking into the forest, the dungeon never
    // cleared, so that its fall also opens the butler's message.
    CQuestScene* setOut() {
        SaveUser()->setQuestCleared(1, false);
        SaveUser()->setStamina(SaveUser()->getStaminaMax());
        CQuestScene* scene = CQuestScene::scene();
        auto* director = engine::Director::getInstance();
        director->replaceScene(scene);
        director->step(kFrame);
        scene->onQuestSelected(1);
        scene->onSoldierHired(1);
        scene->onGoButtonPushed();
        CRandom::setSeed(20261225);
        return scene;
    }

private:
    std::string mPath;
    engine::HeadlessRenderer mRenderer;
    engine::AutoreleasePool mPool;
};

// Steps until `over` says so; the step after which it first does is the one timed.
template <class Step, class Over>
void timeLastStep(benchmark::State& state, Step step, Over over, double& total, int64_t& frames) {
    for (int i = 0; i < 100000 && !over(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        if (!over()) continue;
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        ++frames;
    }
}

void reportShare(benchmark::State& state, double seconds, int64_t frames) {
    const double perFrame = frames > 0 ? seconds / static_cast<double>(frames) : 0;
    state.counters["frame_ms"] = perFrame * 1000;
    state.counters["share_of_16.7ms_%"] = perFrame / kFrameBudgetSeconds * 100;
}

// The director's whole step for the frame that ends the expedition, drawing included.
void BM_EndOfExpeditionFrame(benchmark::State& state) {
    QuestStage stage;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        CQuestScene* scene = stage.setOut();
        auto* director = engine::Director::getInstance();
        timeLastStep(
            state, [director] { director->step(kFrame); },
            [scene] { return scene->getState() == CQuestScene::kStateFinish; }, total, frames);
    }
    reportShare(state, total, frames);
}
BENCHMARK(BM_EndOfExpeditionFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The event engine alone: the last tick of the same expedition, with its records, and no screen.
void BM_EndOfExpeditionModel(benchmark::State& state) {
    QuestStage stage;
    CExpeditionListener quiet;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        SaveUser()->setQuestCleared(1, false);
        CRandom::setSeed(20261225);
        CExpedition expedition(1, 10, {{1, 103, 5}}, &quiet);
        timeLastStep(
            state, [&expedition] { expedition.updateQuest(CExpedition::kEventSeconds); },
            [&expedition] { return !expedition.isRunning(); }, total, frames);
    }
    reportShare(state, total, frames);
}
BENCHMARK(BM_EndOfExpeditionModel)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
