// A figure walking a fixed round for ever: leg after leg, resting at some points and saying so to
// whoever wants to know. The rounds are written out, not drawn by chance, so every run of the
// preview looks the same frame for frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class CCharacter;

class CDemoWalk final : public engine::Ref {
public:
    struct Leg {
        engine::Vec2 to;
        // Rest after arriving, facing the player.
        float rest = 0;
        // Called on arrival, before the rest.
        std::function<void(CCharacter*)> arrived;
    };

    // The walker starts at its current position after `delay`; the last leg should lead back to
    // where the first one starts. Null when the walker is null or there are no legs.
    static CDemoWalk* create(CCharacter* walker, std::vector<Leg> legs, float delay);

    void start();
    CCharacter* getWalker() const { return mpWalker.get(); }

    CDemoWalk() = default;

private:
    void walkLeg(size_t index, float delay);

    engine::RefPtr<CCharacter> mpWalker;
    std::vector<Leg> mLegs;
    float mDelay = 0;
};
