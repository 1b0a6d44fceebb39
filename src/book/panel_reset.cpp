/*
 * Every way out goes through elige, whether by touch or controller, and borra wipes progress only
 * once elige has accepted.
 */
#include "book/panel_reset.hpp"

#include "engine/log.hpp"
#include "hud/overlay.hpp"
#include "shell/comic.hpp"
#include "shell/libro.hpp"

namespace bolimo {

PanelReset::PanelReset() : PanelLibro("panelReset", false, true) {}

void PanelReset::construyePanel() {
    poneTitulo(textoDe("panelReset"));
    for (int i = 0; i < 3; ++i)
        linea("panelResetTxt" + std::to_string(i + 1), sesion().SW2, 250 + 70 * i, 50);
    btnBorrar = botonTexto("panelResetClear", BOTON_IZQ, 60, [this] { borra(); });
    btnCancelar = botonTexto("panelResetCancel", BOTON_DCH, 60, [this] { elige(); });
}

void PanelReset::mando() {
    // A is tested first, so A and Y hit in the same frame cancel instead of deleting.
    if (mandos().JOY_HIT[B_A] == 1)
        elige();
    else if (mandos().JOY_HIT[B_Y] == 1)
        borra();
}

void PanelReset::borra() {
    // The deletion depends on this result: when elige returns false, neither the progress nor the
    // overlay is touched.
    if (!elige()) return;
    engine::logInfo("TODO BORRADO");
    if (sesion().COMIC) sesion().COMIC->borraTodo();
    // Whatever was loading, the book is what shows now.
    if (sesion().OVERLAY) sesion().OVERLAY->load(false);
}

void PanelReset::alQuitar() {
    if (sesion().MENU) sesion().MENU->cargaAcciones();
}

} // namespace bolimo
