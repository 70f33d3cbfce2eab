// Included by every node and UI header. A library compiled with ENGINE_NO_SCENE_GRAPH declares that
// it works without anything on screen (a game's model), and this stops its build at the first
// include that would tie it to nodes.
#pragma once

#ifdef ENGINE_NO_SCENE_GRAPH
#error "this library is built without the scene graph: it may not include node or UI headers"
#endif
