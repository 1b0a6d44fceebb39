#include "book/panel_trofeos.hpp"

#include "book/menu_comic.hpp"
#include "engine/sheet.hpp"
#include "hud/marcadores.hpp"
#include "hud/sonido.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

namespace bolimo {
namespace {

const std::string& txt(const std::string& clave) {
    static const std::string vacio;
    return TEXTOS ? TEXTOS->get(clave) : vacio;
}

} // namespace

PanelTrofeos* PanelTrofeos::create() {
    auto* p = (CAPA2 ? *CAPA2 : engine::rt().stage()).add<PanelTrofeos>();
    p->construye();
    return p;
}

PanelTrofeos::PanelTrofeos() : PanelMenu({.apagaJoystick = true, .botonCompleto = true}) { tag = "panelTrofeos"; }

void PanelTrofeos::construye() {
    abre(txt("panelTreasures"));
    // Frame 1 is the empty slot, frame k + 1 relic k. The sheet goes with the sprites.
    auto hoja = engine::loadSheet(RUTA_IMG + "trofeos.png", 7, 128, 128);
    for (int k = 1; k <= 6; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const int n = MARCADORES ? MARCADORES->gtrofeos[i] : 0;
        const double cx = 230 + 250 * ((k - 1) % 3);
        const double cy = k <= 3 ? SH2 - 80 : SH2 + 70;
        auto* s = add<engine::Sprite>(hoja);
        s->setFrame(n > 0 ? k + 1 : 1);
        s->x = cx;
        s->y = cy;
        auto* t = texto(n > 0 ? "x" + std::to_string(n) : "--", cx + 60, cy, 60 * FUENTEESCALA, kCuerpo);
        t->setReferencePoint(engine::RefPoint::CenterLeft);
        reliquias[i] = s;
        cuentas[i] = t;
    }
    btnOK = boton(txt("panelOK"), SW2, 530, 60 * FUENTEESCALA, [this] { ok(); });
}

void PanelTrofeos::porFrame() {
    if (JOY_HIT[B_O] == 1 || JOY_HIT[B_A] == 1) ok();
}

void PanelTrofeos::ok() {
    if (!cierra()) return;
    if (SOUND) SOUND->play(SOUND->snd_boton);
    if (MENU) MENU->cargaAcciones();
}

} // namespace bolimo
