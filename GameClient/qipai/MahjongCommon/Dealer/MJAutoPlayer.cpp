#include "MJAutoPlayer.h"

#include "MJGame.h"
#include "MJOffers.h"
#include "util/StringFormat.h"

void MJAutoPlayer::Step(MJGame* game) {
  if (game == nullptr) return;
  MJPlayer0* local = game->GetLocalSeat();
  if (local == nullptr || game->IsDealing()) return;
  if (MJGameEnd* result = game->GetResultLayer()) {
    if (result != resultSeen_) {
      resultSeen_ = result;
      sawResult_ = true;
      const MJCore::GameEnd& end = game->GetLastGameEnd();
      static const char* const kKinds[3] = {"流局", "点炮", "自摸"};
      const char* kind = end.kind >= 0 && end.kind <= 2 ? kKinds[end.kind] : "?";
      print_(Kestov::string_format2_t("结果: %s 赢家 %d 金币 %+d %+d %+d %+d", kind, end.winner, end.gold[0],
                                      end.gold[1], end.gold[2], end.gold[3]));
    }
    return;
  }
  if (AnswerBar(game)) return;
  const size_t tiles = local->GetHandCards().size();
  if (!local->IsDiscardAllowed() || tiles == 0) return;
  // This turn's discard is asked already (its notice may be on its way).
  if (discardSeat_ == local && discardTurn_ == local->GetDiscardTurn()) return;
  // The banker's opening throw comes without a draw; every later one throws the
  // drawn tile, or the last one the hand may throw (a wild tile may be held back).
  const std::vector<BaseMJCard*>& hand = local->GetHandCards();
  const uint8_t drawn = hand.back()->GetCard();
  uint8_t card = drawn;
  for (auto at = hand.rbegin(); at != hand.rend(); ++at) {
    if (!(*at)->IsSelectable()) continue;
    card = (*at)->GetCard();
    break;
  }
  print_(discardSeat_ != local ? Kestov::string_format2_t("出 %02x", card)
                               : Kestov::string_format2_t("摸 %02x 出 %02x", drawn, card));
  local->SendDiscard(card);
  discardSeat_ = local;
  discardTurn_ = local->GetDiscardTurn();
}

bool MJAutoPlayer::AnswerBar(MJGame* game) {
  MJPlayer0* local = game->GetLocalSeat();
  BaseMJBtn* bar = local->GetOperBtn();
  if (bar == nullptr || local->GetBarSerial() == answeredBar_) return false;
  answeredBar_ = local->GetBarSerial();
  const std::vector<MJ_OPERATE>& offers = bar->GetOffers();
  if (MJCore::AnyOp(offers, 128)) {
    MJ_OPERATE hu = MJCore::HuChoice(offers);
    print_(Kestov::string_format2_t("胡 %02x", hu.card & 0xFF));
    local->OnOperBtnClicked(hu);
    return true;
  }
  print_("过");
  local->OnOperBtnClicked({0, 0});
  return false;
}
