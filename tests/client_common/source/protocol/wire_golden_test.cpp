// Byte-exact encodings of the messages the server and the client must agree
// on. The expected bytes are written out by hand from the field tables, so a
// field number, an encoding or a member slipping in the description shows up
// here, whatever the runtime and the reference implementation agree on.
#include "protocol/trelon_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace trelon {
namespace {

using Bytes = std::vector<uint8_t>;

// Renders each byte as two uppercase hex digits and a space, so 0x0A becomes "0A ". The tests
// compare these strings rather than the vectors, which makes a failure print both encodings in a
// form that lines up with the tables below.
std::string Hex(const Bytes& bytes) {
  std::string out;
  // Two digits, the space and the terminating zero fill these four chars exactly; a longer format
  // needs a larger buffer, or snprintf cuts it off.
  char two[4];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02X ", b);
    out += two;
  }
  return out;
}

// Returns what the message writes, including the opcode if its type has one. The parameter is a
// mutable reference, so a const message has to be copied before it can be passed.
template <class M>
Bytes Encode(M& m) {
  Kestov::Serializer sr;
  EXPECT_TRUE(m.SerializeWithSR(sr));
  // The bytes are copied out here because the serializer, and the buffer it grew, end with this
  // function.
  return Bytes(sr.Start(), sr.Start() + sr.Used());
}

// Puts the opcode of M in front of hand-written field bytes, low byte first whatever the host's
// byte order. M appears in no parameter, so the caller has to name it.
template <class M>
Bytes WithOpcode(const Bytes& fields) {
  // Going through an unsigned type keeps the shifts free of sign extension.
  const uint32_t u = static_cast<uint32_t>(M::kOpcode);
  Bytes out = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
               static_cast<uint8_t>(u >> 24)};
  out.insert(out.end(), fields.begin(), fields.end());
  return out;
}

// The message encodes to exactly `fields` after its opcode, and those bytes
// parse into a message that encodes to them again.
template <class M>
void ExpectWire(M& m, const Bytes& fields) {
  // Works in both directions from one expected vector: first message to bytes, then bytes to a new
  // message and back to bytes. The second pass catches a field that is written correctly but read
  // into the wrong member or dropped.
  const Bytes want = WithOpcode<M>(fields);
  EXPECT_EQ(Hex(Encode(m)), Hex(want));
  M back;
  // A fatal assertion leaves just this helper, so the calling test carries on with its next
  // statement.
  ASSERT_TRUE(back.Unserialize(want.data(), want.data() + want.size()));
  EXPECT_EQ(Hex(Encode(back)), Hex(want));
}

// Decodes field bytes into a new message for tests that look at single members. It uses
// EXPECT_TRUE because the ASSERT forms need a function returning void; after a failure the caller
// therefore still gets a partly filled message.
template <class M>
M Parse(const Bytes& fields) {
  const Bytes bytes = WithOpcode<M>(fields);
  M m;
  EXPECT_TRUE(m.Unserialize(bytes.data(), bytes.data() + bytes.size()));
  return m;
}

// Each group starts with a tag, the field number shifted left by 3 plus the wire type: 0x08 is
// field 1 as a varint, 0x42 is field 8 with a length. Varints carry 7 bits per byte, low bits
// first, so 300 becomes AC 02.
TEST(Wire, LoginRequest) {
  MSG_LOBBY_LOGIN_REQUEST request;
  request.appId = 1001;
  request.clientCategory = 2;
  request.buildVersion = 300;
  request.configVersion = 7;
  request.userSn = "sn";
  // Two characters but six UTF-8 bytes; the length prefix 0x06 counts bytes. The source file must
  // stay in UTF-8 for this to match.
  request.equipmentId = "设备";
  // A negative plain integer is sign-extended to 64 bits before it is written, which is why field
  // 11 takes ten bytes after its tag.
  request.expectedSid = -1;
  request.lhAccount = "a";
  request.spreaderId = 128;
  request.regionId = 150;
  ExpectWire(request, {
                          0x08, 0xE9, 0x07,                                // 1 app id
                          0x10, 0x02,                                      // 2 client category
                          0x20, 0xAC, 0x02,                                // 4 build version
                          0x28, 0x07,                                      // 5 config version
                          0x42, 0x02, 's',  'n',                           // 8 user serial
                          0x4A, 0x06, 0xE8, 0xAE, 0xBE, 0xE5, 0xA4, 0x87,  // 9 device id
                          0x58, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // 11
                          0x62, 0x01, 'a',                                                   // 12 account
                          0x68, 0x80, 0x01,                                                  // 13 spreader
                          0x78, 0x96, 0x01,                                                  // 15 region
                      });
}

// Shared by the encoding and the decoding half of the test below. From field 16 on the tag itself
// needs two bytes: 16 << 3 | 2 is 130, written 82 01. Nested lengths must be kept in step by hand:
// the room takes 15 bytes (0x0F), and with its own tag and length the list takes 17 (0x11).
const Bytes kLoginReply = {
    0x1D, 0x04, 0x03, 0x02, 0x01,                                // 3 user id
    0x35, 0x00, 0xF1, 0x53, 0x65,                                // 6 server time
    0x52, 0x06, 0x0A, 0x02, 'U',  '1',  0x10, 0x02,              // 10 base info
    0x5A, 0x07, 0x0A, 0x05, 0x08, 0x01, 0x10, 0xF4, 0x03,        // 11 coins {1: 500}
    0x62, 0x07, 0x08, 0x03, 0x15, 0x00, 0x00, 0x00, 0x65,        // 12 VIP
    0x7A, 0x07, 0x08, 0x05, 0x20, 0x89, 0x27, 0x28, 0x09,        // 15 game state
    0x82, 0x01, 0x11, 0x0A, 0x0F,                                // 16 rooms, one room:
    0x08, 0x89, 0x27, 0x12, 0x01, 'r',  0x20, 0x01, 0x28, 0x64,  //   game, name, grade, base
    0x30, 0xE8, 0x07, 0x40, 0x02,                                //   min gold, kind
    0x8A, 0x01, 0x06, 0x08, 0x03, 0x10, 0x01, 0x18, 0x64,        // 17 check-in
    0x9A, 0x01, 0x04, 0x08, 0x01, 0x20, 0x01,                    // 19 flags (18 empty: absent)
};

TEST(Wire, LoginReplyAccepted) {
  MSG_LOBBY_LOGIN_REPLY reply;
  // Four different byte values make a swapped byte order visible; as a fixed32 this is written 04
  // 03 02 01.
  reply.userId = 0x01020304u;
  reply.serverTime = 1700000000u;
  reply.baseInfo->nickName = "U1";
  reply.baseInfo->sex = 2;
  // Indexing creates the entry. It travels as a small record of key 1 and value 2, here 08 01 10
  // F4 03 for {1: 500}.
  reply.coins->amountByCurrency[1] = 500;
  reply.vip->level = 3;
  reply.vip->expireTime = 0x65000000u;
  reply.gameState->domainId = 5;
  reply.gameState->gameId = 5001;
  reply.gameState->sceneCategory = 9;
  TGD_ROOM& room = reply.roomList->rooms.Add();
  room.gameId = 5001;
  room.name = "r";
  room.grade = 1;
  room.baseScore = 100;
  room.minGold = 1000;
  room.kind = 2;
  reply.checkIn->totalDays = 3;
  reply.checkIn->canCheckInToday = true;
  reply.checkIn->todayGold = 100;
  reply.flags->firstChargeOpen = true;
  reply.flags->assistantTip = true;
  ExpectWire(reply, kLoginReply);

  const MSG_LOBBY_LOGIN_REPLY back = Parse<MSG_LOBBY_LOGIN_REPLY>(kLoginReply);
  // The reply bytes hold no result field, and an absent number reads as 0, which is how an
  // accepted login looks on the wire.
  EXPECT_EQ(back.result.GetSigned(), 0);
  EXPECT_EQ(back.userId, 0x01020304u);
  EXPECT_EQ(back.serverTime, 1700000000u);
  EXPECT_EQ(back.coins->amountByCurrency.At(1), 500);
  EXPECT_EQ(back.vip->expireTime, 0x65000000u);
  EXPECT_EQ(back.gameState->sceneCategory, 9);
  // Fatal, because the lines below index the first room.
  ASSERT_EQ(back.roomList->rooms.size(), 1u);
  EXPECT_EQ(back.roomList->rooms[0].minGold, 1000);
  EXPECT_EQ(back.roomList->rooms[0].kind, 2);
  EXPECT_TRUE(back.checkIn->canCheckInToday);
  EXPECT_TRUE(back.flags->assistantTip);
  // Flag 2 is missing between flags 1 and 4 in the bytes, so it has to read as false.
  EXPECT_FALSE(back.flags->taskRewardWaiting);
}

// A refusal carries a code with its top bit set. The field is an unsigned fixed32, so the test for
// failure goes through GetSigned, which gives a negative number for 0x83031806.
TEST(Wire, LoginReplyRefused) {
  MSG_LOBBY_LOGIN_REPLY reply;
  reply.result = 0x83031806u;
  reply.resultText = "满";
  const Bytes fields = {0x0D, 0x06, 0x18, 0x03, 0x83, 0x12, 0x03, 0xE6, 0xBB, 0xA1};
  ExpectWire(reply, fields);
  const MSG_LOBBY_LOGIN_REPLY back = Parse<MSG_LOBBY_LOGIN_REPLY>(fields);
  EXPECT_LT(back.result.GetSigned(), 0);
  EXPECT_EQ(back.resultText, "满");
}

// The code is written as a fixed32 in four bytes, low byte first; as a varint a value this large
// would need five.
TEST(Wire, LogoutReplyReason) {
  MSG_LOBBY_LOGOUT_REPLY reply;
  reply.reason = 0x83031802u;
  ExpectWire(reply, {0x0D, 0x02, 0x18, 0x03, 0x83});
}

// One message serves two kinds of request, told apart by which fields are present. Zero fields are
// left out, so the room form has no field 1 and the match form has no grade or base score.
TEST(Wire, EnterSceneRequest) {
  MSG_LOBBY_ENTER_SCENE_REQUEST room;  // a room: game, grade, base score
  room.gameId = 5001;
  room.grade = 2;
  room.baseScore = 100;
  ExpectWire(room, {0x18, 0x89, 0x27, 0x28, 0x02, 0x30, 0x64});

  MSG_LOBBY_ENTER_SCENE_REQUEST match;  // a knock-out match: round id and game
  match.roundId = 30001;
  match.gameId = 5001;
  ExpectWire(match, {0x08, 0xB1, 0xEA, 0x01, 0x18, 0x89, 0x27});
}

// Starts from the bytes instead of from a filled message, so the members are checked against
// hand-written input before anything is encoded.
TEST(Wire, EnterSceneReply) {
  const Bytes fields = {0x18, 0x03, 0x20, 0x04,                                 // domain, scene
                        0x32, 0x07, 0x08, 0x89, 0x27, 0x18, 0x09, 0x28, 0x64};  // profile
  const MSG_LOBBY_ENTER_SCENE_REPLY reply = Parse<MSG_LOBBY_ENTER_SCENE_REPLY>(fields);
  EXPECT_EQ(reply.result.GetSigned(), 0);
  EXPECT_EQ(reply.domainId, 3);
  EXPECT_EQ(reply.sceneId, 4);
  // Not among the bytes, so it keeps its empty value.
  EXPECT_EQ(reply.tableId, 0);
  EXPECT_EQ(reply.profile->gameId, 5001);
  EXPECT_EQ(reply.profile->sceneCategory, 9);
  EXPECT_EQ(reply.profile->baseScore, 100);
  // The parsed reply is const and ExpectWire needs a mutable message.
  MSG_LOBBY_ENTER_SCENE_REPLY copy = reply;
  ExpectWire(copy, fields);
}

// The map value is an already encoded record, carried as plain bytes: 10 01 is field 2 with value
// 1. Key 256 takes two varint bytes, 80 02, which brings the entry to 7 bytes.
TEST(Wire, RoleDataRecordsByKind) {
  MSG_LOBBY_ROLE_DATA_NOTIFY notify;
  // The length is passed along because the value is binary and may hold zero bytes in other
  // records.
  notify.recordsByKind[256].Assign("\x10\x01", 2);  // TGD_FLAGS: task reward waiting
  ExpectWire(notify, {0x1A, 0x07, 0x08, 0x80, 0x02, 0x12, 0x02, 0x10, 0x01});
}

// A map entry carries its key and its value even when they are empty, so a
// gold amount of 0 still arrives as key 1.
TEST(Wire, CoinMapWritesZeroValues) {
  // This record has no opcode, so its encoding is compared directly; ExpectWire would put one in
  // front.
  TGD_COIN_COLLECTION coins;
  coins.amountByCurrency[1] = 0;
  const Bytes want = {0x0A, 0x04, 0x08, 0x01, 0x10, 0x00};
  EXPECT_EQ(Hex(Encode(coins)), Hex(want));
}

// Entries are written in unsigned key order, not in the order of insertion. 0x90000000 is inserted
// first yet comes after 7; a signed comparison would put it in front and change the bytes.
TEST(Wire, TableWelcome) {
  MSG_TABLE_WELCOME_NOTIFY welcome;
  welcome.tableId = 12;
  welcome.baseScore = 50;
  // The bare index expression is what adds the player; without it the map would have one entry.
  welcome.playersByUid[0x90000000u];  // a seated player whose record is all empty
  TGD_TABLE_PLAYER& seven = welcome.playersByUid[7];
  seven.chair = 1;
  seven.userId = 7;
  seven.nickName = "七";
  const Bytes fields = {
      0x08, 0x0C,                                // 1 table id
      0x10, 0x32,                                // 2 base score
      0x32, 0x13, 0x0D, 0x07, 0x00, 0x00, 0x00,  // 6 entry, fixed32 key 7
      0x12, 0x0C, 0x08, 0x01, 0x15, 0x07, 0x00, 0x00, 0x00, 0x22, 0x03, 0xE4,
      0xB8, 0x83, 0x32, 0x07, 0x0D, 0x00, 0x00, 0x00, 0x90, 0x12, 0x00,  // key 0x90000000, empty record
  };
  ExpectWire(welcome, fields);
  const MSG_TABLE_WELCOME_NOTIFY back = Parse<MSG_TABLE_WELCOME_NOTIFY>(fields);
  // The size shows that the empty record arrived. Reading its chair as 0 would not prove it, as a
  // missing key can read as empty too.
  ASSERT_EQ(back.playersByUid.size(), 2u);
  EXPECT_EQ(back.playersByUid.At(7).userId, 7u);
  EXPECT_EQ(back.playersByUid.At(7).nickName, "七");
  EXPECT_EQ(back.playersByUid.At(0x90000000u).chair, 0);
}

// User ids and reason codes are fixed32 while chairs and phrase ids are varints, so the tag's low
// three bits differ: 0x15 is field 2 with wire type 5, 0x10 is field 2 with wire type 0.
TEST(Wire, TablePlayerLeaveAndChat) {
  MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
  leave.chair = 2;
  leave.userId = 9;
  leave.reason = 0x83031003u;
  ExpectWire(leave, {0x08, 0x02, 0x15, 0x09, 0x00, 0x00, 0x00, 0x1D, 0x03, 0x10, 0x03, 0x83});

  MSG_TABLE_PHRASE_NOTIFY phrase;
  phrase.userId = 9;
  phrase.phraseId = 3;
  phrase.text = "x";
  ExpectWire(phrase, {0x0D, 0x09, 0x00, 0x00, 0x00, 0x10, 0x03, 0x1A, 0x01, 'x'});

  MSG_TABLE_SPEAK_NOTIFY speak;
  speak.clip = "c";
  ExpectWire(speak, {0x12, 0x01, 'c'});
}

// The id goes out twice, once as the map key and once inside the record, and the test sets both.
// The lengths nest as 10 for the list, 8 for the entry and 4 for the task.
TEST(Wire, TaskListKeyedByTaskId) {
  MSG_ROLE_TASK_DETAIL_REPLY reply;
  TGD_TASK& task = reply.taskList->tasksById[11];
  task.taskId = 11;
  task.completed = true;
  ExpectWire(reply, {0x0A, 0x0A, 0x0A, 0x08, 0x08, 0x0B, 0x12, 0x04, 0x08, 0x0B, 0x48, 0x01});
}

// 300 would be AC 02 as a varint; the fixed form always takes four bytes, 2C 01 00 00.
TEST(Wire, RoleCardRequestCarriesAFixedUserId) {
  MSG_ROLE_CARD_REQUEST request;
  request.userId = 300;
  ExpectWire(request, {0x0D, 0x2C, 0x01, 0x00, 0x00});
}

// The list is packed: one tag, one length, then the values in the order they were added, with 200
// taking two bytes. The score is zigzag coded, which maps -3 to 5 and so avoids the ten bytes of a
// plain negative integer.
TEST(Wire, KnockOutStageBegin) {
  MSG_KMATCH_NOTIFY_STAGE_BEGIN stage;
  stage.stage = 2;
  stage.system = 1;
  stage.advancing.push_back(16);
  stage.advancing.push_back(8);
  stage.advancing.push_back(200);
  stage.round = 1;
  stage.score = -3;
  ExpectWire(stage, {0x08, 0x02, 0x10, 0x01, 0x1A, 0x04, 0x10, 0x08, 0xC8, 0x01,  // 3 packed
                     0x20, 0x01, 0x50, 0x05});                                    // 10 zigzag -3
  // The same list sent unpacked is read as well.
  const MSG_KMATCH_NOTIFY_STAGE_BEGIN unpacked =
      Parse<MSG_KMATCH_NOTIFY_STAGE_BEGIN>({0x18, 0x10, 0x18, 0x08, 0x18, 0xC8, 0x01});
  // Guards the index below, and shows that each repeated tag added one element.
  ASSERT_EQ(unpacked.advancing.size(), 3u);
  EXPECT_EQ(unpacked.advancing[2], 200);
}

TEST(Wire, KnockOutSignUpReplyAndScore) {
  MSG_KMATCH_SIGNUP_REPLY reply;
  reply.result = 0x83031b05u;
  reply.roundId = 7;
  reply.startTime = 1700000000u;
  reply.signedCount = 3;
  ExpectWire(reply, {0x0D, 0x05, 0x1B, 0x03, 0x83, 0x10, 0x07, 0x1D, 0x00, 0xF1, 0x53, 0x65, 0x20, 0x03});

  MSG_KMATCH_NOTIFY_SCORE score;
  // Zigzag turns -1 into 1, so this score needs a single byte.
  score.score = -1;
  score.gameNumber = 2;
  score.userId = 5;
  ExpectWire(score, {0x08, 0x01, 0x18, 0x02, 0x25, 0x05, 0x00, 0x00, 0x00});
}

// Checks messages nested several levels deep, where the length of each level includes the tags and
// lengths inside it: the 3 bytes of the period make 5 for the list and 11 for the profile.
TEST(Wire, TimedMatchRulesAndRanking) {
  MSG_MATCH_NOTIFY_RULES rules;
  rules.profile->hideStatus = true;
  rules.profile->rankedPlayers = 20;
  // The outer member is a record that holds the list, hence two length prefixes before the minute
  // value 600, written D8 04.
  rules.profile->periods->periods.Add().startMinute = 600;
  rules.state->rank = 4;
  rules.state->secondsLeft = 90;
  ExpectWire(rules, {0x0A, 0x0B, 0x10, 0x01, 0x28, 0x14,        // profile: 2 hide, 5 ranked
                     0x4A, 0x05, 0x0A, 0x03, 0x08, 0xD8, 0x04,  //   9 periods: one, 600
                     0x12, 0x04, 0x10, 0x04, 0x20, 0x5A});      // state: rank, seconds

  MSG_MATCH_RANK_REPLY ranking;
  MSG_MATCH_RANK_REPLY_ITEM& row = ranking.rows.Add();
  row.playerName = "p";
  row.rank = 1;
  // Each row has its own 0x0A tag and length. The second row leaves out the name and the rank, so
  // it is just two bytes long.
  ranking.rows.Add().score = 5;
  ExpectWire(ranking, {0x0A, 0x05, 0x12, 0x01, 'p', 0x18, 0x01, 0x0A, 0x02, 0x20, 0x05});
}

}  // namespace
}  // namespace trelon
