/*
 * Gives the rule sets of one family their common base: FamilyTraits fills a traits record that a
 * rule set can then adjust, KindOfOutcome turns the family's game end numbers into the core's
 * kinds, and the voice functions turn operations and those kinds into sound files.
 */
#include "FBGame.h"

#include "GameEngine/IGameEngine.h"
#include "util/Random.h"
#include "util/StringFormat.h"

namespace MJFamilyB {

namespace {

// Picks the numbered take in the file name; the long type has to match the %ld in Play.
long Variant() { return Kestov::RandomDraw() % 4; }

void Play(const char* voice, const char* word) {
  IGameEngine::shareGameEngine()->PlaySndEffect(
      Kestov::string_format2_t("GameSound/HeBeiMahjong/%s/%s_%ld.mp3", voice, word, Variant()).c_str());
}

}  // namespace

void PlayOperVoice(int op, const char* voice) {
  switch (op) {
    case MJCore::kOpPeng:
      Play(voice, "peng");
      break;
    case MJCore::kOpGang:
    case MJCore::kOpAddGang:
    case MJCore::kOpConcealedGang:
      Play(voice, "gang");
      break;
    default:
      break;
  }
}

void PlayGameEndVoice(int kind, const char* voice) {
  if (kind == MJCore::kSelfDrawn) Play(voice, "zimo");
  if (kind == MJCore::kWonOnDiscard) Play(voice, "hu");
}

// An outcome other than 1 or 2 passes through unchanged, so a drawn game's 0 reaches the core as
// kind 0.
int KindOfOutcome(int outcome) {
  switch (outcome) {
    case 1:
      return MJCore::kSelfDrawn;
    case 2:
      return MJCore::kWonOnDiscard;
    default:
      return outcome;
  }
}

// The title and rules text are kept as pointers and must outlive the record, while the folder is
// copied. File names are appended to the folder directly, so it must end in a slash.
MJCore::RuleTraits FamilyTraits(int gameId, const char* title, const char* rulesText,
                                const std::string& folder) {
  MJCore::RuleTraits t;
  t.gameId = gameId;
  t.title = title;
  t.rulesText = rulesText;
  t.folder = folder;
  t.headBk0 = folder + "head_bk_0.png";
  t.headBk1 = folder + "head_bk_1.png";
  // The table base keeps 6002 for its match features in both rule sets.
  t.tableBaseId = 6002;
  t.cardStyle = 4;
  t.buttonStyle = 0;
  t.drawAllowsDiscard = true;
  t.barStaysUntilNotice = true;
  // An offer of 0x8000 alone has none of these bits, so it calls for no bar.
  t.barBits = 0xFF;  // bits 1 to 128: no ting or xiao in this family
  t.dealEndsOnOpen = true;
  t.baseGoldItemWidth = 16;
  t.baseGoldItemHeight = 21;
  t.baseGoldOffset = {9, -60};
  t.seatLayout.seat0HeadBK = {107, 181};
  t.seatLayout.seat1MeldStep = 92;
  t.seatLayout.seat3MeldStep = 92;
  t.seatLayout.sideReadyDown = 350;
  t.readyZ = 255;
  t.pushSignZ = 200;
  t.meldLaysApart = true;
  t.selectOnRaise = true;
  t.shortNames = false;
  t.seatLayout.handShift[1] = {0, -7};
  t.seatLayout.handShift[2] = {6, 0};
  t.seatLayout.handShift[3] = {0, 7};
  t.seatLayout.pileOverflow = true;
  t.avatarScale = 0.5f;
  t.avatarScaleTimesS = true;
  t.tingTileScale = 0.7f;
  t.tingButtonVipOnly = true;
  t.bubble0X = 210;
  t.tingButtonY = 140;
  t.vipSignFromHead = true;
  // Element 0 keeps its default of 255.
  t.vipNameColor[1] = 0;  // (255, 0, 0)
  t.vipNameColor[2] = 0;
  return t;
}

}  // namespace MJFamilyB
