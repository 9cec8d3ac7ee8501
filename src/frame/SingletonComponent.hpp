// SingletonComponent: the base of scene components of which the game keeps exactly one, found or made on
// first use.
#pragma once

#include "frame/SingletonRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Watched.hpp"

#include <cassert>
#include <string>
#include <string_view>

// T derives from SingletonComponent<T> (or SingletonComponent<T, SomeComponentBase>) and names itself:
//
//   class CoDelegator : public SingletonComponent<CoDelegator> {
//     public:
//       static constexpr std::string_view TypeName = "CoDelegator";
//   };
//
// TypeName is the plain type name: the name of the scene object Instance() creates and the name in the
// duplicate warning. T must be default-constructible.
//
// The instance is borrowed from the scene, which owns it; it stays the instance while its component
// lives and is not destroyed. Once it is gone the next Instance() finds or creates another. It joins
// SingletonRegistry when taken; a reset forgets it (the component stays with its scene).
template <typename T, typename Base = platform::Component>
class SingletonComponent : public Base {
public:
    // The cached instance; else the first live T on an active object of the current scene; else a new
    // scene object named T::TypeName with a T added. Needs a current scene.
    static T& Instance() {
        if (T* cached = Cached()) {
            return *cached;
        }
        platform::Scene* scene = platform::Scene::Current();
        assert(scene != nullptr &&
               "SingletonComponent::Instance: no scene is loaded (make an Engine or a Scene first)");
        if (T* found = scene->FindObjectOfType<T>()) {
            Take(found);
            return *found;
        }
        platform::GameObject& object = scene->CreateObject(std::string(T::TypeName));
        // Its Awake (inside AddComponent) reads Instance() and takes it through the find above.
        T& made = object.template AddComponent<T>();
        Take(&made);
        return made;
    }

    // True when an instance is cached and alive (does not find or create one).
    [[nodiscard]] static bool HasInstance() { return Cached() != nullptr; }

protected:
    SingletonComponent() = default;

    // The duplicate check. A T that declares its own Awake replaces it (and should call this one first
    // when it wants the check).
    void Awake() override {
        Base::Awake();
        T& instance = Instance();
        if (&instance != this) {
            platform::Scene* scene = this->gameObject().GetScene();
            scene->Destroy(static_cast<platform::Component*>(this));
            scene->Destroy(&this->gameObject());
            platform::Log::Warning(std::string("has instance destory ") + std::string(T::TypeName));
        }
    }

private:
    static T* Cached() {
        T* live = s_instance.Live();
        if (live == nullptr) {
            s_instance.Reset();
        }
        return live;
    }
    static void Take(T* instance) {
        s_instance = instance;
        if (!s_joined) {
            s_joined = true;
            SingletonRegistry::Join(&SingletonComponent::Forget);
        }
    }
    static void Forget() {
        s_instance.Reset();
        s_joined = false;
    }

    static inline platform::Watched<T> s_instance;
    static inline bool s_joined = false;
};
