#pragma once
// The message bus. Managers, windows and scene objects never keep pointers to
// one another for notifications: a sender names a SendType and passes a list
// of loosely typed values, and every callback registered for that id is called
// at once, in registration order. Each handler unpacks the list its id's
// comment in SendType.h describes, with the Arg* accessors below; reading a
// value as the wrong type is a program error and throws.
//
// Dispatch is synchronous and re-entrant, and each dispatch calls the
// listeners registered when it began, so a handler that registers or
// unregisters (itself included) only changes later dispatches. Nothing is
// caught: a handler's exception reaches the sender and the remaining
// callbacks of that dispatch are skipped.
//
// A subscriber writes its subscriptions once, in a Subscriptions list it
// owns: each Add registers, and Clear or the list's end unregisters them all.
// A list that ends (its owner is going) is also skipped by the dispatches
// under way, so a handler may destroy another subscriber safely.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "game/core/SendType.h"
#include "game/core/Singleton.h"
#include "game/core/Types.h"

namespace game {

// A value of some enumeration, kept with the enumeration's identity so a
// handler reading a MissionType cannot be handed a BoostType by mistake.
class MsgEnum {
 public:
  template <class E>
  static MsgEnum Of(E value) {
    static_assert(std::is_enum_v<E>, "MsgEnum holds enumeration values");
    return MsgEnum(static_cast<std::int64_t>(value), typeid(E));
  }

  template <class E>
  E As() const {
    static_assert(std::is_enum_v<E>, "MsgEnum holds enumeration values");
    if (type_ != std::type_index(typeid(E))) throw std::bad_variant_access();
    return static_cast<E>(value_);
  }

  std::int64_t Value() const { return value_; }
  std::type_index Type() const { return type_; }
  friend bool operator==(const MsgEnum&, const MsgEnum&) = default;

 private:
  MsgEnum(std::int64_t value, std::type_index type) : value_(value), type_(type) {}
  std::int64_t value_;
  std::type_index type_;
};

// A pointer to an object (a FloorInfo, a ProductInfo), read back only as the
// exact type it was packed as.
class MsgObject {
 public:
  template <class T>
  static MsgObject Of(T* object) {
    static_assert(!std::is_const_v<T>, "handlers may change the object they are handed");
    return MsgObject(object, typeid(T));
  }

  template <class T>
  T* As() const {
    if (type_ != std::type_index(typeid(T))) throw std::bad_variant_access();
    return static_cast<T*>(object_);
  }

  friend bool operator==(const MsgObject&, const MsgObject&) = default;

 private:
  MsgObject(void* object, std::type_index type) : object_(object), type_(type) {}
  void* object_;
  std::type_index type_;
};

using MsgArg = std::variant<std::int32_t, std::int64_t, float, double, bool, std::string, MsgEnum,
                            Vec3, MsgObject>;
// A message's argument list. Almost every message carries three values or
// fewer and is sent many times a frame, so that many are built in place
// inside the list itself and a send allocates nothing; a longer list moves
// to the heap. Only the values held are ever constructed or destroyed.
class MsgArgs {
 public:
  static constexpr std::size_t kInline = 4;

  MsgArgs() = default;
  MsgArgs(std::initializer_list<MsgArg> values) {
    for (const MsgArg& v : values) push_back(v);
  }
  MsgArgs(const MsgArgs& other) {
    for (const MsgArg& v : other) push_back(v);
  }
  MsgArgs(MsgArgs&& other) { Take(other); }
  MsgArgs& operator=(const MsgArgs& other) {
    if (this != &other) {
      clear();
      for (const MsgArg& v : other) push_back(v);
    }
    return *this;
  }
  MsgArgs& operator=(MsgArgs&& other) {
    if (this != &other) {
      clear();
      Take(other);
    }
    return *this;
  }
  ~MsgArgs() { clear(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const MsgArg* begin() const { return data(); }
  const MsgArg* end() const { return data() + size_; }
  const MsgArg& operator[](std::size_t i) const { return data()[i]; }
  const MsgArg& at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("message argument " + std::to_string(i) + " of " + std::to_string(size_));
    return data()[i];
  }

  void push_back(MsgArg value) {
    if (size_ < kInline) {
      new (Slot(size_)) MsgArg(std::move(value));
      ++size_;
      return;
    }
    if (size_ == kInline) {
      heap_.reserve(2 * kInline);
      for (std::size_t i = 0; i < kInline; ++i) {
        heap_.push_back(std::move(*Slot(i)));
        Slot(i)->~MsgArg();
      }
    }
    heap_.push_back(std::move(value));
    ++size_;
  }

  void clear() {
    if (size_ <= kInline) {
      for (std::size_t i = 0; i < size_; ++i) Slot(i)->~MsgArg();
    }
    heap_.clear();
    size_ = 0;
  }

  friend bool operator==(const MsgArgs& a, const MsgArgs& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  // Up to kInline values live in `storage_`, none in `heap_`; past that all
  // live in `heap_`.
  MsgArg* Slot(std::size_t i) { return std::launder(reinterpret_cast<MsgArg*>(storage_)) + i; }
  const MsgArg* data() const {
    return size_ > kInline ? heap_.data() : std::launder(reinterpret_cast<const MsgArg*>(storage_));
  }
  void Take(MsgArgs& other) {
    if (other.size_ > kInline) {
      heap_ = std::move(other.heap_);
      size_ = other.size_;
    } else {
      for (std::size_t i = 0; i < other.size_; ++i) new (Slot(i)) MsgArg(std::move(*other.Slot(i)));
      size_ = other.size_;
    }
    other.clear();
  }

  alignas(MsgArg) std::byte storage_[kInline * sizeof(MsgArg)];
  std::size_t size_ = 0;
  std::vector<MsgArg> heap_;
};

namespace detail {
template <class V>
MsgArg ToMsgArg(V&& value) {
  using D = std::remove_cvref_t<V>;
  if constexpr (std::is_enum_v<D>) {
    return MsgEnum::Of(value);
  } else if constexpr (std::is_pointer_v<D> && !std::is_same_v<D, const char*> &&
                       !std::is_same_v<D, char*>) {
    return MsgObject::Of(value);
  } else {
    return MsgArg(std::forward<V>(value));
  }
}
}  // namespace detail

// Packs an argument list: enumeration values become MsgEnum, object pointers
// MsgObject, everything else its own alternative.
//   Send::SendMsg(SendType::BoostTime, MakeArgs(type, remaining, mul));
template <class... V>
MsgArgs MakeArgs(V&&... values) {
  MsgArgs args;
  (args.push_back(detail::ToMsgArg(std::forward<V>(values))), ...);
  return args;
}

// Typed reads of element `i`. A missing element throws std::out_of_range, a
// value of another type std::bad_variant_access.
inline std::int32_t ArgInt(const MsgArgs& args, std::size_t i) { return std::get<std::int32_t>(args.at(i)); }
inline std::int64_t ArgLong(const MsgArgs& args, std::size_t i) { return std::get<std::int64_t>(args.at(i)); }
inline float ArgFloat(const MsgArgs& args, std::size_t i) { return std::get<float>(args.at(i)); }
inline double ArgDouble(const MsgArgs& args, std::size_t i) { return std::get<double>(args.at(i)); }
inline bool ArgBool(const MsgArgs& args, std::size_t i) { return std::get<bool>(args.at(i)); }
inline const std::string& ArgString(const MsgArgs& args, std::size_t i) {
  return std::get<std::string>(args.at(i));
}
inline Vec3 ArgVec3(const MsgArgs& args, std::size_t i) { return std::get<Vec3>(args.at(i)); }
template <class E>
E ArgEnum(const MsgArgs& args, std::size_t i) {
  return std::get<MsgEnum>(args.at(i)).As<E>();
}
template <class T>
T* ArgObject(const MsgArgs& args, std::size_t i) {
  return std::get<MsgObject>(args.at(i)).As<T>();
}

// A handler on its owner: `BroadcastCallBack::Of(this, &FloorView::GoldChange)`.
// Two callbacks are equal when they call the same handler on the same owner,
// so an owner unregisters with a freshly built callback.
class BroadcastCallBack {
 public:
  template <class C, class M>
  static BroadcastCallBack Of(C* owner, void (M::*handler)(const MsgArgs&)) {
    static_assert(std::is_base_of_v<M, C>, "the handler must be a member of the owner's class");
    BroadcastCallBack cb;
    cb.owner_ = static_cast<M*>(owner);
    cb.invoke_ = &Invoke<M, decltype(handler)>;
    cb.Store(handler);
    return cb;
  }
  template <class C, class M>
  static BroadcastCallBack Of(C* owner, void (M::*handler)(const MsgArgs&) const) {
    static_assert(std::is_base_of_v<M, C>, "the handler must be a member of the owner's class");
    BroadcastCallBack cb;
    cb.owner_ = static_cast<M*>(owner);
    cb.invoke_ = &Invoke<M, decltype(handler)>;
    cb.Store(handler);
    return cb;
  }

  void operator()(const MsgArgs& args) const { invoke_(owner_, handler_, args); }

  const void* Owner() const { return owner_; }

  friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
    // The invoker stands for the owner's class and the handler's signature;
    // the stored member pointer for the handler itself.
    return a.owner_ == b.owner_ && a.invoke_ == b.invoke_ && a.handler_ == b.handler_;
  }

 private:
  // Member function pointers of any class fit here (two words on our ABI).
  using HandlerBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Invoker = void (*)(void*, const HandlerBytes&, const MsgArgs&);

  BroadcastCallBack() = default;

  template <class P>
  void Store(P handler) {
    static_assert(sizeof(P) <= sizeof(HandlerBytes), "member function pointer too large");
    handler_.fill(0);
    std::memcpy(handler_.data(), &handler, sizeof(P));
  }

  template <class M, class P>
  static void Invoke(void* owner, const HandlerBytes& bytes, const MsgArgs& args) {
    P handler;
    std::memcpy(&handler, bytes.data(), sizeof(P));
    (static_cast<M*>(owner)->*handler)(args);
  }

  void* owner_ = nullptr;
  Invoker invoke_ = nullptr;
  HandlerBytes handler_{};
};

// The generic bus: a single instance of K, keyed by ids of type T.
template <class T, class K>
class BaseSend : public Singleton<K> {
 public:
  // The listeners of one id in registration order. Sends are far more common
  // than changes, so a dispatch walks the list itself instead of a copy: a
  // listener registered meanwhile goes to the end, past where this dispatch
  // stops, and one unregistered meanwhile stays in place, marked with the
  // moment it went, until the last dispatch of the id has finished.
  class Listeners {
   public:
    // No listener is registered.
    bool empty() const {
      for (const Entry& e : entries_) {
        if (!e.removedAt) return false;
      }
      return true;
    }

   private:
    friend class BaseSend;
    struct Entry {
      BroadcastCallBack callback;
      std::uint64_t removedAt = 0;  // 0 while registered, else the removal's moment
      bool dropped = false;         // removed with its owner: no dispatch may call it
    };

    Entry* FindRegistered(const BroadcastCallBack& callback) {
      for (Entry& e : entries_) {
        if (!e.removedAt && e.callback == callback) return &e;
      }
      return nullptr;
    }
    void DropRemoved() {
      std::erase_if(entries_, [](const Entry& e) { return e.removedAt != 0; });
      hasRemoved_ = false;
    }

    std::vector<Entry> entries_;
    std::uint64_t moment_ = 0;  // counts the removals made during dispatches
    std::int32_t dispatching_ = 0;
    bool hasRemoved_ = false;
  };

  // A list, once made for an id, stays even when it empties.
  std::map<T, Listeners> broadcastTable;

  // Answers whether the callback was not registered yet (and now is).
  bool BaseRegisterMsg(T type, const BroadcastCallBack& callback) {
    Listeners& list = broadcastTable[type];
    if (list.FindRegistered(callback)) return false;
    list.entries_.push_back({callback});
    return true;
  }

  void BaseUnregisterMsg(T type, const BroadcastCallBack& callback) { Remove(type, callback, false); }
  // Unregisters a callback whose owner is going: the dispatches under way
  // skip it too, where an unregistered one would still be called.
  void BaseDropMsg(T type, const BroadcastCallBack& callback) { Remove(type, callback, true); }

  void BaseSendMsg(T type, const MsgArgs& args) {
    auto found = broadcastTable.find(type);
    if (found == broadcastTable.end() || found->second.entries_.empty()) return;
    Listeners& list = found->second;
    // What this dispatch calls: the entries there now, less those already
    // gone by now (a dispatch further out may still hold them).
    const std::size_t count = list.entries_.size();
    const std::uint64_t began = list.moment_;
    struct Dispatch {
      Listeners& list;
      explicit Dispatch(Listeners& l) : list(l) { ++list.dispatching_; }
      ~Dispatch() {
        if (--list.dispatching_ == 0 && list.hasRemoved_) list.DropRemoved();
      }
      Dispatch(const Dispatch&) = delete;
      Dispatch& operator=(const Dispatch&) = delete;
    } dispatch(list);
    for (std::size_t i = 0; i < count; ++i) {
      const typename Listeners::Entry& entry = list.entries_[i];
      if (entry.dropped || (entry.removedAt && entry.removedAt <= began)) continue;
      // A copy: the handler may register and so move the entries.
      const BroadcastCallBack callback = entry.callback;
      callback(args);
    }
  }

 private:
  void Remove(T type, const BroadcastCallBack& callback, bool dropped) {
    auto found = broadcastTable.find(type);
    if (found == broadcastTable.end()) return;
    Listeners& list = found->second;
    typename Listeners::Entry* entry = list.FindRegistered(callback);
    if (!entry) return;
    if (list.dispatching_ == 0) {
      list.entries_.erase(list.entries_.begin() + (entry - list.entries_.data()));
      return;
    }
    entry->removedAt = ++list.moment_;
    entry->dropped = dropped;
    list.hasRemoved_ = true;
  }
};

// The game's bus, held by the current Game.
class Send : public BaseSend<SendType, Send> {
 public:
  Send() = default;

  static void RegisterMsg(SendType type, const BroadcastCallBack& callback);
  static void UnregisterMsg(SendType type, const BroadcastCallBack& callback);
  static void SendMsg(SendType type, const MsgArgs& args = {});

  // How many messages of `type` were sent on the current Game's bus, listened
  // to or not (the headless driver reports these).
  static std::uint64_t SentCount(SendType type);

  // Expires with the bus, so a subscription list that outlives its Game
  // never reaches into a bus that is gone.
  std::weak_ptr<Send* const> Handle() const { return handle_; }

 private:
  std::array<std::uint64_t, static_cast<std::size_t>(kSendTypeCount) + 1> sent_{};
  std::shared_ptr<Send* const> handle_ = std::make_shared<Send* const>(this);
};

// The subscriptions of one owner, written once:
//   subscriptions_.Add(SendType::SaveGame, BroadcastCallBack::Of(this, &FactoryMgr::OnSaveGame));
// Add registers on the current Game's bus at once (so the bus's order is the
// order of the Adds); Clear unregisters everything this list added, the last
// first, under the bus's usual rule (a dispatch under way still calls it).
// When the list ends it does the same and the dispatches under way skip its
// handlers too, for their owner is going. A list never touches a bus that has
// ended, so it may outlive its Game. Not copyable: the handlers are bound to
// the owner.
class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { Remove(true); }

  void Add(SendType type, const BroadcastCallBack& callback);
  void Clear() { Remove(false); }

  // How many registrations this list holds now.
  std::size_t size() const { return added_.size(); }
  bool empty() const { return added_.empty(); }

 private:
  struct Added {
    SendType type;
    BroadcastCallBack callback;
  };
  void Remove(bool dropped);

  std::weak_ptr<Send* const> bus_;
  std::vector<Added> added_;
};

}  // namespace game
