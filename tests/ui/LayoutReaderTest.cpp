/*
 * Checks how LayoutReader builds a node tree from JSON, given as a string or a file, and hands the
 * named nodes to their owners. An owner declares its member slots and handlers in describeLayout
 * and hears onLayoutLoaded once a layout is accepted. The test owners write into a shared journal
 * and an error sink collects the log lines, so a refused layout can be seen to return null, log
 * one error and leave its owners alone. The file tests write their layouts into a temporary
 * directory that serves as the search path.
 */
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutBinder.h"
#include "tests/base/TempDirectory.h"

using namespace engine;

namespace ui_test {
namespace {

// Declares the names it is told to, every member as a plain node, and writes "<who> loaded" into a
// journal shared by all owners, so the order across owners shows.
class JournalOwner : public LayoutOwner {
public:
    // The journal is kept by pointer and shared, so it has to outlive the owner.
    JournalOwner(std::string who, std::vector<std::string>& journal, std::vector<std::string> memberNames = {},
                 std::vector<std::string> handlerNames = {})
        : mWho(std::move(who)), mJournal(&journal), mHandlerNames(std::move(handlerNames)) {
        // Each name becomes a key with a null slot, so a slot that is still null after a read was
        // not filled.
        for (std::string& name : memberNames) members[std::move(name)] = nullptr;
    }

    // The slots live in a std::map, whose elements do not move, so a reference given to the binder
    // stays good while the entry exists. As plain Node pointers they take a node of whatever type.
    void describeLayout(LayoutBinder& binder) override {
        for (auto& [name, slot] : members) binder.member(name.c_str(), slot);
        for (const std::string& name : mHandlerNames) {
            // The lambda keeps its own copy of the name, so one body serves all handlers and the
            // log still tells them apart. It also holds this, so the owner must be alive when a
            // button sends an event.
            binder.handler(name.c_str(), [this, name](Node* sender, ControlEvent event) {
                calls.push_back({name, sender, event});
            });
        }
    }
    void onLayoutLoaded() override { mJournal->push_back(mWho + " loaded"); }

    struct Call {
        std::string name;
        Node* sender;
        ControlEvent event;
        // Lets EXPECT_EQ compare whole lists of calls, with name, sender and event together.
        bool operator==(const Call&) const = default;
    };
    std::map<std::string, Node*> members;
    std::vector<Call> calls;

private:
    std::string mWho;
    std::vector<std::string>* mJournal;
    std::vector<std::string> mHandlerNames;
};

// A window class of the game's kind: a layer that owns the names inside it.
class Panel final : public Layer, public JournalOwner {
public:
    // Static because the registered loader makes a Panel without arguments, which leaves the
    // constructor no other way to get these. It dereferences the journal, so SetUp has to set it
    // before a panel is made.
    static std::vector<std::string>* journal;
    // The members every panel made from now on declares.
    static std::vector<std::string> declared;
    Panel() : JournalOwner("panel", *journal, declared) {}
};
std::vector<std::string>* Panel::journal = nullptr;
std::vector<std::string> Panel::declared;

class LayoutReaderTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Panel::journal = &journal;
        // Statics outlive a fixture and a test may declare other names, so both are set afresh for
        // each test.
        Panel::declared = {"mpInnerLabel"};
        LayoutReader::registerLoader("Panel", [] { return static_cast<Node*>(createAutoreleased<Panel>()); });
        Log::setErrorSink([this](const std::string& line) { errors.push_back(line); });
    }

    std::vector<std::string> journal;
    std::vector<std::string> errors;
    JournalOwner owner{"owner", journal, {"mpRoot", "mpOuterButton", "mpInnerButton", "mpPanel"},
                       {"onOuterButtonPushed", "onInnerButtonPushed", "onInnerButtonDown"}};
};

TEST_F(LayoutReaderTest, NamesGoToTheNearestClassAndAreHandedOverOnlyOnceTheTreeIsBuilt) {
    // mpInnerLabel lies inside the Panel and goes to it. mpInnerButton lies there too, but its
    // "target" sends the name and both handlers to the owner given to the read. mpPanel names the
    // panel itself, so it belongs to the class around it, which is again the owner.
    const char* text = R"({"layout": 1, "root": {"type": "Layer", "memberName": "mpRoot", "children": [
        {"type": "ControlButton", "memberName": "mpOuterButton", "selector": "onOuterButtonPushed"},
        {"type": "Layer", "customClass": "Panel", "memberName": "mpPanel", "children": [
            {"type": "LabelTTF", "memberName": "mpInnerLabel"},
            {"type": "ControlButton", "memberName": "mpInnerButton", "target": "owner",
             "selector": "onInnerButtonPushed", "handlers": {"touchDown": "onInnerButtonDown"}}
        ]}
    ]}})";
    Node* root = LayoutReader::readFromString(text, &owner);
    ASSERT_NE(root, nullptr) << LayoutReader::lastError();
    // The inner class hears first, so the panel has been told when the owner's turn comes.
    EXPECT_EQ(journal, (std::vector<std::string>{"panel loaded", "owner loaded"}));
    EXPECT_TRUE(errors.empty());

    ASSERT_EQ(root->getChildrenCount(), 2u);
    auto* panel = dynamic_cast<Panel*>(root->getChildren()[1].get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->members.at("mpInnerLabel"), panel->getChildren()[0].get());
    EXPECT_EQ(owner.members.at("mpRoot"), root);
    EXPECT_EQ(owner.members.at("mpPanel"), panel);

    // The handlers are installed on the buttons for their events.
    auto* outer = dynamic_cast<ControlButton*>(owner.members.at("mpOuterButton"));
    auto* inner = dynamic_cast<ControlButton*>(owner.members.at("mpInnerButton"));
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(inner->getParent(), panel) << "\"target\": \"owner\" sends the names on, not the node";
    outer->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    // Both events go out in one call, yet each handler gets its own single event and not the
    // combined value. "selector" answers TouchUpInside, while "handlers" ties a name to the event
    // given as its key.
    inner->sendActionsForControlEvents(ControlEvent::TouchDown | ControlEvent::TouchUpInside);
    using Call = JournalOwner::Call;
    EXPECT_EQ(owner.calls, (std::vector<Call>{{"onOuterButtonPushed", outer, ControlEvent::TouchUpInside},
                                              {"onInnerButtonDown", inner, ControlEvent::TouchDown},
                                              {"onInnerButtonPushed", inner, ControlEvent::TouchUpInside}}));
}

// An owner of the game's kind: typed members and a member-function handler.
class TypedOwner final : public LayoutOwner {
public:
    // The slots are typed pointers here, so the binder can refuse a node of another type: a Sprite
    // named mpTextLabel is one of the cases below.
    void describeLayout(LayoutBinder& binder) override {
        binder.member("mpTextLabel", mpTextLabel);
        binder.member("mpNextButton", mpNextButton);
        binder.handler("onNextButtonPushed", this, &TypedOwner::onNextButtonPushed);
    }
    void onLayoutLoaded() override { loaded = true; }
    void onNextButtonPushed(Node*, ControlEvent) { ++pushed; }

    LabelTTF* mpTextLabel = nullptr;
    ControlButton* mpNextButton = nullptr;
    bool loaded = false;
    int pushed = 0;
};

TEST_F(LayoutReaderTest, AFileThatDoesNotMatchItsOwnersDeclarationIsRefusedNamingTheFileAndTheKey) {
    // The frame exists, so the case that gives a label a "frame" can fail only on the key and not
    // on a missing picture.
    testing_support::addPlainFrame("button.png", 20, 20);
    // Sets two entries side by side under a plain Node. The extra text is added right behind the
    // second entry, so it has to bring its own leading comma.
    auto file = [](const std::string& label, const std::string& button, const std::string& extra = "") {
        return R"({"layout": 1, "root": {"type": "Node", "children": [)" + label + ", " + button + extra + "]}}";
    };
    // The two sound entries satisfy TypedOwner completely. A case replaces one of them or adds a
    // third, so that a single thing is wrong with it.
    const std::string label = R"({"type": "LabelTTF", "memberName": "mpTextLabel"})";
    const std::string button = R"({"type": "ControlButton", "memberName": "mpNextButton", "selector": "onNextButtonPushed"})";
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // The expected texts are parts of the error line, found by search. "colour" and "tilte" are
    // misspelled on purpose. In the case of the missing member a nameless Node takes the button's
    // place, so nothing fills mpNextButton.
    const std::vector<Case> cases = {
        {"unknown key", file(R"({"type": "LabelTTF", "memberName": "mpTextLabel", "colour": [1, 2, 3]})", button),
         R"(unknown key "colour" in a LabelTTF entry)"},
        {"key of another type", file(R"({"type": "LabelTTF", "memberName": "mpTextLabel", "frame": "button.png"})", button),
         R"(unknown key "frame")"},
        {"unknown key in a button state",
         file(label, R"({"type": "ControlButton", "memberName": "mpNextButton", "states": {"highlighted": {"tilte": "x"}}})"),
         R"(unknown key "tilte" in "states" highlighted)"},
        {"missing atlas frame", file(label, button, R"(, {"type": "Sprite", "frame": "nowhere.png"})"),
         R"("frame" names "nowhere.png", which is no atlas frame and no image file)"},
        {"missing button background",
         file(label, R"({"type": "ControlButton", "memberName": "mpNextButton", "background": "gone.png"})"),
         R"("background" names "gone.png")"},
        {"member of the wrong type", file(R"({"type": "Sprite", "memberName": "mpTextLabel"})", button),
         R"("memberName" mpTextLabel is of the wrong kind for the owner)"},
        {"declared member missing", file(label, R"({"type": "Node"})"),
         R"("memberName" mpNextButton, declared by the owner, is missing)"},
        {"undeclared member", file(label, button, R"(, {"type": "Node", "memberName": "mpStray"})"),
         R"("memberName" mpStray is not a member the owner declares)"},
        {"undeclared handler",
         file(label, R"({"type": "ControlButton", "memberName": "mpNextButton", "selector": "onBackButtonPushed"})"),
         R"("selector" onBackButtonPushed is not a handler the owner declares)"},
        {"undeclared event handler",
         file(label, R"({"type": "ControlButton", "memberName": "mpNextButton", "handlers": {"touchDown": "onDown"}})"),
         R"("handlers" onDown is not a handler the owner declares)"},
        {"member named twice", file(label, button, R"(, {"type": "LabelTTF", "memberName": "mpTextLabel"})"),
         R"("memberName" mpTextLabel is named twice)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        // A new owner for each case starts with null slots, so a slot filled by a refused file
        // cannot be mistaken for a leftover.
        TypedOwner typed;
        EXPECT_EQ(LayoutReader::readFromString(c.text, &typed), nullptr);
        EXPECT_FALSE(typed.loaded);
        EXPECT_EQ(typed.mpTextLabel, nullptr) << "no slot is filled from a refused file";
        EXPECT_EQ(typed.mpNextButton, nullptr);
        // Has to be an ASSERT, because the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("layout (text): (text): "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }

    // The counterpart to the cases: the two sound entries alone must load, or the refusals above
    // could come from the frame that file() puts around them.
    TypedOwner typed;
    errors.clear();
    ASSERT_NE(LayoutReader::readFromString(file(label, button), &typed), nullptr) << LayoutReader::lastError();
    EXPECT_TRUE(typed.loaded);
    ASSERT_TRUE(typed.mpTextLabel && typed.mpNextButton);
    typed.mpNextButton->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(typed.pushed, 1);
    EXPECT_TRUE(errors.empty());
    step();  // the refused trees are dropped with the pool
}

TEST_F(LayoutReaderTest, AFaultyFileIsRefusedWholeAndNoOwnerHearsOfIt) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each sits in a tree whose first part is sound, so a half-applied file would show.
    auto inTree = [](const std::string& entry) {
        // The root is a Panel because its onLayoutLoaded writes into the journal, so a class told
        // about a refused file would leave a line there.
        return R"({"layout": 1, "root": {"type": "Layer", "customClass": "Panel", "children": [
            {"type": "Node", "memberName": "mpFine", "children": []}, )" + entry + "]}}";
    };
    // The first four stand without inTree because their fault lies in the outermost part of the
    // text: its syntax, its kind, its version or its root.
    const std::vector<Case> cases = {
        {"not JSON", "{\"layout\": 1,"},
        {"not an object", "[1]"},
        {"another version", R"({"layout": 2, "root": {"type": "Node"}})"},
        {"no root", R"({"layout": 1})"},
        {"entry without type", inTree(R"({"memberName": "mpFine"})")},
        {"unknown type", inTree(R"({"type": "Widget"})")},
        {"class without loader", inTree(R"({"type": "Layer", "customClass": "Nobody"})")},
        {"class of another type", inTree(R"({"type": "Sprite", "customClass": "Panel"})")},
        {"point of one number", inTree(R"({"type": "Node", "position": [1]})")},
        {"colour out of range", inTree(R"({"type": "Node", "color": [0, 300, 0]})")},
        {"negative size", inTree(R"({"type": "Node", "size": [-1, 4]})")},
        {"unknown choice", inTree(R"({"type": "LabelTTF", "hAlign": "middle"})")},
        {"unknown event", inTree(R"({"type": "ControlButton", "handlers": {"tap": "onXButtonPushed"}})")},
        {"nested layout without file", inTree(R"({"type": "Layout"})")},
        {"missing nested file", inTree(R"({"type": "Layout", "file": "NoSuchLayout"})")},
    };
    for (const Case& c : cases) {
        // The owner, the journal and the errors are shared by the cases, so what one case logged
        // must not count for the next.
        journal.clear();
        errors.clear();
        EXPECT_EQ(LayoutReader::readFromString(c.text, &owner), nullptr) << c.name;
        EXPECT_FALSE(LayoutReader::lastError().empty()) << c.name;
        // The message checks for an empty journal before it takes the first line, since front() on
        // an empty vector is undefined.
        EXPECT_TRUE(journal.empty()) << c.name << ": " << (journal.empty() ? "" : journal.front());
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find("layout (text): "), std::string::npos) << errors[0];
    }
    step();  // the refused trees are dropped with the pool
}

TEST_F(LayoutReaderTest, ALayerWithAnAnchorAndASizeStandsAndScalesOnItsAnchor) {
    struct Case {
        const char* what;
        const char* entry;
        engine::Vec2 expectedLowerLeft;
    };
    // The lower left corner is the position less anchor times size. The hung panel gives 480 - 1 *
    // 100 = 380, the centred window 160 - 150 = 10 and 240 - 80 = 160. Without a size, or with
    // "ignoreAnchor", the corner stands on the position itself.
    const Case cases[] = {
        {"a panel hung from the top edge", R"("anchor": [0, 1], "size": [320, 100], "position": [0, 480])", {0, 380}},
        {"a window on its centre", R"("anchor": [0.5, 0.5], "size": [300, 160], "position": [160, 240])", {10, 160}},
        {"no size: the layer's own way", R"("anchor": [0.5, 0.5], "position": [10, 20])", {10, 20}},
        {"asked to ignore the anchor", R"("anchor": [0, 1], "size": [320, 100], "position": [0, 480], "ignoreAnchor": true)",
         {0, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = std::string(R"({"layout": 1, "root": {"type": "Layer", )") + c.entry + "}}";
        Node* layer = LayoutReader::readFromString(text);
        ASSERT_NE(layer, nullptr) << LayoutReader::lastError();
        EXPECT_EQ(layer->convertToWorldSpace({0, 0}), c.expectedLowerLeft);
    }
    // Opening from scale 0, the window grows out of its centre.
    Node* window = LayoutReader::readFromString(
        R"({"layout": 1, "root": {"type": "Layer", "anchor": [0.5, 0.5], "size": [300, 160], "position": [160, 240], "scale": 0.5}})");
    ASSERT_NE(window, nullptr);
    // At scale 0.5 the window is 150 by 80 on the screen, so its corner lies 75 and 40 from the
    // centre: 160 - 75 = 85 and 240 - 40 = 200. The middle, (150, 80) in the window's own points,
    // stays on the position.
    EXPECT_EQ(window->convertToWorldSpace({0, 0}), engine::Vec2(85, 200));
    EXPECT_EQ(window->convertToWorldSpace({150, 80}), engine::Vec2(160, 240));
}

class LayoutFilesTest : public LayoutReaderTest {
protected:
    void SetUp() override {
        LayoutReaderTest::SetUp();
        // The temporary directory is the one search path given, so a bare name such as "Window"
        // leads to the file the test has written there.
        FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next read. A file of the same name is replaced.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.file(name)) << text; }

    testing_support::TempDirectory dir;
};

TEST_F(LayoutFilesTest, NestedFilesAreReadByBaseNameAndTheirNamesGoToTheClassAroundThem) {
    // The status bar names no class of its own, so its mpMoneyLabel goes to the Panel of the
    // window that includes it.
    write("StatusBar.layout", R"({"layout": 1, "root": {"type": "Node", "size": [320, 40], "children": [
        {"type": "LabelTTF", "memberName": "mpMoneyLabel", "text": "1200G"}]}})");
    write("Window.layout", R"({"layout": 1, "root": {"type": "Layer", "customClass": "Panel", "children": [
        {"type": "Layout", "file": "StatusBar", "memberName": "mpStatusBar", "position": [0, 440]}]}})");
    // Has to come before the read, because a panel takes the declared names in its constructor.
    Panel::declared = {"mpMoneyLabel", "mpStatusBar"};
    // This owner declares no names. If one from either file were passed on to it instead of the
    // panel, the layout would be refused as naming an undeclared member.
    JournalOwner nobody("owner", journal);
    Node* root = LayoutReader::read("Window", &nobody);
    ASSERT_NE(root, nullptr) << LayoutReader::lastError();
    EXPECT_EQ(journal, (std::vector<std::string>{"panel loaded", "owner loaded"}));
    auto* panel = dynamic_cast<Panel*>(root);
    ASSERT_NE(panel, nullptr);
    Node* bar = panel->members.at("mpStatusBar");
    EXPECT_EQ(bar->getPosition(), Vec2(0, 440)) << "the entry's properties apply to the nested root";
    // The entry gives a position but no size, so the size from the nested file's own root stays.
    EXPECT_EQ(bar->getContentSize(), Size(320, 40));
    EXPECT_EQ(dynamic_cast<LabelTTF*>(panel->members.at("mpMoneyLabel"))->getString(), "1200G");
    EXPECT_NE(LayoutReader::read("Window.layout"), nullptr) << "the extension may be given";
}

// Windows made again each time they open read the same file many times; a file changed in between
// is read as it is now, and a broken one is refused each time.
TEST_F(LayoutFilesTest, EveryReadOfAFileBuildsWhatTheFileHoldsThen) {
    const auto badge = [](const std::string& text) {
        return R"({"layout": 1, "root": {"type": "LabelTTF", "text": ")" + text + R"("}})";
    };
    struct Read {
        std::string file;
        const char* shown;  // null: refused
    };
    // The order matters. Equal texts in a row allow a kept result to be used again, "2" after "1"
    // fails if the old one is still served, the broken text has to be refused both times, and "3"
    // shows that a refusal does not stick to the file name.
    const std::vector<Read> reads{
        {badge("1"), "1"}, {badge("1"), "1"}, {badge("2"), "2"}, {"{not json", nullptr},
        {"{not json", nullptr}, {badge("3"), "3"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.file);
        write("Badge.layout", read.file);
        // A refused read gives null, and dynamic_cast passes null on, so the label is null in that
        // case too.
        auto* label = dynamic_cast<LabelTTF*>(LayoutReader::read("Badge"));
        if (!read.shown) {
            EXPECT_EQ(label, nullptr);
            EXPECT_NE(LayoutReader::lastError().find("not valid JSON"), std::string::npos) << LayoutReader::lastError();
            continue;
        }
        ASSERT_NE(label, nullptr) << LayoutReader::lastError();
        EXPECT_EQ(label->getString(), read.shown);
    }
}

TEST_F(LayoutFilesTest, AFileThatIncludesItselfIsRefused) {
    // The circle runs through two files, so comparing a file only with the one it directly
    // includes would miss it, and the reading would have no end.
    write("Ping.layout", R"({"layout": 1, "root": {"type": "Node", "children": [{"type": "Layout", "file": "Pong"}]}})");
    write("Pong.layout", R"({"layout": 1, "root": {"type": "Node", "children": [{"type": "Layout", "file": "Ping"}]}})");
    EXPECT_EQ(LayoutReader::read("Ping", &owner), nullptr);
    EXPECT_NE(LayoutReader::lastError().find("includes itself"), std::string::npos) << LayoutReader::lastError();
    EXPECT_TRUE(journal.empty());
    // The fault lies two files down, yet it is logged once and not again by each file on the way
    // out.
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace ui_test
