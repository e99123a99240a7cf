// Chat bubbles: what a player said, shown next to his seat. CTextChatBubble
// holds a phrase, CVoiceChatBubble a voice clip, CEFaceChatBubble an emoji (it
// shows nothing; no screen makes one); all are CChatBubbles.
//
// A bubble is a nine-slice frame with an arrow pointing at the speaker. The
// arrow place (0..11) picks its edge and its place along it (see ChatBubble.cpp
// for the table); the arrow offset moves it along the edge. With a lifetime
// above 0.1 s the bubble waits that long, fades out over 0.5 s (at once
// without fade) and removes itself, telling its close callback first; with a
// shorter lifetime it stays until its owner removes it. The caller scales,
// positions, anchors and adds it.
#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class CSprite9;

struct ChatBubbleData {
  int arrowPlace = 0;  // 0..11
  bool showArrow = true;
  float arrowOffset = 0;  // design units along the arrow's edge
  bool fade = true;
  float lifetime = 1.0f;  // seconds
};

class CChatBubble : public engine::Sprite {
 public:
  enum ArrowPlace {
    LeftMiddle = 0,
    LeftTop,
    LeftBottom,
    RightMiddle,
    RightTop,
    RightBottom,
    TopMiddle,
    TopLeft,
    TopRight,
    BottomMiddle,
    BottomLeft,
    BottomRight,
  };
  using CloseCallback = std::function<void()>;

  static CChatBubble* create(const ChatBubbleData& data);

  using engine::Sprite::init;
  virtual bool init(const ChatBubbleData& data);
  // Resizes the frame and moves the arrow for the size.
  void setContentSize(const engine::Size& size) override;
  virtual void OnCloseEvent();

  void SetCloseCallback(const CloseCallback& callback) { m_closeCallback = callback; }
  const ChatBubbleData& GetData() const { return m_data; }
  CSprite9* GetBackground() const { return m_pBackground; }
  engine::Sprite* GetArrow() const { return m_pArrow; }

 protected:
  void setUpArrow();
  void placeArrow(const engine::Size& size);
  void runLifetime(float lifetime, float fadeTime);

  ChatBubbleData m_data;
  CSprite9* m_pBackground = nullptr;
  engine::Sprite* m_pArrow = nullptr;
  CloseCallback m_closeCallback;
};

// A phrase: the text in "arial" 26 at 16 from the frame's lower left, the
// bubble 32 larger than the text each way.
class CTextChatBubble : public CChatBubble {
 public:
  static CTextChatBubble* create(const ChatBubbleData& data, const std::string& text);

  using CChatBubble::init;
  virtual bool init(const ChatBubbleData& data, const std::string& text);

  engine::LabelTTF* GetLabel() const { return m_pLabel; }

 private:
  engine::LabelTTF* m_pLabel = nullptr;
};

struct VoiceChatBubbleData {
  enum Place { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  int place = Left;
  float duration = 0;  // the clip's length in seconds
};

// A voice clip: a 120 x 90 panel by place with its playing animation, shown
// for the clip's length. A clip under 1 s, or a place outside 0..3, makes no
// bubble.
class CVoiceChatBubble : public CChatBubble {
 public:
  static CVoiceChatBubble* create(const VoiceChatBubbleData& data);

  using CChatBubble::init;
  virtual bool init(const VoiceChatBubbleData& data);
  // Only stores the size: the panel keeps its picture's.
  void setContentSize(const engine::Size& size) override;

  const VoiceChatBubbleData& GetVoiceData() const { return m_voice; }
  engine::Sprite* GetAnimationSprite() const { return m_pAnimation; }

 private:
  VoiceChatBubbleData m_voice;
  engine::Sprite* m_pAnimation = nullptr;
};

class CEFaceChatBubble : public CChatBubble {
 public:
  static CEFaceChatBubble* create(const ChatBubbleData& data, int emojiId);

  using CChatBubble::init;
  virtual bool init(const ChatBubbleData& data, int emojiId);

  int GetEmojiId() const { return m_nEmojiId; }

 private:
  int m_nEmojiId = 0;
};
