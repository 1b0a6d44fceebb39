/*
 * Wraps a derived panel's layout and removal in a matching pair: the book pauses after
 * construyePanel() and resumes before alQuitar(), which can therefore already work with it.
 */
#include "book/panel_libro.hpp"

#include "hud/marcadores.hpp"
#include "shell/libro.hpp"

namespace bolimo {

PanelLibro::PanelLibro(std::string modulo, bool joyPanel, bool apagaMando)
    : Panel({.tag = std::move(modulo), .fuera = SH + 10, .joyPanel = joyPanel, .apagaMando = apagaMando}) {}

void PanelLibro::construye() {
    construyePanel();
    if (MENU) MENU->pausa(true);
    if (MARCADORES) MARCADORES->desactivaGfxMenu();
}

void PanelLibro::alEliminar() {
    if (MENU) MENU->pausa(false);
    if (MARCADORES) MARCADORES->activaGfxMenu();
    alQuitar();
}

} // namespace bolimo
