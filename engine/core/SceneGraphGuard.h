// Included by every header of the core, render, ui and app modules: nodes, scenes, the director,
// the scheduler, actions, touches and drawing. A library compiled with ENGINE_NO_SCENE_GRAPH
// declares that it works without anything on screen (a game's model, which may use the base and
// services modules only), and this stops its build at the first include that would tie it to the
// frame loop or the screen.
#pragma once

#ifdef ENGINE_NO_SCENE_GRAPH
#error "this library is built without the scene graph: it may include only base and services headers"
#endif
