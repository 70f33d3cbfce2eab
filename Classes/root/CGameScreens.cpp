/*
 * Names the screen families in one fixed order and joins their steps into a single table for the
 * scene flow.
 */
#include "root/CGameScreens.h"

#include "book/BookScreens.h"
#include "info/InfoScreens.h"
#include "quest/QuestScreens.h"
#include "shop/ShopScreens.h"
#include "story/StoryScreens.h"
#include "widgets/WidgetScreens.h"

const std::vector<const CScreenFamily*>& CGameScreens::families() {
    // Only addresses are stored, so each family function must return an object that outlives this
    // list.
    static const std::vector<const CScreenFamily*> kFamilies{
        &WidgetScreens(), &StoryScreens(), &ShopScreens(), &BookScreens(), &InfoScreens(), &QuestScreens(),
    };
    return kFamilies;
}

std::vector<CSceneFlow::Step> CGameScreens::flowTable(const std::vector<const CScreenFamily*>& listed) {
    std::vector<CSceneFlow::Step> table;
    // Steps are copied in family order: families with 2 and 3 steps give 5 rows, and an empty one
    // adds none.
    for (const CScreenFamily* family : listed) table.insert(table.end(), family->steps.begin(), family->steps.end());
    return table;
}
