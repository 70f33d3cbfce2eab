// The party on the road while the expedition runs inside the dungeon. The real figures went in
// and are hidden there; the road would stand empty for the whole expedition. The march shows the
// young lady and the mercenaries still with her walking the road in a column, each figure stepping
// out at the road's left end, walking to the dungeon and going in again, over and over.
//
// It only shows: the expedition's events and the party it fights with live in the scene, which
// tells the march who ran away and ends it when the expedition is over.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Node.h"

class CCharacter;

class CQuestMarch final : public engine::Node {
public:
    // Between two figures of the column; a full loop is the walk plus the column's length, so the
    // head steps out again one gap after the tail has gone in and the road is seldom empty.
    static constexpr float kGapSeconds = 0.25f;
    static constexpr float kSpeedFactor = 2.0f;

    struct Member {
        // The party's own figure, which the march stands for.
        const CCharacter* member;
        unsigned characterNo;
        // The height of its lane on the road.
        float y;
    };

    // The column in walking order (the first walks ahead), between the two ends of the road.
    // Null when a figure cannot be made.
    static CQuestMarch* create(const std::vector<Member>& column, float fromX, float toX);

    // Where the member's figure walks now; none while it is inside the dungeon or not in the column.
    std::optional<engine::Vec2> placeOf(const CCharacter* member) const;
    // The member has left the party: its figure leaves the column at once.
    void leave(const CCharacter* member);

    // The figures of the column, in walking order.
    std::vector<CCharacter*> figures() const;

    CQuestMarch() = default;

private:
    struct Walker {
        const CCharacter* member;
        engine::RefPtr<CCharacter> figure;
        float y;
    };

    bool initWithColumn(const std::vector<Member>& column, float fromX, float toX);
    void stepOut(Walker& walker, float delay);
    float loopSeconds() const;

    std::vector<Walker> mWalkers;
    float mFromX = 0;
    float mToX = 0;
};
