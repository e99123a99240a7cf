/*
 * Holds the chat phrase lists and the settlement share text as fixed data. Each list is built on
 * the first call and returned by reference, so callers share one copy; a phrase's position is its
 * id, so reordering or inserting entries changes what an id says.
 */
#include "MJTraits.h"

namespace MJCore {

const std::vector<std::string>& MahjongPhrases() {
  static const std::vector<std::string> phrases = {"大家好！",
                                                   "别吵架，好好打牌！",
                                                   "快出牌！",
                                                   "打牌可要厚道啊！",
                                                   "牌品好人品就好！",
                                                   "我都想拜你为师了！",
                                                   "这两天手气咋就这背呢！",
                                                   "大家别点炮啊，我要自摸！",
                                                   "敢胡我的牌，后果很严重！"};
  return phrases;
}

const std::vector<std::string>& CommonPhrases() {
  static const std::vector<std::string> phrases = {
      "大家好！很高兴见到各位！",   "不要吵了，有什么好吵的，专心玩游戏吧！",
      "不要走，决战到天亮！",       "你的牌打的太好了！",
      "快点吧！我等到花儿都谢了！", "各位真不好意思，我要离开一会儿！",
      "和你合作真是太愉快了！",     "又断线了，网络怎么这么差！",
      "你是MM，还是GG！",           "我们交个朋友吧，能不能告诉我联系方法！",
      "下次再玩吧，我要走了！",     "再见了，我会想念大家的！"};
  return phrases;
}

// The extern declaration in the header gives this const pointer external linkage.
const char* const kMahjongShareText =
    "强中自有强中手，你会是麻将最强者吗？更有奖券等你来拿，百万商铺等你消费！";

}  // namespace MJCore
