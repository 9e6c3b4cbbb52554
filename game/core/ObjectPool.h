#pragma once
// Scene objects that come and go in numbers (product pieces, coins, effects,
// flying icons) are made from templates once and then reused: Get hands out
// a free instance, or makes a new one; Recycle hides an instance and files
// it as free again. Nothing is ever destroyed by the pool, and the pool
// resets nothing but the parent, the place when asked, and the shown flag:
// a caller stops its own animations before recycling.
//
// Every instance is named template name + "(Clone)", and free instances are
// filed under their node's name, so all instances of a template share one
// free list.
//
// Hold a pooled instance across frames through an engine::WeakNode: Recycle
// retires the instance's generation, so a holder from before reads nullptr
// instead of whatever the instance became in its next life.
#include <concepts>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/WeakNode.h"
#include "engine/res/Template.h"
#include "engine/scene/Node.h"
#include "game/core/Singleton.h"

namespace game {

// The text form of a template name: names are texts, and a number (an id)
// is written in decimal.
struct PoolName {
  PoolName(std::string_view s) : text(s) {}
  PoolName(const char* s) : text(s ? s : "") {}
  PoolName(const std::string& s) : text(s) {}
  template <std::integral I>
  PoolName(I id) : text(std::to_string(id)) {}
  std::string text;
};

class ObjectPool : public Singleton<ObjectPool> {
 public:
  static constexpr std::string_view kCloneSuffix = "(Clone)";

  // Makes the scene object "Pool" that recycled instances wait under. A
  // second call keeps the first pool.
  void Init();
  engine::Node* PoolTrans() const { return poolTrans_.Get(); }
  engine::Node* GetTrans() const { return PoolTrans(); }

  // An instance of the template "Prefab/" + path + "/" + name ("Prefab/" +
  // name without a path; an empty path counts as none) under `parentTrans`
  // (the top of the scene when null), shown. A free instance keeps its world
  // position under the new parent; a new one is placed as the template
  // says. With `isResetPos` its local position and rotation become zero.
  // Null when the template cannot be loaded (Load_Prefab has logged it).
  engine::Node* GetGO(std::optional<std::string_view> path, const PoolName& prefabName, engine::Node* parentTrans,
                      bool isResetPos);
  engine::Node* Get(std::string_view path, const PoolName& prefabName, engine::Node* parentTrans, bool isResetPos) {
    return GetGO(path, prefabName, parentTrans, isResetPos);
  }
  engine::Node* Get(std::string_view path, const PoolName& prefabName, bool isResetPos) {
    return GetGO(path, prefabName, nullptr, isResetPos);
  }
  engine::Node* Get(const PoolName& prefabName, engine::Node* parentTrans, bool isResetPos) {
    return GetGO(std::nullopt, prefabName, parentTrans, isResetPos);
  }
  engine::Node* Get(const PoolName& prefabName, bool isResetPos) {
    return GetGO(std::nullopt, prefabName, nullptr, isResetPos);
  }

  // The same, for templates that differ only in a look the caller gives the
  // instance (the broken-off pieces' colours): they share the free list of
  // `family`, so the pool holds as many of them as are out at once, not as
  // many of each template. A new instance is still made from `prefabName`.
  engine::Node* GetFamily(std::string_view path, const PoolName& prefabName, std::string_view family,
                          engine::Node* parentTrans, bool isResetPos);

  // Makes instances of `prefabName` until `count` exist, filed as free
  // (under `family` when given): a scene warms its pools at its start to
  // the most it can have out at once, so play never waits on a template.
  void Reserve(std::string_view path, const PoolName& prefabName, std::size_t count, std::string_view family = {});

  // Files `o` as free (once: an instance already free is not filed again),
  // moves it under the pool keeping its world position when
  // `isResetParent`, hides it and gives it back.
  engine::Node* Recycle(engine::Node* o, bool isResetParent);

  // Free instances filed under an instance name ("Coin(Clone)"), and
  // whether a template was loaded already, for the tests and the driver.
  std::size_t FreeCount(std::string_view instanceName) const;
  bool HasTemplate(std::string_view name) const { return GODic.contains(name); }
  // Instances ever made of the template `name` (reuses not counted): what a
  // pool that works keeps small.
  std::size_t InstanceCount(std::string_view name) const;
  // Instances ever made of every template together: a pool in its steady
  // state makes no more.
  std::size_t TotalInstances() const;

 private:
  engine::Node* Take(std::optional<std::string_view> path, const std::string& name, const std::string& key,
                     engine::Node* parentTrans, bool isResetPos);
  engine::Node* TakeFree(const std::string& key, engine::Node* parent);
  engine::Node* MakeNew(std::optional<std::string_view> path, const std::string& name, engine::Node* parent);

  // Free instances by instance name: taken from the front, filed at the back.
  std::map<std::string, std::deque<engine::WeakNode>, std::less<>> poolDic;
  // Templates by name, each loaded once.
  std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> GODic;
  engine::WeakNode poolTrans_;
  std::map<std::string, std::size_t, std::less<>> made_;
};

}  // namespace game
