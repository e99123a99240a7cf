/*
 * Fills the shared packet sheet with the data of a timed match and decides what a tap does. init
 * hands the name, rank and prizes to initAward, which starts the timeline; the base then calls
 * back into PrizeLabelText for each row and OnCreateBtns for the share button. Taps end in
 * onTouchEnded, which reads the base's flags to ignore the tap, open the packet or remove the
 * sheet.
 */
#include "component/Match/MatchAward.h"

#include "GameEngine/GameTraits.h"
#include "GameEngine/IGameEngine.h"
#include "UI/Button.h"
#include "engine/engine.h"
#include "util/StringFormat.h"

using engine::Point;

CMatchAward* CMatchAward::create(int32_t gameId, const std::string& gamePicture,
                                 const MATCH_PERSONAL_STATE& state, const std::vector<MATCH_COIN>& prizes) {
  using Init = bool (CMatchAward::*)(int32_t, const std::string&, const MATCH_PERSONAL_STATE&,
                                     const std::vector<MATCH_COIN>&);
  // init is overloaded, as the class also pulls in the base's versions, so the cast picks the one
  // with four parameters.
  return engine::createWith<CMatchAward>(static_cast<Init>(&CMatchAward::init), gameId, gamePicture, state,
                                         prizes);
}

bool CMatchAward::init(int32_t gameId, const std::string& gamePicture, const MATCH_PERSONAL_STATE& state,
                       const std::vector<MATCH_COIN>& prizes) {
  m_gameId = gameId;
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const Point centre(win.width / 2, win.height / 2);
  // Must come before the game picture is added, because it initialises the layer and sets m_scale.
  if (!initAward("game/common/TableMatch/awardBG.png", Point(centre.x + 320 * s, centre.y - 170 * s),
                 state.name, state.rank, prizes)) {
    return false;
  }
  const std::string picture = gamePicture.empty() ? "game/common/TableMatch/defaultGame.png" : gamePicture;
  if (engine::Sprite* game = engine::Sprite::create(picture)) {
    game->setScale(s);
    game->setPosition(Point(centre.x + 26 * s, centre.y + 87 * s));
    addChild(game, 1);
  }
  return true;
}

std::string CMatchAward::PrizeLabelText(const MATCH_COIN& prize) const {
  // Coupons have a text of their own. Other prizes read count, two spaces, then unit and name
  // joined: 5, "U" and "N" give "5  UN".
  if (prize.name == kmatch::kCouponName) return kmatch::CouponText(prize);
  return Kestov::string_format2_t("%d  %s%s", prize.count, prize.unit.c_str(), prize.name.c_str());
}

void CMatchAward::OnCreateFenXiang() {
  const float s = m_scale;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  CButton* share = CButton::create("game/common/TableMatch/fenxiang.png");
  share->m_nPressStyle = 2;
  share->setScale(s);
  // One step ahead of the sheet's -1000, so the button gets the touch first; otherwise the sheet
  // would claim it and close.
  share->setPriority(-1001);
  share->setPosition(Point(win.width / 2, win.height / 2 - 250 * s));
  share->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnFenXiangClick(); });
  addChild(share, 10);
}

std::string CMatchAward::ShareText() const {
  const char* game = GameTraits::GetGameName(m_gameId);
  // A game without a name gives an empty string here, since a null must not reach %s.
  return Kestov::string_format2_t("我在%s比赛中荣获第%d名，还得到了系统奖品，小伙伴们都嫉妒死了！",
                                  game ? game : "", m_rank);
}

void CMatchAward::OnFenXiangClick() { IGameEngine::shareGameEngine()->Share(ShareText().c_str()); }

void CMatchAward::onTouchEnded(engine::Touch*, engine::Event*) {
  // m_bOpening has to be tested before m_bOpened, because both are set during the opening and a
  // second tap would otherwise remove the sheet halfway.
  if (m_bNotYetShown || m_bOpening) return;
  if (m_bOpened) {
    removeFromParentAndCleanup(true);
  } else {
    OnHongBaoClick();
  }
}
