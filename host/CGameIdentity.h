// Everything the engine is told about this game, in one place: its window title, its program name, its design
// resolution, where its resources are installed, the folder of its saves and the fonts its layouts
// name. The engine itself knows none of these.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Types.h"

class CGameIdentity final {
public:
    static constexpr const char* kWindowTitle = "トロメリア";
    // What the lines written for the person running the game begin with.
    static constexpr const char* kProgramName = "tromelia";
    static constexpr const char* kWindowIcon = "tromelia_icon_128.png";
    static constexpr engine::Size kDesignSize{320, 480};
    // Under the user's data home.
    static constexpr const char* kDataFolderName = "tromelia";
    // The two font names of the layouts; the first is the default of labels and buttons.
    static constexpr const char* kRegularFontName = "rounded-mplus-1m-regular.ttf";
    static constexpr const char* kBoldFontName = "rounded-mplus-1m-bold.ttf";
    // Names another resource directory than the build's (tests, an installed copy).
    static constexpr const char* kResourcesVariable = "TROMELIA_RESOURCES";
    // A file every resource folder has, by which an installed one is recognised.
    static constexpr const char* kResourceMarker = "bgAtlas.plist";

    // Where the resources of the game run from this executable are: the folder the environment
    // names, else the one an installation puts beside the executable, else the build's own.
    static std::string resourceDirectoryFor(const std::filesystem::path& executable);

    // Hands all of it to the engine. Call first, before anything reads a file or makes a label.
    static void install();
};
