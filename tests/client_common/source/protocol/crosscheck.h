// Cross-check of a generated catalogue against the reference implementation,
// for any catalogue: both ways, every class, varied values. See
// crosscheck_test.cpp for its use; a game module's tests can use it the same
// way with their own catalogue's Fill and .proto package.
#ifndef TESTS_PROTOCOL_CROSSCHECK_H_
#define TESTS_PROTOCOL_CROSSCHECK_H_

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "tproto/Message.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace crosscheck {

namespace pb = google::protobuf;

constexpr int kRounds = 12;

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

inline uint64_t Seed(const char* name, int round) {
  uint64_t h = 1469598103934665603ull;
  for (const char* p = name; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 1099511628211ull;
  return h ^ static_cast<uint64_t>(round);
}

// Values chosen to reach every encoding's corners: zero (not written), sign
// extension, varint length steps, the sign bit of fixed32, empty and
// multi-byte UTF-8 texts, raw bytes.
class Values {
 public:
  explicit Values(Rng& rng) : rng_(rng) {}
  int Int() {
    static const int kInts[] = {0,     1,      -1,        127,       128,  -128,    300,
                                16384, -70000, INT32_MAX, INT32_MIN, 5001, 10030001};
    if (rng_.Below(4) == 0) return static_cast<int>(static_cast<uint32_t>(rng_.Next()));
    return kInts[rng_.Below(sizeof(kInts) / sizeof(kInts[0]))];
  }
  bool Bool() { return rng_.Below(2) == 1; }
  unsigned int Fixed() {
    static const unsigned int kFixed[] = {0, 1, 0x7FFFFFFFu, 0x80000000u, 0x83031003u, 0xFFFFFFFFu};
    if (rng_.Below(3) == 0) return static_cast<unsigned int>(rng_.Next());
    return kFixed[rng_.Below(sizeof(kFixed) / sizeof(kFixed[0]))];
  }
  std::string Text() {
    switch (rng_.Below(7)) {
      case 0:
        return "";
      case 1:
        return "a";
      case 2:
        return "金币";
      case 3:
        return "岚禾券 底分：100 ✓";
      case 4:
        return std::string("\0\x01\xff\x80", 4);
      case 5:
        return std::string(200, 'x') + "满人开赛";
      default:
        return std::to_string(rng_.Next());
    }
  }
  int Count() { return rng_.Below(4); }

 private:
  Rng& rng_;
};

inline std::string Deterministic(const pb::Message& m) {
  std::string out;
  {
    pb::io::StringOutputStream stream(&out);
    pb::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    EXPECT_TRUE(m.SerializePartialToCodedStream(&coded));
  }
  return out;
}

inline std::string Encode(tproto::SerializableObject& object) {
  Kestov::Serializer sr;
  EXPECT_TRUE(object.SerializeWithSR(sr));
  return std::string(reinterpret_cast<const char*>(sr.Start()), static_cast<size_t>(sr.Used()));
}

inline std::string OpcodeBytes(int32_t opcode) {
  const uint32_t u = static_cast<uint32_t>(opcode);
  const char bytes[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                         static_cast<char>(u >> 24)};
  return std::string(bytes, 4);
}

template <class C>
int32_t OpcodeOf(const C& object) {
  if constexpr (std::is_base_of<tproto::MessageWithOpcode, C>::value) {
    return object.GetOpcode();
  } else {
    (void)object;
    return 0;
  }
}

inline void SetScalar(pb::Message* m, const pb::FieldDescriptor* fd, Values& v) {
  const pb::Reflection* r = m->GetReflection();
  switch (fd->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
      r->SetInt32(m, fd, v.Int());
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      r->SetUInt32(m, fd, v.Fixed());
      break;
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      r->SetBool(m, fd, v.Bool());
      break;
    case pb::FieldDescriptor::CPPTYPE_STRING:
      r->SetString(m, fd, v.Text());
      break;
    default:
      ADD_FAILURE() << "unexpected field type in " << fd->full_name();
  }
}

inline void AddScalar(pb::Message* m, const pb::FieldDescriptor* fd, Values& v) {
  const pb::Reflection* r = m->GetReflection();
  switch (fd->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
      r->AddInt32(m, fd, v.Int());
      break;
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      r->AddBool(m, fd, v.Bool());
      break;
    default:
      ADD_FAILURE() << "unexpected list type in " << fd->full_name();
  }
}

inline std::string KeyText(const pb::Message& entry, const pb::FieldDescriptor* key) {
  const pb::Reflection* r = entry.GetReflection();
  if (key->cpp_type() == pb::FieldDescriptor::CPPTYPE_UINT32) {
    return std::to_string(r->GetUInt32(entry, key));
  }
  return std::to_string(r->GetInt32(entry, key));
}

// Fills a reference message through reflection. A singular record that ends
// up empty is cleared again: the reference would write it present-but-empty,
// which we never write (see the table of differences).
inline void FillReference(pb::Message* m, Values& v) {
  const pb::Descriptor* d = m->GetDescriptor();
  const pb::Reflection* r = m->GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const pb::FieldDescriptor* fd = d->field(i);
    if (fd->is_map()) {
      std::set<std::string> keys;
      for (int n = v.Count(); n > 0; --n) {
        pb::Message* entry = r->AddMessage(m, fd);
        const pb::FieldDescriptor* key = entry->GetDescriptor()->FindFieldByNumber(1);
        const pb::FieldDescriptor* value = entry->GetDescriptor()->FindFieldByNumber(2);
        SetScalar(entry, key, v);
        if (!keys.insert(KeyText(*entry, key)).second) {
          r->RemoveLast(m, fd);  // one entry per key keeps both sides' order obvious
          continue;
        }
        if (value->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
          FillReference(entry->GetReflection()->MutableMessage(entry, value), v);
        } else {
          SetScalar(entry, value, v);
        }
      }
    } else if (fd->is_repeated()) {
      for (int n = v.Count(); n > 0; --n) {
        if (fd->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
          FillReference(r->AddMessage(m, fd), v);  // empty elements are written by both
        } else {
          AddScalar(m, fd, v);
        }
      }
    } else if (fd->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
      pb::Message* sub = r->MutableMessage(m, fd);
      FillReference(sub, v);
      if (sub->ByteSizeLong() == 0) r->ClearField(m, fd);
    } else {
      SetScalar(m, fd, v);
    }
  }
}

// The visitor of a catalogue's ForEachClass. `FillPolicy::Fill(object, values)`
// calls the catalogue's generated Fill; `package` is its .proto package.
template <class FillPolicy>
class CrossCheck {
 public:
  explicit CrossCheck(std::string package) : package_(std::move(package)) {}

  int visited = 0;
  size_t oursBytes = 0;       // compared in the first direction
  size_t referenceBytes = 0;  // compared in the second

  template <class C>
  void Visit(const char* name, bool isMessage) {
    SCOPED_TRACE(name);
    ++visited;
    const pb::Descriptor* d =
        pb::DescriptorPool::generated_pool()->FindMessageTypeByName(package_ + "." + name);
    ASSERT_NE(d, nullptr) << "the .proto lacks " << name;
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(d);
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      Rng rng(Seed(name, round));
      Values values(rng);

      // Ours to the reference.
      C ours;
      FillPolicy::Fill(ours, values);
      std::string body = Encode(ours);
      if (isMessage) {
        ASSERT_GE(body.size(), 4u);
        EXPECT_EQ(body.substr(0, 4), OpcodeBytes(OpcodeOf(ours)));
        body.erase(0, 4);
      }
      std::unique_ptr<pb::Message> reference(prototype->New());
      ASSERT_TRUE(reference->ParseFromString(body));
      EXPECT_EQ(Deterministic(*reference), body);
      oursBytes += body.size();

      // The reference to ours.
      std::unique_ptr<pb::Message> filled(prototype->New());
      FillReference(filled.get(), values);
      const std::string referenceBody = Deterministic(*filled);
      const std::string input = (isMessage ? OpcodeBytes(OpcodeOf(ours)) : "") + referenceBody;
      C back;
      ASSERT_TRUE(back.Unserialize(input.data(), input.data() + input.size()));
      std::string again = Encode(back);
      if (isMessage) again.erase(0, 4);
      EXPECT_EQ(again, referenceBody);
      referenceBytes += referenceBody.size();
    }
  }

 private:
  std::string package_;
};

}  // namespace crosscheck

#endif  // TESTS_PROTOCOL_CROSSCHECK_H_
