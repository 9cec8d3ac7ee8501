// Camera: the registry of enabled cameras, the main-camera choice, matrices and screen/world conversions.
#include "platform/camera/Camera.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Watched.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {
namespace {

// Cameras that are active and enabled, in enable order. Entries leave in OnDisable, which runs before a
// live component is freed, so every pointer here is valid.
std::vector<Camera*>& Enabled() {
    // Built on first use, so it is ready for whichever camera registers first. The order of
    // entries carries meaning: Main() and the tie-break in CamerasInDrawOrder both depend on it.
    static std::vector<Camera*> cameras;
    return cameras;
}

Watched<Camera>& ExplicitMain() {
    static Watched<Camera> choice;
    return choice;
}

// Does nothing when the camera is not listed, so OnDisable and the destructor can both call it. It
// erases in place rather than swapping with the last entry, because the remaining cameras must
// keep their enable order.
void RemoveEnabled(const Camera* camera) {
    auto& cameras = Enabled();
    auto found = std::find(cameras.begin(), cameras.end(), camera);
    if (found != cameras.end()) {
        cameras.erase(found);
    }
}

}  // namespace

// Covers a camera destroyed while still listed; after a normal OnDisable this finds nothing to
// remove.
Camera::~Camera() {
    RemoveEnabled(this);
}

// A camera that is switched off and on again goes to the back. With tagged cameras A and B enabled
// in that order, toggling A leaves B, A, and Main() then picks B.
void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    RemoveEnabled(this);
}

Camera* Camera::Main() {
    // An explicit choice needs no isMain tag. While it is inactive it is only passed over, not
    // cleared, so it wins again once re-enabled.
    if (Camera* chosen = ExplicitMain().Get(); chosen != nullptr && chosen->IsActiveAndEnabled()) {
        return chosen;
    }
    for (Camera* camera : Enabled()) {
        if (camera->isMain) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetMain(Camera* camera) {
    ExplicitMain() = camera;
}

// This is the live list, not a copy: enabling or disabling a camera while iterating over it
// changes the vector and can invalidate the iterators.
const std::vector<Camera*>& Camera::AllCameras() {
    return Enabled();
}

void Camera::CamerasInDrawOrder(std::vector<Camera*>& out) {
    // Sorts a copy, since sorting the registry itself would lose the enable order. The sort must
    // be stable for cameras of equal depth to keep that order.
    out.assign(Enabled().begin(), Enabled().end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

glm::vec3 Camera::Position() const {
    return transform().Position();
}

glm::vec3 Camera::Forward() const {
    return transform().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
}

glm::vec3 Camera::Up() const {
    return transform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Camera::Right() const {
    return transform().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::mat4 Camera::ViewMatrix() const {
    // The conjugate equals the inverse only for a unit quaternion, hence the normalize. The
    // placement is translate after rotate, so its inverse moves the eye to the origin first and
    // then undoes the rotation.
    glm::quat rotation = glm::normalize(transform().Rotation());
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return ProjectionMatrix(glm::vec2(Screen::Size()));
}

glm::mat4 Camera::ProjectionMatrix(glm::vec2 viewportSize) const {
    // A viewport of zero height gets a square aspect instead of a division by zero.
    float aspect = viewportSize.y > 0.0f ? viewportSize.x / viewportSize.y : 1.0f;
    if (Orthographic()) {
        float halfWidth = orthographicSize * aspect;
        return glm::orthoRH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
    }
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

float Camera::ScreenAspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

// The same transform as ViewMatrix(), applied to one point without building a matrix.
glm::vec3 Camera::ToEye(glm::vec3 world) const {
    return glm::conjugate(glm::normalize(transform().Rotation())) * (world - Position());
}

glm::vec3 Camera::FromEye(glm::vec3 eye) const {
    return Position() + glm::normalize(transform().Rotation()) * eye;
}

// In perspective the extent grows with distance: at 60 degrees and distance 10 the half height is
// 10 * tan(30) = 5.77. An orthographic view ignores the distance.
glm::vec2 Camera::HalfExtentAt(float distance) const {
    float halfHeight =
        Orthographic() ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * ScreenAspect(), halfHeight};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 eye = ToEye(world);
    // The camera looks down -z, so points in front have a negative eye z and a positive depth.
    float distance = -eye.z;
    glm::vec2 half = HalfExtentAt(distance);
    // Normalised device x, y in [-1, 1] (y up), then pixels with y down.
    glm::vec2 ndc(eye.x / half.x, eye.y / half.y);
    glm::vec2 size(Screen::Size());
    // For an orthographic size of 5 on a 1600x900 screen, eye point (0, 2.5, -10) has ndc (0, 0.5)
    // and lands on (800, 225) with depth 10.
    return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, distance};
}

// Runs the steps of WorldToScreenPoint backwards, so the two must change together: (800, 225, 10)
// in that example gives ndc (0, 0.5) and eye point (0, 2.5, -10) again.
glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    glm::vec2 size(Screen::Size());
    glm::vec2 ndc(screen.x / size.x * 2.0f - 1.0f, 1.0f - screen.y / size.y * 2.0f);
    glm::vec2 half = HalfExtentAt(screen.z);
    return FromEye({ndc.x * half.x, ndc.y * half.y, -screen.z});
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) {
    glm::vec2 size(Screen::Size());
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) {
    glm::vec2 size(Screen::Size());
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

glm::vec3 Camera::NearClipPoint(glm::vec2 screen) const {
    return ScreenToWorldPoint({screen.x, screen.y, nearClip});
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec3 origin = NearClipPoint(screen);
    // Perspective rays fan out from the eye through the near-plane point; nearClip > 0 keeps the
    // two points apart, so there is a direction to normalize. Orthographic rays are parallel and
    // differ only in origin.
    glm::vec3 direction = Orthographic() ? Forward() : glm::normalize(origin - Position());
    return {origin, direction};
}

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera", [](TemplateFields& fields) {
        // The new camera's own member values serve as the fallback for each field, so the defaults
        // live only in the class.
        auto camera = std::make_unique<Camera>();
        camera->projection = fields.Enum<CameraProjection>("projection",
                                                           {{"Perspective", CameraProjection::Perspective},
                                                            {"Orthographic", CameraProjection::Orthographic}},
                                                           camera->projection);
        camera->orthographicSize = fields.Get<float>("orthographicSize", camera->orthographicSize);
        camera->fieldOfView = fields.Get<float>("fieldOfView", camera->fieldOfView);
        camera->nearClip = fields.Get<float>("near", camera->nearClip);
        camera->farClip = fields.Get<float>("far", camera->farClip);
        camera->clearColor = fields.Color("clearColor", camera->clearColor);
        camera->clearFlags = fields.Enum<CameraClear>(
            "clearFlags",
            {{"Color", CameraClear::Color}, {"Depth", CameraClear::Depth}, {"Nothing", CameraClear::Nothing}},
            camera->clearFlags);
        camera->depth = fields.Get<float>("depth", camera->depth);
        camera->isMain = fields.Get<bool>("main", camera->isMain);
        // Written as a negated comparison so that NaN is refused too; the checks below do the
        // same.
        if (!(camera->orthographicSize > 0.0f)) {
            fields.Error("orthographicSize", "must be > 0");
        }
        // At 180 degrees the half angle reaches 90, where the tangent that sizes the view has no
        // finite value.
        if (!(camera->fieldOfView > 0.0f && camera->fieldOfView < 180.0f)) {
            fields.Error("fieldOfView", "must lie between 0 and 180 degrees");
        }
        if (!(camera->nearClip > 0.0f)) {
            fields.Error("near", "must be > 0");
        }
        // Compares the final values, defaults included: a template that sets only "near" to 2000
        // is refused here, because far is still 1000.
        if (!(camera->farClip > camera->nearClip)) {
            fields.Error("far", "must be greater than near");
        }
        return camera;
    });
}

}  // namespace platform
