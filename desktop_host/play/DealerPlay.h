// What the plays of the card games with a scripted dealer (LordDealer, TsdcDealer)
// share: the client's requests of the game go to the dealer, and every payload
// the dealer answers with goes back on the in-process server's table route.
// The dealer is replaced between hands under `mutex`, which guards it here too.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "scripted_table/ScriptedTable.h"

template <class Payloads>
void SendOnTable(ScriptedTable& server, const Payloads& payloads, std::vector<loopback::Outgoing>* out) {
  for (const auto& payload : payloads) {
    out->push_back({server.TableRoute(), loopback::Bytes(payload.begin(), payload.end())});
  }
}

template <class Dealer>
void AnswerWithDealer(ScriptedTable& server, std::initializer_list<uint32_t> opcodes, std::mutex& mutex,
                      std::unique_ptr<Dealer>& dealer) {
  for (uint32_t opcode : opcodes) {
    server.OnClientSends(opcode, [&server, &mutex, &dealer](const loopback::ReceivedMessage& m,
                                                            std::vector<loopback::Outgoing>* out) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!dealer) return;
      SendOnTable(server, dealer->OnRequest(std::string(m.payload.begin(), m.payload.end())), out);
    });
  }
}

// Prints the dealer's log lines not printed yet, each after the game's prefix.
template <class Dealer, class Say>
void PrintDealerLog(std::mutex& mutex, const std::unique_ptr<Dealer>& dealer, size_t& printed, const Say& say,
                    const std::string& prefix) {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!dealer) return;
    const std::vector<std::string>& log = dealer->log();
    for (; printed < log.size(); ++printed) lines.push_back(log[printed]);
  }
  for (const std::string& line : lines) say(prefix + line);
}
