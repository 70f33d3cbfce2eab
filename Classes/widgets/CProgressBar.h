// A horizontal gauge with a centred pixel-font text: the fever gauge of the status bar and the
// party's HP gauges on expeditions.
//
// The bar grows from the left edge of the base. Any positive rate shows at least a 5-point stub,
// so a gauge that has only just started is never mistaken for an empty one. The text sits in the
// middle of the bar's height, and the gauge's own tints keep its cream face readable over the
// fill and over the empty part alike.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/Scale9Sprite.h"
#include "widgets/CSpriteFontLabel.h"

class CProgressBar : public engine::Node {
public:
    static constexpr float kDefaultWidth = 88.0f;
    static constexpr float kHeight = 8.0f;
    static constexpr float kMinimumBarWidth = 5.0f;
    // The pictures are grey and take these tints: a walnut empty part, not a hole of flat black,
    // and a deep amber fill, dark enough for the cream text (a pale fill left it cream on cream).
    static constexpr engine::Color3B kBaseColor{78, 48, 31};
    static constexpr engine::Color3B kBarColor{196, 108, 24};

    // Null when the gauge's pictures or the font are missing.
    static CProgressBar* create();
    bool init() override;

    void setWidth(float width);
    float getWidth() const { return mWidth; }
    // Kept within 0 to 1; anything not above 0 (a NaN too) empties the gauge.
    void setProgressRate(float rate);
    float getProgressRate() const { return mRate; }
    void setString(const char* text);
    void setBaseColor(const engine::Color3B& color);
    void setBarColor(const engine::Color3B& color);
    // The base, the bar and the text together.
    void setOpacity(uint8_t opacity) override;

    engine::Scale9Sprite* getBase() const { return mpBase.get(); }
    engine::Scale9Sprite* getBar() const { return mpBar.get(); }
    CSpriteFontLabel* getText() const { return mpText.get(); }

    CProgressBar() = default;

private:
    void redraw();

    engine::RefPtr<engine::Scale9Sprite> mpBase;
    engine::RefPtr<engine::Scale9Sprite> mpBar;
    engine::RefPtr<CSpriteFontLabel> mpText;
    float mWidth = 0.0f;
    float mRate = 0.0f;
};
