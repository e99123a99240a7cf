// CAsynUserHead: a player's 150 x 150 avatar, filled in when its picture is
// at hand.
//
// A head id that is not a non-zero decimal number shows "common/defaultHead.png"
// at once and never asks the agent. Otherwise the head shows its local file
// when that loads; else it asks the agent to download the head and shows the
// default head when nothing has arrived 0.5 s later. The agent's head-image-
// ready event for the same id replaces whatever is shown, also a default head
// shown meanwhile. The agent listener is tied to the head's weak host, so a
// head destroyed before the download ends is never called.
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "util/EventDispatcher.h"

class CAsynUserHead : public engine::Sprite {
 public:
  static CAsynUserHead* create(const char* headId, const char* localPath);

  ~CAsynUserHead() override;

  using engine::Sprite::init;
  virtual bool init(const char* headId, const char* localPath);
  // Shows the image file; false for a null path or a file that cannot be read.
  bool initWithLocal(const char* path);
  void OnHeadCallback(const char* headId, const char* path);
  void OnHeadTimeout(float dt);

  const std::string& GetHeadId() const { return m_strHeadId; }
  bool IsLoaded() const { return m_bLoaded; }

  static const char* const kDefaultHead;  // "common/defaultHead.png"

 private:
  bool showImage(const char* path);
  void showDefaultHead();

  std::string m_strHeadId;
  bool m_bLoaded = false;
  Kestov::WeakHost m_weakHost;
};
