// The quest tab: choose a dungeon, hire a party, send the young lady and the party in, watch the
// expedition's log until the dungeon falls or the party has run away, then set out again or go
// back to the list.
//
// What costs or brings anything goes through the expedition rules (Savedata()->quests()) in
// one call per action; the expedition itself runs in CExpedition, which this scene only watches.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ControlEvent.h"
#include "flow/CBaseScene.h"
#include "frame/CTimer.h"
#include "quest/CQuestListDelegate.h"
#include "quest/CSoldierUnit.h"
#include "rules/CExpedition.h"
#include "rules/CQuestRules.h"

namespace engine {
class ControlButton;
}
class CCharacter;
class CQuestEventList;
class CQuestHpGauge;
class CQuestIcon;
class CQuestLayer;
class CQuestList;
class CQuestMarch;
class CQuestStatusView;
class CSoldierCapacityView;
class CSoldierList;

class CQuestScene : public CBaseScene, public CExpeditionListener, public CQuestListDelegate {
public:
    // The values after kStateNone follow the order of one outing; a new scene starts at
    // kStateNone.
    enum nState {
        kStateNone = 0,
        kStateQuestSelect,
        kStateSoldierSelect,
        kStateEnterDungeon,
        kStateQuest,
        kStateFinish,
    };

    static constexpr unsigned kLadyNo = 38;
    static constexpr float kQuestSelectTickSeconds = 1.0f;

    static CQuestScene* scene();
    static CQuestScene* create();
    ~CQuestScene() override;
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void resumeScene() override;
    void onResumeFromBackground() override;

    // From the lists.
    void onQuestSelected(unsigned questID) override;
    void onSoldierSelectCancelled() override;
    void onSoldierHired(unsigned soldierID) override;
    void onSoldierFired(unsigned soldierID) override;
    void onGoButtonPushed() override;
    void onFinishButtonPushed() override;
    void onContinueButtonPushed() override;
    bool isHiringParty() const override { return getState() == kStateSoldierSelect; }
    void onHealStaminaButtonPushed(engine::Node* sender, engine::ControlEvent event);

    // The expedition's events.
    void onItemFound(const CExpedition::FoundItem& found) override;
    void onAttack(const CExpedition::Attack& attack) override;
    void onHit(const CExpedition::Hit& hit) override;
    void onEventDone() override;
    void onSuccess(bool firstClear) override;
    void onRetreat() override;
    void onFinished(bool success) override;

    nState getState() const { return mState; }
    unsigned getQuestID() const { return mQuestID; }
    unsigned getDungeonHp() const { return mDungeonHp; }
    const std::vector<engine::RefPtr<CSoldierUnit>>& getParty() const { return mParty; }
    const CExpedition* getExpedition() const { return mpExpedition.get(); }
    CQuestLayer* getLayer() const { return mpLayer; }
    CCharacter* getLady() const { return mpLady; }
    CQuestList* getQuestList() const { return mpQuestList; }
    CSoldierList* getSoldierList() const { return mpSoldierList; }
    CQuestEventList* getEventList() const { return mpEventList; }
    CQuestStatusView* getStatusView() const { return mpStatusView; }
    CSoldierCapacityView* getCapacityView() const { return mpCapacityView; }
    CQuestIcon* getQuestIcon() const { return mpQuestIcon; }
    // The party walking the road while the expedition runs; null otherwise.
    CQuestMarch* getMarch() const { return mpMarch; }
    CQuestHpGauge* getPartyGauge() const { return mpPartyGauge; }
    CQuestHpGauge* getDungeonGauge() const { return mpDungeonGauge; }
    engine::ControlButton* getRefillButton() const { return mpRefillButton; }

    CQuestScene();

private:
    void changeState(nState state);
    void setupQuestList();
    void setupSoldierList();
    void setupEventList();
    void releaseLists();
    void updateQuestSelect(float dt);
    void onStartQuest();
    void onDidEnterDungeon(engine::Node* node);
    void returnFromDungeon();
    void startMarch();
    // Each figure still on the road hands its place to the party's own figure; the march is gone.
    void endMarch();
    void onDidReturnFromDungeon(engine::Node* node);
    void onFinishQuest();
    void updateSoldierParameterAtSelect();
    void updateSoldierParameterAtQuest();
    void layoutSoldiers();
    bool checkTutorial();
    void onHealStamina();
    void popItem(const CExpedition::FoundItem& found);
    void showFloatingNumber(unsigned value, bool red, engine::Vec2 at, float growth);
    void placeGauges();
    void showCharge();
    engine::Vec2 formationPlace(size_t index) const;
    void emptyParty();
    // The dungeon picture and the screen, both at rest at once.
    void stopAllShaking();

    CQuestLayer* mpLayer = nullptr;
    CCharacter* mpLady = nullptr;
    std::vector<engine::RefPtr<CSoldierUnit>> mParty;
    CQuestList* mpQuestList = nullptr;
    CSoldierList* mpSoldierList = nullptr;
    CQuestEventList* mpEventList = nullptr;
    CQuestStatusView* mpStatusView = nullptr;
    CSoldierCapacityView* mpCapacityView = nullptr;
    CQuestIcon* mpQuestIcon = nullptr;
    CQuestMarch* mpMarch = nullptr;
    CQuestHpGauge* mpPartyGauge = nullptr;
    CQuestHpGauge* mpDungeonGauge = nullptr;
    engine::ControlButton* mpRefillButton = nullptr;
    std::unique_ptr<CExpedition> mpExpedition;
    unsigned mQuestID = 0;
    unsigned mDungeonHp = 0;
    // Empty means that no offset is stored, which is not the same as a stored offset of 0.
    std::optional<float> mQuestListOffset;
    std::optional<float> mSoldierListOffset;
    nState mState = kStateNone;
    CTimer mTimer;
    bool mCheckTutorial = false;
};
