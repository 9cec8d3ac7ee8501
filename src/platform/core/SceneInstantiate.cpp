// Scene::Instantiate: deep copies of object trees (template prototypes or live objects) into the scene.
#include "platform/core/Scene.hpp"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <typeinfo>

#include "platform/core/Log.hpp"
#include "platform/resources/Template.hpp"

namespace platform {
namespace {

// Gives a readable class name for error messages, falling back to the raw type_info name when
// demangling fails.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // Passing no buffer makes __cxa_demangle allocate the result with malloc, so it is released
    // with free once name holds its own text. On failure the pointer is null, which free ignores.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

// Walks up from the object and puts each ancestor's name in front, so c under b under root a reads
// "a/b/c".
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* at = object.transform().Parent(); at != nullptr; at = at->Parent()) {
        path = at->gameObject().Name() + "/" + path;
    }
    return path;
}

}  // namespace

// Builds the copy depth first, outside the scene's lists. On failure it returns null with the
// reason in failure, and the unique_ptrs destroy whatever was built so far, so a half-copied tree
// is never registered or attached.
std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& original, std::string& failure) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(original.m_name, this));
    copy->m_activeSelf = original.m_activeSelf;
    const Transform& from = original.m_transform;
    copy->m_transform.m_localPosition = from.m_localPosition;
    copy->m_transform.m_localRotation = from.m_localRotation;
    copy->m_transform.m_localScale = from.m_localScale;
    for (const auto& component : original.m_components) {
        if (component->m_doomed) {
            continue;
        }
        std::unique_ptr<Component> clone = component->Clone();
        if (clone == nullptr) {
            // typeid of a reference to a polymorphic object yields its dynamic type, so the
            // message names the concrete class and not Component.
            const Component& uncloned = *component;
            failure = "component " + TypeName(typeid(uncloned)) + " on '" + PathOf(original) +
                      "' cannot be cloned (give it a Clone override, e.g. by deriving from Cloneable)";
            return nullptr;
        }
        clone->m_gameObject = copy.get();
        copy->m_components.push_back(std::move(clone));
    }
    for (const auto& child : from.m_children) {
        if (child->m_doomed) {
            continue;
        }
        std::unique_ptr<GameObject> childCopy = CloneTree(*child, failure);
        if (childCopy == nullptr) {
            return nullptr;
        }
        // The back pointer stays valid when the owning unique_ptrs move, because the GameObject
        // holding the transform stays where it is on the heap.
        childCopy->m_transform.m_parent = &copy->m_transform;
        copy->m_transform.m_children.push_back(std::move(childCopy));
    }
    return copy;
}

void Scene::RegisterTree(GameObject& root) {
    for (const auto& component : root.m_components) {
        Register(*component);
    }
    for (const auto& child : root.m_transform.m_children) {
        RegisterTree(*child);
    }
}

// The copy keeps the original's local placement and goes last among the parent's children, or last
// among the roots when parent is null. Returns null if the parent is in another scene or a
// component cannot be cloned.
GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    if (parent != nullptr && parent->gameObject().GetScene() != this) {
        assert(false && "Scene::Instantiate: the parent belongs to another scene (or is a prototype)");
        return nullptr;
    }
    std::string failure;
    std::unique_ptr<GameObject> copy = CloneTree(original, failure);
    if (copy == nullptr) {
        Log::Error("Instantiate of '{0}' failed: {1}", original.Name(), failure);
        return nullptr;
    }
    // Registered in tree order (parents first), so the copy's components step in that order.
    RegisterTree(*copy);
    // Taken before the move below, which leaves copy empty.
    GameObject& ref = *copy;
    if (parent != nullptr) {
        copy->m_transform.m_parent = parent;
        parent->m_children.push_back(std::move(copy));
    } else {
        m_roots.push_back(std::move(copy));
    }
    // Attached only now, with every component in place: Awake and OnEnable run over the whole tree.
    ref.RefreshHierarchy();
    return &ref;
}

GameObject* Scene::Instantiate(const Template& source, Transform* parent) {
    return Instantiate(source.Root(), parent);
}

}  // namespace platform
