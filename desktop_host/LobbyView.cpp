/*
 * Prints the lobby as text: a line of totals, then for each category its games, their rooms and
 * the recommended room. It reads the shared room list and the local user's gold, so the list must
 * be filled before the call.
 */
#include "LobbyView.h"

#include "GameEngine/GameTraits.h"
#include "GameEngine/IUser.h"
#include "GameEngine/RoomList.h"
#include "RoomContainer.h"
#include "RoomItem.h"
#include "util/SingletonObject.h"
#include "util/StringFormat.h"

using Kestov::string_format2_t;

void PrintLobby(const std::function<void(const std::string&)>& say) {
  const RoomList& rooms = Kestov::SingletonObjectT<RoomList>::instance();
  struct Category {
    trelon::GameKind kind;
    const char* name;
  };
  static const Category kCategories[] = {{trelon::GAME_KIND_MAHJONG, "mahjong"},
                                         {trelon::GAME_KIND_POKER, "poker"},
                                         {trelon::GAME_KIND_CASINO, "casino"}};
  size_t games = 0;
  size_t roomCount = 0;
  // Totals cover every kind in the list, so a kind outside the three categories below is counted
  // here but not printed.
  for (const auto& kind : rooms.kinds()) {
    games += kind.second.size();
    for (const RoomList::GameInfo& game : kind.second) roomCount += game.rooms.size();
  }
  say(string_format2_t("[大厅] the lobby, gold %d: %zu games, %zu rooms", IUser::shareLocalUser()->getGold(),
                       games, roomCount));
  for (const Category& category : kCategories) {
    auto found = rooms.kinds().find(category.kind);
    // Hides the outer count of the same name; here it is the joined list of names.
    std::string games;
    if (found != rooms.kinds().end()) {
      for (const RoomList::GameInfo& game : found->second) {
        if (!games.empty()) games += "、";
        games += string_format2_t("%s (%d)", GameTraits::GetGameName(game.gameId), game.gameId);
      }
    }
    say(string_format2_t("[大厅] %s games: %s", category.name, games.empty() ? "none" : games.c_str()));
    // The line above still reports "none" for a missing kind; this must come before found is
    // dereferenced.
    if (found == rooms.kinds().end()) continue;
    for (const RoomList::GameInfo& game : found->second) {
      // Points into game.rooms, or is null when no room suits the player's gold. The mark below
      // compares addresses, so the loop must take rooms by reference; a copy would never match.
      const trelon::TGD_ROOM* recommended = CRoomContainer::GetTuiJianRoom(game.rooms);
      for (const trelon::TGD_ROOM& room : game.rooms) {
        // For PID_TSDC the printed base is doubled: a baseScore of 10 shows as 20.
        const int32_t base = room.gameId == trelon::PID_TSDC ? room.baseScore * 2 : room.baseScore.Get();
        say(string_format2_t("[房间] %s %s: 底分%d金币  %s%s", GameTraits::GetGameName(game.gameId),
                             room.name.c_str(), base,
                             CRoomItemNormal::GetReqGoldText(room.minGold, room.maxGold).c_str(),
                             &room == recommended ? "  (推荐)" : ""));
      }
      say(string_format2_t("[推荐] %s: %s", GameTraits::GetGameName(game.gameId),
                           recommended ? recommended->name.c_str() : "none for this gold"));
    }
  }
}
