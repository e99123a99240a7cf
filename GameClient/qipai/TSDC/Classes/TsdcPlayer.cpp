/*
 * Draws the four seats of the table and, for the local seat, asks the player for the declaring
 * decisions. CTsdcPlayer keeps three layers per seated player (shown cards and answers, finishing
 * rank, surrender sign), and its handlers clear and refill them as the table reports events.
 * CTsdcPlayer0 adds the panels: GetShowCards works out the candidate cards, OnMengXuan or
 * OnPingChuai opens the panel, a click sends a request, and the reported choice comes back through
 * OnUserSelect or OnUserChuai, which closes the panel. The seats share one rule object, owned by
 * the newest local seat and reached through TipHelp.
 */
#include "TsdcPlayer.h"

#include <algorithm>
#include <cstdio>

#include "ClimbCard.h"
#include "ClimbLocalSeatImpl.h"
#include "GameEngine/INetManage.h"
#include "SeatClock.h"
#include "TSDC/tsdc_messages.h"
#include "TsdcButtons.h"
#include "TsdcCard.h"
#include "TsdcProtocol.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"

template class CClimbLocalSeat<TSDC::CTsdcLocalKit>;

namespace TSDC {

namespace {

float S() { return uikit::ScreenScale(); }
float W() { return engine::Director::getInstance()->getWinSize().width; }
float H() { return engine::Director::getInstance()->getWinSize().height; }

// Length of the local clock for both kinds of declaring panel, started in OnMengXuan and
// OnPingChuai.
constexpr float kDeclareSeconds = 5;
// Declared cards and the card picker stand at 0.6 of the card size.
constexpr float kShowScale = 0.6f;

// The constructor loads and the destructor unloads from this one list, so a further sheet needs
// adding only here.
const char* const kRankSheets[] = {"game/tsdc/lordAni/diNming0.plist", "game/tsdc/lordAni/diNming1.plist",
                                   "game/tsdc/lordAni/diNming2.plist", "game/tsdc/lordAni/diNming3.plist"};

const CClimbSeat::Look kLook = {
    {"game/tsdc/head_bk_0.png", "game/tsdc/head_bk_1.png"},
    0.54f,
    "game/tsdc/clock.png",
    "game/tsdc/timerRes.png",
    27,
    40,
    0.65f,
    engine::Point(23, 27),
    0.95f,
    "game/tsdc/head_vip.png",
    "game/tsdc/goldground.png",
    65,
    60,
    "game/tsdc/head_ok.png",
    "game/tsdc/tip/pass_card.png",
    "game/tsdc/head_goldnum.png",
    "GameSound/lord/effect/last3s.mp3",
    true,  // the head under its background
    true,  // the coin beside every score
};

// The table's one rule object: the newest local seat's.
CTipHelp* g_tipHelp = nullptr;

const ClimbLocalLook kLocalLook = {
    "game/tsdc/nobig.png",
    "game/tsdc/cannotpush.png",
    "game/tsdc/btn/auto.png",
    true,   // the prompt only when nothing in the hand beats the last play
    false,  // its pass sends the pass without showing the sign
    false,  // automatic play leaves the shadows as they are
    true,   // playing out leaves automatic play
};

// ready, head, no face-down card or played cards' place, pass sign, call sign.
const ClimbSeatPlaces kLocalPlaces = {{0.5f, 0, 0.5f, -100}, {0, 65, 0, 247},      {0, 0, 0, 0}, {0, 0, 0, 0},
                                      {0.5f, 0, 0, 300},     {0.5f, 0, 0.5f, -60}, {0, 0, 0, 0}, false};

// Suits two apart share a colour: 1 and 3 match, 0 and 3 do not. SetChu relies on the same
// numbering when it treats odd suits as black.
bool SameColour(int a, int b) { return a == b || a - b == 2 || b - a == 2; }

// Rows are stages 6 to 8 and columns are answers 0 to 2, so stage 7 with answer 1 reads
// kLabels[1][1], the "w_gengchuai" image. Stage 8 with answer 0 has no label, and anything out of
// range also gives null; callers must accept that.
const char* ChuaiLabel(int stage, int answer) {
  static const char* const kLabels[3][3] = {
      {"game/tsdc/tip/w_pingda.png", "game/tsdc/tip/w_chuai.png", "game/tsdc/tip/w_touxiang.png"},
      {"game/tsdc/tip/w_pingda.png", "game/tsdc/tip/w_gengchuai.png", "game/tsdc/tip/w_touxiang.png"},
      {nullptr, "game/tsdc/tip/w_chuai.png", "game/tsdc/tip/w_touxiang.png"}};
  if (stage < 6 || stage > 8 || answer < 0 || answer > 2) return nullptr;
  return kLabels[stage - 6][answer];
}

}  // namespace

// ---- CTsdcPlayer ----

CTsdcPlayer* CTsdcPlayer::create(int viewId) {
  CTsdcPlayer* view = nullptr;
  if (viewId == 0) view = new CTsdcPlayer0();
  if (viewId == 1) view = new CTsdcPlayer1();
  if (viewId == 2) view = new CTsdcPlayer2();
  if (viewId == 3) view = new CTsdcPlayer3();
  return InitView(view, viewId);
}

CTsdcPlayer::CTsdcPlayer() {
  for (const char* sheet : kRankSheets)
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

CTsdcPlayer::~CTsdcPlayer() {
  for (const char* sheet : kRankSheets)
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
}

bool CTsdcPlayer::initWithView(int viewId) { return initSeat(viewId, kLook); }

// Whatever the view, this is the local seat's rule object. It is null while no local seat exists,
// so users check it first.
CTipHelp* CTsdcPlayer::TipHelp() { return g_tipHelp; }

CCardSprite* CTsdcPlayer::CreateCard(uint8_t card) { return CTsdcCard::CreateCard(card); }

// The clock stands beside the head on the side facing the table: to the left for view 1 at the
// right edge, to the right for the others.
engine::Point CTsdcPlayer::GetClockPos() {
  const engine::Point head = GetHeadPos();
  const float s = S();
  switch (m_viewId) {
    case 0:
      return engine::Point(head.x + 110 * s, head.y - 20 * s);
    case 1:
      return engine::Point(head.x - 135 * s, head.y + 5 * s);
    default:
      return engine::Point(head.x + 135 * s, head.y + 5 * s);
  }
}

// The layers are created only when a player sits down, so clearing has to accept a seat that has
// none yet.
void CTsdcPlayer::Clear(engine::Layer* layer) {
  if (layer != nullptr) layer->removeAllChildren();
}

// Returns null without drawing when the layer or image is null or the sprite cannot be made. The
// null image matters: OnUserChuai passes ChuaiLabel's result straight in.
engine::Sprite* CTsdcPlayer::ShowIn(engine::Layer* layer, const char* image, const engine::Point& at,
                                    float scale, const engine::Point& anchor) {
  if (layer == nullptr || image == nullptr) return nullptr;
  engine::Sprite* sprite = engine::Sprite::create(image);
  if (sprite == nullptr) return nullptr;
  sprite->setScale(scale);
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  layer->addChild(sprite);
  return sprite;
}

CCardSprite* CTsdcPlayer::ShowCardIn(engine::Layer* layer, uint8_t card, const engine::Point& at,
                                     const engine::Point& anchor) {
  if (layer == nullptr) return nullptr;
  CCardSprite* sprite = CTsdcCard::CreateCard(card);
  if (sprite == nullptr) return nullptr;
  sprite->setScale(kShowScale * S());
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  layer->addChild(sprite);
  return sprite;
}

// The layers live as long as the seated player: they are made here after the base class has set up
// the seat, and removed in RemoveSeatSprites. A null player gets none.
void CTsdcPlayer::OnUserEnter(ITablePlayer* player) {
  CClimbSeat::OnUserEnter(player);
  if (player == nullptr) return;
  m_showLayer = engine::Layer::create();
  m_rankLayer = engine::Layer::create();
  m_txLayer = engine::Layer::create();
  addChild(m_showLayer);
  addChild(m_rankLayer);
  addChild(m_txLayer);
}

void CTsdcPlayer::RemoveSeatSprites() {
  CClimbSeat::RemoveSeatSprites();
  RemoveNode(m_chuMark);
  RemoveNode(m_showLayer);
  RemoveNode(m_rankLayer);
  RemoveNode(m_txLayer);
}

void CTsdcPlayer::OnUserLeave() { CClimbSeat::OnUserLeave(); }

void CTsdcPlayer::Reset() {
  CleanHandCard();
  CleanPushCard();
  CleanCallSign();
  SetChu(false, 0);
  SetIsChu(false);
  // SetHandCard adds to this count, so a value left over from one game would inflate the next
  // one's.
  m_cardCount = 0;
  Clear(m_showLayer);
  Clear(m_rankLayer);
  Clear(m_txLayer);
}

// Removes what the declaring stages showed but leaves m_txLayer alone, so a surrender sign stays
// visible during play until Reset or a new answer clears it.
void CTsdcPlayer::OnGameStart() {
  CleanTimer();
  CleanCallSign();
  Clear(m_showLayer);
  Clear(m_rankLayer);
}

// Shows a seat's declared cards at its call sign. The layer is cleared before the test, so a call
// with declared false or no cards serves to wipe the previous choice.
void CTsdcPlayer::OnUserSelect(bool declared, const Cards& cards, int kind) {
  Clear(m_showLayer);
  if (!declared || cards.empty()) return;
  const float s = S();
  const engine::Point at = GetCallSignPos();
  const float step = 60 * kShowScale * s;
  switch (kind) {
    case TsdcProtocol::kMengXuan:
    case TsdcProtocol::kPingXuan:
      ShowCardIn(m_showLayer, cards[0], at, engine::Point(0.5f, 0.5f));
      break;
    case TsdcProtocol::kMengChuai:
    case TsdcProtocol::kJiuChu:
    case TsdcProtocol::kChengChu:
      for (size_t i = 0; i < cards.size(); ++i) {
        float dx = static_cast<float>(i) * step;
        // The ace a jiuchu reveals stands apart from the three or four it shows.
        if (kind == TsdcProtocol::kJiuChu && i + 1 == cards.size() && i > 0 &&
            LordCardValue(cards[i]) == LORD_VALUE_ACE) {
          // Normal cards are 60 * 0.6 = 36 scaled units apart. An ace in fourth place (i = 3) goes
          // to 3 * 90 * 0.6 = 162 instead of 108, leaving a gap; at view 1 it goes to -108, on the
          // other side of the row. The i > 0 test leaves a lone ace in its normal place.
          dx = static_cast<float>(i) * (m_viewId == 1 ? -60 : 90) * kShowScale * s;
        }
        ShowCardIn(m_showLayer, cards[i], engine::Point(at.x + dx, at.y), engine::Point(1, 0.5f));
      }
      break;
    default:
      break;
  }
}

// A surrender goes to its own layer because OnGameStart empties m_showLayer. Both layers are
// cleared first, so a new answer replaces the old one whichever layer held it.
void CTsdcPlayer::OnUserChuai(int answer, int stage) {
  Clear(m_showLayer);
  Clear(m_txLayer);
  ShowIn(answer == TsdcProtocol::kTouXiang ? m_txLayer : m_showLayer, ChuaiLabel(stage, answer),
         GetCallSignPos(), S(), engine::Point(0.5f, 0.5f));
}

void CTsdcPlayer::OnUserShowChuCard(uint8_t card) {
  Clear(m_showLayer);
  ShowCardIn(m_showLayer, card, GetCallSignPos(), engine::Point(0.5f, 0.5f));
}

// Lays several cards out with the same spacing as OnUserSelect, without the gap for an ace. An
// empty list just clears the layer.
void CTsdcPlayer::OnUserShowChuCard(const Cards& cards) {
  Clear(m_showLayer);
  const engine::Point at = GetCallSignPos();
  for (size_t i = 0; i < cards.size(); ++i) {
    ShowCardIn(m_showLayer, cards[i],
               engine::Point(at.x + static_cast<float>(i) * 60 * kShowScale * S(), at.y),
               engine::Point(1, 0.5f));
  }
}

// A declaring stage only takes down the call sign here. The local view extends both methods to
// open its panels.
void CTsdcPlayer::OnMengXuan(int, bool) { CleanCallSign(); }
void CTsdcPlayer::OnPingChuai(int, bool, int) { CleanCallSign(); }

// Positions count from 0, so 0 draws the first-place sign and 3 the fourth; other values are
// ignored.
void CTsdcPlayer::OnShowRank(int position) {
  static const char* const kImages[4] = {"game/tsdc/r_first.png", "game/tsdc/r_second.png",
                                         "game/tsdc/r_third.png", "game/tsdc/r_fouth.png"};
  if (position < 0 || position > 3) return;
  ShowIn(m_rankLayer, kImages[position], GetRankSignPos(), 0.48f * S(), engine::Point(0.5f, 0.5f));
}

// Plays an animation first and draws the ordinary rank sign when it ends. If the armature cannot
// be created, the sign is drawn at once, so the rank is not lost.
void CTsdcPlayer::OnShowFirstRank(int position) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("game/tsdc/lordAni/diNming.csb");
  engine::Armature* armature = engine::Armature::create("diNming");
  if (armature == nullptr) {
    OnShowRank(position);
    return;
  }
  const float s = S();
  armature->setPosition(W() / 2, H() / 2 + 120 * s);
  armature->setScale(s);
  // The event handler receives only the armature, so the position travels in its tag.
  armature->setTag(position);
  armature->getAnimation()->setMovementEventCallFunc(
      [this](engine::Armature* a, engine::MovementEventType type, const std::string& name) {
        animationEvent(a, type, name);
      });
  armature->getAnimation()->play("Animation1", -1, -1, 0, 10000);
  addChild(armature, 3);
}

void CTsdcPlayer::animationEvent(engine::Armature* armature, engine::MovementEventType type,
                                 const std::string& name) {
  // The animation is played without looping, so its end arrives as COMPLETE. The tag is read
  // before the armature is removed, as removal may destroy it.
  if (type != engine::MovementEventType::COMPLETE || name != "Animation1") return;
  const int position = armature->getTag();
  armature->getAnimation()->stop();
  armature->removeFromParent();
  OnShowRank(position);
}

// Cards are dealt in stages, so the count is added to what the seat already holds: 5, then 5 + 3 =
// 8, then 8 + 5 = 13. The card values are ignored, because this view shows only a number.
void CTsdcPlayer::SetHandCard(const Cards&, int count) { ShowCardCount(m_cardCount + count); }

// Plays are recorded in the shared rule object, so the local seat's hints and checks work from the
// same last play.
void CTsdcPlayer::RecordPlay(const Cards& bytes) {
  if (CTipHelp* rules = TipHelp()) rules->SetPushCard(bytes);
}

void CTsdcPlayer::SetIsTx(bool) {}
CTsdcPlayer::Cards CTsdcPlayer::GetShowCards(int) { return Cards(); }
void CTsdcPlayer::SetGameChuCards(const Cards& cards) { m_gameChuCards = cards; }
CTsdcPlayer::Cards CTsdcPlayer::GetGameChuCards() { return m_gameChuCards; }
void CTsdcPlayer::SetIsChu(bool holder) { m_isChu = holder; }
bool CTsdcPlayer::GetIsChu() { return m_isChu; }
// Sets a static member of CTipHelp, so the cards apply to all rule objects and can be set even
// while no local seat exists.
void CTsdcPlayer::SetTipsChuCards(const Cards& cards) { CTipHelp::m_chuCards = cards; }

// Showing is idempotent: an existing mark is kept even if the suit differs, so hide it first to
// change its colour. Odd suits get the black mark and even ones the red.
void CTsdcPlayer::SetChu(bool show, int suit) {
  if (!show) {
    RemoveNode(m_chuMark);
    return;
  }
  if (m_chuMark != nullptr) return;
  const engine::Point head = GetHeadPos();
  const float s = S();
  m_chuMark = SignAt((suit & 1) != 0 ? "game/tsdc/c_black.png" : "game/tsdc/c_red.png",
                     engine::Point(head.x + (m_viewId == 1 ? -78 : 78) * s, head.y + 50 * s));
}

engine::Point CTsdcPlayer::GetRankSignPos() { return engine::Point(); }

// ---- views 1 (right), 2 (top) and 3 (left) ----

namespace {

// ready, head, face-down card, played cards' place, pass sign, call sign, played rows.
const ClimbSeatPlaces kRightPlaces = {
    {1, -250, 1, -275}, {1, -67, 1, -250},  {1, -145, 1, -250}, {1, -145, 1, -225},
    {1, -250, 1, -265}, {1, -250, 1, -275}, {1, -170, 1, -240}, true};
const ClimbSeatPlaces kTopPlaces = {{0.5f, 0, 1, -115}, {0, 350, 1, -90}, {0, 432, 1, -90}, {0, 500, 1, -90},
                                    {0, 540, 1, -90},   {0, 540, 1, -90}, {0, 465, 1, -80}, false};
const ClimbSeatPlaces kLeftPlaces = {
    {0, 250, 1, -300}, {0, 67, 1, -250},  {0, 145, 1, -250}, {0, 30, 1, -300},
    {0, 250, 1, -265}, {0, 250, 1, -275}, {0, 170, 1, -240}, false};
const ClimbPlace kRightRank = {1, -175, 1, -305};
const ClimbPlace kTopRank = {0, 460, 1, -140};
const ClimbPlace kLeftRank = {0, 175, 1, -305};

}  // namespace

CTsdcPlayer1::CTsdcPlayer1() : CTsdcSidePlayer(kRightPlaces, kRightRank) {}
CTsdcPlayer2::CTsdcPlayer2() : CTsdcSidePlayer(kTopPlaces, kTopRank) {}
CTsdcPlayer3::CTsdcPlayer3() : CTsdcSidePlayer(kLeftPlaces, kLeftRank) {}

// ---- CTsdcPlayer0: the local player ----

CTsdcPlayer0::CTsdcPlayer0() : m_tipHelp(new CTipHelp()) { g_tipHelp = m_tipHelp.get(); }

CTsdcPlayer0::~CTsdcPlayer0() {
  // A table that replaced this one keeps its own.
  if (g_tipHelp == m_tipHelp.get()) g_tipHelp = nullptr;
}

// The local setup needs the common seat in place, so it runs only when the base initialisation has
// succeeded.
bool CTsdcPlayer0::initWithView(int viewId) {
  return CTsdcPlayer::initWithView(viewId) && initLocalSeat(kLocalLook, kLocalPlaces);
}

// Answers stages 1 to 5. Declining is sent with declare false and card 0.
void CTsdcPlayer0::SendSure(bool declare, uint8_t card) {
  trelon::MSG_TSDC_SURE_REQUEST request;
  request.declare = declare;
  request.card = card;
  Send(request);
}

// Answers stages 6 to 8. The flag is true for all answers except kPingDa at stage 8; see
// OnPDaBtnClick.
void CTsdcPlayer0::SendChuai(bool flag, int answer) {
  trelon::MSG_TSDC_CHUAI_REQUEST request;
  request.flag = flag;
  request.answer = answer;
  Send(request);
}

engine::Point CTsdcPlayer0::GetRankSignPos() { return engine::Point(W() / 2, 100 * S()); }

void CTsdcPlayer0::RemoveCallButtons() { RemoveNode(m_callBtn); }
void CTsdcPlayer0::RemoveChuaiButtons() { RemoveNode(m_chuaiBtn); }

// Also drops the candidates and any open panel, so that a choice from the finished game cannot be
// clicked in the next.
void CTsdcPlayer0::Reset() {
  CClimbLocalSeat::Reset();
  m_candidates.clear();
  RemoveNode(m_txShade);
  RemoveCallButtons();
  RemoveChuaiButtons();
}

void CTsdcPlayer0::OnGameStart() {
  CClimbLocalSeat::OnGameStart();
  RemoveCallButtons();
}

// Stops the clock that OnCallBtnClick leaves running, and closes the panel even when declared is
// false.
void CTsdcPlayer0::OnUserSelect(bool declared, const Cards& cards, int kind) {
  CTsdcPlayer::OnUserSelect(declared, cards, kind);
  CleanTimer();
  RemoveCallButtons();
}

void CTsdcPlayer0::OnUserChuai(int answer, int stage) {
  CTsdcPlayer::OnUserChuai(answer, stage);
  const char* label = ChuaiLabel(stage, answer);
  if (label != nullptr) {
    const bool surrender = answer == TsdcProtocol::kTouXiang;
    engine::Layer* layer = surrender ? m_txLayer : m_showLayer;
    engine::Point at = GetCallSignPos();
    // The surrender sign stands 90 lower than where the base class put it. Frame and label both
    // use this adjusted point, so they stay together.
    if (surrender) at.y -= 90;
    if (layer != nullptr) {
      // The frame lies under the label: the label is re-made over it.
      layer->removeAllChildren();
      if (engine::Sprite* frame =
              ShowIn(layer, "game/tsdc/tip/w_frame.png", at, S(), engine::Point(0.5f, 0.5f))) {
        // The frame is hidden when this seat is marked by SetIsChu and answers kPingDa; its label
        // is still drawn.
        frame->setVisible(!(m_isChu && answer == TsdcProtocol::kPingDa));
      }
      ShowIn(layer, label, at, S(), engine::Point(0.5f, 0.5f));
    }
  }
  CleanTimer();
  RemoveChuaiButtons();
}

// Works out which cards the local player may declare at a stage. The result is also kept in
// m_candidates, which the panel's click handlers use, so this has to run for a stage before its
// panel is answered. Other stages give an empty list.
CTsdcPlayer::Cards CTsdcPlayer0::GetShowCards(int stage) {
  m_candidates.clear();
  const Cards hand = GetHandCards();
  switch (stage) {
    case TsdcProtocol::kStageMengXuan:
    case TsdcProtocol::kStagePingXuan: {
      // Offers at most one ace per colour. With ace suits 0, 2 and 1 in hand order, suit 0 is
      // taken, suit 2 is skipped as its partner, and suit 1 is taken. With 0, 1 and 3 the third
      // passes the colour test, and the limit of two below keeps it out.
      int firstSuit = -1;
      for (uint8_t card : hand) {
        if (LordCardValue(card) != LORD_VALUE_ACE) continue;
        const int suit = LordCardSuit(card);
        if (firstSuit == -1) {
          firstSuit = suit;
        } else if (suit - firstSuit == 2 || firstSuit - suit == 2) {
          continue;  // the first ace's colour partner
        }
        if (m_candidates.size() < 2) m_candidates.push_back(card);
      }
      break;
    }
    case TsdcProtocol::kStageMengChuai:
    case TsdcProtocol::kStageJiuChu:
      m_candidates = GetThreeCard(stage);
      break;
    case TsdcProtocol::kStageChengChu:
      m_candidates = GetChengCard();
      break;
    default:
      break;
  }
  return m_candidates;
}

// Finds the values held at least three times, aces excluded, and returns the first card of each in
// hand order. Nothing qualifies when the hand has three or more aces, or two aces whose bytes add
// up to an odd number.
CTsdcPlayer::Cards CTsdcPlayer0::GetThreeCard(int) {
  const Cards hand = GetHandCards();
  Cards aces;
  for (uint8_t card : hand) {
    if (LordCardValue(card) == LORD_VALUE_ACE) aces.push_back(card);
  }
  if (aces.size() >= 3) return Cards();
  if (aces.size() == 2 && (aces[0] + aces[1]) % 2 == 1) return Cards();
  Cards found;
  std::vector<uint8_t> taken;
  // The first card of a triple has at least two cards after it, so the last two positions need no
  // look. Writing i + 2 < size also avoids unsigned wrap-around for a hand of fewer than two
  // cards. For 5 5 5 7 9 9 9 9 the loop runs to index 5 and finds the first 5 and, at index 4, the
  // first 9.
  for (size_t i = 0; i + 2 < hand.size(); ++i) {
    const uint8_t value = LordCardValue(hand[i]);
    if (value == LORD_VALUE_ACE || std::find(taken.begin(), taken.end(), value) != taken.end()) continue;
    const auto count =
        std::count_if(hand.begin(), hand.end(), [value](uint8_t c) { return LordCardValue(c) == value; });
    if (count < 3) continue;
    taken.push_back(value);
    found.push_back(hand[i]);
  }
  return found;
}

// Looks for the two cards with the first chu card's value in the opposite colour. If that card has
// suit 1, suits 0 and 2 count and suit 3 is skipped. Holding only one of them gives an empty list,
// as does a table with no chu cards set.
CTsdcPlayer::Cards CTsdcPlayer0::GetChengCard() {
  if (m_gameChuCards.empty()) return Cards();
  const uint8_t reference = m_gameChuCards[0];
  Cards found;
  for (uint8_t card : GetHandCards()) {
    if (LordCardValue(card) != LordCardValue(reference)) continue;
    if (SameColour(LordCardSuit(card), LordCardSuit(reference))) continue;
    found.push_back(card);
  }
  return found.size() == 2 ? found : Cards();
}

// Opens the panel for a choice of card. The old panel is removed first, so two can never be open
// together. The click handlers read the stage back from the panel's tag.
void CTsdcPlayer0::OnMengXuan(int stage, bool enabled) {
  CTsdcPlayer::OnMengXuan(stage, enabled);
  StartTimer(kDeclareSeconds);
  RemoveCallButtons();
  m_callBtn = CTsdcCallBtn::Create(stage, enabled);
  if (m_callBtn == nullptr) return;
  m_callBtn->SetCallBack(CTsdcCallBtn::BTN_CALL, [this](CTsdcCallBtn* panel) { OnCallBtnClick(panel); });
  m_callBtn->SetCallBack(CTsdcCallBtn::BTN_PASS, [this](CTsdcCallBtn* panel) { OnCallPassClick(panel); });
  addChild(m_callBtn);
}

// With a single candidate the click sends it directly; with several, stages 1 to 4 open the card
// picker and send nothing yet. Stage 5 has no picker: the first candidate is sent for the whole
// set.
void CTsdcPlayer0::OnCallBtnClick(CTsdcCallBtn* panel) {
  const int stage = panel != nullptr ? panel->getTag() : 0;
  Clear(m_showLayer);
  if (stage >= 1 && stage <= 4) {
    if (m_candidates.size() == 1) {
      SendSure(true, m_candidates[0]);
    } else if (m_candidates.size() > 1) {
      ShowSelectCard(stage);
    }
  } else if (stage == 5 && !m_candidates.empty()) {
    SendSure(true, m_candidates[0]);
  }
  // The clock keeps running until the server's answer shows the choice.
  RemoveCallButtons();
}

// Unlike a declaration, passing needs no further choice, so the clock stops immediately.
void CTsdcPlayer0::OnCallPassClick(CTsdcCallBtn* panel) {
  const int stage = panel != nullptr ? panel->getTag() : 0;
  CleanTimer();
  if (stage >= 1 && stage <= 5) SendSure(false, 0);
  RemoveCallButtons();
}

// Lays the candidates out as buttons in m_showLayer. Stages 1 and 3 space them 165 * 0.6 = 99
// scaled units apart, the others 105 * 0.6 = 63.
void CTsdcPlayer0::ShowSelectCard(int stage) {
  if (m_showLayer == nullptr) return;
  const float s = S();
  const engine::Point at = GetCallSignPos();
  const float step = (stage == 1 || stage == 3 ? 165 : 105) * kShowScale * s;
  for (size_t i = 0; i < m_candidates.size(); ++i) {
    CButton* button = CButton::createOrNull(CardImageName(m_candidates[i]).c_str());
    if (button == nullptr) continue;
    button->m_nPressStyle = 0;
    button->setScale(kShowScale * s);
    button->setAnchorPoint(engine::Point(1, 0.5f));
    // The tag is an index into m_candidates, so the list must stay unchanged while the picker is
    // open.
    button->setTag(static_cast<int>(i));
    button->setPosition(at.x + static_cast<float>(i) * step, at.y);
    button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                           [this, button](CButton::BtEvent) { OnShowSelect(button); });
    m_showLayer->addChild(button);
  }
}

void CTsdcPlayer0::OnShowSelect(CButton* button) {
  const int tag = button != nullptr ? button->getTag() : -1;
  // Thirteen cards hold at most four triples (4 * 3 = 12), so valid indices end at 3. An index
  // outside the list falls back to card 0.
  const uint8_t card = tag >= 0 && tag <= 3 && static_cast<size_t>(tag) < m_candidates.size()
                           ? m_candidates[static_cast<size_t>(tag)]
                           : 0;
  // This also removes the clicked button, which is why its tag was read beforehand.
  Clear(m_showLayer);
  SendSure(true, card);
}

// Opens the panel for the answers of stages 6 to 8, replacing an earlier one. As with the card
// panel, its tag carries the stage to the click handlers.
void CTsdcPlayer0::OnPingChuai(int stage, bool flag, int count) {
  CTsdcPlayer::OnPingChuai(stage, flag, count);
  StartTimer(kDeclareSeconds);
  RemoveChuaiButtons();
  m_chuaiBtn = CTsdcChuaiBtn::Create(stage, flag, count);
  if (m_chuaiBtn == nullptr) return;
  m_chuaiBtn->SetCallBack(CTsdcChuaiBtn::BTN_PING, [this](CTsdcChuaiBtn* panel) { OnPDaBtnClick(panel); });
  m_chuaiBtn->SetCallBack(CTsdcChuaiBtn::BTN_CHUAI, [this](CTsdcChuaiBtn* panel) { OnChuaiBtnClick(panel); });
  m_chuaiBtn->SetCallBack(CTsdcChuaiBtn::BTN_TOU, [this](CTsdcChuaiBtn* panel) { OnTXiangBtnClick(panel); });
  addChild(m_chuaiBtn);
}

void CTsdcPlayer0::OnPDaBtnClick(CTsdcChuaiBtn* panel) {
  const int stage = panel != nullptr ? panel->getTag() : 0;
  CleanTimer();
  if (stage == 6 || stage == 7) {
    SendChuai(true, TsdcProtocol::kPingDa);
  } else if (stage == 8) {
    // Stage 8 sends the same answer as stages 6 and 7, but with the flag false.
    SendChuai(false, TsdcProtocol::kPingDa);
  }
  RemoveChuaiButtons();
}

void CTsdcPlayer0::OnChuaiBtnClick(CTsdcChuaiBtn* panel) {
  const int stage = panel != nullptr ? panel->getTag() : 0;
  CleanTimer();
  if (stage == 6 || stage == 7) SendChuai(true, TsdcProtocol::kChuaiAnswer);
  RemoveChuaiButtons();
}

// Surrender is accepted at all three answering stages and is sent with the flag true. The stage is
// read before the panel is removed.
void CTsdcPlayer0::OnTXiangBtnClick(CTsdcChuaiBtn* panel) {
  const int stage = panel != nullptr ? panel->getTag() : 0;
  CleanTimer();
  if (stage >= 6 && stage <= 8) SendChuai(true, TsdcProtocol::kTouXiang);
  RemoveChuaiButtons();
}

// Covers the bottom of the screen, where the hand lies, with a half-transparent strip at order
// 100. Repeated calls with true reuse the same strip but disable the hand each time.
void CTsdcPlayer0::SetIsTx(bool surrendered) {
  if (!surrendered) {
    RemoveNode(m_txShade);
    return;
  }
  if (m_txShade == nullptr) {
    m_txShade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127), W(), 150 * S());
    addChild(m_txShade, 100);
  }
  m_handEnabled = false;
}

}  // namespace TSDC
