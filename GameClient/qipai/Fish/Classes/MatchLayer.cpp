/*
 * Draws a knock-out match's score, rank and remaining time over the fish table, then the prizes
 * once the player is out. State events create or remove the board and refresh its labels from
 * MyKmatch, while update() counts the shown seconds down between events. Both ways of changing the
 * time end in showTime(), which also puts up the closing sign for the last 30 seconds. The value,
 * rank and countdown hang on the board, so their pointers hold only as long as it does. An out
 * event drops the sign and opens the award dialog, whose buttons call back into the table.
 */
#include "MatchLayer.h"

#include <cstdio>

#include "FishData.h"
#include "FishTable.h"
#include "FishUi.h"
#include "GameEngine/IUser.h"
#include "UI/Button.h"
#include "util/Time.h"

namespace Fish {

namespace {

const engine::Color3B kBoardText(59, 232, 167);

// Takes the pointer by reference so that the member is nulled along with the removal and a second
// Drop does nothing. The members are not retained here: the parent keeps the node alive, so the
// pointer must not be used after the removal.
template <class T>
void Drop(T*& node) {
  if (!node) return;
  node->removeFromParentAndCleanup(true);
  node = nullptr;
}

}  // namespace

// ---- MatchLayer ----

MatchLayer* MatchLayer::create(GameTable* table) {
  MatchLayer* layer = new MatchLayer(table);
  layer->init();
  layer->autorelease();
  // Order 11 keeps the layer below the award dialog, which onBeOut() adds at 13. Without a table
  // the layer has no parent, and a caller that wants to keep it must retain it.
  if (table) table->addChild(layer, 11);
  return layer;
}

MatchLayer::MatchLayer(GameTable* table) : m_table(table) {
  OnBus(kEvtMatchState, &m_host, [this](int64_t, int64_t) { onStateChanged(); });
  OnBus(kEvtMatchOut, &m_host, [this](int64_t a, int64_t) { onBeOut(a); });
}

bool MatchLayer::init() {
  if (!engine::Node::init()) return false;
  m_lastSecond = Kestov::time_milliseconds() / 1000;
  scheduleUpdate();
  return true;
}

// Minutes are not split into hours: 125 gives "2:05" and 3700 gives "61:40".
std::string MatchLayer::timeText(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

// The labels go before the board that is their parent; dropping the board first could free them
// and leave Drop() working on dead pointers.
void MatchLayer::removeAll() {
  Drop(m_sign);
  Drop(m_value);
  Drop(m_rank);
  Drop(m_countdown);
  Drop(m_board);
}

void MatchLayer::onStateChanged() {
  const MyKmatch& match = MyKmatch::instance();
  if (!match.inMatch()) {
    removeAll();
    return;
  }
  if (!m_board) {
    m_board = FrameSprite("match_score.png");
    m_board->setAnchorPoint(engine::Point(0.5f, 1));
    m_board->setPosition(engine::Point(Layout().centerX, Layout().stretchedHeight - 2));
    addChild(m_board);
  }
  updateScore();
  // A difference of one second is left alone so that the countdown does not jitter: 40 shown
  // against 41 in the store stays, against 42 it jumps to 42.
  const int64_t gap = static_cast<int64_t>(m_shown) - match.secondsLeft();
  if (gap >= 2 || gap <= -2) {
    m_shown = match.secondsLeft();
    showTime(m_shown);
  }
}

void MatchLayer::updateScore() {
  if (!m_board) return;
  const MyKmatch& match = MyKmatch::instance();
  Drop(m_value);
  Drop(m_rank);
  m_value = engine::LabelTTF::create(std::to_string(match.boardValue()), "arial", 22);
  char rank[32];
  std::snprintf(rank, sizeof rank, "%d/%d", match.rank(), match.players());
  m_rank = engine::LabelTTF::create(rank, "arial", 22);
  m_value->setPosition(engine::Point(145, 121));
  m_rank->setPosition(engine::Point(145, 80));
  for (engine::LabelTTF* label : {m_value, m_rank}) {
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setColor(kBoardText);
    m_board->addChild(label);
  }
}

void MatchLayer::update(float) {
  const int64_t second = Kestov::time_milliseconds() / 1000;
  if (second == m_lastSecond) return;
  // Stored before the checks below, so that a stage which starts running again does not lose a
  // second at once for the time it stood still.
  m_lastSecond = second;
  const MyKmatch& match = MyKmatch::instance();
  if (!match.inMatch() || !match.stageRunning() || m_shown <= 0) return;
  --m_shown;
  showTime(m_shown);
}

void MatchLayer::showTime(int seconds) {
  if (!m_board) return;
  Drop(m_countdown);
  // The atlas starts at '0', and ':' directly follows '9' in ASCII, so the picture needs the colon
  // as its eleventh cell.
  m_countdown = engine::LabelAtlas::create(timeText(seconds), "game/fish/img/match_cd_num.png", 14, 28, '0');
  m_countdown->setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_countdown->setPosition(engine::Point(199, 24));
  m_board->addChild(m_countdown);
  // Dropped before the test, so a resynchronisation from 20 to 45 seconds also takes the sign
  // away. At 0 the sign stays, because update() stops counting there.
  Drop(m_sign);
  if (seconds > 30) return;
  m_sign = FrameSprite("match_end_text.png");
  m_sign->setPosition(Layout().centerPoint());
  engine::LabelAtlas* count =
      engine::LabelAtlas::create(std::to_string(seconds), "game/fish/img/match_end_num.png", 24, 35, '0');
  count->setAnchorPoint(engine::Point(0.5f, 0.5f));
  count->setPosition(engine::Point(m_sign->getContentSize().width / 2, 40));
  m_sign->addChild(count);
  addChild(m_sign);
}

// The bus carries the message's address as an integer, so the message must stay alive until this
// handler returns. The dialog reads the prizes only while it is being built.
void MatchLayer::onBeOut(int64_t address) {
  const trelon::MSG_KMATCH_NOTIFY_BE_OUT& m =
      *reinterpret_cast<trelon::MSG_KMATCH_NOTIFY_BE_OUT*>(static_cast<intptr_t>(address));
  Drop(m_sign);
  if (m_table) DlgMatchAward::createAndShow(m_table, 13, m.rank, m.prizes.Get());
}

// ---- DlgMatchAward ----

DlgMatchAward* DlgMatchAward::createAndShow(GameTable* table, int zOrder, int rank,
                                            const trelon::TGD_MATCH_COIN_LIST& prizes) {
  DlgMatchAward* dialog = new DlgMatchAward();
  if (!dialog->init(table, rank, prizes)) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  table->addChild(dialog, zOrder);
  return dialog;
}

// The first currency is held in hundredths and the second in whole units; "%g" drops trailing
// zeros, so 1250 of the first reads "12.5" and 300 reads "3". An empty result makes init() skip
// the prize.
std::string DlgMatchAward::prizeText(const std::string& currency, int amount) {
  char text[48];
  if (currency == "岚禾券") {
    std::snprintf(text, sizeof text, "%g", static_cast<double>(amount) / 100);
  } else if (currency == "金币") {
    std::snprintf(text, sizeof text, "%g", static_cast<double>(amount));
  } else {
    return "";
  }
  return text;
}

bool DlgMatchAward::init(GameTable* table, int rank, const trelon::TGD_MATCH_COIN_LIST& prizes) {
  const LayoutTraits& layout = Layout();
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 180), layout.stretchedWidth,
                                         layout.stretchedHeight))
    return false;
  m_table = table;
  engine::Sprite* background = FrameSprite("match_award_bg.png");
  background->setPosition(layout.centerPoint());
  addChild(background);
  char name[160];
  std::snprintf(name, sizeof name, "%s:", IUser::shareLocalUser()->getName());
  engine::LabelTTF* user = engine::LabelTTF::create(name, "arial", 29);
  user->setColor(engine::Color3B(158, 251, 255));
  user->setAnchorPoint(engine::Point(0, 0.5f));
  user->setPosition(engine::Point(72, 358));
  background->addChild(user);
  engine::LabelTTF* match = engine::LabelTTF::create(MyKmatch::instance().matchName(), "arial", 35);
  match->setAnchorPoint(engine::Point(0.5f, 0.5f));
  match->setPosition(engine::Point(378, 309));
  background->addChild(match);
  engine::LabelAtlas* place =
      engine::LabelAtlas::create(std::to_string(rank), "game/fish/img/match_end_num.png", 24, 35, '0');
  place->setAnchorPoint(engine::Point(0.5f, 0.5f));
  place->setPosition(engine::Point(203, 255));
  background->addChild(place);

  m_share = FrameButton("match_award_bt1.png");
  m_share->setPosition(engine::Point(140, 95));
  m_share->setButtonEvent(2, [this](CButton::BtEvent) {
    if (m_table) m_table->KMatchShare();
  });
  m_leave = FrameButton("match_award_bt2.png");
  m_leave->setPosition(engine::Point(341, 95));
  m_leave->setButtonEvent(2, [this](CButton::BtEvent) {
    // Copied to a local because the removal can free the dialog, and with it m_table and this
    // handler's captured pointer.
    GameTable* table = m_table;
    removeFromParentAndCleanup(true);
    if (table) table->SendLeaveSceneRequest();
  });
  m_again = FrameButton("match_award_bt3.png");
  m_again->setPosition(engine::Point(572, 95));
  m_again->setButtonEvent(2, [this](CButton::BtEvent) {
    GameTable* table = m_table;
    removeFromParentAndCleanup(true);
    if (table) table->SendKMatchSignUp();
  });
  for (CButton* button : {m_share, m_leave, m_again}) background->addChild(button);

  // Without prizes the row is never made, and prizeRow() stays null.
  if (prizes.coins.size() == 0) return true;
  m_row = engine::Node::create();
  float x = 0;
  float height = 0;
  for (const trelon::TGD_MATCH_COIN& prize : prizes.coins) {
    const std::string text = prizeText(prize.name.Get(), prize.amount);
    if (text.empty()) continue;
    engine::Sprite* icon =
        FrameSprite(prize.name.Get() == "岚禾券" ? "match_award_name1.png" : "match_award_name2.png");
    // x is the row's running width, and the gap comes only between prizes. An icon 60 wide with a
    // three-digit amount (3 x 28) ends at 60 + 10 + 84 = 154, so the next icon starts at 174.
    if (x > 0) x += 20;
    icon->setAnchorPoint(engine::Point(0, 0.5f));
    icon->setPosition(engine::Point(x, 0));
    m_row->addChild(icon);
    x += icon->getContentSize().width;
    engine::LabelAtlas* amount =
        engine::LabelAtlas::create(text, "game/fish/img/match_award_num.png", 28, 48, '.');
    amount->setAnchorPoint(engine::Point(0, 0.5f));
    amount->setPosition(engine::Point(x + 10, 0));
    m_row->addChild(amount);
    x += 10 + amount->getContentSize().width;
    if (icon->getContentSize().height > height) height = icon->getContentSize().height;
  }
  m_row->setContentSize(engine::Size(x, height));
  // Centres the row by its final width, which is why it is placed after the loop: 154 on a
  // background 700 wide starts at 273.
  m_row->setPosition(engine::Point((background->getContentSize().width - x) / 2, 189));
  background->addChild(m_row);
  return true;
}

}  // namespace Fish
