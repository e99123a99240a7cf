/*
 * Collects a voice clip from numbered pieces and keeps an XML index of clips by user and serial.
 * AddPiece() takes the pieces strictly in order and reports when the clip is whole; Joined() then
 * gives its bytes. Apart from that, the index functions work on a file path and hold no state
 * between calls, so each addition reads and rewrites the entire index.
 */
#include "GameEngine/AudioClip.h"

#include <tinyxml2.h>

#include <cstdio>
#include <fstream>

// Only the next expected piece is stored: with pieces 0 and 1 held, index 2 is added, while a
// repeated 1 or an early 3 is skipped. The announced totals are replaced by each call until the
// clip is complete; later calls change nothing and return true.
bool CAudioFile::AddPiece(uint32_t totalBytes, int32_t pieceCount, int32_t pieceIndex, uint32_t pieceLength,
                          const char* bytes) {
  if (complete_) return true;
  totalBytes_ = totalBytes;
  pieceCount_ = pieceCount;
  if (pieceIndex >= 0 && static_cast<size_t>(pieceIndex) == pieces_.size() && pieceIndex < pieceCount &&
      (bytes || pieceLength == 0)) {
    pieces_.push_back(Piece{pieceIndex, std::vector<char>(bytes, bytes + pieceLength)});
    heldBytes_ += pieceLength;
  }
  if (pieceCount_ <= 0 || pieces_.size() != static_cast<size_t>(pieceCount_)) return false;
  // The right number of pieces is not enough: if their sizes do not add up to the announced total,
  // the clip stays incomplete.
  complete_ = heldBytes_ == totalBytes_;
  return complete_;
}

// Needs no sorting, since AddPiece() appends in index order. Before completion the result is just
// the beginning of the clip.
std::vector<char> CAudioFile::Joined() const {
  std::vector<char> out;
  for (const Piece& p : pieces_) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
  return out;
}

namespace gameengine {

std::string ClipFileName(int32_t userId, uint32_t serial) {
  char name[48];
  // The longest name has 27 characters, well within the buffer.
  std::snprintf(name, sizeof name, "%ld_%ld.amr", static_cast<long>(userId), static_cast<long>(serial));
  return name;
}

bool AddToAudioIndex(const std::string& indexPath, int32_t userId, uint32_t serial) {
  std::ifstream probe(indexPath, std::ios::binary);
  // A missing index is first written as an empty root, so the code below can load it like an
  // existing one.
  if (!probe.good()) {
    tinyxml2::XMLDocument fresh;
    fresh.InsertEndChild(fresh.NewDeclaration());
    fresh.InsertEndChild(fresh.NewElement("root"));
    if (fresh.SaveFile(indexPath.c_str()) != tinyxml2::XML_SUCCESS) return false;
  }
  probe.close();
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(indexPath.c_str()) != tinyxml2::XML_SUCCESS) return false;
  tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;
  tinyxml2::XMLElement* audio = doc.NewElement("audio");
  audio->SetAttribute("UserId", static_cast<int64_t>(userId));
  // Widened to 64 bits so that a serial above 2147483647 is written as a positive number and reads
  // back unchanged.
  audio->SetAttribute("FileSn", static_cast<int64_t>(serial));
  root->InsertEndChild(audio);
  // The parser forgives some malformed markup that it then writes out in a form it
  // cannot read: such an index is kept as it was rather than replaced by one that
  // no longer reads.
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  tinyxml2::XMLDocument check;
  // CStrSize() counts the terminating null, which belongs neither in the check nor in the file.
  if (check.Parse(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1)) != tinyxml2::XML_SUCCESS) {
    return false;
  }
  std::ofstream out(indexPath, std::ios::binary | std::ios::trunc);
  out.write(printer.CStr(), printer.CStrSize() - 1);
  out.close();
  // Tested after close(), so a failed open, write or final flush is reported too.
  return static_cast<bool>(out);
}

// Appends to clips without clearing it. An entry lacking an attribute is still added, with 0 in
// its place.
bool ReadAudioIndex(const std::string& indexPath, std::vector<ClipId>* clips) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(indexPath.c_str()) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;
  for (const tinyxml2::XMLElement* a = root->FirstChildElement("audio"); a;
       a = a->NextSiblingElement("audio")) {
    int64_t user = 0, serial = 0;
    a->QueryInt64Attribute("UserId", &user);
    a->QueryInt64Attribute("FileSn", &serial);
    clips->push_back(ClipId{static_cast<int32_t>(user), static_cast<uint32_t>(serial)});
  }
  return true;
}

}  // namespace gameengine
