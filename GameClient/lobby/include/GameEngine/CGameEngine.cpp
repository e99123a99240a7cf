#include "GameEngine/CGameEngine.h"

#include <algorithm>

#include "GameEngine/EnginePort.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/IAudioRecorder.h"
#include "GameEngine/IDevice.h"
#include "GameEngine/LayoutTraits.h"
#include "host_bridge/IHostBridge.h"
#include "util/SingletonObject.h"

CGameEngine::CGameEngine() {
  musicMuted_ = gameengine::port::GetBool("BGMusicMute", false);
  effectsMuted_ = gameengine::port::GetBool("SndEffectMute", false);
  voiceMuted_ = gameengine::port::GetBool("VoiceChatMute", false);
}

CGameEngine::~CGameEngine() { gameengine::port::InstallWidgetHooks(nullptr, nullptr); }

void CGameEngine::Start(IDevice& device) {
  device.SetBGMusicValue(musicMuted_ ? 0.0f : 0.5f);
  gameengine::port::SetButtonClickSound(!effectsMuted_);
  gameengine::port::InstallWidgetHooks([this] { return GetScreenScale(); },
                                       [this](const char* file) { PlaySndEffect(file); });
}

void CGameEngine::KnowScreenScale() {
  // Measured on first use, not when the services are built: the window may not
  // exist yet then.
  if (!scaleKnown_) RecalcScreenScale();
}

void CGameEngine::RecalcScreenScale() {
  // The window in design units (what the screens place their widgets in), not the
  // frame in pixels: the design resolution already maps one onto the other.
  float w = 0, h = 0;
  gameengine::port::WinSize(&w, &h);
  // Whatever the orientation: the longer side against 1024, the shorter against 768.
  scaleW_ = std::max(w, h) / 1024.0f;
  scaleH_ = std::min(w, h) / 768.0f;
  scaleKnown_ = true;
}

void CGameEngine::ChangeSceenOrientation(bool landscape) {
  float fw = 0, fh = 0;
  gameengine::port::FrameSize(&fw, &fh);
  if (landscape && !(fw < fh)) return;
  if (!landscape && !(fw > fh)) return;
  hostbridge::HostBridge().changedActivityOrientation(landscape ? 1 : 0);
  gameengine::port::SetFrameSize(fh, fw);
  gameengine::port::SetDesignResolution(fh, fw, 1);
}

void CGameEngine::setDesignSizeAndSceenOrientation(float width, float height) {
  // The tables read the design centre from the layout singleton, so this is the
  // instance that is set.
  Kestov::SingletonObjectT<LayoutTraits>::instance().setDesignSizeAndSceenOrientation(width, height);
}

void CGameEngine::SetBGMusicMute(bool mute) {
  musicMuted_ = mute;
  gameengine::port::SetBool("BGMusicMute", mute);
  gameengine::port::Flush();
  IDevice::sharedDevice()->SetBGMusicValue(mute ? 0.0f : 0.5f);
}

void CGameEngine::SetSndEffectMute(bool mute) {
  effectsMuted_ = mute;
  gameengine::port::SetButtonClickSound(!mute);
  gameengine::port::SetBool("SndEffectMute", mute);
  gameengine::port::Flush();
}

void CGameEngine::SetVoiceChatMute(bool mute) {
  voiceMuted_ = mute;
  gameengine::port::SetBool("VoiceChatMute", mute);
  gameengine::port::Flush();
}

void CGameEngine::PlayBackgroundMusic(const char* file) {
  if (file) gameengine::port::PlayMusic(file, true);
}

void CGameEngine::StopBackgroundMusic() { gameengine::port::StopMusic(true); }

unsigned int CGameEngine::PlaySndEffect(const char* file) {
  if (!file || effectsMuted_ || tableAudioChat_ || !effectsEnabled_) return 0;
  return gameengine::port::PlayEffect(file);
}

void CGameEngine::PlayVoiceChat(int userId, unsigned int serial) {
  if (voiceMuted_ || tableAudioChat_ || !effectsEnabled_) return;
  IAudioRecorder::shareAudioRecorder()->PlayRecorder(userId, serial);
}

void CGameEngine::TableAudioChatBegin() {
  tableAudioChat_ = true;
  gameengine::port::SetButtonClickSound(false);
}

void CGameEngine::TableAudioChatCancel() {
  tableAudioChat_ = false;
  gameengine::port::SetButtonClickSound(!effectsMuted_);
}

void CGameEngine::TableAudioChatFinished() { TableAudioChatCancel(); }

void CGameEngine::Share(const char* text) {
  std::string path = gameengine::port::WritablePath() + "Share.jpg";
  if (!gameengine::port::SaveSceneScreenshot(path, 640)) return;
  IAgent::sharedAgent()->Share(path.c_str(), text ? text : "");
}
