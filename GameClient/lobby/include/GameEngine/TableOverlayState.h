// The overlay members of CTableBase (the chat, voice, player card and match half,
// CTableBaseOverlays.cpp), kept apart so that the games' header does not carry
// the widgets' types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/KMatch/KMatchRecords.h"
#include "component/Match/MatchRecords.h"
#include "engine/Node.h"
#include "engine/Ref.h"

struct TableOverlayState {
  // Takes node off the table (when it is still on it) and forgets it.
  static void Drop(engine::RefPtr<engine::Node>* node) {
    if (*node && (*node)->getParent()) (*node)->removeFromParentAndCleanup(true);
    node->reset();
  }
  void RemoveKMatchWaitingTip() { Drop(&kmatchWaitingTip); }

  // Nodes are held, not only pointed at: a widget that removes itself leaves a
  // node without a parent here, never a dangling pointer.
  engine::RefPtr<engine::Node> voiceChatTip;
  bool recording = false;
  int64_t recordingStartMs = 0;
  std::string matchAwardText;
  KMATCH_RULE kmatchRule;
  KMATCH_STATE kmatchState;
  std::vector<MATCH_COIN> prizes;
  engine::RefPtr<engine::Node> kmatchWaitingTip;
  int32_t matchRank = 0;
  bool signUpPending = false;
  engine::RefPtr<engine::Node> matchStartedStack;
  engine::RefPtr<engine::Node> voiceChatButton;
};
