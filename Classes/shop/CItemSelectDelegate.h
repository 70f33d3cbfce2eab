// Told which item the player chose for a shelf in the item selection, with the filter and order
// the list had, so the shop can stock the shelf and open the list the same way next time.
#pragma once

class CItemSelectDelegate {
public:
    virtual ~CItemSelectDelegate() = default;

    virtual void onItemSelected(unsigned itemID, unsigned kind, unsigned sort) = 0;
};
