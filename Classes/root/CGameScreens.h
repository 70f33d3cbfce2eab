// The composition root's one list of the screen families, each with its own small table
// (<Family>Screens.cpp): the scene flow and the layout registry are made from it, so a new scene or
// window is a row in its family's table and a new family one line here.
#pragma once

#include <vector>

#include "flow/CSceneFlow.h"

struct CScreenFamily;

class CGameScreens final {
public:
    CGameScreens() = delete;

    static const std::vector<const CScreenFamily*>& families();
    // Every listed family's steps, as the scene flow takes them.
    static std::vector<CSceneFlow::Step> flowTable(const std::vector<const CScreenFamily*>& listed = families());
};
