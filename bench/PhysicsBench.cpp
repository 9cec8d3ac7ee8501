// Hit tests on a board-sized scene: a click raycast through the main camera, and the trigger-stay step.
#include <benchmark/benchmark.h>

#include "platform/camera/Camera.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace {

// Sixteen plates four to a row, each a box with four slot spheres: 80 colliders, as on a full board.
void BuildBoard(platform::Scene& scene) {
    // Row and column both come from the plate index: plate 6 has column 6 % 4 = 2 and row 6 / 4 =
    // 1, so it sits at x 0.8, z -0.8. Centres are 1.6 apart and the boxes 1.4 wide, which leaves a
    // 0.2 gap between neighbours.
    for (int plate = 0; plate < 16; ++plate) {
        platform::GameObject& object = scene.CreateObject("Plate");
        object.transform().SetPosition(
            {static_cast<float>(plate % 4) * 1.6f - 2.4f, 0.0f, static_cast<float>(plate / 4) * 1.6f - 2.4f});
        object.AddComponent<platform::BoxCollider>().size = {1.4f, 0.2f, 1.4f};
        for (int slot = 0; slot < 4; ++slot) {
            platform::GameObject& slotObject = scene.CreateObject("Slot", &object.transform());
            // Local to the plate: slots lie 0.3 either side of its centre on x and z. At radius
            // 0.25, neighbouring spheres stay 0.1 apart, while each dips into the plate's box,
            // whose top is at 0.1.
            slotObject.transform().SetLocalPosition({static_cast<float>(slot % 2) * 0.6f - 0.3f, 0.2f,
                                                     static_cast<float>(slot / 2) * 0.6f - 0.3f});
            slotObject.AddComponent<platform::SphereCollider>().radius = 0.25f;
        }
    }
}

// The camera belongs to an object in the scene, so the returned reference must not outlive that
// scene.
platform::Camera& TopDownCamera(platform::Scene& scene) {
    platform::GameObject& eye = scene.CreateObject("Main Camera");
    eye.transform().SetPosition({0.0f, 10.0f, 0.0f});
    eye.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    platform::Camera& camera = eye.AddComponent<platform::Camera>();
    camera.projection = platform::CameraProjection::Orthographic;
    camera.orthographicSize = 3.6f;
    return camera;
}

void BM_ClickRaycast(benchmark::State& state) {
    platform::Screen::SetSize({540, 960});
    platform::Scene scene;
    BuildBoard(scene);
    platform::Camera& camera = TopDownCamera(scene);
    platform::RaycastHit hit;
    float x = 100.0f;
    for (auto _ : state) {
        // Moves the click by 7 pixels per call so that successive rays differ. It climbs from 107
        // to 443, then returns to 100, staying inside the 540-pixel width.
        x = x > 440.0f ? 100.0f : x + 7.0f;
        benchmark::DoNotOptimize(platform::Physics::RaycastFromScreen(camera, {x, 480.0f}, &hit));
    }
}
BENCHMARK(BM_ClickRaycast);

void BM_StepPhysics(benchmark::State& state) {
    platform::Scene scene;
    BuildBoard(scene);
    // A few triggers sitting on plates, as dragged fruit or separating objects would.
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        platform::GameObject& object = scene.CreateObject("Trigger");
        // Triggers go to the first row of plates and wrap after four, so 16 of them pile up four
        // to a plate. With radius 0.4, each one overlaps its plate's box and all four slot
        // spheres.
        object.transform().SetPosition({static_cast<float>(i % 4) * 1.6f - 2.4f, 0.2f, -2.4f});
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        sphere.radius = 0.4f;
        sphere.isTrigger = true;
    }
    for (auto _ : state) {
        platform::StepPhysics();
    }
}
// The run with 0 triggers is the baseline for the other three.
BENCHMARK(BM_StepPhysics)->Arg(0)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
