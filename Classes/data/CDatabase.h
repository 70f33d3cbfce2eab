// Owner of the game's fixed data: the four tables and the game parameters, all loaded when the
// shared instance is first asked for and kept unchanged until the process ends.
#pragma once

#include <memory>

#include "data/CDatabaseChara.h"
#include "data/CDatabaseGameParameter.h"
#include "data/CDatabaseItem.h"
#include "data/CDatabaseQuest.h"
#include "data/CDatabaseSoldier.h"
#include "frame/TSingleton.h"

class CDatabase final : public TSingleton<CDatabase> {
public:
    ~CDatabase() override;

    CDatabaseItem* getItem() const { return mpItem.get(); }
    CDatabaseChara* getChara() const { return mpChara.get(); }
    CDatabaseQuest* getQuest() const { return mpQuest.get(); }
    CDatabaseSoldier* getSoldier() const { return mpSoldier.get(); }
    CDatabaseGameParameter* getGameParameter() const { return mpGameParameter.get(); }

private:
    friend class TSingleton<CDatabase>;
    CDatabase();

    std::unique_ptr<CDatabaseItem> mpItem;
    std::unique_ptr<CDatabaseChara> mpChara;
    std::unique_ptr<CDatabaseQuest> mpQuest;
    std::unique_ptr<CDatabaseSoldier> mpSoldier;
    std::unique_ptr<CDatabaseGameParameter> mpGameParameter;
};

// The shared tables; the first call of any of these loads them all.
CDatabaseItem* DatabaseItem();
CDatabaseChara* DatabaseChara();
CDatabaseQuest* DatabaseQuest();
CDatabaseSoldier* DatabaseSoldier();
CDatabaseGameParameter* DatabaseGameParameter();
