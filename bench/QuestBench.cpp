// The busiest frames of an expedition, each as a share of one 60 Hz frame (see BusiestFrame.h for
// the two outputs and their counters):
//
//   Expedition/fall      the frame in which the dungeon falls: the last blow, the eleven items of
//                        the final haul popping, the log filled and scrolled, the losing gauge
//                        knocked away and the butler's first-clear message opened (in the
//                        talk window kept from the expedition before). Far the busiest
//                        frame of an expedition; the frames of walking and of the events between
//                        cost a few microseconds.
//   Expedition/departure the frame in which "出発" is pressed: the party sets off and the log
//                        replaces the mercenary list.
//   ExpeditionModel      the event engine alone: the last tick of the same expedition, with its
//                        records, and no screen.
//
// Run: build/release/bench/bench_QuestBench
#include <benchmark/benchmark.h>

#include "BusiestFrame.h"
#include "data/CDatabaseGameParameter.h"
#include "quest/CQuestScene.h"
#include "rules/CExpedition.h"
#include "rules/CSavedataUtility.h"
#include "support/RecordWriter.h"

namespace {

using busiest_frame::FrameStepper;
using busiest_frame::FrameTime;
using busiest_frame::Output;
using busiest_frame::TimedFrames;

constexpr unsigned kForest = 1;
constexpr unsigned kSwordsman = 1;

// A loaded game with the expedition tutorials seen, and a party strong enough to fell the forest
// with its first blow.
class QuestStage {
public:
    explicit QuestStage(Output output) : mGame(output) {
        for (unsigned tutorial = 1; tutorial <= CDatabaseGameParameter::kTutorialItemBook; ++tutorial) {
            WriteUser()->setTutorialFinished(tutorial, true);
        }
        WriteUser()->setStoryProgress(1);
        WriteUser()->setBonusSoldierOffense(100);
    }

    bool canRun(benchmark::State& state) const { return mGame.canRun(state); }
    FrameStepper& stepper() { return mGame.stepper(); }

    // A new quest tab on the forest's mercenary list with one mercenary hired, the forest never
    // cleared, so that its fall also opens the butler's message.
    CQuestScene* formParty() {
        WriteUser()->setQuestCleared(kForest, false);
        WriteUser()->setStamina(SaveUser()->getStaminaMax());
        CQuestScene* scene = CQuestScene::scene();
        engine::Director::getInstance()->replaceScene(scene);
        stepper().step();
        scene->onQuestSelected(kForest);
        scene->onSoldierHired(kSwordsman);
        return scene;
    }

    // The party of formParty() walking into the forest.
    CQuestScene* setOut() {
        CQuestScene* scene = formParty();
        scene->onGoButtonPushed();
        CDeterministicRun::seed();
        return scene;
    }

private:
    busiest_frame::Game mGame;
};

void BM_Fall(benchmark::State& state, Output output) {
    QuestStage stage(output);
    if (!stage.canRun(state)) return;
    TimedFrames frames(state);
    for (auto _ : state) {
        CQuestScene* scene = stage.setOut();
        if (!frames.add(stage.stepper().stepUntil([scene] { return scene->getState() == CQuestScene::kStateFinish; }))) {
            break;
        }
    }
    frames.report(output);
}

void BM_Departure(benchmark::State& state, Output output) {
    QuestStage stage(output);
    if (!stage.canRun(state)) return;
    TimedFrames frames(state);
    for (auto _ : state) {
        CQuestScene* scene = stage.formParty();
        const FrameTime time = stage.stepper().stepAfter([scene] { scene->onGoButtonPushed(); });
        if (!frames.add(scene->getState() == CQuestScene::kStateEnterDungeon ? time : FrameTime{})) break;
    }
    frames.report(output);
}

// The event engine alone: the last tick of the expedition, with its records, and no screen.
void BM_ExpeditionModel(benchmark::State& state) {
    QuestStage stage(Output::kHeadless);
    CExpeditionListener quiet;
    TimedFrames frames(state);
    for (auto _ : state) {
        WriteUser()->setQuestCleared(kForest, false);
        CDeterministicRun::seed();
        CExpedition expedition(kForest, 10, {{kSwordsman, 103, 5}}, &quiet);
        FrameTime last;
        while (expedition.isRunning()) {
            last = busiest_frame::timeOf([&expedition] { expedition.updateQuest(CExpedition::kEventSeconds); });
        }
        if (!frames.add(last)) break;
    }
    frames.report(Output::kHeadless);
}

} // namespace

int main(int argc, char** argv) {
    busiest_frame::registerBoth("Expedition/fall", BM_Fall);
    busiest_frame::registerBoth("Expedition/departure", BM_Departure);
    benchmark::RegisterBenchmark("ExpeditionModel", BM_ExpeditionModel)->UseManualTime()->Unit(benchmark::kMicrosecond);
    return busiest_frame::runBenchmarks(argc, argv);
}
