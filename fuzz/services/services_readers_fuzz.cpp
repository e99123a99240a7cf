// The first byte picks the reader; the rest is its input. Each reader is held to
// a property beyond "no crash":
//   config.xml  a refused push leaves the stored file and the values as they were;
//               a taken one is stored as sent and gives the values it loads to;
//   Agent.xml   a refused document changes nothing; applying a taken one twice
//               gives what applying it once did;
//   audio index appending a clip to an index lists it after the others, or the
//               append is refused and the index left as it was (always so for an
//               index that does not read);
//   clip pieces the held bytes are the pieces kept, and a complete clip joins to
//               its announced length;
//   UTF-8       the cut is the longest whole-character prefix within the limit, and
//               well-formed text survives the wide round trip.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameEngine/AgentXml.h"
#include "GameEngine/AudioClip.h"
#include "GameEngine/CDataStorage.h"
#include "GameEngine/ConfigDocument.h"
#include "GameEngine/TextLimit.h"
#include "android/log_capture.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TestSupport.h"
#include "util/Utf8.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const char kStoredConfig[] =
    "<config version=\"7\"><jiuji limitGold=\"3000\"/><servers><item ip=\"10.0.0.1\" port=\"9000\"/>"
    "</servers><activities><item id=\"1\" logo=\"2\" content=\"c\" url=\"u\"/></activities></config>";

std::string Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/services_fuzz_XXXXXX";
    Check(mkdtemp(pattern) != nullptr);
    return std::string(pattern) + "/";
  }();
  return folder;
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::LogCapture::setEcho(false);
  engine::test::resetEngine();
  engine::FileUtils::getInstance()->setWritablePath(Folder());
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool SameValues(const gameengine::ConfigValues& a, const gameengine::ConfigValues& b) {
  if (a.version != b.version || a.jiujiLimit != b.jiujiLimit || !(a.servers == b.servers) ||
      a.activities.size() != b.activities.size()) {
    return false;
  }
  for (size_t i = 0; i < a.activities.size(); ++i) {
    const ACTIVITY_ITEM& x = a.activities[i];
    const ACTIVITY_ITEM& y = b.activities[i];
    if (x.id != y.id || x.logo != y.logo || x.content != y.content || x.url != y.url) return false;
  }
  return true;
}

gameengine::ConfigValues ValuesOf(CDataStorage& store) {
  gameengine::ConfigValues v;
  v.version = store.getConfigVersion();
  v.jiujiLimit = store.getJiuJiLimit();
  v.servers = store.getServerList();
  v.activities = store.getActivityList();
  return v;
}

void FuzzConfigPush(const std::string& input) {
  const std::string stored = Folder() + "config.xml";
  WriteAll(stored, kStoredConfig);
  CDataStorage store;
  store.Load();
  const gameengine::ConfigValues before = ValuesOf(store);
  Check(before.version == 7 && before.servers.size() == 1);
  gameengine::ConfigValues expected = before;
  const bool loads = gameengine::LoadConfigText(input.data(), input.size(), expected);
  const bool taken = store.ReplaceConfig(input);
  Check(taken == (loads && !expected.servers.empty()));
  if (taken) {
    Check(ReadAll(stored) == input);
    Check(SameValues(ValuesOf(store), expected));
  } else {
    Check(ReadAll(stored) == kStoredConfig);
    Check(SameValues(ValuesOf(store), before));
  }
  std::ifstream pending(Folder() + "config.xml.new");
  Check(!pending.good());  // never left behind
}

bool SameAgent(const gameengine::AgentSettings& a, const gameengine::AgentSettings& b) {
  return a.anonymousLogin == b.anonymousLogin && a.platformLogin == b.platformLogin &&
         a.buildVersion == b.buildVersion && a.version == b.version && a.appId == b.appId &&
         a.clientPartner == b.clientPartner && a.expectedSid == b.expectedSid &&
         a.updateAddr == b.updateAddr && a.defaultPid == b.defaultPid && a.shareWords == b.shareWords;
}

void FuzzAgentXml(const std::string& input) {
  const gameengine::AgentSettings defaults;
  gameengine::AgentSettings once;
  if (!gameengine::ApplyAgentXml(input.data(), input.size(), once)) {
    Check(SameAgent(once, defaults));
    return;
  }
  gameengine::AgentSettings twice = once;
  Check(gameengine::ApplyAgentXml(input.data(), input.size(), twice));
  Check(SameAgent(once, twice));
}

void FuzzAudioIndex(const std::string& input) {
  const std::string index = Folder() + "audioCache.xml";
  WriteAll(index, input);
  std::vector<gameengine::ClipId> listed;
  const bool reads = gameengine::ReadAudioIndex(index, &listed);
  if (!reads) Check(listed.empty());
  const bool added = gameengine::AddToAudioIndex(index, 42, 7);
  Check(reads || !added);
  if (!added) {
    Check(ReadAll(index) == input);
    return;
  }
  std::vector<gameengine::ClipId> after;
  Check(gameengine::ReadAudioIndex(index, &after));
  Check(after.size() == listed.size() + 1);
  for (size_t i = 0; i < listed.size(); ++i) {
    Check(after[i].userId == listed[i].userId && after[i].serial == listed[i].serial);
  }
  Check(after.back().userId == 42 && after.back().serial == 7);
}

// Pieces as the server sends them: total (2 bytes), count, index, length (1 byte
// each), then that many bytes.
void FuzzClipPieces(const std::string& input) {
  CAudioFile clip(1, 2);
  std::vector<std::string> kept;
  size_t at = 0;
  while (at + 5 <= input.size()) {
    const uint32_t total = static_cast<uint8_t>(input[at]) | (static_cast<uint8_t>(input[at + 1]) << 8);
    const int32_t count = static_cast<int8_t>(input[at + 2]);
    const int32_t index = static_cast<int8_t>(input[at + 3]);
    uint32_t length = static_cast<uint8_t>(input[at + 4]);
    at += 5;
    if (length > input.size() - at) length = static_cast<uint32_t>(input.size() - at);
    const std::string bytes = input.substr(at, length);
    at += length;
    const size_t held = clip.pieceCountHeld();
    const bool wasComplete = clip.complete();
    const bool complete = clip.AddPiece(total, count, index, length, bytes.data());
    Check(complete == clip.complete());
    if (wasComplete) {
      Check(complete && clip.pieceCountHeld() == held);
      continue;
    }
    if (clip.pieceCountHeld() == held + 1) kept.push_back(bytes);
    Check(clip.pieceCountHeld() == kept.size());
    uint64_t sum = 0;
    for (const std::string& piece : kept) sum += piece.size();
    Check(clip.heldBytes() == sum);
    if (complete) {
      Check(static_cast<int32_t>(kept.size()) == count && sum == total);
      std::string joined;
      for (const std::string& piece : kept) joined += piece;
      const std::vector<char> got = clip.Joined();
      Check(std::string(got.begin(), got.end()) == joined);
    }
  }
}

// Standard UTF-8: shortest forms, no surrogates, nothing above U+10FFFF, no NUL.
bool WellFormed(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    int n = 0;
    uint32_t cp = 0;
    if (b == 0) return false;
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF) {
      n = 1, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3, cp = b & 0x07;
    } else {
      return false;
    }
    if (i + n >= text.size()) return false;
    for (int k = 1; k <= n; ++k) {
      const uint8_t c = static_cast<uint8_t>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

void FuzzUtf8(uint8_t selector, const std::string& input) {
  const size_t limit = selector & 1 ? gameengine::kTextFieldBytes : selector % 64;
  const std::string cut = gameengine::CutUtf8(input, limit);
  Check(cut.size() <= limit && input.compare(0, cut.size(), cut) == 0);
  Check(gameengine::CutUtf8(cut, limit) == cut);
  if (WellFormed(input)) {
    Check(WellFormed(cut));
    // Longest: the next whole character would not have fitted.
    if (cut.size() < input.size()) {
      Check(cut.size() + Kestov::utf8_bytes_from_leader(static_cast<uint8_t>(input[cut.size()])) > limit);
    }
    const std::wstring wide = Kestov::utf8_to_unicode(input);
    Check(Kestov::utf8_from_unicode(wide) == input);
    Check(Kestov::utf8_compute_chars(input.c_str()) == static_cast<int>(wide.size()));
    Check(Kestov::utf8_compute_bytes(wide.c_str()) == static_cast<int>(input.size()));
  }
  const std::string text = input.substr(0, input.find('\0'));
  const int width = selector % 24;
  const int bytes = Kestov::utf8_compute_limited_printable_chars(text.c_str(), width);
  Check(bytes >= 0 && static_cast<size_t>(bytes) <= text.size());
  Check(Kestov::utf8_to_limited_printable_chars(text, width) == text.substr(0, static_cast<size_t>(bytes)));
  Kestov::NameToShortName(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  SetUpOnce();
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 0:
      FuzzConfigPush(input);
      break;
    case 1:
      FuzzAgentXml(input);
      break;
    case 2:
      FuzzAudioIndex(input);
      break;
    case 3:
      FuzzClipPieces(input);
      break;
    default:
      FuzzUtf8(data[0], input);
      break;
  }
  engine::LogCapture::clear();
  return 0;
}
