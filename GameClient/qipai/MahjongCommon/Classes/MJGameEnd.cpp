/*
 * Fills a half-dark layer over the table with the result of a finished hand. SetGameEnd builds it
 * all in one pass from the decoded game end: title, the winner's tiles, the score table, an avatar
 * and four buttons. The tiles and melds come from the table's factories, so each rule set draws
 * its own, while the traits supply the column places and the optional parts. Everything hangs from
 * one scaled background, so inner coordinates are in its unscaled space. A button press leaves
 * through Fire with its event number.
 */
#include "MJGameEnd.h"

#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "MJEndText.h"
#include "MJSettle.h"
#include "UI/Button.h"
#include "engine/Director.h"

using namespace engine;

namespace {

const Color3B kTextColour(111, 42, 9);

}  // namespace

bool MJGameEnd::init() {
  if (!LayerColor::initWithColor(Color4B(0, 0, 0, 127))) return false;
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  return true;
}

// Returning true claims the touch, so while the layer is showing, a tap on it is taken here; once
// hidden, it lets touches pass.
bool MJGameEnd::onTouchBegan(Touch*, Event*) { return isVisibleInHierarchy(); }

// Adds its children without removing earlier ones, so it expects a freshly created layer. The
// callback is stored even when the table is null and nothing is drawn.
void MJGameEnd::SetGameEnd(const MJCore::GameEnd& end, int localChair, MJSeatHost* table,
                           const Callback& callback) {
  callback_ = callback;
  if (table == nullptr) return;
  const MJCore::RuleTraits& traits = table->GetTraits();
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  Size win = Director::getInstance()->getWinSize();
  const bool won = end.kind != MJCore::kDrawn;
  const bool localWon = end.LocalWon(localChair);

  bg_ = Sprite::create(traits.Res("result/BG.png"));
  // Every other part is a descendant of the background, so without it the layer stays empty,
  // buttons included.
  if (bg_ == nullptr) return;
  bg_->setScale(s);
  bg_->setPosition(Point(win.width / 2, win.height / 2));
  addChild(bg_);

  if (!won)
    MJCore::EndPicture(bg_, "game/common/mahjong/GameEnd/TitleHuang.png", 6, -2);
  else if (localWon)
    MJCore::EndPicture(bg_, "game/common/mahjong/GameEnd/TitleWin.png", 6, -2);
  else
    MJCore::EndPicture(bg_, "game/common/mahjong/GameEnd/TitleLose.png", 231, -2);

  const MJCore::Winner* winner = end.FirstWinner();
  // A drawn hand has no card panel, and the score panel below then moves up from 330 to 230.
  if (won) {
    cardPanel_ = MJCore::EndPicture(bg_, traits.Res("result/CardBG.png"), 23, 153);
    if (cardPanel_ != nullptr) {
      if (traits.wildTile) {
        MJCore::EndPicture(cardPanel_, traits.Res("result/LaiZiBG.png"), 211, 8);
        if (BaseMJCard* wild = table->CreateSeatCard(table->GetLaiZi(), 0, MJCore::kOper)) {
          wild->setScale(0.5f);
          wild->setAnchorPoint(Point(0.5f, 0.5f));
          wild->setPosition(Point(258, 102));
          cardPanel_->addChild(wild);
        }
        MJCore::EndText(cardPanel_, "混", 245, 90, false);
      }
      if (winner != nullptr) {
        // Counts only the melds really drawn, 120 apart: the first stands at 334, the second at
        // 454.
        int placed = 0;
        for (const MJ_OPERATE& meld : winner->melds) {
          Node* node = table->CreateSeatMeld(0, static_cast<uint8_t>(meld.card), meld.op);
          if (node == nullptr) continue;  // a meld the rule set cannot draw is left out
          node->setScale(0.5f);
          node->setPosition(Point(334 + 120.f * placed++, 102));
          cardPanel_->addChild(node);
        }
        std::vector<MJCore::ShownTile> tiles =
            MJCore::SettlementHand(winner->hand, 0, table->GetLaiZi(), traits.wildTile, end.substitutes);
        // What the hand left of the substitutes, for the winning tile.
        std::string rest = end.substitutes;
        // Each wild tile in the hand uses up one character from the back: with two substitutes and
        // one wild tile, one character is left.
        for (const MJCore::ShownTile& t : tiles)
          if (t.wild && !rest.empty()) rest.pop_back();
        // The hand follows the melds shown: a refused one leaves no gap.
        float x = 334 + 120.f * placed;
        // Tiles step by their index, so a tile the factory refuses keeps its gap, unlike a refused
        // meld. After two melds x is 574 and the fourth tile stands at 679.
        for (size_t i = 0; i < tiles.size(); ++i) {
          BaseMJCard* tile = table->CreateSeatCard(tiles[i].tile, 0, MJCore::kOper);
          if (tile == nullptr) continue;
          tile->setScale(0.5f);
          tile->setAnchorPoint(Point(0.5f, 0.5f));
          tile->setPosition(Point(x + 35.f * i, 102));
          if (tiles[i].wild) tile->SetIsLaiZi(true);
          cardPanel_->addChild(tile);
        }
        // Zero means there is no separate winning tile. Otherwise it stands 10 further off than
        // the next hand tile would: after two melds and seven tiles, at 574 + 245 + 10 = 829.
        if (winner->winTile != 0) {
          std::vector<MJCore::ShownTile> win =
              MJCore::SettlementHand("", winner->winTile, table->GetLaiZi(), traits.wildTile, rest);
          if (BaseMJCard* tile = table->CreateSeatCard(win[0].tile, 0, MJCore::kOper)) {
            tile->setScale(0.5f);
            tile->setAnchorPoint(Point(0.5f, 0.5f));
            tile->setPosition(Point(x + 35.f * tiles.size() + 10, 102));
            if (win[0].wild) tile->SetIsLaiZi(true);
            cardPanel_->addChild(tile);
          }
        }
      }
      fanLabel_ =
          MJCore::EndText(cardPanel_, MJCore::FanLine(end.fanItems, traits.fanItemsPerLine), 320, 90, false);
    }
  }

  scorePanel_ = MJCore::EndPicture(bg_, traits.Res("result/ScoreBG.png"), 28, won ? 330 : 230);
  if (scorePanel_ != nullptr) {
    const MJCore::ScoreColumns& col = traits.columns;
    MJCore::EndPicture(scorePanel_, traits.Res("result/NicknameText.png"), col.nameHead, 2);
    for (const auto& head : traits.scoreHeads)
      MJCore::EndPicture(scorePanel_, head.first, head.second.x, head.second.y);
    MJCore::EndPicture(scorePanel_, traits.Res("result/GoldText.png"), col.goldHead, 4);
    // Rows go by chair number, not by the seat's place on the screen; an empty chair keeps its row
    // with a placeholder name.
    for (int chair = 0; chair < 4; ++chair) {
      const float d = MJCore::RowOffset(chair);
      ITablePlayer* player = table->GetPlayerOfChair(chair);
      MJCore::EndText(scorePanel_, player != nullptr ? player->GetNickName() : "(玩家名称)", col.name, d,
                      false);
      MJCore::EndText(scorePanel_, MJCore::ScoreText(end.gold[chair]), col.gold, d + 1, true);
      MJCore::EndText(scorePanel_, MJCore::ScoreText(end.score[chair]), traits.scoreX, d + 1, true);
      if (traits.gangColumn && won)
        MJCore::EndText(scorePanel_, MJCore::ScoreText(end.gang[chair]), col.gang, d + 1, true);
    }
    // Added after the texts, so a mark that overlaps one is drawn over it. Subtracting the raise
    // moves the mark up, since offsets count downwards.
    for (const MJCore::MarkPlace& mark : MJCore::SettlementMarks(end, traits.marks))
      MJCore::EndPicture(scorePanel_, traits.Res("result/") + MJCore::MarkImage(mark.mark),
                         MJCore::MarkX(mark.mark, col),
                         MJCore::RowOffset(mark.chair) - MJCore::MarkRaise(mark.mark));
  }

  MJCore::EndPicture(
      bg_, localWon ? "game/common/mahjong/GameEnd/Avatar.png" : "game/common/mahjong/GameEnd/AvatarWeep.png",
      -9, 52);

  const struct {
    const char* image;
    float x;
    int event;
  } kButtons[] = {{"result/button_xuanyao.png", 129, Share},
                  {"result/button_fanhui.png", 349, Back},
                  {"result/button_huanzhuo.png", 533, ChangeTable},
                  {"result/button_kaishi.png", 720, Continue}};
  for (const auto& b : kButtons) {
    CButton* button = CButton::createOrNull(traits.Res(b.image).c_str());
    if (button == nullptr) continue;
    button->m_nPressStyle = 2;
    Size size = button->getContentSize();
    // Turns the lower left corner (x, 64) into the button's middle: a button 100 wide at 129 is
    // centred on 179.
    button->setPosition(Point(b.x + size.width / 2, 64 + size.height / 2));
    // Copied so that the handler, which runs long after the loop, holds its own event number.
    int event = b.event;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, event](CButton::BtEvent) { Fire(event); });
    bg_->addChild(button);
    buttons_[event] = button;
  }
}

namespace MJCore {

// Places the picture's top left corner x from the parent's left and d below its top: in a parent
// 300 high, d = 8 gives y = 292. A null parent or a picture that fails to load gives null, so
// callers can skip optional art.
Sprite* EndPicture(Node* parent, const std::string& file, float x, float d) {
  if (parent == nullptr) return nullptr;
  Sprite* picture = Sprite::create(file);
  if (picture == nullptr) return nullptr;
  picture->setAnchorPoint(engine::Point(0, 1));
  picture->setPosition(engine::Point(x, parent->getContentSize().height - d));
  parent->addChild(picture);
  return picture;
}

// Measures like EndPicture, but the parent must not be null. With right set, x is the text's right
// edge, which keeps score columns aligned whatever the number's length.
LabelTTF* EndText(Node* parent, const std::string& text, float x, float d, bool right) {
  LabelTTF* label = LabelTTF::create(text, "arial", 24);
  label->setColor(kTextColour);
  label->setHorizontalAlignment(right ? TextHAlignment::RIGHT : TextHAlignment::LEFT);
  label->setAnchorPoint(engine::Point(right ? 1.f : 0.f, 1));
  label->setPosition(engine::Point(x, parent->getContentSize().height - d));
  parent->addChild(label);
  return label;
}

}  // namespace MJCore
