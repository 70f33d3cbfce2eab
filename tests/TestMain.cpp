// The main of every test program. SDL is pointed at its dummy video and audio drivers unless the
// caller chose others, so the programs behave the same under ctest, run by hand or on a machine
// without a display or a sound card; the engine is told the game's names as the executable does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/CGameIdentity.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The tests run as the game does: its resources, fonts and design size.
    CGameIdentity::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
