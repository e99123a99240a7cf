// CMissionLayer: the missions panel: the local user's tasks with their
// progress, a claim button for a completed task and a share button for the
// share task (id 10). From the top: completed tasks waiting for their reward,
// tasks in progress, tasks whose reward was received, then the tasks of ids
// 9000 and above; each group by ascending display order.
//
// It asks the server for the tasks when it opens and shows the stored ones
// meanwhile; the network manager stores what the replies bring, the panel reads
// only the store.
#pragma once

#include <string>
#include <vector>

#include "LobbyPanel.h"
#include "protocol/trelon_messages.h"
#include "util/EventDispatcher.h"

class CMissionLayer : public CLobbyFullPanel {
 public:
  static constexpr int32_t kShareTask = 10;

  ENGINE_CREATE_FUNC(CMissionLayer)
  ~CMissionLayer() override;
  bool init() override;

  void DoRefresh();
  void updatePanels();
  engine::Node* createMissionItem(const trelon::TGD_TASK& task);
  void OnFinishClick(int32_t taskId);
  void OnShareClick();

  // Whether task a is shown above task b.
  static bool ShownBefore(const trelon::TGD_TASK& a, const trelon::TGD_TASK& b);
  // The reward amount as the row shows it (coupons in hundredths).
  static std::string RewardText(int32_t type, int32_t amount);

  engine::ScrollView* GetScrollView() const { return m_pScroll; }
  const std::vector<int32_t>& GetShownTaskIds() const { return m_shown; }

 private:
  Kestov::WeakHost m_weakHost;
  engine::ScrollView* m_pScroll = nullptr;
  std::vector<int32_t> m_shown;
};
