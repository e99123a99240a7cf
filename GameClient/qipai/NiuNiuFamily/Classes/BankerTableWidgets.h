// The shared components the NiuNiu and TRSX tables place (task icon, broadcast
// banner, chat bubbles) and their game-end coins, each created, placed and added
// in one call.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Types.h"

namespace nnfamily {

void AddTaskIcon(engine::Node* table, const engine::Point& at);
void AddTrumpet(engine::Node* table, const engine::Point& at, int z);
// A phrase bubble: arrow place 0..11, arrow flag 1, offset 0, fading, 1 s.
void AddTextBubble(engine::Node* table, const std::string& text, const engine::Point& at,
                   const engine::Point& anchor, int arrowPlace, float scale);
// A voice bubble; false (nothing added) when the bubble refuses the clip.
bool AddVoiceBubble(engine::Node* table, int place, float seconds, const engine::Point& at,
                    const engine::Point& anchor, float scale);

// `count` coins of `image` fly from around `from` (within 40 scaled points each
// way) to `to`: each waits t plus up to 0.19 s, shows, moves in 0.6 s (eased out,
// rate 2), hides and leaves `layer`. Three random draws a coin.
void FlyCoins(engine::Node* layer, const char* image, const engine::Point& from, const engine::Point& to,
              int count, float t, float scale);

// A score as the tables show it: the plus sign ("jia.png") and the winning digits
// ("winNum.png") above 0, else the minus sign ("jian.png") and the losing digits
// ("loseNum.png", 0 too), all in `folder`, the digits at (digitsX, 0); a layer of
// cascading opacity sized the two widths by 31, anchor (0.5, 0.5), scale s.
engine::Node* CreateScoreText(const std::string& folder, int score, float digitsX);

}  // namespace nnfamily
