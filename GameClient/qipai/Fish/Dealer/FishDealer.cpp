/*
 * Plays the server side of one fish table in memory: requests arrive as opcode-first byte vectors,
 * and encoded notices are returned in the order they are to be delivered. AddFish, OtherShot and
 * OnRequest share the fish map, the bullet map and the bullet counter, so a hit resolves only
 * against ids handed out earlier. Methods that touch this state hold one non-recursive mutex.
 * RoleGold and StageChanged touch none of it and take no lock, which is why OnRequest and Gold can
 * call RoleGold while holding the mutex.
 */
#include "FishDealer.h"

#include "protocol/trelon_messages.h"
#include "protocol/trelon_types.h"
#include "tproto/Payload.h"

namespace {

using namespace Fish;

// The first four bytes are read low byte first: 01 02 00 00 gives 513. A shorter payload gives 0,
// which ends in the default case of OnRequest and gets no answer.
uint32_t OpcodeOf(const FishDealer::Payload& payload) {
  if (payload.size() < 4) return 0;
  return static_cast<uint32_t>(payload[0]) | static_cast<uint32_t>(payload[1]) << 8 |
         static_cast<uint32_t>(payload[2]) << 16 | static_cast<uint32_t>(payload[3]) << 24;
}

// The range handed over starts at the opcode, not after it. On false the callers break before
// changing any state, so a malformed request returns an empty list.
template <class Msg>
bool Parse(const FishDealer::Payload& payload, Msg* message) {
  const uint8_t* cursor = payload.data();
  return message->Unserialize(cursor, payload.data() + payload.size(), tproto::WIRETYPE_NONE);
}

}  // namespace

// front() on an empty vector is undefined, so an empty size list starts the cannon at 1.
FishDealer::FishDealer(const Options& options)
    : m_options(options), m_gold(options.gold), m_size(options.sizes.empty() ? 1 : options.sizes.front()) {}

FishDealer::Payload FishDealer::Welcome() {
  std::lock_guard<std::mutex> lock(m_mutex);
  MSG_FISH_NOTIFY_WELCOME m;
  m.stage = m_options.stage;
  for (int size : m_options.sizes) m.sizes.Get().emplace_back(size);
  m.seats[m_options.localChair].size = m_size;
  for (int chair : m_options.otherChairs) m.seats[chair].size = m_size;
  return tproto::EncodePayload(m);
}

FishDealer::Payload FishDealer::AddFish(const std::vector<FishPlan>& fishes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  MSG_FISH_NOTIFY_ADD_FISH m;
  for (const FishPlan& plan : fishes) {
    m.fishes.Get().push_back(plan);
    // A repeated fishId replaces the earlier plan. m_kinds only grows, so a kind stays in the kind
    // list after its last fish is caught.
    m_fish[plan.fishId] = plan;
    m_kinds.insert(plan.kind);
  }
  return tproto::EncodePayload(m);
}

FishDealer::Payload FishDealer::StageChanged(int stage) {
  MSG_FISH_NOTIFY_STAGE_CHANGED m;
  m.stage = stage;
  return tproto::EncodePayload(m);
}

FishDealer::Payload FishDealer::OtherShot(int chair, int angle) {
  std::lock_guard<std::mutex> lock(m_mutex);
  MSG_FISH_FIRE_NOTIFY m;
  m.chair = chair;
  m.angle = angle;
  m.size = m_size;
  // OtherShot and the local fire request draw from this one counter, so an id names a single
  // bullet whichever chair fired it. The first id is 1.
  m.bulletId = m_nextBullet++;
  m_bullets[m.bulletId] = chair;
  return tproto::EncodePayload(m);
}

std::vector<FishDealer::Payload> FishDealer::Sweep() {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<Payload> out;
  // The map yields bullets by rising id, and each notice names the chair that fired. Clearing the
  // map afterwards makes a second Sweep return nothing until someone shoots again.
  for (const auto& bullet : m_bullets) {
    MSG_FISH_CAPTURE_NOTIFY m;
    m.chair = bullet.second;
    m.bulletId = bullet.first;
    out.push_back(tproto::EncodePayload(m));
  }
  m_bullets.clear();
  return out;
}

FishDealer::Payload FishDealer::RoleGold(int gold) {
  trelon::MSG_LOBBY_ROLE_DATA_NOTIFY notify;
  notify.userId = 0;
  trelon::TGD_COIN_COLLECTION coins;
  coins.amountByCurrency[trelon::CURRENCY_GOLD] = gold;
  // The coins are encoded on their own and stored as a byte string inside the notice. The
  // iterator-range constructor keeps zero bytes, which a C-string copy would cut off.
  const std::vector<uint8_t> record = tproto::EncodePayload(coins);
  notify.recordsByKind[trelon::ROLE_DATA_COINS] = std::string(record.begin(), record.end());
  return tproto::EncodePayload(notify);
}

FishDealer::Payload FishDealer::Gold() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return RoleGold(m_gold);
}

std::vector<FishDealer::Payload> FishDealer::OnRequest(const Payload& request) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<Payload> out;
  const int chair = m_options.localChair;
  switch (OpcodeOf(request)) {
    case MSG_FISH_FIRE_REQUEST::kOpcode: {
      MSG_FISH_FIRE_REQUEST fire;
      if (!Parse(request, &fire)) break;
      MSG_FISH_FIRE_NOTIFY m;
      m.chair = chair;
      m.angle = fire.angle.Get();
      m.size = m_size;
      m.bulletId = m_nextBullet++;
      m_bullets[m.bulletId] = chair;
      // With 100000 gold and size 10, the first shot leaves 99990, and that new balance goes into
      // both the log line and the role data.
      m_gold -= m_size;
      ++m_shots;
      m_log.push_back("开炮 " + std::to_string(fire.angle.Get()) + "° 子弹 " + std::to_string(m.bulletId) +
                      " 金币 " + std::to_string(m_gold));
      out.push_back(tproto::EncodePayload(m));
      out.push_back(RoleGold(m_gold));
      break;
    }
    case MSG_FISH_CAPTURE_REQUEST::kOpcode: {
      MSG_FISH_CAPTURE_REQUEST hit;
      if (!Parse(request, &hit)) break;
      MSG_FISH_CAPTURE_NOTIFY m;
      m.chair = chair;
      m.bulletId = hit.bulletId;
      auto bullet = m_bullets.find(hit.bulletId);
      auto fish = m_fish.find(hit.fishId);
      // Both lookups are judged before the erase, which invalidates the bullet iterator. The
      // bullet is spent even when its fish is already gone.
      const bool live = bullet != m_bullets.end() && fish != m_fish.end();
      if (bullet != m_bullets.end()) m_bullets.erase(bullet);
      // The && keeps m_hits from rising on a hit without a known bullet and fish. With
      // captureEvery 3, live hits 1 and 2 leave the fish and hit 3 takes it; captureEvery is a
      // divisor and must not be 0.
      if (live && ++m_hits % m_options.captureEvery == 0) {
        // A coin value of 20 at size 10 pays 200. The size is the one set when the hit is handled.
        const int won = fish->second.coinValue * m_size;
        MSG_FISH_CAPTURE_NOTIFY_FishItem item;
        item.fishId = fish->first;
        item.kind = fish->second.kind;
        item.gold = won;
        m.fishes.Get().push_back(item);
        m.gold = won;
        m.grade = fish->second.coinValue;
        m_gold += won;
        ++m_captures;
        m_log.push_back("捕获 鱼 " + std::to_string(fish->first) + " (" + std::to_string(fish->second.kind) +
                        "号) +" + std::to_string(won) + " 金币 " + std::to_string(m_gold));
        // Erased last, because the item, the win and the log line all read through this iterator.
        m_fish.erase(fish);
      }
      out.push_back(tproto::EncodePayload(m));
      // A capture worth 0 sends its notice alone, since the balance has not moved.
      if (m.gold > 0) out.push_back(RoleGold(m_gold));
      break;
    }
    case MSG_FISH_LOCK_REPORT::kOpcode: {
      MSG_FISH_LOCK_REPORT report;
      if (!Parse(request, &report)) break;
      MSG_FISH_LOCK_NOTIFY m;
      m.chair = chair;
      m.fishId = report.fishId;
      out.push_back(tproto::EncodePayload(m));
      break;
    }
    case MSG_FISH_ADJUST_PAO_REQUEST::kOpcode: {
      MSG_FISH_ADJUST_PAO_REQUEST ask;
      if (!Parse(request, &ask)) break;
      // The table keeps a single size, so the change also applies to later OtherShot and Welcome
      // messages.
      m_size = ask.size;
      MSG_FISH_ADJUST_PAO_NOTIFY m;
      m.chair = chair;
      m.size = m_size;
      m_log.push_back("炮 " + std::to_string(m_size));
      out.push_back(tproto::EncodePayload(m));
      break;
    }
    case MSG_FISH_KIND_LIST_REQUEST::kOpcode: {
      MSG_FISH_KIND_LIST_REPLY m;
      for (int kind : m_kinds) {
        MSG_FISH_KIND_LIST_REPLY_FishItem item;
        item.kind = kind;
        // The count is made up from the kind: kind 7 is reported as 14. The set gives the kinds in
        // rising order without duplicates.
        item.number = kind * 2;
        m.kinds.Get().push_back(item);
      }
      out.push_back(tproto::EncodePayload(m));
      break;
    }
    default:
      break;
  }
  return out;
}

int FishDealer::gold() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_gold;
}

int FishDealer::size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_size;
}

int FishDealer::shots() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_shots;
}

int FishDealer::captures() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_captures;
}

size_t FishDealer::inFlight() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bullets.size();
}

size_t FishDealer::liveFish() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_fish.size();
}

std::vector<std::string> FishDealer::TakeLog() {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> out;
  // The swap under the lock hands each line out once and leaves the log empty.
  out.swap(m_log);
  return out;
}
