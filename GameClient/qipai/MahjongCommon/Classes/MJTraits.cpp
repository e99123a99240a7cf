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

const char* const kMahjongShareText =
    "强中自有强中手，你会是麻将最强者吗？更有奖券等你来拿，百万商铺等你消费！";

}  // namespace MJCore
