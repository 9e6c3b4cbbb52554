/*
 * Take drives both ways of getting an instance: it tries the free list filed under a key, and only
 * when that gives nothing does it build one from a template cached by name. It then names the node
 * after that key, and Recycle reads the name back to choose the list, so the node's name is the
 * link between handing out and taking back. Template cache and creation counts go by template name
 * instead, which is why a family can mix instances of several templates in one list.
 */
#include "game/core/ObjectPool.h"

#include <algorithm>

#include "game/core/LocalAssetMgr.h"

namespace game {

void ObjectPool::Init() {
  if (poolTrans_) return;
  poolTrans_ = engine::WeakNode(Game::Current().Scene().CreateNode("Pool"));
}

engine::Node* ObjectPool::GetGO(std::optional<std::string_view> path, const PoolName& prefabName,
                                engine::Node* parentTrans, bool isResetPos) {
  const std::string& name = prefabName.text;
  return Take(path, name, name + std::string(kCloneSuffix), parentTrans, isResetPos);
}

engine::Node* ObjectPool::GetFamily(std::string_view path, const PoolName& prefabName, std::string_view family,
                                    engine::Node* parentTrans, bool isResetPos) {
  return Take(path, prefabName.text, std::string(family) + std::string(kCloneSuffix), parentTrans, isResetPos);
}

// An instance filed under `key` when one is free, else a new one of `name`.
engine::Node* ObjectPool::Take(std::optional<std::string_view> path, const std::string& name, const std::string& key,
                               engine::Node* parentTrans, bool isResetPos) {
  engine::Node* o = TakeFree(key, parentTrans);
  if (!o) {
    o = MakeNew(path, name, parentTrans);
    if (!o) return nullptr;
    // Counted by template name, not by key, and only for new instances; nothing lowers the count
    // again.
    ++made_[name];
  }
  // Must stay in place until Recycle, which files by this name; a reused instance gets it again in
  // case a holder renamed it.
  o->SetName(key);
  if (isResetPos) {
    o->SetLocalPosition(glm::vec3(0.0f));
    o->SetLocalEulerAngles(glm::vec3(0.0f));
  }
  o->SetActive(true);
  return o;
}

void ObjectPool::Reserve(std::string_view path, const PoolName& prefabName, std::size_t count,
                         std::string_view family) {
  const std::string& name = prefabName.text;
  const std::string key = std::string(family.empty() ? std::string_view(name) : family) + std::string(kCloneSuffix);
  Init();
  // The count includes instances now in use: with 3 made and `count` 5, two more are made.
  while (InstanceCount(name) < count) {
    engine::Node* o = MakeNew(path, name, PoolTrans());
    // A failed load leaves the count unchanged, so going on would loop forever.
    if (!o) return;
    ++made_[name];
    o->SetName(key);
    // No reparenting needed, as the instance was made under the pool already.
    Recycle(o, false);
  }
}

engine::Node* ObjectPool::TakeFree(const std::string& key, engine::Node* parent) {
  const auto it = poolDic.find(key);
  if (it == poolDic.end()) return nullptr;
  std::deque<engine::WeakNode>& free = it->second;
  // An instance someone destroyed while it was free is simply gone.
  while (!free.empty()) {
    engine::Node* o = free.front().Get();
    free.pop_front();
    if (!o) continue;
    o->SetParent(parent, true);
    return o;
  }
  return nullptr;
}

engine::Node* ObjectPool::MakeNew(std::optional<std::string_view> path, const std::string& name,
                                  engine::Node* parent) {
  engine::Node& under = parent ? *parent : Game::Current().Scene().Root();
  // The cache ignores `path`, which matters only for the first load of a name. A failed load is
  // not cached, so the next request tries again.
  if (const auto it = GODic.find(name); it != GODic.end()) return it->second->Instantiate(under);
  const std::string resource = path && !path->empty() ? std::string(*path) + "/" + name : name;
  auto loaded = LocalAssetMgr::Instance().Load_Prefab(resource);
  if (!loaded) return nullptr;
  GODic.emplace(name, loaded);
  return loaded->Instantiate(under);
}

engine::Node* ObjectPool::Recycle(engine::Node* o, bool isResetParent) {
  if (!o) return nullptr;
  std::deque<engine::WeakNode>& free = poolDic[o->Name()];
  // A second entry for one node would let two callers take it at once.
  const bool filed = std::any_of(free.begin(), free.end(), [o](const engine::WeakNode& w) { return w.Get() == o; });
  if (!filed) {
    // Its holders from this life read nothing from now on, even once it is
    // handed out again; the pool's own entry is made after, so it reads on.
    engine::WeakNode::Retire(*o);
    free.emplace_back(o);
  }
  if (isResetParent) {
    Init();
    o->SetParent(PoolTrans(), true);
  }
  o->SetActive(false);
  return o;
}

std::size_t ObjectPool::FreeCount(std::string_view instanceName) const {
  const auto it = poolDic.find(instanceName);
  if (it == poolDic.end()) return 0;
  // Entries of destroyed nodes stay listed until TakeFree reaches them, so the list's size could
  // be too high.
  return static_cast<std::size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](const engine::WeakNode& w) { return !w.Expired(); }));
}

std::size_t ObjectPool::TotalInstances() const {
  std::size_t total = 0;
  for (const auto& [name, count] : made_) total += count;
  return total;
}

std::size_t ObjectPool::InstanceCount(std::string_view name) const {
  const auto it = made_.find(name);
  return it == made_.end() ? 0 : it->second;
}

}  // namespace game
