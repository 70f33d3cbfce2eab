/*
 * Sends touches to a Menu and checks which item is activated, what an item shows meanwhile and
 * which touches pass through to what lies below. The fixture holds one menu with one sprite item,
 * whose callback logs the sender, so a test sees both how often and for which item it ran. Single
 * taps go through the scene's helper; gestures with moves or a cancel are sent step by step to the
 * touch dispatcher.
 */
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace ui_test {
namespace {

// A picture stand-in: any node with a size will do as an item image.
Node* box(float width, float height) {
    Node* node = Node::create();
    node->setContentSize({width, height});
    return node;
}

class MenuTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        menu = Menu::create();
        item = MenuItemSprite::create(box(100, 40), box(100, 40));
        item->setPosition({160, 240});  // centred: covers x 110-210, y 220-260
        item->setCallback([this](Node* sender) { activated.push_back(sender); });
        menu->addChild(item);
        scene->addChild(menu);
        step();
    }

    Menu* menu = nullptr;
    MenuItemSprite* item = nullptr;
    std::vector<Node*> activated;
};

TEST_F(MenuTest, ActivatesOnlyWhenTheFingerIsLiftedOverTheItem) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // began, moves..., ended
        bool activates;
    };
    // The item is 100 by 40 around (160, 240), so (110, 220) is its lower left corner, and a touch
    // exactly there counts as inside.
    const std::vector<Case> cases = {
        {"tap inside", {{160, 240}, {160, 240}}, true},
        {"lifted outside", {{160, 240}, {300, 400}}, false},
        {"out and back in", {{160, 240}, {300, 400}, {170, 245}}, true},
        {"begun outside", {{20, 20}, {160, 240}}, false},
        {"on the border", {{110, 220}, {110, 220}}, true},
    };
    for (const Case& c : cases) {
        activated.clear();
        touches().touchBegan(1, c.path.front());
        // Only the points between the first and the last are sent as moves. "lifted outside" has
        // none, so the place where the finger is lifted must be judged by itself.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) touches().touchMoved(1, c.path[i]);
        touches().touchEnded(1, c.path.back());
        EXPECT_EQ(activated.size(), c.activates ? 1u : 0u) << c.name;
        // EXPECT_EQ lets the test go on after a failure, so front() is guarded against an empty
        // list.
        if (c.activates && !activated.empty()) {
            EXPECT_EQ(activated.front(), item) << c.name;
        }
        EXPECT_FALSE(item->isSelected()) << c.name;
    }
}

TEST_F(MenuTest, SelectsTheItemWhileTheFingerRestsOnIt) {
    touches().touchBegan(1, {160, 240});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The finger is still down but off the item, so the normal picture has to come back before the
    // touch ends.
    touches().touchMoved(1, {300, 400});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    touches().touchCancelled(1);
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, DisabledItemsAndMenusLetTheTouchThrough) {
    auto* below = createAutoreleased<TouchCountingLayer>();
    below->setTouchEnabled(true);
    // Order -1 puts the layer beneath the menu, so it counts the touches that the menu leaves
    // alone.
    scene->addChild(below, -1);
    step();

    item->setEnabled(false);
    tap({160, 240});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(below->began, 1);

    // What was switched off before is switched on again first, so that there is one reason at a
    // time for the touch to pass.
    item->setEnabled(true);
    menu->setEnabled(false);
    tap({160, 240});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(below->began, 2);

    menu->setEnabled(true);
    item->setVisible(false);
    tap({160, 240});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(below->began, 3);

    item->setVisible(true);
    tap({160, 240});
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_EQ(below->began, 3) << "the menu swallows the touches it takes";
}

TEST_F(MenuTest, TheTopmostOfOverlappingItemsIsActivated) {
    auto* upper = MenuItemSprite::create(box(100, 40));
    // The upper item covers x 130-230 and the fixture's item 110-210. The tap at 190 lies on both
    // and goes to the one added later; the tap at 115 lies on the lower item alone.
    upper->setPosition({180, 240});
    int upperActivated = 0;
    upper->setCallback([&](Node*) { ++upperActivated; });
    menu->addChild(upper);
    tap({190, 240});
    EXPECT_EQ(upperActivated, 1);
    EXPECT_TRUE(activated.empty());
    tap({115, 240});
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, ACallbackMayRemoveTheWholeMenu) {
    // The menu is removed while it is still handling the very touch that activated the item, so it
    // has to last until that is done.
    item->setCallback([this](Node*) { menu->removeFromParent(); });
    tap({160, 240});
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap({160, 240});  // nothing left to answer; must not touch freed memory
}

TEST_F(MenuTest, MemberFunctionTargets) {
    struct Receiver {
        void pushed(Node* sender) { last = sender; }
        Node* last = nullptr;
    } receiver;
    // The receiver is a local object passed by address, so it has to be alive whenever the item is
    // activated.
    item->setTarget(&receiver, &Receiver::pushed);
    tap({160, 240});
    EXPECT_EQ(receiver.last, item);
}

TEST_F(MenuTest, DisabledImageShowsOnlyWhileDisabled) {
    Node* disabled = box(100, 40);
    item->setDisabledImage(disabled);
    // The item is enabled when it gets this image, so the image has to be hidden at once and not
    // only at the next change of state.
    EXPECT_FALSE(disabled->isVisible());
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Replacing the normal image keeps one child per image and takes the new size.
    item->setEnabled(true);
    item->setNormalImage(box(50, 20));
    EXPECT_EQ(item->getContentSize(), Size(50, 20));
    // Normal, selected and disabled image make three; the replaced one would be a fourth if it
    // stayed a child.
    EXPECT_EQ(item->getChildrenCount(), 3u);
}

TEST_F(MenuTest, LabelItemsTakeTheDisabledColourAndGetBackTheirTint) {
    Node* label = box(80, 20);
    // The tint is set before the item is made. Disabling paints over it, so the item has to
    // remember it to bring it back.
    label->setColor({10, 20, 30});
    auto* labelItem = MenuItemLabel::create(label);
    labelItem->setDisabledColor({1, 2, 3});
    labelItem->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(1, 2, 3));
    labelItem->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
    labelItem->selected();
    EXPECT_FLOAT_EQ(labelItem->getScale(), MenuItemLabel::kPressedScale);
    labelItem->unselected();
    EXPECT_FLOAT_EQ(labelItem->getScale(), 1.0f);
}

} // namespace
} // namespace ui_test
