/*
 * Reads animation tables from JSON, keeps them cached, and steps a player through their sequences.
 * getCartaRodaje looks in the current game's map first, then in the process-wide store, and parses
 * the file only when neither has it. A SpriteAnimation takes its own copy of a table; sequence()
 * selects an entry in that copy, and paso() then moves the position and hands the matching sheet
 * frame to the sprite. The engine's frame listener drives paso(), so the player must be
 * unregistered before it goes away.
 */
#include "level/sprite_animation.hpp"

#include "engine/display.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "shell/globals.hpp"
#include "shell/leidos.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace bolimo {

namespace {
// The tables a game has asked for, by data folder, then by module (a test points PATHS.data
// elsewhere): each file is looked at once per game.
struct EstadoCartas {
    std::map<std::string, std::map<std::string, CartaRodaje>, std::less<>> cartas;
};
// The map lives in the current game's state, so another game starts with none and asks leidas()
// again.
std::map<std::string, std::map<std::string, CartaRodaje>, std::less<>>& cartas() {
    return Juego::actual().modulo<EstadoCartas>().cartas;
}
// The tables parsed so far in this process, by file (the server's verifiers read the same ones).
Leidos<CartaRodaje>& leidas() {
    static Leidos<CartaRodaje> l;
    return l;
}
} // namespace

// The pointer aims into `secuencias`, so it holds only while this table lives and its list is
// unchanged. With duplicate names the later ones are never reached.
const Secuencia* CartaRodaje::busca(const std::string& nombre) const {
    for (const auto& s : secuencias)
        if (s.nombre == nombre) return &s;
    return nullptr;
}

int CartaRodaje::maxFrame() const {
    int m = 0;
    for (const auto& s : secuencias)
        for (int f : s.frames)
            m = std::max(m, f);
    return m;
}

// The first bad entry refuses the whole table, so no half-read list gets out. Unknown keys are
// ignored, and an empty `frames` list or an unfamiliar `tipo` string is accepted.
std::optional<CartaRodaje> parseCartaRodaje(const std::string& texto, const std::string& fichero,
                                            std::string& error) {
    using nlohmann::json;
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested before anything else.
    json doc = json::parse(texto, nullptr, false);
    if (doc.is_discarded()) {
        error = fichero + ": not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("sequences") || !doc["sequences"].is_array()) {
        error = fichero + ": field \"sequences\" (a list) is missing";
        return std::nullopt;
    }
    CartaRodaje carta;
    const auto& list = doc["sequences"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string at = fichero + ": sequences[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            error = at + " is not an object";
            return std::nullopt;
        }
        Secuencia s;
        // `e` is const, and a const lookup of an absent key is undefined in this library, so
        // contains() has to come first here and below.
        if (!e.contains("nombre") || !e["nombre"].is_string()) {
            error = at + ".nombre is missing or not a string";
            return std::nullopt;
        }
        s.nombre = e["nombre"].get<std::string>();
        if (e.contains("tipo")) {
            if (!e["tipo"].is_string()) {
                error = at + ".tipo is not a string";
                return std::nullopt;
            }
            s.tipo = e["tipo"].get<std::string>();
        }
        if (!e.contains("vel") || !e["vel"].is_number()) {
            error = at + ".vel is missing or not a number";
            return std::nullopt;
        }
        s.vel = e["vel"].get<double>();
        if (!e.contains("frames") || !e["frames"].is_array()) {
            error = at + ".frames is missing or not a list";
            return std::nullopt;
        }
        for (const auto& f : e["frames"]) {
            // The range test runs on 64 bits before the cast, so the narrowing to int cannot lose
            // anything. A value written as 3.0 is refused, being no JSON integer.
            if (!f.is_number_integer() || f.get<int64_t>() < 1 || f.get<int64_t>() > 100000) {
                error = at + ".frames holds something that is not a frame number (1 to 100000)";
                return std::nullopt;
            }
            s.frames.push_back(static_cast<int>(f.get<int64_t>()));
        }
        carta.secuencias.push_back(std::move(s));
    }
    return carta;
}

CartaRodaje getCartaRodaje(const std::string& modulo) {
    auto dir = cartas().find(sesion().PATHS.data.native());
    if (dir == cartas().end())
        dir = cartas().emplace(sesion().PATHS.data.native(), std::map<std::string, CartaRodaje>{}).first;
    auto& m = dir->second;
    // An empty table left by an earlier failure is found here too, so this game does not try the
    // file again.
    if (auto it = m.find(modulo); it != m.end()) return it->second;
    const auto leida =
        leidas().lee(sesion().PATHS.data / "sheets" / (modulo + ".json"),
                     [&modulo](const std::filesystem::path& file) -> std::optional<CartaRodaje> {
                         engine::ReadResult in = engine::readFileBounded(file, kMaxCartaBytes);
                         if (in.status == engine::ReadResult::Status::Missing) {
                             // The three failures share one log key per module.
                             engine::logOnce(engine::LogLevel::Warn, "carta:" + modulo,
                                             "animation table " + file.string() + " is missing; " + modulo +
                                                 " has no sequences");
                             return std::nullopt;
                         }
                         if (!in) {
                             engine::logOnce(engine::LogLevel::Error, "carta:" + modulo,
                                             "animation table " + file.string() + " " + in.error + "; " +
                                                 modulo + " has no sequences");
                             return std::nullopt;
                         }
                         std::string error;
                         auto c = parseCartaRodaje(in.data, file.string(), error);
                         if (!c)
                             engine::logOnce(engine::LogLevel::Error, "carta:" + modulo,
                                             error + "; " + modulo + " has no sequences");
                         return c;
                     });
    // Failure is stored as an empty table, and callers get a copy they may change without touching
    // the cache.
    return m.emplace(modulo, leida ? *leida : CartaRodaje{}).first->second;
}

SpriteSheetData getSpriteSheetData(const std::string& modulo, int fallbackFrames, int fallbackW,
                                   int fallbackH) {
    SpriteSheetData d;
    d.modulo = modulo;
    // At least one frame is asked for, even if the caller passes zero or a negative count.
    d.sheet =
        engine::loadSheet(RUTA_IMG + modulo + ".png", std::max(1, fallbackFrames), fallbackW, fallbackH);
    return d;
}

// ------------------------------------------------------------------ SpriteAnimation

SpriteAnimation::SpriteAnimation(CartaRodaje c, engine::Sprite* s) : carta(std::move(c)), sprite(s) {
    // The listener captures `this`, so the object has to stay at one address until elimina()
    // removes it. PAUSA is tested here and not in paso(), which is what lets forcePlaying() step
    // during a pause.
    listener_ = engine::rt().onFrame([this] {
        if (sesion().PAUSA) return;
        paso();
    });
}

SpriteAnimation::~SpriteAnimation() {
    elimina();
}

void SpriteAnimation::elimina() {
    // The destructor calls this again after an owner's explicit call; the flag makes the second
    // call harmless.
    if (eliminado_) return;
    eliminado_ = true;
    playing = false;
    // The runtime may already be gone when a player is destroyed at shutdown, and then there is
    // nothing to unregister from.
    if (listener_ && engine::Runtime::exists()) engine::rt().remove(listener_);
    listener_ = {};
}

void SpriteAnimation::sequence(const std::string& nombre) {
    const Secuencia* s = carta.busca(nombre);
    if (!s) return;
    secuencia = s;
    nombreSecuencia = s->nombre;
    tipo = s->tipo;
    frame = 1;
    totalFrames = static_cast<int>(s->frames.size());
    // The table's speed is negated for the backward types; "pingpong" starts forward and has its
    // sign flipped in paso().
    vel = (tipo == "reverse" || tipo == "reverseloop") ? -s->vel : s->vel;
    playing = true;
}

void SpriteAnimation::stop() {
    playing = false;
    frame = 1;
}

void SpriteAnimation::forcePlaying() {
    paso();
}

int SpriteAnimation::frameHoja() const {
    // Zero means no frame to show, and paso() then leaves the sprite alone.
    if (!secuencia || secuencia->frames.empty()) return 0;
    // Halves round up.
    const auto pos = static_cast<long>(std::floor(frame + 0.5));
    // Keeps the index inside the list even when the position has run past the end, as it does with
    // a `tipo` that paso() has no end rule for. Position 1.8333 rounds to 2 and reads index 1.
    const auto i = std::clamp<long>(pos, 1, static_cast<long>(secuencia->frames.size()));
    return secuencia->frames[static_cast<size_t>(i - 1)];
}

void SpriteAnimation::paso() {
    if (eliminado_ || !playing || !secuencia) return;
    const double total = totalFrames;
    // With 3 frames and vel 0.8333 the position goes 1, 1.8333, 2.6667, then about 3.5, which is
    // past the end and triggers the rule for the type.
    frame += vel;
    if (vel > 0 && frame > total) {
        if (tipo == "normal") {
            playing = false;
            frame = total;
        } else if (tipo == "loop") {
            // The overshoot is dropped, not carried into the next round, so a loop of 3 frames at
            // 0.8333 repeats every 3 steps.
            frame = 1;
        } else if (tipo == "pingpong") {
            // Turning sets the position exactly on the last frame, so the next step already moves
            // back from there.
            vel = -vel;
            frame = total;
        }
    } else if (vel <= 0 && frame < 1) {
        if (tipo == "reverse") {
            playing = false;
            frame = 1;
        } else if (tipo == "reverseloop") {
            frame = total;
        } else if (tipo == "pingpong") {
            vel = -vel;
            frame = 1;
        }
    }
    // Runs after the end rules, so the sprite gets the corrected position, including the final
    // frame of a sequence that has just stopped.
    if (sprite) {
        if (const int k = frameHoja(); k > 0) sprite->setFrame(k);
    }
}

} // namespace bolimo
