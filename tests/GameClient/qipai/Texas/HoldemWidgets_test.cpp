// The Hold'em widgets on the headless engine: the countdown, the timer ring, the
// bet chips, the buy-in dialog, the raise slider, the action bar and the dealer.
#include <gtest/gtest.h>

#include <algorithm>

#include "HoldemControls.h"
#include "HoldemWidgets.h"
#include "UI/Button.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "testkit/ServicesTestEnv.h"
#include "util/Random.h"

using namespace engine;

namespace {

// Every test gets its own environment and an empty root layer. Widgets added to root belong to the
// running scene, so Advance drives their timers and actions without real waiting.
class HoldemWidgets : public ::testing::Test {
 protected:
  // runScene has to come first, because getRunningScene is dereferenced straight away.
  void SetUp() override {
    env.runScene();
    root = Layer::create();
    Director::getInstance()->getRunningScene()->addChild(root);
  }
  static void Advance(double seconds) { Director::getInstance()->advance(seconds); }
  // Counts matching entries in the whole recorded list, so a test that cares about one action
  // takes the count before and after it.
  static size_t Played(const std::string& path) {
    size_t n = 0;
    for (const AudioCall& call : AudioEngine::getInstance()->callsOf("playEffect"))
      if (call.path == path) ++n;
    return n;
  }

  ServicesTestEnv env;
  Layer* root = nullptr;
};

}  // namespace

// The label shows the time left rounded up. The steps end at 0.95, 1.45, 1.95 and 2.45 s, leaving
// 2.05, 1.55, 1.05 and 0.55 s, hence 3, 2, 2, 1. The last 0.6 s passes the 3 s mark and the widget
// leaves its parent.
TEST_F(HoldemWidgets, CountdownShowsWholeSecondsAndGoes) {
  CNextCountDown* countdown = CNextCountDown::create(3);
  ASSERT_NE(countdown, nullptr);
  root->addChild(countdown);
  const struct {
    double after;
    const char* shown;
  } steps[] = {{0.95, "3"}, {0.5, "2"}, {0.5, "2"}, {0.5, "1"}};
  // Leaving the parent drops the parent's reference, so the test holds its own to be able to ask
  // for getParent afterwards.
  countdown->retain();
  for (const auto& step : steps) {
    Advance(step.after);
    EXPECT_EQ(countdown->GetLabel()->getString(), step.shown) << step.after;
  }
  EXPECT_NE(countdown->getParent(), nullptr);
  Advance(0.6);
  EXPECT_EQ(countdown->getParent(), nullptr);
  countdown->release();
}

// The percentages are the share left of a 12 s turn: 4 s after 8 s is 33 %, and 2.8 s after 9.2 s
// is 23 %. Red therefore starts between these two points, in line with 3 s being 25 %.
TEST_F(HoldemWidgets, TimerRingTurnsRedInItsLastThreeSeconds) {
  CHoldemPlayer* seat = CHoldemPlayer::create(0, root);
  ASSERT_NE(seat, nullptr);
  root->addChild(seat);
  seat->StartTimer();
  Advance(5.0);
  EXPECT_EQ(seat->GetTimer()->getColor(), Color3B(0, 255, 0));
  Advance(3.0);  // 33 %
  EXPECT_EQ(seat->GetTimer()->getColor(), Color3B(255, 255, 0));
  Advance(1.2);  // 23 %
  EXPECT_EQ(seat->GetTimer()->getColor(), Color3B(255, 0, 0));
  seat->StopTimer();
  EXPECT_FALSE(seat->GetTimer()->isVisible());
}

// Six bets of 10 lie as six separate chips. The seventh replaces the pile by the fewest chips for
// the total, so 70 becomes a 50 and a 20 while the label and the total keep the full sum.
TEST_F(HoldemWidgets, TheSeventhBetChipRestacksTheTotal) {
  CHoldemPlayer* seat = CHoldemPlayer::create(0, root);
  root->addChild(seat);
  for (int i = 0; i < 6; ++i) seat->OnUserDownChip(10, false);
  EXPECT_EQ(seat->GetBetChipCount(), 6u);
  seat->OnUserDownChip(10, false);
  EXPECT_EQ(seat->GetBetTotal(), 70);
  EXPECT_EQ(seat->GetBetChipCount(), 2u);  // 50, 20
  EXPECT_EQ(seat->GetBetLabel()->getString(), "70");
  seat->CleanDownChip(true);
  EXPECT_FALSE(seat->GetBetLabel()->isVisible());
  EXPECT_EQ(seat->GetBetChipCount(), 0u);
}

TEST_F(HoldemWidgets, BuyInDialogKnob) {
  CHoldemTakein* takein = CHoldemTakein::create(1000, 5000, 100000);
  ASSERT_NE(takein, nullptr);
  root->addChild(takein);
  EXPECT_EQ(takein->GetAmount(), 3000);
  // The bounds stand at the track's two ends, each aligned to its own side.
  const struct {
    const char* text;
    engine::TextHAlignment alignment;
    engine::Point anchor;
  } bounds[] = {{"最小带入\n1000", engine::TextHAlignment::LEFT, engine::Point(0, 0)},
                {"最大带入\n5000", engine::TextHAlignment::RIGHT, engine::Point(1, 0)}};
  for (const auto& bound : bounds) {
    engine::LabelTTF* label = nullptr;
    // The bound labels are found by their text among the direct children; the cast passes over
    // children that are not labels.
    for (engine::Node* child : takein->getChildren()) {
      auto* text = dynamic_cast<engine::LabelTTF*>(child);
      if (text != nullptr && text->getString() == bound.text) label = text;
    }
    ASSERT_NE(label, nullptr) << bound.text;
    EXPECT_EQ(label->getHorizontalAlignment(), bound.alignment) << bound.text;
    EXPECT_EQ(label->getAnchorPoint(), bound.anchor) << bound.text;
  }
  // Repeated steps up end at exactly 1.0 and so at the maximum, not beyond it.
  for (int i = 0; i < 8; ++i) takein->Add();
  EXPECT_EQ(takein->GetFraction(), 1.0f);
  EXPECT_EQ(takein->GetAmount(), 5000);
  // The amount follows the fraction across the range: 1000 + 0.55 * 4000 = 3200.
  takein->DragTo(300.9f);
  EXPECT_FLOAT_EQ(takein->GetFraction(), 0.55f);
  EXPECT_EQ(takein->GetAmount(), 3200);
  // The middle of the range would be 3000, but the player's gold of 2500 caps it.
  CHoldemTakein* poor = CHoldemTakein::create(1000, 5000, 2500);
  EXPECT_EQ(poor->GetAmount(), 2500);
  int confirmed = 0;
  takein->onConfirm = [&confirmed](int amount) { confirmed = amount; };
  takein->Confirm();
  EXPECT_EQ(confirmed, 3200);
  EXPECT_EQ(takein->getParent(), nullptr);
}

TEST_F(HoldemWidgets, RaiseSliderPlacesAndCapsItsValue) {
  CChipSlide* slide = CChipSlide::create(400, 3000, 900);
  ASSERT_NE(slide, nullptr);
  root->addChild(slide);
  // The knob's track runs from y 80 to 490, so 900 stands at 80 + 500 / 2600 * 410, about 158.8.
  EXPECT_NEAR(slide->GetKnob()->getPositionY(), 158.8, 0.1);
  // Both drags end at the maximum, but the sound belongs to arriving there: 490 plays it and 495,
  // already at the top, adds nothing.
  const size_t before = Played("GameSound/Holdem/AddChipsToAllIn.mp3");
  slide->DragTo(490);
  EXPECT_EQ(slide->GetValue(), 3000);
  slide->DragTo(495);
  EXPECT_EQ(Played("GameSound/Holdem/AddChipsToAllIn.mp3"), before + 1);
  // One value only (the bet at least the chips): no division by the empty range.
  CChipSlide* one = CChipSlide::create(3000, 3000, 3500);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetValue(), 3000);
  EXPECT_EQ(one->GetKnob()->getPositionY(), 80);
  one->DragTo(300);
  EXPECT_EQ(one->GetValue(), 3000);
  one->addChip(500);
  EXPECT_EQ(one->GetValue(), 3000);
}

TEST_F(HoldemWidgets, ActionBarLabelsAndItsSlider) {
  CHoldemBtnInGame* bar = CHoldemBtnInGame::create({3, 1, 5, 9}, 3000, 400, 25000);
  ASSERT_NE(bar, nullptr);
  root->addChild(bar);
  ASSERT_EQ(bar->GetButtons().size(), 3u);  // a type outside 0..5 gets no button
  EXPECT_EQ(bar->GetButtonLabel(CHoldemBtnInGame::BTN_CALL)->getString(), "跟注2.5万");
  EXPECT_EQ(bar->GetButtonLabel(CHoldemBtnInGame::BTN_RAISE)->getString(), "加注400");
  EXPECT_EQ(bar->GetButtonLabel(CHoldemBtnInGame::BTN_FOLD)->getString(), "弃 牌");
  const float w = Director::getInstance()->getWinSize().width;
  // Buttons are laid out leftwards from the right edge, 215 apart, in the order of the list given
  // to create.
  EXPECT_EQ(bar->GetButtons()[0].second->getPositionX(), w - 115);
  EXPECT_EQ(bar->GetButtons()[2].second->getPositionX(), w - 115 - 430);
  std::vector<std::pair<int, int>> reports;
  bar->onAction = [&reports](CHoldemBtnInGame::BTN_TYPE type, int amount) {
    reports.push_back({type, amount});
  };
  bar->OnChipButtonClick(10000);
  ASSERT_NE(bar->GetChipSlide(), nullptr);
  EXPECT_EQ(bar->GetChipSlide()->GetValue(), 3000);  // the start capped by the chips
  EXPECT_FALSE(bar->GetButtons()[0].second->isVisible());
  bar->GetChipSlide()->Confirm();
  bar->Click(CHoldemBtnInGame::BTN_CALL);
  // The slider's confirm is reported as a raise with the slider's value, not the 10000 of the chip
  // button; the call carries its own amount.
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{3, 3000}, {1, 25000}}));
}

TEST_F(HoldemWidgets, DealerIdlesFiveToFourteenSeconds) {
  // A fixed source makes the idle wait predictable. It is shared by the whole program, so it is
  // reset at the end to keep the 7 out of later tests.
  Kestov::SetRandomSource([] { return 7L; });
  CHoldemGirl* girl = CHoldemGirl::create();
  ASSERT_NE(girl, nullptr);
  root->addChild(girl);
  girl->setGirlState(GIRL_INIT_CARD);
  EXPECT_EQ(girl->getGirlState(), GIRL_INIT_CARD);
  Advance(5.0);  // the deal-init animation ends: idle, played at once
  EXPECT_NE(girl->getGirlState(), GIRL_INIT_CARD);
  Advance(5.0);
  // Only 10 s have passed in all, less than the 12 s wait, so no next animation is due yet.
  EXPECT_EQ(girl->getGirlState(), GIRL_IDLE);
  EXPECT_EQ(girl->getIdleInterval(), 12.0f);  // 5 + 7 mod 10
  Kestov::SetRandomSource(nullptr);
}
