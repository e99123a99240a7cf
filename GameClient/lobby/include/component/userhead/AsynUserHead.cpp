/*
 * Shows a player's picture from a local file, from a download, or as a default image. init picks
 * the path; a download ends in OnHeadCallback, or in OnHeadTimeout when it is slow, and both draw
 * through a texture from the cache.
 */
#include "component/userhead/AsynUserHead.h"

#include <cstdlib>

#include "GameEngine/IAgent.h"
#include "util/ClientEvents.h"
#include "util/MyLog.h"

namespace {

const char kTag[] = "CAsynUserHead";
const engine::Rect kHeadRect(0, 0, 150, 150);
constexpr float kDownloadWait = 0.5f;

}  // namespace

const char* const CAsynUserHead::kDefaultHead = "common/defaultHead.png";

CAsynUserHead* CAsynUserHead::create(const char* headId, const char* localPath) {
  using Init = bool (CAsynUserHead::*)(const char*, const char*);
  return engine::createWith<CAsynUserHead>(static_cast<Init>(&CAsynUserHead::init), headId, localPath);
}

CAsynUserHead::~CAsynUserHead() { m_weakHost.Unlink(); }

bool CAsynUserHead::init(const char* headId, const char* localPath) {
  m_strHeadId = headId ? headId : "";
  engine::Sprite::init();
  // Null, "abc" and "0" all give 0 here, while "12ab" counts as 12.
  if (std::atoi(m_strHeadId.c_str()) == 0) {
    showDefaultHead();
    return true;
  }
  // Registered before the request, so that even a quick answer is heard.
  IAgent::sharedAgent()->AddListener(
      Kestov::AGENT_EVENT_HEAD_IMAGE_READY,
      [this](int32_t, int32_t, int64_t a, int64_t) {
        // The argument carries the address of the image record, and zero means there is none.
        if (!a) return;
        const AgentHeadImage& image = *reinterpret_cast<const AgentHeadImage*>(a);
        OnHeadCallback(image.first.c_str(), image.second.c_str());
      },
      &m_weakHost, 0);
  if (initWithLocal(localPath)) return true;
  IAgent::sharedAgent()->AsynRequestHead(m_strHeadId.c_str());
  scheduleOnce(schedule_selector(CAsynUserHead::OnHeadTimeout), kDownloadWait);
  return true;
}

bool CAsynUserHead::initWithLocal(const char* path) {
  if (!path || !showImage(path)) return false;
  m_bLoaded = true;
  return true;
}

void CAsynUserHead::OnHeadCallback(const char* headId, const char* path) {
  // The event is raised for other players' heads too, so the id decides.
  if (!headId || m_strHeadId != headId) return;
  MyLog(kTag, "CAsynUserHead callback %s - %s", headId, path ? path : "");
  // An unreadable file leaves the timeout scheduled, and the default head can still appear.
  if (!path || !showImage(path)) return;
  unschedule(schedule_selector(CAsynUserHead::OnHeadTimeout));
  m_bLoaded = true;
}

void CAsynUserHead::OnHeadTimeout(float) {
  if (!m_bLoaded) showDefaultHead();
}

bool CAsynUserHead::showImage(const char* path) {
  engine::Image* image = new engine::Image();
  const bool read = image->initWithImageFile(path);
  engine::Texture2D* texture = read ? engine::TextureCache::getInstance()->addUIImage(image, "") : nullptr;
  // Drops the reference from new on both the good and the failed path.
  image->release();
  if (!texture) return false;
  setTexture(texture);
  setTextureRect(kHeadRect);
  return true;
}

// m_bLoaded stays false, as this is not the player's own picture.
void CAsynUserHead::showDefaultHead() {
  engine::Resources::ScopedCaller caller("CAsynUserHead::OnHeadTimeout");
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kDefaultHead);
  if (!texture) return;  // logged as missing by the cache
  setTexture(texture);
  setTextureRect(kHeadRect);
}
