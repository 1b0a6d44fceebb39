/*
 * Shows whether this page's character is the chosen one and handles the press that chooses it. The
 * button in porFrame and the touch in toque both lead to elige, which stores a new character in
 * PERSONAJE or, if it is stored already, sends the book on. porFrame compares PERSONAJE again on
 * each frame, so a choice made on the opposite page shows here without any message between the
 * two.
 */
#include "book/menu_selec_pj.hpp"

#include "book/menu_comic.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "hud/sonido.hpp"
#include "shell/comic.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <cmath>

namespace bolimo {
namespace {

const engine::Color kNaranja{200, 100, 0, 255};

const std::string& texto(const std::string& clave) {
    static const std::string vacio;
    return sesion().TEXTOS ? sesion().TEXTOS->get(clave) : vacio;
}

double coseno(double grados) {
    return std::cos(grados * M_PI / 180);
}

} // namespace

MenuSelecPj* MenuSelecPj::create(ComicPage& p) {
    auto* a = capaAcciones().add<MenuSelecPj>(p);
    a->arranca();
    // 1. Fades in, taking touches from the start.
    a->alpha = 0;
    a->fadeIn();
    return a;
}

MenuSelecPj::MenuSelecPj(ComicPage& p) : AccionPagina(p) {
    tag = "menuSelecPj";
    const PageParam& q = pagina.param;
    genero = q.pj == "chica" ? "pjHeroine" : "pjHero";
    resalte = add<engine::Image>(engine::loadTexture(RUTA_IMG + "selecPj" + q.pj + ".png", 112, 136));
    resalte->setScale(4);
    resalte->x = q.px;
    resalte->y = q.py;
    resalte->alpha = 0.01;
    resalte->setTouchListener([this](const engine::TouchEvent& e) { return toque(e); });
    linea1 = add<engine::Text>("", sesion().FUENTE1, 60 * sesion().FUENTEESCALA);
    linea1->x = q.tx;
    linea1->y = q.ty - 15;
    linea1->setColor(kNaranja);
    linea2 = add<engine::Text>("", sesion().FUENTE1, 28 * sesion().FUENTEESCALA);
    linea2->x = q.tx;
    linea2->y = q.ty + 15;
    linea2->setColor(kNaranja);
}

void MenuSelecPj::fadeOut() {
    // Set at once, so touches stop counting as the fade begins; fadeIn sets it back when its tween
    // completes.
    disponible = false;
    AccionPagina::fadeOut();
}

void MenuSelecPj::fadeIn() {
    if (eliminada()) return;
    engine::rt().cancel(fundido_);
    fundido_ = engine::rt().tween(this, engine::TweenTo{.alpha = 1.0},
                                  {.time = 250, .onComplete = [this] { disponible = true; }});
}

void MenuSelecPj::elige() {
    if (sesion().SOUND) sesion().SOUND->play(sesion().SOUND->snd_boton);
    if (sesion().PERSONAJE == pagina.param.pj) {
        if (sesion().MENU) sesion().MENU->buscaPaginaInicial();
    } else {
        sesion().PERSONAJE = pagina.param.pj;
        engine::logInfo("personaje: " + sesion().PERSONAJE);
    }
}

void MenuSelecPj::porFrame() {
    // 3. The controller, only while the book is at rest.
    if (mandos().JOY_HIT[pagina.param.boton] == 1 && libroQuieto()) {
        elige();
        // Turning the book can remove this action, and its pictures must not be used after that.
        if (eliminada()) return;
    }
    // 2.
    const bool elegido = sesion().PERSONAJE == pagina.param.pj;
    std::string l1;
    if (elegido) {
        // ANG starts at 180, so 10 * 180 is five full turns and the highlight starts at full
        // opacity. The texts use 5 * 180, two and a half turns, so they start at 0 and pulse at
        // half the speed.
        resalte->alpha = 0.5 + 0.5 * coseno(10 * sesion().ANG);
        l1 = texto("pjContinue");
        linea2->setText(texto("pjTurnPage"));
    } else {
        resalte->alpha = 0.01;
        l1 = texto("pjSelect");
        linea2->setText(texto(genero));
    }
    if (sesion().OUYA) l1 = (pagina.param.boton == B_L1 ? "L1: " : "R1: ") + l1;
    linea1->setText(l1);
    const double pulso = 0.5 + 0.5 * coseno(5 * sesion().ANG);
    linea1->alpha = linea2->alpha = pulso;
}

// Touches pass on to the book as well, so a drag may start on the highlight.
bool MenuSelecPj::toque(const engine::TouchEvent& e) {
    // The test of disponible applies to touches alone; the button in porFrame works during a fade
    // too.
    if (e.phase == engine::TouchEvent::Phase::Ended && disponible && libroQuieto() && !esArrastre(e)) elige();
    return false;
}

} // namespace bolimo
