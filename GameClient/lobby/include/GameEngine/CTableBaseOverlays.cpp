// The overlay half of CTableBase: phrase, expression and voice chat with the
// hold-to-talk recording, the player card, and the timed-match and knock-out
// overlays. The widgets come from the table widget set (TableWidgets.h).
//
// Voice clip (MSG_TABLE_SPEAK_REQUEST field 1, MSG_TABLE_SPEAK_NOTIFY field 2): a
// 16-byte header of four little-endian 32-bit words (speaker's user id, duration
// in ms, clip serial, byte length), then the recording.
#include <cstdio>

#include "GameEngine/CSerializer.h"
#include "GameEngine/CTableBase.h"
#include "GameEngine/CTablePlayer.h"
#include "GameEngine/Catalogue.h"
#include "GameEngine/EnginePort.h"
#include "GameEngine/IAudioRecorder.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IUser.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/ServiceClock.h"
#include "GameEngine/TableOverlayState.h"
#include "GameEngine/TableWidgets.h"
#include "UI/TipDialog.h"
#include "UI/Toast.h"
#include "UI/WaitingLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "util/MyLog.h"
#include "util/SingletonObject.h"

namespace {

// Turns overlay messages and button presses into pop-ups, requests to the server and OnEvent...
// calls on the game. A handler parses its payload first and gives up if that fails; those that
// name a user then look up the seat and ignore users who are not at the table. m_overlay carries
// the state between calls: the recording flag, the last rank, the prizes, and the knock-out rule
// and state that later pop-ups read, so the order of assignments and pop-ups matters. A recording
// runs from AudioChatBegin to either AudioChatCancel or AudioChatFinished. A sign-up runs from
// SendKMatchSignUp through its reply to the prompt, which sends the enter request.
const char kLog[] = "TABLE";
// Pop-ups are added at this height so that they cover the voice button and the status panels,
// which are added without one.
const int kPanelZ = 1000;
const uint32_t kClipHeaderSize = 16;
const float kRecordingLimitSeconds = 10.0f;
// Applied twice: to the table's own clock when the recorder refuses a clip, and to the duration
// the recorder reports. 1000 ms passes, 999 ms does not.
const uint32_t kShortestClipMs = 1000;
const float kSignUpTimeoutSeconds = 3.0f;

// Puts the value together byte by byte, so neither the alignment of p nor the byte order of the
// machine matters: 10 27 00 00 gives 0x2710, or 10000. The caller must guarantee four readable
// bytes.
uint32_t ReadU32(const char* p) {
  const auto* b = reinterpret_cast<const uint8_t*>(p);
  // The bytes are unsigned and widened before the shift: a plain char of 0x80 or more could be
  // sign-extended over the higher bytes, and a promoted int could overflow at << 24.
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}

engine::Size WinSize() { return engine::Director::getInstance()->getWinSize(); }

void ToastAtCentre(engine::Node* parent, const char* text) {
  const engine::Size win = WinSize();
  CToast::makeText(parent, text, engine::Size(0, 0), engine::Point(win.width / 2, win.height / 2),
                   engine::Color3B(255, 240, 190), 26, 0, CToast::Vanish, 2.0f);
}

// The local day of a time: (time - the zone's offset west of UTC) / 86400.
int64_t LocalDay(int64_t seconds) { return (seconds - gameengine::TimeZoneWestSeconds()) / 86400; }

}  // namespace

// The listeners in these four groups capture this, so they must not outlive the table; they hang
// on the table's host, which is unlinked when the table leaves the stage. The handlers receive the
// raw payload and parse it themselves.
void CTableBase::RegisterOverlayCardListener() {
  ListenOpcode(trelon::MSG_ROLE_CARD_REPLY::kOpcode, [this](int64_t a) { OnRoleCard(a); });
}

void CTableBase::RegisterOverlayChatListeners() {
  ListenOpcode(trelon::MSG_TABLE_PHRASE_NOTIFY::kOpcode, [this](int64_t a) { OnPhrase(a); });
  ListenOpcode(trelon::MSG_TABLE_EXPRESSION_NOTIFY::kOpcode, [this](int64_t a) { OnExpression(a); });
  ListenOpcode(trelon::MSG_TABLE_SPEAK_NOTIFY::kOpcode, [this](int64_t a) { OnSpeak(a); });
}

void CTableBase::RegisterOverlayTimedMatchListeners() {
  ListenOpcode(trelon::MSG_MATCH_NOTIFY_RULES::kOpcode, [this](int64_t a) { OnMatchRules(a); });
  ListenOpcode(trelon::MSG_MATCH_NOTIFY_ROUND_END::kOpcode, [this](int64_t a) { OnMatchRoundEnd(a); });
}

void CTableBase::RegisterOverlayKMatchListeners() {
  ListenOpcode(trelon::MSG_KMATCH_NOTIFY_RULES::kOpcode, [this](int64_t a) { OnKMatchRules(a); });
  ListenOpcode(trelon::MSG_KMATCH_NOTIFY_SCORE::kOpcode, [this](int64_t a) { OnKMatchScore(a); });
  ListenOpcode(trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN::kOpcode, [this](int64_t a) { OnKMatchStageBegin(a); });
  ListenOpcode(trelon::MSG_KMATCH_NOTIFY_BE_OUT::kOpcode, [this](int64_t a) { OnKMatchOut(a); });
  ListenOpcode(trelon::MSG_KMATCH_NOTIFY_SCORE_CHANGE::kOpcode,
               [this](int64_t a) { OnKMatchScoreChange(a); });
  ListenOpcode(trelon::MSG_KMATCH_NOTIFY_PROMPT::kOpcode, [this](int64_t a) { OnKMatchPrompt(a); });
  ListenOpcode(trelon::MSG_KMATCH_SIGNUP_REPLY::kOpcode, [this](int64_t a) { OnKMatchSignUpReply(a); });
}

// ---- chat ----

void CTableBase::PumpChatDlg() {
  // A null list means the game supplies no phrases of its own; the other overload passes the
  // game's list. If the widget set returns no dialog, nothing is added.
  if (engine::Node* dialog = TableWidgets().CreatePhraseChatDlg(nullptr, -1000)) addChild(dialog, kPanelZ);
}

void CTableBase::PumpChatDlg(const std::vector<Phrase>& phrases) {
  if (engine::Node* dialog = TableWidgets().CreatePhraseChatDlg(&phrases, -1000)) addChild(dialog, kPanelZ);
}

void CTableBase::OnPhrase(int64_t a) {
  trelon::MSG_TABLE_PHRASE_NOTIFY notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  // The double cast keeps the low 32 bits of the field and reads them as signed, the form the seat
  // lookup takes: 0xFFFFFFFF becomes -1.
  ITablePlayer* player = GetTablePlayerById(static_cast<int32_t>(static_cast<uint32_t>(notify.userId)));
  // The text pointer belongs to notify and dies with this call, so a game that wants to keep the
  // text must copy it.
  if (player) OnEventPhraseChat(player, notify.phraseId, notify.text.c_str());
}

void CTableBase::OnExpression(int64_t a) {
  trelon::MSG_TABLE_EXPRESSION_NOTIFY notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  ITablePlayer* player = GetTablePlayerById(static_cast<int32_t>(static_cast<uint32_t>(notify.userId)));
  if (player) OnEventEFaceChat(player, notify.expressionId);
}

// ---- voice ----

engine::Node* CTableBase::CreateVoiceChatBtn(const engine::Point& point, const char* normalImage,
                                             const char* pressedImage) {
  // The overlay holds a single button, which the recording code later hands to StopVoiceRecord; a
  // second one would leave that code with the wrong button.
  if (m_overlay->voiceChatButton) return nullptr;
  // If either image is missing both are replaced, so a game's own picture is never paired with a
  // default one.
  if (!normalImage || !pressedImage) {
    normalImage = "game/common/TableChat/voiceChatBtn.png";
    pressedImage = "game/common/TableChat/voiceChatBtn1.png";
  }
  // The button only reports what the finger did; the three AudioChat... calls do the work, and an
  // event other than these three is ignored.
  engine::Node* button = TableWidgets().CreateVoiceChatButton(normalImage, pressedImage, [this](int event) {
    if (event == VOICE_PRESSED) {
      AudioChatBegin();
    } else if (event == VOICE_CANCELLED) {
      AudioChatCancel();
    } else if (event == VOICE_RELEASED) {
      AudioChatFinished();
    }
  });
  if (!button) return nullptr;
  button->setAnchorPoint(engine::Point(0.5f, 0.5f));
  button->setPosition(point);
  addChild(button);
  // Stored only once the button exists, so after a failed creation a later call can try again.
  m_overlay->voiceChatButton = button;
  return button;
}

// Starts a recording for the seated local player. The recorder must start before the engine is
// told, the tip is shown and the recording flag is set; after a refusal none of these has
// happened, so a later cancel or release finds nothing to undo.
void CTableBase::AudioChatBegin() {
  ITablePlayer* local = GetTablePlayerById(static_cast<int32_t>(IUser::shareLocalUser()->getId()));
  if (!local) {
    ToastAtCentre(this, "在桌子上才能讲话哦！");
    return;
  }
  IAudioRecorder* recorder = IAudioRecorder::shareAudioRecorder();
  const uint32_t serial = recorder->CreateAudioFileSn();
  if (!recorder->StartRecorder(local->GetUserId(), serial)) {
    // The button still believes it is being held, so it is told that the recording is over. This
    // path passes false where the time limit passes true.
    TableWidgets().StopVoiceRecord(m_overlay->voiceChatButton.get(), false);
    return;
  }
  IGameEngine::shareGameEngine()->TableAudioChatBegin();
  OnPumpVoiceChatTip();
  m_overlay->recording = true;
  // When StopRecorder fails it hands over no usable duration, so AudioChatFinished needs this
  // start time to recognise a clip that was too short.
  m_overlay->recordingStartMs = gameengine::NowMilliseconds();
  // Both ways of ending a recording must unschedule this timer, or it would fire during the next
  // recording and cut that one short.
  scheduleOnce(schedule_selector(CTableBase::RecorderTimer), kRecordingLimitSeconds);
}

// At the limit of 10 s the recording is ended through the button, not by calling AudioChatFinished
// here. The flag stays set at this point; the cancel or finish call clears it.
void CTableBase::RecorderTimer(float) {
  if (m_overlay->recording) TableWidgets().StopVoiceRecord(m_overlay->voiceChatButton.get(), true);
}

void CTableBase::AudioChatCancel() {
  // A cancel with no running recording does nothing, for instance after a start the recorder
  // refused.
  if (!m_overlay->recording) return;
  unschedule(schedule_selector(CTableBase::RecorderTimer));
  m_overlay->recording = false;
  OnReleaseVoiceChatTip();
  IGameEngine::shareGameEngine()->TableAudioChatCancel();
  RecorderInfo dropped;
  // The recorder must be stopped even though its result is thrown away; no clip is built or sent
  // on this path.
  IAudioRecorder::shareAudioRecorder()->StopRecorder(dropped);
}

// Ends the recording, then packs, sends and plays the clip. The timer, flag, tip and engine are
// dealt with before the recorder is asked for its result, so each early return below leaves the
// table ready for the next recording.
void CTableBase::AudioChatFinished() {
  if (!m_overlay->recording) return;
  unschedule(schedule_selector(CTableBase::RecorderTimer));
  m_overlay->recording = false;
  OnReleaseVoiceChatTip();
  IGameEngine::shareGameEngine()->TableAudioChatFinished();
  IAudioRecorder* recorder = IAudioRecorder::shareAudioRecorder();
  RecorderInfo info;
  if (!recorder->StopRecorder(info)) {
    // The recorder refuses a clip of 999 ms and less without saying why: the
    // table's own count tells the player.
    if (gameengine::NowMilliseconds() - m_overlay->recordingStartMs < kShortestClipMs) {
      ToastAtCentre(this, "说话时间太短！");
    }
    return;
  }
  if (info.duration < kShortestClipMs) {
    ToastAtCentre(this, "说话时间太短！");
    return;
  }
  AudioFile contents;
  // The recording is fetched by the user id and serial that StopRecorder reported, not by values
  // remembered from the start.
  if (!recorder->GetRecorderContext(info.userId, info.serial, contents)) return;
  const uint32_t length = static_cast<uint32_t>(contents.bytes.size());
  CSerializer clip;
  // The order of the writes is the wire format and must match the offsets 0, 4, 8 and 12 read in
  // OnSpeakClip. Room is reserved for header and recording together: 3200 bytes of sound need
  // 3216. Any failed write drops the clip before anything is sent.
  if (!clip.PreWrite(kClipHeaderSize + length) || !clip.WriteU32(static_cast<uint32_t>(info.userId)) ||
      !clip.WriteU32(info.duration) || !clip.WriteU32(info.serial) || !clip.WriteU32(length) ||
      !clip.Write(contents.bytes.data(), length)) {
    return;
  }
  trelon::MSG_TABLE_SPEAK_REQUEST request;
  request.clip.Assign(clip.Start(), clip.Used());
  INetManage::shareNetMgr()->SendToTable(request);

  // The speaker hears the clip and sees it on the table like the others.
  trelon::MSG_TABLE_SPEAK_NOTIFY echo;
  echo.clip.Assign(clip.Start(), clip.Used());
  // The echo does not wait for the server and takes the same path as a received clip, so a change
  // to OnSpeakClip also changes how speakers hear themselves.
  OnSpeakClip(echo.clip.Get());
}

void CTableBase::OnSpeak(int64_t a) {
  trelon::MSG_TABLE_SPEAK_NOTIFY notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  // Field 1 is not read: servers leave it unset, and our own echo does too.
  OnSpeakClip(notify.clip.Get());
}

// Checks a clip, stores it and plays it at the speaker's seat. It serves both clips from the
// server and the speaker's own echo.
void CTableBase::OnSpeakClip(const std::string& clip) {
  // Must come before the header is read, since the reads below touch bytes 0 to 15. A clip of
  // exactly 16 bytes is refused too, because it carries no recording.
  if (clip.size() <= kClipHeaderSize) return;
  // The header's speaker says whose seat plays the clip and whose cache holds it.
  const int32_t userId = static_cast<int32_t>(ReadU32(clip.data()));
  const uint32_t duration = ReadU32(clip.data() + 4);
  const uint32_t serial = ReadU32(clip.data() + 8);
  const uint32_t length = ReadU32(clip.data() + 12);
  ITablePlayer* player = GetTablePlayerById(userId);
  if (!player) return;
  // The check above keeps this subtraction from wrapping. Adding 16 to length instead could wrap
  // in 32 bits: 0xFFFFFFF8 + 16 gives 8 and would pass. With a clip of 116 bytes, 100 follow the
  // header: a length of 101 is dropped, while 90 is accepted and the last 10 bytes are left
  // unused.
  if (clip.size() - kClipHeaderSize < length) {
    MyLogError(kLog, "voice clip from %d announces %u bytes, holds %zu: dropped", userId, length,
               clip.size() - kClipHeaderSize);
    return;
  }
  IAudioRecorder* recorder = IAudioRecorder::shareAudioRecorder();
  recorder->StartSaveRecorder(userId, serial);
  // The clip has to be stored before playback is requested, because PlayVoiceChat gets only the
  // user id and serial, not the bytes. If saving fails, neither playback nor the game's event
  // follows.
  if (!recorder->SaveRecorder(userId, serial, length, 1, 0, length, clip.data() + kClipHeaderSize)) {
    MyLogError(kLog, "voice clip %u of %d not saved", serial, userId);
    return;
  }
  IGameEngine::shareGameEngine()->PlayVoiceChat(userId, serial);
  // The duration is the one announced in the header; it is not measured from the recording.
  OnEventAudioChat(player, static_cast<int32_t>(duration));
}

void CTableBase::OnPumpVoiceChatTip() {
  // One tip at a time: while the overlay holds one, a further call changes nothing.
  if (m_overlay->voiceChatTip) return;
  engine::Node* tip = TableWidgets().CreateVoiceChatTip();
  if (!tip) return;
  const engine::Size win = WinSize();
  tip->setScale(IGameEngine::shareGameEngine()->GetScreenScale());
  tip->setPosition(engine::Point(win.width / 2, win.height / 2));
  addChild(tip, kPanelZ);
  m_overlay->voiceChatTip = tip;
}

// Called by both cancel and finish. It works on the same reference that OnPumpVoiceChatTip tests,
// so the next recording can show a new tip.
void CTableBase::OnReleaseVoiceChatTip() { TableOverlayState::Drop(&m_overlay->voiceChatTip); }

// ---- player card ----

void CTableBase::PumpUserInfo(int32_t viewId, const engine::Point& point, int32_t flag) {
  ITablePlayer* player = GetTablePlayerByViewId(viewId);
  // An empty view shows nothing. The card itself is always built from the user id, so both entry
  // points share one path.
  if (player) PumpUserInfoByUserId(player->GetUserId(), point, flag);
}

// Shows the card at once from what the seat already knows, then asks the server for fresh figures.
// OnRoleCard stores the answer in the seated player, where the next card picks it up. True means
// the user is seated here, even if the widget set returned no card.
bool CTableBase::PumpUserInfoByUserId(int32_t userId, const engine::Point& point, int32_t flag) {
  ITablePlayer* player = GetTablePlayerById(userId);
  if (!player) return false;
  TableUserData data;
  data.userId = static_cast<uint32_t>(player->GetUserId());
  data.vip = player->IsVip();
  data.male = player->IsMale();
  data.nickName = player->GetNickName();
  data.headId = player->GetHead();
  data.localHead = player->GetLocalHead();
  data.gold = player->GetGold();
  data.score = player->GetQipaiScore();
  data.gamesPlayed = player->GetQipaiInnings();
  data.gamesWon = player->GetQipaiWin();
  data.gamesLost = player->GetQipaiLose();
  data.gamesDrawn = player->GetQipaiDraw();
  if (engine::Node* card = TableWidgets().CreateUserCard(data, point, flag, -1000)) addChild(card, kPanelZ);
  trelon::MSG_ROLE_CARD_REQUEST request;
  request.userId = static_cast<uint32_t>(userId);
  INetManage::shareNetMgr()->Send(1013u, request);
  return true;
}

void CTableBase::OnRoleCard(int64_t a) {
  trelon::MSG_ROLE_CARD_REPLY reply;
  if (!gameengine::ParseEventOrLog(a, reply)) return;
  // A negative result is a refusal: the seated player keeps the figures it had.
  if (reply.result.GetSigned() < 0) return;
  const trelon::TGD_ROLE_CARD& card = *reply.card;
  // The setters are called on CTablePlayer, not on the interface, so this cast relies on the seats
  // holding CTablePlayer objects. A null from the lookup stays null through the cast and is caught
  // below.
  auto* player = static_cast<CTablePlayer*>(
      GetTablePlayerById(static_cast<int32_t>(static_cast<uint32_t>(card.userId))));
  if (!player) return;
  player->SetQipaiScore(card.score);
  player->SetQipaiInnings(card.gamesPlayed);
  player->SetQipaiWin(card.gamesWon);
  player->SetQipaiLose(card.gamesLost);
  player->SetQipaiDraw(card.gamesDrawn);
}

// ---- timed points match ----

engine::Node* CTableBase::CreateMatchPanel(const engine::Point& point, const MatchResData& resources) {
  // Kept for OnMatchRoundEnd, which passes it to the award sheet; a game therefore has to create
  // its panel before the round ends. It is stored even when no panel comes back.
  m_overlay->matchAwardText = resources.awardGamePicture;
  engine::Node* panel =
      TableWidgets().CreateMatchStatusPanel(resources, [this](const MATCH_PROFILE& profile) {
        if (engine::Node* rules = TableWidgets().CreateMatchRulePanel(profile)) addChild(rules, kPanelZ);
      });
  if (!panel) return nullptr;
  panel->setScale(IGameEngine::shareGameEngine()->GetScreenScale());
  panel->setPosition(point);
  addChild(panel);
  return panel;
}

// Shows the rules of the match at most once per local day for each game, however often the server
// sends them.
void CTableBase::OnMatchRules(int64_t a) {
  trelon::MSG_MATCH_NOTIFY_RULES notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  char key[32];
  // Each game has its own entry, so seeing the rules in one does not silence another: game 5001
  // uses match_5001.
  std::snprintf(key, sizeof key, "match_%d", m_gameId);
  const int64_t now = gameengine::NowSeconds();
  const int64_t shown = gameengine::port::GetInt(key, 0);
  // Calendar days are compared, not a span of 24 hours. In a zone 8 hours east the offset is
  // -28800, so second 57599 falls on day 0 and second 57600 on day 1: the day turns at 16:00 UTC.
  // A missing entry reads as 0, long past, so the rules appear.
  if (LocalDay(shown) == LocalDay(now)) return;
  // Written before the panel is made, so the day counts as shown even if no panel can be created.
  gameengine::port::SetInt(key, static_cast<int>(now));
  gameengine::port::Flush();
  const MATCH_PROFILE profile = match::ProfileFrom(*notify.profile);
  if (engine::Node* rules = TableWidgets().CreateMatchRulePanel(profile)) addChild(rules, kPanelZ);
}

void CTableBase::OnMatchRoundEnd(int64_t a) {
  trelon::MSG_MATCH_NOTIFY_ROUND_END notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  std::vector<MATCH_COIN> prizes = kmatch::CoinsFrom(*notify.prizes);
  // No prizes means the player was not ranked: a toast replaces the award sheet, and the personal
  // state is not read.
  if (prizes.empty()) {
    const engine::Size win = WinSize();
    const float s = IGameEngine::shareGameEngine()->GetScreenScale();
    CToast::makeText(this, "比赛时间到，很抱歉您没有进入排名。\n请再接再厉！", engine::Size(0, 0),
                     engine::Point(win.width / 2, win.height / 2 - 100 * s), engine::Color3B(255, 240, 190),
                     26, 0, CToast::FadeRise, 2.0f);
    return;
  }
  const MATCH_PERSONAL_STATE state = match::StateFrom(*notify.state);
  if (engine::Node* award =
          TableWidgets().CreateMatchAward(m_gameId, m_overlay->matchAwardText, state, prizes)) {
    addChild(award, kPanelZ);
  }
}

// ---- knock-out match ----

engine::Node* CTableBase::CreateKMatchPanel(const engine::Point& point, const char* image) {
  // The rule and state are read when the panel is pressed, not when it is created, so the rules
  // show what the latest messages have left in the overlay.
  engine::Node* panel = TableWidgets().CreateKMatchStatusPanel(image, [this] {
    engine::Node* rules = TableWidgets().CreateKMatchRulePanel(m_overlay->kmatchRule, m_overlay->kmatchState);
    if (rules) addChild(rules, kPanelZ);
  });
  if (!panel) return nullptr;
  panel->setPosition(point);
  addChild(panel);
  return panel;
}

void CTableBase::OnKMatchRules(int64_t a) {
  trelon::MSG_KMATCH_NOTIFY_RULES notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  KMATCH_RULE& rule = m_overlay->kmatchRule;
  // The rule is kept for later use: the rule panel and the award sheet receive it whole, and the
  // share text takes the name from it.
  rule.name = notify.matchName.Get();
  rule.value = notify.field2;
  for (KMATCH_AWARD& award : kmatch::AwardsFrom(*notify.awards)) rule.awards.push_back(std::move(award));
}

// Records the new stage and, in stage 2, chooses the pop-up: round 1 gets the start screen, later
// rounds a tip followed by a second screen.
void CTableBase::OnKMatchStageBegin(int64_t a) {
  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  // A new stage ends the waiting, whether or not a pop-up follows, and even if the waiting tip is
  // still hidden.
  m_overlay->RemoveKMatchWaitingTip();
  KMATCH_STATE& state = m_overlay->kmatchState;
  kmatch::FillState(state, notify);
  if (state.stage == 2) {
    ITableWidgets& widgets = TableWidgets();
    if (state.round == 1) {
      if (engine::Node* start = widgets.CreateKMatchStart()) addChild(start, kPanelZ);
    } else {
      // The qualifiers list has one entry per round. With three entries, round 3 is the last and
      // leads to the final's start screen, while round 2 leads to the ordinary next-round tip.
      const bool lastRound = state.round == static_cast<int32_t>(state.qualifiers.size());
      // The screen after the pop-up shows this stage, as the pop-up did: not the
      // state as later messages have left it by the time the pop-up closes.
      engine::Node* tip = widgets.CreateKMatchTipWin(
          state, m_overlay->matchRank, [this, lastRound, given = state](engine::Node* shown) {
            if (shown) shown->removeFromParentAndCleanup(true);
            ITableWidgets& next = TableWidgets();
            engine::Node* follow =
                lastRound ? next.CreateKMatchFinalStart(given) : next.CreateKMatchTipNext(given);
            if (follow) addChild(follow, kPanelZ);
          });
      if (tip) addChild(tip, kPanelZ);
    }
  }
  // Set last because the tip above needs the rank from before this message: if the player was 12th
  // and is now 5th, the tip receives 12. It is stored for each stage, with or without a pop-up.
  m_overlay->matchRank = notify.rank;
}

void CTableBase::OnKMatchScore(int64_t a) {
  trelon::MSG_KMATCH_NOTIFY_SCORE notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  // Set before the seat lookup, so the game number advances even when the message names a user who
  // is not at this table.
  m_overlay->kmatchState.gameNumber = notify.gameNumber;
  auto* player = static_cast<CTablePlayer*>(
      GetTablePlayerById(static_cast<int32_t>(static_cast<uint32_t>(notify.userId))));
  if (!player) return;
  player->SetMatchScore(notify.score);
  // A match score has no event of its own: the game is told through its gold event and is expected
  // to redraw the player's figures.
  OnEventUserGoldUpdate(player);
}

void CTableBase::OnKMatchScoreChange(int64_t a) {
  trelon::MSG_KMATCH_NOTIFY_SCORE_CHANGE notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  auto* player = static_cast<CTablePlayer*>(
      GetTablePlayerById(static_cast<int32_t>(static_cast<uint32_t>(notify.userId))));
  if (!player) return;
  player->SetMatchScore(notify.score);
  OnEventUserGoldUpdate(player);
  FloatKMatchScoreChange(player, notify.change);
}

// Builds a sign picture and a number, then lets them rise from the player's spot. No reference is
// kept, since the label removes itself. Only a change above 0 counts as a gain; 0 takes the loss
// pictures.
void CTableBase::FloatKMatchScoreChange(ITablePlayer* player, int32_t change) {
  const bool gain = change > 0;
  engine::LayerRGBA* label = engine::LayerRGBA::create();
  if (!label) return;
  label->setCascadeOpacityEnabled(true);
  engine::Sprite* sign =
      engine::Sprite::create(gain ? "game/common/TableKMatch/jia.png" : "game/common/TableKMatch/jian.png");
  // The magnitude of INT32_MIN does not fit an int: printed from 64 bits.
  char digits[16];
  // Only the magnitude is printed, as the sign is a picture of its own: -250 gives "250". The
  // longest result, 2147483648, has ten digits and fits the buffer.
  std::snprintf(digits, sizeof digits, "%lld",
                static_cast<long long>(change < 0 ? -static_cast<int64_t>(change) : change));
  // The picture font has cells of 23 by 31 that begin at '0', so the text may hold digits only; a
  // minus sign comes before '0' and has no cell.
  engine::LabelAtlas* number = engine::LabelAtlas::create(
      digits, gain ? "game/common/TableKMatch/winNum.png" : "game/common/TableKMatch/loseNum.png", 23, 31,
      '0');
  float width = 0;
  if (sign) {
    sign->setAnchorPoint(engine::Point(0, 0));
    sign->setPosition(engine::Point(0, 0));
    label->addChild(sign);
    width += sign->getContentSize().width;
  }
  if (number) {
    number->setAnchorPoint(engine::Point(0, 0));
    // The digits start at a fixed 23, the place left for the sign, even if the sign picture could
    // not be loaded.
    number->setPosition(engine::Point(23, 0));
    label->addChild(number);
    width += number->getContentSize().width;
  }
  label->ignoreAnchorPointForPosition(false);
  // The anchor is a share of this size, so the width has to cover both parts for the label to be
  // centred on its spot: a sign of 23 and three digits of 23 each give 92.
  label->setContentSize(engine::Size(width, 31));
  label->setAnchorPoint(engine::Point(0.5f, 0.5f));
  label->setPosition(GetKMatchScorePos(player->GetViewId()));
  addChild(label);
  // The label rises 45 in half a second, stays for 3 s and is then removed, 3.5 s in all. The
  // closing nullptr ends the argument list and must stay.
  label->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Point(0, 45)),
                                            engine::DelayTime::create(3.0f), engine::RemoveSelf::create(),
                                            nullptr));
}

// Spots for up to four views, fixed distances from the window's edges or middle. In a window of
// 1136 by 640, view 1 gets (1083, 465) and view 2 gets (855, 580). Any other view falls to the
// origin, so games with more seats need their own version.
engine::Point CTableBase::GetKMatchScorePos(int32_t viewId) {
  const engine::Size win = WinSize();
  switch (viewId) {
    case 0:
      return engine::Point(53, 185);
    case 1:
      return engine::Point(win.width - 53, win.height / 2 + 145);
    case 2:
      return engine::Point(win.width / 2 + 287, win.height - 60);
    case 3:
      return engine::Point(53, win.height / 2 + 145);
    default:
      return engine::Point(0, 0);
  }
}

void CTableBase::OnKMatchOut(int64_t a) {
  trelon::MSG_KMATCH_NOTIFY_BE_OUT notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  m_overlay->RemoveKMatchWaitingTip();
  // Cleared before the pop-ups open, because their leave button calls SendLeaveSceneRequest, which
  // asks for confirmation while a match is running.
  m_inMatch = false;
  // Has to be stored before the pop-ups: the award sheet is built from it, and the losing tip
  // checks it when its award button is pressed.
  m_overlay->prizes = kmatch::CoinsFrom(*notify.prizes);
  if (notify.rank == 1) {
    PumpKMatchAward(1);
  } else {
    PumpKMatchLose(notify.rank);
  }
  // Set after the pop-up because PumpKMatchLose also passes the earlier rank. A player who was 5th
  // and goes out 7th gives the tip 7 and 5; by the time a button is pressed, the share text and
  // the award sheet read 7.
  m_overlay->matchRank = notify.rank;
}

// The tip reports its buttons as numbers: 0 leaves the room, 1 shares, 2 signs up again and 3
// opens the award sheet. PumpKMatchAward uses the same meanings for 0 to 2.
void CTableBase::PumpKMatchLose(int32_t rank) {
  engine::Node* tip = TableWidgets().CreateKMatchTipLose(m_overlay->kmatchState, rank, m_overlay->matchRank,
                                                         [this](int event, engine::Node* shown) {
                                                           switch (event) {
                                                             case 0:
                                                               SendLeaveSceneRequest();
                                                               break;
                                                             case 1:
                                                               KMatchShare();
                                                               break;
                                                             case 2:
                                                               if (shown)
                                                                 shown->removeFromParentAndCleanup(true);
                                                               SendKMatchSignUp();
                                                               break;
                                                             case 3:
                                                               // Without prizes the button does nothing and the tip
                                                               // stays open, so the player can still choose another
                                                               // one.
                                                               if (!m_overlay->prizes.empty()) {
                                                                 PumpKMatchAward(m_overlay->matchRank);
                                                                 if (shown)
                                                                   shown->removeFromParentAndCleanup(true);
                                                               }
                                                               break;
                                                             default:
                                                               break;
                                                           }
                                                         });
  if (tip) addChild(tip, kPanelZ);
}

void CTableBase::PumpKMatchAward(int32_t rank) {
  engine::Node* sheet = TableWidgets().CreateKMatchAward(m_overlay->kmatchRule, m_overlay->prizes, rank,
                                                         [this](int event, engine::Node* shown) {
                                                           if (event == 0) {
                                                             SendLeaveSceneRequest();
                                                           } else if (event == 1) {
                                                             KMatchShare();
                                                           } else if (event == 2) {
                                                             if (shown)
                                                               shown->removeFromParentAndCleanup(true);
                                                             SendKMatchSignUp();
                                                           }
                                                         });
  if (sheet) addChild(sheet, kPanelZ);
}

void CTableBase::KMatchShare() {
  char text[512];
  // The name and rank are taken from the overlay at the moment of sharing. The buffer bounds the
  // text, so a very long match name is cut.
  std::snprintf(text, sizeof text, "我在%s中荣获第%d名，还得到了系统奖品，小伙伴们都嫉妒死了！",
                m_overlay->kmatchRule.name.c_str(), m_overlay->matchRank);
  IGameEngine::shareGameEngine()->Share(text);
}

// Sends the sign-up and shows a waiting layer until the reply or the timeout removes it. It is
// reached from the losing tip and the award sheet, to enter the player again.
void CTableBase::SendKMatchSignUp() {
  const int32_t domain = IUser::shareLocalUser()->getDomainId();
  trelon::MSG_KMATCH_SIGNUP_REQUEST request;
  // The user's current domain id serves both as the address of the message and as the round being
  // signed up for.
  request.roundId = domain;
  INetManage::shareNetMgr()->Send(static_cast<uint32_t>(domain), 0u, 0u, request);
  // m_tipLayer holds one layer only, so the old one has to be released before the pointer is
  // overwritten.
  OnReleasePeizhuoTip();
  m_tipLayer = CWaitingLayer::create("报名中，请稍候...");
  if (m_tipLayer) addChild(m_tipLayer, kPanelZ);
  scheduleOnce(schedule_selector(CTableBase::KMatchSignUpTimeout), kSignUpTimeoutSeconds);
  // Tells OnKMatchPrompt that the player is waiting at this table, so the coming prompt enters the
  // match directly instead of being offered in the list.
  m_overlay->signUpPending = true;
}

void CTableBase::KMatchSignUpTimeout(float) {
  OnReleasePeizhuoTip();
  CTipDialog::popupWithOK(this, "报名超时了，请重试...", nullptr, kPanelZ, 0, 0);
}

void CTableBase::OnKMatchSignUpReply(int64_t a) {
  trelon::MSG_KMATCH_SIGNUP_REPLY reply;
  if (!gameengine::ParseEventOrLog(a, reply)) return;
  OnReleasePeizhuoTip();
  // Stopped for success and failure alike; otherwise the timeout dialog would appear up to 3 s
  // later although the server has answered. A reply that does not parse returns earlier and leaves
  // the timer running.
  unschedule(schedule_selector(CTableBase::KMatchSignUpTimeout));
  const int32_t code = reply.result.GetSigned();
  if (code < 0) {
    std::string text;
    if (code == trelon::RESULT_GOLD_TOO_LOW) {
      text = "您的随身金币不足，报名失败。";
    } else if (code == trelon::RESULT_KMATCH_NO_ROUND) {
      text = "报名失败, 未找到比赛场次。";
    } else {
      char buffer[64];
      // The code is printed as unsigned hexadecimal so that negative values keep their full bit
      // pattern: -1 appears as ffffffff.
      std::snprintf(buffer, sizeof buffer, "报名失败, ERRORCODE=%08x", static_cast<uint32_t>(code));
      text = buffer;
    }
    CTipDialog::popupWithOK(
        this, text.c_str(),
        [this](CTipDialog::EventType event) {
          // After a refusal, confirming the dialog leaves the room. The timeout dialog has no such
          // callback and lets the player stay.
          if (event == CTipDialog::OK) SendLeaveSceneRequest();
        },
        0, 0, 0);
    return;
  }
  // The shared room list remembers the sign-up until OnKMatchPrompt takes it out again when the
  // match calls its players.
  Kestov::SingletonObjectT<RoomList>::instance().MatchSignup(m_gameId, reply.roundId, reply.startTime,
                                                             reply.signedCount);
  PumpKMatchWaiting();
}

// A match the user signed up for is starting. Depending on where the player stands, the table
// enters it at once, ignores the message or adds it to a list of matches to choose from.
void CTableBase::OnKMatchPrompt(int64_t a) {
  trelon::MSG_KMATCH_NOTIFY_PROMPT notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  // Done before the cases are told apart, since the sign-up is used up in all of them.
  Kestov::SingletonObjectT<RoomList>::instance().MatchSignoff(notify.gameId, notify.roundId);
  if (m_overlay->signUpPending) {
    // Cleared here so that only one prompt is answered by entering directly; a later one goes
    // through the checks below.
    m_overlay->signUpPending = false;
    m_inMatch = true;
    SendKMatchEnter(notify.roundId, notify.gameId);
    return;
  }
  // The user is already in the domain of this match, so there is nothing to offer.
  if (IUser::shareLocalUser()->getDomainId() == notify.roundId) return;
  ITableWidgets& widgets = TableWidgets();
  // The list is created on first need and reused while the overlay holds it, so several starting
  // matches collect in one pop-up. Choosing an entry sends the same enter request as the direct
  // path.
  if (!m_overlay->matchStartedStack) {
    engine::Node* stack = widgets.CreateKMatchTipMatch(
        [this](int32_t roundId, int32_t gameId) { SendKMatchEnter(roundId, gameId); });
    if (!stack) return;
    addChild(stack, kPanelZ);
    m_overlay->matchStartedStack = stack;
  }
  widgets.AddKMatchTipMatchItem(m_overlay->matchStartedStack.get(), notify.matchName.Get(), notify.roundId,
                                notify.gameId);
}

void CTableBase::SendKMatchEnter(int32_t roundId, int32_t gameId) {
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  request.roundId = roundId;
  request.gameId = gameId;
  INetManage::shareNetMgr()->Send(1003u, request);
}

void CTableBase::PumpKMatchWaiting() {
  if (GetGameType() != 1) return;
  ShowKMatchWaitingTip("game/common/TableKMatch/matchTip1.png", false);
}

void CTableBase::PumpKMatchWaitingNext() {
  if (GetGameType() != 1) return;
  ShowKMatchWaitingTip("game/common/TableKMatch/matchTip2.png", true);
}

void CTableBase::ShowKMatchWaitingTip(const char* text, bool later) {
  // Only one waiting tip exists at a time: the text for the next stage replaces the one shown
  // after signing up.
  m_overlay->RemoveKMatchWaitingTip();
  engine::Sprite* tip = engine::Sprite::create("game/common/TableKMatch/matchTipBK.png");
  if (!tip) return;
  const engine::Size win = WinSize();
  tip->setPosition(engine::Point(win.width / 2, win.height / 2));
  // If the words cannot be loaded, the background is still shown on its own.
  if (engine::Sprite* words = engine::Sprite::create(text)) {
    const engine::Size size = tip->getContentSize();
    words->setPosition(engine::Point(size.width / 2, size.height / 2));
    tip->addChild(words);
  }
  // The delayed tip is added and recorded at once but stays hidden for 3 s. A new stage or an
  // elimination within that time can therefore remove it before it is ever seen.
  if (later) {
    tip->setVisible(false);
    tip->runAction(
        engine::Sequence::create(engine::DelayTime::create(3.0f), engine::Show::create(), nullptr));
  }
  addChild(tip, kPanelZ);
  m_overlay->kmatchWaitingTip = tip;
}
