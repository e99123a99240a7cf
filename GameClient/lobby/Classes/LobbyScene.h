// CLobbyScene: the screen between games. It signs the player in, shows the three
// game categories, a category's games and a game's rooms, opens the lobby's
// panels, and takes the player into a room or a knock-out match.
//
// Screen states (kept in the global state, so that a lobby rebuilt on the way
// back from a table shows the screen of the last change):
//   0 main: three category buttons     1 mahjong games    2 poker games
//   3 casino games                     4 rooms of the current game
//
// Entering a room sends the enter-scene request to the lobby service and waits
// 5 s for the reply behind a waiting layer; a reply that comes later is still
// handled. A login that finds the player still seated at a table, or in a match
// scene, goes straight back to that game.
//
// Main thread only; the lobby dispatches the network manager's messages in its
// own per-frame update.
#pragma once

#include <functional>
#include <vector>

#include "GameEngine/IAgent.h"
#include "UI/WaitingLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "protocol/trelon_messages.h"
#include "util/EventDispatcher.h"

class CButtonWithRedSign;
class CShouChongLayer;
class CUserHead;
class TrumpetPanel;

class CLobbyScene : public KeyBackLayerT<engine::Layer>, private IAgentCallBack {
 public:
  enum LobbyState { State_Main = 0, State_Mahjong = 1, State_Poker = 2, State_Casino = 3, State_Rooms = 4 };
  // The argument of OnRoomClick.
  enum RoomBtnType { Btn_Mahjong = 0, Btn_Poker = 1, Btn_Casino = 2, Btn_Back = 3, Btn_Rooms = 4 };

  // How long an enter-scene request waits for its reply.
  static constexpr float kEnterSceneTimeout = 5.0f;

  // A scene holding a new, initialised lobby; null when it cannot be built.
  static engine::Scene* scene();
  ENGINE_CREATE_FUNC(CLobbyScene)

  // Registers the lobby with the loading scene's builder and with the network
  // manager (a logout shows a new lobby).
  static void RegisterLobbyScene();

  // What StartGame replaces the lobby with: by default the table scene of the
  // game (the stand-in table for a game not built); tests may record it instead
  // (an empty builder restores the default).
  using GameSceneBuilder = std::function<engine::Scene*(trelon::PID)>;
  static void SetGameSceneBuilder(GameSceneBuilder builder);

  CLobbyScene();
  ~CLobbyScene() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void onBackKeyClicked() override;

  void OnRoomClick(int type);
  void OnGameRoomClick(trelon::PID gameId);
  void EnterRoom(trelon::PID gameId, trelon::SceneGrade grade);
  void OnQuickStartClick();
  void StartGame(trelon::PID gameId);
  void GoLogin();

  void UpdateButtonSignState();
  void UpdateShouChongState();

  int32_t GetState() const { return m_nState; }
  trelon::PID GetCurrentGameId() const { return m_nGameId; }
  engine::Node* GetTopLayer() const { return m_pTopLayer; }
  engine::Node* GetBottomLayer() const { return m_pBottomLayer; }
  engine::Sprite* GetCenterLayer() const { return m_pCenterLayer; }
  CUserHead* GetUserHead() const { return m_pUserHead; }
  CButtonWithRedSign* GetZhushouButton() const { return m_pZhushouBtn; }
  CButtonWithRedSign* GetMissionButton() const { return m_pMissionBtn; }
  engine::Node* GetShouChongButton() const { return m_pShouChongBtn; }
  CShouChongLayer* GetShouChongLayer() const { return m_pShouChongLayer; }
  CWaitingLayer* GetWaitingLayer() const { return m_pWaitingLayer; }
  TrumpetPanel* GetTrumpetPanel() const { return m_pTrumpet; }
  const std::vector<engine::Node*>& GetDecorations() const { return m_decorations; }

 private:
  void InitRoomButton();
  void InitTop();
  void InitBottom();
  void AddCategoryButton(const char* file, const engine::Point& position, int type);
  void DecorateCategory(engine::Node* button, int index);
  engine::Node* AddDecoration(engine::Node* button, engine::Node* node, int zOrder = 0);
  void BackToGameList(trelon::PID gameId);
  void CreateShouChongBtn();
  void OnShouChongClick();
  void OnHeadClick();
  void OnLanheClick();
  void OpenSetting();
  void OpenZhushou();
  void OpenHuodong();
  void OpenMission();
  void OpenVip();
  void OpenShop();

  void OnLoginSuccess();
  void OnEnterSceneReply(const trelon::MSG_LOBBY_ENTER_SCENE_REPLY& reply);
  void OnEnterSceneTimeout(float dt);
  void OnMatchPrompt(const trelon::MSG_KMATCH_NOTIFY_PROMPT& prompt);
  void SendEnterScene(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST& request);
  void RemoveWaiting();
  void StartBKMusic(float dt);

  void OnAgentLoginSuccess() override { GoLogin(); }
  void OnAgentLoginFailed() override {}
  void OnAgentPaySuccess() override {}
  void OnAgentPayFailed() override {}

  Kestov::WeakHost m_weakHost;
  int32_t m_nState = State_Main;
  trelon::PID m_nGameId = 0;
  engine::Layer* m_pTopLayer = nullptr;
  engine::Layer* m_pBottomLayer = nullptr;
  engine::Sprite* m_pCenterLayer = nullptr;
  TrumpetPanel* m_pTrumpet = nullptr;
  CUserHead* m_pUserHead = nullptr;
  CButtonWithRedSign* m_pZhushouBtn = nullptr;
  CButtonWithRedSign* m_pMissionBtn = nullptr;
  engine::Node* m_pShouChongBtn = nullptr;
  CShouChongLayer* m_pShouChongLayer = nullptr;
  CWaitingLayer* m_pWaitingLayer = nullptr;
  std::vector<engine::Node*> m_decorations;
  bool m_bAgentRegistered = false;
  bool m_bListening = false;
};
