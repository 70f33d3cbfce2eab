// tromelia-server: the game's own server and support's tools (see ServerCommandLine.h).
#include <string>
#include <vector>

#include "ServerCommandLine.h"

int main(int argc, char** argv) {
    return gameserver::ServerCommandLine::run(std::vector<std::string>(argv + 1, argv + argc));
}
