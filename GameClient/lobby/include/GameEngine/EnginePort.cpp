/*
 * Forwards plain calls to the engine's singletons for files, settings, sound and the window, so
 * that callers deal in standard types, floats and ints instead of engine classes. Most functions
 * are a single call, and no state is held here; scene work looks up the running scene at call time
 * and reports false when there is none. The screenshot changes the scene's scale and anchor for a
 * moment and puts them back before it returns.
 */
#include "GameEngine/EnginePort.h"

#include "engine/engine.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/RenderTexture.h"

namespace gameengine {
namespace port {

std::string WritablePath() {
  std::string path = engine::FileUtils::getInstance()->getWritablePath();
  // The empty check must come first, since back() on an empty string is undefined; an empty path
  // stays empty instead of turning into "/".
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool ReadResource(const std::string& relativePath, std::string* data) {
  // "Agent.xml" and the shipped "config.xml" may be left out of a build: asking
  // first keeps their absence from counting as a missing resource.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // Evaluated left to right: existence, then the read, then the size, so a file that is present
  // but empty also counts as no data.
  return files->isFileExist(relativePath) && files->getFileData(relativePath, data) && !data->empty();
}

bool ReadFile(const std::string& fullPath, std::string* data) {
  return engine::FileUtils::readRealFile(fullPath, data) && !data->empty();
}

bool FileExists(const std::string& fullPath) {
  return engine::FileUtils::getInstance()->isFileExist(fullPath);
}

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
unsigned int PlayEffect(const std::string& file) {
  return engine::AudioEngine::getInstance()->playEffect(file);
}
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
  // Without a scene the callable is dropped, not queued; a caller that needs it run must act on
  // the false.
  if (!scene) return false;
  scene->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                            engine::CallFunc::create(std::move(callable)), nullptr));
  return true;
}

bool CanLoadImage(const std::string& path) {
  // A downloaded head is a real file; without one there is nothing to load.
  if (!engine::FileUtils::getInstance()->isFileExist(path)) return false;
  engine::RefPtr<engine::Image> image(new engine::Image());
  image->release();  // the RefPtr holds the only reference
  return image->initWithImageFile(path);
}

void SetButtonClickSound(bool enabled) { CButton::SetBtnClickSndEnabled(enabled); }
bool ButtonClickSound() { return CButton::IsBtnClickSndEnabled(); }

void InstallWidgetHooks(std::function<float()> screenScale, std::function<void(const char*)> clickSound) {
  uikit::SetScreenScaleProvider(std::move(screenScale));
  CButton::SetClickSoundPlayer(std::move(clickSound));
}

bool SaveSceneScreenshot(const std::string& fullPath, float width) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // A zero window width would divide by zero below, and a zero size gives no picture.
  if (!scene || window.width <= 0 || window.height <= 0 || width <= 0) return false;
  // One factor serves both axes to keep the proportions: width 640 on a 1280 x 720 design gives
  // 0.5 and a 640 x 360 picture.
  const float scale = width / window.width;
  const int pixelsWide = static_cast<int>(width);
  const int pixelsHigh = static_cast<int>(scale * window.height);
  // X and Y are saved apart because setScale below overwrites both, and they may have differed.
  const float oldScaleX = scene->getScaleX();
  const float oldScaleY = scene->getScaleY();
  const engine::Point oldAnchor = scene->getAnchorPoint();
  scene->setScale(scale);
  scene->setAnchorPoint(engine::Point(0, 0));
  // 32-bit colour with a 24-bit depth and 8-bit stencil buffer.
  constexpr unsigned int kDepth24Stencil8 = 0x88F0;
  engine::RenderTexture* texture = engine::RenderTexture::create(
      pixelsWide, pixelsHigh, engine::RenderTexture::PixelFormat::RGBA8888, kDepth24Stencil8);
  if (texture) {
    texture->begin();
    texture->render(scene);
    texture->end();
  }
  // Restored before the null check, so that a texture that could not be created still leaves the
  // scene as it was.
  scene->setScaleX(oldScaleX);
  scene->setScaleY(oldScaleY);
  scene->setAnchorPoint(oldAnchor);
  if (!texture) return false;
  // saveToFile gets the bare name: "/data/app/shot.jpg" becomes "shot.jpg". With no slash, npos +
  // 1 wraps to 0 and the whole string is used.
  const std::string name = fullPath.substr(fullPath.find_last_of('/') + 1);
  // The engine picks the folder for a bare name, so the path it reports must match the requested
  // one; a fullPath in another folder yields false even if the save itself worked.
  return texture->saveToFile(name) && texture->getLastSavedPath() == fullPath;
}

}  // namespace port
}  // namespace gameengine
