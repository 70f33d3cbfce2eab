// Everything the engine is told about this game, in one place: its window title, its design
// resolution, where its resources are installed, the folder of its saves and the fonts its layouts
// name. The engine itself knows none of these.
#pragma once

#include "engine/base/Types.h"

class CGameIdentity final {
public:
    static constexpr const char* kWindowTitle = "トロメリア";
    static constexpr engine::Size kDesignSize{320, 480};
    // Under the user's data home.
    static constexpr const char* kDataFolderName = "tromelia";
    // The two font names of the layouts; the first is the default of labels and buttons.
    static constexpr const char* kRegularFontName = "rounded-mplus-1m-regular.ttf";
    static constexpr const char* kBoldFontName = "rounded-mplus-1m-bold.ttf";
    // Names another resource directory than the build's (tests, an installed copy).
    static constexpr const char* kResourcesVariable = "TROMELIA_RESOURCES";

    // Hands all of it to the engine. Call first, before anything reads a file or makes a label.
    static void install();
};
