/*
 * Supplies the endgames' names and starting boards by index. Board 0 is the opening and board 1 is
 * built in code; the others come from a text file that EndgameBoard reads on first need and keeps
 * until ReloadEndgameBoards drops them. Each line of the file is parsed and tried out on the chess
 * rules before it is kept, so a bad line costs only its own board.
 */
#include "ChessEndgames.h"

#include <sstream>

#include "ChessRules.h"
#include "engine/FileUtils.h"
#include "util/MyLog.h"

namespace CCHESS {

// Names are found by position and are not unique: "江湖散局" stands here twice, so a name cannot serve
// as a key.
const char* const Table_XQCJ_Name[kEndgameNameCount] = {
    "常规棋局", "七星聚会",   "火烧连营",     "野马操田",   "千里独行", "蚯蚓降龙",   "大征东",
    "大征西",   "大鹏展翅",   "马跳檀溪",     "太平有象",   "晴天霹雳", "三战吕布",   "小五虎",
    "将军挂印", "马跳绕围",   "小金鸡",       "识将还军",   "隔河救主", "七星灯",     "马陷污泥",
    "丹凤朝阳", "暮鼓晨钟",   "重重报喜",     "二士争功",   "大钓鱼",   "捕风捉影",   "海底捞月",
    "二炮争功", "短棹轻舟",   "鸿门宴",       "三打祝家庄", "莴虞让田", "八仙过海",   "达者为师",
    "底炮檀溪", "大双龙",     "江湖散局",     "停车问路",   "险过昭关", "小钓鱼",     "小商河",
    "卸甲归田", "羊车竹引",   "叶底藏花",     "渭滨钓鱼",   "神兵天降", "投石问路",   "太白写醉",
    "落花流水", "白衣渡江",   "百川纳海",     "半边月",     "倒卷珠帘", "鸿雁双飞",   "海晏河清",
    "火拼王伦", "虎啸飞鹤",   "金蝉脱壳",     "勒马回僵",   "柳絮漫天", "柳岸停舟",   "力解重围",
    "博浪击秦", "不贪为宝",   "带马归槽",     "单骑救主",   "二夺魁",   "火烧博望",   "揭帽祁山",
    "解铃系铃", "金锁银铠",   "九九消寒",     "九十春光",   "苦尽甘来", "老马识途",   "龙争虎斗",
    "马路七星", "猛将守关",   "泥马渡康王",   "炮打中营",   "千里寻娘", "晴天惊雷",   "日月双照",
    "申胥复楚", "神炮惊人",   "十二花神",     "十子玲珑",   "实战排局", "双车投井",   "四屏山",
    "苏秦封相", "桃红柳绿",   "推窗望月",     "卫主尽忠",   "江湖散局", "江湖散局二", "乌龙摆尾",
    "五桂联芳", "五龙抢珠",   "郗超卧帐",     "溪柳垂钓",   "神仙背剑", "小催兵",     "小五子",
    "小鸳鸯",   "新小二炮",   "江湖散局三",   "尧夫赠麦",   "异地同心", "勇往直前",   "鱼跃龙门",
    "辕门易帜", "月宫赐贵",   "月下追信",     "中底藏花",   "小征东",   "败走麦城",   "城濮之战",
    "赤壁之战", "钓鱼城之战", "21世纪字型局", "98字型局",   "百折不挠", "兵多益善",   "春意盎然",
    "弹塞虎口", "二友信步",   "花香满径",     "金蛇盘柳",   "紧密跟踪", "近水楼台",   "柳色如波",
    "龙门涌浪", "马到成功",   "柔道表演",     "入海屠蛟",   "三雄试剑", "士气大振",   "双马同槽",
    "瓮中捉鳖", "香江独步",   "旋律回荡",     "亚运之光",   "寅年似虎", "玉女穿梭",   "跃马横车",
    "直穷到底", "带子入朝",   "大九连环",     "炮炸两狼关", "卒七星",   "<残局1>",    "<残局2>",
    "<残局3>",  "<残局4>",    "<残局5>",      "<残局6>",    "<残局7>",  "<残局8>",
};

namespace {

// "七星聚会", row by row from the first list row.
std::vector<int> SevenStarsBoard() {
  std::vector<int> list(kBoardCells, kEmptyCell);
  // Each triple is row, column and stone value; {5, 8, 7} puts 7 in cell 5 * 9 + 8 = 53.
  const int cells[][3] = {{0, 4, 15}, {0, 5, 11}, {1, 3, 7},  {2, 4, 13}, {2, 5, 7}, {5, 8, 7}, {7, 1, 17},
                          {7, 4, 17}, {7, 7, 6},  {8, 3, 17}, {8, 5, 17}, {9, 4, 1}, {9, 6, 5}, {9, 7, 5}};
  for (const auto& c : cells) list[c[0] * 9 + c[1]] = c[2];
  return list;
}

// Tries the list on a throwaway ChessRules; it must be taken by InitStone and leave both bosses to
// be found.
bool Accepted(const std::vector<int>& list) {
  ChessRules probe;
  return probe.InitStone(list, true) && probe.FindTheRedBoss() != nullptr &&
         probe.FindTheBlackBoss() != nullptr;
}

struct Boards {
  bool loaded = false;
  std::vector<std::vector<int>> lists;
};

Boards& TheBoards() {
  static Boards boards;
  return boards;
}

}  // namespace

const char* EndgameName(int index) {
  return index >= 0 && index < kEndgameNameCount ? Table_XQCJ_Name[index] : nullptr;
}

// The result has kEndgameBoardCount entries whatever the text holds; a board that is absent or
// refused stays an empty list. When two accepted lines carry the same index, the later one wins.
std::vector<std::vector<int>> ParseEndgameBoards(const std::string& text) {
  std::vector<std::vector<int>> boards(kEndgameBoardCount);
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number logged is the line's place in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream values(line);
    long index = -1;
    std::vector<int> list;
    long v;
    if (!(values >> index)) index = -1;
    // Reads up to one value more than a board holds: the extra try exposes a line that is too long
    // and, on a line of the right length, runs into its end so that eof is set. A value outside
    // -128 to 127, such as 300, is stored as -1.
    while (list.size() <= static_cast<size_t>(kBoardCells) && values >> v)
      list.push_back(v >= -128 && v <= 127 ? static_cast<int>(v) : -1);
    // Indexes 0 and 1 are refused because those boards are built in. Text after the last number
    // stops the reading before the end of the line, which the eof test catches. Accepted comes
    // last and so sees only lists of full length.
    if (index < 2 || index >= kEndgameBoardCount || list.size() != static_cast<size_t>(kBoardCells) ||
        !values.eof() || !Accepted(list)) {
      Kestov::MyLogError(kLogTag, "endgame boards line %d refused", number);
      continue;
    }
    boards[index] = list;
  }
  return boards;
}

// Only drops the boards; the file is read again when EndgameBoard is next asked for index 2 or
// higher. References it returned earlier for such boards are no longer valid after this call.
void ReloadEndgameBoards() { TheBoards() = Boards(); }

// An index out of range and a board that was not loaded both give an empty list, so callers must
// check for that before using the cells.
const std::vector<int>& EndgameBoard(int index) {
  static const std::vector<int> kNone;
  static const std::vector<int> kOpening = OpeningBoardList();
  static const std::vector<int> kSevenStars = SevenStarsBoard();
  if (index == 0) return kOpening;
  if (index == 1) return kSevenStars;
  if (index < 2 || index >= kEndgameBoardCount) return kNone;
  Boards& boards = TheBoards();
  if (!boards.loaded) {
    // Set whatever the parse yields, so a file without usable boards is not read again on each
    // call.
    boards.loaded = true;
    boards.lists =
        ParseEndgameBoards(engine::FileUtils::getInstance()->getStringFromFile(kEndgameBoardsFile));
  }
  return boards.lists[index];
}

}  // namespace CCHESS
