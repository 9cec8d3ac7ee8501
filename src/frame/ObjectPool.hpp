// ObjectPool: hands out scene objects built from templates and takes them back for reuse instead of
// destroying them.
#pragma once

#include "frame/Singleton.hpp"
#include "platform/core/Watched.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Template;
class Transform;
}  // namespace platform

// A plain singleton; Init (at start-up) makes the holder objects in the current scene. The pooled
// objects belong to the scene; the pool only borrows them, with a watch that tells when one was
// destroyed behind its back (such entries are skipped and dropped). Main thread only.
class ObjectPool : public Singleton<ObjectPool> {
public:
    // One idle instance; skipped once destroyed.
    using PooledObject = platform::Watched<platform::GameObject>;
    // Oldest at the front. A vector keeps its storage when emptied and refilled, so handing out and taking
    // back in steady play does not allocate (the lists are short).
    using IdleList = std::vector<PooledObject>;

    // Idle instances by instance name (template name + "(Clone)"), oldest first.
    std::map<std::string, IdleList, std::less<>> poolDic;
    // Loaded templates by template name (without folder). Borrowed from the resource cache.
    std::map<std::string, const platform::Template*, std::less<>> GODic;
    // Emptied by Clear; nothing fills it.
    std::map<std::string, IdleList, std::less<>> allPoolDic;

    // Creates the empty holder objects "Pool" (parent of idle instances and default parent of new ones)
    // and "fruitTrans" (a parent for fruit models) in the current scene.
    void Init();

    // An instance of the template named `name`, under parentTrans (nullptr: a scene root), activated:
    // the longest idle one (moved to the new parent keeping its world placement), else a new one from the
    // cached template, else from the template loaded once from "templates/" + (path + "/" if path is
    // given) + name. Named name + "(Clone)". isResetPos zeroes its local position and rotation.
    // A template that cannot be loaded (logged by the loader) or instantiated gives nullptr, logged.
    platform::GameObject* GetGO(std::string_view path, std::string_view name,
                                platform::Transform* parentTrans, bool isResetPos);
    platform::GameObject* Get(std::string_view name, platform::Transform* parentTrans, bool isResetPos) {
        return GetGO({}, name, parentTrans, isResetPos);
    }
    platform::GameObject* Get(std::string_view name, bool isResetPos) {
        return GetGO({}, name, PoolTrans(), isResetPos);
    }
    platform::GameObject* Get(std::string_view path, std::string_view name, platform::Transform* parentTrans,
                              bool isResetPos) {
        return GetGO(path, name, parentTrans, isResetPos);
    }
    platform::GameObject* Get(std::string_view path, std::string_view name, bool isResetPos) {
        return GetGO(path, name, PoolTrans(), isResetPos);
    }

    // Files o as idle under its current name (an object that did not come from the pool is accepted under
    // its own name, and never handed out), moves it under "Pool" when isResetParent (keeping its world
    // placement), deactivates it and returns it. Recycling it twice lists it twice.
    platform::GameObject& Recycle(platform::GameObject& o, bool isResetParent);

    // Empties poolDic, GODic and allPoolDic; the objects themselves stay in the scene.
    void Clear();

    // The holders; nullptr before Init or once destroyed.
    [[nodiscard]] platform::Transform* PoolTrans() const;
    [[nodiscard]] platform::Transform* GetTrans() const { return PoolTrans(); }
    [[nodiscard]] platform::Transform* FruitTrans() const;

private:
    // The instance name being looked up; kept so that its storage is reused.
    std::string m_instanceName;
    // Watched through their objects.
    platform::Watched<platform::Transform> poolTrans;
    platform::Watched<platform::Transform> fruitTrans;
};
