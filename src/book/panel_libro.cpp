/*
 * Pauses the book once the panel's layout is built and wakes it before alQuitar; both steps are
 * final, so a subclass fills in construyePanel and alQuitar and cannot skip the pause.
 */
#include "book/panel_libro.hpp"

#include "hud/marcadores.hpp"
#include "shell/libro.hpp"

namespace bolimo {

PanelLibro::PanelLibro(std::string modulo, bool joyPanel, bool apagaMando)
    : Panel({.tag = std::move(modulo),
             .fuera = sesion().SH + 10,
             .joyPanel = joyPanel,
             .apagaMando = apagaMando}) {}

void PanelLibro::construye() {
    construyePanel();
    if (sesion().MENU) sesion().MENU->pausa(true);
    if (sesion().MARCADORES) sesion().MARCADORES->desactivaGfxMenu();
}

void PanelLibro::alEliminar() {
    if (sesion().MENU) sesion().MENU->pausa(false);
    if (sesion().MARCADORES) sesion().MARCADORES->activaGfxMenu();
    alQuitar();
}

} // namespace bolimo
