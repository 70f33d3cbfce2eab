#include "preview/CDemoWalk.h"

#include <utility>

#include "widgets/CCharacter.h"

CDemoWalk* CDemoWalk::create(CCharacter* walker, std::vector<Leg> legs, float delay) {
    if (!walker || legs.empty()) return nullptr;
    auto* walk = new CDemoWalk();
    walk->autorelease();
    walk->mpWalker.reset(walker);
    walk->mLegs = std::move(legs);
    walk->mDelay = delay;
    return walk;
}

void CDemoWalk::start() { walkLeg(0, mDelay); }

void CDemoWalk::walkLeg(size_t index, float delay) {
    // The walk rides on its walker's actions, so it lives exactly as long as they run: removing
    // the figure from the stage ends the round.
    engine::RefPtr<CDemoWalk> keep(this);
    mpWalker->moveTo(
        mLegs[index].to,
        [keep, index] {
            const Leg& leg = keep->mLegs[index];
            if (leg.rest > 0) keep->mpWalker->turnDown();
            if (leg.arrived) leg.arrived(keep->mpWalker.get());
            keep->walkLeg((index + 1) % keep->mLegs.size(), leg.rest);
        },
        delay);
}
