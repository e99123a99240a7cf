/*
 * Prints what a screen would show and answers message boxes at once, running their callbacks
 * before the popup call returns. With a null stream nothing is printed, but flags and callbacks
 * work the same.
 */
#include "HostUi.h"

#include <cstdarg>
#include <string>

#include "TerminalText.h"

#include "LobbySceneFactory.h"
#include "engine/engine.h"

bool HostUi::HasRunningScene() { return engine::Director::getInstance()->getRunningScene() != nullptr; }

void HostUi::say(const char* format, ...) {
  if (!out_) return;
  va_list ap;
  va_start(ap, format);
  va_list again;
  // Measuring the length uses up ap, so the second pass needs its own copy.
  va_copy(again, ap);
  const int length = std::vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  // The extra byte is for the terminator, which lands on the string's own.
  if (length > 0) std::vsnprintf(&line[0], line.size() + 1, format, again);
  va_end(again);
  // The lines carry texts the server chose.
  const std::string safe = TerminalSafe(line);
  std::fwrite(safe.data(), 1, safe.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void HostUi::ShowWaiting(const std::string& text) {
  waiting_ = true;
  // A text repeated while waiting is printed once; HideWaiting clears it, so the next wait prints
  // again.
  if (text == lastWaiting_) return;
  lastWaiting_ = text;
  say("[等待] %s", text.c_str());
}

void HostUi::HideWaiting() {
  waiting_ = false;
  lastWaiting_.clear();
}

void HostUi::PopupRetryCancel(const std::string& text, std::function<void(int)> onChoice) {
  say("[对话框 取消|重试] %s  -> 取消", text.c_str());
  // The callback receives 1 for Cancel.
  if (onChoice) onChoice(1);
}

void HostUi::PopupOK(const std::string& text, std::function<void()> onOk) {
  say("[对话框 确定] %s  -> 确定", text.c_str());
  if (onOk) onOk();
}

void HostUi::ShowLobbyScene() {
  say("[大厅] back to the lobby");
  if (engine::Scene* lobby = CreateLobbyScene()) engine::Director::getInstance()->replaceScene(lobby);
  if (onLobby) onLobby();
}

void HostUi::ExitApplication() {
  say("[退出] the application ends");
  // Only sets a flag; whoever runs the host has to poll exitRequested().
  exitRequested_ = true;
}
