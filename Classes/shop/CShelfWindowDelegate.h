// What the selected shelf's window asks of the shop floor: close, one unit less or more, another
// item, the shelf refilled. The floor changes the stock through the rules; the window knows it
// only as this.
#pragma once

class CShelfWindowDelegate {
public:
    virtual ~CShelfWindowDelegate() = default;

    virtual void onShelfWindowDismissed() = 0;
    virtual void onMinusButtonPushed(unsigned shelf) = 0;
    virtual void onPlusButtonPushed(unsigned shelf) = 0;
    virtual void onReloadButtonPushed(unsigned shelf) = 0;
    virtual void onItemSelectButtonPushed(unsigned shelf) = 0;
};
