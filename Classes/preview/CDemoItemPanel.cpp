/*
 * Builds a wooden panel with a caption, a talk button and a scrolling list of items, and serves as
 * the list's data source and delegate. The table asks back for row count, row size and cells, and
 * reports taps. Rows run through mItems from the end to the start, and itemAtRow does that
 * conversion for both drawing and taps. Cells are reused: their children are made once, found
 * again by tag and refilled for each row.
 */
#include "preview/CDemoItemPanel.h"

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/LayerColor.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "preview/DemoTexts.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CTalkWindow.h"

namespace {

constexpr const char* kFont = "rounded-mplus-1m-regular.ttf";
constexpr const char* kBoldFont = "rounded-mplus-1m-bold.ttf";
const engine::Color4B kWood(74, 46, 30, 255);
const engine::Color4B kGroove(38, 22, 14, 255);
const engine::Color4B kHighlight(110, 72, 46, 255);
const engine::Color3B kTextOnPaper(74, 46, 30);
const engine::Color3B kTextOnWood(255, 248, 228);
const engine::Color3B kPriceOnPaper(150, 40, 30);

// The panel spans the screen less 8 points a side; the list sits in a groove inside it.
constexpr float kPanelX = 8.0f;
constexpr float kPanelWidth = 304.0f;
// The list runs from x 14 to 306, which leaves 6 points to the panel's edge on either side.
constexpr float kListX = 14.0f;
constexpr float kListY = 10.0f;
constexpr float kListWidth = 292.0f;
constexpr float kListRows = 3.0f;
constexpr float kHeaderY = 133.0f;

// tableCellAtIndex finds the parts of a reused cell by these tags, so they must differ within a
// cell. The paper has none, since it is the same for every row.
constexpr int kPictureTag = 1;
constexpr int kFrameTag = 2;
constexpr int kNameTag = 3;
constexpr int kPriceTag = 4;

void addBox(engine::Node* parent, const engine::Color4B& color, float x, float y, float width, float height) {
    auto* box = engine::LayerColor::create(color, width, height);
    box->setPosition(x, y);
    parent->addChild(box);
}

} // namespace

CDemoItemPanel* CDemoItemPanel::create() { return engine::createAutoreleased<CDemoItemPanel>(); }

bool CDemoItemPanel::init() {
    if (!Node::init()) return false;
    // The items are taken before the table is made, because the table gets its rows from this
    // object.
    mItems = DatabaseItem()->allData();
    addFrame();
    addTalkButton();
    // The view is three rows high; further rows are reached by scrolling. It is added after the
    // frame so that it lies over the groove.
    mpTable = engine::TableView::create(this, engine::Size(kListWidth, kRowHeight * kListRows));
    if (!mpTable) return false;
    mpTable->setDelegate(this);
    mpTable->setPosition(kListX, kListY);
    addChild(mpTable);
    return true;
}

void CDemoItemPanel::addFrame() {
    // The boxes are stacked in the order they are added: the wood, a one-point highlight along its
    // top edge, then the groove, which reaches 2 points beyond the list on all four sides.
    addBox(this, kWood, kPanelX, 4, kPanelWidth, kHeight - 4);
    addBox(this, kHighlight, kPanelX, kHeight - 1, kPanelWidth, 1);
    addBox(this, kGroove, kListX - 2, kListY - 2, kListWidth + 4, kRowHeight * kListRows + 4);
    auto* caption = engine::LabelTTF::create(demo_texts::kListCaption, kBoldFont, 13);
    // Anchored at the middle of its left edge, the caption starts at x 18 whatever its length and
    // shares its centre line with the talk button.
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setColor(kTextOnWood);
    caption->setPosition(kListX + 4, kHeaderY);
    addChild(caption);
}

void CDemoItemPanel::addTalkButton() {
    // The inner rectangle is the part that stretches, so the plate's rim keeps its shape when the
    // button is given its preferred size.
    auto* plate = engine::Scale9Sprite::createWithSpriteFrameName("button_01.png", engine::Rect(8, 8, 24, 12));
    auto* button = engine::ControlButton::create(demo_texts::kTalkButton, kBoldFont, 12, plate);
    // Without a button the panel still works as a list.
    if (!button) return;
    button->setBackgroundSpriteFrameForState("button_01_selected.png", engine::Control::State::Highlighted);
    button->setTitleColorForState(kTextOnPaper, engine::Control::State::Normal);
    button->setPreferredSize(engine::Size(100, 30));
    button->setPosition(kPanelX + kPanelWidth - 58, kHeaderY);
    button->addHandler(engine::ControlEvent::TouchUpInside, this, &CDemoItemPanel::onTalkButtonPushed);
    addChild(button);
}

void CDemoItemPanel::onTalkButtonPushed(engine::Node*, engine::ControlEvent) {
    // A push before a handler is set does nothing.
    if (mOnTalk) mOnTalk();
}

CItemData* CDemoItemPanel::itemAtRow(unsigned idx) const {
    const size_t count = mItems.size();
    // With five items, row 0 gives index 4 and row 4 gives index 0. The range is checked first
    // because the unsigned subtraction would wrap for a row past the end, which gives null
    // instead.
    return idx < count ? mItems[count - 1 - idx].get() : nullptr;
}

unsigned CDemoItemPanel::numberOfCellsInTableView(engine::TableView*) { return static_cast<unsigned>(mItems.size()); }

engine::Size CDemoItemPanel::cellSizeForTable(engine::TableView*) { return {kListWidth, kRowHeight}; }

engine::TableViewCell* CDemoItemPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Null means that no used cell is free, so a new one is built; a reused one already has its
    // children and goes straight to the filling below.
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (auto* paper =
                engine::Scale9Sprite::createWithSpriteFrameName("table_cell.png", engine::Rect(6, 6, 308, 32))) {
            paper->setAnchorPoint(engine::Vec2(0, 0));
            // Two points lower than the row and raised by one, the paper leaves a one-point gap
            // above and below, which parts neighbouring rows.
            paper->setPreferredSize(engine::Size(kListWidth, kRowHeight - 2));
            paper->setPosition(0, 1);
            cell->addChild(paper);
        }
        // Frame and picture start empty, as they depend on the item. They share a centre, and the
        // picture's higher z order puts it on top of the frame.
        auto* frame = engine::Sprite::create();
        frame->setPosition(20, kRowHeight / 2);
        cell->addChild(frame, 1, kFrameTag);
        auto* picture = engine::Sprite::create();
        picture->setPosition(20, kRowHeight / 2);
        cell->addChild(picture, 2, kPictureTag);
        auto* name = engine::LabelTTF::create("", kFont, 12);
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setColor(kTextOnPaper);
        name->setPosition(40, kRowHeight / 2);
        cell->addChild(name, 1, kNameTag);
        if (CSpriteFontLabel* price = CDappleFontLabel::create("", CSpriteFontDapple::kDappleNormal)) {
            // The plain glyphs are cream for wood and the floor; on the row's cream paper they take
            // the action button's red-brown: a fill that stands out of the paper and still apart
            // from the glyphs' near-black rim, so the figures do not close up into blobs.
            price->setColor(kPriceOnPaper);
            // Prices are aligned on their right end, 10 points from the row's edge, so longer ones
            // grow to the left and the units line up.
            price->setAlignment(CSpriteFontLabel::kAlignRight);
            price->setPosition(kListWidth - 10, kRowHeight / 2);
            cell->addChild(price, 1, kPriceTag);
        }
    }
    CItemData* item = itemAtRow(idx);
    // A row past the end gets its cell back without being filled, not a null.
    if (!item) return cell;
    // Frame, picture, name and price are all set on each pass, because a reused cell still shows
    // its former item. Rank 2 takes "frame_2.png". The casts hold only while each tag stays on the
    // type it was given above.
    static_cast<engine::Sprite*>(cell->getChildByTag(kFrameTag))
        ->setSpriteFrame(engine::format("frame_%u.png", item->rank));
    static_cast<engine::Sprite*>(cell->getChildByTag(kPictureTag))->setSpriteFrame(item->imageName());
    static_cast<engine::LabelTTF*>(cell->getChildByTag(kNameTag))->setString(item->name);
    // The price label is the one part looked up with a check, since a cell is also built without
    // it when its creation fails.
    if (auto* price = static_cast<CSpriteFontLabel*>(cell->getChildByTag(kPriceTag))) {
        price->setString(engine::format("%uG", item->price));
    }
    return cell;
}

void CDemoItemPanel::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // The cell's row goes through the same reversal as in drawing, so the message belongs to the
    // item seen in that row.
    if (CItemData* item = itemAtRow(cell->getIdx())) ShowMessage(item->text.c_str());
}
