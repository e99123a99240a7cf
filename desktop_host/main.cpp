// Desktop host of the client: runs the client headless on a desktop machine.
#include <cstdio>

int main() {
  std::puts("gameclient: the desktop host is not wired to the services yet");
  return 0;
}
