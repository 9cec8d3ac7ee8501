// FruitView: fruit models through the object pool.
#include "scene/FruitView.hpp"

#include <glm/vec3.hpp>

#include "frame/ObjectPool.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "scene/FruitMark.hpp"
#include "tables/RefFruitName.hpp"

namespace {
// Lends pooled fruit models to slots and takes them back. ChangeModel returns the old model, gets
// a new one from CreatFruit and hangs it on the given parent, while Model guards access to an
// object the scene may have destroyed.
constexpr std::string_view kFruitPath = "Fruit";
}  // namespace

void FruitView::ChangeModel(int32_t fruitType, platform::Transform& parent) {
    Clear();
    if (fruitType < 0) {
        return;
    }
    FruitModel = CreatFruit(fruitType);
    if (FruitModel == nullptr) {
        return;
    }
    // The watch belongs to this model and must be renewed with it, or Model would judge the new
    // object by the old one's life.
    m_modelWatch = FruitModel->Watch();
    FruitModel->transform().SetParent(&parent, true);
    FruitModel->transform().SetLocalPosition(glm::vec3(0.0f));
}

platform::GameObject* FruitView::CreatFruit(int32_t fruitType) {
    const RefFruitName* row = RefFruitName::GetRef(fruitType);
    if (row == nullptr) {
        return nullptr;
    }
    ObjectPool& pool = ObjectPool::Instance();
    platform::GameObject* model = pool.Get(kFruitPath, row->Name, pool.FruitTrans(), false);
    if (model == nullptr) {
        return nullptr;
    }
    model->transform().SetParent(pool.FruitTrans(), true);
    // A recycled model may come back shrunk by a scale tween, so its size is reset.
    model->transform().SetLocalScale(glm::vec3(1.0f));
    FruitMark::Attach(*model, fruitType);
    return model;
}

void FruitView::Clear() {
    if (platform::GameObject* model = Model()) {
        ObjectPool::Instance().Recycle(*model, false);
    }
    FruitModel = nullptr;
    m_modelWatch = {};
}

// The watch is tested before IsDestroyed, which needs a live object to call.
platform::GameObject* FruitView::Model() const {
    return FruitModel != nullptr && !m_modelWatch.expired() && !FruitModel->IsDestroyed() ? FruitModel
                                                                                          : nullptr;
}
