// assetgen: draws and composes the game's art and sound from the sources in assets/.
//
//   assetgen art   <assets dir> <output dir> [contact sheet dir]
//   assetgen sound <assets dir> <output dir>
//
// Everything is deterministic: the same sources give byte-identical files.
#include "ArtGenerator.h"
#include "SoundGenerator.h"

#include <SDL.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s art|sound <assets dir> <output dir> [contact sheet dir]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    bool ok = false;
    if (mode == "art") {
        assetgen::ArtGenerator art;
        ok = art.run(argv[2], argv[3], argc > 4 ? argv[4] : "");
    } else if (mode == "sound") {
        assetgen::SoundGenerator sound;
        ok = sound.run(argv[2], argv[3]);
    } else {
        std::fprintf(stderr, "assetgen: unknown mode %s\n", mode.c_str());
        return 2;
    }
    SDL_Quit();
    return ok ? 0 : 1;
}
