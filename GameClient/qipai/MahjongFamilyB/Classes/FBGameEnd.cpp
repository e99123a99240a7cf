/*
 * Builds the settlement screen of both rule sets from one GameEndData record. create stores the
 * style, the record and the two factories; SetGameEnd then wipes the layer, resets what the
 * getters report and rebuilds everything through CreateGameEnd, which picks the layout by style.
 * Both layouts draw background, title, player panel and buttons in that order, using the helpers
 * Sign, Text and CreateButtons. A picture that cannot be loaded is left out, and a panel that
 * fails to load takes its rows with it.
 */
#include "FBGameEnd.h"

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "UI/Button.h"
#include "util/StringFormat.h"
#include "engine/Director.h"

using namespace engine;

namespace MJFamilyB {

namespace {

const Color3B kBrown(111, 42, 9);

Size Win() { return Director::getInstance()->getWinSize(); }
float S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }

LabelTTF* Text(Node* parent, const std::string& text, float size, Point at, Point anchor,
               TextHAlignment align) {
  LabelTTF* label = LabelTTF::create(text, "arial", size);
  label->setColor(kBrown);
  label->setHorizontalAlignment(align);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label);
  return label;
}

}  // namespace

// The kind is an index into the unit's own table, so one number can stand for different fans: kind
// 3 with value 2 gives 十三幺2嘴 in zui but 七对子2番 in fan. A negative kind or one past the table gets
// the 未知类型 text, still with its value.
std::string GetFanText(FanUnit unit, int kind, int value) {
  static const char* const kZui[] = {"自摸%d嘴",     "点炮%d嘴",       "七对子%d嘴",   "十三幺%d嘴",
                                     "杠上开花%d嘴", "海底捞%d嘴",     "豪华七对%d嘴", "清一色%d嘴",
                                     "风一色%d嘴",   "清一色七对%d嘴", "一条龙%d嘴",   "清一色一条龙%d嘴",
                                     "龙杠开%d嘴",   "清一色杠开%d嘴", "扣牌%d嘴",     "平胡%d嘴"};
  static const char* const kFan[] = {"自摸%d番",     "点炮%d番",         "庄%d番",           "七对子%d番",
                                     "杠上开花%d番", "豪华七对%d番",     "超级豪华七对%d番", "清一色%d番",
                                     "一条龙%d番",   "清一色一条龙%d番", "平胡%d番",         "抢杠胡%d番"};
  const bool zui = unit == FanUnit::Zui;
  // The bounds of the two tables above; they have to change together with the tables.
  const int count = zui ? 16 : 12;
  const char* format =
      kind >= 0 && kind < count ? (zui ? kZui : kFan)[kind] : (zui ? "未知类型%d嘴" : "未知类型%d番");
  return Kestov::string_format2_t(format, value);
}

GameEndLayer* GameEndLayer::create(Style style, const GameEndData& data, MJCardFactory card,
                                   MJMeldFactory meld) {
  GameEndLayer* layer = new GameEndLayer();
  layer->style_ = style;
  layer->data_ = data;
  layer->card_ = card;
  layer->meld_ = meld;
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Ignores the core's record, chair and table and shows the record stored by create, so the
// family's record has to be filled before the layer is created.
void GameEndLayer::SetGameEnd(const MJCore::GameEnd&, int, MJSeatHost*, const Callback& callback) {
  SetGameEnd(data_, callback);
}

void GameEndLayer::SetGameEnd(const GameEndData& data, const Callback& callback) {
  data_ = data;
  callback_ = callback;
  // The kept pointers lead to children of this layer or of its panel, so they are stale after this
  // and are nulled before the rebuild. Clearing signs_ and winnerTiles_ keeps a second call from
  // adding to the first one's results.
  removeAllChildren();
  title_ = figure_ = panel_ = nullptr;
  for (LabelTTF*& f : fans_) f = nullptr;
  for (CButton*& b : buttons_) b = nullptr;
  signs_.clear();
  winnerTiles_ = 0;
  CreateGameEnd();
}

void GameEndLayer::CreateGameEnd() {
  if (style_ == Anguo)
    CreateAnguo();
  else
    CreateShijiazhuang();
}

// signs_ grows after the picture has loaded, so a failed one is not reported by GetSigns. The
// title and the figure pass through here too and are listed with the panel's signs.
Sprite* GameEndLayer::Sign(Node* parent, const std::string& image, Point at, Point anchor) {
  Sprite* sign = Sprite::create(image);
  if (sign == nullptr) return nullptr;
  sign->setAnchorPoint(anchor);
  sign->setPosition(at);
  parent->addChild(sign);
  signs_.push_back(image);
  return sign;
}

void GameEndLayer::CreateButtons(const char* folder, float y) {
  const Size win = Win();
  const float s = S();
  struct ButtonLook {
    const char* image;
    float dx;
    int event;
  };
  const ButtonLook looks[4] = {{"share.png", -310, Share},
                               {"return.png", -95, Back},
                               {"changeTable.png", 95, ChangeTable},
                               {"start.png", 285, Continue}};
  for (const ButtonLook& look : looks) {
    CButton* button = CButton::createOrNull((std::string(folder) + look.image).c_str());
    if (button == nullptr) continue;
    button->setScale(s);
    button->m_nPressStyle = 2;
    button->setPosition(Point(win.width / 2 + look.dx * s, y * s));
    // The handler runs after this function has returned, so it captures a copy of the number and
    // not a reference into the local table.
    const int event = look.event;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, event](CButton::BtEvent) { Fire(event); });
    addChild(button);
    buttons_[event] = button;
  }
}

void GameEndLayer::CreateAnguo() {
  const Size win = Win();
  const float s = S();
  const Point centre(win.width / 2, win.height / 2);
  if (Sprite* bg = Sprite::create("game/agmj/GameEnd/gameEndBK.png")) {
    bg->setScale(s);
    bg->setPosition(centre);
    addChild(bg);
  }
  const char* title = data_.outcome == 0      ? "game/common/mahjong/GameEnd/TitleHuang.png"
                      : data_.winnerView == 0 ? "game/common/mahjong/GameEnd/TitleWin.png"
                                              : "game/common/mahjong/GameEnd/TitleLose.png";
  title_ = Sign(this, title, Point(win.width / 2, win.height - 10), Point(0.5f, 1));
  if (data_.outcome != 0) {
    if (Sprite* cards = Sprite::create("game/agmj/GameEnd/huCardBK.png")) {
      cards->setScale(s);
      cards->setPosition(centre);
      addChild(cards);
    }
    // The winner's melds, sorted hand and winning tile.
    Point p(win.width / 2 - 155 * s, 540 * s);
    // p is a cursor shared by melds, hand and winning tile. At scale 1 two melds move it by 240,
    // so the hand then starts 85 right of the centre (-155 + 240).
    for (const MJ_OPERATE& m : data_.melds) {
      Node* meld = meld_ != nullptr ? meld_(0, static_cast<uint8_t>(m.card), m.op) : nullptr;
      if (meld == nullptr) continue;  // a meld the view refuses is not shown
      meld->setScale(s / 2);
      meld->setPosition(p);
      addChild(meld);
      p.x += 120 * s;
    }
    std::string hand = data_.hand;
    // Compared as unsigned bytes because char may be signed, and a byte of 0x80 or more would then
    // sort before the small ones. The sort works on a copy, so the record keeps its order.
    std::sort(hand.begin(), hand.end(), [](char a, char b) { return uint8_t(a) < uint8_t(b); });
    // Draws one tile at the cursor, counts it and moves on; a tile the factory refuses is neither
    // counted nor given a gap.
    auto tile = [&](uint8_t byte) {
      BaseMJCard* t = card_ != nullptr ? card_(byte, 0, MJCore::kOper) : nullptr;
      if (t == nullptr) return;
      t->setScale(s / 2);
      t->setPosition(p);
      addChild(t);
      ++winnerTiles_;
      p.x += 35 * s;
    };
    for (char c : hand) tile(static_cast<uint8_t>(c));
    p.x += 10 * s;
    tile(data_.winTile);
    std::string text;
    for (size_t i = 0; i < data_.fanKinds.size(); ++i) {
      text += GetFanText(FanUnit::Zui, data_.fanKinds[i], MJCore::At(data_.fanValues, static_cast<int>(i))) +
              "  ";
      // Breaks the line after the fourth entry; a fifth and later ones share the second line.
      if (i == 3) text += "\n";
    }
    if (data_.fanKinds.empty()) text = "无嘴";
    fans_[0] = Text(this, text, 26 * s, Point(win.width / 2 - 170 * s, win.height / 2 + 90 * s),
                    Point(0, 0.5f), TextHAlignment::LEFT);
    fans_[0]->setVerticalAlignment(TextVAlignment::CENTER);
  }
  panel_ = Sprite::create("game/agmj/GameEnd/playerMarkBK.png");
  if (panel_ != nullptr) {
    panel_->setScale(s);
    panel_->setPosition(Point(win.width / 2, win.height / 2 + (data_.outcome == 0 ? 100 * s : 0)));
    addChild(panel_);
    for (int i = 0; i < 4; ++i) {
      // Rows are in the panel's own coordinates, so the panel's scale applies to them: views 0 to
      // 3 stand at 342, 301, 260 and 219.
      const float y = 342 - 41.f * i;
      // One view being both winner and provider means self-drawn and gets a single sign; the
      // default -1 matches no row.
      const bool winner = i == data_.winnerView, provider = i == data_.providerView;
      if (winner || provider)
        Sign(panel_,
             winner && provider ? "game/agmj/GameEnd/sign_zimo.png"
             : winner           ? "game/agmj/GameEnd/sign_hu.png"
                                : "game/agmj/GameEnd/sign_dianpao.png",
             Point(311, y));
      LabelTTF* name = Text(panel_, data_.names[i], 26, Point(341, y), Point(0, 0.5f), TextHAlignment::LEFT);
      if (i == data_.bankerView)
        Sign(panel_, "game/agmj/GameEnd/sign_zhuang.png", Point(341 + name->getContentSize().width, y),
             Point(0, 0.5f));
      Text(panel_, Kestov::string_format2_t("%d", data_.first[i]), 26, Point(665, y), Point(0.5f, 0.5f),
           TextHAlignment::CENTER);
      Text(panel_, Kestov::string_format2_t("%d", data_.second[i]), 26, Point(866, y), Point(0.5f, 0.5f),
           TextHAlignment::CENTER);
    }
  }
  figure_ = Sign(this,
                 data_.winnerView == 0 ? "game/common/mahjong/GameEnd/Avatar.png"
                                       : "game/common/mahjong/GameEnd/AvatarWeep.png",
                 Point(win.width / 2 - 210, win.height / 2), Point(1, 0.5f));
  CreateButtons("game/agmj/GameEnd/", 120);
}

void GameEndLayer::CreateShijiazhuang() {
  const Size win = Win();
  const float s = S();
  const Point centre(win.width / 2, win.height / 2);
  if (Sprite* bg = Sprite::create("game/sjzmj/GameEnd/playerMarkBK_cs.png")) {
    bg->setScale(s);
    bg->setPosition(centre);
    addChild(bg);
  }
  // winFlags goes by chair while the other arrays go by seat view, hence localChair; the range
  // check covers its default of -1. Several seats can win here, so the local result cannot be read
  // from the single winnerView.
  const bool localWon = data_.localChair >= 0 && data_.localChair < 4 && data_.winFlags[data_.localChair];
  const char* title = data_.outcome == 0 ? "game/common/mahjong/GameEnd/TitleHuang.png"
                      : localWon         ? "game/common/mahjong/GameEnd/TitleWin.png"
                                         : "game/common/mahjong/GameEnd/TitleLose.png";
  title_ = Sign(this, title, Point(win.width / 2, win.height - 10), Point(0.5f, 1));
  panel_ = Sprite::create("game/sjzmj/GameEnd/playerMarkBK.png");
  if (panel_ != nullptr) {
    panel_->setScale(s);
    panel_->setPosition(centre);
    addChild(panel_);
    for (int i = 0; i < 4; ++i) {
      const float x = 280 + 165.f * i;
      if (i == data_.providerView && i == data_.winnerView)
        Sign(panel_, "game/sjzmj/GameEnd/sign_zimo.png", Point(x, 480));
      Text(panel_, data_.names[i], 26, Point(x, 520), Point(0.5f, 0.5f), TextHAlignment::LEFT);
      if (i == data_.bankerView)
        Sign(panel_, "game/sjzmj/GameEnd/sign_zhuang.png", Point(x + 32, 472), Point(0, 0.5f));
      Text(panel_, Kestov::string_format2_t("%d", data_.first[i]), 22, Point(x + 63, 292), Point(1, 0.5f),
           TextHAlignment::RIGHT);
      Text(panel_, Kestov::string_format2_t("%d", data_.second[i]), 22, Point(x + 63, 258), Point(1, 0.5f),
           TextHAlignment::RIGHT);
    }
    // Winners are found by a positive second value, so several columns can carry the hu sign in
    // one settlement.
    for (int k = 0; k < 4; ++k)
      if (data_.second[k] > 0) Sign(panel_, "game/sjzmj/GameEnd/sign_hu.png", Point(280 + 165.f * k, 480));
    if (data_.outcome != 0)
      for (int i = 0; i < 4; ++i) {
        std::string text;
        for (size_t e = 0; e < data_.viewFanKinds[i].size(); ++e)
          text += GetFanText(FanUnit::Fan, data_.viewFanKinds[i][e],
                             MJCore::At(data_.viewFanValues[i], static_cast<int>(e))) +
                  "  \n";
        // 无番 marks a seat with a positive second value but no fan entries; a seat with neither
        // keeps an empty label.
        if (data_.viewFanKinds[i].empty() && data_.second[i] > 0) text = "无番";
        fans_[i] = Text(panel_, text, 20 * s, Point(200 + 165.f * i, 450), Point(0, 1), TextHAlignment::LEFT);
        fans_[i]->setVerticalAlignment(TextVAlignment::CENTER);
      }
  }
  CreateButtons("game/sjzmj/GameEnd/", 130);
}

}  // namespace MJFamilyB
