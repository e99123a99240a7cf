// The few engine calls the platform services make, gathered in one place: files of
// the resource root and the writable folder, the key-value store, the audio player,
// the window and the running scene. Implemented on the headless engine stand-in.
#pragma once

#include <functional>
#include <string>

namespace gameengine {
namespace port {

// The writable folder, ending with '/'.
std::string WritablePath();
// Reads a resource through the engine's file access; false when it has no data.
bool ReadResource(const std::string& relativePath, std::string* data);
// Reads a file by full path; false when it has no data.
bool ReadFile(const std::string& fullPath, std::string* data);
bool FileExists(const std::string& fullPath);

// The key-value store; Flush writes it out.
bool GetBool(const char* key, bool fallback);
int GetInt(const char* key, int fallback);
void SetBool(const char* key, bool value);
void SetInt(const char* key, int value);
void Flush();

// The audio player.
void SetMusicVolume(float volume);
void SetEffectsVolume(float volume);
void PlayMusic(const std::string& file, bool loop);
void StopMusic(bool releaseData);
void PauseMusic();
void ResumeMusic();
unsigned int PlayEffect(const std::string& file);
void StopAllEffects();

// The window: frame size (pixels) and design resolution.
void FrameSize(float* width, float* height);
void SetFrameSize(float width, float height);
void WinSize(float* width, float* height);
// Policy 1 fills the screen without borders.
void SetDesignResolution(float width, float height, int policy);

bool HasRunningScene();
// Runs the callable the given seconds from now through an action on the running
// scene (so it goes with the scene); false without a running scene.
bool RunOnSceneAfter(float seconds, std::function<void()> callable);
// Renders the running scene scaled to the given width into an image file (JPEG by
// the file's extension): the screenshot that sharing hands to the host. False when
// there is no scene or the file cannot be written.
bool SaveSceneScreenshot(const std::string& fullPath, float width);

// The UI kit's global button click sound switch.
void SetButtonClickSound(bool enabled);
bool ButtonClickSound();
// Lets the widgets scale by the engine services' screen scale and play their
// click sound through them.
void InstallWidgetHooks(std::function<float()> screenScale, std::function<void(const char*)> clickSound);
// Whether the file loads as an image.
bool CanLoadImage(const std::string& path);

}  // namespace port
}  // namespace gameengine
