// Every class of the catalogue against the reference implementation, both
// ways: our bytes parse there and re-encode to the same bytes; its bytes parse
// here and re-encode to the same bytes. The reference reads the .proto that
// the generator emits from the same description as our classes.
//
// Our deliberate differences from the reference are kept out of that equality
// (the fills never produce them) and pinned by their own table below.
#include "protocol/trelon_messages.h"
#include "protocol/trelon_messages_fill.h"
#include "trelon_messages.pb.h"

#include "crosscheck.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace crosscheck;

struct TrelonFill {
  template <class C, class V>
  static void Fill(C& object, V& values) {
    trelon::msggen_fill::Fill(object, values);
  }
};

TEST(CrossCheck, EveryClassBothWays) {
  CrossCheck<TrelonFill> check("trelon.wire");
  trelon::msggen_fill::ForEachClass(check);
  EXPECT_EQ(check.visited, 35 + 124);
  // The fills must reach well past empty objects for the check to mean much.
  EXPECT_GT(check.oursBytes, 100000u);
  EXPECT_GT(check.referenceBytes, 100000u);
  std::printf("cross-checked %zu + %zu bytes\n", check.oursBytes, check.referenceBytes);
}

// Where we part from the reference on purpose. Each row: a message body, what
// our runtime makes of it, what the reference makes of it.
struct Difference {
  const char* name;
  int32_t opcode;
  std::string body;
  bool oursParses;
  std::string oursAgain;  // our re-encoding (without opcode) when it parses
  bool referenceParses;
  std::string referenceAgain;
};

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(CrossCheck, DeliberateDifferences) {
  const Difference rows[] = {
      {"a bool is read from the lowest byte of its varint", 10030002, B({0x9A, 0x01, 0x03, 0x08, 0x80, 0x02}),
       true, "", true, B({0x9A, 0x01, 0x02, 0x08, 0x01})},
      {"a map entry without key is dropped", 10030030, B({0x1A, 0x03, 0x12, 0x01, 'x'}), true, "", true,
       B({0x1A, 0x05, 0x08, 0x00, 0x12, 0x01, 'x'})},
      {"an empty record is never written", 10030002, B({0x52, 0x00}), true, "", true, B({0x52, 0x00})},
      {"a known number with a wrong wire type fails", 10030010, B({0x1D, 1, 0, 0, 0}), false, "", true,
       B({0x1D, 1, 0, 0, 0})},
      {"a text sent as a varint fails", 10030032, B({0x08, 0x01}), false, "", true, B({0x08, 0x01})},
      {"an unknown group fails", 10030032, B({0x5B, 0x5C}), false, "", true, B({0x5B, 0x5C})},
      {"field number 0 is skipped like any unknown number", 10030032, B({0x00, 0x01}), true, "", false, ""},
      // Rows where both agree, for contrast.
      {"an unpacked list is read as packed", 10090111, B({0x08, 0x01, 0x08, 0x02}), true,
       B({0x0A, 0x02, 0x01, 0x02}), true, B({0x0A, 0x02, 0x01, 0x02})},
      {"a later map entry with the same key wins", 10090200,
       B({0x0A, 0x04, 0x08, 0x01, 0x10, 0x05, 0x0A, 0x04, 0x08, 0x01, 0x10, 0x06}), true,
       B({0x0A, 0x04, 0x08, 0x01, 0x10, 0x06}), true, B({0x0A, 0x04, 0x08, 0x01, 0x10, 0x06})},
  };
  const tproto::Catalogue& catalogue = trelon::trelon_messages_catalogue();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const tproto::CatalogueEntry* entry = catalogue.Find(row.opcode);
    ASSERT_NE(entry, nullptr);
    auto ours = entry->create();
    const std::string input = OpcodeBytes(row.opcode) + row.body;
    const bool parsed = ours->Unserialize(input.data(), input.data() + input.size());
    EXPECT_EQ(parsed, row.oursParses);
    if (parsed) {
      EXPECT_EQ(Encode(*ours).substr(4), row.oursAgain);
    }

    const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(
        std::string("trelon.wire.") + entry->name);
    ASSERT_NE(d, nullptr);
    std::unique_ptr<pb::Message> reference(pb::MessageFactory::generated_factory()->GetPrototype(d)->New());
    const bool referenceParsed = reference->ParseFromString(row.body);
    EXPECT_EQ(referenceParsed, row.referenceParses);
    if (referenceParsed) {
      EXPECT_EQ(Deterministic(*reference), row.referenceAgain);
    }
  }
}

}  // namespace
