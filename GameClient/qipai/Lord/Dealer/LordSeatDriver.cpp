/*
 * Each Act call works the widget that the local seat currently shows, trying the call buttons,
 * then the cannot-beat prompt, then the play buttons, and reports which kind of move it made. With
 * none of them up it changes nothing and returns false.
 */
#include "LordSeatDriver.h"

#include "LordButtons.h"
#include "LordGame.h"
#include "LordPlayer.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"

LordSeatDriver::LordSeatDriver(CLordGame* table, std::function<void(double)> advance)
    : m_table(table), m_advance(std::move(advance)) {}

bool LordSeatDriver::Act(bool call, Move* move) {
  CLordPlayer0* local = static_cast<CLordPlayer0*>(m_table->GetSeat(0));
  Move done = kNothing;
  if (CLordCallBtn* buttons = local->GetCallButtons()) {
    engine::test::tapNode(buttons->GetButton(call ? CLordCallBtn::BTN_CALL : CLordCallBtn::BTN_PASS));
    done = kCall;
  } else if (local->GetNoBigPrompt() != nullptr) {
    m_advance(1.6);
    done = kPrompt;
    ++m_passes;
  } else if (CLordPushBtn* buttons = local->GetPushButtons()) {
    if (local->Leads()) {
      engine::test::tap(local->Hand().Sprites().back()->getPosition());
      done = kLead;
      ++m_leads;
    } else {
      engine::test::tapNode(buttons->GetButton(CLordPushBtn::BTN_TIP));
      done = kFollow;
      ++m_follows;
      if (local->GetSelectCards().empty()) ++m_passes;  // the hint found nothing and passed
    }
    // The bar is looked up again because the tip tap may have passed and taken it away; the
    // earlier pointer is used only while a bar still exists.
    if (local->GetPushButtons() != nullptr && !local->GetSelectCards().empty()) {
      engine::test::tapNode(buttons->GetButton(CLordPushBtn::BTN_PUSH));
    }
  }
  if (move != nullptr) *move = done;
  return done != kNothing;
}
