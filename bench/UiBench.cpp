// Headless frames with a full UI panel (about 60 graphics: images, texts, buttons, a scroll list): the
// event step alone, and with every mesh the renderer would take.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/Shadow.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiComponents.hpp"
#include "platform/ui/UiRoot.hpp"

namespace {

// Creates a child with its RectTransform already in place, then sizes and positions it. Callers
// add their graphics to the returned object, so the rectangle exists before any of them.
platform::GameObject& Box(platform::Transform& parent, const std::string& name, glm::vec2 size,
                          glm::vec2 at) {
    platform::GameObject& object = parent.gameObject().CreateChild(name);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

platform::Text& Label(platform::Transform& parent, const std::string& text, glm::vec2 size, glm::vec2 at) {
    auto& label = Box(parent, "txt", size, at).AddComponent<platform::Text>();
    label.SetText(text);
    label.SetFontSize(36.0f);
    label.SetAlignment(platform::TextAnchor::MiddleCenter);
    return label;
}

// The names in here are tied to code: the list finds its row by the path content/Bg, and UiScene's
// callback looks up txtGold in each row. The row template is inactive, so it does not show as a
// row itself. A row of 120 with a spacing of 20 takes 140, so the 560 high list spans four of
// them.
constexpr const char* kList = R"({
    "name": "Ranking", "rect": {"anchoredPosition": [0, -560], "sizeDelta": [900, 560]},
    "components": [{"type": "Image", "color": "#30304080"}, {"type": "RectMask"},
                   {"type": "ScrollRect", "content": "content", "horizontal": false},
                   {"type": "RecyclingList", "rowTemplate": "content/Bg", "spacing": 20}],
    "children": [{"name": "content",
                  "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                  "children": [{"name": "Bg", "active": false,
                                "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                         "sizeDelta": [0, 120]},
                                "components": [{"type": "Image", "color": "#5E5D72"}],
                                "children": [{"name": "txtGold", "rect": {"sizeDelta": [120, 80]},
                                              "components": [{"type": "Text", "text": "1"}]}]}]}]
})";

// A window like the game's result screens: backdrop, title, a grid of reward cards with buttons, and a
// ranking list.
struct UiScene {
    // Must stay declared ahead of the engine: members are initialised in this order and the engine
    // takes a reference to the backend. Destruction runs the other way, so the engine is gone
    // before its backend.
    platform::HeadlessBackend backend{{{540, 960}, 1.0f / 60.0f}};
    platform::Engine engine{backend};
    std::unique_ptr<platform::Template> list;
    // Pointers into the scene, which owns the graphics. They are gathered once at the end of the
    // constructor and are valid only while the engine lives.
    std::vector<platform::Graphic*> graphics;

    UiScene() {
        static bool registered = false;
        if (!registered) {
            platform::RegisterUiComponents(platform::ComponentRegistry::Global());
            registered = true;
        }
        // The event system's state is shared by the process, and each benchmark builds its own
        // UiScene, so what the last one left is dropped before new objects appear.
        platform::EventSystem::Reset();
        platform::Scene& scene = engine.GetScene();
        platform::GameObject& root = platform::CreateUiRoot(scene);
        // The result is dereferenced unchecked, so the root made by CreateUiRoot has to contain an
        // object with exactly this name.
        platform::Transform& panel = *root.transform().Find("ModalPanel");
        platform::GameObject& window = Box(panel, "Win_Bench", {1000.0f, 1700.0f}, {0.0f, 0.0f});
        window.AddComponent<platform::Image>().SetColor({0.95f, 0.9f, 0.8f, 1.0f});
        platform::Text& title =
            Label(window.transform(), "Level complete!", {800.0f, 120.0f}, {0.0f, 760.0f});
        title.gameObject().AddComponent<platform::Shadow>();
        for (int i = 0; i < 10; ++i) {
            // Two columns at x -240 and 240, five rows going down from 560 in steps of 170. Card 9
            // lands at (240, -120). With cards of 440 by 150 this leaves 40 between columns and 20
            // between rows.
            glm::vec2 at{-240.0f + 480.0f * static_cast<float>(i % 2),
                         560.0f - 170.0f * static_cast<float>(i / 2)};
            platform::GameObject& card = Box(window.transform(), "card", {440.0f, 150.0f}, at);
            card.AddComponent<platform::Image>().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            Box(card.transform(), "icon", {120.0f, 120.0f}, {-140.0f, 0.0f}).AddComponent<platform::Image>();
            Label(card.transform(), "x" + std::to_string(10 * (i + 1)), {160.0f, 60.0f}, {20.0f, 30.0f});
            platform::GameObject& button = Box(card.transform(), "btn", {160.0f, 64.0f}, {110.0f, -40.0f});
            button.AddComponent<platform::Image>().SetColor({0.3f, 0.7f, 0.3f, 1.0f});
            button.AddComponent<platform::Button>().onClick.AddListener([] {});
            Label(button.transform(), "Get", {160.0f, 64.0f}, {0.0f, 0.0f});
        }
        // The JSON names its components by type, so the registration at the top of the constructor
        // must have happened before this parse.
        list = platform::Template::Parse(kList, "bench/Ranking.json", platform::ComponentRegistry::Global());
        platform::GameObject* ranking = scene.Instantiate(*list, &window.transform());
        auto* recycling = ranking->GetComponent<platform::RecyclingList>();
        // Set before ShowList, so that the rows it shows can be filled. The lookups are unchecked:
        // every row needs a txtGold child with a Text.
        recycling->SetCallback([](platform::GameObject& row, int number) {
            row.Find("txtGold")->GetComponent<platform::Text>()->SetText(std::to_string(number));
        });
        recycling->ShowList(100);
        // Two frames run before the draw list is read and before any timing starts, which keeps
        // the first frames of a new scene out of the measurements.
        engine.Run(2);
        for (const platform::UiDrawItem& item :
             root.GetComponent<platform::Canvas>()->BuildDrawList().items) {
            graphics.push_back(item.graphic);
        }
    }

    // What the renderer does each frame: list the canvases and take every mesh.
    size_t TakeMeshes() {
        // Static so that the vector's storage is kept from one frame to the next instead of being
        // allocated for each measured call.
        static std::vector<platform::Canvas*> canvases;
        platform::Canvas::RootCanvases(canvases);
        size_t vertices = 0;
        for (platform::Canvas* canvas : canvases) {
            for (const platform::UiDrawItem& item : canvas->BuildDrawList().items) {
                // Asking for the mesh is the work being measured; adding up the vertex counts
                // gives the caller a result that depends on every mesh taken.
                vertices += item.graphic->Mesh().vertices.size();
            }
        }
        return vertices;
    }
};

// Runs the engine's frame without fetching meshes. The difference from BM_UiFrameWithMeshes is the
// cost of building the draw lists and taking the meshes.
void BM_UiHeadlessFrame(benchmark::State& state) {
    UiScene ui;
    for (auto _ : state) {
        ui.engine.Frame();
    }
    state.counters["graphics"] = static_cast<double>(ui.graphics.size());
}
BENCHMARK(BM_UiHeadlessFrame);

// The pointer moves over the cards every frame: hover changes, tints switch.
void BM_UiHeadlessFramePointerMoving(benchmark::State& state) {
    UiScene ui;
    int step = 0;
    for (auto _ : state) {
        // The pointer sweeps x from 150 to 389 one unit per frame at a fixed y, then jumps back to
        // 150 at step 240. It is fed before the frame, so that frame already sees the new
        // position.
        platform::Input::FeedPointerMove({150.0f + static_cast<float>(step % 240), 300.0f});
        ++step;
        ui.engine.Frame();
    }
}
BENCHMARK(BM_UiHeadlessFramePointerMoving);

void BM_UiFrameWithMeshes(benchmark::State& state) {
    UiScene ui;
    size_t vertices = 0;
    for (auto _ : state) {
        ui.engine.Frame();
        // Overwritten each time rather than summed, so the counter reports the vertices of the
        // last frame, whatever the number of iterations.
        vertices = ui.TakeMeshes();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_UiFrameWithMeshes);

}  // namespace
