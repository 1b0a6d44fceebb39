/*
 * Lists the entries of PAGINAS as picture and name pairs and turns a touch or a controller hit
 * into one jump or a return to the menu. btn_selecciona, counted from 1, is the controller's
 * position; touches carry their own page and ignore it. Both routes meet in salta or vuelve, which
 * act only if elige accepts.
 */
#include "book/panel_seleccion_capitulo.hpp"

#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "shell/libro.hpp"

namespace bolimo {

PanelSeleccionCapitulo::PanelSeleccionCapitulo() : PanelLibro("panelSeleccionCapitulo", true, false) {}

void PanelSeleccionCapitulo::construyePanel() {
    poneTitulo(textoDe("panelSelectChapter"));
    // Entry 1 alone on the first row, then three rows of two columns.
    for (size_t i = 0; i < PAGINAS.size(); ++i) {
        // The right column leaves the longest chapter name inside the panel's frame.
        const double ex = i == 0 ? 330 : (i % 2 ? 180 : 500);
        // Integer division pairs the entries: i = 0 gives y 220, 1 and 2 give 288, 3 and 4 give
        // 356, 5 and 6 give 424.
        const double ey = 220 + 68 * static_cast<double>((i + 1) / 2);
        auto* v = add<engine::Image>(engine::loadTexture(RUTA_IMG + "numerosNiveles.png", 48, 48));
        v->setScale(0.75);
        v->x = ex;
        v->y = ey;
        auto* n = rotulo(textoDe("levelName" + std::to_string(i)), ex + 40, ey, 30, MARRON);
        n->setReferencePoint(engine::RefPoint::CenterLeft);
        vinetas[i] = v;
        nombres[i] = n;
        const int pagina = PAGINAS[i];
        hazBoton(v, [this, pagina] { salta(pagina, false); });
        hazBoton(n, [this, pagina] { salta(pagina, false); });
    }
    btnCreditos = botonTexto("panelCredits", BOTON_IZQ, 50, [this] { salta(PAGINA_CREDITOS, false); });
    btnMenu = botonTexto("panelMenu", BOTON_DCH, 50, [this] { vuelve(); });
    // Must follow the loop, because resalta uses every pointer in nombres.
    resalta();
    engine::logInfo("panelSeleccionCapitulo");
}

// Pictures rest at the 0.75 set in construyePanel and texts at 1, so the factor keeps a released
// picture from growing to full height.
void PanelSeleccionCapitulo::aspecto(Boton& b, bool pulsado) {
    // Taller under the finger; the colours stay.
    b.muestra->yScale = (pulsado ? PULSADO : 1) * (b.muestra == b.texto ? 1 : 0.75);
}

void PanelSeleccionCapitulo::resalta() {
    for (size_t i = 0; i < nombres.size(); ++i)
        nombres[i]->setColor(static_cast<int>(i) + 1 == btn_selecciona ? NARANJA : MARRON);
}

void PanelSeleccionCapitulo::mando() {
    if (mandos().JOY_HIT[B_DOWN] == 1) {
        // The highlight stops at either end and does not wrap round.
        if (btn_selecciona < static_cast<int>(PAGINAS.size())) ++btn_selecciona;
        resalta();
    } else if (mandos().JOY_HIT[B_UP] == 1) {
        if (btn_selecciona > 1) --btn_selecciona;
        resalta();
    }
    // Read after the movement, so DOWN and O in one frame jump to the newly highlighted entry;
    // position 2 gives PAGINAS[1], page 7.
    if (mandos().JOY_HIT[B_O] == 1)
        salta(PAGINAS[static_cast<size_t>(btn_selecciona) - 1], true);
    else if (mandos().JOY_HIT[B_A] == 1)
        vuelve();
    else if (mandos().JOY_HIT[B_Y] == 1)
        salta(PAGINA_CREDITOS, true);
}

void PanelSeleccionCapitulo::salta(int pagina, bool mando) {
    // elige runs first, so it is called even when there is no MENU to jump with.
    if (!elige() || !sesion().MENU) return;
    if (mando)
        sesion().MENU->pasaMenu2(pagina);
    else
        sesion().MENU->pasaMenu(pagina);
}

void PanelSeleccionCapitulo::vuelve() {
    if (!elige()) return;
    if (sesion().MENU) sesion().MENU->cargaAcciones();
}

} // namespace bolimo
