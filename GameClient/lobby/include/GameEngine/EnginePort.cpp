#include "GameEngine/EnginePort.h"

#include "engine/engine.h"

namespace gameengine {
namespace port {

std::string WritablePath() {
  std::string path = engine::FileUtils::getInstance()->getWritablePath();
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool ReadResource(const std::string& relativePath, std::string* data) {
  return engine::FileUtils::getInstance()->getFileData(relativePath, data) && !data->empty();
}

bool ReadFile(const std::string& fullPath, std::string* data) {
  return engine::FileUtils::readRealFile(fullPath, data) && !data->empty();
}

bool FileExists(const std::string& fullPath) { return engine::FileUtils::getInstance()->isFileExist(fullPath); }

bool GetBool(const char* key, bool fallback) {
  return engine::UserDefault::getInstance()->getBoolForKey(key, fallback);
}
int GetInt(const char* key, int fallback) {
  return engine::UserDefault::getInstance()->getIntegerForKey(key, fallback);
}
void SetBool(const char* key, bool value) { engine::UserDefault::getInstance()->setBoolForKey(key, value); }
void SetInt(const char* key, int value) { engine::UserDefault::getInstance()->setIntegerForKey(key, value); }
void Flush() { engine::UserDefault::getInstance()->flush(); }

void SetMusicVolume(float volume) { engine::AudioEngine::getInstance()->setBackgroundMusicVolume(volume); }
void SetEffectsVolume(float volume) { engine::AudioEngine::getInstance()->setEffectsVolume(volume); }
void PlayMusic(const std::string& file, bool loop) {
  engine::AudioEngine::getInstance()->playBackgroundMusic(file, loop);
}
void StopMusic(bool releaseData) { engine::AudioEngine::getInstance()->stopBackgroundMusic(releaseData); }
void PauseMusic() { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); }
void ResumeMusic() { engine::AudioEngine::getInstance()->resumeBackgroundMusic(); }
unsigned int PlayEffect(const std::string& file) { return engine::AudioEngine::getInstance()->playEffect(file); }
void StopAllEffects() { engine::AudioEngine::getInstance()->stopAllEffects(); }

void FrameSize(float* width, float* height) {
  engine::Size size = engine::Director::getInstance()->getFrameSize();
  *width = size.width;
  *height = size.height;
}
void SetFrameSize(float width, float height) { engine::Director::getInstance()->setFrameSize(width, height); }
void WinSize(float* width, float* height) {
  engine::Size size = engine::Director::getInstance()->getWinSize();
  *width = size.width;
  *height = size.height;
}
void SetDesignResolution(float width, float height, int policy) {
  engine::Director::getInstance()->setDesignResolutionSize(width, height,
                                                           static_cast<engine::ResolutionPolicy>(policy));
}

bool HasRunningScene() { return engine::Director::getInstance()->getRunningScene() != nullptr; }

bool RunOnSceneAfter(float seconds, std::function<void()> callable) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return false;
  scene->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                            engine::CallFunc::create(std::move(callable)), nullptr));
  return true;
}

bool CanLoadImage(const std::string& path) {
  engine::RefPtr<engine::Image> image(new engine::Image());
  image->release();  // the RefPtr holds the only reference
  return image->initWithImageFile(path);
}

namespace {
bool g_clickSound = true;
}  // namespace

void SetButtonClickSound(bool enabled) { g_clickSound = enabled; }
bool ButtonClickSound() { return g_clickSound; }

bool SaveSceneScreenshot(const std::string&, float) { return false; }

}  // namespace port
}  // namespace gameengine
