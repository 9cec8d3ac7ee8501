// PlateDropArea: the upright cylinder test of a release ray against every plate in play.
#include "frame/PlateDropArea.hpp"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace {

// Finds which plate a screen point falls on by testing its ray against an upright cylinder around
// each enabled area. Areas add themselves to one shared list when enabled and leave it when
// disabled, so PlateUnder needs no scene search. AxisDistance reduces each test to a distance in
// the x-z plane, which PlateUnder compares with the scaled radius, keeping the smallest.
std::vector<PlateDropArea*>& Enabled() {
    static std::vector<PlateDropArea*> areas;
    return areas;
}

// How close, in the x-z plane, the ray's stretch between the heights bottom and top passes the axis at
// centre (x, z); infinity when the ray runs level and outside that height band.
float AxisDistance(const platform::Ray& ray, glm::vec3 base, float top) {
    const glm::vec2 centre{base.x, base.z};
    // A nearly level ray would make the division by direction.y below blow up, so it is handled on
    // its own.
    if (std::abs(ray.direction.y) < 1e-6f) {
        if (ray.origin.y < base.y || ray.origin.y > base.y + top) {
            return std::numeric_limits<float>::infinity();
        }
        // A level ray: the nearest approach of the whole line.
        const glm::vec2 o{ray.origin.x, ray.origin.z};
        // Unit length is what makes the cross product below a distance: origin (0, 0), direction
        // (1, 0) and centre (3, 2) give |3*0 - 2*1| = 2.
        const glm::vec2 d = glm::normalize(glm::vec2{ray.direction.x, ray.direction.z});
        const glm::vec2 rel = centre - o;
        return std::abs(rel.x * d.y - rel.y * d.x);
    }
    // Point of the ray at height y, seen from above.
    auto at = [&](float y) {
        const float t = (y - ray.origin.y) / ray.direction.y;
        const glm::vec3 p = ray.GetPoint(t);
        return glm::vec2{p.x, p.z};
    };
    const glm::vec2 a = at(base.y + top);
    const glm::vec2 b = at(base.y);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // s is the place on the stretch a-b nearest the centre, clamped to its ends. With a (0, 0) and
    // b (4, 0), centre (1, 2) gives s = 4/16 = 0.25 and distance 2, while centre (6, 0) gives 1.5,
    // clamped to 1, also distance 2. A vertical ray has a equal to b, and s = 0 avoids dividing by
    // zero.
    const float s = len2 > 0.0f ? std::clamp(glm::dot(centre - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(centre - (a + ab * s));
}

}  // namespace

int PlateDropArea::PlateUnder(const platform::Camera& camera, glm::vec2 screen) {
    const platform::Ray ray = camera.ScreenPointToRay(screen);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const PlateDropArea* area : Enabled()) {
        if (area->PlateIndex < 0) {
            continue;
        }
        const platform::Transform& t = area->transform();
        // The x scale stands for the whole disc, z is not consulted: radius 0.42 at scale 2
        // reaches 0.84.
        const float scale = t.LossyScale().x;
        const float distance = AxisDistance(ray, t.Position(), area->height * t.LossyScale().y);
        // An infinite distance fails the radius test. Distance to the camera plays no part, and on
        // an exact tie the area enabled earlier stays chosen.
        if (distance <= area->radius * scale && distance < bestDistance) {
            bestDistance = distance;
            best = area->PlateIndex;
        }
    }
    return best;
}

void PlateDropArea::OnEnable() {
    Enabled().push_back(this);
}

void PlateDropArea::OnDisable() {
    auto& areas = Enabled();
    // Keeps the order of the remaining areas, and does nothing if this one is not listed.
    areas.erase(std::remove(areas.begin(), areas.end(), this), areas.end());
}

void RegisterPlateDropArea(platform::ComponentRegistry& registry) {
    registry.Register<PlateDropArea>(std::string(PlateDropArea::TypeName),
                                     [](platform::TemplateFields& fields) {
                                         auto area = std::make_unique<PlateDropArea>();
                                         // The fallbacks equal the member initialisers in the
                                         // header; change both together. PlateIndex is not read
                                         // from the template, so a new area stays at -1 and is
                                         // skipped until it is bound.
                                         area->radius = fields.Get<float>("radius", 0.42f);
                                         area->height = fields.Get<float>("height", 0.5f);
                                         return area;
                                     });
}
