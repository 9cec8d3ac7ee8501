// FruitMark: attaching the mark and following the switch.
#include "scene/FruitMark.hpp"

#include "frame/SettingsMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/SpriteRenderer.hpp"

// Gives a fruit model a child sprite chosen by its kind and keeps its visibility in step with the
// settings. Attach finds or creates the child and sets its look from the fruit's picture; Update
// then reacts to changes of the settings revision.
std::string FruitMark::SpriteName(int32_t kind) {
    // The double modulo keeps negative kinds in range: 38 gives mark2 and -1 gives mark35.
    return "mark" + std::to_string(((kind % Symbols) + Symbols) % Symbols);
}

// Works out to about (-0.21, 0.06), outside the sprite on the left.
glm::vec2 FruitMark::Pivot() {
    // Both pictures hang from the fruit's origin: the mark's centre is Centre (in fruit sides) from it.
    return glm::vec2(0.5f) - Centre / SizeRatio;
}

void FruitMark::Attach(platform::GameObject& fruit, int32_t kind) {
    const auto* picture = fruit.GetComponent<platform::SpriteRenderer>();
    if (picture == nullptr) {
        return;
    }
    // A pooled fruit that already has its mark is updated instead of getting a second one.
    platform::GameObject* mark = fruit.Find("Mark");
    if (mark == nullptr) {
        platform::Scene* scene = fruit.GetScene();
        if (scene == nullptr) {
            return;
        }
        mark = &scene->CreateObject("Mark", &fruit.transform());
        mark->AddComponent<platform::SpriteRenderer>();
        mark->AddComponent<FruitMark>();
    }
    auto* renderer = mark->GetComponent<platform::SpriteRenderer>();
    if (renderer == nullptr) {
        return;
    }
    Util::SetSprite(renderer, SpriteName(kind), "Builtin");
    renderer->size = glm::vec2(picture->size.x * SizeRatio);
    renderer->pivot = Pivot();
    renderer->billboard = picture->billboard;
    renderer->order = picture->order + 1;
    renderer->SetEnabled(SettingsMgr::Instance().FruitMarks());
}

void FruitMark::Update() {
    const int revision = SettingsMgr::Revision();
    // Compares a number per frame and touches the renderer only after a change.
    if (revision == m_revision) {
        return;
    }
    m_revision = revision;
    if (auto* renderer = gameObject().GetComponent<platform::SpriteRenderer>()) {
        renderer->SetEnabled(SettingsMgr::Instance().FruitMarks());
    }
}
