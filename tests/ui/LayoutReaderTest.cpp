#include <fstream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Layer.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutBinding.h"
#include "tests/base/TempDirectory.h"

using namespace engine;

namespace ui_test {
namespace {

// Every owner writes "<who> <what> <name>" into one shared journal, so the order across owners shows.
class JournalOwner : public LayoutOwner {
public:
    JournalOwner(std::string who, std::vector<std::string>& journal) : mWho(std::move(who)), mJournal(&journal) {}

    bool onAssignMember(Ref* target, const char* name, Node* node) override {
        mJournal->push_back(mWho + " member " + name);
        targets.push_back(target);
        members.push_back(node);
        return true;
    }
    LayoutHandler onResolveHandler(Ref*, const char* name) override {
        mJournal->push_back(mWho + " handler " + name);
        std::string handlerName = name;
        return [this, handlerName](Node* sender, ControlEvent event) {
            calls.push_back({handlerName, sender, event});
        };
    }
    void onLayoutLoaded() override { mJournal->push_back(mWho + " loaded"); }

    struct Call {
        std::string name;
        Node* sender;
        ControlEvent event;
        bool operator==(const Call&) const = default;
    };
    std::vector<Ref*> targets;
    std::vector<Node*> members;
    std::vector<Call> calls;

private:
    std::string mWho;
    std::vector<std::string>* mJournal;
};

// A window class of the game's kind: a layer that owns the names inside it.
class Panel final : public Layer, public JournalOwner {
public:
    static std::vector<std::string>* journal;
    Panel() : JournalOwner("panel", *journal) {}
};
std::vector<std::string>* Panel::journal = nullptr;

class LayoutReaderTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Panel::journal = &journal;
        LayoutReader::registerLoader("Panel", [] { return static_cast<Node*>(createAutoreleased<Panel>()); });
        Log::setErrorSink([this](const std::string& line) { errors.push_back(line); });
    }

    std::vector<std::string> journal;
    std::vector<std::string> errors;
    JournalOwner owner{"owner", journal};
};

TEST_F(LayoutReaderTest, NamesGoToTheNearestClassAndAreHandedOverOnlyOnceTheTreeIsBuilt) {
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
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "owner handler onOuterButtonPushed",
                           "owner handler onInnerButtonPushed",
                           "owner handler onInnerButtonDown",
                           "owner member mpOuterButton",
                           "panel member mpInnerLabel",
                           "owner member mpInnerButton",
                           "owner member mpPanel",
                           "owner member mpRoot",
                           "panel loaded",
                           "owner loaded",
                       }));
    EXPECT_TRUE(errors.empty());

    ASSERT_EQ(root->getChildrenCount(), 2u);
    auto* panel = dynamic_cast<Panel*>(root->getChildren()[1].get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->targets, std::vector<Ref*>{panel}) << "a class hears its own node as the target";
    EXPECT_EQ(owner.targets, std::vector<Ref*>(4, nullptr)) << "the given owner is not a Ref";
    EXPECT_EQ(owner.members.back(), root);

    // The resolved handlers are installed on the buttons for their events.
    auto* outer = dynamic_cast<ControlButton*>(owner.members[0]);
    auto* inner = dynamic_cast<ControlButton*>(owner.members[1]);
    ASSERT_TRUE(outer && inner);
    outer->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    inner->sendActionsForControlEvents(ControlEvent::TouchDown | ControlEvent::TouchUpInside);
    using Call = JournalOwner::Call;
    EXPECT_EQ(owner.calls, (std::vector<Call>{{"onOuterButtonPushed", outer, ControlEvent::TouchUpInside},
                                              {"onInnerButtonDown", inner, ControlEvent::TouchDown},
                                              {"onInnerButtonPushed", inner, ControlEvent::TouchUpInside}}));
}

// Binds the way the game's windows do, so the error lines point into this file.
class BindingOwner final : public LayoutOwner {
public:
    bool onAssignMember(Ref*, const char* name, Node* node) override {
        return bindLayoutMember(name, "mpTextLabel", node, mpTextLabel) ||
               bindLayoutMember(name, "mpNextButton", node, mpNextButton);
    }
    void onLayoutLoaded() override {
        loaded = true;
        requireLayoutMember(mpNextButton, "mpNextButton");
    }
    LabelTTF* mpTextLabel = nullptr;
    ControlButton* mpNextButton = nullptr;
    bool loaded = false;
};

TEST_F(LayoutReaderTest, AKnownMemberOfTheWrongKindOrMissingIsLoggedWhereTheOwnerBindsIt) {
    BindingOwner binding;
    const char* text = R"({"layout": 1, "root": {"type": "Node", "children": [
        {"type": "Sprite", "memberName": "mpTextLabel"},
        {"type": "Node", "memberName": "mpSomethingElse"}
    ]}})";
    ASSERT_NE(LayoutReader::readFromString(text, &binding), nullptr);
    EXPECT_TRUE(binding.loaded);
    EXPECT_EQ(binding.mpTextLabel, nullptr);
    ASSERT_EQ(errors.size(), 2u) << "an unknown name is no error";
    for (const auto& [line, message] : {std::pair{errors[0], "layout member mpTextLabel is of the wrong kind"},
                                        std::pair{errors[1], "layout member mpNextButton is missing"}}) {
        EXPECT_EQ(line.rfind("LayoutReaderTest.cpp:", 0), 0u) << line;
        EXPECT_NE(line.find(message), std::string::npos) << line;
    }
    EXPECT_NE(errors[0].find("onAssignMember"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("onLayoutLoaded"), std::string::npos) << errors[1];
}

TEST_F(LayoutReaderTest, AFaultyFileIsRefusedWholeAndNoOwnerHearsOfIt) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each sits in a tree whose first part is sound, so a half-applied file would show.
    auto inTree = [](const std::string& entry) {
        return R"({"layout": 1, "root": {"type": "Layer", "customClass": "Panel", "children": [
            {"type": "Node", "memberName": "mpFine", "children": []}, )" + entry + "]}}";
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"layout\": 1,"},
        {"not an object", "[1]"},
        {"another version", R"({"layout": 2, "root": {"type": "Node"}})"},
        {"no root", R"({"layout": 1})"},
        {"entry without type", inTree(R"({"memberName": "mpX"})")},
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
        journal.clear();
        errors.clear();
        EXPECT_EQ(LayoutReader::readFromString(c.text, &owner), nullptr) << c.name;
        EXPECT_FALSE(LayoutReader::lastError().empty()) << c.name;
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
    EXPECT_EQ(window->convertToWorldSpace({0, 0}), engine::Vec2(85, 200));
    EXPECT_EQ(window->convertToWorldSpace({150, 80}), engine::Vec2(160, 240));
}

class LayoutFilesTest : public LayoutReaderTest {
protected:
    void SetUp() override {
        LayoutReaderTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.file(name)) << text; }

    testing_support::TempDirectory dir;
};

TEST_F(LayoutFilesTest, NestedFilesAreReadByBaseNameAndTheirNamesGoToTheClassAroundThem) {
    write("StatusBar.layout", R"({"layout": 1, "root": {"type": "Node", "size": [320, 40], "children": [
        {"type": "LabelTTF", "memberName": "mpMoneyLabel", "text": "1200G"}]}})");
    write("Window.layout", R"({"layout": 1, "root": {"type": "Layer", "customClass": "Panel", "children": [
        {"type": "Layout", "file": "StatusBar", "memberName": "mpStatusBar", "position": [0, 440]}]}})");
    Node* root = LayoutReader::read("Window", &owner);
    ASSERT_NE(root, nullptr) << LayoutReader::lastError();
    EXPECT_EQ(journal, (std::vector<std::string>{"panel member mpMoneyLabel", "panel member mpStatusBar",
                                                 "panel loaded", "owner loaded"}));
    auto* panel = dynamic_cast<Panel*>(root);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->members.size(), 2u);
    EXPECT_EQ(panel->members[1]->getPosition(), Vec2(0, 440)) << "the entry's properties apply to the nested root";
    EXPECT_EQ(panel->members[1]->getContentSize(), Size(320, 40));
    EXPECT_EQ(dynamic_cast<LabelTTF*>(panel->members[0])->getString(), "1200G");
    EXPECT_NE(LayoutReader::read("Window.layout"), nullptr) << "the extension may be given";
}

TEST_F(LayoutFilesTest, AFileThatIncludesItselfIsRefused) {
    write("Ping.layout", R"({"layout": 1, "root": {"type": "Node", "children": [{"type": "Layout", "file": "Pong"}]}})");
    write("Pong.layout", R"({"layout": 1, "root": {"type": "Node", "children": [{"type": "Layout", "file": "Ping"}]}})");
    EXPECT_EQ(LayoutReader::read("Ping", &owner), nullptr);
    EXPECT_NE(LayoutReader::lastError().find("includes itself"), std::string::npos) << LayoutReader::lastError();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace ui_test
