// A fresh game for the screenless expedition model, with a listener that writes down every event.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "data/CDatabase.h"
#include "frame/CRandom.h"
#include "rules/CExpedition.h"
#include "rules/CSavedataUtility.h"
#include "support/SceneHarness.h"

// Records what an expedition reports, and gives each test a game to run one in. Finds go to
// `events` while the expedition runs and to `haul` once onSuccess or onRetreat has set `ended`, so
// the model must announce the outcome before it hands out the final haul. `items` keeps both kinds
// in order of arrival, which makes the haul its tail.
struct ExpeditionRecord final : CExpeditionListener {
    struct Event {
        CExpedition::nEvent kind;
        unsigned value;
        bool flag;
        bool operator==(const Event&) const = default;
    };
    void onItemFound(const CExpedition::FoundItem& found) override {
        (ended ? haul : events).push_back({CExpedition::kEventItem, found.itemID, false});
        items.push_back(found);
    }
    void onAttack(const CExpedition::Attack& attack) override {
        events.push_back({CExpedition::kEventAttack, attack.damage, attack.critical});
    }
    void onHit(const CExpedition::Hit& hit) override {
        events.push_back({CExpedition::kEventDamage, hit.damage, hit.ranAway});
        hits.push_back(hit);
    }
    void onSuccess(bool firstClear) override {
        ended = true;
        firstClears += firstClear ? 1 : 0;
    }
    void onRetreat() override { ended = true; }
    void onFinished(bool success) override { finished = success ? 1 : -1; }

    std::vector<Event> events;
    std::vector<Event> haul;
    std::vector<CExpedition::FoundItem> items;
    std::vector<CExpedition::Hit> hits;
    bool ended = false;
    int firstClears = 0;
    // 1 success, -1 retreat, 0 still running.
    int finished = 0;
};

class ExpeditionTest : public ::testing::Test {
protected:
    // The harness is a member, so it stands before the save is loaded here.
    void SetUp() override { ASSERT_TRUE(Savedata()->doLoad()); }

    // Runs the expedition event by event until it ends (or maxEvents have run).
    static void runToEnd(CExpedition& expedition, unsigned maxEvents = 100000) {
        // One pass is one event. When maxEvents runs out first, the expedition is left running and
        // `finished` stays 0.
        for (unsigned i = 0; i < maxEvents && expedition.isRunning(); ++i)
            expedition.updateQuest(CExpedition::kEventSeconds);
    }

    scene_test::SceneHarness game;
};
