// One process-wide T made with new the first time it is asked for
// (CheckExists) and deleted at process exit, so that it exists only from the
// moment some code needs it. Main thread only.
#pragma once

namespace Kestov {

template <typename T>
class DynamicObjectT {
 public:
  // The object, created now when it does not exist yet.
  static T* CheckExists() {
    Holder& h = holder();
    if (!h.object) h.object = new T();
    return h.object;
  }
  // The object, or null when nobody asked for it yet.
  static T* Get() { return holder().object; }
  // Deletes the object; the next CheckExists makes a new one. For tests, between
  // cases that run in one process.
  static void Destroy() {
    Holder& h = holder();
    delete h.object;
    h.object = nullptr;
  }

  DynamicObjectT() = delete;

 private:
  struct Holder {
    T* object = nullptr;
    ~Holder() { delete object; }
  };
  static Holder& holder() {
    static Holder h;
    return h;
  }
};

}  // namespace Kestov
