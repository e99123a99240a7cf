// The shared components a table shows (settings panel, phrase chat, voice button
// and tip, player card, prize coins, the match panels and pop-ups), reached
// through one seam: the table base decides when a widget appears and what its
// callbacks do; the widget set builds it. Tests install a recording set and drive
// the callbacks by hand; the default set builds the components.
//
// Every Create... returns a new autoreleased node that the caller adds, or null.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "component/KMatch/KMatchRecords.h"
#include "component/Match/MatchRecords.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/usercard/TableUserCard.h"
#include "engine/Node.h"
#include "engine/Types.h"

// What the voice button reports.
enum VoiceChatButtonEvent { VOICE_PRESSED = 0, VOICE_CANCELLED = 1, VOICE_RELEASED = 2 };

class ITableWidgets {
 public:
  virtual ~ITableWidgets() = default;

  virtual engine::Node* CreateSettingPanel(int touchPriority) = 0;
  // phrases null: the eight built-in phrases.
  virtual engine::Node* CreatePhraseChatDlg(const std::vector<Phrase>* phrases, int touchPriority) = 0;
  virtual engine::Node* CreateVoiceChatButton(const char* normalImage, const char* pressedImage,
                                              std::function<void(int event)> onEvent) = 0;
  // Ends the button's recording: send true reports VOICE_RELEASED, false nothing.
  virtual void StopVoiceRecord(engine::Node* button, bool send) = 0;
  virtual engine::Node* CreateVoiceChatTip() = 0;
  virtual engine::Node* CreateUserCard(const TableUserData& data, const engine::Point& point, int32_t flag,
                                       int touchPriority) = 0;
  virtual engine::Node* CreatePrizeCoin(int32_t type, int32_t amount) = 0;

  // Timed points match.
  virtual engine::Node* CreateMatchStatusPanel(const MatchResData& resources,
                                               std::function<void(const MATCH_PROFILE&)> onRules) = 0;
  virtual engine::Node* CreateMatchRulePanel(const MATCH_PROFILE& profile) = 0;
  virtual engine::Node* CreateMatchAward(int32_t gameId, const std::string& awardText,
                                         const MATCH_PERSONAL_STATE& state,
                                         const std::vector<MATCH_COIN>& prizes) = 0;

  // Knock-out match. The pop-ups report through their callback with themselves.
  virtual engine::Node* CreateKMatchStatusPanel(const char* image, std::function<void()> onRules) = 0;
  virtual engine::Node* CreateKMatchRulePanel(const KMATCH_RULE& rule, const KMATCH_STATE& state) = 0;
  virtual engine::Node* CreateKMatchStart() = 0;
  virtual engine::Node* CreateKMatchTipWin(const KMATCH_STATE& state, int32_t previousRank,
                                           std::function<void(engine::Node* tip)> onDone) = 0;
  virtual engine::Node* CreateKMatchFinalStart(const KMATCH_STATE& state) = 0;
  // Removes itself through its own callback.
  virtual engine::Node* CreateKMatchTipNext(const KMATCH_STATE& state) = 0;
  // Events: 0 back to the lobby, 1 share, 2 play again, 3 the pop-up's timer.
  virtual engine::Node* CreateKMatchTipLose(const KMATCH_STATE& state, int32_t rank, int32_t previousRank,
                                            std::function<void(int event, engine::Node* tip)> onEvent) = 0;
  // Events: 0 back to the lobby, 1 share, 2 play again.
  virtual engine::Node* CreateKMatchAward(const KMATCH_RULE& rule, const std::vector<MATCH_COIN>& prizes,
                                          int32_t rank,
                                          std::function<void(int event, engine::Node* sheet)> onEvent) = 0;
  // The stack of reminders that another match the user signed up for started.
  virtual engine::Node* CreateKMatchTipMatch(
      std::function<void(int32_t roundId, int32_t gameId)> onEnter) = 0;
  virtual void AddKMatchTipMatchItem(engine::Node* stack, const std::string& name, int32_t roundId,
                                     int32_t gameId) = 0;
};

// The set in use (never null).
ITableWidgets& TableWidgets();
// Installs a set (not owned); null restores the default.
void SetTableWidgets(ITableWidgets* widgets);
