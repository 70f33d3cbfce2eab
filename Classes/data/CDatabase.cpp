/*
 * Builds all five data holders together and lends them out through short global functions; the
 * pointers stay owned by the shared instance.
 */
#include "data/CDatabase.h"

CDatabase::CDatabase()
    : mpItem(std::make_unique<CDatabaseItem>()), mpChara(std::make_unique<CDatabaseChara>()),
      mpQuest(std::make_unique<CDatabaseQuest>()), mpSoldier(std::make_unique<CDatabaseSoldier>()),
      mpGameParameter(std::make_unique<CDatabaseGameParameter>()) {}

// Torn down in the order they were built.
CDatabase::~CDatabase() {
    // Explicit resets are needed for this order, since members left to themselves are destroyed in
    // reverse order of declaration.
    mpItem.reset();
    mpChara.reset();
    mpQuest.reset();
    mpSoldier.reset();
    mpGameParameter.reset();
}

CDatabaseItem* DatabaseItem() { return CDatabase::sharedInstance()->getItem(); }
CDatabaseChara* DatabaseChara() { return CDatabase::sharedInstance()->getChara(); }
CDatabaseQuest* DatabaseQuest() { return CDatabase::sharedInstance()->getQuest(); }
CDatabaseSoldier* DatabaseSoldier() { return CDatabase::sharedInstance()->getSoldier(); }
CDatabaseGameParameter* DatabaseGameParameter() { return CDatabase::sharedInstance()->getGameParameter(); }
