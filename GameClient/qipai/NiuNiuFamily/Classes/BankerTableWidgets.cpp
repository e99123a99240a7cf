#include "BankerTableWidgets.h"

#include "component/rewardeffect/LHTaskIcon.h"
#include "component/tablechat/ChatBubble.h"
#include "component/trumpet/TrumpetPanel.h"

namespace nnfamily {

void AddTaskIcon(engine::Node* table, const engine::Point& at) {
  CLHTaskIcon* icon = CLHTaskIcon::create();
  if (!icon) return;  // not added when its node fails to build
  icon->setPosition(at);
  table->addChild(icon);
}

void AddTrumpet(engine::Node* table, const engine::Point& at, int z) {
  TrumpetPanel* trumpet = TrumpetPanel::create(engine::Size(760, 45));
  if (!trumpet) return;
  trumpet->setPosition(at);
  table->addChild(trumpet, z);
}

void AddTextBubble(engine::Node* table, const std::string& text, const engine::Point& at,
                   const engine::Point& anchor, int arrowPlace, float scale) {
  ChatBubbleData data;
  data.arrowPlace = arrowPlace;
  data.showArrow = true;
  data.arrowOffset = 0.0f;
  data.fade = true;
  data.lifetime = 1.0f;
  CTextChatBubble* bubble = CTextChatBubble::create(data, text);
  if (!bubble) return;
  bubble->setScale(scale);
  bubble->setAnchorPoint(anchor);
  bubble->setPosition(at);
  table->addChild(bubble);
}

bool AddVoiceBubble(engine::Node* table, int place, float seconds, const engine::Point& at,
                    const engine::Point& anchor, float scale) {
  VoiceChatBubbleData data;
  data.place = place;
  data.duration = seconds;
  // A clip under 1 s makes no bubble: nothing is added then.
  CVoiceChatBubble* bubble = CVoiceChatBubble::create(data);
  if (!bubble) return false;
  bubble->setScale(scale);
  bubble->setAnchorPoint(anchor);
  bubble->setPosition(at);
  table->addChild(bubble);
  return true;
}

}  // namespace nnfamily
