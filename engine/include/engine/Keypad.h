// Back and menu keys. Every registered delegate receives the key, in order of
// registration; additions during a dispatch take part from the next key,
// delegates removed during a dispatch are not called again. Delegates that
// are engine objects are retained while registered.
#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

class KeypadDispatcher : public Ref {
 public:
  enum class Key { Back, Menu };
  ~KeypadDispatcher() override;
  void addDelegate(KeypadDelegate* delegate);
  void removeDelegate(KeypadDelegate* delegate);
  void removeAllDelegates();
  bool isRegistered(KeypadDelegate* delegate) const;
  std::size_t delegateCount() const;
  // Returns whether any delegate was called.
  bool dispatchKeypadMSG(Key key);

 private:
  struct Entry;
  void applyPending();
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::shared_ptr<Entry>> pending_;
  int dispatching_ = 0;
  std::vector<Ref*> deferredReleases_;
};

}  // namespace engine
