/*
 * Tracks which music and effects count as playing and appends a record of each command to calls_;
 * the code here outputs no sound itself. Playing or preloading first has Resources resolve the
 * path, which notes a missing sound, but the command goes ahead either way. Music is a single path
 * with playing and paused flags, while effects are a list of entries found by id. activeEffects
 * and callsOf read this state back.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/ResourceManifest.h"

namespace engine {

// The instance is never deleted, so it stays usable while other statics are destroyed at exit.
AudioEngine* AudioEngine::getInstance() {
  static AudioEngine* instance = new AudioEngine();
  return instance;
}

void AudioEngine::record(const std::string& op, const std::string& path, bool loop, unsigned int id,
                         float volume) {
  AudioCall c;
  c.op = op;
  c.path = path;
  c.loop = loop;
  c.id = id;
  c.volume = volume;
  calls_.push_back(std::move(c));
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
  Resources::getInstance()->resolveSound(path, "AudioEngine::preloadBackgroundMusic");
  record("preloadBackgroundMusic", path, false, 0, musicVolume_);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  Resources::getInstance()->resolveSound(path, "AudioEngine::playBackgroundMusic");
  music_ = path;
  musicPlaying_ = true;
  musicPaused_ = false;
  record("playBackgroundMusic", path, loop, 0, musicVolume_);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  musicPlaying_ = false;
  musicPaused_ = false;
  // The loop field carries releaseData here, and the record is made before music_ is cleared so
  // that it still names the track.
  record("stopBackgroundMusic", music_, releaseData, 0, musicVolume_);
  if (releaseData) music_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
  // Only playing music becomes paused, so a later resume cannot start a track that was stopped.
  // The call is recorded even when it changes nothing.
  if (musicPlaying_) {
    musicPlaying_ = false;
    musicPaused_ = true;
  }
  record("pauseBackgroundMusic", music_, false, 0, musicVolume_);
}

void AudioEngine::resumeBackgroundMusic() {
  if (musicPaused_) {
    musicPlaying_ = true;
    musicPaused_ = false;
  }
  record("resumeBackgroundMusic", music_, false, 0, musicVolume_);
}

void AudioEngine::rewindBackgroundMusic() { record("rewindBackgroundMusic", music_, false, 0, musicVolume_); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // Clamped to 0..1, so 1.5 is kept as 1 and -0.2 as 0; the record holds the clamped value.
  musicVolume_ = std::min(1.0f, std::max(0.0f, volume));
  record("setBackgroundMusicVolume", "", false, 0, musicVolume_);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
  Resources::getInstance()->resolveSound(path, "AudioEngine::playEffect");
  // Ids count up and are not reused when an effect stops. An id of 0 in a record marks a call that
  // concerns no single effect.
  unsigned int id = nextEffectId_++;
  effects_.push_back(Effect{id, path, loop, false});
  record("playEffect", path, loop, id, effectsVolume_);
  return id;
}

void AudioEngine::stopEffect(unsigned int id) {
  // An unknown id removes nothing, yet the call is still recorded.
  effects_.erase(
      std::remove_if(effects_.begin(), effects_.end(), [id](const Effect& e) { return e.id == id; }),
      effects_.end());
  record("stopEffect", "", false, id, effectsVolume_);
}

void AudioEngine::pauseEffect(unsigned int id) {
  for (Effect& e : effects_)
    if (e.id == id) e.paused = true;
  record("pauseEffect", "", false, id, effectsVolume_);
}

void AudioEngine::resumeEffect(unsigned int id) {
  for (Effect& e : effects_)
    if (e.id == id) e.paused = false;
  record("resumeEffect", "", false, id, effectsVolume_);
}

void AudioEngine::pauseAllEffects() {
  for (Effect& e : effects_) e.paused = true;
  record("pauseAllEffects", "", false, 0, effectsVolume_);
}

void AudioEngine::resumeAllEffects() {
  for (Effect& e : effects_) e.paused = false;
  record("resumeAllEffects", "", false, 0, effectsVolume_);
}

void AudioEngine::stopAllEffects() {
  effects_.clear();
  record("stopAllEffects", "", false, 0, effectsVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) {
  Resources::getInstance()->resolveSound(path, "AudioEngine::preloadEffect");
  record("preloadEffect", path, false, 0, effectsVolume_);
}

void AudioEngine::unloadEffect(const std::string& path) {
  record("unloadEffect", path, false, 0, effectsVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::min(1.0f, std::max(0.0f, volume));
  record("setEffectsVolume", "", false, 0, effectsVolume_);
}

// Paused effects are included, since only stopping or a reset takes an entry off the list.
std::vector<unsigned int> AudioEngine::activeEffects() const {
  std::vector<unsigned int> ids;
  for (const Effect& e : effects_) ids.push_back(e.id);
  return ids;
}

std::vector<AudioCall> AudioEngine::callsOf(const std::string& op) const {
  std::vector<AudioCall> out;
  for (const AudioCall& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

// Ids restart at 1 as well, so an id kept from before a reset can match a new effect.
void AudioEngine::reset() {
  calls_.clear();
  effects_.clear();
  music_.clear();
  musicPlaying_ = musicPaused_ = false;
  musicVolume_ = effectsVolume_ = 1;
  nextEffectId_ = 1;
}

}  // namespace engine
