// SingletonTraitsT<T, Base>: T derives from Base (typically the engine's
// reference-counted object) and has one process-wide instance, built on the first
// call to getInstance() and destroyed at process exit.
//
// The instance is a function-local static, so its first reference is never given
// back: retains and releases by others (a request holding it as its target) leave
// it alive; it must not be autoreleased or released by its owner.
#pragma once

namespace Kestov {

template <typename T, typename Base>
class SingletonTraitsT : public Base {
 public:
  static T* getInstance() {
    static T instance;
    return &instance;
  }

 protected:
  SingletonTraitsT() = default;
};

}  // namespace Kestov
