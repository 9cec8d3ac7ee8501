// Window frames on Mesa's renderer: a 16-plate board (about 80 meshes, 64 fruit billboards) under a full UI
// panel at 540x960, cold start to the first presented frame, and resident memory. Run under Xvfb
// (xvfb-run -s "-screen 0 1280x1024x24") or with SDL_VIDEODRIVER=offscreen; skipped without a GL context.
#include <benchmark/benchmark.h>

#include "BenchConfig.hpp"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/UiComponents.hpp"

namespace {

using platform::GameObject;
using platform::MeshKind;
using platform::MeshRenderer;

// BuildBoard picks from these with a literal modulo 8, so the number of entries and that modulus
// have to change together.
const char* const kFruits[] = {"\U0001F352", "\U0001F34E", "\U0001F34C", "\U0001F347",
                               "\U0001F34A", "\U0001F351", "\U0001F349", "\U0001F353"};

// Fills in the parameters of all the shapes whatever the kind, so a caller can switch kinds
// without touching anything else. A rounded box gets a fixed 0.1 radius; the other kinds take half
// their x size, so a 1.2 wide plate gets 0.6 and a 0.4 wide wheel 0.2. The returned reference lets
// a caller correct a single value afterwards or go on to the object's transform.
MeshRenderer& AddMesh(GameObject& object, MeshKind kind, glm::vec3 size, glm::vec4 color, bool shadow) {
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.mesh.kind = kind;
    mesh.mesh.size = size;
    mesh.mesh.radius = kind == MeshKind::RoundedBox ? 0.1f : size.x * 0.5f;
    mesh.mesh.height = size.y;
    mesh.mesh.bevel = 0.04f;
    mesh.mesh.tube = 0.06f;
    mesh.SetColor(color);
    mesh.shadow.enabled = shadow;
    return mesh;
}

// Floor, four tables, sixteen plates with rims and four fruits each, two trucks, boxes on a belt.
void BuildBoard(platform::Scene& scene) {
    GameObject& camera = scene.CreateObject("Camera");
    camera.transform().SetPosition({0.0f, 10.0f, 8.0f});
    camera.transform().SetEulerAngles({-52.0f, 0.0f, 0.0f});
    auto& lens = camera.AddComponent<platform::Camera>();
    lens.projection = platform::CameraProjection::Orthographic;
    lens.orthographicSize = 3.6f;
    lens.isMain = true;
    lens.clearColor = {1.0f, 0.945f, 0.878f, 1.0f};

    AddMesh(scene.CreateObject("Floor"), MeshKind::Quad, {14.0f, 0.0f, 14.0f}, {0.95f, 0.79f, 0.66f, 1.0f},
            false);
    for (int t = 0; t < 4; ++t) {
        GameObject& table = scene.CreateObject("Table");
        // The tables lie 1.6 apart along z, at -2.4, -0.8, 0.8 and 2.4, which centres the four on
        // the origin.
        table.transform().SetPosition({0.0f, 0.2f, -2.4f + 1.6f * static_cast<float>(t)});
        AddMesh(table, MeshKind::RoundedBox, {5.6f, 0.4f, 1.4f}, {0.79f, 0.55f, 0.35f, 1.0f}, true);
        for (int p = 0; p < 4; ++p) {
            GameObject& plate = scene.CreateObject("Plate", &table.transform());
            // Local to the table: the plates sit at x -2.1, -0.7, 0.7 and 2.1, and the table's own
            // 0.2 height brings them to 0.46 in the world.
            plate.transform().SetLocalPosition({-2.1f + 1.4f * static_cast<float>(p), 0.26f, 0.0f});
            AddMesh(plate, MeshKind::Cylinder, {1.2f, 0.1f, 1.2f}, glm::vec4(1.0f), true);
            GameObject& rim = scene.CreateObject("Rim", &plate.transform());
            rim.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
            auto& ring = AddMesh(rim, MeshKind::Torus, {1.2f, 0.1f, 1.2f}, {0.94f, 0.9f, 0.86f, 1.0f}, false);
            // Has to come after AddMesh, which has just derived 0.6 from the 1.2 width; the ring
            // is drawn slightly tighter than the plate's edge.
            ring.mesh.radius = 0.56f;
            for (int s = 0; s < 4; ++s) {
                GameObject& fruit = scene.CreateObject("Fruit", &plate.transform());
                // The remainder of s picks the side in x and the integer quotient the side in z,
                // giving a two by two square: s = 1 lands at (0.25, -0.25) and s = 3 at (0.25,
                // 0.25).
                fruit.transform().SetLocalPosition({-0.25f + 0.5f * static_cast<float>(s % 2), 0.06f,
                                                    -0.25f + 0.5f * static_cast<float>(s / 2)});
                auto& sprite = fruit.AddComponent<platform::SpriteRenderer>();
                // Neighbouring plates start one glyph further along, so the four fruits on a plate
                // all differ. Table 3, plate 3, fruit 3 gives 18 % 8 = 2, the third entry.
                sprite.glyph = kFruits[(t * 4 + p + s) % 8];
                sprite.size = {0.5f, 0.5f};
                sprite.pivot = {0.5f, 0.05f};
                sprite.billboard = true;
                sprite.shadow.enabled = true;
            }
        }
    }
    for (int truck = 0; truck < 2; ++truck) {
        GameObject& body = scene.CreateObject("Truck");
        body.transform().SetPosition({-1.8f + 3.6f * static_cast<float>(truck), 0.4f, 3.6f});
        AddMesh(body, MeshKind::RoundedBox, {1.2f, 0.8f, 1.0f}, {0.31f, 0.64f, 0.88f, 1.0f}, true);
        GameObject& bed = scene.CreateObject("Bed", &body.transform());
        // The bed and the wheels are children of the body and use local offsets, so moving the
        // truck takes one change to the body's position.
        bed.transform().SetLocalPosition({1.3f, -0.1f, 0.0f});
        AddMesh(bed, MeshKind::RoundedBox, {1.4f, 0.5f, 1.0f}, {0.95f, 0.76f, 0.31f, 1.0f}, false);
        for (int w = 0; w < 4; ++w) {
            GameObject& wheel = scene.CreateObject("Wheel", &body.transform());
            // The quotient of w picks the front or back pair at x -0.3 or 1.3, and its remainder
            // the side in z. Wheel 3 therefore sits at (1.3, -0.4, -0.5).
            wheel.transform().SetLocalPosition(
                {-0.3f + 1.6f * static_cast<float>(w / 2), -0.4f, w % 2 == 0 ? 0.5f : -0.5f});
            // A quarter turn about x brings the cylinder's y axis onto z, so the wheel stands on
            // its edge across the truck instead of lying flat like a plate.
            wheel.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            AddMesh(wheel, MeshKind::Cylinder, {0.4f, 0.16f, 0.4f}, {0.23f, 0.23f, 0.28f, 1.0f}, false);
        }
    }
    AddMesh(scene.CreateObject("Belt"), MeshKind::RoundedBox, {7.0f, 0.1f, 0.6f}, {0.55f, 0.6f, 0.68f, 1.0f},
            false)
        .transform()
        .SetPosition({0.0f, 0.05f, 4.6f});
    for (int b = 0; b < 20; ++b) {
        GameObject& box = scene.CreateObject("Box");
        // Twenty boxes at a 0.34 pitch run from x -3.2 to 3.26; being 0.3 wide, they keep a small
        // gap between them.
        box.transform().SetPosition({-3.2f + 0.34f * static_cast<float>(b), 0.25f, 4.6f});
        // Odd boxes are rounded boxes and even ones spheres, ten of each, so the belt mixes two
        // shapes. The spheres get radius 0.15 from AddMesh.
        AddMesh(box, b % 2 ? MeshKind::RoundedBox : MeshKind::Sphere, {0.3f, 0.3f, 0.3f},
                {0.85f, 0.63f, 0.4f, 1.0f}, true);
    }
}

// The engine is built on a reference to the backend. Members are destroyed in reverse order, so
// the engine goes first; swapping the two declarations would leave it with a destroyed backend
// during its own teardown.
struct Window {
    std::unique_ptr<platform::SdlBackend> backend;
    std::unique_ptr<platform::Engine> engine;
};

// Registers the types once and builds the board with the demo's UI (top bar and a full panel) over it.
bool OpenBoard(Window& window) {
    // The registry, the asset root and the current font metrics are shared by the whole process,
    // while OpenBoard runs once for every window. Only the first call pays for this block.
    static bool registered = false;
    if (!registered) {
        registered = true;
        platform::Resources::SetRoot(PLATEFUL_BENCH_ASSETS);
        auto& registry = platform::ComponentRegistry::Global();
        platform::RegisterRenderComponents(registry);
        platform::RegisterCameraComponents(registry);
        platform::RegisterUiComponents(registry);
        platform::TtfFontMetrics::InstallAsCurrent();
    }
    window.backend = std::make_unique<platform::SdlBackend>(platform::SdlOptions{{540, 960}, false, false});
    if (!window.backend->Ok()) {
        // At this point the engine is still null, so a caller that gets false must not touch it.
        return false;
    }
    window.engine = std::make_unique<platform::Engine>(*window.backend);
    BuildBoard(window.engine->GetScene());
    // The panel is optional: if the template does not load, or has no object named UI, the board
    // is measured without it and the call still succeeds.
    if (const platform::Template* demo = platform::Resources::LoadTemplate("templates/demo/RenderDemo")) {
        if (const GameObject* ui = demo->Root().Find("UI")) {
            window.engine->GetScene().Instantiate(*ui);
        }
    }
    return true;
}

// Walks the status file one line at a time, reading the first word as the key. A line "VmRSS:
// 204800 kB" gives 200.0. If the file cannot be opened or holds no such line, the result is 0.0,
// so the memory counters read zero rather than failing the benchmark.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0.0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        // Drops the rest of the line so that the next word read is a key again. At most 4096
        // characters are skipped.
        status.ignore(1 << 12, '\n');
    }
    return 0.0;
}

void BM_WindowFrameBoardAndPanel(benchmark::State& state) {
    Window window;
    if (!OpenBoard(window)) {
        state.SkipWithError("no OpenGL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    window.engine->Run(30);  // warm: atlases painted, buffers grown
    // Taken after the warm-up frames, so the growth counter shows what the measured frames add and
    // not the first fill of atlases and buffers.
    double before = ResidentMegabytes();
    for (auto _ : state) {
        window.engine->Frame();
    }
    // Read once after the loop, so these counts are the renderer's figures at the end of the run
    // and not averages over it.
    const platform::RenderStats& stats = window.backend->GetRenderer().Stats();
    // A rate counter is divided by the measured time: 180 iterations in 3 seconds are reported as
    // 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = stats.meshes;
    state.counters["sprites"] = stats.sprites;
    state.counters["draws"] = stats.drawCalls;
    state.counters["rss_MB"] = ResidentMegabytes();
    state.counters["rss_growth_MB"] = ResidentMegabytes() - before;
}
// Wall time is used so that time a frame spends blocked, and not just its processor time, counts
// towards the result.
BENCHMARK(BM_WindowFrameBoardAndPanel)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::MinTime(3.0))
    ->UseRealTime();

// From nothing to the first presented frame: SDL video, window, GL context, shaders, the atlas painted,
// the board and UI built, one frame drawn and swapped.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    // The window belongs to the loop body, so every iteration opens and closes its own. It is
    // destroyed after SetIterationTime, which keeps the teardown out of the figure. The one-time
    // registrations in OpenBoard fall into an iteration here only if no earlier benchmark in the
    // process has opened a board.
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Window window;
        if (!OpenBoard(window)) {
            state.SkipWithError("no OpenGL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
            return;
        }
        window.engine->Frame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
// Manual time makes the duration passed to SetIterationTime the reported one; the iteration count
// is set explicitly instead of being searched for by the library.
BENCHMARK(BM_ColdStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(5))
    ->UseManualTime();

}  // namespace
