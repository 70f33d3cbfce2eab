/*
 * Walks a column of figures along the road in endless loops driven by actions, with no per-frame
 * step. Each figure runs a sequence whose last step calls stepOut again, and equal loop lengths
 * keep the starting gaps between them. The member pointers serve only as keys for placeOf and
 * leave and are never followed.
 */
#include "quest/CQuestMarch.h"

#include <algorithm>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"

namespace {

// A lower lane is nearer the viewer: y 40 gives -40 and y 60 gives -60, so the figure at 40 is
// drawn in front.
int zOrderFor(float y) { return -static_cast<int>(y); }

} // namespace

CQuestMarch* CQuestMarch::create(const std::vector<Member>& column, float fromX, float toX) {
    return engine::createAutoreleasedWith<CQuestMarch>(&CQuestMarch::initWithColumn, column, fromX, toX);
}

bool CQuestMarch::initWithColumn(const std::vector<Member>& column, float fromX, float toX) {
    if (!Node::init()) return false;
    mFromX = fromX;
    mToX = toX;
    for (const Member& member : column) {
        CCharacter* figure = CCharacterFactory::sharedInstance()->characterWithNo(member.characterNo);
        if (!figure) return false;
        figure->setSpeedFactor(kSpeedFactor);
        addChild(figure, zOrderFor(member.y));
        mWalkers.push_back({member.member, engine::RefPtr<CCharacter>(figure), member.y});
    }
    // Starts only once the column is complete, because loopSeconds counts the walkers and an
    // earlier start would give the first ones shorter loops. The third figure waits 0.5 seconds.
    for (size_t k = 0; k < mWalkers.size(); ++k) stepOut(mWalkers[k], static_cast<float>(k) * kGapSeconds);
    return true;
}

float CQuestMarch::loopSeconds() const {
    const float walk = (mToX - mFromX) / (kSpeedFactor * CCharacter::kWalkSpeed);
    // Three walkers make a loop of the walk plus 0.75 seconds. The road's end must lie to the
    // right of its start, or the walk comes out negative.
    return walk + static_cast<float>(mWalkers.size()) * kGapSeconds;
}

// Waits out of sight at the road's left end, walks to the dungeon, goes in, and steps out again
// once the whole column has gone in, so that the column keeps its order and spacing.
void CQuestMarch::stepOut(Walker& walker, float delay) {
    CCharacter* figure = walker.figure.get();
    figure->setVisible(false);
    figure->setPosition({mFromX, walker.y});
    // The sequence does not wait for moveTo, so this time must match the figure's real walking
    // time, or it would vanish short of the dungeon or linger there.
    const float walk = (mToX - mFromX) / (kSpeedFactor * CCharacter::kWalkSpeed);
    const engine::Vec2 dungeon{mToX, walker.y};
    // The next loop starts from the last step of this one, which then ends by itself.
    figure->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::Show::create(),
        engine::CallFunc::create([figure, dungeon] { figure->moveTo(dungeon); }),
        engine::DelayTime::create(walk),
        engine::Hide::create(),
        engine::DelayTime::create(loopSeconds() - walk),
        engine::CallFunc::create([this, figure] {
            // The walker is looked up by its figure each time, as leave erases entries and shifts
            // the others, which would spoil a kept reference.
            for (Walker& w : mWalkers) {
                if (w.figure.get() == figure) stepOut(w, 0);
            }
        }),
    }));
}

std::optional<engine::Vec2> CQuestMarch::placeOf(const CCharacter* member) const {
    for (const Walker& walker : mWalkers) {
        // Visibility doubles as the sign of being on the road, since stepOut's sequence shows and
        // hides the figure at its two ends.
        if (walker.member == member && walker.figure->isVisible()) return walker.figure->getPosition();
    }
    return std::nullopt;
}

void CQuestMarch::leave(const CCharacter* member) {
    const auto it = std::find_if(mWalkers.begin(), mWalkers.end(), [member](const Walker& w) { return w.member == member; });
    if (it == mWalkers.end()) return;
    // Stopping the actions drops the pending call to stepOut. The entry is erased last because its
    // reference keeps the figure alive once it has left its parent.
    it->figure->stopAllActions();
    it->figure->removeFromParent();
    mWalkers.erase(it);
}

std::vector<CCharacter*> CQuestMarch::figures() const {
    std::vector<CCharacter*> shown;
    // Hidden figures are included. The pointers carry no ownership, so they must not be kept
    // beyond the march or a leave.
    for (const Walker& walker : mWalkers) shown.push_back(walker.figure.get());
    return shown;
}
