/*
 * Keeps a seated player's local head path in step with the agent's image downloads. The
 * constructor registers a callback that holds this player, so the destructor must unlink it before
 * the object goes.
 */
#include "GameEngine/CTablePlayer.h"

#include "GameEngine/EnginePort.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/IUser.h"
#include "protocol/trelon_types.h"
#include "util/ClientEvents.h"

CTablePlayer::CTablePlayer() {
  IAgent::sharedAgent()->AddListener(
      Kestov::AGENT_EVENT_HEAD_IMAGE_READY,
      [this](int32_t, int32_t, int64_t a, int64_t) { OnHeadImageReady(a); }, &m_weakHost, 0);
}

CTablePlayer::~CTablePlayer() { m_weakHost.Unlink(); }

int32_t CTablePlayer::GetHeadShowType() const {
  return IUser::shareLocalUser()->getSceneCategory() == trelon::SCENE_CATEGORY_MATCH ? 1 : 0;
}

void CTablePlayer::OnHeadImageReady(int64_t a) {
  const auto* image = reinterpret_cast<const AgentHeadImage*>(a);
  // Other players' images arrive through the same event, so only a match with the current head
  // counts.
  if (!image || m_head.empty() || image->first != m_head) return;
  // The file is only checked here; the seat loads it again when it shows it.
  if (gameengine::port::CanLoadImage(image->second)) m_localHead = image->second;
}
