/*
 * Fills a paged scroll view with room or round items and keeps the round items in step with the
 * shared RoomList store. init chooses the tab's kind; both kinds end in RecalcGamePos, which
 * places the items and sizes the content. On a match tab data passes from reply to store to items:
 * the handlers write the store first, then have the items read it again. A click on a round puts
 * up a waiting layer, which the details reply, the time-out or the destructor takes down.
 */
#include "RoomContainer.h"

#include <cmath>

#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/RoomList.h"
#include "RoomItem.h"
#include "UI/TipDialog.h"
#include "util/SingletonObject.h"

using engine::Point;

namespace {

constexpr uint32_t kKMatchService = 1014;
constexpr int kDialogZOrder = 1000;
constexpr int kDialogTouchOrder = -1000;
constexpr int kWaitingZOrder = 10000;

RoomList& Rooms() { return Kestov::SingletonObjectT<RoomList>::instance(); }

// Both limits are inclusive and a maximum of 0 means none: 1000 to 5000 admits 5000 but not 5001,
// 1000 to 0 admits everything from 1000. A null room is not eligible, which lets TuiJianRoomFor
// start without a candidate.
bool Eligible(const trelon::TGD_ROOM* room, int32_t gold) {
  return room && gold >= room->minGold && (room->maxGold == 0 || gold <= room->maxGold);
}

}  // namespace

CRoomContainer* CRoomContainer::create(trelon::PID gameId, bool match) {
  using Init = bool (CRoomContainer::*)(trelon::PID, bool);
  // The cast picks the two-argument init, since the name is overloaded with those of the base
  // class.
  return engine::createWith<CRoomContainer>(static_cast<Init>(&CRoomContainer::init), gameId, match);
}

// Listens from construction on, so the list request sent by init cannot be answered before a
// listener exists. Both kinds of tab listen; the handlers check m_bMatch before they touch match
// items.
CRoomContainer::CRoomContainer() {
  INetManage* net = INetManage::shareNetMgr();
  gameengine::ListenTyped<trelon::MSG_KMATCH_ROUND_LIST_REPLY>(
      *net, &m_weakHost,
      [this](trelon::MSG_KMATCH_ROUND_LIST_REPLY& reply) { OnKMatchRoundListReply(reply); });
  gameengine::ListenTyped<trelon::MSG_KMATCH_ROUND_STATES_REPLY>(
      *net, &m_weakHost,
      [this](trelon::MSG_KMATCH_ROUND_STATES_REPLY& reply) { OnKMatchRoundStatesReply(reply); });
  // After the sheet's own handlers (priority 0), which update the store first.
  const auto changed = [this](int32_t, int32_t, int64_t, int64_t) { UpdateRoomItem(); };
  net->AddListener(trelon::MSG_KMATCH_SIGNUP_REPLY::kOpcode, changed, &m_weakHost, -2);
  net->AddListener(trelon::MSG_KMATCH_SIGNOFF_REPLY::kOpcode, changed, &m_weakHost, -2);
  net->AddListener(
      trelon::MSG_KMATCH_ROUND_INFO_REPLY::kOpcode,
      [this](int32_t, int32_t, int64_t, int64_t) {
        // Dropped together with the layer, or the time-out dialog would still appear after the
        // details had come.
        unschedule(schedule_selector(CRoomContainer::OnRequestRoundInfoTimeout));
        RemoveWaiting();
      },
      &m_weakHost, -2);
}

CRoomContainer::~CRoomContainer() {
  m_weakHost.Unlink();
  // The waiting layer is on the running scene: left there it would swallow
  // every touch of the lobby.
  RemoveWaiting();
}

bool CRoomContainer::init(trelon::PID gameId, bool match) {
  m_nGameId = gameId;
  m_bMatch = match;
  m_pContent = engine::Layer::create();
  m_pContent->setContentSize(engine::Size(kPageWidth, kViewHeight));
  m_pContent->setPosition(Point(0, 0));
  m_pContent->setCascadeOpacityEnabled(true);
  if (!initWithViewSize(engine::Size(kPageWidth, kViewHeight), m_pContent)) return false;
  setDirection(Direction::HORIZONTAL);
  setDelegate(this);
  setTouchEnabled(true);
  if (!m_bMatch) {
    InitGameRoom();
    return true;
  }
  if (Rooms().MatchDataExpires(m_nGameId)) {
    trelon::MSG_KMATCH_ROUND_LIST_REQUEST request;
    request.gameId = m_nGameId;
    INetManage::shareNetMgr()->Send(kKMatchService, request);
    // Shows the old rounds, if the store has them, but holds back the "empty" picture, as the
    // reply may still bring some.
    InitMatchRoom(false);
  } else {
    InitMatchRoom(true);
  }
  schedule(schedule_selector(CRoomContainer::OnUpdateKMatchState), kStatesInterval);
  return true;
}

// ---- the recommended room ----

bool CRoomContainer::CheckRoomReq(const trelon::TGD_ROOM& room) {
  return Eligible(&room, IUser::shareLocalUser()->getGold());
}

const trelon::TGD_ROOM* CRoomContainer::GetTuiJianRoom(const std::vector<trelon::TGD_ROOM>& rooms) {
  return TuiJianRoomFor(rooms, IUser::shareLocalUser()->getGold());
}

// Example with rooms A (base 10, minimum 1000) and B (base 50, minimum 3000), both without a
// maximum: 5000 gold is less than 2 * 3000, so A is chosen; 6000 gold reaches it and B is chosen.
// The result points into rooms and is valid only as long as that vector is unchanged; it is null
// when no room fits.
const trelon::TGD_ROOM* CRoomContainer::TuiJianRoomFor(const std::vector<trelon::TGD_ROOM>& rooms,
                                                       int32_t gold) {
  const trelon::TGD_ROOM* candidate = nullptr;
  for (const trelon::TGD_ROOM& room : rooms) {
    const bool candidateOk = Eligible(candidate, gold);
    const bool roomOk = Eligible(&room, gold);
    if (!candidateOk && !roomOk) {
      candidate = nullptr;
    } else if (candidateOk != roomOk) {
      candidate = roomOk ? &room : candidate;
    } else {
      const bool candidateHigher = candidate->baseScore > room.baseScore;
      const trelon::TGD_ROOM* high = candidateHigher ? candidate : &room;
      const trelon::TGD_ROOM* low = candidateHigher ? &room : candidate;
      // Compared in 64 bits, as twice a minimum above 1073741823 does not fit an int32_t.
      candidate = static_cast<int64_t>(gold) >= 2 * static_cast<int64_t>(high->minGold) ? high : low;
    }
  }
  return candidate;
}

// ---- building ----

void CRoomContainer::RemoveItems() {
  for (CRoomItem* item : m_items) item->removeFromParentAndCleanup(true);
  m_items.clear();
  if (m_pEmpty) {
    m_pEmpty->removeFromParentAndCleanup(true);
    m_pEmpty = nullptr;
  }
}

void CRoomContainer::InitGameRoom() {
  RemoveItems();
  const RoomList::GameInfo* game = Rooms().GetGameInfoByGameId(m_nGameId);
  if (game) {
    const trelon::TGD_ROOM* recommended = GetTuiJianRoom(game->rooms);
    for (const trelon::TGD_ROOM& room : game->rooms) {
      CRoomItemNormal* item = CRoomItemNormal::create(room);
      if (!item) continue;
      // Compared by address: this works because recommended points into the same vector the loop
      // walks by reference. A copied room would never match.
      item->SetRecommended(&room == recommended);
      item->SetClickCallback([this](int gameId, int grade) {
        // m_callback is looked up at the click, so SetCallBack may follow create, which has
        // already built the items.
        if (m_callback) m_callback(gameId, grade);
      });
      m_pContent->addChild(item);
      m_items.push_back(item);
    }
  }
  RecalcGamePos();
}

void CRoomContainer::InitMatchRoom(bool showEmpty) {
  RemoveItems();
  const RoomList::MatchInfo* match = Rooms().GetMatchInfoByGameId(m_nGameId);
  if (match && !match->rounds.empty()) {
    for (const auto& round : match->rounds) {
      CRoomItemMatch* item = CRoomItemMatch::create(m_nGameId, round);
      if (!item) continue;
      item->SetClickCallback([this](int gameId, int roundId) { OnMatchItemClick(gameId, roundId); });
      m_pContent->addChild(item);
      m_items.push_back(item);
    }
  } else if (showEmpty) {
    m_pEmpty = engine::Sprite::create("lobby/gameRoom/matchEmpty.png");
    if (m_pEmpty) {
      m_pEmpty->setPosition(Point(450, 250));
      m_pContent->addChild(m_pEmpty);
    }
  }
  RecalcGamePos();
}

// Fills each page left to right, then down. Item 11 is on page 11 / 8 = 1, odd, in row (11 / 2) %
// 4 = 1, so it goes to x = 900 + 671 = 1571 and y = 433 - 120 = 313. Nine items need (9 + 7) / 8 =
// 2 pages; an empty tab still has one. Items that could not be made leave no gap, as they are not
// in m_items.
void CRoomContainer::RecalcGamePos() {
  for (size_t i = 0; i < m_items.size(); ++i) {
    const float x = static_cast<float>(i / 8) * kPageWidth + (i % 2 == 0 ? 231 : 671);
    const float y = 433 - static_cast<float>((i / 2) % 4) * 120;
    m_items[i]->setPosition(Point(x, y));
  }
  const size_t pages = m_items.empty() ? 1 : (m_items.size() + 7) / 8;
  setContentSize(engine::Size(kPageWidth * pages, kViewHeight));
}

// ---- paging ----

void CRoomContainer::scrollViewDidScroll(engine::ScrollView*) {
  if (isDragging()) {
    m_bDragSeen = true;
    return;
  }
  if (!m_bDragSeen) return;
  m_bDragSeen = false;
  OnStopDragging();
}

void CRoomContainer::OnStopDragging() {
  const Point offset = getContentOffset();
  const Point lowest = minContainerOffset();
  const Point highest = maxContainerOffset();
  // Beyond the bounds the view bounces back by itself.
  if (offset.x < lowest.x || offset.x > highest.x) return;
  // Offsets run from 0 down to negative values, and subtracting half a page before truncating
  // rounds to the nearest page: -400 gives -850 / 900, page 0; -500 gives -950 / 900, page -1,
  // offset -900.
  const float page = std::trunc((offset.x - kPageWidth / 2) / kPageWidth);
  setContentOffset(Point(page * kPageWidth, 0), true);
}

// ---- knock-out rounds ----

void CRoomContainer::OnUpdateKMatchState(float) {
  trelon::MSG_KMATCH_ROUND_STATES_REQUEST request;
  request.gameId = m_nGameId;
  INetManage::shareNetMgr()->Send(kKMatchService, request);
}

void CRoomContainer::OnKMatchRoundListReply(const trelon::MSG_KMATCH_ROUND_LIST_REPLY& reply) {
  // The store takes the list of whichever game the reply names; the items are rebuilt only for
  // this tab's own game. The list is now known, so an empty one may show its picture.
  Rooms().Reset(reply.gameId, *reply.roundList);
  if (m_bMatch && reply.gameId == m_nGameId) InitMatchRoom(true);
}

void CRoomContainer::OnKMatchRoundStatesReply(const trelon::MSG_KMATCH_ROUND_STATES_REPLY& reply) {
  Rooms().UpdateMatchData(reply);
  UpdateRoomItem();
}

void CRoomContainer::UpdateRoomItem() {
  if (!m_bMatch) return;
  // The cast relies on init filling a match tab through InitMatchRoom only, which makes no other
  // kind of item.
  for (CRoomItem* item : m_items) static_cast<CRoomItemMatch*>(item)->UpdateData();
}

void CRoomContainer::OnMatchItemClick(int, int roundId) {
  trelon::MSG_KMATCH_ROUND_INFO_REQUEST request;
  request.roundId = roundId;
  // The round id stands where the other requests pass kKMatchService, so it is the target as well
  // as the content.
  INetManage::shareNetMgr()->Send(static_cast<uint32_t>(roundId), 0u, 0u, request);
  // Removes the layer of an earlier click first: m_pWaiting can track only one, and the other
  // would stay on the scene.
  RemoveWaiting();
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    m_pWaiting = CWaitingLayer::create("正在获取比赛详情...");
    scene->addChild(m_pWaiting.get(), kWaitingZOrder);
  }
  scheduleOnce(schedule_selector(CRoomContainer::OnRequestRoundInfoTimeout), kRoundInfoTimeout);
}

void CRoomContainer::OnRequestRoundInfoTimeout(float) {
  // Removed before the dialog opens, as the waiting layer's higher z order would put it on top.
  RemoveWaiting();
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    CTipDialog::popupWithOK(scene, "获取比赛详情超时，请重试!", nullptr, kDialogZOrder, kDialogTouchOrder,
                            400);
  }
}

void CRoomContainer::RemoveWaiting() {
  if (!m_pWaiting) return;
  // The layer may have left its scene already; then only the reference held here is dropped.
  if (m_pWaiting->getParent()) m_pWaiting->removeFromParentAndCleanup(true);
  m_pWaiting = nullptr;
}
