/*
 * Builds the credits once in the constructor and afterwards only moves them: a panel of strips and
 * a body on the right half, then a group holding the text lines, which paso() lifts. It also
 * shares a flag with the in-play display, set on creation and cleared by alEliminar().
 */
#include "level/fx_creditos.hpp"

#include "hud/marcadores.hpp"
#include "shell/globals.hpp"

#include <string>

namespace bolimo {

const std::array<std::string_view, FX_creditos::LINEAS> FX_creditos::TEXTOS = {
    "Vextara 2026",
    "- Producer -",
    "Ana Belmonte",
    "",
    "- Lead Programer -",
    "Rafa Ortigosa",
    "",
    "- Lead Designer -",
    "Lucia Arnedo",
    "",
    "- Graphic Artist -",
    "Nerea Valcarce",
    "",
    "- Character Designer -",
    "Tomas Irigoyen",
    "",
    "- Original Concept",
    "Hugo Benavente",
    "",
    "- Aditional Graphics -",
    "Sara Olmedilla",
    "",
    "- Level Designer -",
    "Dani Quesada",
    "Marta Iturbe",
    "",
    "- Music & Sound Effects - ",
    "Pablo Castrillo",
    "",
    "",
    "",
    "Bolimo Ninja is a trademark of Vextara 2026",
};

FX_creditos::FX_creditos() {
    // A dark veil over the right half of the screen, behind the rolling texts; its left edge
    // fades in.
    constexpr double alfa = 64.0 / 255.0;
    fondo = add<engine::Group>();
    fondo->x = sesion().SW2;
    fondo->y = 0;
    const double paso = BORDE / TIRAS;
    for (int i = 0; i < TIRAS; ++i) {
        auto* tira = fondo->add<engine::Rect>(paso, sesion().SH, engine::Color{0, 0, 0, 255});
        tira->setReferencePoint(engine::RefPoint::TopLeft);
        tira->x = i * paso;
        // Strips are 48 / 12 = 4 units wide. Their opacity climbs in steps of alfa / 13, from 1/13
        // of alfa at i = 0 to 12/13 at i = 11, so the body continues the ramp at full alfa.
        tira->alpha = alfa * (i + 1) / (TIRAS + 1);
    }
    cuerpo = fondo->add<engine::Rect>(sesion().SW2 - BORDE, sesion().SH, engine::Color{0, 0, 0, 255});
    cuerpo->setReferencePoint(engine::RefPoint::TopLeft);
    cuerpo->x = BORDE;
    cuerpo->alpha = alfa;
    if (sesion().MARCADORES) {
        sesion().MARCADORES->sinGfxJuego = true;
        sesion().MARCADORES->desactivaGfxJuego();
    }
    textos = add<engine::Group>();
    textos->y = 790;
    for (int i = 1; i <= LINEAS; ++i) {
        auto* t = textos->add<engine::Text>(std::string(TEXTOS[static_cast<size_t>(i - 1)]), sesion().FUENTE1,
                                            TAM_LETRA);
        t->setColor({255, 255, 255, 255});
        t->x = 720;
        t->y = 50.0 * i;
    }
}

FX_creditos* FX_creditos::create(engine::Group& capafx, Jugador*) {
    return coloca<FX_creditos>(capafx);
}

void FX_creditos::alEliminar() {
    if (sesion().MARCADORES) sesion().MARCADORES->sinGfxJuego = false;
}

void FX_creditos::paso() {
    textos->y -= 1;
}

} // namespace bolimo
