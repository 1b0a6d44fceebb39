#include "book/panel_reset.hpp"

#include "book/menu_comic.hpp"
#include "engine/log.hpp"
#include "hud/sonido.hpp"
#include "shell/comic.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

namespace bolimo {
namespace {

const std::string& txt(const std::string& clave) {
    static const std::string vacio;
    return TEXTOS ? TEXTOS->get(clave) : vacio;
}

} // namespace

PanelReset* PanelReset::create() {
    auto* p = (CAPA2 ? *CAPA2 : engine::rt().stage()).add<PanelReset>();
    p->construye();
    return p;
}

PanelReset::PanelReset() : PanelMenu({.apagaJoystick = true, .botonCompleto = true}) { tag = "panelReset"; }

void PanelReset::construye() {
    abre(txt("panelReset"));
    const char* lineas[] = {"panelResetTxt1", "panelResetTxt2", "panelResetTxt3"};
    for (int i = 0; i < 3; ++i) texto(txt(lineas[i]), SW2, 250 + 70 * i, 50 * FUENTEESCALA, kCuerpo);
    btnBorrar = boton(txt("panelResetClear"), 290, 530, 60 * FUENTEESCALA, [this] { borra(); });
    btnCancelar = boton(txt("panelResetCancel"), 675, 530, 60 * FUENTEESCALA, [this] { cancela(); });
}

void PanelReset::porFrame() {
    if (JOY_HIT[B_A] == 1) cancela();
    else if (JOY_HIT[B_Y] == 1) borra();
}

void PanelReset::cancela() {
    if (!cierra()) return;
    if (SOUND) SOUND->play(SOUND->snd_boton);
}

void PanelReset::borra() {
    if (!cierra()) return;
    if (SOUND) SOUND->play(SOUND->snd_boton);
    engine::logInfo("TODO BORRADO");
    if (COMIC) COMIC->borraTodo();
}

void PanelReset::alEliminar() {
    if (MENU) MENU->cargaAcciones();
}

} // namespace bolimo
