// The busiest frames of the item book with every dungeon open and every item found, each as a
// share of one 60 Hz frame (see BusiestFrame.h for the two outputs and their counters):
//
//   Book/open   the frame in which the book tab opens: the book made (six pages, the eight item
//               places of the first two, the pages in reach), entered, saved and shown for the
//               first time.
//   Book/turn   the frame of a page turn in which the page beyond the next one comes into reach:
//               its item places made and their names drawn for the first time.
//   Book/card   the frame in which an item's card, filled on the press, first draws its texts.
//
// Run: build/release/bench/bench_BookBench
#include <benchmark/benchmark.h>

#include <vector>

#include "BusiestFrame.h"
#include "book/CBookButton.h"
#include "book/CBookPage.h"
#include "book/CBookScene.h"
#include "book/CBookToolBar.h"
#include "book/CItemDetailWindow.h"
#include "data/CDatabase.h"
#include "engine/render/LabelTTF.h"
#include "engine/core/Scene.h"
#include "flow/CSceneFlow.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "support/RecordWriter.h"

namespace {

using busiest_frame::FrameStepper;
using busiest_frame::FrameTime;
using busiest_frame::Output;
using busiest_frame::TimedFrames;

constexpr float kSettleSeconds = 0.5f;
constexpr int kCardOpeningFrames = 10;

// A loaded game with the book's tutorial seen, every dungeon open and every item found and seen:
// a third of them with their sales bonus earned, the others half way to it. The game waits on an
// empty scene, as if on another tab.
class BookStage {
public:
    explicit BookStage(Output output) : mGame(output) {
        WriteUser()->setTutorialFinished(CDatabaseGameParameter::kTutorialItemBook, true);
        WriteUser()->setStoryProgress(DatabaseQuest()->numData());
        for (unsigned item = 1; item <= DatabaseItem()->numData(); ++item) {
            const CItemData* row = DatabaseItem()->rowWithID(item);
            if (!row) continue;
            Savedata()->sales().onGetItem(item, 1);
            WriteItem()->setNew(item, false);
            const bool earned = item % 3 == 0;
            WriteItem()->setTotalSellCount(item, earned ? row->bonusNorm : row->bonusNorm / 2);
            WriteItem()->setGotBonus(item, earned);
        }
        leaveBook();
    }

    bool canRun(benchmark::State& state) const { return mGame.canRun(state); }
    FrameStepper& stepper() { return mGame.stepper(); }

    // The frame in which the tab bar opens the book; null for the book when it did not open.
    FrameTime openBook(CBookScene*& book) {
        const FrameTime time = stepper().stepAfter([] { CSceneFlow::openTab(CTabBar::kTabBook); });
        book = dynamic_cast<CBookScene*>(engine::Director::getInstance()->getRunningScene());
        return time;
    }

    // An open book at rest on its first page.
    CBookScene* freshBook() {
        CBookScene* book = nullptr;
        openBook(book);
        stepper().run(kSettleSeconds);
        return book;
    }

    void leaveBook() {
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        stepper().step();
    }

private:
    busiest_frame::Game mGame;
};

void BM_Open(benchmark::State& state, Output output) {
    BookStage stage(output);
    if (!stage.canRun(state)) return;
    TimedFrames frames(state);
    for (auto _ : state) {
        CBookScene* book = nullptr;
        const FrameTime time = stage.openBook(book);
        if (!frames.add(book ? time : FrameTime{})) break;
        stage.leaveBook();
    }
    frames.report(output);
}

void BM_Turn(benchmark::State& state, Output output) {
    BookStage stage(output);
    if (!stage.canRun(state)) return;
    TimedFrames frames(state);
    for (auto _ : state) {
        CBookScene* book = stage.freshBook();
        if (!book || !book->getToolBar()) {
            frames.add({});
            break;
        }
        stage.stepper().stepAfter([book] { book->getToolBar()->onRightPushed(nullptr); });
        if (!frames.add(stage.stepper().stepUntil([book] { return book->getCurrentPage() == 1; }))) break;
        stage.leaveBook();
    }
    frames.report(output);
}

void BM_Card(benchmark::State& state, Output output) {
    BookStage stage(output);
    if (!stage.canRun(state)) return;
    CBookScene* book = stage.freshBook();
    std::vector<CBookButton*> places;
    if (book && book->getDetailWindow() && !book->getPages().empty()) {
        for (const auto& child : book->getPages().front()->getChildren()) {
            if (auto* place = dynamic_cast<CBookButton*>(child.get())) places.push_back(place);
        }
    }
    TimedFrames frames(state);
    size_t next = 0;
    for (auto _ : state) {
        if (places.empty()) {
            frames.add({});
            break;
        }
        // Another item each time, so that every text of the card changes.
        CBookButton* place = places[next++ % places.size()];
        CItemDetailWindow* card = book->getDetailWindow();
        FrameTime time =
            stage.stepper().stepAfter([place] { place->onButtonPushed(nullptr, engine::ControlEvent::TouchUpInside); });
        // The card opens from nothing: its texts may first be drawn, and rasterised, a frame later.
        const auto drawn = [card] { return card->getText() && card->getText()->getRasterScale() > 0; };
        if (!drawn()) time = stage.stepper().stepUntil(drawn, kCardOpeningFrames);
        if (!frames.add(card->isShowing() ? time : FrameTime{})) break;
        card->dismiss(true);
        stage.stepper().run(kSettleSeconds);
    }
    frames.report(output);
}

} // namespace

int main(int argc, char** argv) {
    busiest_frame::registerBoth("Book/open", BM_Open);
    busiest_frame::registerBoth("Book/turn", BM_Turn);
    busiest_frame::registerBoth("Book/card", BM_Card);
    return busiest_frame::runBenchmarks(argc, argv);
}
