// One process-wide T, built on the first call to instance() and destroyed at
// process exit (a function-local static, so construction is thread-safe).
#pragma once

namespace Kestov {

template <typename T>
class SingletonObjectT {
 public:
  static T& instance() {
    static T object;
    return object;
  }

  SingletonObjectT() = delete;
};

}  // namespace Kestov
