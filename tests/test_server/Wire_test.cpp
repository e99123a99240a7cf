/*
 * Checks packet framing and the stream cipher on small cases in memory. A writer turns a route and
 * a payload into a frame, and a reader takes the bytes in pieces and gives packets back. Routes
 * are remembered between packets, so frames must be read in the order they were written.
 */
#include "loopback_server/Wire.h"

#include <gtest/gtest.h>

namespace {

using loopback::Bytes;
using loopback::Packet;
using loopback::PacketReader;
using loopback::PacketWriter;
using loopback::Route;

TEST(PacketWriter, ChoosesSlotsByLeastRecentUse) {
  PacketWriter w;
  struct Case {
    Route route;
    uint8_t byte;
    size_t size;  // header + routes + 4-byte payload
  } cases[] = {
      {{0, 0, 0}, 0x00, 8},      // slot 0 holds {0,0,0} from the start
      {{0, 0, 1003}, 0x0F, 20},  // the oldest slot is 7
      {{0, 0, 1003}, 0x07, 8},
      {{1, 2, 3}, 0x0E, 20},
  };
  // One writer serves the cases in order, as each depends on the slots left by the last. 0x0F is
  // slot 7 plus 0x08 for an inline 12-byte route, so 4 + 12 + 4 = 20 bytes; 0x07 reuses that slot
  // in 8.
  for (const Case& c : cases) {
    Bytes frame = w.Frame(c.route, loopback::MakePayload(1));
    EXPECT_EQ(frame[3], c.byte) << loopback::ToString(c.route);
    EXPECT_EQ(frame.size(), c.size);
  }
}

TEST(PacketReader, ReadsWhatTheWriterWritesInAnyChunking) {
  PacketWriter w;
  Bytes stream;
  const Route routes[] = {{0, 0, 1003}, {7, 7, 7}, {0, 0, 1003}, {1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    Bytes f = w.Frame(routes[i], loopback::MakePayload(100 + i, Bytes(i, 9)), i == 1);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  // Chunks of 1 and 3 split even the 4-byte header; 1000 delivers all four frames at once, hence
  // the inner loop that drains the reader.
  for (size_t chunk : {1u, 3u, 7u, 1000u}) {
    PacketReader r;
    std::vector<Packet> got;
    for (size_t at = 0; at < stream.size(); at += chunk) {
      r.Append(stream.data() + at, std::min(chunk, stream.size() - at));
      Packet p;
      while (r.Next(&p) == PacketReader::kPacket) got.push_back(p);
    }
    ASSERT_EQ(got.size(), 4u) << chunk;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i].route, routes[i]);
      EXPECT_EQ(loopback::GetU32(got[i].payload.data()), 100u + i);
      EXPECT_EQ(got[i].payload.size(), 4u + i);
    }
    EXPECT_EQ(got[1].inline_routes, 2);
  }
}

TEST(PacketReader, RefusesOversizedAndShortPackets) {
  {
    PacketReader r;
    Bytes h;
    loopback::PutU32(&h, 9999997);
    r.Append(h.data(), h.size());
    Packet p;
    EXPECT_EQ(r.Next(&p), PacketReader::kTooLong);
  }
  {
    PacketReader r;
    Bytes h;
    // The 0x08 flag promises a 12-byte route, but the length is only 11.
    loopback::PutU32(&h, 11 | 0x08u << 24);
    h.insert(h.end(), 11, 0);
    r.Append(h.data(), h.size());
    Packet p;
    EXPECT_EQ(r.Next(&p), PacketReader::kTooShortForRoutes);
  }
}

TEST(StreamCipher, BothEndsOfOneKeyAgree) {
  loopback::StreamCipher a("key"), b("key");
  Bytes text = {1, 2, 3, 4, 5, 6, 7, 8};
  Bytes wire = text;
  // Apply works in place, and the same call both encrypts and decrypts.
  a.Apply(wire.data(), wire.size());
  EXPECT_NE(wire, text);
  b.Apply(wire.data(), wire.size());
  EXPECT_EQ(wire, text);
}

}  // namespace
