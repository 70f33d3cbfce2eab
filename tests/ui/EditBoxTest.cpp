/*
 * Drives an EditBox through typing, deleting, focus changes, composing and confirming, and checks
 * the text it holds, what its label child shows and what it reports. The fixture puts one box into
 * the scene and gives it a delegate that logs its calls as strings, while a listener logs the
 * boxes that take the focus. Both logs keep the order of the calls, so the tests compare whole
 * sequences and an extra or misplaced report fails them.
 */
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/EditBoxDelegate.h"

using namespace engine;

namespace ui_test {
namespace {

// Writes down what the box tells its delegate, in order.
class RecordingDelegate final : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed " + text); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

class EditBoxTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // The listener belongs to the class, not to one box, so it also hears of a second box that
        // a test adds. A null entry in the log means that the focus was given up and no box took
        // it.
        EditBox::setFocusListener([this](EditBox* box) { focusChanges.push_back(box); });
        box = EditBox::create({200, 30}, nullptr);
        box->setPosition({60, 200});  // covers x 60-260, y 200-230
        box->setDelegate(&delegate);
        scene->addChild(box);
        step();
    }

    // Walks the direct children and returns the first LabelTTF, or null if there is none. Tests
    // look the label up again for each check instead of keeping a pointer.
    LabelTTF* label() const {
        for (const auto& child : box->getChildren()) {
            if (auto* found = dynamic_cast<LabelTTF*>(child.get())) return found;
        }
        return nullptr;
    }

    EditBox* box = nullptr;
    RecordingDelegate delegate;
    std::vector<EditBox*> focusChanges;
};

TEST_F(EditBoxTest, TheLimitCountsCharactersAndCutsOnlyBetweenThem) {
    struct Case {
        const char* name;
        int maxLength;
        std::vector<std::string> typed;
        std::string expected;
    };
    // With a limit of 4, "あいう" takes three places, so only the first character of "えお" still fits.
    // In the malformed case the stray byte and the unfinished character are dropped, "a" takes one
    // place of 3 and "bc" the other two.
    const std::vector<Case> cases = {
        {"kanji count as one", 4, {"あいう", "えお"}, "あいうえ"},
        {"a full box takes nothing", 2, {"ab", "c", "d"}, "ab"},
        {"four-byte characters", 2, {"🍎🍊🍋"}, "🍎🍊"},
        {"no limit", 0, {"とても長い店の名前です"}, "とても長い店の名前です"},
        {"control characters and tabs dropped", 8, {"a\tb\nc\x7f"}, "abc"},
        {"malformed bytes dropped, not counted", 3, {"a\xff\xe3\x81", "bcd"}, "abc"},
    };
    for (const Case& c : cases) {
        // One box serves all cases; text left from the case before would use up part of the new
        // limit.
        box->setText("");
        box->setMaxLength(c.maxLength);
        for (const std::string& text : c.typed) box->insertText(text);
        EXPECT_EQ(box->getText(), c.expected) << c.name;
    }
}

TEST_F(EditBoxTest, TextAlreadyThereIsCutToANewLimit) {
    // Seven characters are held when the limit of 4 arrives, so setting it has to cut at once. The
    // later setText shows that the limit stays in force.
    box->setText("ロイヤル雑貨店");
    box->setMaxLength(4);
    EXPECT_EQ(box->getText(), "ロイヤル");
    box->setText("トロメリア商会");
    EXPECT_EQ(box->getText(), "トロメリ");
}

TEST_F(EditBoxTest, BackspaceTakesAWholeCharacter) {
    // The characters take one, three and four bytes in UTF-8, so deleting a fixed number of bytes
    // would leave a broken one behind.
    box->insertText("aあ🍎");
    const std::vector<std::string> after = {"aあ", "a", "", ""};
    for (const std::string& expected : after) {
        box->deleteBackward();
        EXPECT_EQ(box->getText(), expected);
    }
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"changed aあ🍎", "changed aあ", "changed a", "changed "}))
        << "deleting from an empty box changes nothing";
}

TEST_F(EditBoxTest, ATapGivesTheFocusAndOnlyOneBoxHoldsIt) {
    tap({100, 215});
    EXPECT_TRUE(box->isFocused());
    EXPECT_EQ(EditBox::focused(), box);

    // This box gets no delegate, so the events checked below come from the first box alone.
    auto* other = EditBox::create({200, 30}, nullptr);
    other->setPosition({60, 100});
    scene->addChild(other);
    step();
    tap({100, 115});
    EXPECT_TRUE(other->isFocused());
    EXPECT_FALSE(box->isFocused());
    // A focus that moves straight to another box is reported once, with the new box and no null in
    // between.
    EXPECT_EQ(focusChanges, (std::vector<EditBox*>{box, other}));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "end"}));

    box->setEnabled(false);
    tap({100, 215});
    EXPECT_TRUE(other->isFocused()) << "a disabled box takes no focus";
}

TEST_F(EditBoxTest, ReturnEndsTheEditingThenReportsTheReturn) {
    box->setReturnType(EditBox::ReturnType::Done);
    box->finishEditing();
    EXPECT_TRUE(delegate.events.empty()) << "a box without the focus has nothing to finish";

    box->focus();
    box->insertText("店");
    box->finishEditing();
    EXPECT_FALSE(box->isFocused());
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "changed 店", "end", "return"}));
    EXPECT_EQ(focusChanges, (std::vector<EditBox*>{box, nullptr}));
    EXPECT_EQ(box->getReturnType(), EditBox::ReturnType::Done);
}

TEST_F(EditBoxTest, ABoxLeavingTheScreenGivesUpTheFocus) {
    box->focus();
    // Nothing ends the editing here; the removal alone has to clear the static focus, or focused()
    // would go on naming a box outside the scene.
    box->removeFromParent();
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_EQ(focusChanges, (std::vector<EditBox*>{box, nullptr}));
}

TEST_F(EditBoxTest, ShowsThePlaceholderTheTextAndTheTextBeingComposed) {
    ASSERT_NE(label(), nullptr);
    box->setPlaceholder("お店の名前");
    box->setPlaceholderFontColor({128, 128, 128});
    box->setFontColor({64, 32, 0});
    EXPECT_EQ(label()->getString(), "お店の名前");
    EXPECT_EQ(label()->getColor(), Color3B(128, 128, 128));

    box->insertText("花");
    box->setMarkedText("や");
    EXPECT_EQ(label()->getString(), "花や");
    EXPECT_EQ(label()->getColor(), Color3B(64, 32, 0));
    EXPECT_EQ(box->getText(), "花") << "composed text is not part of the text";

    // Typed text replaces the text being composed: "や" goes and "屋" follows "花".
    box->insertText("屋");
    EXPECT_EQ(box->getMarkedText(), "");
    EXPECT_EQ(label()->getString(), "花屋");
    EXPECT_EQ(box->getFontColor(), Color3B(64, 32, 0));
}

TEST_F(EditBoxTest, ConfirmingTakesInTheWordBeingComposedOnceAndEndsTheEditing) {
    box->setMaxLength(3);
    box->focus();
    box->insertText("花");
    // One place of the three is taken, the line break is dropped, and of "やさん" only "やさ" fits,
    // which gives "花やさ".
    box->setMarkedText("やさん\n");
    delegate.events.clear();
    box->commitEditing();
    EXPECT_EQ(box->getText(), "花やさ") << "cleaned and cut at the limit like typed text";
    EXPECT_EQ(box->getMarkedText(), "");
    EXPECT_FALSE(box->isFocused());
    // Unlike finishEditing, commitEditing reports no "return".
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"changed 花やさ", "end"}));
    EXPECT_EQ(focusChanges.back(), nullptr) << "the input method is told to stop";

    box->commitEditing();
    EXPECT_EQ(box->getText(), "花やさ") << "nothing twice";
}

TEST_F(EditBoxTest, TextSetByTheGameIsCleanedAndCutLikeTypedText) {
    box->setMaxLength(3);
    // The two bytes after "名" begin a three-byte character that is not completed. Without them and
    // the tab four characters remain, and the limit of 3 cuts off "後".
    box->setText(std::string("店\t名\xE5\xBA前後"));
    EXPECT_EQ(box->getText(), "店名前");
}

} // namespace
} // namespace ui_test
