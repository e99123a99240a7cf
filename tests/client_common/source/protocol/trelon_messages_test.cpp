#include "protocol/trelon_messages.h"
#include "protocol/trelon_messages_fill.h"
#include "tproto/Payload.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace trelon {
namespace {

using Bytes = std::vector<uint8_t>;

template <class M>
Bytes Encode(M& m) {
  Kestov::Serializer sr;
  EXPECT_TRUE(m.SerializeWithSR(sr));
  return Bytes(sr.Start(), sr.Start() + sr.Used());
}

Bytes Opcode(int32_t opcode) {
  const uint32_t u = static_cast<uint32_t>(opcode);
  return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 24)};
}

TEST(Catalogue, OpcodesAndBases) {
  EXPECT_EQ(MSG_LOBBY_LOGIN_REQUEST().GetOpcode(), 10030001);
  EXPECT_EQ(MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode, 10030010);
  EXPECT_EQ(MSG_LOBBY_ENTER_SCENE_REPLY::kOpcode, 10030011);
  EXPECT_EQ(MSG_KMATCH_REPORT_SIGNED_STATES::kOpcode, 10090200);
  const tproto::MessageWithShellId* shell = nullptr;
  shell = static_cast<MSG_KMATCH_PROFILE_LIST_REQUEST*>(nullptr);
  shell = static_cast<MSG_MATCH_PROFILE_CHANGE_REPLY*>(nullptr);
  (void)shell;
  static_assert(!std::is_base_of<tproto::MessageWithShellId, MSG_MATCH_PROFILE_CHANGE_NOTIFY>::value,
                "the change notifications are plain messages");
  static_assert(std::is_base_of<tproto::Message, MSG_MATCH_RANK_REPLY_ITEM>::value &&
                    !std::is_base_of<tproto::MessageWithOpcode, MSG_MATCH_RANK_REPLY_ITEM>::value,
                "list items are records");
}

TEST(Catalogue, EveryMessageOnceInOpcodeOrder) {
  const tproto::Catalogue& catalogue = trelon_messages_catalogue();
  EXPECT_EQ(catalogue.count, 124);
  std::set<std::string> names;
  int32_t previous = 0;
  for (const auto& entry : catalogue) {
    EXPECT_LT(previous, entry.opcode);
    previous = entry.opcode;
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    auto message = entry.create();
    EXPECT_EQ(message->GetOpcode(), entry.opcode) << entry.name;
    const int family = entry.opcode / 10000;
    EXPECT_TRUE(family == 1003 || family == 1006 || family == 1007 || family == 1008 || family == 1009 ||
                family == 1013)
        << entry.name;
    // An empty message is its opcode alone.
    EXPECT_EQ(Encode(*message), Opcode(entry.opcode)) << entry.name;
  }
  ASSERT_NE(catalogue.Find(10070107), nullptr);
  EXPECT_STREQ(catalogue.Find(10070107)->name, "MSG_TABLE_SPEAK_NOTIFY");
  EXPECT_EQ(catalogue.Find(10070109), nullptr);
}

// A subclass may send a generated class under another opcode (the mahjong rule
// sets' common messages carry their game's): the encoding writes what GetOpcode gives.
TEST(Catalogue, ASubclassSendsItsOwnOpcode) {
  struct Renamed : MSG_LOBBY_LOGOUT_REPLY {
    int32_t GetOpcode() const override { return 60110012; }
  };
  Renamed m;
  m.reason = 5;
  const std::vector<uint8_t> bytes = tproto::EncodePayload(m);
  ASSERT_EQ(bytes.size(), 9u);
  EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24, 60110012u);
}

TEST(Catalogue, LoginReplyWithUnknownFieldsParses) {
  MSG_LOBBY_LOGIN_REPLY reply;
  reply.result = 0;
  reply.userId = 4242;
  reply.roomList->rooms.Add().name = "新手场";
  Bytes bytes = Encode(reply);
  // Fields 7 (varint), 8 (string), 9 (fixed32), 13 (record) and 14 (fixed64)
  // are not the class's: they are skipped.
  const Bytes extra = {0x38, 0x05, 0x42, 0x02, 'h', 'i', 0x4D, 1, 2, 3, 4, 0x6A,
                       0x02, 0x08, 0x01, 0x71, 1,   2,   3,    4, 5, 6, 7, 8};
  bytes.insert(bytes.begin() + 4, extra.begin(), extra.end());
  MSG_LOBBY_LOGIN_REPLY back;
  ASSERT_TRUE(back.Unserialize(bytes.data(), bytes.data() + bytes.size()));
  EXPECT_EQ(back.userId, 4242u);
  ASSERT_EQ(back.roomList->rooms.size(), 1u);
  EXPECT_EQ(back.roomList->rooms[0].name, "新手场");
}

TEST(Catalogue, MissingGoldReadsZero) {
  TGD_COIN_COLLECTION coins;
  coins.amountByCurrency[2] = 30;
  EXPECT_EQ(coins.amountByCurrency.At(CURRENCY_GOLD), 0);
  coins.amountByCurrency[CURRENCY_GOLD] = 500;
  EXPECT_EQ(coins.amountByCurrency.At(CURRENCY_GOLD), 500);
}

TEST(Catalogue, ResultCodesReadAsSigned) {
  const struct {
    uint32_t raw;
    bool failure;
  } cases[] = {{0, false},          {1, false},          {0x7FFFFFFF, false},
               {0x80000000u, true}, {0x83031003u, true}, {0xFFFFFFFFu, true}};
  for (const auto& c : cases) {
    MSG_LOBBY_ENTER_SCENE_REPLY reply;
    reply.result = c.raw;
    const Bytes bytes = Encode(reply);
    MSG_LOBBY_ENTER_SCENE_REPLY back;
    ASSERT_TRUE(back.Unserialize(bytes.data(), bytes.data() + bytes.size()));
    EXPECT_EQ(back.result.GetSigned() < 0, c.failure) << std::hex << c.raw;
  }
  EXPECT_EQ(RESULT_GOLD_TOO_LOW, static_cast<int32_t>(0x83031003u));
}

// The role data notification carries records encoded inside its texts; each
// parses on its own with no wire type, through a borrowed serializer.
TEST(Catalogue, RoleDataRecordsParseFromTheirTexts) {
  TGD_ROLE_BASEINFO info;
  info.nickName = "玩家一";
  info.sex = USER_SEX_MALE;
  TGD_COIN_COLLECTION coins;
  coins.amountByCurrency[CURRENCY_GOLD] = -5;
  MSG_LOBBY_ROLE_DATA_NOTIFY notify;
  {
    Kestov::Serializer sr;
    ASSERT_TRUE(info.SerializeWithSR(sr));
    notify.recordsByKind[ROLE_DATA_BASEINFO].Assign(sr.Start(), static_cast<size_t>(sr.Used()));
  }
  {
    Kestov::Serializer sr;
    ASSERT_TRUE(coins.SerializeWithSR(sr));
    notify.recordsByKind[ROLE_DATA_COINS].Assign(sr.Start(), static_cast<size_t>(sr.Used()));
  }
  const Bytes bytes = Encode(notify);
  MSG_LOBBY_ROLE_DATA_NOTIFY back;
  ASSERT_TRUE(back.Unserialize(bytes.data(), bytes.data() + bytes.size()));
  std::vector<int> keys;
  for (const auto& entry : back.recordsByKind) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<int>{1, 2})) << "ascending key order";

  const std::string& infoText = back.recordsByKind.At(ROLE_DATA_BASEINFO).GetImpl();
  Kestov::Serializer reader(infoText.data(), static_cast<int32_t>(infoText.size()));
  TGD_ROLE_BASEINFO parsedInfo;
  ASSERT_TRUE(parsedInfo.UnserializeWithSR(reader, tproto::WIRETYPE_NONE));
  EXPECT_EQ(parsedInfo.nickName, "玩家一");
  EXPECT_EQ(parsedInfo.sex, USER_SEX_MALE);

  const std::string& coinText = back.recordsByKind.At(ROLE_DATA_COINS).GetImpl();
  TGD_COIN_COLLECTION parsedCoins;
  ASSERT_TRUE(parsedCoins.Unserialize(coinText.data(), coinText.data() + coinText.size()));
  EXPECT_EQ(parsedCoins.amountByCurrency.At(CURRENCY_GOLD), -5);
}

TEST(Catalogue, WelcomeMapIsKeyedByUserIdInAscendingOrder) {
  MSG_TABLE_WELCOME_NOTIFY welcome;
  welcome.tableId = 12;
  welcome.playersByUid[0x90000000u].chair = 2;
  welcome.playersByUid[7].chair = 1;
  welcome.playersByUid[7].nickName = "七";
  const Bytes bytes = Encode(welcome);
  MSG_TABLE_WELCOME_NOTIFY back;
  ASSERT_TRUE(back.Unserialize(bytes.data(), bytes.data() + bytes.size()));
  ASSERT_EQ(back.playersByUid.size(), 2u);
  EXPECT_EQ(back.playersByUid.begin()->first, 7u);
  EXPECT_EQ(back.playersByUid.At(0x90000000u).chair, 2);
  EXPECT_EQ(back.playersByUid.At(7).nickName, "七");
}

TEST(Catalogue, KnockOutScoresAreZigZag) {
  MSG_KMATCH_NOTIFY_SCORE_CHANGE change;
  change.change = -5;
  const Bytes bytes = Encode(change);
  EXPECT_EQ(bytes, [] {
    Bytes b = Opcode(MSG_KMATCH_NOTIFY_SCORE_CHANGE::kOpcode);
    b.insert(b.end(), {0x10, 0x09});
    return b;
  }());
  MSG_KMATCH_NOTIFY_SCORE_CHANGE back;
  ASSERT_TRUE(back.Unserialize(bytes.data(), bytes.data() + bytes.size()));
  EXPECT_EQ(back.change, -5);
}

TEST(Catalogue, RecordsCopyAndMove) {
  MSG_KMATCH_ROUND_INFO_REPLY reply;
  reply.info->name = "周赛";
  reply.info->awards->awards.Add().prizes->coins.Add().name = "金币";
  MSG_KMATCH_ROUND_INFO_REPLY copy = reply;
  MSG_KMATCH_ROUND_INFO_REPLY moved = std::move(copy);
  EXPECT_EQ(Encode(moved), Encode(reply));
}

// Bad input against every class: each prefix of a full encoding, and the
// encoding with any one byte replaced, parse to true or false without reading
// outside the exact-size buffer they are copied into (ASan watches).
class SmallValues {
 public:
  int Int() { return Next() % 4 == 0 ? -1 : static_cast<int>(Next() % 300); }
  bool Bool() { return Next() % 2 == 1; }
  unsigned int Fixed() { return Next() % 3 == 0 ? 0x83031003u : static_cast<unsigned int>(Next()); }
  std::string Text() { return Next() % 2 ? "金币" : "x"; }
  int Count() { return 1 + static_cast<int>(Next() % 2); }

 private:
  uint64_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return state_ >> 33;
  }
  uint64_t state_ = 7;
};

struct BadInput {
  int classes = 0;
  template <class C>
  void Visit(const char* name, bool) {
    SCOPED_TRACE(name);
    ++classes;
    C full;
    SmallValues values;
    msggen_fill::Fill(full, values);
    const Bytes bytes = Encode(full);
    for (size_t n = 0; n < bytes.size(); ++n) {
      const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
      C m;
      m.Unserialize(prefix.data(), prefix.data() + prefix.size());
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
      for (uint8_t b : {0x00, 0x7F, 0x80, 0xFF}) {
        std::vector<uint8_t> broken(bytes);
        broken[i] = b;
        C m;
        if (m.Unserialize(broken.data(), broken.data() + broken.size())) {
          const Bytes again = Encode(m);  // whatever parsed encodes and parses back
          C back;
          EXPECT_TRUE(back.Unserialize(again.data(), again.data() + again.size()));
        }
      }
    }
  }
};

TEST(Catalogue, TruncatedAndCorruptedInputOfEveryClass) {
  BadInput check;
  msggen_fill::ForEachClass(check);
  EXPECT_EQ(check.classes, 159);
}

}  // namespace
}  // namespace trelon
