// Voice clips on the device: a clip received from another player in numbered pieces,
// and "audioCache.xml", the index of the clip files written here.
//
// "audioCache.xml": <?xml ...?><root><audio UserId="u" FileSn="s"/>...</root>
// A clip's file is "<user id>_<serial>.amr" in the writable folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The contents of a clip file.
struct AudioFile {
  uint32_t size = 0;
  std::vector<char> bytes;
};

// A clip being received.
class CAudioFile {
 public:
  CAudioFile(int32_t userId, uint32_t serial) : userId_(userId), serial_(serial) {}

  int32_t userId() const { return userId_; }
  uint32_t serial() const { return serial_; }
  bool complete() const { return complete_; }
  size_t pieceCountHeld() const { return pieces_.size(); }
  // Bytes of the pieces held so far.
  uint64_t heldBytes() const { return heldBytes_; }

  // Takes one piece: the clip's total length and piece count come with every piece;
  // the piece is kept only when it is the next one expected and within the count
  // (out-of-order and repeated pieces are dropped). Returns true when the clip is now
  // complete: as many pieces as announced, their lengths adding up to the total.
  bool AddPiece(uint32_t totalBytes, int32_t pieceCount, int32_t pieceIndex, uint32_t pieceLength,
                const char* bytes);
  // The pieces joined in order.
  std::vector<char> Joined() const;

 private:
  struct Piece {
    int32_t index;
    std::vector<char> bytes;
  };
  bool complete_ = false;
  int32_t userId_;
  uint32_t serial_;
  uint32_t totalBytes_ = 0;
  int32_t pieceCount_ = 0;
  uint64_t heldBytes_ = 0;
  std::vector<Piece> pieces_;
};

namespace gameengine {

// "%ld_%ld.amr" of a clip.
std::string ClipFileName(int32_t userId, uint32_t serial);

struct ClipId {
  int32_t userId;
  uint32_t serial;
};

// Appends the clip to the index at indexPath (created when missing); false when the
// index cannot be read back or saved.
bool AddToAudioIndex(const std::string& indexPath, int32_t userId, uint32_t serial);
// The clips listed in the index; false (and nothing) when it is missing or broken.
bool ReadAudioIndex(const std::string& indexPath, std::vector<ClipId>* clips);

}  // namespace gameengine
