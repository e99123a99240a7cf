// Audio engine, headless: nothing sounds, every call is recorded in order for
// tests. Effect ids start at 1 and grow with every play. Paths go through the
// resource policy: a sound neither real nor listed is recorded as missing
// (the call is still recorded and a play still returns an id).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioCall {
  std::string op;  // "playBackgroundMusic", "stopBackgroundMusic", "playEffect", ...
  std::string path;
  bool loop = false;
  unsigned int id = 0;
  float volume = 0;
};

class AudioEngine {
 public:
  static AudioEngine* getInstance();
  static AudioEngine* sharedEngine() { return getInstance(); }

  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop = true);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return musicPlaying_; }
  const std::string& currentBackgroundMusic() const { return music_; }
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  unsigned int playEffect(const std::string& path, bool loop = false);
  void stopEffect(unsigned int id);
  void pauseEffect(unsigned int id);
  void resumeEffect(unsigned int id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);
  // Effects started and not stopped (looping ones stay; one-shots too, as
  // nothing ends them in a headless run).
  std::vector<unsigned int> activeEffects() const;

  const std::vector<AudioCall>& calls() const { return calls_; }
  // Calls of one operation, in order.
  std::vector<AudioCall> callsOf(const std::string& op) const;
  void clearCalls() { calls_.clear(); }
  void reset();

 private:
  void record(const std::string& op, const std::string& path, bool loop, unsigned int id, float volume);
  struct Effect {
    unsigned int id;
    std::string path;
    bool loop;
    bool paused;
  };
  std::vector<AudioCall> calls_;
  std::vector<Effect> effects_;
  std::string music_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  unsigned int nextEffectId_ = 1;
};

}  // namespace engine
