// Every layout-backed class of the game against its real layout, as the build installs it, and the
// real atlases: the file loads with no error line, names exactly what the class declares, and every
// picture it names is an atlas frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutBinder.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/LayoutReader.h"
#include "root/CLayoutRegistry.h"
#include "support/ScreenRects.h"
#include "support/WrappedText.h"
#include "widgets/CCharacterFactory.h"

namespace {

namespace fs = std::filesystem;

// The keys whose string values are pictures, wherever they appear (entries and button states).
const std::set<std::string> kPictureKeys{"frame", "background", "normal", "selected", "disabled"};

// Sets, so a name used several times counts once and two collections compare equal whatever order
// their names were met in.
struct Names {
    std::set<std::string> members;
    std::set<std::string> handlers;
    std::set<std::string> pictures;
};

// What a layout file names, nested layouts included (none of the game's nests another class).
void collect(const nlohmann::json& value, Names& names) {
    if (value.is_array()) {
        for (const auto& item : value) collect(item, names);
        return;
    }
    if (!value.is_object()) return;
    // Every key is tested and every value is then walked as well, so a name is found at any depth.
    // Strings and numbers end the walk, being neither array nor object.
    for (const auto& [key, item] : value.items()) {
        if (key == "memberName" && item.is_string()) names.members.insert(item.get<std::string>());
        if (key == "selector" && item.is_string()) names.handlers.insert(item.get<std::string>());
        if (key == "handlers" && item.is_object()) {
            // The names are the values of this object, not its keys. Each value must be a string,
            // as get throws on any other type.
            for (const auto& handler : item) names.handlers.insert(handler.get<std::string>());
        }
        if (kPictureKeys.count(key) && item.is_string()) names.pictures.insert(item.get<std::string>());
        if (key == "file" && item.is_string()) {
            // A nested layout is named without its extension. If the file can't be read it adds no
            // names here. The parse is told not to throw: bad text gives a discarded value, which
            // is neither array nor object, so collect returns at once.
            const auto text = engine::FileUtils::getInstance()->readFile(item.get<std::string>() + ".layout");
            if (text) collect(nlohmann::json::parse(*text, nullptr, false), names);
        }
        collect(item, names);
    }
}

void expectAtlasPictures(const Names& named) {
    // A non-fatal check, so one run lists every missing picture rather than only the first.
    for (const std::string& picture : named.pictures) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture), nullptr)
            << picture << " is in no atlas";
    }
}

// Every label below the node that writes its text into a box of its own.
void collectBoxedLabels(const engine::Node* node, std::vector<const engine::LabelTTF*>& labels) {
    for (const auto& child : node->getChildren()) {
        const auto* label = dynamic_cast<const engine::LabelTTF*>(child.get());
        // The cast gives null for nodes that are not labels. A width of 0 counts as having no box,
        // and a box with no text has nothing to check.
        if (label && label->getDimensions().width > 0 && !label->getString().empty()) labels.push_back(label);
        collectBoxedLabels(child.get(), labels);
    }
}

// Every cache the layouts reach starts again.
void resetAll() {
    engine::Director::resetInstance();
    engine::LayoutReader::reset();
    engine::SpriteFrameCache::resetInstance();
    engine::TextureCache::resetInstance();
    CCharacterFactory::resetSharedInstance();
    engine::FileUtils::resetInstance();
}

class LayoutRegistryTest : public ::testing::Test {
protected:
    // The order matters: the reset replaces the file utilities, so the search path is set after
    // it, and the atlases are found by bare file name, so they load after the path is set. The
    // error sink comes last, so lines logged while the atlases load are not held against a layout.
    void SetUp() override {
        resetAll();
        engine::FileUtils::getInstance()->setSearchPaths({TROMELIA_RESOURCE_DIR});
        for (const auto& file : fs::directory_iterator(TROMELIA_RESOURCE_DIR)) {
            const std::string name = file.path().filename().string();
            if (name.ends_with("Atlas.plist")) {
                ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name)) << name;
            }
        }
        engine::Log::setErrorSink([this](const std::string& line) { errors.push_back(line); });
    }
    // The sink captures this fixture, so it is taken away before the fixture is destroyed. The
    // second reset keeps these caches from reaching whatever test runs next.
    void TearDown() override {
        engine::Log::resetErrorSink();
        resetAll();
    }

    // Declared before errors and so destroyed after it. Anything logged that late can't reach the
    // destroyed vector, since TearDown has already removed the sink.
    engine::AutoreleasePool mPool;
    std::vector<std::string> errors;
};

TEST_F(LayoutRegistryTest, EveryRealLayoutLoadsCleanlyBindsWhatItsClassDeclaresAndNamesOnlyAtlasPictures) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(CLayoutRegistry::entries().empty());
    for (const CLayoutRegistry::Entry& entry : CLayoutRegistry::entries()) {
        SCOPED_TRACE(entry.className);
        // Cleared for each entry, so an error line is charged to the class that caused it.
        errors.clear();
        engine::Node* made = CLayoutRegistry::createFromLayout(entry.className);
        ASSERT_NE(made, nullptr) << engine::LayoutReader::lastError();
        EXPECT_TRUE(errors.empty()) << errors.front();
        // A second object made without its layout. It gives the type to compare with and is asked
        // for the names the class declares.
        engine::Node* bare = entry.create();
        // typeid of the dereferenced pointers compares the actual classes, so a layout root of a
        // base or a derived class fails too.
        EXPECT_EQ(typeid(*made), typeid(*bare)) << "the layout's root is the listed class";

        auto* owner = dynamic_cast<engine::LayoutOwner*>(bare);
        ASSERT_NE(owner, nullptr);
        engine::LayoutBinder declared;
        // The binder only gathers the declared members and handlers here; the names are copied out
        // of it to be compared with those in the file.
        owner->describeLayout(declared);
        Names declaredNames;
        for (const auto& member : declared.members()) declaredNames.members.insert(member.name);
        for (const auto& handler : declared.handlers()) declaredNames.handlers.insert(handler.name);

        const auto text = engine::FileUtils::getInstance()->readFile(std::string(entry.layoutName) + ".layout");
        ASSERT_TRUE(text);
        Names named;
        collect(nlohmann::json::parse(*text, nullptr, false), named);
        // Equality works in both directions: a member the class declares but the file lacks fails,
        // and so does one the file names but the class does not declare.
        EXPECT_EQ(named.members, declaredNames.members);
        EXPECT_EQ(named.handlers, declaredNames.handlers);
        expectAtlasPictures(named);
    }
}

TEST_F(LayoutRegistryTest, EveryInstalledLayoutIsListedOnceAndThePlainOnesLoadCleanlyNamingNothing) {
    // A multiset keeps repeats. A layout listed twice, whether by two entries or by an entry and
    // the plain list, appears twice here but only once among the installed files, and the
    // comparison fails.
    std::multiset<std::string> listed;
    for (const CLayoutRegistry::Entry& entry : CLayoutRegistry::entries()) listed.insert(entry.layoutName);
    for (const char* layout : CLayoutRegistry::plainLayouts()) listed.insert(layout);
    std::multiset<std::string> installed;
    for (const auto& file : fs::directory_iterator(TROMELIA_RESOURCE_DIR)) {
        // The stem drops ".layout", which leaves the form the registry lists.
        if (file.path().extension() == ".layout") installed.insert(file.path().stem().string());
    }
    EXPECT_EQ(listed, installed);

    for (const char* layout : CLayoutRegistry::plainLayouts()) {
        SCOPED_TRACE(layout);
        errors.clear();
        EXPECT_NE(engine::LayoutReader::read(layout), nullptr) << engine::LayoutReader::lastError();
        EXPECT_TRUE(errors.empty()) << errors.front();
        const auto text = engine::FileUtils::getInstance()->readFile(std::string(layout) + ".layout");
        ASSERT_TRUE(text);
        Names named;
        collect(nlohmann::json::parse(*text, nullptr, false), named);
        // A plain layout has no class listed for it, so a member or handler name in it would have
        // nothing to bind to.
        EXPECT_TRUE(named.members.empty());
        EXPECT_TRUE(named.handlers.empty());
        expectAtlasPictures(named);
    }
}

// A layout's own words in a box of its own (the how-to-play pages among them) must show whole, a
// label cuts what reaches past its box, and read as Japanese is set.
TEST_F(LayoutRegistryTest, EveryTextALayoutWritesIntoABoxShowsWhole) {
    // Counts the labels over all classes, so the test can't pass merely because no boxed label was
    // found.
    size_t checked = 0;
    for (const CLayoutRegistry::Entry& entry : CLayoutRegistry::entries()) {
        SCOPED_TRACE(entry.className);
        engine::Node* made = CLayoutRegistry::createFromLayout(entry.className);
        ASSERT_NE(made, nullptr) << engine::LayoutReader::lastError();
        std::vector<const engine::LabelTTF*> labels;
        collectBoxedLabels(made, labels);
        for (const engine::LabelTTF* label : labels) {
            EXPECT_TRUE(testing_support::readsAsSet(label));
        }
        checked += labels.size();
    }
    EXPECT_GT(checked, 0u);
}

// Asking for an unlisted name must give null rather than some default node.
TEST_F(LayoutRegistryTest, AClassThatIsNotListedIsMadeFromNoLayout) {
    EXPECT_EQ(CLayoutRegistry::createFromLayout("CNoSuchWindow"), nullptr);
}

} // namespace
