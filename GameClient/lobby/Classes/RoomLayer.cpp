/*
 * Builds the room screen once in init and afterwards swaps only the container in its middle. m_tab
 * is the state the rest follows: a tab click writes it first, then ShowTabLabels and InitGameRoom
 * read it to choose the visible label and the kind of container. Clicks leave through two stored
 * callbacks, which are looked up at the moment of the click and may be unset.
 */
#include "RoomLayer.h"

#include "RoomContainer.h"
#include "UI/Button.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

using engine::Point;

CRoomLayer* CRoomLayer::create(trelon::PID gameId) {
  using Init = bool (CRoomLayer::*)(trelon::PID);
  // The cast picks the overload that takes a game id, since the inherited init functions share the
  // name.
  return engine::createWith<CRoomLayer>(static_cast<Init>(&CRoomLayer::init), gameId);
}

bool CRoomLayer::init(trelon::PID gameId) {
  if (!engine::LayerColor::init()) return false;
  m_nGameId = gameId;
  m_tab = Room_Normal;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float cx = win.width / 2;
  if (engine::Sprite* bg = engine::Sprite::create("lobby/gameRoom/roomBg.png")) {
    bg->setPosition(Point(cx, 369));
    addChild(bg);
  }
  if (engine::Sprite* title = engine::Sprite::create("lobby/gameRoom/roomTitle.png")) {
    title->setPosition(Point(cx, 680));
    addChild(title);
  }
  static const char* const kLabels[] = {"lobby/gameRoom/titleNormal.png", "lobby/gameRoom/titleMatch.png"};
  for (int tab = Room_Normal; tab <= Room_Match; ++tab) {
    const Point at(cx + (tab == Room_Normal ? -165 : 165), 663);
    CButton* button = CButton::create("lobby/gameRoom/titleTab.png");
    button->setPosition(at);
    // tab is captured by value, because the loop variable is gone by the time the button is
    // clicked.
    button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                           [this, tab](CButton::BtEvent) { OnTabClick(static_cast<RoomState>(tab)); });
    addChild(button);
    m_pTabs[tab] = button;
    m_pLabels[tab] = engine::Sprite::create(kLabels[tab]);
    if (m_pLabels[tab]) {
      m_pLabels[tab]->setPosition(at);
      addChild(m_pLabels[tab], 1);
    }
  }
  ShowTabLabels();
  CButton* back = CButton::create("lobby/gameRoom/roomBack.png");
  back->m_nPressStyle = 2;
  back->setPosition(Point(cx - 450, 659));
  back->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnBackClick(); });
  addChild(back);
  InitGameRoom();
  return true;
}

void CRoomLayer::ShowTabLabels() {
  for (int tab = Room_Normal; tab <= Room_Match; ++tab) {
    if (m_pLabels[tab]) m_pLabels[tab]->setVisible(tab == m_tab);
  }
}

void CRoomLayer::InitGameRoom() {
  if (m_pContainer) {
    m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer = nullptr;
  }
  m_pContainer = CRoomContainer::create(m_nGameId, m_tab == Room_Match);
  // A failed create leaves m_pContainer null, so the next tab click finds nothing to remove and
  // simply tries again.
  if (!m_pContainer) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_pContainer->setPosition(Point(win.width / 2 - 450, win.height / 2 - 280));
  // Only the normal tab gets a callback from here. It reads m_gameCallback at the click, so the
  // owner may set that after create.
  if (m_tab == Room_Normal) {
    m_pContainer->SetCallBack([this](int gameId, int grade) {
      if (m_gameCallback) m_gameCallback(gameId, grade);
    });
  }
  addChild(m_pContainer, 2);
}

void CRoomLayer::OnTabClick(RoomState tab) {
  // A click on the open tab keeps its container instead of rebuilding it.
  if (tab == m_tab) return;
  m_tab = tab;
  ShowTabLabels();
  InitGameRoom();
}

void CRoomLayer::OnBackClick() {
  if (m_backCallback) m_backCallback(m_nGameId);
}
