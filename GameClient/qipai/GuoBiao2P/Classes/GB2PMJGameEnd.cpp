/*
 * Builds the settlement shown when a hand ends. SetGameEnd takes the full message from the game
 * table and hands it to Build, which lays out either the drawn-hand animation or the winner's
 * board. The board's two text columns come from FanLines and SummaryLines, which only format what
 * the message holds, so wording can change there without touching the layout. Button presses all
 * leave through Fire with an event number. The widgets belong to the node tree, and the members
 * kept here are plain pointers into it.
 */
#include "GB2PMJGameEnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "GB2PMJGame.h"
#include "GB2PMJRules.h"
#include "GB2PMJWidgets.h"
#include "MJRecords.h"
#include "UI/Button.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "util/StringFormat.h"

using namespace engine;

namespace GB2PMJ {

namespace {

const Color3B kLineColour(0, 182, 195);
// Six rows fit the view (6 × 37 = 222 of 225); a seventh makes 259, and the list then scrolls and
// gets its arrow.
const float kViewWidth = 272, kViewHeight = 225, kLineHeight = 37;

// The anchor is the bottom left corner, so the positions passed in are where the text begins,
// whatever its length.
LabelTTF* Text(Node* parent, const std::string& text, Point at) {
  LabelTTF* label = LabelTTF::create(text, "arial", 20);
  label->setColor(kLineColour);
  label->setHorizontalAlignment(TextHAlignment::LEFT);
  label->setAnchorPoint(Point(0, 0));
  label->setPosition(at);
  parent->addChild(label);
  return label;
}

// Returns null when the image cannot be loaded, and then nothing is added; the rest of the board
// is laid out from fixed numbers and does not depend on it.
Sprite* Picture(Node* parent, const char* image, Point at) {
  Sprite* picture = Sprite::create(image);
  if (picture == nullptr) return nullptr;
  picture->setAnchorPoint(Point(0, 0));
  picture->setPosition(at);
  parent->addChild(picture);
  return picture;
}

}  // namespace

// Keeps the order of the message, with ting last. A message with neither fans nor ting gives an
// empty list, which BuildWon accepts.
std::vector<std::pair<std::string, std::string>> FanLines(const trelon::MSG_GB2PMJ_GAMEEND& m) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (size_t i = 0; i < m.fans.size(); ++i)
    lines.emplace_back(m.fans[i].name.Get(), Kestov::string_format2_t("%d番", m.fans[i].count.Get()));
  if (m.ting) lines.emplace_back("听", "×2");
  return lines;
}

// Gives two to four lines: the first and the total are always there. The total is the message's
// own figure and is not recomputed from the lines above it.
std::vector<std::string> SummaryLines(const trelon::MSG_GB2PMJ_GAMEEND& m) {
  std::vector<std::string> lines;
  lines.push_back(Kestov::string_format2_t("胡番：   %d番", m.winFans.Get()));
  if (m.doubles > 0)
    lines.push_back(
        Kestov::string_format2_t("加倍：   ×%d倍（加倍%d次）", DoubleFactor(m.doubles), m.doubles.Get()));
  if (m.mission != 0) lines.push_back(Kestov::string_format2_t("任务：   ×%d倍", m.mission.Get()));
  lines.push_back(Kestov::string_format2_t("合计：   %d番", m.totalFans.Get()));
  return lines;
}

// The core's own game end is ignored because it is the table that holds this game's full message.
// With a host of another type the callback is stored but nothing is built.
void GB2PMJGameEnd::SetGameEnd(const MJCore::GameEnd&, int localChair, MJSeatHost* table,
                               const Callback& callback) {
  callback_ = callback;
  if (GB2PMJGame* game = dynamic_cast<GB2PMJGame*>(table)) Build(game->GetGameEndMessage(), localChair);
}

void GB2PMJGameEnd::Build(const trelon::MSG_GB2PMJ_GAMEEND& m, int localChair) {
  if (m.kind == MJCore::kDrawn)
    BuildDrawn();
  else
    BuildWon(m, localChair);
}

// The event number is captured by value, so one handler serves all the buttons, and it is also the
// key under which the button is recorded in buttons_.
CButton* GB2PMJGameEnd::Button(Node* parent, const char* image, Point at, int event) {
  CButton* button = CButton::createOrNull(image);
  if (button == nullptr) return nullptr;
  button->m_nPressStyle = 2;
  button->setPosition(at);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, event](CButton::BtEvent) { Fire(event); });
  parent->addChild(button);
  buttons_[event] = button;
  return button;
}

void GB2PMJGameEnd::BuildDrawn() {
  const Size win = Director::getInstance()->getWinSize();
  drawn_ = Armature::create("huangzhuang");
  // The animation is optional: if it cannot be created, the three buttons below are still added
  // and the player can leave the screen.
  if (drawn_ != nullptr) {
    drawn_->getAnimation()->play("hzplay", -1, -1, -1, 10000);
    drawn_->setPosition(Point(win.width / 2, win.height / 2));
    addChild(drawn_);
  }
  const float y = win.height / 2 - 200;
  Button(this, "game/gb2pmj/result/button_fanhui.png", Point(win.width / 2 - 250, y), Back);
  Button(this, "game/gb2pmj/result/button_huanzhuo.png", Point(win.width / 2, y), ChangeTable);
  Button(this, "game/gb2pmj/result/button_kaishi.png", Point(win.width / 2 + 250, y), Continue);
}

void GB2PMJGameEnd::BuildWon(const trelon::MSG_GB2PMJ_GAMEEND& m, int localChair) {
  const Size win = Director::getInstance()->getWinSize();
  // Only the background depends on who won; the tiles and fans that follow are the winner's on
  // both boards.
  bg_ = Sprite::create(m.winner == localChair ? "game/gb2pmj/result/BGWin.png"
                                              : "game/gb2pmj/result/BGLose.png");
  if (bg_ == nullptr) return;
  bg_->setPosition(Point(win.width / 2, win.height / 2 + 50));
  addChild(bg_);

  // The winner's tiles: melds 118 apart from x 100, the sorted hand 35 apart,
  // the winning tile 8 further; a meld that is no meld is left out.
  float x = 100;
  for (size_t i = 0; i < m.melds.size(); ++i) {
    GB2PMJOPCard* meld = GB2PMJOPCard::create(0, static_cast<uint8_t>(m.melds[i].card.Get()), m.melds[i].op);
    // Skipping before x moves on leaves no gap, so the next meld takes this place.
    if (meld == nullptr) continue;
    meld->setScale(0.5f);
    meld->setPosition(Point(x, 335));
    bg_->addChild(meld);
    tiles_.push_back(meld);
    x += 118;
  }
  std::string hand = m.hand.Get();
  // Compared as unsigned bytes: where char is signed, a tile value of 128 or more would otherwise
  // sort before all the others. The sort works on a copy, since the message is const.
  std::sort(hand.begin(), hand.end(),
            [](char a, char b) { return static_cast<uint8_t>(a) < static_cast<uint8_t>(b); });
  for (char c : hand) {
    BaseMJCard* tile = GB2PMJCard::create(static_cast<uint8_t>(c), 0, MJCore::kOper);
    if (tile == nullptr) continue;
    tile->setScale(0.5f);
    tile->setPosition(Point(x, 335));
    bg_->addChild(tile);
    tiles_.push_back(tile);
    x += 35;
  }
  // x already stands one step past the last hand tile. With two melds and seven hand tiles it is
  // 100 + 236 + 245 = 581, so this tile is set at 589.
  if (BaseMJCard* tile = GB2PMJCard::create(static_cast<uint8_t>(m.winTile.Get()), 0, MJCore::kOper)) {
    tile->setScale(0.5f);
    tile->setPosition(Point(x + 8, 335));
    bg_->addChild(tile);
    tiles_.push_back(tile);
  }

  // The fan list, scrolled to its top.
  const std::vector<std::pair<std::string, std::string>> lines = FanLines(m);
  // Never less than the view, so a short list still hangs from the top edge and not from the
  // bottom.
  const float contentHeight = std::max(static_cast<float>(lines.size()) * kLineHeight, kViewHeight);
  Layer* content = Layer::create();
  content->setContentSize(Size(kViewWidth, contentHeight));
  for (size_t i = 0; i < lines.size(); ++i) {
    // y counts upwards, so rows are measured down from the content's top. With eight fans the
    // height is 296: the first row's text is at 268 and the last at 9.
    const float y = contentHeight - (kLineHeight * static_cast<float>(i) + 28);
    Text(content, lines[i].first, Point(28, y));
    Text(content, lines[i].second, Point(192, y));
    if (i + 1 < lines.size())
      Picture(content, "game/gb2pmj/result/Line.png", Point(18, contentHeight - kLineHeight * (i + 1)));
  }
  fanList_ = ScrollView::create(Size(kViewWidth, kViewHeight), content);
  fanList_->setDirection(ScrollView::Direction::VERTICAL);
  fanList_->setContentSize(Size(kViewWidth, contentHeight));
  fanList_->setAnchorPoint(Point(0, 0));
  fanList_->setPosition(Point(39, 49));
  // Offset 0 shows the bottom of the content, so the top needs a negative one: 225 - 296 = -71 for
  // eight rows, and 0 when everything fits.
  fanList_->setContentOffset(Point(0, kViewHeight - contentHeight));
  bg_->addChild(fanList_);
  if (contentHeight > kViewHeight) {
    arrow_ = CButton::createOrNull("game/gb2pmj/result/Arrow.png");
    if (arrow_ != nullptr) {
      arrow_->m_nPressStyle = 2;
      arrow_->setAnchorPoint(Point(0.5f, 0));
      arrow_->setPosition(Point(175, 34));
      arrow_->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnArrowClick(); });
      bg_->addChild(arrow_);
    }
  }

  // The summary column, top down, a separator under all but the total.
  const std::vector<std::string> summary = SummaryLines(m);
  // y is the top of the current row: the text sits 31 below it and the separator 40 below, where
  // the next row begins.
  float y = 274;
  for (size_t i = 0; i < summary.size(); ++i) {
    summary_.push_back(Text(bg_, summary[i], Point(390, y - 31)));
    if (i + 1 == summary.size()) break;
    Picture(bg_, "game/gb2pmj/result/Line.png", Point(380, y - 40));
    y -= 40;
  }

  // The local player's gold change (none listed reads 0).
  const int gold = MJCore::At(m.gold.Get(), localChair);
  const bool loss = gold < 0;
  // The sign is a picture of its own because the digit image starts at '0' and has no place for a
  // sign. A change of 0 shows the plus.
  goldSign_ = Picture(bg_, loss ? "game/gb2pmj/result/-.png" : "game/gb2pmj/result/+.png", Point(483, 49));
  // Widened before taking the absolute value, since the lowest int has no positive counterpart of
  // its own type.
  const std::string digits = Kestov::string_format2_t("%lld", std::llabs(static_cast<long long>(gold)));
  goldDigits_ = LabelAtlas::create(digits, "game/gb2pmj/result/GoldNumber.png", 16, 27, '0');
  if (goldDigits_ != nullptr) {
    goldDigits_->setAnchorPoint(Point(0, 0));
    goldDigits_->setPosition(Point(loss ? 505 : 510, 50));
    bg_->addChild(goldDigits_);
  }
  // Placed after the digits at 16 per digit: four digits put the coin at 577.
  Picture(bg_, "game/gb2pmj/result/Gold.png", Point(static_cast<float>(digits.size()) * 16 + 513, 48));

  const float half = bg_->getContentSize().width / 2;
  Button(bg_, "game/gb2pmj/result/button_xuanyao.png", Point(half - 300, -35), Share);
  Button(bg_, "game/gb2pmj/result/button_fanhui.png", Point(half - 100, -35), Back);
  Button(bg_, "game/gb2pmj/result/button_huanzhuo.png", Point(half + 100, -35), ChangeTable);
  Button(bg_, "game/gb2pmj/result/button_kaishi.png", Point(half + 300, -35), Continue);
}

void GB2PMJGameEnd::OnArrowClick() {
  if (fanList_ == nullptr) return;
  const Point offset = fanList_->getContentOffset();
  const float contentHeight = fanList_->getContainerSize().height;
  // Moves by the whole hidden height, so one press from the top reaches the end: -71 + 296 - 225 =
  // 0. The cap at 0 keeps a press from further down from scrolling past the last row.
  fanList_->setContentOffset(Point(offset.x, std::min(0.f, offset.y + contentHeight - kViewHeight)), true);
}

}  // namespace GB2PMJ
