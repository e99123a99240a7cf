#include "sample/sample_cards.h"
#include "sample/sample_cards_fill.h"
#include "protocol/trelon_messages.h"
#include "sample_cards.pb.h"

#include "crosscheck.h"

#include <gtest/gtest.h>

namespace {

struct SampleFill {
  template <class C, class V>
  static void Fill(C& object, V& values) {
    sample::cards::msggen_fill::Fill(object, values);
  }
};

TEST(SampleCatalogue, CrossCheckedBothWays) {
  crosscheck::CrossCheck<SampleFill> check("sample.cards.wire");
  sample::cards::msggen_fill::ForEachClass(check);
  EXPECT_EQ(check.visited, 3);
  EXPECT_GT(check.oursBytes, 1000u);
}

TEST(SampleCatalogue, LivesBesideTheLobbyCatalogue) {
  EXPECT_EQ(sample::cards::sample_cards_catalogue().count, 1);
  EXPECT_NE(trelon::trelon_messages_catalogue().Find(10030001), nullptr);
  EXPECT_EQ(trelon::trelon_messages_catalogue().Find(59990001), nullptr);
  sample::cards::MSG_CARDS_DEAL deal;
  deal.passedByScore[-3] = true;
  deal.betsByUid[0xFFFFFFFFu] = 7;
  Kestov::Serializer sr;
  ASSERT_TRUE(deal.SerializeWithSR(sr));
  sample::cards::MSG_CARDS_DEAL back;
  ASSERT_TRUE(back.Unserialize(sr.Start(), sr.Start() + sr.Used()));
  EXPECT_TRUE(back.passedByScore.At(-3));
  EXPECT_EQ(back.betsByUid.At(0xFFFFFFFFu), 7u);
}

}  // namespace
