// SingletonRegistry: the one list of every live singleton, so tests can start each case from a fresh
// process's state without naming the managers one by one.
#pragma once

class SingletonRegistry {
public:
    using ResetFn = void (*)();

    // Called by Singleton and SingletonComponent when they make or take an instance.
    static void Join(ResetFn reset);
    // Resets every singleton that joined, the newest first: a Singleton is destroyed (the next Instance()
    // makes a new one), a SingletonComponent is forgotten (its component stays with its scene, and the
    // next Instance() finds or makes one in the current scene). A destructor that reaches for another
    // singleton may recreate it; that one is reset too before this returns. Main thread only; nothing may
    // hold a reference to a singleton across the call.
    static void ResetAll();
    // How many singletons are live (joined since the last reset).
    static int Count();
};
