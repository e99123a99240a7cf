/*
 * Plays the full-window announcements of a knock-out match and reports when each has run its
 * course. Each init builds the pictures, starts their actions together and sets one timer, either
 * an action sequence or a scheduled call, that ends in the callback. The durations of the separate
 * actions are matched by hand, so changing one means changing the timer too. The start screens
 * remove themselves after the callback; the others only report and wait to be removed. The helpers
 * at the top are shared by several pop-ups.
 */
#include "component/KMatch/KMatchTips.h"

#include "UI/Button.h"
#include "component/KMatch/KMatchWidgets.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

using engine::Point;
using kmatch::TablePicture;

namespace kmatch {

// Expects a layer whose init has already succeeded, since it overrides the colour, opacity and
// touch priority set up there.
void DimPopup(engine::LayerColor* layer) {
  layer->setColor(engine::Color3B(0, 0, 0));
  layer->setOpacity(127);
  layer->setTouchPriority(kPopupTouchPriority);
}

// Both numbers move up 75 in the same half second. The old one leaves the centre line while fading
// out, and the new one starts 75 below it, invisible, and arrives as the old one is gone. Their
// right edges stay 20 left of the centre, so ranks of different length line up and leave room for
// the number on the right.
void AddRankRoll(engine::Node* parent, const char* atlas, int32_t previousRank, int32_t newRank) {
  const Point centre = WinCenter();
  engine::LabelAtlas* previous = MakeStageNumber(atlas, previousRank);
  previous->setAnchorPoint(Point(1, 0.5f));
  previous->setPosition(Point(centre.x - 20, centre.y));
  parent->addChild(previous);
  previous->runAction(
      engine::Spawn::create(engine::MoveBy::create(0.5f, Point(0, 75)), engine::FadeOut::create(0.5f)));

  engine::LabelAtlas* current = MakeStageNumber(atlas, newRank);
  current->setAnchorPoint(Point(1, 0.5f));
  current->setPosition(Point(centre.x - 20, centre.y - 75));
  current->setOpacity(0);
  parent->addChild(current);
  current->runAction(
      engine::Spawn::create(engine::MoveBy::create(0.5f, Point(0, 75)), engine::FadeIn::create(0.5f)));
}

CButton* AddEndButton(engine::Node* parent, const char* picture, float x, float y, int priority,
                      const std::function<void()>& onClick) {
  CButton* button = CButton::create(TablePicture(picture).c_str());
  button->m_nPressStyle = 2;
  button->setPriority(priority);
  button->setPosition(Point(x, y));
  // onClick is copied into the handler, so the caller's function object may be a temporary. It is
  // called without a test and must not be empty.
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [onClick](CButton::BtEvent) { onClick(); });
  parent->addChild(button, 10);
  return button;
}

}  // namespace kmatch

namespace {

// Returns null when the picture cannot be loaded; callers that hang a timer on the sprite need
// another node for that case.
engine::Sprite* AddCentred(engine::Node* parent, const std::string& picture) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setPosition(kmatch::WinCenter());
  parent->addChild(sprite);
  return sprite;
}

}  // namespace

// ---- CKMatchStart ----

bool CKMatchStart::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = kmatch::WinSize();
  const Point centre = kmatch::WinCenter();
  engine::Sprite* bg = AddCentred(this, TablePicture("matchTipBK.png"));

  // The anchor is the inner edge of each half, so both edges meet at the centre. Scaling works
  // around the anchor too: the halves grow outwards from that seam as they fade.
  auto fly = [&](const char* picture, const Point& anchor, const Point& from) {
    engine::Sprite* half = engine::Sprite::create(TablePicture(picture));
    if (!half) return;
    half->setAnchorPoint(anchor);
    half->setPosition(from);
    addChild(half);
    half->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, centre), engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 3), engine::FadeOut::create(0.5f))));
  };
  fly("matchBeginLeft.png", Point(1, 0.5f), Point(0, win.height / 2));
  fly("matchBeginRight.png", Point(0, 0.5f), Point(win.width, win.height / 2));

  // The timer runs on the background, or on the layer itself if the picture is missing; otherwise
  // a missing file would leave the pop-up up for good. 0.8 s covers the flight of 0.3 and the
  // pause of 0.5, and the fade then ends with that of the halves, at 1.3 s.
  engine::Node* timerHost = bg ? static_cast<engine::Node*>(bg) : this;
  timerHost->runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
                                                engine::FadeOut::create(0.5f),
                                                engine::CallFunc::create([this] { OnAniFinished(); })));
  return true;
}

void CKMatchStart::OnAniFinished() {
  // The callback may drop the last reference to the pop-up, and removeFromParentAndCleanup still
  // needs the object afterwards.
  engine::RefPtr<CKMatchStart> keep(this);
  if (m_callback) m_callback();
  removeFromParentAndCleanup(true);
}

// ---- CKMatchFinalStart ----

CKMatchFinalStart* CKMatchFinalStart::create(const KMATCH_STATE& state) {
  using Init = bool (CKMatchFinalStart::*)(const KMATCH_STATE&);
  return engine::createWith<CKMatchFinalStart>(static_cast<Init>(&CKMatchFinalStart::init), state);
}

bool CKMatchFinalStart::init(const KMATCH_STATE& state) {
  if (!CBaseLayer::init()) return false;
  kmatch::DimPopup(this);
  const engine::Size win = kmatch::WinSize();
  const Point centre = kmatch::WinCenter();
  engine::Sprite* bg = AddCentred(this, TablePicture("matchTipBK.png"));
  if (engine::Sprite* title = engine::Sprite::create(TablePicture("matchEndBegin.png"))) {
    // Half the width is added beyond each window edge, because the title is placed by its middle:
    // it starts and ends just out of sight.
    const float half = title->getContentSize().width / 2;
    title->setPosition(Point(-half, centre.y));
    addChild(title);
    title->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.8f, centre)), engine::DelayTime::create(0.7f),
        engine::EaseBackIn::create(engine::MoveTo::create(0.8f, Point(win.width + half, centre.y)))));
  }
  addChild(kmatch::CreateStageLadder(state, 3, 1));
  engine::Node* timerHost = bg ? static_cast<engine::Node*>(bg) : this;
  // The title needs 0.8 + 0.7 + 0.8 = 2.3 s; the timer fires just after it has left.
  timerHost->runAction(engine::Sequence::create(engine::DelayTime::create(2.4f),
                                                engine::CallFunc::create([this] { OnAniFinished(); })));
  return true;
}

void CKMatchFinalStart::OnAniFinished() {
  // Held for the same reason as in CKMatchStart: removal follows the callback.
  engine::RefPtr<CKMatchFinalStart> keep(this);
  if (m_callback) m_callback();
  removeFromParentAndCleanup(true);
}

// ---- CKMatchTipNext ----

CKMatchTipNext* CKMatchTipNext::create(const KMATCH_STATE& state) {
  using Init = bool (CKMatchTipNext::*)(const KMATCH_STATE&);
  return engine::createWith<CKMatchTipNext>(static_cast<Init>(&CKMatchTipNext::init), state);
}

bool CKMatchTipNext::init(const KMATCH_STATE& state) {
  if (!CBaseLayer::init()) return false;
  kmatch::DimPopup(this);
  const engine::Size win = kmatch::WinSize();
  const Point centre = kmatch::WinCenter();
  engine::Sprite* bg = AddCentred(this, TablePicture("matchTipBK.png"));

  // The last round's count stands in once the round runs past the list; an
  // empty list (never shown by the table base) shows 0.
  const int32_t last = kmatch::QualifierAt(state, static_cast<int32_t>(state.qualifiers.size()) - 1, 0);
  // The round is used as an index into the qualifiers: with 32, 16, 8 and round 1, it shows 16.
  m_advancing = kmatch::QualifierAt(state, state.round, last);

  // The left picture and the number form one group, so that they fly and grow as a single piece
  // whose width depends on the digits.
  engine::Node* group = engine::Node::create();
  group->setCascadeOpacityEnabled(true);
  float width = 0;
  float height = 0;
  engine::Sprite* left = engine::Sprite::create(TablePicture("matchStageTipLeft.png"));
  if (left) {
    left->setAnchorPoint(Point(0, 0.5f));
    width = left->getContentSize().width;
    height = left->getContentSize().height;
    group->addChild(left);
  }
  // Placed right behind the left picture, or at x 0 if that is missing. For a picture of 200 by 60
  // and the number 128, three digits of 80 by 75, the group becomes 440 by 75.
  engine::LabelAtlas* number = kmatch::MakeStageNumber("matchStageTipNum.png", m_advancing);
  number->setAnchorPoint(Point(0, 0.5f));
  number->setPosition(Point(width, 0));
  group->addChild(number);
  width += number->getContentSize().width;
  if (number->getContentSize().height > height) height = number->getContentSize().height;
  // Done only now, since the height of the taller child is known only after both are made.
  for (engine::Node* child : group->getChildren()) child->setPositionY(height / 2);
  group->setContentSize(engine::Size(width, height));
  // The group's right edge starts at the window's left edge, so it is fully hidden at first, and
  // ends at the centre, where the right picture's left edge meets it.
  group->setAnchorPoint(Point(1, 0.5f));
  group->setPosition(Point(0, win.height / 2));
  addChild(group);
  group->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, centre),
                                            engine::DelayTime::create(0.5f),
                                            engine::ScaleTo::create(0.5f, 3)));
  // The fade is run on the children while the group scales; the delay of 0.8 s equals the group's
  // flight plus its pause, so both start together.
  for (engine::Node* child : group->getChildren()) {
    child->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.8f), engine::FadeOut::create(0.5f)));
  }

  if (engine::Sprite* right = engine::Sprite::create(TablePicture("matchStageTipRight.png"))) {
    right->setAnchorPoint(Point(0, 0.5f));
    right->setPosition(Point(win.width, win.height / 2));
    addChild(right);
    right->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, centre), engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 3), engine::FadeOut::create(0.5f))));
  }
  addChild(kmatch::CreateStageLadder(state, 3, 1));
  engine::Node* timerHost = bg ? static_cast<engine::Node*>(bg) : this;
  // Fires at 1.3 s, when the scaling and the fades above have ended.
  timerHost->runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
                                                engine::FadeOut::create(0.5f),
                                                engine::CallFunc::create([this] { OnAniFinished(); })));
  return true;
}

void CKMatchTipNext::OnAniFinished() {
  if (m_callback) m_callback(this);
}

// ---- CKMatchTipWin ----

CKMatchTipWin* CKMatchTipWin::create(const KMATCH_STATE& state, int32_t previousRank) {
  using Init = bool (CKMatchTipWin::*)(const KMATCH_STATE&, int32_t);
  return engine::createWith<CKMatchTipWin>(static_cast<Init>(&CKMatchTipWin::init), state, previousRank);
}

// The rank rolls in left of the centre and the number of players stands right of it, 20 away on
// either side. previousRank is where the roll starts; the new rank comes from state.
bool CKMatchTipWin::init(const KMATCH_STATE& state, int32_t previousRank) {
  if (!CBaseLayer::init()) return false;
  kmatch::DimPopup(this);
  const Point centre = kmatch::WinCenter();
  AddCentred(this, TablePicture("matchStageWin.png"));
  kmatch::AddRankRoll(this, "matchStageTipNum.png", previousRank, state.rank);
  engine::LabelAtlas* players = kmatch::MakeStageNumber("matchStageTipNum.png", state.players);
  players->setAnchorPoint(Point(0, 0.5f));
  players->setPosition(Point(centre.x + 20, centre.y));
  addChild(players);
  // Looks one round further back than the other pop-ups: for round 3 it marks index 1, where they
  // would mark index 2.
  addChild(kmatch::CreateStageLadder(state, 4, 2));
  scheduleOnce(schedule_selector(CKMatchTipWin::OnHideTimer), 2.0f);
  return true;
}

void CKMatchTipWin::OnHideTimer(float) {
  if (m_callback) m_callback(this);
}

// ---- CKMatchTipLose ----

CKMatchTipLose* CKMatchTipLose::create(const KMATCH_STATE& state, int32_t finalRank, int32_t previousRank) {
  using Init = bool (CKMatchTipLose::*)(const KMATCH_STATE&, int32_t, int32_t);
  return engine::createWith<CKMatchTipLose>(static_cast<Init>(&CKMatchTipLose::init), state, finalRank,
                                            previousRank);
}

// Takes the final rank as a separate argument and does not read state.rank. The number on the
// right is a qualifier count instead of the number of players.
bool CKMatchTipLose::init(const KMATCH_STATE& state, int32_t finalRank, int32_t previousRank) {
  if (!CBaseLayer::init()) return false;
  kmatch::DimPopup(this);
  const Point centre = kmatch::WinCenter();
  AddCentred(this, TablePicture("matchStageLose.png"));
  kmatch::AddRankRoll(this, "matchStageLoseNum.png", previousRank, finalRank);
  // The round is the server's: the one before it is taken in 64 bits.
  const int64_t previousRound = static_cast<int64_t>(state.round) - 1;
  // With 32, 16, 8 and round 2, index 1 gives 16. Round 0 has no round before it, so -1 is passed
  // and the first count, 32, stands in; an empty list gives 0. Lower rounds are also folded to -1,
  // which keeps the cast in range.
  m_qualifier = kmatch::QualifierAt(state, previousRound < 0 ? -1 : static_cast<int32_t>(previousRound),
                                    kmatch::QualifierAt(state, 0, 0));
  engine::LabelAtlas* qualifier = kmatch::MakeStageNumber("matchStageLoseNum.png", m_qualifier);
  qualifier->setAnchorPoint(Point(0, 0.5f));
  qualifier->setPosition(Point(centre.x + 20, centre.y));
  addChild(qualifier);
  addChild(kmatch::CreateStageLadder(state, 3, 1));
  // Lower values get touches first, so the buttons must be below the pop-up's own priority or it
  // would swallow their touches.
  const int priority = kmatch::kPopupTouchPriority - 1;
  kmatch::AddEndButton(this, "matchBtnReturn.png", centre.x - 300, 100, priority,
                       [this] { send(BackToLobby); });
  kmatch::AddEndButton(this, "matchBtnShare.png", centre.x, 100, priority, [this] { send(Share); });
  kmatch::AddEndButton(this, "matchBtnPlay.png", centre.x + 300, 100, priority, [this] { send(PlayAgain); });
  // The timer runs regardless of the buttons: a Timer event can follow a button event if the
  // pop-up is still up, and buttons can still report after it.
  scheduleOnce(schedule_selector(CKMatchTipLose::OnHideTimer), 2.0f);
  return true;
}

void CKMatchTipLose::send(Event event) {
  // The callback is handed the pop-up and may remove it, so it is kept alive until the call
  // returns.
  engine::RefPtr<CKMatchTipLose> keep(this);
  if (m_callback) m_callback(event, this);
}

void CKMatchTipLose::OnHideTimer(float) { send(Timer); }
