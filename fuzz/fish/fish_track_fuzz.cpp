// The fish track reader over arbitrary text: it never reads beyond the text, it
// keeps one point for every line from the fourth on, a final newline changes
// nothing, and a track written back in the file's own form reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FishTrack.h"
#include "android/log_capture.h"

namespace {

size_t Lines(const std::string& text) {
  size_t lines = 0;
  for (size_t start = 0; start < text.size(); ++lines) {
    const size_t stop = text.find('\n', start);
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

bool Same(const Fish::TrackData& a, const Fish::TrackData& b) {
  if (a.flag0 != b.flag0 || a.flag1 != b.flag1 || a.a != b.a || a.b != b.b) return false;
  if (a.points.size() != b.points.size()) return false;
  for (size_t i = 0; i < a.points.size(); ++i) {
    if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return false;
    if (a.points[i].heading != b.points[i].heading) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // malformed lines are logged by design
  quiet.Clear();
  // Exactly the input's bytes: an overread of the reader shows under ASan.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Fish::TrackData track = Fish::TrackData::parse(1, text);
  const size_t lines = Lines(text);
  if (track.points.size() != (lines > 3 ? lines - 3 : 0)) std::abort();
  if (!text.empty() && text.back() != '\n' && !Same(track, Fish::TrackData::parse(1, text + "\n")))
    std::abort();
  // The header and the headings written back read back as they were.
  std::string again = "track\n";
  again += std::to_string((track.flag0 ? 1 : 0) | (track.flag1 ? 2 : 0)) + "," + std::to_string(track.a) +
           "," + std::to_string(track.b) + "\npoints\n";
  for (const Fish::TrackData::ITEM& point : track.points)
    again += "(0,0," + std::to_string(point.heading) + ",0)\n";
  const Fish::TrackData back = Fish::TrackData::parse(1, again);
  if (back.flag0 != track.flag0 || back.flag1 != track.flag1 || back.a != track.a || back.b != track.b)
    std::abort();
  if (back.points.size() != track.points.size()) std::abort();
  for (size_t i = 0; i < back.points.size(); ++i)
    if (back.points[i].heading != track.points[i].heading) std::abort();
  return 0;
}
