/*
 * Loads effects from two tables, plays them by key or index, and runs a single music track. The
 * tables tie each key to a member of Sonido through a member pointer, so the constructor, the key
 * lists and the lookups all follow the same rows. Every way of playing an effect ends in
 * play(const Efecto&), where SONIDO is checked. Music moves between no track, loaded and started;
 * liberaTrack returns it to no track before another is loaded.
 */
#include "hud/sonido.hpp"

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "shell/globals.hpp"

#include <utility>

namespace bolimo {

namespace {
// A row holds a pointer to a member, not to an effect, so one constant table serves whichever
// Sonido it is applied to with `this->*`.
struct Suelto {
    const char* clave;
    const char* fichero;
    Efecto Sonido::*campo;
};

// A new single effect needs a member and a row here; loading, claves() and campo() then pick it
// up. Key and file name are independent: "snd_boton" loads snd_button.mp3.
const Suelto kSueltos[] = {
    {"snd_boton", "snd_button.mp3", &Sonido::snd_boton},
    {"snd_libro", "snd_book.mp3", &Sonido::snd_libro},
    {"snd_event", "snd_event.mp3", &Sonido::snd_event},
    {"snd_finNivel", "snd_finNivel.mp3", &Sonido::snd_finNivel},
    {"snd_impactoMadera", "snd_impactoMadera.mp3", &Sonido::snd_impactoMadera},
    {"snd_impactoRoca", "snd_impactoRoca.mp3", &Sonido::snd_impactoRoca},
    {"snd_impactoGeneral", "snd_impactoGeneral.mp3", &Sonido::snd_impactoGeneral},
    {"snd_impactoCuerpo", "snd_impactoCuerpo.mp3", &Sonido::snd_impactoCuerpo},
    {"snd_impactoSuriken", "snd_impactoSuriken.mp3", &Sonido::snd_impactoSuriken},
    {"snd_impactoTrampa", "snd_impactoTrampa.mp3", &Sonido::snd_impactoTrampa},
    {"snd_moneda", "snd_moneda.mp3", &Sonido::snd_moneda},
    {"snd_sushi", "snd_sushi.mp3", &Sonido::snd_sushi},
    {"snd_tesoro", "snd_tesoro.mp3", &Sonido::snd_tesoro},
    {"snd_resbalaHielo", "snd_resbalaHielo.mp3", &Sonido::snd_resbalaHielo},
    {"snd_puntos", "snd_puntos.mp3", &Sonido::snd_puntos},
    {"snd_salto", "snd_salto.mp3", &Sonido::snd_salto},
    {"snd_saltoDoble", "snd_saltoDoble.mp3", &Sonido::snd_saltoDoble},
    {"snd_embestir", "snd_embestir.mp3", &Sonido::snd_embestir},
    {"snd_impactoCaida", "snd_impactoCaida.mp3", &Sonido::snd_impactoCaida},
    {"snd_impacto", "snd_impact.mp3", &Sonido::snd_impacto},
    {"snd_impacto2", "snd_impact2.mp3", &Sonido::snd_impacto2},
};

// The index is the map key under which the effect is stored, not a position, so gaps and negative
// values are fine.
struct EntradaGrupo {
    int indice;
    const char* fichero;
};
struct Grupo {
    const char* clave;
    std::map<int, Efecto> Sonido::*campo;
    std::vector<EntradaGrupo> entradas;
};

const std::vector<Grupo>& grupos() {
    static const std::vector<Grupo> g = {
        {"snd_gallina", &Sonido::snd_gallina, {{0, "snd_gallina.mp3"}, {1, "snd_gallina2.mp3"}}},
        {"snd_paso", &Sonido::snd_paso, {{-1, "snd_paso1.mp3"}, {1, "snd_paso2.mp3"}}},
        {"snd_espada", &Sonido::snd_espada, {{1, "snd_espada1.mp3"}, {2, "snd_espada2.mp3"}}},
        {"snd_grito",
         &Sonido::snd_grito,
         {{0, "snd_WilhelmScream.mp3"},
          {1, "snd_gritoHombre1.mp3"},
          {2, "snd_gritoHombre2.mp3"},
          {3, "snd_gritoHombre3.mp3"},
          {4, "snd_gritoHombre5.mp3"},
          {5, "snd_gritoMujer1.mp3"},
          {6, "snd_gritoHombre6.mp3"},
          {8, "snd_gritoPajaro.mp3"},
          {11, "snd_gritoHombre4.mp3"},
          {12, "snd_gritoMujer2.mp3"}}},
    };
    return g;
}

engine::Audio& audio() {
    return engine::rt().audio();
}
} // namespace

Sonido::Sonido() {
    // A load that gives null leaves a null effect in the member, and play skips it.
    for (const auto& s : kSueltos)
        this->*s.campo = audio().loadSound(std::string("sound/") + s.fichero);
    for (const auto& g : grupos())
        for (const auto& e : g.entradas)
            (this->*g.campo)[e.indice] = audio().loadSound(std::string("sound/") + e.fichero);
}

Sonido::~Sonido() {
    // The runtime may already be gone at program end, so it is checked before audio() is used.
    if (track && engine::Runtime::exists()) audio().stopMusic();
}

const std::vector<std::string>& Sonido::claves() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> out;
        for (const auto& s : kSueltos)
            out.emplace_back(s.clave);
        return out;
    }();
    return v;
}

const std::vector<std::string>& Sonido::clavesGrupo() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> out;
        for (const auto& g : grupos())
            out.emplace_back(g.clave);
        return out;
    }();
    return v;
}

// Compares the key with each row in turn. The pointer returned leads into this object and is valid
// only while it lives; an unknown key, or the key of a group, gives nullptr.
Efecto* Sonido::campo(const std::string& clave) {
    for (const auto& s : kSueltos)
        if (clave == s.clave) return &(this->*s.campo);
    return nullptr;
}
const Efecto* Sonido::campo(const std::string& clave) const {
    // Casting const away only reuses the search, which changes nothing, and the result is const
    // again for the caller.
    return const_cast<Sonido*>(this)->campo(clave);
}

std::map<int, Efecto>* Sonido::grupo(const std::string& clave) {
    for (const auto& g : grupos())
        if (clave == g.clave) return &(this->*g.campo);
    return nullptr;
}
const std::map<int, Efecto>* Sonido::grupo(const std::string& clave) const {
    return const_cast<Sonido*>(this)->grupo(clave);
}

Efecto Sonido::efecto(const std::string& clave) const {
    const Efecto* e = campo(clave);
    return e ? *e : Efecto{};
}

Efecto Sonido::efecto(const std::string& clave, int indice) const {
    const auto* g = grupo(clave);
    if (!g) return {};
    // find rather than operator[], which would insert a null entry for a missing index and cannot
    // be used on a const map.
    auto it = g->find(indice);
    return it == g->end() ? Efecto{} : it->second;
}

void Sonido::play(const Efecto& s) {
    // SONIDO is read on each call, so switching it off holds from the next effect on.
    if (!sesion().SONIDO || !s) return;
    audio().play(s);
}

void Sonido::play(const std::string& clave) {
    const Efecto* e = campo(clave);
    if (!e) {
        // The log key includes the sound's key, so each unknown key is reported separately, once.
        engine::logOnce(engine::LogLevel::Debug, "snd-key:" + clave,
                        "sound " + clave + " is not loaded; nothing plays");
        return;
    }
    play(*e);
}

void Sonido::play(const std::string& clave, int indice) {
    play(efecto(clave, indice));
}

// The first draw, 0 to 4 out of 0 to 99, picks the rare cry; otherwise a second draw picks the
// index. An index missing from the group plays nothing: with the range 6 to 8, a draw of 7 is
// silent.
void Sonido::playGrito(int desde, int hasta) {
    auto& rnd = engine::rt().random();
    if (rnd.range(0, 99) < 5) {
        play(efecto("snd_grito", 0));
        return;
    }
    play(efecto("snd_grito", rnd.range(desde, hasta)));
}

void Sonido::vibra() {
    if (sesion().VIBRACION && engine::Runtime::exists()) engine::rt().controllers().rumble(0.6, 200);
}

// ------------------------------------------------------------------ music

void Sonido::liberaTrack() {
    // Playback stops before the reference to the track is dropped. A track that was loaded but
    // never started needs no stop.
    if (track) {
        if (trackStarted) audio().stopMusic();
        track.reset();
    }
    trackStarted = false;
}

void Sonido::musicLoad(const std::string& fichero) {
    // Comes before the SONIDO check, so the old track is let go even when sound is off and no new
    // one is loaded.
    liberaTrack();
    if (!sesion().SONIDO) return;
    track = audio().loadMusic("music/" + fichero);
}

void Sonido::musicPlay(const std::string& fichero, double volumen) {
    liberaTrack();
    if (!sesion().SONIDO) return;
    track = audio().loadMusic("music/" + fichero);
    musicRestart(volumen);
}

void Sonido::musicRestart(double volumen) {
    // Also covers musicPlay when loading gave no track: nothing starts and trackStarted stays
    // false.
    if (!track) return;
    if (trackStarted) audio().stopMusic();
    // The volume is set before playing so that the track does not begin at the previous one's
    // level; -1 loops without end.
    audio().setMusicVolume(volumen);
    audio().playMusic(track, -1);
    trackStarted = true;
    trackVolume = volumen;
}

void Sonido::musicPause(bool pausa) {
    if (!track || !trackStarted) return;
    if (pausa)
        audio().pauseMusic();
    else
        audio().resumeMusic();
}

void Sonido::musicStop() {
    // trackVolume keeps its last value after the track is freed.
    if (!track) return;
    liberaTrack();
}

} // namespace bolimo
