// Process-wide managers: created on the first Instance() read, never destroyed before exit.
#pragma once

// Empty base of every singleton; the Init/Clear conventions are by agreement, not by virtual methods.
class ISingleton {};

template <typename T>
class Singleton : public ISingleton {
public:
    // T must be default-constructible (it may befriend Singleton<T> to keep its constructor private).
    static T& Instance() {
        static T _instance;
        return _instance;
    }

protected:
    Singleton() = default;
};
