// The table base's overlays against the loopback server: voice clips both ways,
// phrases and expressions, the player card, the knock-out and timed-match
// overlays on the fake clock. The widgets are a recording set: the tests read
// what the table asked for and drive the widgets' callbacks by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameEngine/AudioClip.h"
#include "GameEngine/CTableBase.h"
#include "GameEngine/IUser.h"
#include "GameEngine/ServiceClock.h"
#include "GameEngine/TableWidgets.h"
#include "testkit/ProbeTable.h"
#include "testkit/GameTableEnv.h"
#include "UI/TipDialog.h"
#include "UI/Toast.h"
#include "UI/WaitingLayer.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"

namespace {

using testkit::GameTableEnv;

// Shows up as 7001 in the probe table's event texts.
const uint32_t kLocal = GameTableEnv::kLocalUserId;

// Every widget the table asks for, with the callbacks it gave.
class RecordingWidgets : public ITableWidgets {
 public:
  // One widget as the table ordered it. The counted reference keeps the node alive after the table
  // removes it, so a test can still ask for its parent. The number is whatever value the factory
  // method chose to record, such as a rank, a round or an amount.
  struct Made {
    std::string kind;
    engine::RefPtr<engine::Node> node;
    std::function<void(int, engine::Node*)> event;
    std::function<void()> plain;
    int32_t number = 0;
  };

  // Stands in for all the real widgets: a plain layer named after its kind. The record goes in
  // last, so a factory method that was given a callback can attach it through made.back() right
  // after the call.
  engine::Node* Make(const std::string& kind, int32_t number = 0) {
    engine::Layer* layer = engine::Layer::create();
    layer->setName(kind);
    made.push_back({kind, layer, nullptr, nullptr, number});
    return layer;
  }
  // Searches from the newest record back, so a repeated pop-up yields its latest instance; null
  // means the table never asked for that kind.
  const Made* Last(const std::string& kind) const {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      if (it->kind == kind) return &*it;
    }
    return nullptr;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    // A number of 0 is left out, so a widget recorded without a number and one recorded with 0
    // both read as the bare kind.
    for (const Made& m : made) kinds.push_back(m.kind + (m.number ? " " + std::to_string(m.number) : ""));
    return kinds;
  }

  engine::Node* CreateSettingPanel(int) override { return Make("CTableSetting"); }
  engine::Node* CreatePhraseChatDlg(const std::vector<Phrase>* phrases, int) override {
    return Make("CPhraseChatDlg", phrases ? static_cast<int32_t>(phrases->size()) : 0);
  }
  engine::Node* CreateVoiceChatButton(const char*, const char*, std::function<void(int)> onEvent) override {
    // Kept so that a test can press, release and cancel the button by calling it.
    voiceEvent = onEvent;
    return Make("CVoiceChatButton");
  }
  void StopVoiceRecord(engine::Node*, bool send) override {
    ++stops;
    // Stopping with send set replays a release, so a recording ended by the table takes the same
    // path as one ended by the player's finger.
    if (send && voiceEvent) voiceEvent(VOICE_RELEASED);
  }
  engine::Node* CreateVoiceChatTip() override { return Make("CVoiceChatTip"); }
  engine::Node* CreateUserCard(const TableUserData& data, const engine::Point&, int32_t, int) override {
    // Copied, so a test can read what the card was filled with after the table's call has
    // returned.
    card = data;
    return Make("CTableUserCard");
  }
  engine::Node* CreatePrizeCoin(int32_t, int32_t amount) override { return Make("CPrizeCoin", amount); }
  engine::Node* CreateMatchStatusPanel(const MatchResData&,
                                       std::function<void(const MATCH_PROFILE&)>) override {
    return Make("CMatchStatusPanel");
  }
  engine::Node* CreateMatchRulePanel(const MATCH_PROFILE& p) override {
    return Make("CMatchRulePanel", p.players);
  }
  engine::Node* CreateMatchAward(int32_t, const std::string& text, const MATCH_PERSONAL_STATE& state,
                                 const std::vector<MATCH_COIN>&) override {
    awardText = text;
    return Make("CMatchAward", state.rank);
  }
  engine::Node* CreateKMatchStatusPanel(const char*, std::function<void()> onRules) override {
    engine::Node* node = Make("CKMatchStatusPanel");
    made.back().plain = onRules;
    return node;
  }
  engine::Node* CreateKMatchRulePanel(const KMATCH_RULE&, const KMATCH_STATE&) override {
    return Make("CKMatchRulePanel");
  }
  engine::Node* CreateKMatchStart() override { return Make("CKMatchStart"); }
  engine::Node* CreateKMatchTipWin(const KMATCH_STATE&, int32_t previousRank,
                                   std::function<void(engine::Node*)> onDone) override {
    engine::Node* node = Make("CKMatchTipWin", previousRank);
    // This callback takes just the node. It is wrapped to fit the common event form, and the event
    // number is dropped.
    made.back().event = [onDone](int, engine::Node* n) { onDone(n); };
    return node;
  }
  // Numbered by the round of the state they were given.
  engine::Node* CreateKMatchFinalStart(const KMATCH_STATE& state) override {
    return Make("CKMatchFinalStart", state.round);
  }
  engine::Node* CreateKMatchTipNext(const KMATCH_STATE& state) override {
    return Make("CKMatchTipNext", state.round);
  }
  engine::Node* CreateKMatchTipLose(const KMATCH_STATE&, int32_t rank, int32_t,
                                    std::function<void(int, engine::Node*)> onEvent) override {
    engine::Node* node = Make("CKMatchTipLose", rank);
    made.back().event = onEvent;
    return node;
  }
  engine::Node* CreateKMatchAward(const KMATCH_RULE&, const std::vector<MATCH_COIN>& prizes, int32_t rank,
                                  std::function<void(int, engine::Node*)> onEvent) override {
    prizeCount = prizes.size();
    engine::Node* node = Make("CKMatchAward", rank);
    made.back().event = onEvent;
    return node;
  }
  engine::Node* CreateKMatchTipMatch(std::function<void(int32_t, int32_t)> onEnter) override {
    // Holds the tip's enter callback; the names listed on the tip are gathered separately, one for
    // each item the table adds.
    enterMatch = onEnter;
    return Make("CKMatchTipMatch");
  }
  void AddKMatchTipMatchItem(engine::Node*, const std::string& name, int32_t, int32_t) override {
    reminders.push_back(name);
  }

  std::vector<Made> made;
  std::function<void(int)> voiceEvent;
  std::function<void(int32_t, int32_t)> enterMatch;
  TableUserData card;
  std::string awardText;
  size_t prizeCount = 0;
  std::vector<std::string> reminders;
  int stops = 0;
};

// Installs the recording widgets, seats the local player at a probe table through the loopback
// server and lets the tests act as the server. A typical test calls Seat, sends a notification
// with ServerSendsAndWait, then compares the probe's events, the widgets' kinds or the shown
// texts.
class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTableWidgets(&widgets);
    // Plays the part of the microphone: starting the recorder writes a finished file of 11 bytes
    // at the path the table chose, which is the content the sending test looks for.
    env.host.onStartRecorder = [](const std::string& path) {
      std::ofstream(path, std::ios::binary) << "#!AMR\nvoice";
    };
  }
  // The widget set is reached through a global pointer, which must not outlast the fixture's own
  // member.
  void TearDown() override { SetTableWidgets(nullptr); }

  // Registers the probe game with the seating's chair count, seats the player and returns the
  // running table, or null when the seating fails. The events of sitting down are taken out here,
  // so the tests can compare complete event lists of their own.
  ProbeTable* Seat(const TableSeating& seating) {
    RegisterProbeModule(5002, seating.chairCount);
    if (!env.SeatAt(5002, seating)) return nullptr;
    ProbeTable* probe = ProbeTable::Running();
    if (probe) probe->TakeEvents();
    return probe;
  }

  // Builds a clip as it travels: a 16-byte header of four little-endian words, then the recording.
  // The length is passed apart from the bytes so that a test can make them disagree. A duration of
  // 1500 (0x05dc) becomes dc 05 00 00.
  static std::string Clip(uint32_t user, uint32_t duration, uint32_t serial, uint32_t length,
                          const std::string& bytes) {
    std::string clip;
    for (uint32_t word : {user, duration, serial, length}) {
      for (int i = 0; i < 4; ++i) clip.push_back(static_cast<char>(word >> (8 * i)));
    }
    return clip + bytes;
  }

  // A file that cannot be opened reads as an empty string, which is how the tests below check that
  // no clip was stored under a name.
  std::string ReadClipFile(int32_t user, uint32_t serial) {
    std::ifstream in(env.writableFolder() + gameengine::ClipFileName(user, serial), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Declared before the environment and so destroyed after it: a callback or reference still held
  // on the environment's side never outlives the widget set.
  RecordingWidgets widgets;
  GameTableEnv env;
};

// ---- voice ----

TEST_F(OverlayTest, AReceivedClipPlaysAtItsHeadersSpeakerWhenTheLengthsAddUp) {
  // Two opponents share the table, 8001 and 8002; 9999 in the cases below sits nowhere.
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 2));
  ASSERT_NE(probe, nullptr);
  // Field 1 of the notification is not read: unset, or naming someone else,
  // the header's speaker is the one who plays.
  struct Case {
    const char* name;
    uint32_t field1;
    std::string clip;
    std::vector<std::string> events;
  } cases[] = {
      {"16 bytes: no recording", 8001, Clip(8001, 1500, 1, 0, ""), {}},
      {"17 bytes, length 1", 8001, Clip(8001, 1500, 2, 1, "x"), {"audio 8001 1500"}},
      {"longer than the bytes", 8001, Clip(8001, 1500, 3, 9, "abc"), {}},
      {"a speaker nobody seats", 9999, Clip(9999, 1500, 4, 1, "x"), {}},
      {"a speaker nobody seats, field 1 seated", 8001, Clip(9999, 1500, 7, 1, "x"), {}},
      {"field 1 unset", 0, Clip(8002, 1500, 5, 1, "y"), {"audio 8002 1500"}},
      {"field 1 names another player", 8002, Clip(8001, 1800, 8, 1, "z"), {"audio 8001 1800"}},
      {"more bytes than the length", 8002, Clip(8002, 2000, 6, 2, "abcd"), {"audio 8002 2000"}},
  };
  // TakeEvents empties the list, so each case is judged on its own events, and an empty
  // expectation means that the clip was dropped.
  for (const Case& c : cases) {
    trelon::MSG_TABLE_SPEAK_NOTIFY notify;
    notify.field1 = c.field1;
    notify.clip = c.clip;
    ASSERT_TRUE(env.ServerSendsAndWait(notify));
    EXPECT_EQ(probe->TakeEvents(), c.events) << c.name;
  }
  // Files are named by speaker and serial, which is why each case has a serial of its own: this
  // one is 8001_2.amr.
  EXPECT_EQ(ReadClipFile(8001, 2), "x");
  EXPECT_EQ(ReadClipFile(8002, 5), "y");
  EXPECT_EQ(ReadClipFile(8001, 8), "z");
  // Four bytes came with a header length of 2, and what is stored is cut to those 2.
  EXPECT_EQ(ReadClipFile(8002, 6), "ab");
  // Each clip is filed under its header's speaker, never under field 1.
  EXPECT_EQ(ReadClipFile(8002, 8), "");
  // The clip with serial 7 named the seated 8001 in field 1 but had an unseated speaker in its
  // header, so nothing may be filed for 8001.
  EXPECT_EQ(ReadClipFile(8001, 7), "");
  EXPECT_EQ(probe->staleEvents, 0);
}

TEST_F(OverlayTest, HoldingTheButtonRecordsAndSendsAClipOfASecondOrMore) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  ASSERT_NE(probe->CreateVoiceChatBtn(engine::Point(100, 100)), nullptr);
  EXPECT_EQ(probe->CreateVoiceChatBtn(engine::Point(100, 100)), nullptr);  // one per table
  const uint32_t speak = trelon::MSG_TABLE_SPEAK_REQUEST::kOpcode;

  // 999 ms: too short, nothing sent.
  widgets.voiceEvent(VOICE_PRESSED);
  EXPECT_NE(widgets.Last("CVoiceChatTip"), nullptr);
  // This moves the clock in milliseconds without running the table's timers, so the held time is
  // exact: one millisecond below the limit.
  env.clock.Advance(999);
  widgets.voiceEvent(VOICE_RELEASED);
  // The tip leaves the screen when the button is released, even though the clip is refused. The
  // recorded reference still keeps the node valid for this check.
  EXPECT_EQ(widgets.Last("CVoiceChatTip")->node->getParent(), nullptr);
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"toast:说话时间太短！"}));

  // 1000 ms: sent, and heard here at once.
  widgets.voiceEvent(VOICE_PRESSED);
  env.clock.Advance(1000);
  widgets.voiceEvent(VOICE_RELEASED);
  // The local player's own clip is reported before the server has answered anything.
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"audio 7001 1000"}));
  trelon::MSG_TABLE_SPEAK_REQUEST sent;
  ASSERT_TRUE(env.WaitForClient(&sent));
  const std::string& clip = sent.clip.Get();
  // A header of 16 bytes and the 11 bytes the fake recorder wrote.
  ASSERT_EQ(clip.size(), 16u + 11u);
  // 7001 is 0x1b59, lowest byte first. The size is given because the literal contains zero bytes.
  EXPECT_EQ(clip.substr(0, 4), std::string("\x59\x1b\x00\x00", 4));  // 7001
  EXPECT_EQ(clip.substr(4, 4), std::string("\xe8\x03\x00\x00", 4));  // 1000 ms
  // The recording's length, 11. The word before it, bytes 8 to 11, is the serial and is not
  // checked here.
  EXPECT_EQ(clip.substr(12, 4), std::string("\x0b\x00\x00\x00", 4));
  EXPECT_EQ(clip.substr(16), "#!AMR\nvoice");

  // Cancelled: nothing.
  widgets.voiceEvent(VOICE_PRESSED);
  // Three seconds would be long enough to send, so the cancel alone keeps the clip back.
  env.clock.Advance(3000);
  widgets.voiceEvent(VOICE_CANCELLED);
  widgets.voiceEvent(VOICE_RELEASED);  // a release after the cancel changes nothing
  // Lets everything under way arrive before counting, otherwise a wrongly sent clip might be
  // missed. The one request counted is the clip of 1000 ms.
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(speak), 1u);

  // Held on: the recording ends itself after 10 s and is sent.
  widgets.voiceEvent(VOICE_PRESSED);
  // Given in seconds, and this one does run the timers. At 9.9 s the limit is not reached; the
  // next step takes the total to 10.1 s.
  env.Advance(9.9);
  EXPECT_EQ(widgets.stops, 0);
  env.Advance(0.2);
  // The table stopped the recording itself through StopVoiceRecord, which replays the release and
  // so leads to the request awaited below.
  EXPECT_EQ(widgets.stops, 1);
  ASSERT_TRUE(env.WaitForClient(speak));
}

TEST_F(OverlayTest, SpeakingWithoutASeatIsRefused) {
  // The join request is swallowed: the player enters the table but never gets a seat.
  env.Answer(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>*) {});
  RegisterProbeModule(5002, 4);
  ASSERT_TRUE(env.EnterTable(5002, GameTableEnv::Opponents(4, 0, 0)));
  ProbeTable* probe = ProbeTable::Running();
  probe->CreateVoiceChatBtn(engine::Point(0, 0));
  widgets.voiceEvent(VOICE_PRESSED);
  // The refusal comes before any recording: no tip appears, and the recorder check below shows
  // that the host was not asked to start.
  EXPECT_EQ(widgets.Last("CVoiceChatTip"), nullptr);
  // The shown texts may include others from entering the table, so the toast is searched for and
  // not compared as a full list.
  std::vector<std::string> shown = env.Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "toast:在桌子上才能讲话哦！"), shown.end());
  EXPECT_TRUE(env.host.callsOf("StartRecorder").empty());
}

// ---- phrases, expressions, the player card ----

TEST_F(OverlayTest, PhrasesAndExpressionsReachTheGameOnlyFromSeatedPlayers) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  trelon::MSG_TABLE_PHRASE_NOTIFY phrase;
  phrase.userId = 8001u;
  phrase.phraseId = 3;
  phrase.text = "快点吧";
  ASSERT_TRUE(env.ServerSendsAndWait(phrase));
  // Nobody at the table has the id 5, so this phrase must leave no event; the expression for user
  // 0 further down is the same case.
  phrase.userId = 5u;
  ASSERT_TRUE(env.ServerSendsAndWait(phrase));
  trelon::MSG_TABLE_EXPRESSION_NOTIFY face;
  face.userId = kLocal;
  face.expressionId = 12;
  ASSERT_TRUE(env.ServerSendsAndWait(face));
  face.userId = 0u;
  ASSERT_TRUE(env.ServerSendsAndWait(face));
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"phrase 8001 3 快点吧", "face 7001 12"}));
  // Called without phrases the dialog is recorded as the bare kind; with a list of two it carries
  // the number 2.
  probe->PumpChatDlg();
  probe->PumpChatDlg(std::vector<Phrase>{{1, "一"}, {2, "二"}});
  EXPECT_EQ(widgets.Kinds(), (std::vector<std::string>{"CPhraseChatDlg", "CPhraseChatDlg 2"}));
}

TEST_F(OverlayTest, ThePlayerCardAsksForTheRecordAndTheReplyFillsIt) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 2));
  ASSERT_NE(probe, nullptr);
  // With two opponents the views 0 to 2 are taken and 3 is empty. Neither this call nor the
  // unknown user id below may open a card.
  probe->PumpUserInfo(3, engine::Point(0, 0), 0);  // an empty view
  EXPECT_FALSE(probe->PumpUserInfoByUserId(4242, engine::Point(0, 0), 0));
  EXPECT_TRUE(widgets.made.empty());
  probe->PumpUserInfo(2, engine::Point(10, 10), 1);
  ASSERT_NE(widgets.Last("CTableUserCard"), nullptr);
  // View 2 belongs to the second opponent. The card opens at once with the data the table already
  // has, and the request for the record follows.
  EXPECT_EQ(widgets.card.userId, 8002u);
  EXPECT_EQ(widgets.card.nickName, "对手2");
  trelon::MSG_ROLE_CARD_REQUEST request;
  ASSERT_TRUE(env.WaitForClient(&request));
  EXPECT_EQ(static_cast<uint32_t>(request.userId), 8002u);
  EXPECT_EQ(env.Sent(request.GetOpcode())[0].route, (loopback::Route{0, 0, 1013}));

  trelon::MSG_ROLE_CARD_REPLY reply;
  reply.card->userId = 8002u;
  reply.card->score = 77;
  reply.card->gamesPlayed = 10;
  reply.card->gamesWon = 6;
  reply.card->gamesLost = 3;
  reply.card->gamesDrawn = 1;
  // Sent back on the route the request used. The record ends up in the table's player object,
  // where later cards can find it; the 10 games are the 6 won, 3 lost and 1 drawn.
  ASSERT_TRUE(env.ServerSendsAndWait(reply, loopback::Route{0, 0, 1013}));
  ITablePlayer* player = probe->GetTablePlayerById(8002);
  EXPECT_EQ(player->GetQipaiScore(), 77);
  EXPECT_EQ(player->GetQipaiInnings(), 10);
  EXPECT_EQ(player->GetQipaiWin(), 6);
  EXPECT_EQ(player->GetQipaiLose(), 3);
  EXPECT_EQ(player->GetQipaiDraw(), 1);
}

// ---- knock-out match ----

TEST_F(OverlayTest, AKnockOutScoreChangeFloatsUpBesideThePlayerAndGoes) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  trelon::MSG_KMATCH_NOTIFY_SCORE_CHANGE change;
  change.userId = kLocal;
  // Zero is the edge between gain and loss, and it is drawn as a loss would be, with the minus
  // sign.
  change.change = 0;
  change.score = 300;
  ASSERT_TRUE(env.ServerSendsAndWait(change));
  // The new score is reported to the game together with the player's gold, in one event.
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"gold 7001 100000 score 300"}));
  // The counted reference keeps the label valid after its removal, so its parent can be checked at
  // the end.
  engine::RefPtr<engine::Node> label;
  for (engine::Node* child : probe->getChildren()) {
    // The label has no name to search for, so it is recognised by its shape: a coloured layer with
    // exactly two children, the sign and the digits.
    if (child->getChildrenCount() == 2 && dynamic_cast<engine::LayerRGBA*>(child)) label = child;
  }
  ASSERT_NE(label.get(), nullptr);
  auto* sign = dynamic_cast<engine::Sprite*>(label->getChildren()[0]);
  auto* digits = dynamic_cast<engine::LabelAtlas*>(label->getChildren()[1]);
  ASSERT_NE(sign, nullptr);
  ASSERT_NE(digits, nullptr);
  EXPECT_EQ(digits->getString(), "0");  // no gain: the minus sign
  EXPECT_EQ(label->getPosition(), engine::Point(53, 185));
  env.Advance(0.5);
  // Half a second carries it up by 45, from 185 to 230, with x unchanged.
  EXPECT_EQ(label->getPosition(), engine::Point(53, 230));
  env.Advance(3.1);
  // After 3.6 s in all the label has removed itself from the table.
  EXPECT_EQ(label->getParent(), nullptr);
  // A table of four has the views 0 to 3, so 4 is out of range and yields the origin. View 1,
  // below, gives (971, 529).
  EXPECT_EQ(probe->GetKMatchScorePos(4), engine::Point(0, 0));
  EXPECT_EQ(probe->GetKMatchScorePos(1), engine::Point(1024 - 53, 384 + 145));
}

TEST_F(OverlayTest, OutWithRankOneShowsTheAwardAndOtherwiseTheLosePopUp) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  trelon::MSG_KMATCH_NOTIFY_BE_OUT out;
  // The winner goes straight to the award; no losing pop-up comes first.
  out.rank = 1;
  ASSERT_TRUE(env.ServerSendsAndWait(out));
  EXPECT_EQ(widgets.Kinds(), (std::vector<std::string>{"CKMatchAward 1"}));

  out.rank = 5;  // without prizes: the pop-up's timer opens nothing
  ASSERT_TRUE(env.ServerSendsAndWait(out));
  const RecordingWidgets::Made* lose = widgets.Last("CKMatchTipLose");
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(lose->number, 5);
  // Event 3 is the pop-up's timer running out. The count stays at 2, the earlier award and this
  // pop-up, because there is no prize to show.
  lose->event(3, lose->node.get());
  EXPECT_EQ(widgets.made.size(), 2u);

  trelon::TGD_MATCH_COIN coin;
  coin.name = "岚禾券";
  coin.amount = 250;
  // The same message now carries one prize, which alone makes the difference: the timer opens the
  // award with rank 5.
  out.prizes->coins.push_back(coin);
  ASSERT_TRUE(env.ServerSendsAndWait(out));
  lose = widgets.Last("CKMatchTipLose");
  lose->event(3, lose->node.get());
  EXPECT_EQ(widgets.Kinds().back(), "CKMatchAward 5");
  EXPECT_EQ(widgets.prizeCount, 1u);
  // The pop-up is taken off the table when the award replaces it, and the player no longer counts
  // as being in the match.
  EXPECT_EQ(lose->node->getParent(), nullptr);
  EXPECT_FALSE(probe->IsInMatch());
}

TEST_F(OverlayTest, SigningUpAgainWaitsThreeSecondsThenSaysItTimedOut) {
  TableSeating seating = GameTableEnv::Opponents(4, 0, 1);
  // Seats the player at a match table, where signing up again applies.
  seating.sceneCategory = trelon::SCENE_CATEGORY_MATCH;
  ProbeTable* probe = Seat(seating);
  ASSERT_NE(probe, nullptr);
  // Takes the request without answering, so that the table's own time limit has to end the wait.
  env.Answer(trelon::MSG_KMATCH_SIGNUP_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>*) {});
  probe->SendKMatchSignUp();
  trelon::MSG_KMATCH_SIGNUP_REQUEST request;
  ASSERT_TRUE(env.WaitForClient(&request));
  // The sign-up names the scene the player is in as its round, and is routed to the same id.
  EXPECT_EQ(static_cast<int32_t>(request.roundId), static_cast<int32_t>(GameTableEnv::kDomainId));
  EXPECT_EQ(env.Sent(request.GetOpcode())[0].route, (loopback::Route{GameTableEnv::kDomainId, 0, 0}));
  std::vector<std::string> shown = env.Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "waiting:报名中，请稍候..."), shown.end());
  env.Advance(3.0);
  // Both halves matter: the waiting layer has to go, or it would stay over the table, and the
  // dialog has to say why.
  shown = env.Shown();
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "waiting:报名中，请稍候..."), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "dialog:报名超时了，请重试..."), shown.end());
}

TEST_F(OverlayTest, ASignUpRefusalSaysWhy) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  struct Case {
    // Known codes have a text of their own. The last row is a code without one, and its value is
    // printed in lower-case hexadecimal so that it can be reported.
    uint32_t code;
    const char* text;
  } cases[] = {
      {0x83031003u, "dialog:您的随身金币不足，报名失败。"},
      {0x83031b05u, "dialog:报名失败, 未找到比赛场次。"},
      {0x8303ffffu, "dialog:报名失败, ERRORCODE=8303ffff"},
  };
  for (const Case& c : cases) {
    trelon::MSG_KMATCH_SIGNUP_REPLY reply;
    reply.result = c.code;
    // The table has not signed up in this test, so the reply is handled whenever it arrives,
    // without a pending request.
    ASSERT_TRUE(env.ServerSendsAndWait(reply, loopback::Route{0, 0, 1003}));
    std::vector<std::string> shown = env.Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.text), shown.end()) << c.text;
  }
}

TEST_F(OverlayTest, AMatchStartEntersItWhenSignedUpAndOtherwiseReminds) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  trelon::MSG_KMATCH_NOTIFY_PROMPT prompt;
  prompt.roundId = 55;
  prompt.matchName = "午间赛";
  prompt.gameId = 5002;
  ASSERT_TRUE(env.ServerSendsAndWait(prompt, loopback::Route{0, 0, 1003}));
  prompt.matchName = "晚间赛";
  ASSERT_TRUE(env.ServerSendsAndWait(prompt, loopback::Route{0, 0, 1003}));
  // The second prompt adds a line to the reminder already open and does not stack another one on
  // top.
  EXPECT_EQ(widgets.Kinds(), (std::vector<std::string>{"CKMatchTipMatch"}));
  EXPECT_EQ(widgets.reminders, (std::vector<std::string>{"午间赛", "晚间赛"}));
  EXPECT_EQ(env.CountSent(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode), 1u);  // the one into this room

  // Signed up: the start takes the player there.
  env.Answer(trelon::MSG_KMATCH_SIGNUP_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>*) {});
  probe->SendKMatchSignUp();
  ASSERT_TRUE(env.ServerSendsAndWait(prompt, loopback::Route{0, 0, 1003}));
  // Entering takes several messages, so the loop is pumped until a second enter request has gone
  // out.
  ASSERT_TRUE(
      env.PumpUntil([&] { return env.CountSent(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode) == 2; }));
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST enter;
  // Index 1, because the request at 0 is the one that led to this table. The round and game in it
  // must be those of the prompt.
  loopback::Decode(env.Sent(enter.GetOpcode())[1], &enter);
  EXPECT_EQ(static_cast<int32_t>(enter.roundId), 55);
  EXPECT_EQ(static_cast<int32_t>(enter.gameId), 5002);
}

// A preliminary stage of three rounds (12, 6 and 3 advancing).
trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN PreliminaryStage() {
  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN stage;
  stage.stage = 2;
  // The number of entries tells the table how many rounds the stage has, and so which of them is
  // the last.
  for (int qualifiers : {12, 6, 3}) stage.advancing.push_back(qualifiers);
  return stage;
}

// Walks one player through the stage. Round 1 shows the start, a later round shows the win pop-up
// first, and closing that pop-up leads to the next-round screen or, in the last round, to the
// final.
TEST_F(OverlayTest, StageBeginsShowTheStartTheNextRoundAndTheFinal) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN stage = PreliminaryStage();
  stage.round = 1;
  stage.rank = 9;
  ASSERT_TRUE(env.ServerSendsAndWait(stage));
  stage.round = 2;
  stage.rank = 4;
  ASSERT_TRUE(env.ServerSendsAndWait(stage));
  const RecordingWidgets::Made* win = widgets.Last("CKMatchTipWin");
  ASSERT_NE(win, nullptr);
  // The pop-up is given the rank from round 1, not the 4 that came with round 2, so the table has
  // to remember the rank between stage messages.
  EXPECT_EQ(win->number, 9);  // the rank before this stage
  win->event(0, win->node.get());
  // Round 3 is the last of the three, so the screen after this pop-up is the final. The rank
  // remembered for it is the 4 of round 2.
  stage.round = 3;
  ASSERT_TRUE(env.ServerSendsAndWait(stage));
  win = widgets.Last("CKMatchTipWin");
  win->event(0, win->node.get());
  stage.stage = 4;  // no pop-up outside the preliminary
  ASSERT_TRUE(env.ServerSendsAndWait(stage));
  // The whole sequence is compared, so an extra pop-up from the last message, or a screen shown
  // twice, fails as well.
  EXPECT_EQ(widgets.Kinds(), (std::vector<std::string>{"CKMatchStart", "CKMatchTipWin 9", "CKMatchTipNext 2",
                                                       "CKMatchTipWin 4", "CKMatchFinalStart 3"}));
}

TEST_F(OverlayTest, TheScreenAfterAWinPopUpShowsTheStageThePopUpWasGiven) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN stage = PreliminaryStage();
  // Round 2 and then the final begin before round 2's pop-up closes; round 2's
  // pop-up is still followed by round 2's next-round screen, the final's by the final.
  stage.round = 2;
  ASSERT_TRUE(env.ServerSendsAndWait(stage));
  const RecordingWidgets::Made* second = widgets.Last("CKMatchTipWin");
  ASSERT_NE(second, nullptr);
  engine::Node* secondTip = second->node.get();
  // Copied out before the next stage message, since recording another widget may move the records
  // in the vector.
  const std::function<void(int, engine::Node*)> closeSecond = second->event;
  stage.round = 3;
  ASSERT_TRUE(env.ServerSendsAndWait(stage));
  // By now the table's current state is round 3. The pop-up must still lead to round 2, so its
  // callback has to carry the state it was created with and not look up the latest.
  closeSecond(0, secondTip);
  const RecordingWidgets::Made* final = widgets.Last("CKMatchTipWin");
  final->event(0, final->node.get());
  EXPECT_EQ(widgets.Kinds(), (std::vector<std::string>{"CKMatchTipWin", "CKMatchTipWin", "CKMatchTipNext 2",
                                                       "CKMatchFinalStart 3"}));
}

// ---- timed match ----

TEST_F(OverlayTest, TimedMatchRulesShowOncePerLocalDay) {
  // The function returns the seconds to add to local time to reach UTC, hence the negative sign
  // east of Greenwich. Fixing it keeps the day boundary independent of the machine's own zone.
  gameengine::SetTimeZoneForTest([] { return int64_t{-8 * 3600}; });  // UTC+8
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  trelon::MSG_MATCH_NOTIFY_RULES rules;
  rules.profile->rankedPlayers = 30;
  ASSERT_TRUE(env.ServerSendsAndWait(rules));
  // The same message on the same day opens nothing; the list below holds a single panel, numbered
  // with the 30 ranked players.
  ASSERT_TRUE(env.ServerSendsAndWait(rules));
  EXPECT_EQ(widgets.Kinds(), (std::vector<std::string>{"CMatchRulePanel 30"}));
  const int64_t local = gameengine::NowSeconds() + 8 * 3600;
  // What is left of the local day, less 40 seconds, in milliseconds. At 10:00 local time, 36000 s
  // into the day, that is 86400 - 36000 - 40 = 50360 s. Just before midnight the rules must still
  // stay hidden.
  env.clock.Advance((86400 - local % 86400 - 40) * 1000);  // 23:59:20
  ASSERT_TRUE(env.ServerSendsAndWait(rules));
  EXPECT_EQ(widgets.made.size(), 1u);
  env.clock.Advance(60 * 1000LL);  // 00:00:20: a new day
  // Less than 24 hours may have passed since the first showing, so it is the change of local date
  // that counts and not the time elapsed.
  ASSERT_TRUE(env.ServerSendsAndWait(rules));
  EXPECT_EQ(widgets.made.size(), 2u);
  // The time zone function is global, so it is put back for the tests that follow.
  gameengine::SetTimeZoneForTest(nullptr);
}

TEST_F(OverlayTest, ATimedRoundEndShowsTheAwardOrSaysThePlayerWasNotRanked) {
  ProbeTable* probe = Seat(GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  MatchResData resources;
  resources.awardGamePicture = "game/niuniu/NNmatchName.png";
  // The panel is created first because its resources supply the picture that the award is given
  // later.
  ASSERT_NE(probe->CreateMatchPanel(engine::Point(100, 700), resources), nullptr);
  trelon::MSG_MATCH_NOTIFY_ROUND_END end;
  // The rank is left unset, which means unranked: the player gets a toast and no award.
  ASSERT_TRUE(env.ServerSendsAndWait(end));
  std::vector<std::string> shown = env.Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "toast:比赛时间到，很抱歉您没有进入排名。\n请再接再厉！"),
            shown.end());
  // The same message with a rank and a prize opens the award, recorded with rank 3.
  end.state->rank = 3;
  end.prizes->coins.Add().name = "金币";
  ASSERT_TRUE(env.ServerSendsAndWait(end));
  EXPECT_EQ(widgets.Kinds().back(), "CMatchAward 3");
  // The text handed to the award is the picture path from the panel's resources, not anything from
  // the message.
  EXPECT_EQ(widgets.awardText, "game/niuniu/NNmatchName.png");
}

}  // namespace
