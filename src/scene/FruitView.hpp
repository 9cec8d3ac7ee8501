// FruitView: the scene object of one fruit, taken from and returned to the object pool.
#pragma once

#include <cstdint>

#include "platform/core/Watched.hpp"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// A plain value: copies share the model (only one of them may Clear it). Used by plate views, boxes and
// the truck's crates. The model is pooled: the object itself belongs to the scene.
class FruitView {
public:
    // The fruit's object, or nullptr when the slot is empty.
    platform::Watched<platform::GameObject> FruitModel;

    // Returns the current model to the pool; then, for a fruit type of 0 or more, takes a new one and puts
    // it on the parent's origin (keeping its own rotation and scale). A negative type leaves the slot empty.
    void ChangeModel(int32_t fruitType, platform::Transform& parent);
    // A model of the fruit type from the pool ("Fruit/" + the fruit's Name), under the pool's fruit holder
    // at scale 1; nullptr (logged) for an unknown type or a missing template.
    static platform::GameObject* CreatFruit(int32_t fruitType);
    // Returns the model to the pool, if any.
    void Clear();
    // FruitModel if it is still a live object (nullptr once it was destroyed behind the view's back).
    [[nodiscard]] platform::GameObject* Model() const;

private:
};
