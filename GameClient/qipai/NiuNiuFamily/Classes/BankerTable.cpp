/*
 * Runs the course of a hand that both games share: seats fill through the framework's events,
 * StartHand and DealFaceDown open the hand, EndHand closes it, and the end buttons clear the table
 * for the next one. The derived Layout must set the five seats and the deal, hand and effects
 * layers during init, because later methods use them without a null check. Timed steps go through
 * After as actions of the table, so stopping its actions cancels whatever is pending. Seats are
 * reached by view id, by chair or by user id, and the chair and user lookups follow the style's
 * rule for empty seats.
 */
#include "BankerTable.h"

#include <vector>

#include "BankerReaders.h"
#include "BankerTableWidgets.h"
#include "component/gamerule/GameRulePanel.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "util/MyLog.h"

namespace nnfamily {

using engine::Point;

// The armature comes back without a parent; the caller places it and adds it to a node, as
// PlayEndAnimation does.
engine::Armature* PlayOnce(const char* name, const char* movement) {
  engine::Armature* armature = engine::Armature::create(name);
  armature->getAnimation()->setMovementEventCallFunc(
      [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
        if (type != engine::MovementEventType::COMPLETE) return;
        a->getAnimation()->stop();
        // Leaving as an action means the armature is not detached in the middle of its own
        // animation callback.
        a->runAction(engine::RemoveSelf::create());
      });
  // The last 0 plays the movement without a loop, so that COMPLETE arrives and the clean-up above
  // runs.
  armature->getAnimation()->play(movement, -1, -1, 0);
  return armature;
}

float CBankerTable::S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }
float CBankerTable::SW() { return IGameEngine::shareGameEngine()->GetScreenScaleW(); }
engine::Size CBankerTable::Win() { return engine::Director::getInstance()->getWinSize(); }
void CBankerTable::Effect(const std::string& file) {
  IGameEngine::shareGameEngine()->PlaySndEffect(file.c_str());
}

CButton* CBankerTable::AddButton(engine::Node* parent, const char* image, const Point& at,
                                 engine::SEL_MenuHandler handler) {
  CButton* button = CButton::create(image);
  button->m_nPressStyle = 2;
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, this, handler);
  button->setPosition(at);
  parent->addChild(button);
  return button;
}

bool CBankerTable::init() {
  if (!CTableBase::init(m_style.pid, 5)) return false;
  // The seats must exist before the request below goes out, since its answer can bring players to
  // them.
  Layout();
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
  return true;
}

void CBankerTable::onEnter() {
  CTableBase::onEnter();
  for (int i = 0; i < m_style.armatureCount; ++i)
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(m_style.armatures[i]);
}

void CBankerTable::onExit() {
  CTableBase::onExit();
  for (int i = 0; i < m_style.armatureCount; ++i)
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(m_style.armatures[i]);
}

void CBankerTable::startBKMusic(float) { IGameEngine::shareGameEngine()->PlayBackgroundMusic(m_style.music); }

void CBankerTable::AddCorners(const std::string& folder, float scale) {
  const float W = Win().width, H = Win().height;
  struct Corner {
    const char* file;
    Point anchor;
    Point at;
  } const corners[4] = {
      {"zhuangshi_lt.png", Point(0, 1), Point(0, H)},
      {"zhuangshi_lb.png", Point(0, 0), Point(0, 0)},
      {"zhuangshi_rt.png", Point(1, 1), Point(W, H)},
      {"zhuangshi_rb.png", Point(1, 0), Point(W, 0)},
  };
  // Each anchor names the same corner as the position, so a picture grows inward from the window's
  // edge at any scale. A picture that fails to load is skipped.
  for (const Corner& c : corners) {
    engine::Sprite* corner = engine::Sprite::create(folder + c.file);
    if (!corner) continue;
    corner->setScale(scale);
    corner->setAnchorPoint(c.anchor);
    corner->setPosition(c.at);
    addChild(corner);
  }
}

void CBankerTable::AddSideButtons(const std::string& set, const SideButtonHeights& y) {
  const std::string folder = "game/common/TableButton/" + set + "/";
  const float W = Win().width;
  AddButton(this, (folder + "Back.png").c_str(), Point(W - 50, y.back),
            menu_selector(CBankerTable::OnBackClick));
  AddButton(this, (folder + "Help.png").c_str(), Point(W - 50, y.help),
            menu_selector(CBankerTable::OnHelpClick));
  CreateVoiceChatBtn(Point(W - 50 * S(), y.voice), (folder + "Voice1.png").c_str(),
                     (folder + "Voice2.png").c_str());
  AddButton(this, (folder + "Chat.png").c_str(), Point(W - 50, y.chat),
            menu_selector(CBankerTable::OnChatClick));
}

void CBankerTable::OnBackClick(engine::Ref*) { SendLeaveSceneRequest(); }

void CBankerTable::OnHelpClick(engine::Ref*) {
  // At z = 1000 the panel covers the end buttons, which sit at z = 1.
  if (CGameRulePanel* rules = CGameRulePanel::create(m_style.rulesTitle, m_style.rulesText))
    addChild(rules, 1000);
}

void CBankerTable::OnChatClick(engine::Ref*) { PumpChatDlg(); }

void CBankerTable::OnShareClick(engine::Ref*) { IGameEngine::shareGameEngine()->Share(m_style.shareText); }

// ---- seats ----

CBankerSeat* CBankerTable::SeatByChair(int chair) const {
  for (CBankerSeat* seat : m_seats) {
    // An empty seat reports chair -1, so without lookupNeedsPlayer a search for -1 finds the first
    // empty seat.
    if ((!m_style.lookupNeedsPlayer || seat->IsUserExist()) && seat->GetChairId() == chair) return seat;
  }
  return nullptr;
}

CBankerSeat* CBankerTable::SeatById(int32_t userId) const {
  for (CBankerSeat* seat : m_seats) {
    // The same holds for user id 0, which an empty seat reports.
    if ((!m_style.lookupNeedsPlayer || seat->IsUserExist()) && seat->GetUserId() == userId) return seat;
  }
  return nullptr;
}

CBankerSeat* CBankerTable::SeatOfChair(int chair, const char* message) const {
  // Tested before the lookup, so a chair of -1 in a message cannot match an empty seat.
  if (!IsChair(chair)) {
    Kestov::MyLogError(m_style.logTag, "%s: refused chair %d", message, chair);
    return nullptr;
  }
  return SeatByChair(chair);
}

// Each call is an action of its own: delays count from the call, not from the end of an earlier
// After, and several run side by side.
void CBankerTable::After(float delay, std::function<void()> f) {
  runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(f))));
}

int CBankerTable::StartHand() {
  int players = 0;
  for (CBankerSeat* seat : m_seats) {
    if (!seat->IsUserExist()) continue;
    seat->SetIsReady(false);
    seat->Reset();
    // Comes after Reset, so a game's Reset that clears the hand's state cannot undo the playing
    // flag.
    seat->OnGameStart();
    ++players;
  }
  return players;
}

void CBankerTable::DealFaceDown(int passes, int players) {
  float delay = 1.0f;
  float offset = 5.0f * players;
  int dealt = 0;
  for (int pass = 0; pass < passes; ++pass) {
    for (CBankerSeat* seat : m_seats) {
      if (!IsInHand(seat)) continue;
      seat->SendHandCard(0, delay, offset);
      delay += 0.1f;
      offset -= 1;
      ++dealt;
    }
  }
  // Uses the cards really dealt, since seats outside the hand are skipped: 15 cards give 1.0 + 1.5
  // + 0.15 = 2.65 s. With none dealt the call still comes, at 1.15 s.
  After(1.0f + 0.1f * dealt + 0.15f, [this] { OnShowMyCard(); });
}

CBankerSeat* CBankerTable::RestartSeat(int chair, bool playing) {
  // Goes by the view computed from the chair, not by the chairs the seats report; SeatAt turns a
  // view outside 0..4 into null.
  CBankerSeat* seat = SeatAt(CalcViewId(chair));
  if (!seat || !seat->IsUserExist() || !playing) return nullptr;
  seat->Reset();
  seat->OnGameStart();
  return seat;
}

void CBankerTable::RemoveTip() {
  if (m_pTip) m_pTip->removeFromParentAndCleanup(true);
  m_pTip = nullptr;
}

// ---- framework events ----

void CBankerTable::OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool, bool isLocal) {
  if (!player) return;
  CBankerSeat* seat = SeatAt(player->GetViewId());
  if (!seat) return;
  seat->OnUserEnter(player);
  seat->SetIsReady(ready);
  // A local player who comes back into a running hand sends no ready request; otherwise it goes
  // out whatever `ready` says.
  if (isLocal && !playing) SendReadyRequest();
}

void CBankerTable::OnEventUserLeave(int32_t viewId, int32_t) {
  if (CBankerSeat* seat = SeatAt(viewId)) seat->OnUserLeave();
}

void CBankerTable::OnEventUserGoldUpdate(ITablePlayer* player) {
  if (!player) return;
  CBankerSeat* seat = SeatAt(player->GetViewId());
  // With goldWhilePlayingOnly, a seat outside the hand keeps the number it shows.
  if (seat && (!m_style.goldWhilePlayingOnly || seat->IsGaming())) seat->UpdateGold(player->GetGold());
}

void CBankerTable::OnEventUserReady(ITablePlayer* player) {
  // The framework passes null for a ready notification of a user not seated here.
  if (!player) return;
  if (CBankerSeat* seat = SeatById(player->GetUserId())) seat->SetIsReady(true);
}

// Callers reset the seats first: a seat holds its own retained references to its cards, and
// emptying the layers does not release those.
void CBankerTable::CleanTable() {
  if (m_pEndButtons) m_pEndButtons->removeFromParentAndCleanup(true);
  m_pEndButtons = nullptr;
  m_pEffectsLayer->removeAllChildren();
  m_pHandLayer->removeAllChildren();
  m_pDealLayer->removeAllChildren();
}

void CBankerTable::OnEventResetGame() {
  // Must come first, or a pending After step could turn cards or add end buttons on the emptied
  // table.
  stopAllActions();
  for (CBankerSeat* seat : m_seats) {
    seat->OnUserLeave();
    seat->Reset();
  }
  RemoveTip();
  CleanTable();
  OnResetTable();
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
}

// ---- chat ----

Point CBankerTable::ChatAnchor(int viewId, Point* anchor, int* arrowPlace, int* voicePlace) {
  // viewId indexes the style and the seats unchecked, so callers must first test it with SeatAt,
  // as both chat events do. Only the offset is scaled: (10, 20) at s = 1.5 moves the bubble by
  // (15, 30).
  const ChatPlace& p = m_style.chatPlaces[viewId];
  *anchor = p.anchor;
  *arrowPlace = p.arrow;
  *voicePlace = p.voice;
  return m_seats[viewId]->GetWinLoseGoldPos() + p.offset * S();
}

void CBankerTable::OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) {
  if (!player || !SeatAt(player->GetViewId())) return;
  Effect(PhraseSound(phraseId, player->IsMale()));
  Point anchor;
  int arrow = 0, voice = 0;
  const Point at = ChatAnchor(player->GetViewId(), &anchor, &arrow, &voice);
  AddTextBubble(this, text ? text : "", at, anchor, arrow, S());
}

void CBankerTable::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (!player || !SeatAt(player->GetViewId())) return;
  Point anchor;
  int arrow = 0, voice = 0;
  const Point at = ChatAnchor(player->GetViewId(), &anchor, &arrow, &voice);
  // Milliseconds become seconds with the fraction kept: 2500 gives 2.5.
  AddVoiceBubble(this, voice, durationMs / 1000.0f, at, anchor, S());
}

void CBankerTable::PumpChatDlg() {
  std::vector<Phrase> phrases;
  // A phrase's id is its position in the style's list, so reordering the list changes the ids.
  for (int id = 0; id < m_style.phraseCount; ++id) phrases.push_back(Phrase{id, m_style.phrases[id]});
  CTableBase::PumpChatDlg(phrases);
}

// ---- game end ----

void CBankerTable::PlayEndAnimation(const char* name) {
  engine::Armature* armature = PlayOnce(name, "playAnimation");
  armature->setPosition(Point(Win().width / 2, Win().height / 2 + 30 * S()));
  armature->setScale(S());
  m_pEffectsLayer->addChild(armature);
}

// t carries the time from step to step. If the game's animation returns 2.0 and both kinds of
// coins fly, the losers' start at 2.0, the winners' at 2.8 and the buttons come at 3.6; a pass
// without coins adds nothing. The score texts are requested at once, not at t.
void CBankerTable::EndHand(const int scores[5], int banker) {
  RemoveTip();
  const int localChair = m_seats[0]->GetChairId();
  // A local player without a chair reports -1, which must not index the scores.
  float t = StartGameEnd(IsChair(localChair) ? scores[localChair] : 0);
  t = DoLoseGold(t, scores, banker);
  t = DoWinGold(t, scores, banker);
  DoGameEndGoldText(scores);
  After(t, [this] { OnGameEndStart(); });
}

void CBankerTable::PlayGoldSnd() { Effect(m_style.coinSound); }

void CBankerTable::FlyCoins(CBankerSeat* from, CBankerSeat* to, int count, float t) {
  nnfamily::FlyCoins(m_pEffectsLayer, m_style.coinImage, from->GetWinLoseGoldPos(), to->GetWinLoseGoldPos(),
                     count, t, S());
}

float CBankerTable::DoLoseGold(float t, const int scores[5], int banker) {
  return FlyWithBanker(t, scores, banker, true);
}

float CBankerTable::DoWinGold(float t, const int scores[5], int banker) {
  return FlyWithBanker(t, scores, banker, false);
}

// With banker 1 and scores {-20, 50, -30, 0, 0}, the losers' pass sends 15 coins each from chairs
// 0 and 2, and the winners' pass sends none. A score of 0 moves no coins in either pass, and
// without a seated banker t comes back unchanged.
float CBankerTable::FlyWithBanker(float t, const int scores[5], int banker, bool losers) {
  // Coins fly only between chairs that hold a player.
  CBankerSeat* bankerSeat = IsChair(banker) ? SeatByChair(banker) : nullptr;
  bool flew = false;
  for (int i = 0; i < kChairCount && bankerSeat; ++i) {
    if (i == banker || (losers ? scores[i] >= 0 : scores[i] <= 0)) continue;
    CBankerSeat* seat = SeatByChair(i);
    if (!seat) continue;
    if (losers) {
      FlyCoins(seat, bankerSeat, 15, t);
    } else {
      FlyCoins(bankerSeat, seat, 10, t);
    }
    flew = true;
  }
  if (!flew) return t;
  // One sound for the whole pass, however many seats the coins fly from or to.
  After(t, [this] { PlayGoldSnd(); });
  return t + 0.8f;
}

void CBankerTable::DoGameEndGoldText(const int scores[5]) {
  for (CBankerSeat* seat : m_seats) {
    // The chair test keeps the index inside the five scores.
    if (!IsInHand(seat) || !IsChair(seat->GetChairId())) continue;
    AddScoreText(seat, scores[seat->GetChairId()]);
  }
}

void CBankerTable::OnGameEndStart() {
  if (m_pEndButtons) m_pEndButtons->removeFromParentAndCleanup(true);
  const float s = S();
  m_pEndButtons = engine::Node::create();
  m_pEndButtons->setPosition(Point(Win().width / 2, Win().height / 2 - 100 * s));
  m_pEndButtons->setScale(s);
  addChild(m_pEndButtons, 1);
  const float y = m_style.endButtonsY;
  // Positions are in the scaled parent's space, so at s = 1.5 an x of 200 lies 300 from the
  // window's centre.
  AddButton(m_pEndButtons, m_style.endButtons[0], Point(200, y), menu_selector(CBankerTable::OnStartClick));
  AddButton(m_pEndButtons, m_style.endButtons[1], Point(0, y),
            menu_selector(CBankerTable::OnChangeTableClick));
  AddButton(m_pEndButtons, m_style.endButtons[2], Point(-200, y), menu_selector(CBankerTable::OnShareClick));
  // The playing flags have to last until here, because DoGameEndGoldText skips seats that are not
  // in the hand.
  for (CBankerSeat* seat : m_seats) seat->OnGameEnd();
}

// Players keep their seats here, unlike in OnEventResetGame; only the hand's state and pictures
// go.
void CBankerTable::CleanForNextHand() {
  for (CBankerSeat* seat : m_seats) seat->Reset();
  CleanTable();
  OnCleanForNextHand();
}

void CBankerTable::OnStartClick(engine::Ref*) {
  // The old hand is cleared before the request, so what the server sends next meets an empty
  // table.
  CleanForNextHand();
  SendReadyRequest();  // the table-match request while the local player has no table
}

void CBankerTable::OnChangeTableClick(engine::Ref*) {
  CleanForNextHand();
  SendChangeTableRequest();
}

}  // namespace nnfamily
