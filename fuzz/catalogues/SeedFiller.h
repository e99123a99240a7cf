// Values for the seeds: small numbers that read as chairs, counts and card or
// tile bytes, so the fuzzer starts from messages shaped like the server's.
#ifndef FUZZ_CATALOGUES_SEEDFILLER_H_
#define FUZZ_CATALOGUES_SEEDFILLER_H_

#include <string>

namespace catalogue_fuzz {

class SeedFiller {
 public:
  explicit SeedFiller(int round) : next_(round) {}
  int Int() { return kInts[next_++ % kIntCount]; }
  bool Bool() { return (next_++ & 1) == 0; }
  unsigned int Fixed() { return 0x80000000u + static_cast<unsigned int>(next_++); }
  std::string Text() { return (next_++ & 1) ? std::string("\x01\x11\x21\x31", 4) : std::string("金币"); }
  int Count() { return 1 + (next_ & 1); }

 private:
  static constexpr int kIntCount = 8;
  static constexpr int kInts[kIntCount] = {1, 0, 2, 3, 255, 0x8000, 17, -1};
  int next_;
};

}  // namespace catalogue_fuzz

#endif  // FUZZ_CATALOGUES_SEEDFILLER_H_
