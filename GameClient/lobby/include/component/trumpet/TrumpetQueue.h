// TrumpetQueue: the broadcasts the server pushes (player broadcasts, plain
// and markup announcements), oldest first, until a banner plays them.
//
// One per process, in a Kestov::DynamicObjectT: it exists from the first time
// a banner asks for it, so broadcasts that arrive before any banner was shown
// are not kept; its listeners live as long as it does. It holds at most 10 entries. Bounding a full queue
// walks from the oldest entry towards the newest, removing every entry that is not a plain announcement,
// until 10 are left; then, when only announcements are left and still too many, the oldest go. Announcements
// survive a burst of player broadcasts; a new player broadcast behind ten announcements is the one dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "util/EventDispatcher.h"

namespace trelon {
class MSG_LOBBY_TRUMPET_NOTIFY;
class MSG_LOBBY_ANNOUNCE_NOTIFY;
class MSG_LOBBY_ANNOUNCE_NOTIFY2;
}  // namespace trelon

struct TRUMPET_DATA {
  enum Type { Type_Player = 1, Type_Announce = 2, Type_Markup = 3 };

  int type = Type_Player;
  uint32_t senderNumber = 0;  // kept, not shown
  int senderValue = 0;        // kept, not shown
  std::string name;           // the sender's nick name (player broadcasts)
  std::string text;           // the markup for a markup announcement
  int64_t receiveTime = 0;    // seconds since the epoch
};

class TrumpetQueue {
 public:
  static constexpr size_t kMaxEntries = 10;

  // The process's queue, created on first use.
  static TrumpetQueue* CheckExists();

  TrumpetQueue();
  ~TrumpetQueue();
  TrumpetQueue(const TrumpetQueue&) = delete;
  TrumpetQueue& operator=(const TrumpetQueue&) = delete;

  void onTrumpetNotify(const trelon::MSG_LOBBY_TRUMPET_NOTIFY& notify);
  void onAnnounceNotify(const trelon::MSG_LOBBY_ANNOUNCE_NOTIFY& notify);
  void onAnnounceNotify2(const trelon::MSG_LOBBY_ANNOUNCE_NOTIFY2& notify);

  void pushNew(const TRUMPET_DATA& entry);
  // Copies the oldest entry out and removes it; false when the queue is empty.
  bool popItem(TRUMPET_DATA& entry);

  bool empty() const { return m_entries.empty(); }
  size_t size() const { return m_entries.size(); }
  const std::deque<TRUMPET_DATA>& entries() const { return m_entries; }

 private:
  std::deque<TRUMPET_DATA> m_entries;
  // Ties the listeners to the queue's life, without reaching the network
  // manager when the queue goes at process exit.
  Kestov::WeakHost m_weakHost;
};
