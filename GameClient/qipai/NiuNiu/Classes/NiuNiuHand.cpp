/*
 * Keeps the local player's cards and picks, and turns a pressed button into the declaration to
 * send. Cards come in through Add, and picks change through Toggle or Hint while selection is
 * enabled. Declare reads both and returns the outcome, the type and the card bytes. m_cards and
 * m_selected run in parallel and must keep the same length.
 */
#include "NiuNiuHand.h"

#include <algorithm>

namespace niuniu {

// The rank sits in the high four bits, and ranks above 10 count as 10: 0x73 gives 7 and 0xB2 gives
// 10.
int GetCardMark(uint8_t card) { return std::min(card >> 4, 10); }

// Tries the triples in index order and stops at the first whose sum is a multiple of ten. Marks 2,
// 3, 10, 5, 9 fail at 2 + 3 + 10 = 15 and succeed at 2 + 3 + 5, giving 0, 1, 3. On false, or with
// fewer than three marks, out is left unwritten.
bool FirstNiuTriple(const std::vector<int>& marks, size_t out[3]) {
  const size_t n = marks.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      for (size_t k = j + 1; k < n; ++k) {
        if ((marks[i] + marks[j] + marks[k]) % 10 == 0) {
          out[0] = i;
          out[1] = j;
          out[2] = k;
          return true;
        }
      }
    }
  }
  return false;
}

// Selection is switched off too, so it must be enabled again for the next hand.
void CNiuNiuHand::Clear() {
  m_cards.clear();
  m_selected.clear();
  m_bSelectionEnabled = false;
}

void CNiuNiuHand::Add(uint8_t card) {
  m_cards.push_back(card);
  m_selected.push_back(false);
}

// Returns true only if a pick changed. A picked card can be put back even when the limit is
// reached, since the limit is tested only for a new pick.
bool CNiuNiuHand::Toggle(size_t i) {
  if (!m_bSelectionEnabled || i >= m_cards.size()) return false;
  if (m_selected[i]) {
    m_selected[i] = false;
    return true;
  }
  if (SelectedCount() >= kMaxPicked) return false;
  m_selected[i] = true;
  return true;
}

// Replaces the player's picks with the first triple that makes a multiple of ten. When there is
// none, the picks stay as they were.
bool CNiuNiuHand::Hint() {
  if (!m_bSelectionEnabled) return false;
  // The hint looks at the dealt five only, as the row is made for five cards.
  std::vector<int> marks;
  for (size_t i = 0; i < m_cards.size() && i < 5; ++i) marks.push_back(GetCardMark(m_cards[i]));
  size_t triple[3];
  if (!FirstNiuTriple(marks, triple)) return false;
  for (size_t i = 0; i < m_selected.size(); ++i) {
    m_selected[i] = i == triple[0] || i == triple[1] || i == triple[2];
  }
  return true;
}

size_t CNiuNiuHand::SelectedCount() const {
  return static_cast<size_t>(std::count(m_selected.begin(), m_selected.end(), true));
}

std::vector<int> CNiuNiuHand::SelectedMarks() const {
  std::vector<int> marks;
  for (size_t i = 0; i < m_cards.size(); ++i) {
    if (m_selected[i]) marks.push_back(GetCardMark(m_cards[i]));
  }
  return marks;
}

// No picks sum to 0 and pass as well, which is why Declare also asks for exactly three.
bool CNiuNiuHand::IsSelectedNiu() const {
  int sum = 0;
  for (int mark : SelectedMarks()) sum += mark;
  return sum % 10 == 0;
}

// Takes picks in hand order, not in the order they were made, and stops at three.
std::string CNiuNiuHand::Selected() const {
  std::string out;
  for (size_t i = 0; i < m_cards.size() && out.size() < 3; ++i) {
    if (m_selected[i]) out.push_back(static_cast<char>(m_cards[i]));
  }
  return out;
}

std::string CNiuNiuHand::Unselected() const {
  std::string out;
  for (size_t i = 0; i < m_cards.size() && out.size() < 2; ++i) {
    if (!m_selected[i]) out.push_back(static_cast<char>(m_cards[i]));
  }
  return out;
}

std::string CNiuNiuHand::All() const { return std::string(m_cards.begin(), m_cards.end()); }

// Maps the button index to a result. An index outside 0 to 5, or a press that does not qualify,
// returns d as constructed.
Declaration CNiuNiuHand::Declare(int index, bool vip) {
  Declaration d;
  const std::string noNiu(5, '\0');
  switch (index) {
    case 0:
      d = {Declaration::kSend, NN_CARD_TYPE_NONIU, noNiu};
      break;
    case 1:
      // The three picked cards go first and the other two after them.
      if (SelectedCount() == 3 && IsSelectedNiu()) d = {Declaration::kSend, 1, Selected() + Unselected()};
      break;
    case 2:
      if (!vip) {
        // A hint that finds a triple sends nothing: it only sets the picks, and the player still
        // has to declare with index 1. If none is found, the hand is declared as having no niu.
        d.outcome = Declaration::kNotVip;
      } else if (!Hint()) {
        d = {Declaration::kSend, NN_CARD_TYPE_NONIU, noNiu};
      }
      break;
    case 3:
      d = {Declaration::kSend, NN_CARD_TYPE_ZHADAN, All()};
      break;
    case 4:
      d = {Declaration::kSend, NN_CARD_TYPE_WUHUA, All()};
      break;
    case 5:
      d = {Declaration::kSend, NN_CARD_TYPE_WUXIAO, All()};
      break;
    default:
      break;
  }
  return d;
}

}  // namespace niuniu
