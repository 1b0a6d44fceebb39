#include "book/panel_puntos_globales.hpp"

#include "book/menu_comic.hpp"
#include "engine/log.hpp"
#include "hud/marcadores.hpp"
#include "hud/sonido.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <cmath>

namespace bolimo {
namespace {

const std::string& txt(const std::string& clave) {
    static const std::string vacio;
    return TEXTOS ? TEXTOS->get(clave) : vacio;
}

constexpr const char* kEtiquetas[] = {"panelGames", "panelScore", "panelYenes", "panelDeaths", "panelTime"};

} // namespace

PanelPuntosGlobales* PanelPuntosGlobales::create() {
    auto* p = (CAPA2 ? *CAPA2 : engine::rt().stage()).add<PanelPuntosGlobales>();
    p->construye();
    return p;
}

PanelPuntosGlobales::PanelPuntosGlobales() : PanelMenu({.apagaJoystick = true, .botonCompleto = true}) {
    tag = "panelPuntosGlobales";
}

void PanelPuntosGlobales::construye() {
    // 1.
    const Marcadores::Globales g = MARCADORES ? MARCADORES->dameGlobales() : Marcadores::Globales{};
    abre(g.titulo);
    for (size_t i = 0; i < lineas.size(); ++i) {
        auto* t = texto("", 200, 220 + 50 * static_cast<double>(i), 50 * FUENTEESCALA, kCuerpo);
        t->setReferencePoint(engine::RefPoint::CenterLeft);
        lineas[i] = t;
    }
    btnOK = boton(txt("panelOK"), SW2, 530, 60 * FUENTEESCALA, [this] { ok(); });
    // 2. Each counter runs from 0 to its total over 500 ms, 300 ms after opening.
    const std::array<int, 5> total{g.partidas, g.puntos, g.extras, g.muertes, g.segundos};
    for (size_t i = 0; i < total.size(); ++i)
        engine::rt().tweenValue(0, total[i], {.time = 500, .delay = 300}, [this, i](double v) { contador[i] = v; },
                                this);
    pinta();
    engine::logInfo("panelPuntuacionesGlobales");
}

void PanelPuntosGlobales::pinta() {
    for (size_t i = 0; i < 4; ++i)
        lineas[i]->setText(txt(kEtiquetas[i]) + std::to_string(static_cast<long long>(std::lround(contador[i]))));
    lineas[4]->setText(txt(kEtiquetas[4]) + Marcadores::formatoTiempo(static_cast<int>(std::floor(contador[4]))));
}

void PanelPuntosGlobales::porFrame() {
    // 4.
    if (JOY_HIT[B_A] == 1 || JOY_HIT[B_O] == 1) ok();
    // 3.
    pinta();
}

void PanelPuntosGlobales::ok() {
    if (!cierra()) return;
    if (SOUND) SOUND->play(SOUND->snd_boton);
}

void PanelPuntosGlobales::alEliminar() {
    if (MENU) MENU->cargaAcciones();
}

} // namespace bolimo
