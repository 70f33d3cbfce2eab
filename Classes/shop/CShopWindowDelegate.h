// What the butler's window, the upgrade window and the daily poster tell the shop floor after the
// player has paid for something, so that it refreshes its shelves, money, gems and rush gauge.
// The windows have already paid through the rules and closed themselves where they should.
#pragma once

class CShopWindowDelegate {
public:
    virtual ~CShopWindowDelegate() = default;

    // A repayment was paid; the butler's window has closed and the story has been asked for.
    virtual void onPayMoney() = 0;
    // A gem bought a rush: the fever points are full and the rush starts in the floor's next frame.
    virtual void onAdvertise() = 0;
    // The butler has stocked every shelf and taken his fee; his window is closing.
    virtual void onSetItems() = 0;
    // The butler's upgrade button: the shop pushes the upgrade window (CUpgradeWindow::pushOver).
    virtual void onUpgrade() = 0;
    // An upgrade was bought: one more shelf or one more unit per shelf.
    virtual void onUpgradeFinished() = 0;
    // The day's gem for meeting the three targets was paid.
    virtual void onGotMissionBonus() = 0;
};
