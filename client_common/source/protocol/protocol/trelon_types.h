// Value sets shared by the lobby, scene, table, role and match messages.
// They travel as plain signed 32-bit numbers, so each is a name for int32_t
// with its known values: a value outside them still reads and passes through.
#ifndef TRELON_TYPES_H_
#define TRELON_TYPES_H_

#include <cstdint>

#include "tproto/Message.h"

namespace trelon {

// Base of the sixteen match-profile administration messages.
using MessageWithShellId = tproto::MessageWithShellId;

// A game id: 5001-5008 card games, 6001-6030 mahjong rule sets, 7001-7003 the
// board games and the fishing shooter.
using PID = int32_t;
constexpr PID PID_LORD = 5001;  // Dou Di Zhu
constexpr PID PID_NIUNIU = 5002;
constexpr PID PID_TYG = 5003;  // Pai Gow banker game
constexpr PID PID_TRSX = 5004;
constexpr PID PID_TSDC = 5007;  // Tangshan climbing game
constexpr PID PID_TEXAS = 5008;
constexpr PID PID_GUOBIAO_2P = 6001;
constexpr PID PID_LANGFANG = 6007;
constexpr PID PID_BAZHOU = 6011;
constexpr PID PID_SHIJIAZHUANG = 6012;
constexpr PID PID_ANGUO = 6013;
constexpr PID PID_RENQIU = 6014;
constexpr PID PID_TANGSHAN_MJ = 6015;
constexpr PID PID_ZHANGJIAKOU = 6016;
constexpr PID PID_HANDAN = 6017;
constexpr PID PID_CHENGDE = 6018;
constexpr PID PID_XINGTAI = 6020;
constexpr PID PID_GUOBIAO = 6030;
constexpr PID PID_ZEDIDEDER = 7001;
constexpr PID PID_CHINESE_CHESS = 7002;
constexpr PID PID_FISH = 7003;

// The lobby list a room belongs to (TGD_ROOM field 8).
using GameKind = int32_t;
constexpr GameKind GAME_KIND_MAHJONG = 1;
constexpr GameKind GAME_KIND_POKER = 2;
constexpr GameKind GAME_KIND_CASINO = 9;

// The three room grades of a game (TGD_ROOM field 4).
using SceneGrade = int32_t;
constexpr SceneGrade SCENE_GRADE_1 = 1;
constexpr SceneGrade SCENE_GRADE_2 = 2;
constexpr SceneGrade SCENE_GRADE_3 = 3;

// 2 is male; every other value reads as not male.
using UserSex = int32_t;
constexpr UserSex USER_SEX_MALE = 2;
constexpr UserSex USER_SEX_FEMALE = 1;

// Scene category of a match scene (TGD_GAME_STATE field 5, TGD_SCENE_PROFILE field 3).
constexpr int32_t SCENE_CATEGORY_MATCH = 9;

// Goods types of rewards, roulette prizes and tasks.
constexpr int32_t GOODS_GOLD = 1;
constexpr int32_t GOODS_COUPON = 100;  // amounts in hundredths
constexpr int32_t GOODS_RED_PACKET = 101;
constexpr int32_t GOODS_VIP_DAYS = 102;

// Keys of MSG_LOBBY_ROLE_DATA_NOTIFY field 3.
constexpr int32_t ROLE_DATA_BASEINFO = 1;  // TGD_ROLE_BASEINFO
constexpr int32_t ROLE_DATA_COINS = 2;     // TGD_COIN_COLLECTION
constexpr int32_t ROLE_DATA_VIP = 4;       // TGD_VIP
constexpr int32_t ROLE_DATA_FLAGS = 256;   // TGD_FLAGS

// Currency number of gold in TGD_COIN_COLLECTION.
constexpr int32_t CURRENCY_GOLD = 1;

// Result codes the client treats by name. A reply's result travels in a fixed
// 32-bit field and is read as signed: negative is a failure.
constexpr int32_t RESULT_GOLD_TOO_LOW = static_cast<int32_t>(0x83031003u);
constexpr int32_t RESULT_LOGGED_IN_ELSEWHERE = static_cast<int32_t>(0x83031802u);
constexpr int32_t RESULT_NO_DOMAIN = static_cast<int32_t>(0x83031804u);
constexpr int32_t RESULT_NO_TABLE = static_cast<int32_t>(0x83031805u);
constexpr int32_t RESULT_CANNOT_LEAVE_DURING_GAME = static_cast<int32_t>(0x83031806u);
constexpr int32_t RESULT_ALREADY_AT_TABLE = static_cast<int32_t>(0x83031807u);
constexpr int32_t RESULT_KMATCH_STARTED = static_cast<int32_t>(0x83031b01u);
constexpr int32_t RESULT_KMATCH_SIGNED_UP_QUIETLY = static_cast<int32_t>(0x83031b03u);
constexpr int32_t RESULT_KMATCH_SIGNED_OFF_QUIETLY = static_cast<int32_t>(0x83031b04u);
constexpr int32_t RESULT_KMATCH_NO_ROUND = static_cast<int32_t>(0x83031b05u);

}  // namespace trelon

#endif  // TRELON_TYPES_H_
