// The pool's hand-out and take-back steps.
#include "frame/ObjectPool.hpp"

#include "frame/LocalAssetMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/resources/Template.hpp"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cassert>

// Lends out scene objects and takes them back by way of lists keyed on the instance name. GetGO
// first searches the idle list for that name and builds a new object from a cached template only
// when no live one is left; Recycle files an object under the name it carries, which is how a
// later GetGO finds it again. Init comes first, since the holders that serve as default parents
// are null until then. Clear drops the lists and the template cache but keeps the holders.
void ObjectPool::Init() {
    platform::Scene* scene = platform::Scene::Current();
    assert(scene != nullptr && "ObjectPool::Init: no scene is loaded");
    platform::GameObject& pool = scene->CreateObject("Pool");
    // The pointer is to the transform but the watch is its object's, so the holder counts as gone
    // once that object is destroyed.
    poolTrans = {&pool.transform(), pool.Watch()};
    platform::GameObject& fruits = scene->CreateObject("fruitTrans");
    fruitTrans = {&fruits.transform(), fruits.Watch()};
}

platform::GameObject* ObjectPool::GetGO(std::string_view path, std::string_view name,
                                        platform::Transform* parentTrans, bool isResetPos) {
    m_instanceName.assign(name).append("(Clone)");
    platform::GameObject* instance = nullptr;

    if (auto idle = poolDic.find(m_instanceName); idle != poolDic.end()) {
        // Only the front of the list is checked, up to the first live entry. With [dead, dead, A,
        // B], A is handed out and [B] remains; with no live entry the whole list is emptied and a
        // new object is built below.
        IdleList& list = idle->second;
        auto oldest =
            std::find_if(list.begin(), list.end(), [](const PooledObject& p) { return p.Live() != nullptr; });
        if (oldest != list.end()) {
            instance = oldest->Live();
        }
        // Entries destroyed behind the pool's back go with it.
        list.erase(list.begin(), oldest == list.end() ? oldest : oldest + 1);
        if (instance != nullptr) {
            // An idle object is filed under its name, which is normally this one already.
            if (instance->Name() != m_instanceName) {
                // Gives a renamed object its pool name back, so that the next Recycle files it in
                // this same list.
                instance->SetName(m_instanceName);
            }
            instance->transform().SetParent(parentTrans, true);
        }
    }

    if (instance == nullptr) {
        // Instantiating runs the new object's code, which may use the pool itself.
        std::string instanceName = m_instanceName;
        platform::Scene* scene = platform::Scene::Current();
        assert(scene != nullptr && "ObjectPool::GetGO: no scene is loaded");
        std::string key(name);
        const platform::Template* source = nullptr;
        // The cache key is the bare name, so path counts only the first time a name is loaded;
        // later calls reuse that template whatever path they pass.
        if (auto cached = GODic.find(key); cached != GODic.end()) {
            source = cached->second;
        } else {
            std::string templatePath = path.empty() ? key : std::string(path) + "/" + key;
            source = LocalAssetMgr::Instance().Load_Template(templatePath);
            if (source == nullptr) {
                platform::Log::Error("ObjectPool.GetGO: no template " + templatePath +
                                     ", nothing handed out");
                return nullptr;
            }
            // Reached only after a successful load: a failed one leaves no entry, and the next
            // request tries again.
            GODic.emplace(key, source);
        }
        instance = scene->Instantiate(*source, parentTrans);
        if (instance == nullptr) {
            platform::Log::Error("ObjectPool.GetGO: template " + key + " could not be instantiated");
            return nullptr;
        }
        // The name has to be set before the lookup below, which uses it as the key of the idle
        // list.
        instance->SetName(std::move(instanceName));
        // Room in the idle list for every object made from the template, so that recycling one never
        // grows it in the middle of play.
        IdleList& idle = poolDic[instance->Name()];
        // Capacity rises by at least one per object made, so after three instances the list holds
        // three idle entries without reallocating.
        idle.reserve(idle.capacity() + 1);
    }

    // Done after parenting, so the zeros are relative to the new parent, and before activation, so
    // code run by SetActive already sees the final placement. Scale is left as it is.
    if (isResetPos) {
        instance->transform().SetLocalPosition(glm::vec3(0.0f));
        instance->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    instance->SetActive(true);
    return instance;
}

platform::GameObject& ObjectPool::Recycle(platform::GameObject& o, bool isResetParent) {
    // The key is the name at this moment; an object renamed while in use goes into a different
    // list from the one it came from.
    poolDic[o.Name()].push_back(PooledObject(&o));
    if (isResetParent) {
        o.transform().SetParent(PoolTrans(), true);
    }
    o.SetActive(false);
    return o;
}

void ObjectPool::Clear() {
    allPoolDic.clear();
    poolDic.clear();
    GODic.clear();
}

platform::Transform* ObjectPool::PoolTrans() const {
    platform::Transform* holder = poolTrans.Get();
    return holder != nullptr && !holder->gameObject().IsDestroyed() ? holder : nullptr;
}

platform::Transform* ObjectPool::FruitTrans() const {
    platform::Transform* holder = fruitTrans.Get();
    return holder != nullptr && !holder->gameObject().IsDestroyed() ? holder : nullptr;
}
