/*
 * Builds the row of game buttons for one kind and hints when more of it lies to the right. init
 * fills the content layer from the room list, RecalcGamePos places the buttons and ends with the
 * arrow check. A click travels from the button's callback to the layer and on to the target set
 * from outside.
 */
#include "GameLayer.h"

#include "GameEngine/GameTraits.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/RoomList.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "util/SingletonObject.h"

using engine::Point;

CGameBtn* CGameBtn::create(const char* image) {
  using Init = bool (CGameBtn::*)(const char*);
  // The cast picks the picture overload, since init also names the inherited versions.
  return engine::createWith<CGameBtn>(static_cast<Init>(&CGameBtn::init), image);
}

bool CGameBtn::init(const char* image) { return initWithPicture(image, Horizontal, 20); }

void CGameBtn::SetRoomInfo(trelon::PID gameId, const std::vector<trelon::TGD_ROOM>& rooms) {
  m_nGameId = gameId;
  m_rooms = rooms;
}

void CGameBtn::onClick() {
  if (m_callback) m_callback(this);
}

CGameLayer* CGameLayer::create(trelon::GameKind kind) {
  using Init = bool (CGameLayer::*)(trelon::GameKind);
  return engine::createWith<CGameLayer>(static_cast<Init>(&CGameLayer::init), kind);
}

bool CGameLayer::init(trelon::GameKind kind) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_pContent = engine::Layer::create();
  m_pContent->setContentSize(engine::Size(300, 768));
  m_pContent->setAnchorPoint(Point(0, 0));
  m_pContent->setPosition(Point(0, 0));
  // Opacity has to cascade at each level, here, on the layer and on the buttons, for a fade of the
  // lobby's centre to reach the pictures.
  m_pContent->setCascadeOpacityEnabled(true);
  if (!initWithViewSize(win, m_pContent)) return false;
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(false);
  setDirection(Direction::HORIZONTAL);
  setTouchEnabled(true);
  setDelegate(this);

  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const auto& kinds = Kestov::SingletonObjectT<RoomList>::instance().kinds();
  // A kind the room list does not hold gives an empty row, not a failure.
  auto found = kinds.find(kind);
  if (found != kinds.end()) {
    for (const RoomList::GameInfo& game : found->second) {
      CGameBtn* button = CGameBtn::create(GameTraits::GetGameButtonImage(game.gameId));
      if (!button) continue;  // the next game takes its place
      button->setScale(s);
      button->setCascadeOpacityEnabled(true);
      button->SetRoomInfo(game.gameId, game.rooms);
      m_pContent->addChild(button);
      // Bare pointers: the content layer owns the buttons as its children.
      m_buttons.push_back(button);
      button->SetClickCallback([this](CGameBtn* clicked) { OnGameBtnClick(clicked); });
    }
  }
  RecalcGamePos();
  return true;
}

void CGameLayer::RecalcGamePos() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const float w = 280 * s;
  const float g = 50 * s;
  const float n = static_cast<float>(m_buttons.size());
  const float row = m_buttons.empty() ? 0 : n * w + (n - 1) * g;
  float content = row + 2 * g;
  float margin = 0;
  // At scale 1 in a window 1024 wide, two buttons make a row of 610 and a content of 710, so the
  // margin is 157 and the centres fall at 347 and 677, evenly about 512. Three make 1040, which is
  // wider than the window, so the margin stays 0.
  if (content < win.width) {
    margin = (win.width - content) / 2;
    content = win.width;
  }
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    m_buttons[i]->setPosition(Point(margin + g + w / 2 + i * (w + g), win.height / 2));
  }
  setContentSize(engine::Size(content, 768));
  CheckLeftRightArraw();
}

void CGameLayer::CheckLeftRightArraw() {
  if (m_buttons.size() < 4) return;
  const float zoom = getZoomScale();
  const Point offset = getContentOffset();
  const engine::Size view = getViewSize();
  // The window onto the content, in the content's own coordinates: the offset is negative once
  // scrolled, so its sign is turned and the zoom divided out. An offset of -200 at zoom 1 shows
  // the content from x = 200 on.
  const engine::Rect visible(-offset.x / zoom, -offset.y / zoom, view.width / zoom, view.height / zoom);
  const engine::Rect last = m_buttons.back()->getBoundingBox();
  const bool shown = visible.containsPoint(Point(last.getMinX(), last.getMinY())) &&
                     visible.containsPoint(Point(last.getMaxX(), last.getMaxY()));
  if (shown) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!m_pArrow) {
    m_pArrow = engine::Sprite::create("lobby/gameArraw.png");
    if (!m_pArrow) return;
    m_pArrow->setAnchorPoint(Point(1, 0));
    m_pArrow->setPosition(Point(win.width, win.height / 2));
    m_pArrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(1.5f), engine::FadeIn::create(1.5f))));
    // The arrow hangs on the content and would travel with it, which is why the first scroll hides
    // it.
    m_pContent->addChild(m_pArrow, 1);
  }
  m_pArrow->setVisible(true);
}

void CGameLayer::OnGameBtnClick(CGameBtn* button) {
  if (button && m_target) m_target(button->GetGameId(), 0);
}

void CGameLayer::scrollViewDidScroll(engine::ScrollView*) {
  if (m_pArrow) m_pArrow->setVisible(false);
}
