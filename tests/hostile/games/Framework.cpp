// The framework's messages, sent to every table: the lobby, scene and table
// services, the role card, the timed and knock-out matches.
#include "HostileServer.h"
#include "protocol/trelon_messages_fill.h"

namespace {

using namespace trelon;
using trelon::msggen_fill::Fill;

// A player record whose chair and user id are those of a table more often than not.
TGD_TABLE_PLAYER Player(HostileFiller& f) {
  // Chair and user id are set after Fill, which would otherwise overwrite them with values that
  // rarely fit a table.
  TGD_TABLE_PLAYER player;
  Fill(player, f);
  player.chair = f.Chair();
  player.userId = f.UserId();
  return player;
}

// Fill's own players are dropped so that the map holds just records from Player. The count is
// raised by one, so a count of zero still yields a player.
loopback::Bytes Welcome(HostileFiller& f) {
  MSG_TABLE_WELCOME_NOTIFY welcome;
  Fill(welcome, f);
  welcome.playersByUid.clear();
  for (int i = 0, n = f.Count() + 1; i < n; ++i) {
    TGD_TABLE_PLAYER player = Player(f);
    // The key is the record's own id, so key and record agree. A repeated id replaces the earlier
    // record, and the map may end up smaller than n.
    welcome.playersByUid[player.userId] = player;
  }
  return loopback::Encode(welcome);
}

// The whole message is one record from Player, so no separate Fill is needed.
loopback::Bytes Enter(HostileFiller& f) {
  MSG_TABLE_PLAYER_ENTER_NOTIFY enter;
  *enter.player = Player(f);
  return loopback::Encode(enter);
}

// Chair and id are drawn apart, so the notice can pair a seated player with somebody else's chair.
loopback::Bytes Leave(HostileFiller& f) {
  MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
  Fill(leave, f);
  leave.chair = f.Chair();
  leave.userId = f.UserId();
  return loopback::Encode(leave);
}

// A voice clip whose header is mostly right: its speaker, length and bytes vary.
loopback::Bytes Speak(HostileFiller& f) {
  MSG_TABLE_SPEAK_NOTIFY speak;
  const uint32_t sender = f.UserId();
  // The sender is kept so that the clip's header can repeat it; a mismatch between the two is then
  // deliberate and limited to a share of the clips.
  speak.field1 = sender;
  std::string clip;
  // Appends a 32-bit number with its lowest byte first: 64 becomes the bytes 40 00 00 00 in
  // hexadecimal. Four calls make a 16-byte header.
  auto word = [&clip](uint32_t v) {
    for (int i = 0; i < 4; ++i) clip.push_back(static_cast<char>(v >> (8 * i)));
  };
  const uint32_t bytes = static_cast<uint32_t>(f.Between(0, 64));
  word(f.Chance(0.8) ? sender : f.UserId());
  word(static_cast<uint32_t>(f.Int()));
  word(static_cast<uint32_t>(f.Chance(0.7) ? f.Between(1, 3) : f.Int()));
  // In seven cases of ten the header gives the true number of bytes that follow; otherwise it can
  // claim more or fewer than the clip holds.
  word(f.Chance(0.7) ? bytes : static_cast<uint32_t>(f.Int()));
  for (uint32_t i = 0; i < bytes; ++i) clip.push_back(static_cast<char>(f.Between(0, 255)));
  // A size of 0 to 15 cuts into the 16-byte header, 16 leaves it without sound and 17 leaves one
  // byte after it. If the clip had no sound, 17 adds a zero byte.
  if (f.Chance(0.1)) clip.resize(static_cast<size_t>(f.Between(0, 17)));
  speak.clip = clip;
  return loopback::Encode(speak);
}

// Role data whose coin record parses, or does not.
loopback::Bytes RoleData(HostileFiller& f) {
  MSG_LOBBY_ROLE_DATA_NOTIFY notify;
  // Zero is sent in three cases of ten, in place of an id from the table's range.
  notify.userId = f.Chance(0.3) ? 0u : f.UserId();
  TGD_COIN_COLLECTION coins;
  Fill(coins, f);
  // Half the records are given a gold entry for certain, since Fill's random keys would seldom
  // produce that currency.
  if (f.Chance(0.5)) coins.amountByCurrency[CURRENCY_GOLD] = f.Int();
  // The buffer is sized before writing, since Serialize writes through a bare pointer. It returns
  // the end of what it wrote, and the string is then trimmed to that length.
  std::string record(static_cast<size_t>(coins.GetSerializedSize()), '\0');
  uint8_t* end = coins.Serialize(reinterpret_cast<uint8_t*>(&record[0]));
  record.resize(static_cast<size_t>(end - reinterpret_cast<uint8_t*>(&record[0])));
  // One record in five becomes random text, filed under the same kinds of key as a proper one.
  if (f.Chance(0.2)) record = f.Text();
  notify.recordsByKind[f.Chance(0.8) ? ROLE_DATA_COINS : f.Int()] = record;
  return loopback::Encode(notify);
}

// The result is forced to 0 after Fill, as a random value would mostly be taken for a refused
// login.
loopback::Bytes LoginAgain(HostileFiller& f) {
  MSG_LOBBY_LOGIN_REPLY reply;
  Fill(reply, f);
  reply.result = 0;
  reply.userId = 7001u;  // the same user logs in again (after a reconnect)
  return loopback::Encode(reply);
}

// Old and new id are independent draws: they can be equal, or the old one may not sit in that
// chair.
loopback::Bytes Replace(HostileFiller& f) {
  MSG_TABLE_PLAYER_REPLACE_NOTIFY replace;
  replace.chair = f.Chair();
  replace.oldUserId = f.UserId();
  replace.newUserId = f.UserId();
  return loopback::Encode(replace);
}

}  // namespace

// These entries belong to no single game, hence the zeros for game and seats. The route names the
// service a message comes from, and entries without one take the default. The sign-up reply goes
// through the lobby, unlike the other knock-out messages.
KESTOV_HOSTILE_GAME(
    0, 0, HostileOf<MSG_LOBBY_ROLE_DATA_NOTIFY>(&Fill, HostileRoute::kLobby),
    Hostile("role data", RoleData, HostileRoute::kLobby),
    HostileOf<MSG_LOBBY_ENTER_SCENE_REPLY>(&Fill, HostileRoute::kLobby),
    HostileOf<MSG_LOBBY_LEAVE_SCENE_REPLY>(&Fill, HostileRoute::kLobby),
    HostileOf<MSG_LOBBY_NOTICE_NOTIFY>(&Fill, HostileRoute::kLobby),
    HostileOf<MSG_LOBBY_DROP_COIN_NOTIFY>(&Fill, HostileRoute::kLobby),
    Hostile("login again", LoginAgain, HostileRoute::kLobby),
    HostileOf<MSG_SCENE_PEIZHUO_JOIN_REPLY>(&Fill, HostileRoute::kScene),
    HostileOf<MSG_SCENE_PEIZHUO_ABORT_NOTIFY>(&Fill, HostileRoute::kScene),
    HostileOf<MSG_SCENE_TABLE_LEAVE_REPLY>(&Fill, HostileRoute::kScene),
    HostileOf<MSG_ROLE_CARD_REPLY>(&Fill, HostileRoute::kService1013),
    HostileOf<MSG_TABLE_WELCOME_NOTIFY>(&Fill), Hostile("welcome", Welcome), Hostile("welcome", Welcome),
    Hostile("player enter", Enter), Hostile("player enter", Enter), Hostile("player enter", Enter),
    Hostile("player leave", Leave), Hostile("player leave", Leave), HostileOf<MSG_TABLE_READY_NOTIFY>(&Fill),
    Hostile("replace", Replace), HostileOf<MSG_TABLE_PLAYER_REPLACE_NOTIFY>(&Fill),
    HostileOf<MSG_TABLE_PHRASE_NOTIFY>(&Fill), HostileOf<MSG_TABLE_EXPRESSION_NOTIFY>(&Fill),
    HostileOf<MSG_TABLE_SPEAK_NOTIFY>(&Fill), Hostile("voice clip", Speak), Hostile("voice clip", Speak),
    HostileOf<MSG_TABLE_GAME_BEGIN_NOTIFY>(&Fill), HostileOf<MSG_TABLE_GAME_END_NOTIFY>(&Fill),
    HostileOf<MSG_MATCH_NOTIFY_RULES>(&Fill), HostileOf<MSG_MATCH_NOTIFY_ROUND_END>(&Fill),
    HostileOf<MSG_KMATCH_NOTIFY_RULES>(&Fill), HostileOf<MSG_KMATCH_NOTIFY_SCORE>(&Fill),
    HostileOf<MSG_KMATCH_NOTIFY_STAGE_BEGIN>(&Fill), HostileOf<MSG_KMATCH_NOTIFY_BE_OUT>(&Fill),
    HostileOf<MSG_KMATCH_NOTIFY_SCORE_CHANGE>(&Fill), HostileOf<MSG_KMATCH_NOTIFY_PROMPT>(&Fill),
    HostileOf<MSG_KMATCH_SIGNUP_REPLY>(&Fill, HostileRoute::kLobby));
