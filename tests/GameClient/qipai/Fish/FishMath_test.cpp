// The arithmetic of the play field, apart from sprites: bullet flight and
// bounces, the start angle by seat, aiming, the fire gate, the coins a capture
// throws, the countdown and prize texts, and where panels, cannons and dialog
// items stand.
#include <gtest/gtest.h>

#include <type_traits>

#include "FireManager.h"
#include "FishManager.h"
#include "FishMenus.h"
#include "FishViews.h"
#include "MatchLayer.h"
#include "PaoManager.h"

namespace {

// Fish and bullets live by value in the manager's tables and own their sprites:
// a copy would delete them twice.
static_assert(!std::is_copy_constructible<Fish::Fish>::value && !std::is_copy_assignable<Fish::Fish>::value,
              "a fish is not copied");
static_assert(!std::is_copy_constructible<Fish::Bullet>::value &&
                  !std::is_copy_assignable<Fish::Bullet>::value,
              "a bullet is not copied");

// Angles run counterclockwise from +x, and a 0.1 s step covers 80 units. An overshoot is
// reflected, not clamped: x = 10 - 80 = -70 becomes 70, and x = 1080 becomes 2 * 1024 - 1080 =
// 968. In the corner case both coordinates end at -46.57; x is mirrored and 180 - 225 = -45 wraps
// to 315, while y stays outside the field for that frame.
TEST(FishMath, BulletsFly800ASecondAndBounceOffOneEdgeAFrame) {
  struct Case {
    float x, y;
    int angle;
    float dt;
    float ex, ey;
    int eangle;
    bool bounced;
  } cases[] = {
      {100, 100, 90, 0.1f, 100, 180, 90, false},        // straight up
      {100, 100, 0, 0.1f, 180, 100, 0, false},          // along +x
      {10, 100, 180, 0.1f, 70, 100, 0, true},           // x <= 0: x mirrored, 180 - angle
      {1000, 100, 0, 0.1f, 968, 100, 180, true},        // x >= W (1024)
      {100, 10, 270, 0.1f, 100, 70, 90, true},          // y <= 0: -angle, into 0..359
      {100, 760, 90, 0.1f, 100, 696, 270, true},        // y >= H (768)
      {10, 10, 225, 0.1f, 46.57f, -46.57f, 315, true},  // both edges: only x this frame
      {100, 100, 0, 0, 100, 100, 0, false},
  };
  for (const Case& c : cases) {
    Fish::BulletMotion m;
    m.x = c.x;
    m.y = c.y;
    m.angle = c.angle;
    // The step comes first because bounce() judges the position the bullet has reached; in the
    // other order the starts at 10 would still count as inside.
    m.move(c.dt);
    EXPECT_EQ(m.bounce(1024, 768), c.bounced) << c.x << "," << c.y << " " << c.angle;
    EXPECT_NEAR(m.x, c.ex, 0.05) << c.x << "," << c.y << " " << c.angle;
    EXPECT_NEAR(m.y, c.ey, 0.05) << c.x << "," << c.y << " " << c.angle;
    EXPECT_EQ(m.angle, c.eangle) << c.x << "," << c.y << " " << c.angle;
  }
}

// The request turns clockwise from the seat's own straight line, so it is subtracted: 90 - request
// for views 0 and 1, 270 - request for views 2 and 3, wrapped into 0..359. The extreme requests
// need care, as 90 - INT32_MIN does not fit in 32 bits; INT32_MIN is -128 modulo 360, hence 90 +
// 128 = 218.
TEST(FishMath, AShotStraightUpLeavesUpwardsFromTheBottomAndDownwardsFromTheTop) {
  struct Case {
    int request, view, angle;
  } cases[] = {{0, 0, 90},    {0, 1, 90},   {0, 2, 270},         {0, 3, 270},        {45, 0, 45},
               {-45, 0, 135}, {90, 2, 180}, {INT32_MIN, 0, 218}, {INT32_MAX, 3, 143}};
  for (const Case& c : cases) EXPECT_EQ(Fish::Bullet::startAngle(c.request, c.view), c.angle) << c.request;
  // The pairs 49/50 and 499/500 pin the limits: 50 and 500 already belong to the higher count.
  EXPECT_EQ(Fish::Bullet::imageCount(49), 1);
  EXPECT_EQ(Fish::Bullet::imageCount(50), 2);
  EXPECT_EQ(Fish::Bullet::imageCount(499), 2);
  EXPECT_EQ(Fish::Bullet::imageCount(500), 3);
  EXPECT_EQ(Fish::PaoNode::imageLevel(10), 1);
  EXPECT_EQ(Fish::PaoNode::imageLevel(100), 2);
  EXPECT_EQ(Fish::PaoNode::imageLevel(1000), 3);
}

// The angle is measured from the vertical: 100 right and 100 up gives 45. Fractions are cut off,
// so 173.2 right and 100 up, just under 60 degrees, gives 59. A target level or below gives 90
// only when it lies to the right; straight below gives -90, and so does a height of about 0.00005,
// which counts as level.
TEST(FishMath, AimingIsClockwiseFromStraightUpAndLevelOrBelowIsNinety) {
  const engine::Point origin(300, 80);
  struct Case {
    float x, y;
    int angle;
  } cases[] = {{300, 300, 0}, {400, 180, 45}, {200, 180, -45}, {500, 80, 90},           {100, 80, -90},
               {500, 10, 90}, {100, 10, -90}, {300, 10, -90},  {300.f, 80.00005f, -90}, {473.2f, 180, 59}};
  for (const Case& c : cases)
    EXPECT_EQ(Fish::FireManager::calcAngle(origin, engine::Point(c.x, c.y)), c.angle) << c.x << "," << c.y;
}

// Every condition must hold at once: enough gold, the interval elapsed and fewer than 20 bullets
// out. The interval includes its end, so 300 ms passes and 299 does not. A negative elapsed time
// refuses the shot.
TEST(FishMath, TheFireGate) {
  struct Case {
    int64_t now, last;
    bool fast;
    int gold, size, bullets;
    bool allows;
  } cases[] = {
      {1000, 0, false, 10, 10, 0, true},  // gold equal to the size is enough
      {1000, 0, false, 9, 10, 0, false},     {1299, 1000, false, 99, 1, 0, false},  // 300 ms apart
      {1300, 1000, false, 99, 1, 0, true},   {1149, 1000, true, 99, 1, 0, false},   // fast: 150 ms
      {1150, 1000, true, 99, 1, 0, true},    {900, 1000, true, 99, 1, 0, false},    // the clock went back
      {5000, 1000, false, 99, 1, 19, true},                                         // the 20th may leave
      {5000, 1000, false, 99, 1, 20, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fish::FireGate::allows(c.now, c.last, c.fast, c.gold, c.size, c.bullets), c.allows)
        << c.now << " " << c.last << " " << c.fast << " " << c.gold << " " << c.bullets;
}

// Each 5 of the value is a gold coin and each 1 left over a silver one: 12 gives 2 and 2. The cap
// of 20 cuts silver first: 99 would be 19 gold and 4 silver, and only 1 silver remains. Coins are
// 50 apart and centred on the point, so a row of 4 starts at 100 - 100 + 25.
TEST(FishMath, TheCoinsOfACapture) {
  struct Case {
    int coinValue;
    int gold, silver, rows;
    float firstX, firstY;
  } cases[] = {
      {12, 2, 2, 1, 100 + 25 - 100, 200},    // one row of 4
      {40, 8, 0, 2, 100 + 25 - 100, 225},    // two rows of 4
      {110, 20, 0, 2, 100 + 25 - 250, 225},  // two rows of 10
      {0, 0, 0, 1, 0, 0},
      {-7, 0, 0, 1, 0, 0},
      {99, 19, 1, 2, 100 + 25 - 250, 225},  // 20 at most
  };
  for (const Case& c : cases) {
    const std::vector<Fish::FlyingGold::Coin> coins =
        Fish::FlyingGold::layout(engine::Point(100, 200), c.coinValue);
    int gold = 0;
    int silver = 0;
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const auto& coin : coins) {
      (coin.gold ? gold : silver) += 1;
      lowest = std::min(lowest, coin.y);
      highest = std::max(highest, coin.y);
    }
    EXPECT_EQ(gold, c.gold) << c.coinValue;
    EXPECT_EQ(silver, c.silver) << c.coinValue;
    // Zero and negative values throw no coins, and front() on an empty vector is undefined.
    if (coins.empty()) continue;
    // The rows are 50 apart, so the vertical spread tells one row from two.
    EXPECT_EQ(highest - lowest, c.rows == 1 ? 0 : 50) << c.coinValue;
    EXPECT_FLOAT_EQ(coins.front().x, c.firstX) << c.coinValue;
    EXPECT_FLOAT_EQ(coins.front().y, c.firstY) << c.coinValue;
    EXPECT_TRUE(coins.front().gold) << c.coinValue;
    EXPECT_FLOAT_EQ(coins.front().delay, 0);
  }
}

TEST(FishMath, CountdownAndPrizeTexts) {
  EXPECT_EQ(Fish::MatchLayer::timeText(65), "1:05");
  EXPECT_EQ(Fish::MatchLayer::timeText(600), "10:00");
  EXPECT_EQ(Fish::MatchLayer::timeText(0), "0:00");
  // Amounts under this name are in hundredths, with trailing zeros dropped: 250 reads 2.5 and 300
  // reads 3. The next name is shown unscaled, and the last one gives an empty text.
  EXPECT_EQ(Fish::DlgMatchAward::prizeText("岚禾券", 250), "2.5");
  EXPECT_EQ(Fish::DlgMatchAward::prizeText("岚禾券", 300), "3");
  EXPECT_EQ(Fish::DlgMatchAward::prizeText("金币", 5000), "5000");
  EXPECT_EQ(Fish::DlgMatchAward::prizeText("钻石", 5000), "");
}

// Places are centres, so a 230 x 120 panel in the corner stands at (115, 60). Seats run from
// bottom left counterclockwise to top left.
TEST(FishMath, WherePanelsCannonsAndDialogItemsStand) {
  const engine::Size panel(230, 120);
  EXPECT_EQ(Fish::PlayerPanel::placeOf(0, panel, 1024, 768), engine::Point(115, 60));
  EXPECT_EQ(Fish::PlayerPanel::placeOf(1, panel, 1024, 768), engine::Point(909, 60));
  EXPECT_EQ(Fish::PlayerPanel::placeOf(2, panel, 1024, 768), engine::Point(909, 708));
  // On a wider screen the panels move inwards by a quarter of the width beyond 1024: (1365 - 1024)
  // / 4 = 85.25.
  EXPECT_EQ(Fish::PlayerPanel::placeOf(3, panel, 1365, 768), engine::Point(85.25f + 115, 708));
  EXPECT_EQ(Fish::PlayerPanel::placeOf(1, panel, 1365, 768), engine::Point(1365 - 115 - 85.25f, 60));
  // Cannons stand on the screen edge itself, 190 to either side of the middle at 512.
  EXPECT_EQ(Fish::PaoNode::placeOf(0, 1024, 768), engine::Point(322, 0));
  EXPECT_EQ(Fish::PaoNode::placeOf(2, 1024, 768), engine::Point(702, 768));
  EXPECT_EQ(Fish::PaoNode::placeOf(3, 1024, 768), engine::Point(322, 768));
  const engine::Size dialog(900, 600);
  // Eight items fill a row, 108 apart; the eighth stands at 828, as far from the right edge of 900
  // as the first is from the left.
  EXPECT_EQ(Fish::MyDialog::itemPosition(0, dialog), engine::Point(72, 451));
  EXPECT_EQ(Fish::MyDialog::itemPosition(7, dialog), engine::Point(72 + 7 * 108, 451));
  EXPECT_EQ(Fish::MyDialog::itemPosition(8, dialog), engine::Point(72, 451 - 113));  // the ninth: a new row
}

}  // namespace
