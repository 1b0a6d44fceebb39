#include "book/menu_load_level.hpp"

#include "book/menu_comic.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "hud/sonido.hpp"
#include "panels/panel_puntos_inicio_nivel.hpp"
#include "shell/comic.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <cmath>

namespace bolimo {
namespace {

const engine::Color kNaranja{200, 100, 0, 255};
// The widest label that stays on the bubble (and so on its page); a longer one, as some
// languages have, is drawn smaller.
constexpr double kAnchoEtiqueta = 300;

const std::string& texto(const std::string& clave) {
    static const std::string vacio;
    return sesion().TEXTOS ? sesion().TEXTOS->get(clave) : vacio;
}

} // namespace

MenuLoadLevel* MenuLoadLevel::create(ComicPage& p) {
    auto* a = capaAcciones().add<MenuLoadLevel>(p);
    a->arranca();
    return a;
}

MenuCreditos* MenuCreditos::create(ComicPage& p) {
    auto* a = capaAcciones().add<MenuCreditos>(p);
    a->muestraEstado();
    a->arranca();
    return a;
}

MenuOculto* MenuOculto::create(ComicPage& p) {
    auto* a = capaAcciones().add<MenuOculto>(p);
    a->muestraEstado();
    a->arranca();
    return a;
}

bool MenuCreditos::cerrada() const {
    return !sesion().COMIC || !sesion().COMIC->creditosAbiertos();
}
bool MenuOculto::cerrada() const {
    return !sesion().COMIC || !sesion().COMIC->ocultoAbierto();
}

void MenuLoadLevel::muestraEstado() {
    const bool c = cerrada();
    if (c && !candado) {
        candado = add<engine::Image>(engine::loadTexture(RUTA_IMG + "candadoBocadillo.png", 120, 140));
        candado->x = bocadillo->x;
        candado->y = bocadillo->y;
    }
    if (candado) candado->isVisible = c;
    etiqueta->isVisible = !c;
    bocadillo->tint = c ? engine::Color{150, 140, 130, 255} : engine::Color{255, 255, 255, 255};
    mostradaCerrada_ = c;
}

MenuLoadLevel::MenuLoadLevel(ComicPage& p) : AccionPagina(p) {
    tag = "menuLoadLevel";
    bocadillo = add<engine::Image>(engine::loadTexture(RUTA_IMG + "playBocadillo.png", 380, 240));
    bocadillo->x = pagina.pos + 240;
    bocadillo->y = sesion().SH2 - 50;
    bocadillo->setTouchListener([this](const engine::TouchEvent& e) { return toque(e); });
    // 1. Chosen once: it reads "play" from the first completed run on.
    const bool izquierda = pagina.pos == Comic::IZQ;
    const bool nueva = !pagina.jugada || *pagina.jugada == "0";
    std::string t =
        texto(izquierda ? (nueva ? "menuNewL" : "menuPlayL") : (nueva ? "menuNewR" : "menuPlayR"));
    if (sesion().OUYA) t = (pagina.param.boton == B_L1 ? "L1: " : "R1: ") + t;
    etiqueta = add<engine::Text>(t, sesion().FUENTE1, (sesion().OUYA ? 80 : 120) * sesion().FUENTEESCALA);
    etiqueta->x = pagina.pos + 280;
    etiqueta->y = sesion().SH2 - 40;
    etiqueta->setColor(kNaranja);
    if (etiqueta->width() > kAnchoEtiqueta) escalaEtiqueta_ = kAnchoEtiqueta / etiqueta->width();
    etiqueta->setScale(escalaEtiqueta_);
}

void MenuLoadLevel::tamano(double s) {
    bocadillo->setScale(s);
    etiqueta->setScale(s * escalaEtiqueta_);
}

void MenuLoadLevel::empieza() {
    if (eliminada() || cerrada()) return;
    // a.
    if (sesion().COMIC) sesion().COMIC->cargaNivel(pagina);
    // b.
    if (sesion().SOUND) sesion().SOUND->play(sesion().SOUND->snd_boton);
    // c. This action goes too (it is freed at the end of the frame).
    if (sesion().MENU) sesion().MENU->liberaAcciones();
    // d.
    PanelPuntosInicioNivel::create(pagina);
}

void MenuLoadLevel::porFrame() {
    if (mandos().JOY_HIT[pagina.param.boton] == 1 && libroQuieto()) {
        empieza();
        if (eliminada()) return;
    }
    if (cerrada() != mostradaCerrada_) muestraEstado();
    // 2. A pulse of 60 frames; a closed bubble stays still and dim.
    const double a = 0.5 + 0.5 * std::cos(3 * sesion().ANG * M_PI / 180);
    etiqueta->alpha = a;
    bocadillo->alpha = mostradaCerrada_ ? 0.6 : a;
}

// Touches pass on to the book as well, so a drag may start on the bubble.
bool MenuLoadLevel::toque(const engine::TouchEvent& e) {
    if (!libroQuieto() || eliminada()) return false;
    using Ph = engine::TouchEvent::Phase;
    switch (e.phase) {
    case Ph::Began:
        if (cerrada()) break;
        tamano(1.25);
        break;
    case Ph::Moved:
        tamano(1);
        break;
    case Ph::Ended:
        tamano(1);
        if (esArrastre(e)) break;
        engine::logInfo("jugada: " + pagina.jugada.value_or("nil"));
        empieza();
        break;
    case Ph::Cancelled:
        tamano(1);
        break;
    }
    return false;
}

} // namespace bolimo
