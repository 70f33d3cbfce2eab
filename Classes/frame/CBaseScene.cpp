/*
 * Forwards each hook to the engine's matching call for scheduler and actions.
 */
#include "frame/CBaseScene.h"

CBaseScene* CBaseScene::create() { return engine::createAutoreleased<CBaseScene>(); }

void CBaseScene::pauseScene() { pauseSchedulerAndActions(); }

void CBaseScene::resumeScene() { resumeSchedulerAndActions(); }
