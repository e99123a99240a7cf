// What every widget of the ZedIdeDer table shares: the game's event bus EventD,
// its event ids, the screen geometry of the portrait design and the paths of
// the game's pictures and sounds.
//
// EventD carries integer ids and two 64-bit arguments between the board, the
// menus, the dialogs and the table, all on the main thread. The table resets it
// when it is built, so no listener of an earlier table survives; every listener
// is registered at priority 0 under its object's weak host. An argument that is
// an address (a layout, a path) is valid only during the dispatch.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Types.h"
#include "util/EventDispatcher.h"
#include "util/SingletonTraits.h"

namespace ZedIdeDer {

class EventD : public Kestov::SingletonTraitsT<EventD, Kestov::EventDispatcher> {};

inline Kestov::EventDispatcher& Events() { return *EventD::getInstance(); }

enum EventId : int32_t {
  EVENT_RESULT_EXIT = 10,
  EVENT_LAYOUT_SAVE = 20,
  EVENT_LAYOUT_LOAD = 21,
  EVENT_LAYOUT_READY = 22,
  EVENT_DRAW = 23,
  EVENT_GIVEUP = 24,
  EVENT_RESULT_PEIZHUO = 26,
  EVENT_RESULT_CONTINUE = 27,
  EVENT_DRAW_CONFIRM = 28,
  EVENT_DRAW_AGREE = 29,
  EVENT_DRAW_REFUSE = 30,
  EVENT_GIVEUP_CONFIRM = 31,
  EVENT_HEAD_TAPPED = 32,         // a: the player node's view id
  EVENT_CELL_TOUCH_BEGAN = 40,    // a, b: x, y in the view frame
  EVENT_CELL_TOUCH_ENDED = 41,    // heard by nobody
  EVENT_LAYOUT_COMPLETED = 50,    // a: address of the 33-byte layout
  EVENT_MOVE_COMPLETED = 51,      // a: address of the path (view frame)
  EVENT_LAYOUT_SLOT_LOADED = 52,  // a: address of the slot's stored layout
};

// The stretched portrait design (720 x 1280 once the table has set it): its
// size W x H, its centre (cx, cy) and the vertical stretch sy.
struct Screen {
  float W;
  float H;
  float cx;
  float cy;
  float sy;
};
Screen ZHZ_screen();

// "game/zedideder/" + name; the folder alone for a null name.
std::string ZHZ_resPath(const char* name);
std::string ZHZ_resPathFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Plays the effect "game/zedideder/sound/" + name.
void sound_play(const char* name);
std::string sound_path(const char* name);

// Tag of the table's log lines.
constexpr char kTableLogTag[] = "ZedIdeDer";

}  // namespace ZedIdeDer
