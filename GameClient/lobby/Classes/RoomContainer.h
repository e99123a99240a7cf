// CRoomContainer: one tab of a game's room screen, a horizontally paged scroll
// view of eight items a page (two columns, four rows 120 apart, pages 900 wide).
//
// Normal tab: the game's rooms from the room list store, the recommended one
// marked; a click hands (game id, grade) to the click callback.
// Match tab: the game's knock-out rounds from the store, fetched again from
// service 1014 when missing or 600 s old, their states refreshed every 60 s; a
// click asks the round's details (the lobby scene shows the sign-up sheet) and
// waits 3 s for them.
//
// Its network listeners, schedules and a pending details time-out go with it.
#pragma once

#include <functional>
#include <vector>

#include "UI/WaitingLayer.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/extensions.h"
#include "protocol/trelon_messages.h"
#include "util/EventDispatcher.h"

class CRoomItem;

class CRoomContainer : public engine::ScrollView, public engine::ScrollViewDelegate {
 public:
  using ClickCallback = std::function<void(int, int)>;

  static constexpr float kPageWidth = 900;
  static constexpr float kViewHeight = 500;
  static constexpr float kRoundInfoTimeout = 3.0f;
  static constexpr float kStatesInterval = 60.0f;

  static CRoomContainer* create(trelon::PID gameId, bool match);
  CRoomContainer();
  ~CRoomContainer() override;
  virtual bool init(trelon::PID gameId, bool match);

  void SetCallBack(const ClickCallback& callback) { m_callback = callback; }

  // The recommended room of the list: among the rooms whose limits hold the
  // user's gold, folded in order, the one of the larger base score (the later
  // on a tie) when the gold reaches twice its minimum, else the other.
  static const trelon::TGD_ROOM* GetTuiJianRoom(const std::vector<trelon::TGD_ROOM>& rooms);
  static bool CheckRoomReq(const trelon::TGD_ROOM& room);
  static const trelon::TGD_ROOM* TuiJianRoomFor(const std::vector<trelon::TGD_ROOM>& rooms, int32_t gold);

  void InitGameRoom();
  void InitMatchRoom(bool showEmpty);
  void RecalcGamePos();
  void UpdateRoomItem();
  void OnMatchItemClick(int gameId, int roundId);

  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView*) override {}

  bool IsMatch() const { return m_bMatch; }
  trelon::PID GetGameId() const { return m_nGameId; }
  engine::Layer* GetContentLayer() const { return m_pContent; }
  const std::vector<CRoomItem*>& GetItems() const { return m_items; }
  engine::Sprite* GetEmptySprite() const { return m_pEmpty; }

 private:
  using engine::ScrollView::init;
  void RemoveItems();
  void OnStopDragging();
  void OnUpdateKMatchState(float dt);
  void OnRequestRoundInfoTimeout(float dt);
  void RemoveWaiting();
  void OnKMatchRoundListReply(const trelon::MSG_KMATCH_ROUND_LIST_REPLY& reply);
  void OnKMatchRoundStatesReply(const trelon::MSG_KMATCH_ROUND_STATES_REPLY& reply);

  trelon::PID m_nGameId = 0;
  bool m_bMatch = false;
  engine::Layer* m_pContent = nullptr;
  std::vector<CRoomItem*> m_items;
  engine::Sprite* m_pEmpty = nullptr;
  engine::RefPtr<CWaitingLayer> m_pWaiting;
  bool m_bDragSeen = false;
  ClickCallback m_callback;
  Kestov::WeakHost m_weakHost;
};
