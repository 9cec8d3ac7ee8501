// A whole headless frame over a scene of ~200 objects, each with one stepping component.
#include <benchmark/benchmark.h>

#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace {

// Does the kind of small work a view does each frame: reads time, nudges its transform.
class Bobber : public platform::Cloneable<Bobber> {
public:
    explicit Bobber(float phase) : m_phase(phase) {}

protected:
    void Update() override {
        m_phase += platform::Time::DeltaTime();
        glm::vec3 at = transform().LocalPosition();
        at.y = m_phase - static_cast<float>(static_cast<int>(m_phase));
        transform().SetLocalPosition(at);
    }

private:
    float m_phase;
};

void BuildScene(platform::Scene& scene, int objects) {
    // Boards of 16 plates with 4 slots each, like the level scene.
    platform::GameObject* plate = nullptr;
    for (int i = 0; i < objects; ++i) {
        bool isPlate = i % 5 == 0;
        platform::GameObject& object = isPlate || plate == nullptr
                                           ? scene.CreateObject("Plate")
                                           : scene.CreateObject("Slot", &plate->transform());
        if (isPlate) {
            plate = &object;
        }
        object.AddComponent<Bobber>(static_cast<float>(i) * 0.01f);
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    platform::HeadlessBackend backend;
    platform::Engine engine(backend);
    BuildScene(engine.GetScene(), static_cast<int>(state.range(0)));
    engine.Frame();  // Start of every component
    for (auto _ : state) {
        engine.Frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrame)->Arg(200)->Arg(1000);

// Churn: every frame one pooled-size tree is instantiated and the previous one destroyed.
void BM_FrameWithInstantiateAndDestroy(benchmark::State& state) {
    platform::HeadlessBackend backend;
    platform::Engine engine(backend);
    platform::Scene& scene = engine.GetScene();
    BuildScene(scene, 200);
    std::unique_ptr<platform::GameObject> prototype = platform::GameObject::NewPrototype("Plate");
    prototype->AddComponent<Bobber>(0.0f);
    for (int slot = 0; slot < 4; ++slot) {
        prototype->CreateChild("Slot").AddComponent<Bobber>(0.0f);
    }
    engine.Frame();
    platform::GameObject* previous = nullptr;
    for (auto _ : state) {
        scene.Destroy(previous);
        previous = scene.Instantiate(*prototype);
        engine.Frame();
    }
}
BENCHMARK(BM_FrameWithInstantiateAndDestroy);

}  // namespace
