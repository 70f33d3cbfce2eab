// The credits: who made the game's parts, with their licences, and a button to each outside
// part's site.
#pragma once

#include "engine/ui/ControlEvent.h"
#include "flow/TLayoutBacked.h"
#include "info/CInfoPanel.h"

class CInfoRights : public TLayoutBacked<CInfoRights, CInfoPanel> {
public:
    static constexpr const char* kClassName = "CInfoRights";
    static constexpr const char* kLayoutName = "InfoRights";
    static constexpr int kFirstSiteTag = 100;

    void onSiteButtonPushed(engine::Node* sender, engine::ControlEvent event);

    void describeLayout(engine::LayoutBinder& binder) override;

    CInfoRights() = default;
};
