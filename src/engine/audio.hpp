#pragma once
// SDL_mixer: event sounds on free channels (they overlap) and one music stream.
// Headless runs use SDL's dummy audio driver, so the same code runs everywhere.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace bolimo::engine {

class Sound {
  public:
    Sound(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {}
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    const std::string& name() const { return name_; }
    Mix_Chunk* chunk() const { return chunk_; }

  private:
    friend class Audio;
    std::string name_;
    Mix_Chunk* chunk_;
};

class Music {
  public:
    Music(std::string name, Mix_Music* m) : name_(std::move(name)), music_(m) {}
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    const std::string& name() const { return name_; }
    Mix_Music* music() const { return music_; }

  private:
    friend class Audio;
    std::string name_;
    Mix_Music* music_;
};

class Audio {
  public:
    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool init();
    void shutdown();
    bool ready() const { return open_; }

    // Asset names ("sound/x.mp3"). A missing file is logged once; the handle still names it.
    std::shared_ptr<Sound> loadSound(const std::string& name);
    std::shared_ptr<Music> loadMusic(const std::string& name);

    // Plays on a free channel; returns the channel or -1. Every call is recorded for the trace.
    int play(const std::shared_ptr<Sound>& s, int loops = 0);
    void setChannelVolume(int channel, double v);
    void stopChannel(int channel);

    void playMusic(const std::shared_ptr<Music>& m, int loops = -1);
    void setMusicVolume(double v);
    double musicVolume() const { return musicVolume_; }
    // The player's own levels over whatever the game sets: music and effects, 0..1 each.
    void setPlayerVolumes(double music, double effects);
    double playerMusicVolume() const { return playerMusic_; }
    double playerEffectsVolume() const { return playerEffects_; }
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    bool musicPaused() const { return musicPaused_; }
    // Name of the music playing (empty when none or stopped).
    const std::string& currentMusic() const { return current_; }

    // Sounds started since the last call (the trace drains it once per frame).
    std::vector<std::string> takeStarted();

  private:
    bool open_ = false;
    double musicVolume_ = 1;
    double playerMusic_ = 1, playerEffects_ = 1;
    void applyMusicVolume();
    bool musicPaused_ = false;
    std::string current_;
    std::shared_ptr<Music> playing_;
    std::vector<std::string> started_;
    std::unordered_map<std::string, std::weak_ptr<Sound>> sounds_;
    std::vector<std::weak_ptr<Music>> musics_; // freed with the device even if still held
};

} // namespace bolimo::engine
