/*
 * Builds speech bubbles from a frame, an arrow and their content, and runs the timer that removes
 * them. CChatBubble's init makes the frame and arrow for a provisional 100 x 100; the text bubble
 * then measures its label and calls setContentSize, which refits both. The voice and emoji bubbles
 * skip that init, so they have neither frame nor arrow. Timed bubbles go through runLifetime to
 * OnCloseEvent, which calls the callback before removing the bubble.
 */
#include "component/tablechat/ChatBubble.h"

#include "UI/Animate/AnimatePacker.h"
#include "UI/Sprite9.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "util/MyLog.h"

namespace {

const char kTag[] = "CChatBubble";
const char kArrow[] = "game/common/TableChat/arraw.png";
constexpr float kInset = 16;  // the arrow's distance into the frame from its edge
constexpr float kFadeTime = 0.5f;
constexpr float kLastingLifetime = 0.1f;  // at or below: the owner removes the bubble

// How each place turns the arrow; where it goes is placeArrow's.
struct ArrowSetUp {
  engine::Point anchor;
  bool flipX;
  float rotation;
};

// Indexed by ArrowPlace, in the same order as the positions in placeArrow; change both together.
// The unturned picture serves the left edge, flipped it serves the right, and turned by 90 or -90
// the top and bottom. Anchors are given in the picture's own unturned axes, so they turn with it:
// at a corner place the side of the arrow nearest that corner is the one put at the offset.
const ArrowSetUp kArrowSetUps[12] = {
    {{1, 0.5f}, false, 0}, {{1, 1}, false, 0},      {{1, 0}, false, 0},     {{0, 0.5f}, true, 0},
    {{0, 1}, true, 0},     {{0, 0}, true, 0},       {{1, 0.5f}, false, 90}, {{1, 0}, false, 90},
    {{1, 1}, false, 90},   {{1, 0.5f}, false, -90}, {{1, 1}, false, -90},   {{1, 0}, false, -90},
};

SPRITE9_INFO frameOf(const engine::Size& size) {
  SPRITE9_INFO info;
  info.size = size;
  // The pictures are numbered from 1 and the array from 0: images[0] is chatBG1.png.
  for (int i = 0; i < 9; ++i)
    info.images[i] = "game/common/TableChat/chatBG" + std::to_string(i + 1) + ".png";
  return info;
}

// arrowPlace is a plain int set by the caller, so both table lookups ask this first. For an
// unknown place the arrow is neither turned nor moved.
bool knownPlace(int place) { return place >= 0 && place < 12; }

}  // namespace

CChatBubble* CChatBubble::create(const ChatBubbleData& data) {
  using Init = bool (CChatBubble::*)(const ChatBubbleData&);
  return engine::createWith<CChatBubble>(static_cast<Init>(&CChatBubble::init), data);
}

bool CChatBubble::init(const ChatBubbleData& data) {
  engine::Resources::ScopedCaller caller("CChatBubble::init");
  if (!engine::Sprite::init()) return false;
  // Lets the fade run on the bubble reach its children. The frame needs the same setting below to
  // pass it on to its own pieces.
  setCascadeOpacityEnabled(true);
  m_data = data;
  m_pBackground = CSprite9::create(frameOf(engine::Size(100, 100)));
  if (m_pBackground) {
    m_pBackground->setAnchorPoint(engine::Point(0, 0));
    m_pBackground->setCascadeOpacityEnabled(true);
    addChild(m_pBackground);
  }
  m_pArrow = engine::Sprite::create(kArrow);
  if (m_pArrow) {
    m_pArrow->setVisible(data.showArrow);
    addChild(m_pArrow);
  }
  setUpArrow();
  // Matches the frame's starting size, so the arrow is in place even if setContentSize is never
  // called.
  placeArrow(engine::Size(100, 100));
  if (data.lifetime > kLastingLifetime) runLifetime(data.lifetime, data.fade ? kFadeTime : 0);
  return true;
}

void CChatBubble::setUpArrow() {
  if (!m_pArrow || !knownPlace(m_data.arrowPlace)) return;
  const ArrowSetUp& setUp = kArrowSetUps[m_data.arrowPlace];
  m_pArrow->setAnchorPoint(setUp.anchor);
  m_pArrow->setFlipX(setUp.flipX);
  m_pArrow->setRotation(setUp.rotation);
}

void CChatBubble::placeArrow(const engine::Size& size) {
  if (!m_pArrow || !knownPlace(m_data.arrowPlace)) return;
  const float w = size.width;
  const float h = size.height;
  const float o = m_data.arrowOffset;
  // Middle places count the offset from the edge's middle, the others from the corner they are
  // named after. For a 200 x 100 bubble, place 9 with offset 0 gives (100, 16), and with offset 50
  // place 10 gives (50, 16) and place 11 gives (150, 16).
  const engine::Point places[12] = {
      {kInset, o + h / 2},     {kInset, h - o},     {kInset, o},
      {w - kInset, o + h / 2}, {w - kInset, h - o}, {w - kInset, o},
      {o + w / 2, h - kInset}, {o, h - kInset},     {w - o, h - kInset},
      {o + w / 2, kInset},     {o, kInset},         {w - o, kInset},
  };
  m_pArrow->setPosition(places[m_data.arrowPlace]);
}

void CChatBubble::setContentSize(const engine::Size& size) {
  engine::Sprite::setContentSize(size);
  // The frame is null if it could not be created; placeArrow makes the same check for the arrow.
  if (m_pBackground) m_pBackground->setContentSize(size);
  placeArrow(size);
}

// The close comes after both times together: lifetime 1 with a fade of 0.5 closes after 1.5 s. The
// voice bubble passes a fade of 0 and closes when its clip time is up.
void CChatBubble::runLifetime(float lifetime, float fadeTime) {
  runAction(engine::Sequence::create(
      engine::DelayTime::create(lifetime), engine::FadeOut::create(fadeTime),
      engine::CallFunc::create(this, callfunc_selector(CChatBubble::OnCloseEvent)), nullptr));
}

void CChatBubble::OnCloseEvent() {
  retain();  // the callback may release what holds the bubble
  if (m_closeCallback) m_closeCallback();
  // Comes after the callback, so the callback can still find the bubble under its parent.
  removeFromParentAndCleanup(true);
  // This may destroy the bubble, so no member may be used after it.
  release();
}

CTextChatBubble* CTextChatBubble::create(const ChatBubbleData& data, const std::string& text) {
  using Init = bool (CTextChatBubble::*)(const ChatBubbleData&, const std::string&);
  return engine::createWith<CTextChatBubble>(static_cast<Init>(&CTextChatBubble::init), data, text);
}

bool CTextChatBubble::init(const ChatBubbleData& data, const std::string& text) {
  // Must come first: it creates the frame, and the label added later is drawn over it.
  if (!CChatBubble::init(data)) return false;
  m_pLabel = engine::LabelTTF::create(text, "arial", 26);
  m_pLabel->setColor(engine::Color3B(111, 42, 9));
  m_pLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  m_pLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
  m_pLabel->setAnchorPoint(engine::Point(0, 0));
  m_pLabel->setPosition(engine::Point(16, 16));
  addChild(m_pLabel);
  const engine::Size text_size = m_pLabel->getContentSize();
  // The label sits 16 in from the lower left, and 32 more leaves the same margin on the far sides:
  // a text of 300 x 90 gives 332 x 122. The call also resizes the frame and moves the arrow.
  setContentSize(engine::Size(text_size.width + 32, text_size.height + 32));
  return true;
}

CVoiceChatBubble* CVoiceChatBubble::create(const VoiceChatBubbleData& data) {
  using Init = bool (CVoiceChatBubble::*)(const VoiceChatBubbleData&);
  return engine::createWith<CVoiceChatBubble>(static_cast<Init>(&CVoiceChatBubble::init), data);
}

bool CVoiceChatBubble::init(const VoiceChatBubbleData& data) {
  struct Look {
    const char* panel;
    const char* animation;
  };
  // Indexed by VoiceChatBubbleData::Place; the right side has its own animation and the other
  // three share one.
  static const Look kLooks[4] = {
      {"game/common/TableChat/voiceChatPanelLeft.png", "VoiceChatPanel"},
      {"game/common/TableChat/voiceChatRight.png", "VoiceChatPanel2"},
      {"game/common/TableChat/voiceChatPanelTop.png", "VoiceChatPanel"},
      {"game/common/TableChat/voiceChatPanelBottom.png", "VoiceChatPanel"},
  };
  // Checked before place is used as an index. The default duration of 0 is refused too, so the
  // caller has to set it.
  if (data.duration < 1 || data.place < 0 || data.place > 3) return false;
  engine::Resources::ScopedCaller caller("CVoiceChatBubble::init");
  // Calls Sprite's init, not CChatBubble's: the background and arrow pointers stay null and m_data
  // keeps its defaults. The settings given are in m_voice.
  if (!engine::Sprite::init()) return false;
  m_voice = data;
  const Look& look = kLooks[data.place];
  if (engine::Sprite* panel = engine::Sprite::create(look.panel)) {
    panel->setAnchorPoint(engine::Point(0, 0));
    panel->setPosition(engine::Point(0, 0));
    addChild(panel);
  }
  m_pAnimation = engine::Sprite::create();
  m_pAnimation->setAnchorPoint(engine::Point(0, 0));
  m_pAnimation->setPosition(engine::Point(0, 0));
  m_pAnimation->setFlipX(data.place == VoiceChatBubbleData::Right);
  if (engine::Animate* animate = Singleton<AnimatePacker>::getInstance()->getAnimate(look.animation))
    m_pAnimation->runAction(engine::RepeatForever::create(animate));
  else
    MyLog(kTag, "no animation %s: the voice bubble stays still", look.animation);
  addChild(m_pAnimation);
  setContentSize(engine::Size(120, 90));
  runLifetime(data.duration, 0);
  return true;
}

// Goes past CChatBubble's version, since there is no frame to resize or arrow to move.
void CVoiceChatBubble::setContentSize(const engine::Size& size) { engine::Sprite::setContentSize(size); }

CEFaceChatBubble* CEFaceChatBubble::create(const ChatBubbleData& data, int emojiId) {
  using Init = bool (CEFaceChatBubble::*)(const ChatBubbleData&, int);
  return engine::createWith<CEFaceChatBubble>(static_cast<Init>(&CEFaceChatBubble::init), data, emojiId);
}

bool CEFaceChatBubble::init(const ChatBubbleData& data, int emojiId) {
  // Skips CChatBubble's init, so no timer starts: the lifetime in data is stored but does not
  // remove the bubble.
  if (!engine::Sprite::init()) return false;
  m_data = data;
  m_nEmojiId = emojiId;
  return true;
}
