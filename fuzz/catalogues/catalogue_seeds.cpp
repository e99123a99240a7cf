// Writes the catalogue fuzz target's seeds into the folder it is given.
#include <cstdio>
#include <string>

#include "seed_list.inc"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: catalogue_seeds FOLDER\n");
    return 2;
  }
  const int written = WriteAllSeeds(argv[1]);
  std::printf("catalogue_seeds: %d seeds\n", written);
  return written > 0 ? 0 : 1;
}
