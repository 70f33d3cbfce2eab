// The common row of the game's lists: a background across the row, a picture at the left, a title
// and an optional detail line under it. Selected rows turn blue with white text.
//
// Rows that add labels of their own derive from it and extend layoutContents.
#pragma once

#include <string>

#include "engine/ui/TableViewCell.h"

namespace engine {
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace engine

class CShopTableViewCell : public engine::TableViewCell {
public:
    static constexpr float kCellWidth = 320;

    static CShopTableViewCell* create();
    bool init() override;

    void setImage(const std::string& frameName);
    void setString(const std::string& text);
    void setDetailString(const std::string& text);
    void setSelected(bool selected, bool animated);
    bool isSelected() const { return mSelected; }

    // Places the picture, the title and the detail for the row's height.
    virtual void layoutContents();
    virtual float getCellHeight() const { return 44.0f; }

    engine::Scale9Sprite* getBackground() const { return mpBackground; }
    engine::Sprite* getImage() const { return mpImage; }
    engine::LabelTTF* getTitleLabel() const { return mpTitle; }
    engine::LabelTTF* getDetailLabel() const { return mpDetail; }

private:
    engine::Scale9Sprite* mpBackground = nullptr;
    engine::Sprite* mpImage = nullptr;
    engine::LabelTTF* mpTitle = nullptr;
    engine::LabelTTF* mpDetail = nullptr;
    bool mSelected = false;
};
