// How many mercenaries are hired against how many the party may hold; it refuses a hire past the
// capacity and pulses its count whenever the count is touched.
#pragma once

#include "engine/core/Node.h"

class CSpriteFontLabel;

class CSoldierCapacityView : public engine::Node {
public:
    static constexpr float kPulseScale = 1.25f;
    static constexpr float kPulseSeconds = 0.075f;

    static CSoldierCapacityView* create();
    bool init() override;

    // False (with a pulse) when the party is full.
    bool add();
    // False when nobody is hired.
    bool sub();
    void reset();
    void update(bool pulse);
    using engine::Node::update;

    unsigned getCount() const { return mCount; }
    CSpriteFontLabel* getCountLabel() const { return mpCountLabel; }

    CSoldierCapacityView() = default;

private:
    CSpriteFontLabel* mpCountLabel = nullptr;
    unsigned mCount = 0;
};
