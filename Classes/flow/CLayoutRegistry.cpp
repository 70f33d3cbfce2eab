/*
 * Holds the table that ties each class name to its layout file and factory, and builds objects
 * from it. A request by class name finds the entry, registers the loaders, then has the reader
 * parse the layout; the reader calls back into the registered factory for the class named at the
 * root. A class therefore needs its row here before it can be built by name.
 */
#include "flow/CLayoutRegistry.h"

#include <cstring>

#include "book/CItemDetailWindow.h"
#include "engine/ui/LayoutReader.h"
#include "info/CHowToPlayWindow.h"
#include "info/CInfoConfig.h"
#include "info/CInfoMenu.h"
#include "info/CInfoRights.h"
#include "info/CInfoShopData.h"
#include "quest/CQuestEventList.h"
#include "quest/CQuestList.h"
#include "quest/CSoldierList.h"
#include "shop/CAdviserWindow.h"
#include "shop/CItemSelectWindow.h"
#include "shop/CPosterWindow.h"
#include "shop/CUpgradeWindow.h"
#include "story/CNameEntryLayer.h"
#include "story/COpeningLayer.h"
#include "story/CStoryLayer.h"
#include "widgets/CStatusBar.h"
#include "widgets/CTalkWindow.h"

namespace {

// Gives the differently typed create functions one signature, so that their addresses fit the
// plain function pointer in Entry. The conversion to Node needs the full definition of each class,
// hence the long list of includes.
template <class T>
engine::Node* makeBare() {
    return T::create();
}

} // namespace

// Built on the first call and kept until the program ends, so references and pointers to its
// entries stay valid. Names are matched from the top: of two rows with the same class name,
// createFromLayout would use the first.
const std::vector<CLayoutRegistry::Entry>& CLayoutRegistry::entries() {
    static const std::vector<Entry> kEntries = {
        {CTalkWindow::kClassName, CTalkWindow::kLayoutName, makeBare<CTalkWindow>},
        {CStatusBar::kClassName, CStatusBar::kLayoutName, makeBare<CStatusBar>},
        {CNameEntryLayer::kClassName, CNameEntryLayer::kLayoutName, makeBare<CNameEntryLayer>},
        {COpeningLayer::kClassName, COpeningLayer::kLayoutName, makeBare<COpeningLayer>},
        {CStoryLayer::kClassName, CStoryLayer::kLayoutName, makeBare<CStoryLayer>},
        {CAdviserWindow::kClassName, CAdviserWindow::kLayoutName, makeBare<CAdviserWindow>},
        {CItemSelectWindow::kClassName, CItemSelectWindow::kLayoutName, makeBare<CItemSelectWindow>},
        {CPosterWindow::kClassName, CPosterWindow::kLayoutName, makeBare<CPosterWindow>},
        {CUpgradeWindow::kClassName, CUpgradeWindow::kLayoutName, makeBare<CUpgradeWindow>},
        {CItemDetailWindow::kClassName, CItemDetailWindow::kLayoutName, makeBare<CItemDetailWindow>},
        {CHowToPlayWindow::kClassName, CHowToPlayWindow::kLayoutName, makeBare<CHowToPlayWindow>},
        {CInfoConfig::kClassName, CInfoConfig::kLayoutName, makeBare<CInfoConfig>},
        {CInfoMenu::kClassName, CInfoMenu::kLayoutName, makeBare<CInfoMenu>},
        {CInfoRights::kClassName, CInfoRights::kLayoutName, makeBare<CInfoRights>},
        {CInfoShopData::kClassName, CInfoShopData::kLayoutName, makeBare<CInfoShopData>},
        {CQuestEventList::kClassName, CQuestEventList::kLayoutName, makeBare<CQuestEventList>},
        {CQuestList::kClassName, CQuestList::kLayoutName, makeBare<CQuestList>},
        {CSoldierList::kClassName, CSoldierList::kLayoutName, makeBare<CSoldierList>},
    };
    return kEntries;
}

// These layouts have no factory, so they stay apart from entries() and createFromLayout does not
// find them.
const std::vector<const char*>& CLayoutRegistry::plainLayouts() {
    static const std::vector<const char*> kLayouts = {"TabBar", "ShelfInfoWindow"};
    return kLayouts;
}

// Registers the whole table, not just one class, so a layout that nests another listed class finds
// that loader as well.
void CLayoutRegistry::registerLoaders() {
    for (const Entry& entry : entries()) engine::LayoutReader::registerLoader(entry.className, entry.create);
}

// The caller names the class, but the reader is given only the layout file; the "customClass" at
// its root must name the same class for the result to be of the expected type. The name must not
// be null, as it goes straight to strcmp.
engine::Node* CLayoutRegistry::createFromLayout(const char* className) {
    for (const Entry& entry : entries()) {
        // Compares the text, since equal names from different places need not share an address.
        if (std::strcmp(entry.className, className) != 0) continue;
        // Loaders are registered at every read: a test may have reset the reader since the last.
        registerLoaders();
        return engine::LayoutReader::read(entry.layoutName);
    }
    return nullptr;
}
