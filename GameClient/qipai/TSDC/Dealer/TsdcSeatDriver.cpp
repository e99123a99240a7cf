/*
 * Makes one move of the local seat per call by working whatever widget is on screen. Act looks for
 * the card picker, the declaring panel, the kick panel, the cannot-beat prompt and the play
 * buttons in that order and handles the first it finds, so the caller repeats it as the game goes
 * on. The widgets alone tell it what is asked; it keeps no game state but two counters.
 */
#include "TsdcSeatDriver.h"

#include "ClimbCard.h"
#include "TsdcButtons.h"
#include "TsdcGame.h"
#include "TsdcPlayer.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"

using TSDC::CTsdcCallBtn;
using TSDC::CTsdcChuaiBtn;
using TSDC::CTsdcPushBtn;

TsdcSeatDriver::TsdcSeatDriver(TSDC::CTsdcGame* table, std::function<void(double)> advance)
    : m_table(table), m_advance(std::move(advance)) {}

namespace {

// The first card button the declaring panel laid out, or null.
CButton* FirstPick(TSDC::CTsdcPlayer0* local) {
  engine::Layer* layer = local->GetShowLayer();
  if (layer == nullptr) return nullptr;
  for (engine::Node* child : layer->getChildren()) {
    if (auto* button = dynamic_cast<CButton*>(child)) return button;
  }
  return nullptr;
}

}  // namespace

bool TsdcSeatDriver::Act(const Choices& choices, Move* move) {
  auto* local = static_cast<TSDC::CTsdcPlayer0*>(m_table->GetSeat(0));
  Move done = kNothing;
  if (CButton* pick = FirstPick(local)) {
    engine::test::tapNode(pick);
    done = kPick;
  } else if (CTsdcCallBtn* panel = local->GetCallButtons()) {
    CButton* declare = panel->GetButton(CTsdcCallBtn::BTN_CALL);
    const bool declares = choices.declare && declare->isEnabled();
    engine::test::tapNode(declares ? declare : panel->GetButton(CTsdcCallBtn::BTN_PASS));
    done = declares ? kDeclare : kDecline;
  } else if (CTsdcChuaiBtn* panel = local->GetChuaiButtons()) {
    CButton* button = panel->GetButton(CTsdcChuaiBtn::BTN_PING);
    if (choices.answer == 2) {
      button = panel->GetButton(CTsdcChuaiBtn::BTN_TOU);
    } else if (choices.answer == 1 && panel->GetButton(CTsdcChuaiBtn::BTN_CHUAI) != nullptr) {
      // The panel may have no kick button; answer 1 then stays with BTN_PING.
      button = panel->GetButton(CTsdcChuaiBtn::BTN_CHUAI);
    }
    engine::test::tapNode(button);
    done = kAnswer;
  } else if (local->GetNoBigPrompt() != nullptr) {
    m_advance(1.6);
    done = kPrompt;
  } else if (CTsdcPushBtn* buttons = local->GetPushButtons()) {
    if (local->Leads()) {
      // Every card of the lowest value, each tapped on its visible left edge.
      const CardRows::Sprites& hand = local->Hand().Sprites();
      // Relies on the hand being sorted from high to low and on a leading player having at least
      // one card.
      const uint8_t lowest = LordCardValue(hand.back()->GetCard());
      // Loops over a copy, so a tap that changes the sprite list can't break the iteration.
      for (CCardSprite* card : CardRows::Sprites(hand)) {
        if (LordCardValue(card->GetCard()) != lowest) continue;
        const engine::Rect box = card->boundingBox();
        engine::test::tap(engine::Point(box.getMinX() + 2, box.getMidY()));
      }
      done = kLead;
      ++m_leads;
    } else {
      engine::test::tapNode(buttons->GetButton(CTsdcPushBtn::BTN_TIP));
      done = kFollow;
      ++m_follows;
    }
    // Asks for the panel again, because the hint button may have passed and taken the buttons
    // away; `buttons` must not be used then.
    if (local->GetPushButtons() != nullptr && !local->GetSelectCards().empty()) {
      engine::test::tapNode(buttons->GetButton(CTsdcPushBtn::BTN_PUSH));
    }
  }
  if (move != nullptr) *move = done;
  return done != kNothing && done != kPrompt;
}
