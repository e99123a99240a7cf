// The local player's NiuNiu hand: the cards in deal order, which of them are picked
// and what each button of the type row declares.
//
// A niu is three cards whose marks sum to a multiple of 10 (A counts 1, 2..9 their
// value, 10 and the faces 10); the server derives niu 1 to niuniu from the order of
// the declared cards (the three of the niu first). The client never computes a hand
// type: it only offers the hint and checks the player's own pick.
//
// The seat's card sprites mirror this model: every tap, hint and reset goes through
// it and the sprites then follow what it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum NN_CARD_TYPE {
  NN_CARD_TYPE_NONIU = 0,  // 没牛; 1..9 are niu 1..9 (牛一 ... 牛九)
  NN_CARD_TYPE_NIUNIU = 10,
  NN_CARD_TYPE_ZHADAN = 11,  // bomb
  NN_CARD_TYPE_WUHUA = 12,   // five-flower
  NN_CARD_TYPE_WUXIAO = 13,  // five-small
};

namespace niuniu {

int GetCardMark(uint8_t card);

// The first triple i < j < k (i outermost, then j, then k) whose marks sum to a
// multiple of 10; false when there is none.
bool FirstNiuTriple(const std::vector<int>& marks, size_t out[3]);

// What a press of the type row asks the seat to do.
struct Declaration {
  enum Outcome {
    kSend,     // send the show-card request {type, cards}
    kNothing,  // nothing to send (an invalid pick, or the hint picked a niu)
    kNotVip,   // the hint is for VIP players: show the notice
  };
  Outcome outcome = kNothing;
  int type = 0;
  std::string cards;
};

class CNiuNiuHand {
 public:
  static const size_t kMaxPicked = 3;

  void Clear();
  void Add(uint8_t card);
  // REQUIRES: i < size().
  void SetCard(size_t i, uint8_t card) { m_cards[i] = card; }
  size_t size() const { return m_cards.size(); }
  uint8_t Card(size_t i) const { return m_cards[i]; }
  bool IsSelected(size_t i) const { return i < m_selected.size() && m_selected[i]; }

  void EnableSelection(bool on) { m_bSelectionEnabled = on; }
  bool IsSelectionEnabled() const { return m_bSelectionEnabled; }

  // A tap on card i: a picked card is dropped; an unpicked one is picked only while
  // fewer than three are. False when nothing changed (selection disabled, i out of
  // range, a fourth card).
  bool Toggle(size_t i);
  // The hint: picks exactly the first niu triple. False when selection is disabled
  // or no triple makes a niu.
  bool Hint();

  size_t SelectedCount() const;
  bool IsSelectedNiu() const;
  std::vector<int> SelectedMarks() const;
  // Card bytes in hand order: the picked (at most three), the others (at most two),
  // all of them.
  std::string Selected() const;
  std::string Unselected() const;
  std::string All() const;

  // The type row's button `index` (0 no niu, 1 niu, 2 hint, 3 bomb, 4 five-flower,
  // 5 five-small); the hint runs only for a VIP player.
  Declaration Declare(int index, bool vip);

 private:
  std::vector<uint8_t> m_cards;
  std::vector<bool> m_selected;
  bool m_bSelectionEnabled = false;
};

}  // namespace niuniu
