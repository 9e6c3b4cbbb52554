#pragma once
// The two single-instance patterns of the game, both held by the current Game:
//  - Singleton<T>: a plain object made on first access of T::Instance().
//  - SingletonMonoBehavior<T>: also a component on a scene node, so it gets
//    per-frame calls. On first access an existing component in the scene is
//    taken, else a node named after the type is made and T attached to it.
//    A second T that wakes while one is registered destroys itself and its
//    node with the warning "has instance destory <name>".
// Derived classes of the second kind declare `static constexpr const char*
// kTypeName` and put their waking work in OnAwake().
#include <memory>
#include <string>

#include "game/core/Game.h"

namespace game {

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() { return Game::Current().Instance<T>(); }

  static T* CreateSingleton(Game& game) {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    game.Register(detail::SingletonSlot<T>(), raw);
    game.Own(std::move(owned));
    return raw;
  }

 protected:
  Singleton() = default;
};

template <class T>
class SingletonMonoBehavior : public engine::Component, public ISingleton {
 public:
  static T& Instance() { return Game::Current().Instance<T>(); }

  static T* CreateSingleton(Game& game) {
    if (T* found = game.Scene().FindComponent<T>()) {
      game.Register(detail::SingletonSlot<T>(), found);
      return found;
    }
    engine::Node* node = game.Scene().CreateNode(T::kTypeName);
    return node->AddComponent<T>();
  }

  void Awake() final {
    Game& game = Game::Current();
    const std::size_t slot = detail::SingletonSlot<T>();
    ISingleton* other = game.Registered(slot);
    if (other && other != this) {
      game.Log().Warning(std::string("has instance destory ") + T::kTypeName);
      destroyedAsDuplicate_ = true;
      // Retired first, so a frame walk in progress never starts or updates the
      // duplicate before its node goes. Outside a walk the node (and `this`)
      // is gone when Destroy returns: nothing may touch members after it.
      engine::Node* node = GetNode();
      node->DestroyComponent(this);
      game.Scene().Destroy(node);
      return;
    }
    game.Register(slot, this);
    OnAwake();
  }

  void OnDestroy() override {
    if (Game* game = Game::TryCurrent()) game->Unregister(detail::SingletonSlot<T>(), this);
  }

 protected:
  SingletonMonoBehavior() = default;
  virtual void OnAwake() {}
  bool DestroyedAsDuplicate() const { return destroyedAsDuplicate_; }

 private:
  bool destroyedAsDuplicate_ = false;
};

}  // namespace game
