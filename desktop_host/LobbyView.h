// What the desktop host prints of the lobby once it is logged in: the three
// categories with their games, every game's rooms with base score and entry
// range, and the room the lobby recommends for the player's gold.
#pragma once

#include <functional>
#include <string>

void PrintLobby(const std::function<void(const std::string&)>& say);
