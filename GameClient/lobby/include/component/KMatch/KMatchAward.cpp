/*
 * Sets up the award pop-up for a finished knock-out match: headline, prize texts and end buttons.
 * init hands picture, player name, rank and prizes to the base's initAward, then adds its own
 * headline on top. A tap goes to the base's OnHongBaoClick, and the three buttons report through
 * send to the callback.
 */
#include "component/KMatch/KMatchAward.h"

#include "GameEngine/IGameEngine.h"
#include "GameEngine/IUser.h"
#include "component/KMatch/KMatchTips.h"
#include "component/KMatch/KMatchWidgets.h"
#include "util/StringFormat.h"

using engine::Point;

CKMatchAward* CKMatchAward::create(const KMATCH_RULE& rule, const std::vector<MATCH_COIN>& prizes,
                                   int32_t rank) {
  using Init = bool (CKMatchAward::*)(const KMATCH_RULE&, const std::vector<MATCH_COIN>&, int32_t);
  // The header also pulls the base's init into this class, so the name is overloaded; the cast
  // picks the three-argument version.
  return engine::createWith<CKMatchAward>(static_cast<Init>(&CKMatchAward::init), rule, prizes, rank);
}

bool CKMatchAward::init(const KMATCH_RULE& rule, const std::vector<MATCH_COIN>& prizes, int32_t rank) {
  m_matchName = rule.name;
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const Point centre = kmatch::WinCenter();
  if (!initAward(kmatch::TablePicture("awardBG.png"), Point(centre.x + 320 * s, centre.y - 90 * s),
                 IUser::shareLocalUser()->getName(), rank, prizes)) {
    return false;
  }
  // The 800-wide box starts 400 left of the centre, so the box is centred while its text runs from
  // the left.
  engine::LabelTTF* text = engine::LabelTTF::create("    恭喜您在  " + m_matchName + "  中荣获", "arial", 40,
                                                    engine::Size(800, 400), engine::TextHAlignment::LEFT);
  text->setColor(engine::Color3B(111, 42, 9));
  text->setAnchorPoint(Point(0, 1));
  text->setPosition(Point(centre.x - 400, centre.y + 110));
  addChild(text);
  return true;
}

std::string CKMatchAward::PrizeLabelText(const MATCH_COIN& prize) const {
  // Coupon counts are hundredths and keep both decimals here: 1250 gives "12.50" and 1200 gives
  // "12.00".
  if (prize.name == kmatch::kCouponName) {
    return Kestov::string_format2_t("%.2f  %s%s", prize.count / 100.0, prize.unit.c_str(),
                                    prize.name.c_str());
  }
  return Kestov::string_format2_t("%d  %s%s", prize.count, prize.unit.c_str(), prize.name.c_str());
}

void CKMatchAward::onTouchEnded(engine::Touch*, engine::Event*) {
  // Any one of these flags blocks the tap, so tapping again during or after the opening does not
  // restart it.
  if (m_bNotYetShown || m_bOpening || m_bOpened) return;
  OnHongBaoClick();
}

void CKMatchAward::OnCreateBtns() {
  const Point centre = kmatch::WinCenter();
  const int priority = kmatch::kPopupTouchPriority - 1;
  kmatch::AddEndButton(this, "matchBtnReturn.png", centre.x - 300, 140, priority, [this] {
    // The callback may drop the award from the table; this reference keeps the object alive for
    // the removal after send.
    engine::RefPtr<CKMatchAward> keep(this);
    send(BackToLobby);
    removeFromParentAndCleanup(true);
  });
  kmatch::AddEndButton(this, "matchBtnShare.png", centre.x, 140, priority, [this] { send(Share); });
  kmatch::AddEndButton(this, "matchBtnPlay.png", centre.x + 300, 140, priority, [this] { send(PlayAgain); });
}

void CKMatchAward::send(Event event) {
  // Holds the award through the callback, which may remove it from its parent.
  engine::RefPtr<CKMatchAward> keep(this);
  if (m_callback) m_callback(event, this);
}
