#include "book/panel_seleccion_capitulo.hpp"

#include "book/menu_comic.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "hud/sonido.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

namespace bolimo {
namespace {

const engine::Color kResalte{200, 100, 0, 255};

const std::string& txt(const std::string& clave) {
    static const std::string vacio;
    return TEXTOS ? TEXTOS->get(clave) : vacio;
}

void suenaBoton() {
    if (SOUND) SOUND->play(SOUND->snd_boton);
}

} // namespace

PanelSeleccionCapitulo* PanelSeleccionCapitulo::create() {
    auto* p = (CAPA2 ? *CAPA2 : engine::rt().stage()).add<PanelSeleccionCapitulo>();
    p->construye();
    return p;
}

PanelSeleccionCapitulo::PanelSeleccionCapitulo() : PanelMenu({.panelJoystick = true}) {
    tag = "panelSeleccionCapitulo";
}

void PanelSeleccionCapitulo::construye() {
    abre(txt("panelSelectChapter"));
    // Entry 1 alone on the first row, then three rows of two columns.
    for (int i = 0; i < 7; ++i) {
        const double ex = i == 0 ? 300 : (i % 2 ? 150 : 510);
        const double ey = 215 + 70 * ((i + 1) / 2);
        auto* v = add<engine::Image>(engine::loadTexture(RUTA_IMG + "numerosNiveles.png", 48, 48));
        v->setScale(0.75);
        v->x = ex;
        v->y = ey;
        auto* n = texto(txt("levelName" + std::to_string(i)), ex + 40, ey, 30 * FUENTEESCALA, kCuerpo);
        n->setReferencePoint(engine::RefPoint::CenterLeft);
        n->x = ex + 40;
        vinetas[static_cast<size_t>(i)] = v;
        nombres[static_cast<size_t>(i)] = n;
        const int pagina = PAGINAS[static_cast<size_t>(i)];
        escuchaToque(v, nullptr, [this, pagina] { salta(pagina, false); });
        escuchaToque(n, nullptr, [this, pagina] { salta(pagina, false); });
    }
    btnCreditos = boton(txt("panelCredits"), 290, 530, 50 * FUENTEESCALA, [this] { salta(PAGINA_CREDITOS, false); });
    btnMenu = boton(txt("panelMenu"), 675, 530, 50 * FUENTEESCALA, [this] { vuelve(); });
    resalta();
    engine::logInfo("panelSeleccionCapitulo");
}

void PanelSeleccionCapitulo::resalta() {
    for (size_t i = 0; i < nombres.size(); ++i)
        nombres[i]->setColor(static_cast<int>(i) + 1 == btn_selecciona ? kResalte : kCuerpo);
}

void PanelSeleccionCapitulo::porFrame() {
    if (JOY_HIT[B_DOWN] == 1) {
        if (btn_selecciona < 7) ++btn_selecciona;
        resalta();
    } else if (JOY_HIT[B_UP] == 1) {
        if (btn_selecciona > 1) --btn_selecciona;
        resalta();
    }
    if (JOY_HIT[B_O] == 1) salta(PAGINAS[static_cast<size_t>(btn_selecciona) - 1], true);
    else if (JOY_HIT[B_A] == 1) vuelve();
    else if (JOY_HIT[B_Y] == 1) salta(PAGINA_CREDITOS, true);
}

void PanelSeleccionCapitulo::salta(int pagina, bool mando) {
    if (!cierra()) return;
    suenaBoton();
    if (!MENU) return;
    if (mando) MENU->pasaMenu2(pagina);
    else MENU->pasaMenu(pagina);
}

void PanelSeleccionCapitulo::vuelve() {
    if (!cierra()) return;
    suenaBoton();
    if (MENU) MENU->cargaAcciones();
}

} // namespace bolimo
