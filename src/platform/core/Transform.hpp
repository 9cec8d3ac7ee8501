// Transform: an object's place in the hierarchy (parent, ordered children) and in space (local and world).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

// Every GameObject has exactly one Transform, made and owned with it. A Transform owns its children's
// GameObjects; the scene owns the roots. Units are engine units; y is up. Rotations are quaternions;
// the Euler helpers use degrees, applied about z, then x, then y (so yaw is outermost), and read back
// in [0, 360).
class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *m_gameObject; }

    // --- hierarchy -------------------------------------------------------------------------------------
    [[nodiscard]] Transform* Parent() const { return m_parent; }
    // Moves this object under parent (nullptr: to the scene's roots), as its last child. With
    // keepWorld the world position, rotation and scale stay as they were; without it the local values
    // stay and the world placement follows the new parent. Parent and child must share a scene (objects
    // of no scene, i.e. template prototypes, only move under other prototypes); a parent inside this
    // object's own subtree is refused (assert). Activation follows the new parent at once.
    void SetParent(Transform* parent, bool keepWorld = true);
    [[nodiscard]] int ChildCount() const { return static_cast<int>(m_children.size()); }
    // The child at index (0-based, in sibling order); index must be in [0, ChildCount()).
    [[nodiscard]] Transform* GetChild(int index) const;
    // Position among the parent's children (or among the scene roots).
    [[nodiscard]] int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Descendant by "a/b/c" names under this one (inactive objects included; first match at each step).
    // Empty path: this transform. Nothing when a step is missing.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    // True when this is other or lies anywhere under it.
    [[nodiscard]] bool IsChildOf(const Transform& other) const;
    [[nodiscard]] Transform& Root();

    // --- local placement (relative to the parent) ------------------------------------------------------
    [[nodiscard]] glm::vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(glm::vec3 position);
    [[nodiscard]] glm::quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(glm::quat rotation);
    [[nodiscard]] glm::vec3 LocalEulerAngles() const { return QuatToEuler(m_localRotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    [[nodiscard]] glm::vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(glm::vec3 scale);

    // --- world placement -------------------------------------------------------------------------------
    [[nodiscard]] glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    [[nodiscard]] glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    [[nodiscard]] glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    // Product of the local scales up the chain (exact when no rotated parent is scaled unevenly).
    [[nodiscard]] glm::vec3 LossyScale() const;
    [[nodiscard]] const glm::mat4& LocalToWorldMatrix() const;
    // Changes whenever the world matrix does (this transform or an ancestor moved); never repeats within
    // a process, so a value derived from the world matrix can be kept with the version it came from.
    [[nodiscard]] uint64_t WorldVersion() const {
        UpdateWorld();
        return m_worldVersion;
    }
    [[nodiscard]] glm::mat4 WorldToLocalMatrix() const;
    [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    // Directions are rotated only (no scale, no translation).
    [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
    [[nodiscard]] glm::vec3 InverseTransformDirection(glm::vec3 world) const;
    // World axes of this object: +z, +y, +x turned by its world rotation.
    [[nodiscard]] glm::vec3 Forward() const { return TransformDirection({0.0f, 0.0f, 1.0f}); }
    [[nodiscard]] glm::vec3 Up() const { return TransformDirection({0.0f, 1.0f, 0.0f}); }
    [[nodiscard]] glm::vec3 Right() const { return TransformDirection({1.0f, 0.0f, 0.0f}); }

    // Degrees about z, then x, then y (see the class comment).
    [[nodiscard]] static glm::quat EulerToQuat(glm::vec3 degrees);
    [[nodiscard]] static glm::vec3 QuatToEuler(glm::quat rotation);

private:
    friend class GameObject;
    friend class Scene;

    // The owning slot of this object: in the parent's children or in the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
    void MarkWorldDirty();
    void UpdateWorld() const;

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;

    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};

    // World values cached until this or an ancestor moves. Invariant: a dirty transform's
    // descendants are all dirty, so marking can stop at the first already-dirty one.
    mutable bool m_worldDirty = true;
    mutable glm::mat4 m_world{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_worldScale{1.0f};
    mutable uint64_t m_worldVersion = 0;
};

}  // namespace platform
