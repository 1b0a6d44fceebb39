/*
 * Shows the global totals as five counters that climb from zero. construyePanel reads the totals
 * once and starts the tweens, which write into contador, and anima turns contador into text. The
 * labels, lines, totals and counters share one order, with the time last.
 */
#include "book/panel_puntos_globales.hpp"

#include "engine/log.hpp"
#include "hud/marcadores.hpp"
#include "shell/libro.hpp"

#include <cmath>

namespace bolimo {
namespace {
constexpr const char* kEtiquetas[] = {"panelGames", "panelScore", "panelYenes", "panelDeaths", "panelTime"};
}

PanelPuntosGlobales::PanelPuntosGlobales() : PanelLibro("panelPuntosGlobales", false, true) {}

void PanelPuntosGlobales::construyePanel() {
    // 1.
    const Marcadores::Globales g =
        sesion().MARCADORES ? sesion().MARCADORES->dameGlobales() : Marcadores::Globales{};
    poneTitulo(g.titulo);
    for (size_t i = 0; i < lineas.size(); ++i) {
        auto* t = rotulo("", 200, 220 + 50 * static_cast<double>(i), 50, MARRON);
        // Anchored at the left, so a line grows to the right as its number gains digits.
        t->setReferencePoint(engine::RefPoint::CenterLeft);
        lineas[i] = t;
    }
    btnOK = botonTexto("panelOK", sesion().SW2, 60, [this] { elige(); });
    // 2. Each counter runs from 0 to its total over 500 ms, 300 ms after opening.
    const std::array<int, 5> total{g.partidas, g.puntos, g.extras, g.muertes, g.segundos};
    for (size_t i = 0; i < total.size(); ++i)
        engine::rt().tweenValue(
            0, total[i], {.time = 500, .delay = 300}, [this, i](double v) { contador[i] = v; }, this);
    // Fills the lines at once, so they are not blank during the delay.
    anima();
    engine::logInfo("panelPuntuacionesGlobales");
}

void PanelPuntosGlobales::anima() {
    // 3.
    for (size_t i = 0; i < 4; ++i)
        lineas[i]->setText(textoDe(kEtiquetas[i]) + std::to_string(std::llround(contador[i])));
    // Time is cut to whole seconds while the other counters round: 59.7 gives 59 here and 60
    // above.
    lineas[4]->setText(textoDe(kEtiquetas[4]) +
                       Marcadores::formatoTiempo(static_cast<int>(std::floor(contador[4]))));
}

void PanelPuntosGlobales::mando() {
    // 4.
    if (mandos().JOY_HIT[B_A] == 1 || mandos().JOY_HIT[B_O] == 1) elige();
}

void PanelPuntosGlobales::alQuitar() {
    // Brings back the actions that abrePanel released before creating this panel.
    if (sesion().MENU) sesion().MENU->cargaAcciones();
}

} // namespace bolimo
