/*
 * Tests the message layer by way of two small hand-written classes, one record and one message
 * with an opcode, whose metadata tables tie field numbers to members. Filling a message and
 * encoding it follows the table and leaves out empty fields; decoding looks up each tag in the
 * same table, skips numbers it does not find, and adds to what the message already holds. The
 * tests compare bytes, sizes and decoded values, then turn to malformed input, cached sizes,
 * buffers and the field types on their own.
 */
#include "tproto/Fields.h"
#include "tproto/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tproto;
using Bytes = std::vector<uint8_t>;

// Hand-written classes in the shape the catalogue generator emits.
class Item : public Message {
 public:
  // The number after each member has to match its entry in the table below; the table is what
  // decides the wire format.
  VariantIntT<int> id;  // 1
  StringField name;     // 2
  const Metadata& GetMetadata() const override;
};

const FieldEntry kItemFields[] = {
    EntryOf<&Item::id>(1),
    EntryOf<&Item::name>(2),
};
// The count is written by hand and must equal the number of entries in the array.
const Metadata kItemMetadata = {2, kItemFields};
const Metadata& Item::GetMetadata() const { return kItemMetadata; }

class Sample : public MessageWithOpcode {
 public:
  // Sent as four bytes in front of the fields, with no tag.
  static constexpr int32_t kOpcode = 10030001;
  VariantIntT<int> number;                                 // 1
  VariantIntT<bool> flag;                                  // 2
  ZigZagVariantIntT<int> score;                            // 3
  FixedNumberT<unsigned int> uid;                          // 4
  StringField text;                                        // 5
  ObjectFieldT<Item> item;                                 // 6
  // Packed: one tag and one length for the whole run. The record list below has other template
  // flags and writes a tag and a length for every element.
  VectorT<VariantIntT<int>, true, false> ints;             // 7
  VectorT<Item, false, true> items;                        // 8
  MapT<VariantIntT<int>, VariantIntT<int>, false> counts;  // 9
  // The last flag is true where the map value is a record and false where it is a plain value or a
  // string.
  MapT<FixedNumberT<unsigned int>, Item, true> byUid;      // 10
  // Number 11 is left free on purpose of the tests: the parse table uses it as a number the
  // message does not know.
  MapT<VariantIntT<int>, StringField, false> texts;        // 12
  VectorT<VariantIntT<bool>, true, false> flags;           // 13
  const Metadata& GetMetadata() const override;
  int32_t GetOpcode() const override { return kOpcode; }
};

const FieldEntry kSampleFields[] = {
    EntryOf<&Sample::number>(1), EntryOf<&Sample::flag>(2),   EntryOf<&Sample::score>(3),
    EntryOf<&Sample::uid>(4),    EntryOf<&Sample::text>(5),   EntryOf<&Sample::item>(6),
    EntryOf<&Sample::ints>(7),   EntryOf<&Sample::items>(8),  EntryOf<&Sample::counts>(9),
    EntryOf<&Sample::byUid>(10), EntryOf<&Sample::texts>(12), EntryOf<&Sample::flags>(13),
};
// Twelve entries although the numbers run to 13, because 11 is not used.
const Metadata kSampleMetadata = {12, kSampleFields};
const Metadata& Sample::GetMetadata() const { return kSampleMetadata; }

// Takes the common base class, so it works for records and for messages with an opcode. The
// reference is mutable because encoding refreshes the cached sizes.
Bytes Encode(SerializableObject& object) {
  Kestov::Serializer sr;
  EXPECT_TRUE(object.SerializeWithSR(sr));
  return Bytes(sr.Start(), sr.Start() + sr.Used());
}

const Bytes kOpcodeBytes = {0xB1, 0x0B, 0x99, 0x00};  // 10030001 little-endian

Bytes WithOpcode(Bytes fields) {
  Bytes all = kOpcodeBytes;
  all.insert(all.end(), fields.begin(), fields.end());
  return all;
}

// Returns the result instead of asserting it, since many rows expect a failure. The message is not
// cleared first. Callers often pass a temporary vector, so decoded strings must not point into
// these bytes.
bool Decode(const Bytes& bytes, Sample& out) {
  return out.Unserialize(bytes.data(), bytes.data() + bytes.size());
}

// Puts a value in every field, with the awkward cases mixed in: negative numbers, zeros inside
// lists and maps, an empty record in a list, and map keys added out of order.
void Fill(Sample& m) {
  m.number = -7;
  m.flag = true;
  m.score = -300;
  m.uid = 0x83031003u;
  m.text = "底分：100";
  m.item->id = 3;
  m.item->name = "x";
  m.ints.push_back(1);
  m.ints.push_back(-1);
  m.ints.push_back(0);
  m.items.Add().id = 5;
  m.items.Add();  // an empty element is still written
  m.items.Add().name = "第二";
  m.counts[1] = 1000;
  // A zero value still makes an entry; a map entry is kept for its key.
  m.counts[-2] = 0;
  m.byUid[7].name = "七";
  m.byUid[1].id = -1;
  m.texts[256] = "";
  // The explicit length is needed because the text starts with a zero byte, which would end a C
  // string at once.
  m.texts[1] = std::string("\x00\x01", 2);
  m.flags.push_back(true);
  m.flags.push_back(false);
}

TEST(Message, EmptyMessageIsItsOpcodeAlone) {
  Sample m;
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.GetSerializedSize(), 4);
  EXPECT_EQ(Encode(m), kOpcodeBytes);
}

// Touching a field is not enough to have it written. What counts is whether it holds content when
// the message is encoded, so all three of these leave the opcode alone on the wire.
TEST(Message, EmptyFieldsAreNotWritten) {
  Sample m;
  m.item->name = "";  // a record whose fields are all empty
  m.counts.Get();     // no entries
  m.text = std::string();
  EXPECT_EQ(Encode(m), kOpcodeBytes);
}

// Each row sets one field and gives its bytes without the opcode. The lengths can be checked by
// hand: the entry with a fixed key has 5 bytes for the key and 4 for the record, which gives 9.
// The lambdas capture nothing, so they convert to the plain function pointer.
TEST(Message, ScalarEncodings) {
  const struct {
    const char* name;
    void (*set)(Sample&);
    Bytes fields;
  } cases[] = {
      {"int -1 takes ten bytes",
       [](Sample& m) { m.number = -1; },
       {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"int 150", [](Sample& m) { m.number = 150; }, {0x08, 0x96, 0x01}},
      {"bool", [](Sample& m) { m.flag = true; }, {0x10, 0x01}},
      {"zigzag -1 is one byte", [](Sample& m) { m.score = -1; }, {0x18, 0x01}},
      {"zigzag 1", [](Sample& m) { m.score = 1; }, {0x18, 0x02}},
      {"zigzag INT32_MIN", [](Sample& m) { m.score = INT32_MIN; }, {0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {"fixed32", [](Sample& m) { m.uid = 0x01020304u; }, {0x25, 4, 3, 2, 1}},
      {"string", [](Sample& m) { m.text = "ab"; }, {0x2A, 2, 'a', 'b'}},
      {"record", [](Sample& m) { m.item->id = 1; }, {0x32, 2, 0x08, 0x01}},
      {"packed ints",
       [](Sample& m) {
         m.ints.push_back(1);
         m.ints.push_back(2);
       },
       {0x3A, 2, 1, 2}},
      {"record list",
       [](Sample& m) {
         m.items.Add().id = 1;
         // An empty element takes a tag and a zero length; dropping it would change the number of
         // elements and shift those after it.
         m.items.Add();
       },
       {0x42, 2, 0x08, 0x01, 0x42, 0}},
      {"int map in key order",
       [](Sample& m) {
         // Added in descending order so that the expected ascending bytes prove the sorting.
         m.counts[2] = 20;
         m.counts[1] = 10;
       },
       {0x4A, 4, 0x08, 1, 0x10, 10, 0x4A, 4, 0x08, 2, 0x10, 20}},
      {"fixed key, record value",
       [](Sample& m) { m.byUid[5].id = 1; },
       {0x52, 9, 0x0D, 5, 0, 0, 0, 0x12, 2, 0x08, 0x01}},
      {"string map", [](Sample& m) { m.texts[3] = "a"; }, {0x62, 5, 0x08, 3, 0x12, 1, 'a'}},
      {"packed bools",
       [](Sample& m) {
         m.flags.push_back(true);
         // A lone false field is left out, but inside a packed run it has to be written as 0 to
         // keep its position.
         m.flags.push_back(false);
       },
       {0x6A, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    Sample m;
    c.set(m);
    const Bytes expected = WithOpcode(c.fields);
    // The reported size includes the four opcode bytes, so it can be used to reserve the output.
    EXPECT_EQ(m.GetSerializedSize(), static_cast<int>(expected.size())) << c.name;
    EXPECT_EQ(Encode(m), expected) << c.name;
    Sample back;
    ASSERT_TRUE(Decode(expected, back)) << c.name;
    EXPECT_EQ(Encode(back), expected) << c.name << ": decodes to the same value";
  }
}

// The same value takes two routes: ten sign-extended bytes for the plain integer and the single
// byte 1 for the zigzag one. Both must come back as -1.
TEST(Message, MinusOneRoundTrips) {
  Sample m;
  m.number = -1;
  m.score = -1;
  Sample back;
  ASSERT_TRUE(Decode(Encode(m), back));
  EXPECT_EQ(back.number, -1);
  EXPECT_EQ(back.score, -1);
}

TEST(Message, FullRoundTrip) {
  Sample m;
  Fill(m);
  const Bytes bytes = Encode(m);
  EXPECT_EQ(static_cast<int>(bytes.size()), m.GetSerializedSize());
  Sample back;
  ASSERT_TRUE(Decode(bytes, back));
  // Comparing the second encoding covers the fields that are not checked one by one below.
  EXPECT_EQ(Encode(back), bytes);
  EXPECT_EQ(back.number, -7);
  EXPECT_TRUE(back.flag);
  EXPECT_EQ(back.score, -300);
  EXPECT_EQ(back.uid.GetSigned(), static_cast<int32_t>(0x83031003u));
  EXPECT_EQ(back.text, "底分：100");
  EXPECT_EQ(back.item->name, "x");
  ASSERT_EQ(back.ints.size(), 3u);
  EXPECT_EQ(back.ints[1], -1);
  ASSERT_EQ(back.items.size(), 3u);
  EXPECT_EQ(back.items[2].name, "第二");
  EXPECT_EQ(back.counts.At(1), 1000);
  // Contains is used because the value is 0, and a missing key would read as 0 as well.
  EXPECT_TRUE(back.counts.Contains(-2));
  EXPECT_EQ(back.byUid.At(7).name, "七");
  // A size of 2 shows that the leading zero byte did not cut the string short.
  EXPECT_EQ(back.texts.At(1).size(), 2u);
  EXPECT_TRUE(back.texts.Contains(256));
  ASSERT_EQ(back.flags.size(), 2u);
  EXPECT_FALSE(back.flags[1]);
}

// Follows the same content through copy construction, move construction and assignment. Each
// result must encode to the original bytes, so a field that one of these forgets shows up. The
// moved-from copy is not looked at again.
TEST(Message, CopyAndMoveAreFieldByField) {
  Sample m;
  Fill(m);
  const Bytes bytes = Encode(m);
  Sample copy(m);
  EXPECT_EQ(Encode(copy), bytes);
  Sample moved(std::move(copy));
  EXPECT_EQ(Encode(moved), bytes);
  Sample assigned;
  assigned = moved;
  EXPECT_EQ(Encode(assigned), bytes);
}

// After clearing, the message must encode like a new one, including its lists, maps and nested
// record.
TEST(Message, ClearEmptiesEveryField) {
  Sample m;
  Fill(m);
  m.Clear();
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(Encode(m), kOpcodeBytes);
}

// Decoding: what parses, what it gives, what fails.
struct ParseCase {
  const char* name;
  Bytes fields;  // after the opcode
  // Rows with false here have a null check, as a failed parse promises nothing about the contents.
  bool ok;
  void (*check)(const Sample&);
};

TEST(Message, ParseTable) {
  // The rows edit raw field bytes, so they reach input that the encoder does not produce. In the
  // row on the lowest byte of a bool, 80 02 is 256, whose low byte is 0, hence false. A known
  // number with the wrong wire type fails the parse, while an unknown number is skipped as long as
  // its wire type can be.
  const ParseCase cases[] = {
      {"packed list that arrives unpacked",
       {0x38, 1, 0x38, 2, 0x3A, 1, 3},
       true,
       [](const Sample& m) {
         // Two single values and one packed run for the same field end up in one list, in order of
         // arrival. A fatal assertion leaves just this lambda.
         ASSERT_EQ(m.ints.size(), 3u);
         EXPECT_EQ(m.ints[0], 1);
         EXPECT_EQ(m.ints[2], 3);
       }},
      {"map entry without key is dropped",
       {0x4A, 2, 0x10, 5, 0x4A, 4, 0x08, 1, 0x10, 6},
       true,
       [](const Sample& m) {
         // The size shows that the entry without a key was not stored under key 0.
         EXPECT_EQ(m.counts.size(), 1u);
         EXPECT_EQ(m.counts.At(1), 6);
       }},
      {"same key twice: the second wins",
       {0x4A, 4, 0x08, 1, 0x10, 5, 0x4A, 4, 0x08, 1, 0x10, 6},
       true,
       [](const Sample& m) { EXPECT_EQ(m.counts.At(1), 6); }},
      {"map entry without value gives the empty value",
       {0x4A, 2, 0x08, 9},
       true,
       [](const Sample& m) {
         // Has to be asked separately, since reading the value gives 0 whether the key exists or
         // not.
         EXPECT_TRUE(m.counts.Contains(9));
         EXPECT_EQ(m.counts.At(9), 0);
       }},
      {"unknown field in a map entry is skipped",
       {0x4A, 6, 0x18, 1, 0x08, 1, 0x10, 2},
       true,
       [](const Sample& m) { EXPECT_EQ(m.counts.At(1), 2); }},
      {"unknown number, varint, skipped",
       {0x58, 0x96, 0x01, 0x08, 5},
       true,
       [](const Sample& m) { EXPECT_EQ(m.number, 5); }},
      {"unknown number, fixed64, skipped",
       {0x59, 1, 2, 3, 4, 5, 6, 7, 8, 0x08, 5},
       true,
       [](const Sample& m) { EXPECT_EQ(m.number, 5); }},
      {"unknown number, bytes, skipped",
       {0x5A, 2, 'a', 'b', 0x08, 5},
       true,
       [](const Sample& m) { EXPECT_EQ(m.number, 5); }},
      {"unknown number, fixed32, skipped",
       {0x5D, 1, 2, 3, 4, 0x08, 5},
       true,
       [](const Sample& m) { EXPECT_EQ(m.number, 5); }},
      {"unknown number, group start, fails", {0x5B, 0x08, 5}, false, nullptr},
      {"unknown number, type 7, fails", {0x5F, 0x08, 5}, false, nullptr},
      {"fields out of table order",
       {0x2A, 1, 'z', 0x08, 4, 0x25, 1, 0, 0, 0},
       true,
       [](const Sample& m) {
         // Tags 5, 1 and 4 arrive in that order, so the parser may not assume that numbers ascend.
         EXPECT_EQ(m.number, 4);
         EXPECT_EQ(m.text, "z");
         EXPECT_EQ(m.uid, 1u);
       }},
      {"a scalar twice keeps the last",
       {0x08, 1, 0x08, 2},
       true,
       [](const Sample& m) { EXPECT_EQ(m.number, 2); }},
      {"a record twice merges",
       {0x32, 2, 0x08, 1, 0x32, 3, 0x12, 1, 'n'},
       true,
       [](const Sample& m) {
         // The first occurrence set the id and the second just the name; both survive because the
         // second is parsed into the same record without clearing it.
         EXPECT_EQ(m.item->id, 1);
         EXPECT_EQ(m.item->name, "n");
       }},
      {"bool is the lowest byte of its varint",
       {0x10, 0x80, 0x02},
       true,
       [](const Sample& m) { EXPECT_FALSE(m.flag); }},
      {"bool 2 is true", {0x10, 0x02}, true, [](const Sample& m) { EXPECT_TRUE(m.flag); }},
      {"string length past the end", {0x2A, 5, 'a', 'b'}, false, nullptr},
      {"record length past the end", {0x32, 9, 0x08, 1}, false, nullptr},
      {"map entry length past the end", {0x4A, 9, 0x08, 1}, false, nullptr},
      {"map record value past its entry", {0x52, 7, 0x0D, 1, 0, 0, 0, 0x12, 4, 0x08}, false, nullptr},
      {"packed run past the end", {0x3A, 4, 1, 2}, false, nullptr},
      {"packed run with a truncated varint", {0x3A, 1, 0x80}, false, nullptr},
      {"truncated tag", {0x80}, false, nullptr},
      {"truncated fixed32", {0x25, 1, 2}, false, nullptr},
      {"varint whose tenth byte continues",
       {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
       false,
       nullptr},
      {"int with wire type 2", {0x0A, 1, 1}, false, nullptr},
      {"int with wire type 5", {0x0D, 1, 0, 0, 0}, false, nullptr},
      {"fixed32 with wire type 0", {0x20, 1}, false, nullptr},
      {"string with wire type 0", {0x28, 1}, false, nullptr},
      {"record with wire type 0", {0x30, 1}, false, nullptr},
      {"record list with wire type 5", {0x45, 1, 0, 0, 0}, false, nullptr},
      {"packed list with wire type 5", {0x3D, 1, 0, 0, 0}, false, nullptr},
      {"map with wire type 0", {0x48, 1}, false, nullptr},
      {"map key with the wrong wire type", {0x52, 2, 0x08, 1}, false, nullptr},
      {"map record value with wire type 0", {0x52, 7, 0x0D, 1, 0, 0, 0, 0x10, 1}, false, nullptr},
  };
  for (const auto& c : cases) {
    // A new message for every row, because parsing adds to existing contents.
    Sample m;
    const bool ok = Decode(WithOpcode(c.fields), m);
    EXPECT_EQ(ok, c.ok) << c.name;
    if (ok && c.check) {
      // Adds the row's name to failures raised inside the lambda, which does not know which row it
      // belongs to.
      SCOPED_TRACE(c.name);
      c.check(m);
    }
  }
}

// Parsing consumes four opcode bytes of whatever value, so picking the right class for an opcode
// is up to the caller. With fewer than four bytes there is no opcode to read and the parse fails.
TEST(Message, OpcodeIsReadButNotCompared) {
  Sample m;
  EXPECT_TRUE(Decode({1, 2, 3, 4, 0x08, 5}, m));
  EXPECT_EQ(m.number, 5);
  Sample shortOne;
  EXPECT_FALSE(Decode({0xB1, 0x0B, 0x99}, shortOne));
}

// Fields missing from the input keep their old value, scalars that are present are replaced, and
// lists grow. Code that reuses a message for unrelated input has to call Clear first.
TEST(Message, ParseDoesNotClear) {
  Sample m;
  m.number = 9;
  m.text = "kept";
  ASSERT_TRUE(Decode(WithOpcode({0x08, 3, 0x3A, 1, 1}), m));
  EXPECT_EQ(m.number, 3);
  EXPECT_EQ(m.text, "kept");
  ASSERT_TRUE(Decode(WithOpcode({0x3A, 1, 2}), m));
  // One element came from each of the two parses.
  EXPECT_EQ(m.ints.size(), 2u);
}

// The wire type is checked, but no length is read here: the bytes begin directly with the tag of
// field 1, so the caller must already have taken the length and set the end. The refused call
// leaves the cursor in place, which lets the next one use it.
TEST(Message, RecordParsesWithWireTypeNoneOrTwoOnly) {
  const Bytes bytes = {0x08, 0x01};
  Item item;
  const uint8_t* cursor = bytes.data();
  EXPECT_FALSE(item.Unserialize(cursor, bytes.data() + 2, WIRETYPE_VARINT));
  EXPECT_TRUE(item.Unserialize(cursor, bytes.data() + 2, WIRETYPE_LENGTH_DELIMITED));
  EXPECT_EQ(cursor, bytes.data() + 2);
}

// Nesting 100000 levels deep: unknown numbers are skipped, never recursed
// into, so the parse depth stays that of the classes.
TEST(Message, DeepNestingDoesNotRecurse) {
  const int levels = 100000;
  std::vector<uint32_t> sizes(levels + 1, 0);
  // Runs from the innermost level outwards, because each length prefix depends on the size of
  // everything inside it. The innermost level is 2 bytes (tag and a zero length), the next is 1 +
  // 1 + 2 = 4, and sizes[0] is the whole input.
  for (int i = levels - 1; i >= 0; --i) {
    sizes[i] = 1 + Coding_CalcSizeOfVarint32(sizes[i + 1]) + sizes[i + 1];
  }
  Bytes fields(sizes[0]);
  uint8_t* out = fields.data();
  for (int i = 0; i < levels; ++i) {
    *out++ = (i % 2 == 0) ? 0x32 : 0x1A;  // field 6 (the record), then an unknown 3 inside
    // Writes the size of the contents, not of this level, and the next level starts right behind
    // it.
    out = Coding_WriteVarint32(sizes[i + 1], out);
  }
  Sample m;
  // The record opens one level; its unknown field 3 is then passed over by its length, with all
  // deeper levels inside.
  EXPECT_TRUE(Decode(WithOpcode(fields), m));
}

// Lengths are stored in front of nested contents, so an old cached size would produce a wrong
// prefix. Serializing must work the sizes out again after a change, even when they were calculated
// before.
TEST(Message, StaleCachedSizesAreRewritten) {
  Sample m;
  m.item->name = "short";
  m.items.Add().name = "a";
  m.byUid[7].name = "b";
  ASSERT_GT(m.GetSerializedSize(), 0);  // caches the sizes
  m.item->name = "a longer name than before";
  m.items[0].name = "bb";
  // The map entry's own length varint grows to two bytes as well.
  const std::string longName(130, 'n');
  // With 130 characters the record takes 133 bytes and the entry 141, which is past 127, the limit
  // of a one-byte length.
  m.byUid[7].name = longName;
  // Serialize gets a bare pointer and no capacity, so the caller has to provide enough room; these
  // contents stay well below 512 bytes.
  Bytes out(512, 0);
  uint8_t* end = m.Serialize(out.data());
  out.resize(static_cast<size_t>(end - out.data()));
  Sample fresh;
  fresh.item->name = "a longer name than before";
  fresh.items.Add().name = "bb";
  fresh.byUid[7].name = longName;
  // The second message was never measured before its names were set, so its bytes are free of any
  // earlier cached size.
  EXPECT_EQ(out, Encode(fresh));
}

// Records, lists and maps give 0 and write nothing when tagged and empty,
// whatever their cached size said; with content they keep the plain rule.
TEST(Message, EmptyContainersWriteNothingWhenTagged) {
  ObjectFieldT<Item> item;
  VectorT<Item, false, true> items;
  MapT<VariantIntT<int>, VariantIntT<int>, false> counts;
  // Goes through the base class, so the three kinds of field are held to the same rule.
  MessageField* fields[] = {&item, &items, &counts};
  for (MessageField* field : fields) {
    uint8_t out[8] = {};
    EXPECT_EQ(field->GetSerializedSizeWithTag(6), 0);
    // Returning the pointer unchanged means that not even a tag was written.
    EXPECT_EQ(field->SerializeWithTag(out, 6), out);
  }
  item->id = 3;
  // Tag, length and the two bytes 08 03 of the id.
  EXPECT_EQ(item.GetSerializedSizeWithTag(6), 4);
  uint8_t out[8] = {};
  EXPECT_EQ(Bytes(out, item.SerializeWithTag(out, 6)), (Bytes{0x32, 0x02, 0x08, 0x03}));
  // The record was just measured with content. It is empty again now, and the size kept from
  // before must not bring its tag back.
  item->id = 0;
  EXPECT_EQ(item.GetSerializedSizeWithTag(6), 0);
  EXPECT_EQ(item.SerializeWithTag(out, 6), out);
}

// Several messages can share one buffer, since each is written behind the last. Nothing marks
// where one ends, so a reader has to be given the length of the first; without that limit the
// second opcode would be parsed as fields.
TEST(Message, SerializeAppendsAndUnserializeAdvances) {
  Sample a, b;
  a.number = 1;
  b.number = 2;
  Kestov::Serializer sr;
  ASSERT_TRUE(a.SerializeWithSR(sr));
  const int32_t first = sr.Used();
  ASSERT_TRUE(b.SerializeWithSR(sr));
  // Both messages have the same size, four opcode bytes plus a tag and a one-byte value.
  EXPECT_EQ(sr.Used(), 2 * first);

  Kestov::Serializer reader(sr.Start(), first);
  Sample back;
  ASSERT_TRUE(back.UnserializeWithSR(reader, WIRETYPE_NONE));
  EXPECT_EQ(back.number, 1);
  // When reading, the used count is the number of bytes consumed.
  EXPECT_EQ(reader.Used(), first);
}

// The message needs 4 + 2 + 12 = 18 bytes and gets 8. The opcode alone would fit, but the buffer
// must stay at 0 used bytes, so that a failed message leaves no fragment behind.
TEST(Message, BorrowedBufferTooShortWritesNothing) {
  Sample m;
  m.text = "does not fit";
  uint8_t memory[8] = {};
  Kestov::Serializer sr(memory, 8);
  EXPECT_FALSE(m.SerializeWithSR(sr));
  EXPECT_EQ(sr.Used(), 0);
}

TEST(StringField, AssignmentRules) {
  StringField a("abc");
  StringField& same = a;
  a = same;  // self-assignment does nothing
  EXPECT_EQ(a, "abc");
  StringField b;
  b = a;
  EXPECT_EQ(b, "abc");
  b = "";
  EXPECT_TRUE(b.IsEmpty());
  // The cast picks the C string overload, and a null pointer counts as the empty string.
  b = static_cast<const char*>(nullptr);
  EXPECT_TRUE(b.IsEmpty());
  StringField c(std::move(a));
  EXPECT_EQ(c, "abc");
  // A moved-from field is required to be empty, which is more than the standard promises for
  // std::string.
  EXPECT_TRUE(a.IsEmpty());
  StringField d;
  d = std::move(c);
  EXPECT_EQ(d, "abc");
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_EQ(d.GetImpl().size(), 3u);
}

// The number fields convert to and from plain numbers, so they can be used like ordinary members.
// The unsigned code has its top bit set and is therefore negative when read as signed.
TEST(Fields, NumbersReadAsTheirValues) {
  VariantIntT<int> n = 5;
  int plain = n;
  EXPECT_EQ(plain, 5);
  FixedNumberT<unsigned int> code = 0x83031b05u;
  EXPECT_LT(code.GetSigned(), 0);
  EXPECT_TRUE(VariantIntT<int>().IsPrimitive());
  EXPECT_FALSE(StringField().IsPrimitive());
  MapT<VariantIntT<int>, VariantIntT<int>, false> coins;
  // Code that must tell a missing key from a stored 0 has to use Contains.
  EXPECT_EQ(coins.At(1), 0) << "a missing key reads as 0";
}

}  // namespace
