/*
 * Replays a recorded track as a sprite: crea() takes the best run's steps and character, and the
 * per-frame listener shows the step that matches the current run's frame number. Nothing is
 * advanced here, so the ghost cannot drift from the run's counter.
 */
#include "player/fantasma.hpp"
#include "online/estado_online.hpp"

#include "online/ajustes_online.hpp"
#include "online/grabadora.hpp"
#include "player/caracteristicas.hpp"

namespace bolimo {

Fantasma* Fantasma::crea(engine::Group& capa, const std::string& nivel) {
    if (!online().AJUSTES_ONLINE.fantasma || repeticiones::reproduciendo()) return nullptr;
    auto mejor = repeticiones::mejorRun(nivel);
    if (!mejor || mejor->fantasma.empty()) return nullptr;
    std::string personaje = mejor->personaje;
    auto p = getCaracteristicas(personaje);
    if (!p) {
        personaje = "chica";
        p = getCaracteristicas(personaje);
    }
    auto* f = capa.add<Fantasma>(hojaPersonaje(personaje).sheet, p ? p->total_frames : 0, p ? p->offset : 0,
                                 std::move(mejor->fantasma));
    f->tag = "fantasma";
    return f;
}

Fantasma::Fantasma(std::shared_ptr<engine::SpriteSheet> hoja, int cuadros, double offset,
                   std::vector<PasoFantasma> pista)
    : engine::Sprite(std::move(hoja), cuadros), pista_(std::move(pista)), offset_(offset) {
    alpha = ALFA;
    isVisible = false;
    frame_ = engine::rt().onFrame([this] { actualiza(); });
}

Fantasma::~Fantasma() {
    // The listener captures this, so it has to go with the sprite; at shutdown the runtime may be
    // gone first.
    if (engine::Runtime::exists()) engine::rt().remove(frame_);
}

void Fantasma::actualiza() {
    if (isRemoved()) return;
    const int f = repeticiones::frameCorrida();
    // Switched off in the options (over the pause panel): gone at once.
    if (!online().AJUSTES_ONLINE.fantasma || f < 0 || static_cast<size_t>(f) >= pista_.size()) {
        // Hidden, not removed: a later frame number inside the track shows it again.
        isVisible = false;
        return;
    }
    const PasoFantasma& p = pista_[static_cast<size_t>(f)];
    isVisible = true;
    x = p.x;
    // The track holds the ninja's reference point, as Pj::actualiza() notes it, so the character's
    // sprite shift is added here.
    y = p.y + offset_;
    setFrame(p.cuadro);
}

} // namespace bolimo
