// The settlement layers of mahjong family B. The table fills one record from
// its own GAMEEND (chairs turned into seat views) and the layer formats it:
// Anguo's shows one winner's tiles and fans in zui (嘴) and one row per seat;
// Shijiazhuang's shows the four seats in columns, several winners among
// them, with their fans in fan (番). The server decides every number.
#pragma once

#include <string>
#include <vector>

#include "MJGameEnd.h"
#include "BaseMJOPCard.h"
#include "MJRecords.h"

namespace MJFamilyB {

struct GameEndData {
  int outcome = 0;  // 0 no winner, 1 self-drawn, 2 on a discard
  std::vector<MJ_OPERATE> melds;
  std::string hand;
  uint8_t winTile = 0;
  std::vector<int> fanKinds, fanValues;                // Anguo: the winner's
  std::vector<int> viewFanKinds[4], viewFanValues[4];  // Shijiazhuang: by seat view
  int providerView = -1;
  int winnerView = -1;
  bool winFlags[4] = {false, false, false, false};  // by chair
  int localChair = -1;
  int localView = 0;
  int bankerView = -1;
  std::string names[4];
  int second[4] = {0, 0, 0, 0};
  int first[4] = {0, 0, 0, 0};
};

enum class FanUnit { Zui, Fan };
// One fan entry's text: Anguo's zui table or Shijiazhuang's fan table.
std::string GetFanText(FanUnit unit, int kind, int value);

// The layer of either rule set; the record comes before the table opens it.
class GameEndLayer : public MJGameEnd {
 public:
  enum Style { Anguo, Shijiazhuang };
  static GameEndLayer* create(Style style, const GameEndData& data, MJCardFactory card, MJMeldFactory meld);

  // The core's record is not used: the family's own record was given.
  void SetGameEnd(const MJCore::GameEnd& end, int localChair, MJSeatHost* table,
                  const Callback& callback) override;
  void SetGameEnd(const GameEndData& data, const Callback& callback);

  const GameEndData& GetData() const { return data_; }
  engine::Sprite* GetTitle() const { return title_; }
  engine::Sprite* GetFigure() const { return figure_; }
  engine::Sprite* GetPlayerPanel() const { return panel_; }
  engine::LabelTTF* GetFanLabel(int view = 0) const { return view >= 0 && view < 4 ? fans_[view] : nullptr; }
  // The signs shown on the panel, by the picture's file name.
  std::vector<std::string> GetSigns() const { return signs_; }
  size_t GetWinnerTileCount() const { return winnerTiles_; }

 private:
  GameEndLayer() = default;
  void CreateGameEnd();
  void CreateAnguo();
  void CreateShijiazhuang();
  void CreateButtons(const char* folder, float y);
  engine::Sprite* Sign(engine::Node* parent, const std::string& image, engine::Point at,
                       engine::Point anchor = engine::Point(0.5f, 0.5f));

  Style style_ = Anguo;
  MJCardFactory card_ = nullptr;
  MJMeldFactory meld_ = nullptr;
  GameEndData data_;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* figure_ = nullptr;
  engine::Sprite* panel_ = nullptr;
  engine::LabelTTF* fans_[4] = {nullptr, nullptr, nullptr, nullptr};
  std::vector<std::string> signs_;
  size_t winnerTiles_ = 0;
};

}  // namespace MJFamilyB
