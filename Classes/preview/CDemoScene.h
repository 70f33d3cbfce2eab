// A preview of the shop until the game's own scenes take over the start-up: the floor and its
// counters, visitors who walk in and buy, the young lady strolling and the butler standing by, the
// status bar, the list of wares, coins to pick up and the shop tune. No rules run and nothing is
// saved: the money picked up only lives in this run's records.
#pragma once

#include <vector>

#include "engine/core/Scene.h"

class CDemoCoinLayer;
class CDemoFloor;
class CCharacter;
class CStatusBar;

namespace engine {
class Node;
}

class CDemoScene final : public engine::Scene {
public:
    static CDemoScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // The talk window pauses the scene beneath it; the whole floor stands still with it, figures
    // and coins alike, as the shop does.
    void pauseSchedulerAndActions() override;
    void resumeSchedulerAndActions() override;

    // The butler's greeting in his talk window.
    void showGreeting();

    CDemoCoinLayer* getCoinLayer() const { return mpCoins; }
    CStatusBar* getStatusBar() const { return mpStatusBar; }

private:
    void addPeople();
    // A visitor who starts at one end of the street and buys at the counter.
    void addVisitor(unsigned figure, const engine::Vec2& start, float delay, size_t counter);
    void sellAt(size_t counter, CCharacter* buyer);
    void onCoinCollected(unsigned value);

    CDemoFloor* mpFloor = nullptr;
    engine::Node* mpPeople = nullptr;
    CDemoCoinLayer* mpCoins = nullptr;
    CStatusBar* mpStatusBar = nullptr;
    std::vector<unsigned> mCounterItems;
};
