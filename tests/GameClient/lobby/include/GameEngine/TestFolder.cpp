/*
 * Makes a uniquely named directory under the system temp path, writes, reads and probes files in
 * it by relative name, and deletes the whole tree on destruction.
 */
#include "TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TestFolder::TestFolder() {
  // mkdtemp replaces the X's in place, so tmpl must be a writable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "gameengine-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl + "/";
}

TestFolder::~TestFolder() {
  // With an error_code a failed removal cannot throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TestFolder::write(const std::string& name, const std::string& contents) const {
  std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
  std::ofstream out(file(name), std::ios::binary);
  out << contents;
}

std::string TestFolder::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TestFolder::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
