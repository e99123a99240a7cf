// The stored layouts: the hexadecimal form, what reads as no layout, the last
// layout's fallbacks, and every save reaching the file at once.
#include <gtest/gtest.h>

#include "LayoutStorage.h"
#include "ZHZFixture.h"
#include "engine/UserDefault.h"

using ZedIdeDer::GameLogic;
using ZedIdeDer::LayoutStorage;

namespace {

// The fixture adds nothing of its own to ZHZFixture. The tests use the free key "k" where the key
// doesn't matter, and the last-layout or slot key where it does.
class LayoutStorageTest : public zhz_test::ZHZFixture {};

// Works on its own copy of the text. The cast to unsigned char is needed because toupper is
// undefined for a negative char.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

TEST_F(LayoutStorageTest, SavesLowercaseHexHighNibbleFirst) {
  // A layout has one byte for each of its 33 cells, and each byte becomes two digits, hence 66.
  // '!' is 0x21 and 'H' is 0x48, so the text starts with "2148". The byte 0xAB has its top bit
  // set, which catches an encoder that sign-extends a char before splitting it.
  std::string layout(33, '\0');
  layout[0] = '!';
  layout[1] = 'H';
  layout[32] = static_cast<char>(0xAB);
  const std::string hex = LayoutStorage::EncodeHex(layout);
  EXPECT_EQ(hex.size(), 66u);
  EXPECT_EQ(hex.substr(0, 4), "2148");
  EXPECT_EQ(hex.substr(64), "ab");
  EXPECT_EQ(hex.substr(4, 2), "00");
}

TEST_F(LayoutStorageTest, ReadsBackWhatItSavedInEitherCase) {
  const std::string layout = FixedLayout();
  // load() returns an empty item for an invalid layout, so the round trip below means something
  // only if this one is valid.
  ASSERT_TRUE(GameLogic::IsValidLayout(layout));
  LayoutStorage::save("k", layout);
  EXPECT_EQ(LayoutStorage::load("k").layout(), layout);
  // Written past save(), which produces lowercase only, to check that load() takes uppercase
  // digits too.
  engine::UserDefault::getInstance()->setStringForKey("k", Upper(LayoutStorage::EncodeHex(layout)));
  EXPECT_EQ(LayoutStorage::load("k").layout(), layout);
}

TEST_F(LayoutStorageTest, AValueOfAnotherLengthOrAnInvalidLayoutReadsAsNone) {
  const std::string hex = LayoutStorage::EncodeHex(FixedLayout());
  // The changed layout keeps its 33 bytes, so its text has the right length and only the check of
  // the pieces can turn it down.
  std::string twoNavy = FixedLayout();
  for (char& c : twoNavy) {
    if (c == 'B') c = 'A';  // "A" twice
  }
  // The lengths 64 and 67 lie on either side of the 66 that is required. The all-zero text has the
  // right length, but decodes to 33 empty cells and so holds no pieces.
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"64 characters", hex.substr(0, 64)},
      {"67 characters", hex + "0"},
      {"nothing stored", ""},
      {"a piece twice", LayoutStorage::EncodeHex(twoNavy)},
      {"all empty", std::string(66, '0')},
  };
  for (const auto& c : cases) {
    engine::UserDefault::getInstance()->setStringForKey("k", c.stored);
    EXPECT_TRUE(LayoutStorage::load("k").empty()) << c.what;
  }
}

TEST_F(LayoutStorageTest, AFirstStartLaysOutAtRandomAndStoresNothingUntilReady) {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->removeKey(LayoutStorage::kLastKey);
  const std::string last = ZedIdeDer::TheLayoutStorage().getLast();
  EXPECT_TRUE(GameLogic::IsValidLayout(last));
  EXPECT_FALSE(store->hasKey(LayoutStorage::kLastKey));
  EXPECT_EQ(ZedIdeDer::TheLayoutStorage().getLast(), last);  // kept for the process

  ZedIdeDer::TheLayoutStorage().putLast(last);
  EXPECT_EQ(LayoutStorage::load(LayoutStorage::kLastKey).layout(), last);
}

TEST_F(LayoutStorageTest, TheStoredLastLayoutComesBackInANewProcess) {
  const std::string layout = FixedLayout(11);
  ZedIdeDer::TheLayoutStorage().putLast(layout);
  // Drops the copy held in memory, so that getLast() has to read the store. Without this call the
  // check would pass even if putLast() had stored nothing.
  ZedIdeDer::TheLayoutStorage().forget();
  EXPECT_EQ(ZedIdeDer::TheLayoutStorage().getLast(), layout);
}

// The store is flushed after every change: a save survives a process that is
// killed before it would have written the file itself.
TEST_F(LayoutStorageTest, EverySaveReachesTheFileAtOnce) {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  const std::string layout = FixedLayout(3);
  LayoutStorage::save(LayoutStorage::SlotKey(1), layout);
  EXPECT_FALSE(store->isDirty());
  store->reset();  // the memory is lost; the next read is the file
  // The key is spelled out here instead of taken from SlotKey(1). This pins its text: if the key
  // changed, layouts already stored under the old one would no longer be found.
  EXPECT_EQ(LayoutStorage::load("ZedIdeDer_layout1").layout(), layout);
}

TEST_F(LayoutStorageTest, TheRandomLayoutPutsNavyOnLandAndAirOnSea) {
  // The draws include 0, 32, which is the last cell index, and a number far beyond the 33 cells.
  for (long draw : {0L, 1L, 5L, 32L, 1000003L}) {
    const std::string layout = FixedLayout(draw);
    ASSERT_TRUE(GameLogic::IsValidLayout(layout)) << draw;
    for (int i = 0; i < 33; ++i) {
      // Byte i of a layout is the piece on LAYOUT_POINTS[i], which ties the piece to the traits of
      // its cell. The traits are bit flags, so each check tests one bit and ignores the others.
      // Army pieces have no check here.
      const ZedIdeDer::CHESS piece = static_cast<ZedIdeDer::CHESS>(layout[i]);
      const uint8_t traits = ZedIdeDer::TraitsAt(ZedIdeDer::LAYOUT_POINTS[i]);
      if (ZedIdeDer::ChessSuitOf(piece) == ZedIdeDer::SUIT_NAVY) {
        EXPECT_TRUE(traits & ZedIdeDer::BOARD_LAND);
      }
      if (ZedIdeDer::ChessSuitOf(piece) == ZedIdeDer::SUIT_AIR) {
        EXPECT_TRUE(traits & ZedIdeDer::BOARD_SEA);
      }
    }
  }
}
