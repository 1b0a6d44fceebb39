#pragma once
// The sound manager (SOUND): every short effect loaded once at start-up and played by key,
// and one looping music track at a time. SONIDO false silences everything: no effect plays
// and no music is loaded. Files are the asset names "sound/<file>" and "music/<file>".
#include "engine/audio.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bolimo {

using Efecto = std::shared_ptr<engine::Sound>;

class Sonido {
  public:
    // `new`: loads every effect of the tables; no music.
    Sonido();
    ~Sonido();
    Sonido(const Sonido&) = delete;
    Sonido& operator=(const Sonido&) = delete;

    // ---- effects
    Efecto snd_boton, snd_libro, snd_event, snd_finNivel, snd_impactoMadera, snd_impactoRoca,
        snd_impactoGeneral, snd_impactoCuerpo, snd_impactoSuriken, snd_impactoTrampa, snd_moneda, snd_sushi,
        snd_tesoro, snd_resbalaHielo, snd_puntos, snd_salto, snd_saltoDoble, snd_embestir, snd_impactoCaida,
        snd_impacto, snd_impacto2;
    // ---- groups, by index (snd_paso: -1 and 1; snd_grito has no 7, 9 or 10)
    std::map<int, Efecto> snd_gallina, snd_paso, snd_espada, snd_grito;

    // Plays the effect once when SONIDO is on; an effect never loaded (null) plays nothing.
    void play(const Efecto& s);
    // By key ("snd_moneda"); a key the manager does not hold plays nothing.
    void play(const std::string& clave);
    // An entry of a group ("snd_grito", 11); a missing entry plays nothing.
    void play(const std::string& clave, int indice);
    // The effect under a key or group entry, or null.
    Efecto efecto(const std::string& clave) const;
    Efecto efecto(const std::string& clave, int indice) const;

    // A cry: 5 in 100 the rare cry 0, otherwise one from `desde` to `hasta`, both included.
    void playGrito(int desde, int hasta);
    // A short rumble on the controllers that can, while VIBRACION is on.
    void vibra();

    // ---- music
    // Stops and frees any loaded track; then, with SONIDO on, loads `fichero` without playing.
    void musicLoad(const std::string& fichero);
    // Stops and frees any loaded track; then, with SONIDO on, loads it and plays it looping
    // forever at `volumen` (0..1).
    void musicPlay(const std::string& fichero, double volumen);
    // With a track loaded: plays it from the start, looping forever, at `volumen`.
    void musicRestart(double volumen);
    // With a started track: true pauses it, false resumes it. A track loaded but never
    // started is left alone.
    void musicPause(bool pausa);
    // With a track loaded: stops it and frees it.
    void musicStop();

    std::shared_ptr<engine::Music> track; // the loaded music stream, or none
    bool trackStarted = false;            // track has been started since it was loaded
    double trackVolume = 0;               // volume the track was last started at

    // Every key of the tables (tests, the log).
    static const std::vector<std::string>& claves();
    static const std::vector<std::string>& clavesGrupo();

  private:
    Efecto* campo(const std::string& clave);
    const Efecto* campo(const std::string& clave) const;
    std::map<int, Efecto>* grupo(const std::string& clave);
    const std::map<int, Efecto>* grupo(const std::string& clave) const;
    void liberaTrack();
};

} // namespace bolimo
