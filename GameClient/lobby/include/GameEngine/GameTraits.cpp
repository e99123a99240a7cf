/*
 * Answers name and icon lookups from one constant table through a shared linear search, with a
 * fixed text or picture for what the table lacks. Being listed here does not make a game playable:
 * 5006, for example, has a name and an icon but is not among the lobby's game ids. The returned
 * pointers are to string literals, valid for the whole run and not to be freed.
 */
#include "GameEngine/GameTraits.h"

namespace {

struct GameEntry {
  int id;
  const char* name;
  const char* icon;  // null: the default icon
};

// The ids have gaps (6026 is followed by 6030), so entries are searched by id and cannot be
// indexed by it. Their order does not matter while ids stay unique; with a duplicate the first
// would win.
const GameEntry kGames[] = {
    {5001, "斗地主", "lobby/gameIcon/Lord.png"},
    {5002, "牛牛", "lobby/gameIcon/NiuNiu.png"},
    {5003, "推一锅", "lobby/gameIcon/TuiYiGuo.png"},
    {5004, "铁人三项", "lobby/gameIcon/TieRenSanXiang.png"},
    {5005, "五赖斗地主", "lobby/gameIcon/WuLaiDouDiZhu.png"},
    {5006, "跑得快", "lobby/gameIcon/PaoDeKuai.png"},
    {5007, "唐山打储", "lobby/gameIcon/TangShanDaChu.png"},
    {5008, "得州扑克", "lobby/gameIcon/DeZhouPuKe.png"},
    {5009, "够级", "lobby/gameIcon/GouJi.png"},
    {5010, "保皇", "lobby/gameIcon/BaoHuang.png"},
    {5011, "扎股子", "lobby/gameIcon/ZhaGuZi.png"},
    {6001, "二人麻将", "lobby/gameIcon/MJ2P.png"},
    {6002, "鞍山麻将", "lobby/gameIcon/ASMJ.png"},
    {6003, "海城麻将", "lobby/gameIcon/HCMJ.png"},
    {6004, "长沙麻将", "lobby/gameIcon/CSMJ.png"},
    {6005, "岳阳麻将", "lobby/gameIcon/YYMJ.png"},
    {6006, "武汉口口翻", "lobby/gameIcon/WHMJ.png"},
    {6007, "廊坊麻将", "lobby/gameIcon/LangFangMJ.png"},
    {6008, "大同麻将", "lobby/gameIcon/DaTongMj.png"},
    {6009, "威海麻将", "lobby/gameIcon/WeiHaiMJ.png"},
    {6010, "烟台麻将", "lobby/gameIcon/YanTaiMJ.png"},
    {6011, "霸州麻将", "lobby/gameIcon/BaZhouMJ.png"},
    {6012, "石家庄麻将", "lobby/gameIcon/ShiJiaZhuangMJ.png"},
    {6013, "安国麻将", "lobby/gameIcon/AnGuoMJ.png"},
    {6014, "任丘麻将", "lobby/gameIcon/RenQiuMJ.png"},
    {6015, "唐山麻将", "lobby/gameIcon/TangShanMJ.png"},
    {6016, "张家口麻将", "lobby/gameIcon/ZhangJiaKouMJ.png"},
    {6017, "邯郸麻将", "lobby/gameIcon/HanDanMJ.png"},
    {6018, "承德麻将", "lobby/gameIcon/ChengDeMJ.png"},
    {6019, "保定麻将", nullptr},
    {6020, "邢台麻将", "lobby/gameIcon/XingTaiMJ.png"},
    {6021, "武汉开口翻", "lobby/gameIcon/WHMJKai.png"},
    {6022, "拐三角", "lobby/gameIcon/GaiSanJiao.png"},
    {6023, "齐齐哈尔麻将", "lobby/gameIcon/QiQiHaErMJ.png"},
    {6024, "开封麻将", "lobby/gameIcon/KaiFengMJ.png"},
    {6025, "四平麻将", "lobby/gameIcon/SiPingMJ.png"},
    {6026, "西安麻将", "lobby/gameIcon/XiAnMJ.png"},
    {6030, "大众麻将", "lobby/gameIcon/GBMJ.png"},
    {6031, "血流成河", "lobby/gameIcon/SiChuanXueLiu.png"},
    {6032, "桂林麻将", "lobby/gameIcon/GuiLinMJ.png"},
    {6034, "血战到底", "lobby/gameIcon/SiChuanXueZhan.png"},
    {7001, "指挥者", "lobby/gameIcon/ZedIdeDer.png"},
    {7002, "象棋", "lobby/gameIcon/ChineseChess.png"},
    {7003, "深海捕鱼", "lobby/gameIcon/Fish.png"},
};

const GameEntry* find(int gameId) {
  for (const GameEntry& e : kGames) {
    if (e.id == gameId) return &e;
  }
  return nullptr;
}

}  // namespace

const char* GameTraits::GetGameName(int gameId) {
  const GameEntry* e = find(gameId);
  return e ? e->name : "未知";
}

const char* GameTraits::GetGameButtonImage(int gameId) {
  const GameEntry* e = find(gameId);
  // Two cases end at the default picture: no entry, and an entry with a null icon. 6019 keeps its
  // own name but shows the default picture, while 6033 has no entry and gets both fallbacks.
  return e && e->icon ? e->icon : "lobby/gameIcon/ZhaJinHua.png";
}
