// Camera: the view and projection of the 3D scene and every conversion between screen and world.
//
// Conventions (the one place they are written for the 3D side; screen axes are in platform/input/Input.hpp):
// - World space is right-handed, y up, engine units. The game's board lies in the x-z plane; boxes
//   leave it towards -x.
// - A camera looks along its local -z axis, with its local +y up the screen and local +x to the right
//   of the screen (the OpenGL eye-space convention). Transform::Forward() of the camera's object (local
//   +z) therefore points back at the viewer: the direction the camera looks is Camera::Forward().
//   Whenever game code says "the camera's forward vector" it means Camera::Forward().
//   Example placements: a top-down camera with world +x to the right and world -z at the top of the
//   screen has rotation (-90, 0, 0); a camera at (0, 10, 10) looking down at the origin at 45 degrees
//   has rotation (-45, 0, 0).
// - Screen points are pixels of the drawable area, origin top-left, x right, y down (Input.hpp). The
//   z of a screen point here is a depth: the distance from the camera along Camera::Forward(), in world
//   units (the z that WorldToScreenPoint returns and ScreenToWorldPoint takes).
// - Viewport points are screen points divided by the screen size: (0, 0) top-left, (1, 1) bottom-right,
//   z the same depth as above.
// - Clip space is OpenGL's: x, y and z in [-1, 1] inside the view, y up; ProjectionMatrix() maps eye
//   space to it, so the renderer can use ProjectionMatrix() * ViewMatrix() as it is.
// - Orthographic size is half the height of the view, in world units; the width follows from the aspect
//   (width / height) of the screen or of a viewport size given to ProjectionMatrix.
// - The camera's own scale is ignored: only its world position and rotation place the view.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Lifetime.hpp"

namespace platform {

class ComponentRegistry;

enum class CameraProjection { Perspective, Orthographic };

// What the renderer clears before this camera draws: colour and depth, depth only (a camera drawn over
// another, such as the UI camera), or nothing.
enum class CameraClear { Color, Depth, Nothing };

// A ray in world space; direction is unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};

    [[nodiscard]] glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Template type "Camera":
//   {"type": "Camera", "projection": "Orthographic" | "Perspective", "orthographicSize": 5,
//    "fieldOfView": 60, "near": 0.3, "far": 1000, "clearColor": "#RRGGBB[AA]" | [r, g, b(, a)],
//    "clearFlags": "Color" | "Depth" | "Nothing", "depth": 0, "main": false}
// All fields are optional; the values shown are the defaults (projection Perspective). A near plane
// that is not > 0, a far plane not beyond it, a field of view outside (0, 180) or an orthographic size
// not > 0 fails the template.
class Camera : public Cloneable<Camera> {
public:
    CameraProjection projection = CameraProjection::Perspective;
    // Half the view height in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    // Distances of the clip planes from the camera along Forward(), world units; 0 < nearClip < farClip.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear clearFlags = CameraClear::Color;
    // Draw order: cameras draw from the lowest depth to the highest, so a higher one draws on top. Equal
    // depths draw in the order the cameras were enabled.
    float depth = 0.0f;
    // The "main" tag: Main() picks among cameras carrying it.
    bool isMain = false;

    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    // The main camera: the one given to SetMain while it is alive, active and enabled; otherwise the
    // earliest-enabled active and enabled camera with isMain set; otherwise nullptr. Cheap: a short scan
    // of the enabled cameras.
    [[nodiscard]] static Camera* Main();
    // Overrides the tag (nullptr goes back to it). The choice lapses when that camera is freed.
    static void SetMain(Camera* camera);
    // Active and enabled cameras in the order they were enabled.
    [[nodiscard]] static const std::vector<Camera*>& AllCameras();
    // The same cameras in draw order (depth, then enable order), written into out (cleared first; reuse
    // one vector from frame to frame and this does not allocate).
    static void CamerasInDrawOrder(std::vector<Camera*>& out);

    [[nodiscard]] bool Orthographic() const { return projection == CameraProjection::Orthographic; }
    // World position of the eye, and the unit direction the camera looks in (local -z in world space).
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::vec3 Forward() const;
    [[nodiscard]] glm::vec3 Up() const;
    [[nodiscard]] glm::vec3 Right() const;

    // World to eye space (the inverse of the camera's world placement, scale dropped).
    [[nodiscard]] glm::mat4 ViewMatrix() const;
    // Eye space to clip space for the screen's aspect, or for a viewport of that size in pixels.
    [[nodiscard]] glm::mat4 ProjectionMatrix() const;
    [[nodiscard]] glm::mat4 ProjectionMatrix(glm::vec2 viewportSize) const;
    // Width over height of the screen.
    [[nodiscard]] static float ScreenAspect();

    // world -> (screen x, screen y, depth). A point behind the camera gets a negative depth; its x and y
    // are then mirrored, as any projection gives them, and should not be used.
    [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // (screen x, screen y, depth) -> world: the point at that depth under the screen point.
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    [[nodiscard]] static glm::vec3 ScreenToViewportPoint(glm::vec3 screen);
    [[nodiscard]] static glm::vec3 ViewportToScreenPoint(glm::vec3 viewport);
    [[nodiscard]] glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // The point on the near clip plane under a screen point (x, y in pixels).
    [[nodiscard]] glm::vec3 NearClipPoint(glm::vec2 screen) const;
    // The ray through a screen point: origin on the near clip plane, unit direction away from the eye
    // (Forward() for an orthographic camera).
    [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Eye space (x right, y up, looking down -z) from and to world space.
    [[nodiscard]] glm::vec3 ToEye(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 FromEye(glm::vec3 eye) const;
    // Half the view's width and height at a depth (world units).
    [[nodiscard]] glm::vec2 HalfExtentAt(float distance) const;
};

// Registers "Camera" with the template registry.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace platform
