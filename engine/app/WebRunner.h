// Runs the game in a browser page: the browser drives the frames (one per animation frame, none
// while the tab is hidden) through a WindowSession on the page's canvas, which fills the page while
// the picture keeps a whole scale. Hiding the tab sends the game to the background at once (which
// saves), showing it brings the game back; closing the page sends it to the background too.
//
// The writable directory is kept in the browser's IndexedDB: it is read in before the game
// launches, and every change the game makes there is written back at once (FileUtils
// persistence). A reload finds the game where it was saved.
//
// run() returns at once; the page keeps the game going afterwards, so the delegate and the options
// must live as long as the page.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/app/Application.h"

namespace engine {

class WebRunner final {
public:
    static void run(ApplicationDelegate& delegate, const RunOptions& options);
};

} // namespace engine
