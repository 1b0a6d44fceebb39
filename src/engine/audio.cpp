/*
 * Plays effects on SDL_mixer channels and one music stream, through shared handles. Callers own
 * the handles; Audio tracks them weakly, apart from playing_, which holds the current music.
 * Handles loaded before init succeeds carry no data, yet names, volumes and started sounds are
 * still recorded without a device. shutdown empties the handles still alive, so they may be
 * destroyed after it.
 */
#include "engine/audio.hpp"

#include "engine/log.hpp"
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace bolimo::engine {

Sound::~Sound() {
    // Mix_QuerySpec returns 0 once the device is closed, and the chunk may only be freed before
    // that.
    if (chunk_ && Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_FreeChunk(chunk_);
}
Music::~Music() {
    if (music_ && Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_FreeMusic(music_);
}

Audio::~Audio() {
    shutdown();
}

bool Audio::init() {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn(std::string("audio unavailable: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarn(std::string("cannot open audio: ") + Mix_GetError());
        return false;
    }
    // Up to 32 effects overlap; with all channels busy, play returns -1.
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

void Audio::shutdown() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Dropped while the device is open, since this may run ~Music, which frees nothing after the
    // close.
    playing_.reset();
    // Handles may outlive the device: free their data now and leave them empty.
    for (auto& [name, w] : sounds_)
        if (auto snd = w.lock(); snd && snd->chunk_) {
            Mix_FreeChunk(snd->chunk_);
            snd->chunk_ = nullptr;
        }
    for (auto& w : musics_)
        if (auto m = w.lock(); m && m->music_) {
            Mix_FreeMusic(m->music_);
            m->music_ = nullptr;
        }
    sounds_.clear();
    musics_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    open_ = false;
}

std::shared_ptr<Sound> Audio::loadSound(const std::string& name) {
    auto it = sounds_.find(name);
    // A name still held somewhere shares its handle; an expired entry is loaded again and
    // replaced.
    if (it != sounds_.end())
        if (auto s = it->second.lock()) return s;
    Mix_Chunk* c = nullptr;
    if (open_ && assetExists(name)) c = Mix_LoadWAV(assetPath(name).c_str());
    if (!c && open_) logOnce(LogLevel::Warn, "snd:" + name, "missing sound " + name);
    auto s = std::make_shared<Sound>(name, c);
    sounds_[name] = s;
    return s;
}

std::shared_ptr<Music> Audio::loadMusic(const std::string& name) {
    Mix_Music* m = nullptr;
    if (open_ && assetExists(name)) m = Mix_LoadMUS(assetPath(name).c_str());
    if (!m && open_) logOnce(LogLevel::Warn, "mus:" + name, "missing music " + name);
    auto music = std::make_shared<Music>(name, m);
    // Each call makes a new handle, so expired entries are removed to keep the list from growing.
    musics_.erase(std::remove_if(musics_.begin(), musics_.end(), [](const auto& w) { return w.expired(); }),
                  musics_.end());
    musics_.push_back(music);
    return music;
}

int Audio::play(const std::shared_ptr<Sound>& s, int loops) {
    if (!s) return -1;
    // Recorded before the device check, so the trace does not depend on having sound.
    started_.push_back(s->name());
    if (!open_ || !s->chunk()) return -1;
    return Mix_PlayChannel(-1, s->chunk(), loops);
}

void Audio::setChannelVolume(int channel, double v) {
    if (!open_) return;
    // 0.5 becomes 64 of 128. SDL_mixer takes channel -1 as all channels, so do not pass on a -1
    // from play.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void Audio::stopChannel(int channel) {
    if (open_) Mix_HaltChannel(channel);
}

void Audio::playMusic(const std::shared_ptr<Music>& m, int loops) {
    if (!m) return;
    // Keeps the stream alive while it plays, even if the caller lets go of it.
    playing_ = m;
    current_ = m->name();
    musicPaused_ = false;
    if (!open_ || !m->music()) return;
    applyMusicVolume();
    Mix_PlayMusic(m->music(), loops);
}

void Audio::setMusicVolume(double v) {
    musicVolume_ = std::clamp(v, 0.0, 1.0);
    applyMusicVolume();
}

void Audio::applyMusicVolume() {
    // The two levels multiply: 0.5 and 0.5 give 32 of 128.
    if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * playerMusic_ * MIX_MAX_VOLUME)));
}

void Audio::setPlayerVolumes(double music, double effects) {
    playerMusic_ = std::clamp(music, 0.0, 1.0);
    playerEffects_ = std::clamp(effects, 0.0, 1.0);
    applyMusicVolume();
    if (open_) Mix_MasterVolume(static_cast<int>(std::lround(playerEffects_ * MIX_MAX_VOLUME)));
}

void Audio::pauseMusic() {
    musicPaused_ = true;
    if (open_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    musicPaused_ = false;
    if (open_) Mix_ResumeMusic();
}

void Audio::stopMusic() {
    musicPaused_ = false;
    current_.clear();
    if (open_) Mix_HaltMusic();
    playing_.reset();
}

std::vector<std::string> Audio::takeStarted() {
    std::vector<std::string> out;
    out.swap(started_);
    return out;
}

} // namespace bolimo::engine
