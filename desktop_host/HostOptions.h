// Command line of the desktop host.
//   gameclient                      in-process loopback server with a small lobby
//   gameclient --server HOST:PORT   another server
//   --seconds N                     stop after N seconds (else on Ctrl-C)
//   --resources DIR, --data DIR     resource root and writable folder
//   --drop-every N                  the in-process server drops the connection every
//                                   N seconds (to watch the client reconnect); at a
//                                   --play or --serve table, N seconds of its frame
//                                   clock, only while a hand is on
//   --quiet                         print only the summary line
//   --play ID                       enter game ID's room and play hands (desktop_host/play/)
//   --hands N                       with --play: stop after N hands (default 1)
//   --enter ID                      enter game ID's recommended room and report the seat
//   --serve ID                      no client: serve game ID's table (the server side of
//                                   --play ID) on a free port of 127.0.0.1, printed as
//                                   "listening on 127.0.0.1:PORT", until --seconds or Ctrl-C
#pragma once

#include <cstdint>
#include <string>

struct HostOptions {
  bool inProcessServer = true;
  std::string host;
  uint16_t port = 0;
  double seconds = 0;  // 0: until Ctrl-C
  std::string resources;
  std::string data;
  double dropEvery = 0;  // 0: never
  bool quiet = false;
  bool exitWhenLoggedIn = false;  // the start-up measurement
  int play = 0;                   // a game id, 0: the lobby
  int hands = 1;
  int enter = 0;  // a game id to enter, 0: none
  int serve = 0;  // a game id whose table to serve, 0: none
};

// Parses argv; false with a message in *error on a bad command line.
bool ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error);
const char* HostUsage();
