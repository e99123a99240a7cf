// UpdateChecker: asks the update service once per start whether a newer build
// exists, and prompts the player on the running scene until the prompt is answered.
//
// The request: one HTTP GET of "http://<update host>/res/cv?a=<app id>&c=<client
// category>&p=<partner>&v=<build version>" (all from the agent). The answer: an XML
// document whose first element carries the attributes "ver" (integer), "url" (the
// download address), "text" and "required" (integer, not 0 = required), e.g.
//   <update ver="12" url="https://dl.example.com/game.apk" text="" required="0"/>
// No answer, an HTTP failure or a body that is not XML leaves the checker without
// an address: it never prompts. An address whose scheme is not http or https is
// refused in the same way, so the host is only ever asked to fetch a web address.
//
// An optional prompt is not shown again for the same address until
// "updateTipDate" + "updateTipInterval" (key-value store, seconds) has passed; each
// answer to it moves the interval up by a day, from 1 to at most 5 days. A required
// one prompts on every new running scene until OK is pressed. The stored values are
// read as 64-bit sums, so a tampered store cannot overflow them.
//
// Main thread only (the HTTP answer is delivered there too). The clock is
// Kestov::time_milliseconds (replaceable in tests).
#pragma once

#include <cstdint>
#include <string>

#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "util/SingletonTraits.h"

class UpdateChecker : public Kestov::SingletonTraitsT<UpdateChecker, engine::Ref> {
 public:
  // The stored interval: one day, and the most it grows to.
  static constexpr int64_t kTipIntervalStep = 86400;
  static constexpr int64_t kTipIntervalMax = 432000;

  // Sends the request; the answer arrives through OnResponse.
  void Start();
  void OnResponse(engine::HttpClient* client, engine::HttpResponse* response);
  bool IsNeedShow();
  // Prompts on the running scene unless done, without an address, or that scene
  // was already prompted on. Also called by the lobby each time it enters the stage.
  void CheckToShow();
  void ShowDialog();
  // Stores the answered address, the next interval and the time of the answer
  // (without a flush).
  void SaveAnswer();

  const std::string& url() const { return url_; }
  int32_t ver() const { return ver_; }
  const std::string& text() const { return text_; }
  bool required() const { return required_; }
  bool done() const { return done_; }

  // The host of an http or https address ("" for an address of any other form).
  static std::string WebAddressHost(const std::string& url);

 private:
  friend class Kestov::SingletonTraitsT<UpdateChecker, engine::Ref>;
  UpdateChecker() = default;

  void OnAnswered(bool update);

  std::string url_;
  int32_t ver_ = 0;
  std::string text_;
  bool required_ = false;
  bool done_ = false;
  // Held so that a new scene built where a freed one lay is never taken for it.
  engine::RefPtr<engine::Node> promptedOn_;
};
