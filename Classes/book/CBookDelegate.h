// What the book's pages and tool bar report to the scene they stand in: a page turned by an arrow,
// a found item touched. They know the scene only as this.
#pragma once

class CBookDelegate {
public:
    virtual ~CBookDelegate() = default;

    virtual void onLeftButtonPushed() = 0;
    virtual void onRightButtonPushed() = 0;
    virtual void onItemButtonPushed(unsigned itemID) = 0;
};
