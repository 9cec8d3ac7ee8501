// Transform: hierarchy moves, sibling order, cached world placement and the Euler convention.
#include "platform/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace platform {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;

// fmod keeps the sign of its input, so negative results are shifted up a turn: -90 becomes 270,
// and 725 becomes 5.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number rounds back to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// A zero divisor gives 0, so a parent flattened on one axis does not put infinity or NaN into the
// child's local scale.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

}  // namespace

// Defined here, where GameObject is a complete type, because destroying m_children deletes
// GameObjects and the header only forward declares that class.
Transform::~Transform() = default;

// Chooses the list from the current m_parent, so the same call in SetParent finds the old list
// before m_parent changes and the new one after.
std::vector<std::unique_ptr<GameObject>>& Transform::OwnerList() const {
    if (m_parent != nullptr) {
        return m_parent->m_children;
    }
    Scene* scene = m_gameObject->GetScene();
    assert(scene != nullptr && "Transform: a prototype root has no owner list");
    return scene->m_roots;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    GameObject& self = *m_gameObject;
    if (parent != nullptr && parent->gameObject().GetScene() != self.GetScene()) {
        assert(false && "Transform::SetParent: parent and child must belong to the same scene");
        return;
    }
    if (parent == nullptr && self.GetScene() == nullptr) {
        assert(false && "Transform::SetParent: a prototype cannot become a root of no scene");
        return;
    }
    // IsChildOf also counts the transform itself, so this refuses self-parenting too. Either case
    // would make an ownership cycle cut off from the scene.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        assert(false && "Transform::SetParent: the new parent lies inside this object's own subtree");
        return;
    }
    if (parent == m_parent) {
        return;
    }
    // World values must be read while the old parent is still linked; afterwards they would be
    // computed from the new one.
    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();

    auto& from = OwnerList();
    auto slot =
        std::find_if(from.begin(), from.end(), [&](const auto& entry) { return entry.get() == &self; });
    assert(slot != from.end() && "Transform::SetParent: object missing from its owner's list");
    // Ownership is taken out of the slot before the erase, which would otherwise destroy this
    // object in the middle of its own method.
    std::unique_ptr<GameObject> owned = std::move(*slot);
    from.erase(slot);
    m_parent = parent;
    OwnerList().push_back(std::move(owned));
    // The local values are unchanged but the parent is not, so the cached world values are stale
    // for the whole subtree, even without keepWorld.
    MarkWorldDirty();

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale is the product up the chain, so the local part is a quotient: world 6 under
        // a parent scale of 2 gives local 3.
        SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
    }
    // Comes last so that activation changes take effect with the new parent and the final
    // placement already set.
    self.RefreshHierarchy();
}

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < ChildCount() && "Transform::GetChild: index out of range");
    return &m_children[static_cast<size_t>(index)]->m_transform;
}

int Transform::GetSiblingIndex() const {
    if (m_parent == nullptr && m_gameObject->GetScene() == nullptr) {
        return 0;
    }
    const auto& list = OwnerList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == m_gameObject) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Has no effect on a prototype root, which has no sibling list.
void Transform::SetSiblingIndex(int index) {
    if (m_parent == nullptr && m_gameObject->GetScene() == nullptr) {
        return;
    }
    auto& list = OwnerList();
    int current = GetSiblingIndex();
    int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (target == current) {
        return;
    }
    auto first = list.begin();
    if (target < current) {
        // Moving toward the front shifts the objects between one place back: in [a, b, c, d],
        // moving index 3 to 1 gives [a, d, b, c].
        std::rotate(first + target, first + current, first + current + 1);
    } else {
        // Moving toward the end shifts them one place forward: in [a, b, c, d], moving index 0 to
        // 2 gives [b, c, a, d].
        std::rotate(first + current, first + current + 1, first + target + 1);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Consumes the path one name at a time without backtracking: if the first child called "a" has no
// "b", then "a/b" finds nothing even when a later "a" has one.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty()) {
            continue;  // tolerate "a//b" and a trailing slash
        }
        const Transform* next = nullptr;
        for (const auto& child : at->m_children) {
            if (child->Name() == step) {
                next = &child->m_transform;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* at = this; at != nullptr; at = at->m_parent) {
        if (at == &other) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->m_parent != nullptr) {
        at = at->m_parent;
    }
    return *at;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // Kept at unit length so that repeated composition does not let rounding errors build up into
    // a scale in the matrix.
    m_localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    m_localScale = scale;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    if (m_worldDirty) {
        return;
    }
    m_worldDirty = true;
    for (const auto& child : m_children) {
        child->m_transform.MarkWorldDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!m_worldDirty) {
        return;
    }
    // Read right to left: a point is scaled first, then rotated, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    if (m_parent != nullptr) {
        // This call brings the parent up to date first, which is why the next two lines can read
        // its cached rotation and scale directly. It also keeps the rule that a clean transform
        // has no dirty ancestor.
        m_world = m_parent->LocalToWorldMatrix() * local;
        m_worldRotation = glm::normalize(m_parent->m_worldRotation * m_localRotation);
        m_worldScale = m_parent->m_worldScale * m_localScale;
    } else {
        m_world = local;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    // One counter serves all transforms, so two of them never share a computed version. It is
    // incremented before use, leaving 0 to mean not yet computed.
    static uint64_t versions = 0;
    m_worldVersion = ++versions;
    m_worldDirty = false;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return m_world;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(m_parent != nullptr ? m_parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return m_worldRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent * local, so the parent's inverse must be multiplied on the left to
    // recover the local part.
    SetLocalRotation(m_parent != nullptr ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    return m_worldScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Undoes the full matrix, including scale and translation, unlike InverseTransformDirection, which
// undoes rotation alone.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(Rotation()) * world;
}

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    glm::vec3 radians = degrees / kDegrees;
    glm::quat yaw = glm::angleAxis(radians.y, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat pitch = glm::angleAxis(radians.x, glm::vec3(1.0f, 0.0f, 0.0f));
    glm::quat roll = glm::angleAxis(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 Transform::QuatToEuler(glm::quat rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is minus the sine of the pitch. Rounding can push it slightly past 1, where
    // asin would return NaN, hence the clamp.
    float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinPitch);
    float y = 0.0f;
    float z = 0.0f;
    // The atan2 arguments below all carry a factor of cos(pitch), which nears zero at the poles
    // and leaves the angles to noise. The limit corresponds to a pitch of about 89.2 degrees.
    if (std::abs(sinPitch) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(x * kDegrees), Wrap360(y * kDegrees), Wrap360(z * kDegrees)};
}

}  // namespace platform
