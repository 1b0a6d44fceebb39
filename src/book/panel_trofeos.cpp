#include "book/panel_trofeos.hpp"

#include "engine/sheet.hpp"
#include "hud/marcadores.hpp"
#include "shell/libro.hpp"

namespace bolimo {

PanelTrofeos::PanelTrofeos() : PanelLibro("panelTrofeos", false, true) {}

void PanelTrofeos::construyePanel() {
    poneTitulo(textoDe("panelTreasures"));
    // Frame 1 is the empty slot, frame k + 1 relic k. The sheet goes with the sprites.
    auto hoja = engine::loadSheet(RUTA_IMG + "trofeos.png", 7, 128, 128);
    for (int k = 1; k <= 6; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const int n = sesion().MARCADORES ? sesion().MARCADORES->gtrofeos[i] : 0;
        // Picture and count together stay inside the panel's frame, the widest count too.
        const double cx = 210 + 225 * ((k - 1) % 3);
        const double cy = k <= 3 ? sesion().SH2 - 75 : sesion().SH2 + 75;
        auto* s = add<engine::Sprite>(hoja);
        s->setFrame(n > 0 ? k + 1 : 1);
        s->x = cx;
        s->y = cy;
        auto* t = rotulo(n > 0 ? "x" + std::to_string(n) : "--", cx + 60, cy, 60, MARRON);
        t->setReferencePoint(engine::RefPoint::CenterLeft);
        reliquias[i] = s;
        cuentas[i] = t;
    }
    btnOK = botonTexto("panelOK", sesion().SW2, 60, [this] { ok(); });
}

void PanelTrofeos::mando() {
    if (mandos().JOY_HIT[B_O] == 1 || mandos().JOY_HIT[B_A] == 1) ok();
}

void PanelTrofeos::ok() {
    if (!elige()) return;
    if (sesion().MENU) sesion().MENU->cargaAcciones();
}

} // namespace bolimo
