// How a run drops every piece of process-wide state (the engine's and the game's singletons, the
// hooks installed into them) without knowing them by name: each one registers its reset here when
// it first comes to be, so a new one cannot be left out of a fresh start.
#pragma once

namespace engine {

class SingletonResets final {
public:
    using Reset = void (*)();

    // Called whenever the state comes to be (again); the same reset is kept once.
    static void add(Reset reset);

    // Runs every reset, in the order the states first came to be: the director (made at launch)
    // goes before the caches and the files its scenes still use while they die. A reset that
    // brings another state back (a scene gone with the director that stops its tune) is followed
    // by another round, so nothing of the run before survives.
    static void resetAll();

    // Registers its reset when built: a `static const SingletonResets::Entry` beside state kept in
    // a function's static.
    struct Entry {
        explicit Entry(Reset reset) { add(reset); }
    };
};

} // namespace engine
