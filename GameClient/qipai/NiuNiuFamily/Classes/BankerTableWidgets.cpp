/*
 * Builds the small display nodes a table shows and hangs them on the node it is given. Each Add
 * helper creates its component, gives up when creation returns null, then sets its place and adds
 * it as a child. FlyCoins does the same for a burst of sprites that remove themselves when their
 * actions end. CreateScoreText differs: it returns its layer without a parent, so the caller must
 * place and add it. No state is kept between calls.
 */
#include "BankerTableWidgets.h"

#include <cstdlib>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/ServiceClock.h"
#include "component/rewardeffect/LHTaskIcon.h"
#include "component/tablechat/ChatBubble.h"
#include "component/trumpet/TrumpetPanel.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "util/StringFormat.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"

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

void FlyCoins(engine::Node* layer, const char* image, const engine::Point& from, const engine::Point& to,
              int count, float t, float scale) {
  for (int i = 0; i < count; ++i) {
    engine::Sprite* coin = engine::Sprite::create(image);
    // One failed load ends the whole burst, as the remaining coins would use the same image. Coins
    // already added keep flying.
    if (!coin) return;
    // The draws go into named values first because C++ does not fix the order in which function
    // arguments are evaluated. This way x, y and delay take the draws in that order.
    const long r1 = gameengine::RandomDraw(), r2 = gameengine::RandomDraw(), r3 = gameengine::RandomDraw();
    coin->setScale(scale);
    // Hidden until its own delay has passed, otherwise the waiting coins would lie in a heap at
    // the start.
    coin->setVisible(false);
    coin->setPosition(
        from + engine::Point(static_cast<float>(r1 % 80 - 40), static_cast<float>(r2 % 80 - 40)) * scale);
    layer->addChild(coin);
    // The remainder is in hundredths of a second: a draw of 57 gives 17, so with t = 0.5 the coin
    // appears at 0.67 s and lands at 1.27 s. RemoveSelf keeps finished coins from piling up in the
    // layer.
    coin->runAction(engine::Sequence::create(engine::DelayTime::create(t + static_cast<float>(r3 % 20) / 100),
                                             engine::Show::create(),
                                             engine::EaseOut::create(engine::MoveTo::create(0.6f, to), 2.0f),
                                             engine::Hide::create(), engine::RemoveSelf::create()));
  }
}

engine::Node* CreateScoreText(const std::string& folder, int score, float digitsX) {
  const bool plus = score > 0;
  engine::Layer* text = engine::Layer::create();
  // Lets a fade run on the returned layer reach the sign and the digits too.
  text->setCascadeOpacityEnabled(true);
  float width = 0;
  if (engine::Sprite* sign = engine::Sprite::create(folder + (plus ? "jia.png" : "jian.png"))) {
    sign->setAnchorPoint(engine::Point(0, 0));
    sign->setPosition(engine::Point(0, 0));
    text->addChild(sign);
    width += sign->getContentSize().width;
  }
  // The magnitude in 64 bits: a hostile INT_MIN has no positive int.
  const long long magnitude = std::llabs(static_cast<long long>(score));
  // The atlas has cells of 23 by 31 starting at '0', so the text may hold digits alone; that is
  // why the sign is a separate sprite and the magnitude is printed.
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create(Kestov::string_format2_t("%lld", magnitude),
                                 folder + (plus ? "winNum.png" : "loseNum.png"), 23, 31, '0');
  if (digits) {
    digits->setAnchorPoint(engine::Point(0, 0));
    digits->setPosition(engine::Point(digitsX, 0));
    text->addChild(digits);
    width += digits->getContentSize().width;
  }
  // The width is the sum of the parts that loaded, and digitsX does not enter it. A sign 20 wide
  // and three digits of 23 give 20 + 69 = 89.
  text->setContentSize(engine::Size(width, 31));
  text->ignoreAnchorPointForPosition(false);
  text->setAnchorPoint(engine::Point(0.5f, 0.5f));
  text->setScale(IGameEngine::shareGameEngine()->GetScreenScale());
  return text;
}

}  // namespace nnfamily
