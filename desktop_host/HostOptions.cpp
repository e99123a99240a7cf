/*
 * Turns the command line into HostOptions, reading arguments from left to right and stopping at
 * the first bad one. A repeated option overrides the earlier value, and fields set before an error
 * keep their new values, so the options are meaningful only when the result is true.
 */
#include "HostOptions.h"

#include <cstdlib>
#include <cstring>

const char* HostUsage() {
  return "usage: gameclient [--server HOST:PORT] [--seconds N] [--drop-every N] [--resources DIR] "
         "[--data DIR] [--quiet] [--play ID [--hands N]] [--enter ID] [--serve ID]\n"
         "  without --server an in-process loopback server with a small lobby is started\n"
         "  --play ID enters game ID's room and plays hands (in-process against scripted opponents)\n"
         "  --enter ID enters game ID's recommended room and reports the table it is seated at\n"
         "  --serve ID serves game ID's table as --play ID plays against it in-process, with no client\n";
}

namespace {

bool parsePort(const std::string& text, uint16_t* port) {
  // Five digits at most keep strtol far from overflow, and the digit check below rejects the signs
  // and spaces it would accept.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value < 1 || value > 65534) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

bool ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and advances i, which it captures by reference, so the loop does not
    // read the value as an option. A value may begin with dashes: "--data --quiet" sets the folder
    // to "--quiet".
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--server") {
      if (!value(&v)) return false;
      // Splits at the last colon, so the host itself may contain colons. "localhost:8080" splits
      // at 9 into "localhost" and 8080; a missing host or port is refused.
      size_t colon = v.rfind(':');
      if (colon == std::string::npos || colon == 0 || !parsePort(v.substr(colon + 1), &options->port)) {
        *error = "--server wants HOST:PORT with a port from 1 to 65534";
        return false;
      }
      options->host = v.substr(0, colon);
      options->inProcessServer = false;
    } else if (arg == "--seconds") {
      if (!value(&v)) return false;
      char* end = nullptr;
      options->seconds = std::strtod(v.c_str(), &end);
      // The whole text must be a number: "5s" leaves end at "s" and fails. An empty value converts
      // to 0 and fails the range test.
      if (!end || *end || options->seconds <= 0) {
        *error = "--seconds wants a positive number";
        return false;
      }
    } else if (arg == "--drop-every") {
      if (!value(&v)) return false;
      char* end = nullptr;
      options->dropEvery = std::strtod(v.c_str(), &end);
      if (!end || *end || options->dropEvery <= 0) {
        *error = "--drop-every wants a positive number";
        return false;
      }
    } else if (arg == "--resources") {
      if (!value(&options->resources)) return false;
    } else if (arg == "--data") {
      if (!value(&options->data)) return false;
    } else if (arg == "--play" || arg == "--hands" || arg == "--enter" || arg == "--serve") {
      if (!value(&v)) return false;
      char* end = nullptr;
      const long number = std::strtol(v.c_str(), &end, 10);
      // The upper bound makes the cast to int lossless and also catches an overflow, which strtol
      // returns as LONG_MAX.
      if (!end || *end || number <= 0 || number > 100000) {
        *error = arg + " wants a positive whole number";
        return false;
      }
      (arg == "--play"    ? options->play
       : arg == "--enter" ? options->enter
       : arg == "--serve" ? options->serve
                          : options->hands) = static_cast<int>(number);
    } else if (arg == "--quiet") {
      options->quiet = true;
    } else if (arg == "--exit-when-logged-in") {
      options->exitWhenLoggedIn = true;
    } else if (arg == "--help" || arg == "-h") {
      *error = "";
      // False with an empty message marks a request for help, as opposed to a bad command line.
      return false;
    } else {
      *error = "unknown argument " + arg;
      return false;
    }
  }
  return true;
}
