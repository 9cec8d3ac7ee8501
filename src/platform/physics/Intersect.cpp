// Intersect: slab ray test for boxes, quadratic ray test for spheres, separating-axis box overlap.
#include "platform/physics/Intersect.hpp"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.hpp"
#include "platform/physics/Physics.hpp"

namespace platform {
namespace {

// Below this a direction component counts as parallel to a slab, and a cross product as degenerate.
constexpr float kParallel = 1e-7f;

}  // namespace

bool IntersectRay(const Ray& ray, const WorldBox& box, float maxDistance, RayEntry& entry) {
    // The axes are orthonormal, so the transpose is the inverse. Turning the ray into the box's
    // frame keeps lengths, so distances found there hold in world space too.
    glm::mat3 toLocal = glm::transpose(box.axes);
    glm::vec3 origin = toLocal * (ray.origin - box.center);
    glm::vec3 direction = toLocal * ray.direction;
    float enter = -kInfiniteDistance;
    float leave = kInfiniteDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        float half = box.halfExtents[axis];
        // Dividing by a near-zero component would give huge or undefined distances. Such a ray
        // stays at the same height within the slab, so it misses if it starts outside and is
        // unconstrained by this axis otherwise.
        if (std::abs(direction[axis]) < kParallel) {
            if (std::abs(origin[axis]) > half) {
                return false;
            }
            continue;
        }
        // With half extent 1, origin -3 and direction +1, nearT is 2 and farT is 4, and the sign
        // stays -1, so the normal points back along the axis. Coming from +3 with direction -1 the
        // two swap and the sign becomes +1.
        float nearT = (-half - origin[axis]) / direction[axis];
        float farT = (half - origin[axis]) / direction[axis];
        // The face entered is the one facing against the direction.
        float sign = -1.0f;
        if (nearT > farT) {
            std::swap(nearT, farT);
            sign = 1.0f;
        }
        if (nearT > enter) {
            enter = nearT;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, farT);
        // The ray is inside the box only while it is inside all three slabs, so the latest entry
        // must not come after the earliest exit.
        if (enter > leave) {
            return false;
        }
    }
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) {
        return false;  // parallel to every slab (no entry), starts inside, or too far
    }
    entry.distance = enter;
    entry.normal = box.axes[enterAxis] * enterSign;
    return true;
}

// Solves the quadratic for a unit direction, where the leading coefficient is 1 and b is half the
// linear one. For radius 1 and an origin 3 from the centre, aimed at it: c = 8, b = -3, the
// discriminant is 1 and the distance is 2.
bool IntersectRay(const Ray& ray, const WorldSphere& sphere, float maxDistance, RayEntry& entry) {
    glm::vec3 offset = ray.origin - sphere.center;
    float c = glm::dot(offset, offset) - sphere.radius * sphere.radius;
    if (c < 0.0f) {
        return false;  // starts inside
    }
    float b = glm::dot(offset, ray.direction);
    if (b > 0.0f) {
        return false;  // outside and moving away
    }
    float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    float distance = -b - std::sqrt(discriminant);
    if (distance > maxDistance) {
        return false;
    }
    // Rounding can leave a start on the surface slightly below zero.
    entry.distance = std::max(distance, 0.0f);
    glm::vec3 normal = ray.origin + ray.direction * entry.distance - sphere.center;
    float length = glm::length(normal);
    // A sphere of radius 0 has no direction from centre to hit point, so the normal faces back
    // along the ray.
    entry.normal = length > 0.0f ? normal / length : -ray.direction;
    return true;
}

bool Overlaps(const WorldBox& a, const WorldBox& b) {
    // Gottschalk's test: b's axes and centre in a's frame, then the 15 candidate separating axes.
    glm::mat3 rotation;
    glm::mat3 absRotation;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rotation[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // The small padding matters when edges are nearly parallel: their cross product is
            // almost zero, and rounding alone could otherwise look like a gap.
            absRotation[i][j] = std::abs(rotation[i][j]) + kParallel;
        }
    }
    glm::vec3 between = b.center - a.center;
    glm::vec3 t(glm::dot(between, a.axes[0]), glm::dot(between, a.axes[1]), glm::dot(between, a.axes[2]));
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        float ra = ha[i];
        float rb = hb[0] * absRotation[i][0] + hb[1] * absRotation[i][1] + hb[2] * absRotation[i][2];
        // The boxes are apart on an axis when the centre distance exceeds the sum of both reaches.
        // Aligned boxes with half extents of 1 and centres 2.5 apart separate here, since 2.5 > 2.
        if (std::abs(t[i]) > ra + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absRotation[0][j] + ha[1] * absRotation[1][j] + ha[2] * absRotation[2][j];
        float rb = hb[j];
        float projected = t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j];
        if (std::abs(projected) > ra + rb) {
            return false;
        }
    }
    // Cross products a_i x b_j.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            float ra = ha[i1] * absRotation[i2][j] + ha[i2] * absRotation[i1][j];
            float rb = hb[j1] * absRotation[i][j2] + hb[j2] * absRotation[i][j1];
            // The cross product is not normalised, which is fine because both sides of the
            // comparison carry the same factor.
            float projected = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
            if (std::abs(projected) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool Overlaps(const WorldSphere& a, const WorldSphere& b) {
    glm::vec3 between = b.center - a.center;
    float reach = a.radius + b.radius;
    return glm::dot(between, between) <= reach * reach;
}

bool Overlaps(const WorldBox& box, const WorldSphere& sphere) {
    glm::vec3 local = glm::transpose(box.axes) * (sphere.center - box.center);
    // Clamping gives the box point nearest to the sphere's centre. A centre inside the box is its
    // own nearest point, so the gap is zero and the shapes overlap.
    glm::vec3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    glm::vec3 gap = local - closest;
    return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

}  // namespace platform
