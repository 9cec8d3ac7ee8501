// Process-wide managers: created on the first Instance() read and kept until exit, or until a test
// resets every singleton at once (SingletonRegistry::ResetAll).
#pragma once

#include "frame/SingletonRegistry.hpp"

// The base of every plain singleton; the Init/Clear conventions are by agreement, not by virtual methods.
template <typename T>
class Singleton {
public:
    // T must be default-constructible (it may befriend Singleton<T> to keep its constructor private).
    // The first read after a reset makes a new T.
    static T& Instance() {
        if (s_instance == nullptr) {
            s_instance = new T();
            SingletonRegistry::Join(&Singleton::Destroy);
        }
        return *s_instance;
    }

protected:
    Singleton() = default;

private:
    static void Destroy() {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

    static inline T* s_instance = nullptr;
};
