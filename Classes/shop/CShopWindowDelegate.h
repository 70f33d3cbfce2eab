// What the shop's windows tell the shop floor: the butler's window, the upgrades and the daily
// poster after the player has paid for something (so that it refreshes its shelves, money, gems
// and rush gauge), the selected shelf's window what the player asks of that shelf, and the item
// selection the item chosen for it. The windows have already paid through the rules and closed
// themselves where they should; the floor changes a shelf's stock through the rules.
#pragma once

class CShopWindowDelegate {
public:
    virtual ~CShopWindowDelegate() = default;

    // A repayment was paid and the butler's window has closed; the floor celebrates it and then
    // opens the story of that number.
    virtual void onPayMoney(unsigned storyNo) = 0;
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

    // The shelf window: closed; one unit less or more; the shelf refilled; another item wanted.
    virtual void onShelfWindowDismissed() = 0;
    virtual void onMinusButtonPushed(unsigned shelf) = 0;
    virtual void onPlusButtonPushed(unsigned shelf) = 0;
    virtual void onReloadButtonPushed(unsigned shelf) = 0;
    virtual void onItemSelectButtonPushed(unsigned shelf) = 0;

    // The item chosen in the item selection, with the filter and order the list had, so the shop
    // can stock the shelf and open the list the same way next time.
    virtual void onItemSelected(unsigned itemID, unsigned kind, unsigned sort) = 0;
};
