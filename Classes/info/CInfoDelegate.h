// What the info tab's panels report to the scene they stand in: which panel to show next. They know
// the scene only as this.
#pragma once

class CInfoDelegate {
public:
    virtual ~CInfoDelegate() = default;

    virtual void showMenu() = 0;
    virtual void showShopData() = 0;
    virtual void showConfig() = 0;
    virtual void showRights() = 0;
    virtual void showHowToPlay() = 0;
};
