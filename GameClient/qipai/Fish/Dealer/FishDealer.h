// FishDealer: a scripted fish-shooter server for one table, for the end-to-end
// tests and the desktop host's --play 7003. It keeps the live fish, the bullets
// in flight and every chair's gold and cannon size, and answers the local
// player's requests as the game server would:
//
//   fire (50500004)      the shot costs its cannon size: the fire notice with the
//                        next bullet id, then the gold in a role-data notice;
//   capture (50500007)   every captureEvery-th hit on a live fish captures it
//                        (gold = coin value x size, grade = coin value), else an
//                        empty capture notice: every bullet is answered;
//   lock (50500010)      the lock notice of the local chair;
//   size (50500001)      the size notice;
//   kinds (50500012)     the kind list of the fish it has spawned.
//
// Payloads are opcode first, as on the wire; the caller puts them on the table's
// route. Thread-safe: the server's thread answers while the test reads.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Fish/fish_messages.h"

class FishDealer {
 public:
  typedef std::vector<uint8_t> Payload;

  struct Options {
    int localChair = 0;
    uint32_t localUserId = 7001;
    std::vector<int> otherChairs;
    std::vector<int> sizes = {1, 10, 100};
    int gold = 100000;
    int captureEvery = 1;
    int stage = 1;
  };

  // A fish to spawn: the add-fish record itself, as it goes on the wire.
  using FishPlan = Fish::MSG_FISH_NOTIFY_ADD_FISH_FishItem;

  explicit FishDealer(const Options& options);

  // The fish welcome: stage, sizes, every seated chair's size (the first).
  Payload Welcome();
  Payload AddFish(const std::vector<FishPlan>& fishes);
  Payload StageChanged(int stage);
  // A shot by another chair: its fire notice.
  Payload OtherShot(int chair, int angle);
  // Empty capture notices for every bullet still in flight.
  std::vector<Payload> Sweep();
  // The local user's gold as role data.
  Payload Gold() const;
  // Any gold as the role data of the local user.
  static Payload RoleGold(int gold);
  std::vector<Payload> OnRequest(const Payload& request);

  int gold() const;
  int size() const;
  int shots() const;
  int captures() const;
  size_t inFlight() const;
  size_t liveFish() const;
  // Lines for a reader: shots, captures, gold.
  std::vector<std::string> TakeLog();

 private:
  mutable std::mutex m_mutex;
  Options m_options;
  std::map<int, FishPlan> m_fish;
  std::map<int, int> m_bullets;  // id -> chair
  std::set<int> m_kinds;
  int m_gold;
  int m_size;
  int m_nextBullet = 1;
  int m_hits = 0;
  int m_shots = 0;
  int m_captures = 0;
  std::vector<std::string> m_log;
};
