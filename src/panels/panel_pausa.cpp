#include "panels/panel_pausa.hpp"

#include "engine/log.hpp"
#include "hud/marcadores.hpp"
#include "hud/overlay.hpp"
#include "level/nivel.hpp"
#include "panels/panel_opciones.hpp"
#include "shell/comic.hpp"
#include "shell/cuentas.hpp"
#include "shell/libro.hpp"

namespace bolimo {

namespace {
constexpr double kVuelta = 1000; // ms from quitting to the menu
}

PanelPausa::PanelPausa() : Panel({.tag = "panelPausa", .fuera = 650, .congela = Congela::Juego}) {}

void PanelPausa::construye() {
    titulo = poneTitulo(textoDe("panelPausa"));
    // The console family names the buttons (the standard controller's differ) or the keys.
    const std::string std = sesion().OUYA && sesion().JOYSTICKStandar ? "Std" : "";
    txt1 = lineaMando("panelTxt1" + std, sesion().SW2, 250, 50);
    txt2 = lineaMando("panelTxt2" + std, sesion().SW2, 320, 50);
    txt3 = lineaMando("panelTxt3" + std, sesion().SW2, 390, 50);
    btnSalir = botonTexto("panelQuit", BOTON_IZQ, 50, [this] { salir(); });
    btnRepetir = botonTexto("panelRepeat", sesion().SW2, 50, [this] { repetir(); });
    btnJugar = botonTexto("panelPlay", BOTON_DCH, 60, [this] { jugar(); });
    if (rehaciendo()) return;
    suena(&Sonido::snd_event);
    engine::logInfo("panelPausa: open");
}

void PanelPausa::mando() {
    // The controller's Back button opens the options over this panel, which waits beneath.
    bool back = false;
    for (const auto& p : engine::rt().controllers().states())
        back = back || p.back;
    const bool pulsado = back && !back_;
    back_ = back;
    if (PanelOpciones::actual()) return;
    if (pulsado) {
        PanelOpciones::create(false);
        return;
    }
    if (sesion().JOYSTICKStandar) {
        if (mandos().JOY_HIT[B_START] == 1 || mandos().JOY_HIT[B_Y] == 1 || mandos().JOY_HIT[B_O] == 1)
            jugar();
        else if (mandos().JOY_HIT[B_U] == 1)
            repetir();
        else if (mandos().JOY_HIT[B_A] == 1)
            salir();
    } else {
        if (mandos().JOY_HIT[B_O] == 1)
            jugar();
        else if (mandos().JOY_HIT[B_Y] == 1)
            repetir();
        else if (mandos().JOY_HIT[B_A] == 1)
            salir();
    }
}

bool PanelPausa::elige(Opcion o) {
    if (!Panel::elige()) return false;
    opcion = o;
    return true;
}

void PanelPausa::jugar() {
    if (!elige(Opcion::Jugar)) return;
    descongela();
    engine::logInfo("panelPausa: resume");
}

// The attempt counts in the lifetime totals (deaths and time only) when the level is left
// or started over; a level outside the book leaves them alone.
static void cuentaAbandonada() {
    if (sesion().COMIC && sesion().CUENTAS && sesion().COMIC->esPagina(sesion().CUENTAS->pagina))
        sesion().COMIC->guardaGlobales(true);
}

void PanelPausa::repetir() {
    if (!elige(Opcion::Repetir)) return;
    cuentaAbandonada();
    // The runner's restart clears PAUSA and starts its own clock and music.
    cede();
    repiteNivel();
    engine::logInfo("panelPausa: repeat");
}

void PanelPausa::salir() {
    if (!elige(Opcion::Salir)) return;
    cuentaAbandonada();
    // No level is left to resume.
    cede();
    if (sesion().OVERLAY) sesion().OVERLAY->load(true);
    // Also stops the music and hides the touch buttons.
    if (sesion().NIVEL) sesion().NIVEL->elimina();
    engine::rt().timer(kVuelta, [] {
        // Back on the level's spread, nothing unlocked.
        if (sesion().MENU) sesion().MENU->recargaComic(false);
        if (sesion().MARCADORES) sesion().MARCADORES->paraTiempo();
        ponEstadoJuego(EstadoJuego::menu);
        if (sesion().OVERLAY) sesion().OVERLAY->load(false);
        engine::logInfo("panelPausa: back to the menu");
    });
    engine::logInfo("panelPausa: quit");
}

} // namespace bolimo
