// The level page's way into the level start panel. The panel registers its opener in the
// kind table under "_panelPuntosInicioNivel" and finds the page by its level's name.
#include "book/menu_load_level.hpp"

#include "engine/log.hpp"
#include "level/kinds.hpp"
#include "shell/comic.hpp"
#include "shell/globals.hpp"
#include "shell/libro.hpp"

namespace bolimo {

void abreInicioNivel(ComicPage& pagina) {
    if (abrePanel("_panelPuntosInicioNivel", pagina.param.nivel)) return;
    // No start panel in this build: the spread keeps its actions rather than going dead.
    engine::logWarn("book: no level start panel for " + pagina.param.nivel);
    if (MENU) MENU->cargaAcciones();
}

} // namespace bolimo
