/*
 * Puts three openers into the kind table under their module names. Only the tutorial's uses the
 * string it is handed, as the kind of card to build.
 */
#include "panels/paneles_del_nivel.hpp"

#include "level/kinds.hpp"
#include "panels/panel_pausa.hpp"
#include "panels/panel_puntos_fin_nivel.hpp"
#include "panels/panel_tutorial.hpp"

namespace bolimo {

void registraPaneles(Tipos& t) {
    t.registraPanel("_panelTutorial", [](const std::string& tipo) { PanelTutorial::create(tipo); });
    t.registraPanel("_panelPausa", [](const std::string&) { PanelPausa::create(); });
    t.registraPanel("_panelPuntosFinNivel", [](const std::string&) { PanelPuntosFinNivel::create(); });
}

} // namespace bolimo
