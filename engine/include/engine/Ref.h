// Reference-counted object model.
//
// An object starts with one reference owned by whoever called `new`. `retain`
// adds one, `release` drops one and deletes the object at zero. `autorelease`
// hands the creator's reference to the autorelease pool, which releases it when
// the pool drains at the end of every frame (Director step) or on an explicit
// `PoolManager::drain`. Two-phase creation: a static `create` allocates, calls
// `init`, returns the object autoreleased, or deletes it and returns null when
// `init` fails (ENGINE_CREATE_FUNC writes that function for a plain `init()`).
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Node;

class Ref {
 public:
  Ref();
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned int getReferenceCount() const { return referenceCount_; }
  unsigned int retainCount() const { return referenceCount_; }
  bool isSingleReference() const { return referenceCount_ == 1; }
  // A process-unique serial, handy in logs and dumps.
  unsigned int getObjectId() const { return objectId_; }

  // Per-frame update hook used by Scheduler::scheduleUpdateForTarget.
  virtual void update(float dt);

  // Number of engine objects alive in the process; tests use it to find leaks
  // and double frees of scene-graph objects.
  static long liveCount();

 private:
  unsigned int referenceCount_ = 1;
  unsigned int objectId_ = 0;
};

// Member-function selectors. Targets are engine objects; the member functions
// take the sender (menu handler), the elapsed time (schedule), nothing
// (call-function), the node the action runs on (call-function N), or that
// node and a user pointer (call-function ND).
typedef void (Ref::*SEL_MenuHandler)(Ref* sender);
typedef void (Ref::*SEL_SCHEDULE)(float dt);
typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_CallFuncN)(Node* node);
typedef void (Ref::*SEL_CallFuncND)(Node* node, void* data);
typedef void (Ref::*SEL_CallFuncO)(Ref* object);

#define menu_selector(_SELECTOR) static_cast<::engine::SEL_MenuHandler>(&_SELECTOR)
#define schedule_selector(_SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<::engine::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncO>(&_SELECTOR)

// Writes `static T* create()` for a class with `bool init()`.
#define ENGINE_CREATE_FUNC(T) \
  static T* create() {        \
    T* created = new T();     \
    if (created->init()) {    \
      created->autorelease(); \
      return created;         \
    }                         \
    delete created;           \
    return nullptr;           \
  }

// Two-phase creation with arguments: `return engine::createWith<T>(&T::initWithX, a, b);`
template <class T, class Init, class... Args>
T* createWith(Init init, Args&&... args) {
  T* created = new T();
  if ((created->*init)(std::forward<Args>(args)...)) {
    created->autorelease();
    return created;
  }
  delete created;
  return nullptr;
}

inline void safeRetain(Ref* r) {
  if (r) r->retain();
}
inline void safeRelease(Ref* r) {
  if (r) r->release();
}
// Retains the new value before releasing the old, so that assigning an object
// to the slot that already holds it is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

// Maps of retained values (the caches): put retains the new value and
// releases the one it replaces; releaseAll empties the map first, so that
// destructors running on release see a consistent cache.
template <class Map, class T>
void putRetained(Map& map, const typename Map::key_type& key, T* value) {
  value->retain();
  auto it = map.find(key);
  if (it != map.end()) {
    Ref* old = it->second;
    it->second = value;
    old->release();
  } else {
    map.emplace(key, value);
  }
}
template <class Map>
void releaseAll(Map& map) {
  Map all;
  all.swap(map);
  for (auto& kv : all) kv.second->release();
}

// Owning smart pointer: holds one reference for as long as it lives.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : ptr_(p) { safeRetain(ptr_); }  // NOLINT: implicit by design
  RefPtr(const RefPtr& o) : ptr_(o.ptr_) { safeRetain(ptr_); }
  RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
  ~RefPtr() { safeRelease(ptr_); }
  RefPtr& operator=(const RefPtr& o) {
    assignRetained(ptr_, o.ptr_);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) {
      safeRelease(ptr_);
      ptr_ = o.ptr_;
      o.ptr_ = nullptr;
    }
    return *this;
  }
  RefPtr& operator=(T* p) {
    assignRetained(ptr_, p);
    return *this;
  }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  void reset() {
    safeRelease(ptr_);
    ptr_ = nullptr;
  }

 private:
  T* ptr_ = nullptr;
};

// The autorelease pool. One pool, drained by the director at the end of every
// frame; objects autoreleased while it drains (by destructors) are drained in
// the same call.
class PoolManager {
 public:
  static PoolManager* getInstance();
  void addObject(Ref* object);
  void drain();
  std::size_t pendingCount() const { return objects_.size(); }
  // True when the object has a pending autorelease; tests use it.
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
};

}  // namespace engine
