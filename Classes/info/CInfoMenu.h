// The info tab's first panel: the buttons to the other panels, how to play and support mail, the
// store pages of the other apps, and the game's version.
#pragma once

#include "engine/ui/ControlEvent.h"
#include "flow/TLayoutBacked.h"
#include "info/CInfoPanel.h"

namespace engine {
class LabelTTF;
}

class CInfoMenu : public TLayoutBacked<CInfoMenu, CInfoPanel> {
public:
    static constexpr const char* kClassName = "CInfoMenu";
    static constexpr const char* kLayoutName = "InfoMenu";
    enum nMenuTag {
        kTagHowToPlay = 200,
        kTagShopData = 201,
        kTagConfig = 202,
        kTagRights = 203,
        kTagSupport = 204,
    };
    static constexpr int kFirstAppTag = 100;

    void onMenuButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void onAppButtonPushed(engine::Node* sender, engine::ControlEvent event);
    void describeLayout(engine::LayoutBinder& binder) override;
    void onLayoutLoaded() override;
    // The tab's first page: nothing to go back to.
    bool onBackKey() override { return false; }

    engine::LabelTTF* getAppInfo() const { return mpAppInfo; }
    // The other apps' heading and buttons.
    engine::Node* getOtherApps() const { return mpOtherApps; }

    CInfoMenu() = default;

private:
    engine::LabelTTF* mpAppInfo = nullptr;
    engine::Node* mpOtherApps = nullptr;
};
