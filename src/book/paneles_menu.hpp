#pragma once
// The four panels of the main menu, sliding over the book: the chapter choice, the totals,
// the relics found and the reset. Each opens with create() and removes itself once it has
// slid out below the screen, giving the spread's actions back.
namespace bolimo {

class PanelSeleccionCapitulo;
class PanelPuntosGlobales;
class PanelTrofeos;
class PanelReset;

} // namespace bolimo

#include "book/panel_puntos_globales.hpp"
#include "book/panel_reset.hpp"
#include "book/panel_seleccion_capitulo.hpp"
#include "book/panel_trofeos.hpp"
