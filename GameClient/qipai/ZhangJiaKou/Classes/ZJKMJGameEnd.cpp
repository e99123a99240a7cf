/*
 * Builds the settlement screen of a finished hand from the game end message. create keeps a
 * pointer to that message, and the core's SetGameEnd passes it on to the detailed overload, which
 * draws everything in one pass. The background comes first and carries the title, the winner's
 * open hand, the score table, the avatar and the buttons. A picture that fails to load takes its
 * own contents with it, while the other parts are still drawn.
 */
#include "ZJKMJGameEnd.h"

#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "MJEndText.h"
#include "MJRecords.h"
#include "UI/Button.h"
#include "ZJKMJWidgets.h"
#include "engine/Director.h"
#include "engine/Label.h"

using namespace engine;

namespace ZJKMJ {

namespace {

// Indexed by chair; names, scores, gold and marks share these depths, so each row stays aligned.
const float kRowDepth[4] = {61, 102, 142, 183};

using MJCore::EndPicture;
using MJCore::EndText;

void AddEndTile(Node* plate, const Entry& e, float x) {
  ZJKMJCard* tile = ZJKMJCard::create(e.tile, 0, MJCore::kOper);
  if (tile == nullptr) return;
  // Entries with another mark, such as kHandMark, are drawn plain.
  if (e.mark == kKouMark) tile->ShowKouMark();
  if (e.mark == kMingMark) tile->ShowMingMark();
  tile->setScale(0.5f);
  tile->EnlargeCornerMark();
  tile->setPosition(Point(x, 102));
  plate->addChild(tile);
}

}  // namespace

// The message is not copied, so it must outlive the layer. The caller gets an autoreleased layer,
// or null when init fails.
ZJKMJGameEnd* ZJKMJGameEnd::create(const trelon::MSG_ZJKMJ_GAMEEND* message) {
  ZJKMJGameEnd* layer = new ZJKMJGameEnd();
  layer->message_ = message;
  if (layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

void ZJKMJGameEnd::SetGameEnd(const MJCore::GameEnd& end, int localChair, MJSeatHost* table,
                              const Callback& callback) {
  // The message holds melds, marks and score items that the core record lacks; without one, the
  // core's own layout is used.
  if (message_ != nullptr) {
    SetGameEnd(*message_, localChair, table, callback);
    return;
  }
  MJGameEnd::SetGameEnd(end, localChair, table, callback);
}

void ZJKMJGameEnd::AddMark(const char* image, float x, int chair) {
  // A chair outside the table has no row to mark.
  if (chair < 0 || chair >= 4 || scorePanel_ == nullptr) return;
  // Recorded in marks_ only when the picture was made. For chair 2 the mark sits at depth 142 - 3
  // = 139.
  if (EndPicture(scorePanel_, image, x, kRowDepth[chair] - 3) != nullptr) marks_.push_back({image, chair});
}

void ZJKMJGameEnd::SetGameEnd(const trelon::MSG_ZJKMJ_GAMEEND& m, int localChair, MJSeatHost* table,
                              const Callback& callback) {
  callback_ = callback;
  const Size win = Director::getInstance()->getWinSize();
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  bg_ = Sprite::create("game/zjkmj/result/BG.png");
  // Everything else hangs on the background, so without it the layer stays empty, though the
  // callback is already set.
  if (bg_ == nullptr) return;
  bg_->setScale(s);
  bg_->setPosition(Point(win.width / 2, win.height / 2));
  addChild(bg_);

  const int outcome = m.outcome.Get();
  const int winner = m.winner.Get();
  if (outcome == 0)
    title_ = EndPicture(bg_, "game/common/mahjong/GameEnd/TitleHuang.png", 6, -2);
  else if (winner == localChair)
    title_ = EndPicture(bg_, "game/common/mahjong/GameEnd/TitleWin.png", 6, -2);
  else
    title_ = EndPicture(bg_, "game/common/mahjong/GameEnd/TitleLose.png", 231, -2);

  // Outcome 0 is a drawn game, with no winning hand to lay out.
  if (outcome != 0) {
    cardPanel_ = EndPicture(bg_, "game/zjkmj/result/CardBG.png", 23, 153);
    if (cardPanel_ != nullptr) {
      float x = 334;
      for (size_t i = 0; i < m.melds.size(); ++i) {
        if (ZJKMJOPCard* meld = ZJKMJOPCard::create(0, m.melds[i], true, true)) {
          meld->setScale(0.5f);
          meld->EnlargeCornerMark();
          meld->setPosition(Point(x, 102));
          cardPanel_->addChild(meld);
        }
        // The step is taken even when a meld could not be made, which keeps the later tiles in
        // place. Two melds put the hand at 334 + 240 = 574; seven hand entries end at 819, and the
        // winning tile stands apart at 829.
        x += 120;
      }
      for (const Entry& e : OpenHandEntries(m.hand.Get(), m.kouCards.Get(), m.mingCards.Get())) {
        AddEndTile(cardPanel_, e, x);
        x += 35;
      }
      AddEndTile(cardPanel_, Entry{static_cast<uint8_t>(m.winTile.Get()), kHandMark}, x + 10);
      fanLabel_ = EndText(cardPanel_, ScoreText(ScoreItems(m)), 270, 90, false);
    }
  }

  // The table sits at 330 below the card panel, or at 230 when a drawn game leaves that panel out.
  scorePanel_ = EndPicture(bg_, "game/zjkmj/result/ScoreBG.png", 28, outcome != 0 ? 330 : 230);
  if (scorePanel_ != nullptr) {
    EndPicture(scorePanel_, "game/zjkmj/result/NicknameText.png", 383, 2);
    EndPicture(scorePanel_, "game/zjkmj/result/BaoHuText.png", 546, 2);
    EndPicture(scorePanel_, "game/zjkmj/result/ScoreText.png", 680, 3);
    EndPicture(scorePanel_, "game/zjkmj/result/GoldText.png", 821, 4);
    for (int n = 0; n < 4; ++n) {
      // A null table or an empty chair still gets a row, with a placeholder name.
      ITablePlayer* player = table != nullptr ? table->GetPlayerOfChair(n) : nullptr;
      names_[n] = EndText(scorePanel_, player != nullptr ? player->GetNickName() : "(玩家名称)", 355,
                          kRowDepth[n], false);
      scores_[n] =
          EndText(scorePanel_, SignedValue(MJCore::At(m.score, n).Get()), 740, kRowDepth[n] + 1, true);
      golds_[n] = EndText(scorePanel_, SignedValue(MJCore::At(m.gold, n).Get()), 880, kRowDepth[n] + 1, true);
    }
    // Outcome 1 is a win on another's discard, so both winner and discarder are marked; outcome 2
    // is a self-drawn win and marks the winner alone.
    if (outcome == 1) {
      AddMark("game/zjkmj/result/HuMark.png", 317, winner);
      AddMark("game/zjkmj/result/FangHuMark.png", 298, m.discarder.Get());
    } else if (outcome == 2) {
      AddMark("game/zjkmj/result/ZiMoMark.png", 298, winner);
    }
    AddMark("game/zjkmj/result/ZhuangMark.png", 487, m.banker.Get());
    if (outcome != 0)
      for (int n = 0; n < 4; ++n)
        if (MJCore::At(m.baoHu, n).Get()) AddMark("game/zjkmj/result/BaoHuMark.png", 557, n);
  }

  avatar_ = EndPicture(bg_,
                       winner == localChair ? "game/common/mahjong/GameEnd/Avatar.png"
                                            : "game/common/mahjong/GameEnd/AvatarWeep.png",
                       -9, 52);

  struct ButtonLook {
    const char* image;
    float x;
    int event;
  };
  static const ButtonLook kButtons[4] = {{"game/zjkmj/result/button_xuanyao.png", 129, Share},
                                         {"game/zjkmj/result/button_fanhui.png", 349, Back},
                                         {"game/zjkmj/result/button_huanzhuo.png", 533, ChangeTable},
                                         {"game/zjkmj/result/button_kaishi.png", 720, Continue}};
  for (const ButtonLook& look : kButtons) {
    CButton* button = CButton::createOrNull(look.image);
    if (button == nullptr) continue;
    button->m_nPressStyle = 2;
    const Size size = button->getContentSize();
    // x is the left edge while the position is the button's middle: a 100 wide button at 129 is
    // placed at 179.
    button->setPosition(Point(look.x + size.width / 2, 64 + size.height / 2));
    const int event = look.event;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this, event](CButton::BtEvent) { Fire(event); });
    bg_->addChild(button);
    // Indexed by event rather than by place in the row, so a button can be found by what it fires.
    buttons_[event] = button;
  }
}

}  // namespace ZJKMJ
