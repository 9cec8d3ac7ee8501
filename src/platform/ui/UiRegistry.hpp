// UiRegistry: which UI parts (graphic, canvas group, clip mask, canvas, raycaster, shadow) sit on which
// object, so the per-frame canvas walk finds them without searching components.
#pragma once

#include <utility>
#include <vector>

namespace platform {

class GameObject;
class Graphic;
class CanvasGroup;
class RectMask;
class Canvas;
class GraphicRaycaster;
class Shadow;

// The enabled UI parts of one object. At most one of each kind counts; a second one of a kind is
// ignored (the first enabled stays) and logged.
struct UiNode {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    Shadow* shadow = nullptr;

    [[nodiscard]] bool Empty() const {
        return graphic == nullptr && group == nullptr && mask == nullptr && canvas == nullptr &&
               raycaster == nullptr && shadow == nullptr;
    }
};

// Parts register in OnEnable and leave in OnDisable, so only live parts are listed. A flat vector sorted
// by object address: a lookup is a binary search, registering is a shift of a few dozen entries.
class UiRegistry {
public:
    // nullptr when the object has no enabled UI part.
    [[nodiscard]] static const UiNode* Find(const GameObject* object);

    // Sets the slot (member pointer) of the object's node to part, or clears it when part is the one
    // registered there.
    template <typename T>
    static void Add(const GameObject& object, T* UiNode::*slot, T* part) {
        UiNode& node = Acquire(object);
        if (node.*slot == nullptr) {
            node.*slot = part;
        } else if (node.*slot != part) {
            ReportDuplicate(object);
        }
    }
    template <typename T>
    static void Remove(const GameObject& object, T* UiNode::*slot, T* part) {
        UiNode* node = FindMutable(&object);
        if (node != nullptr && node->*slot == part) {
            node->*slot = nullptr;
            if (node->Empty()) {
                Erase(object);
            }
        }
    }

private:
    static UiNode& Acquire(const GameObject& object);
    static UiNode* FindMutable(const GameObject* object);
    static void Erase(const GameObject& object);
    static void ReportDuplicate(const GameObject& object);
};

}  // namespace platform
