// What the figures on the shop floor tell the floor they stand on: the floor layer's touches, the
// row of shelves tapped, the butler and the coins tapped, the visitors sent, buying and gone.
// The floor answers through the rules and its windows; a figure knows it only as this.
#pragma once

namespace engine {
struct Vec2;
}

class CCharaData;
class CShelf;
class CShopMoney;
class CVisitor;

class CShopFloorDelegate {
public:
    virtual ~CShopFloorDelegate() = default;

    // The floor layer's one touch entry, in design coordinates.
    virtual void onTouchBegan(const engine::Vec2& point) = 0;
    virtual void onTouchMoved(const engine::Vec2& point) = 0;
    virtual void onTouchEnded(const engine::Vec2& point) = 0;

    // A shelf of the row tapped and now selected; the selected one tapped again asks for another
    // item, as the shelf window's button does.
    virtual void onShelfSelected(unsigned shelf) = 0;
    virtual void onItemSelectButtonPushed(unsigned shelf) = 0;

    virtual void onAdviserPushed() = 0;
    virtual void onMoneyTapped(CShopMoney* money, unsigned value) = 0;

    // The spawner's visitor for a shelf; a visitor at his shelf (whether a unit was sold); a
    // visitor gone out of the door.
    virtual void onVisitorArrived(CCharaData* chara, unsigned shelf) = 0;
    virtual bool onVisitorPurchased(unsigned shelf, bool sellNow) = 0;
    virtual void onVisitorReturned(CVisitor* visitor) = 0;

    // The row of shelves the visitors walk to; null until the floor is built.
    virtual CShelf* getShelf() const = 0;
};
