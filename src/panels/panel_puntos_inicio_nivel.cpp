/*
 * Turns one page's stored scores into five lines of text and leads from there to the book, a new
 * level or a watched run. construye() reads the scores once into guardadas as strings; for a
 * played level, tweens then raise mostrados and refresca() rewrites the lines from it. volver(),
 * jugar() and mirar(Repeticion) each pass through elige() before touching the book, the scoreboard
 * or the level, so a refused choice has no effect. The menu pause set at the end of construye() is
 * lifted by volver(), while the other two release the book instead.
 */
#include "panels/panel_puntos_inicio_nivel.hpp"

#include "engine/log.hpp"
#include "hud/marcadores.hpp"
#include "level/nivel.hpp"
#include "online/grabadora.hpp"
#include "online/servicios.hpp"
#include "panels/panel_tablas.hpp"
#include "panels/textos_opciones.hpp"
#include "shell/libro.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

namespace bolimo {

namespace {
constexpr int kFramesTrofeos = 7; // the empty slot, then the six relics
const double kLineaY[5] = {220, 270, 320, 370, 420};
const char* const kClaves[5] = {"panelGames", "panelScore", "panelYenes", "panelDeaths", "panelTime"};

// The whole string has to be a number that fits an int: "12" gives 12 and "-3" gives -3, while "",
// "?", "nil", "12a" or an overflow give nullopt. Callers can so tell an unknown value from a real
// 0.
std::optional<int> entero(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

} // namespace

// The page is held by reference and must outlive the panel. The panel options freeze nothing,
// because construye() pauses the menu itself.
PanelPuntosInicioNivel::PanelPuntosInicioNivel(ComicPage& p)
    : Panel({.tag = "panelPuntosInicioNivel", .fuera = 650, .joyPanel = true, .congela = Congela::Nada}),
      pagina(p) {}

void PanelPuntosInicioNivel::construye() {
    // 3, 4. The results panel reads the page from the scoreboard.
    if (sesion().CUENTAS) sesion().CUENTAS->pagina = &pagina;
    if (sesion().COMIC) {
        sesion().COMIC->cargaNivel(pagina);
        guardadas = sesion().COMIC->damePuntuaciones(pagina);
    } else {
        // With no book the count "0" makes jugado false, so these strings are shown as they stand
        // and no tween starts.
        guardadas = {pagina.nombre, "0", "?", "?", "?", "??:??", pagina.trofeo};
    }
    // Compared as text, so anything other than exactly "0" takes the counting path.
    jugado = guardadas.jugada != "0";
    trofeoTipo = entero(guardadas.trofeo).value_or(0);

    // 6. The layout.
    titulo = poneTitulo(guardadas.nombre);
    // x is set again once the reference point is CenterLeft, which makes 200 the left edge
    // whatever the length of the text.
    for (size_t i = 0; i < 5; ++i) {
        lineas[i] = rotulo("", 200, kLineaY[i], 50, MARRON);
        lineas[i]->setReferencePoint(engine::RefPoint::CenterLeft);
        lineas[i]->x = 200;
    }
    // Written once here, since refresca() returns at once for a level not yet played.
    if (!jugado) {
        const std::string* v[5] = {&guardadas.jugada, &guardadas.puntos, &guardadas.extras,
                                   &guardadas.muertes, &guardadas.segundos};
        for (size_t i = 0; i < 5; ++i)
            lineas[i]->setText(textoDe(kClaves[i]) + *v[i]);
    }

    hoja_ = getSpriteSheetData("trofeos", kFramesTrofeos);
    reliquia = add<engine::Sprite>(hoja_.sheet, kFramesTrofeos);
    reliquia->setReferencePoint(engine::RefPoint::Center);
    // Frames count from 1: state 0 gives frame 1, 3 gives frame 4, and a negative state is clamped
    // to frame 1.
    reliquia->setFrame(std::clamp(trofeoTipo, 0, 6) + 1);
    reliquia->x = 630;
    reliquia->y = 320;
    reliquia->setScale(2);

    btnMenu = botonTexto("panelMenu", BOTON_IZQ, 50, [this] { volver(); });
    if (!sesion().OUYA) {
        btnTablas = add<engine::Image>(RUTA_IMG + "menu_of.png");
        btnTablas->x = sesion().SW2;
        btnTablas->y = BOTON_Y;
        btnTablas->alpha = 0.9;
        hazBoton(btnTablas, [this] {
            suena(&Sonido::snd_boton);
            engine::logInfo("OF");
            abreTablas();
        });
    }
    btnJugar = botonTexto("panelPlay", BOTON_DCH, 60, [this] { jugar(); });
    // The best run kept on this device, when this game can play it.
    mejor = repeticiones::mejorRun(pagina.param.nivel);
    // A run that cannot be watched is dropped here, so the button and mirar() need only test
    // mejor.
    if (mejor && !noSePuedeMirar(*mejor).empty()) mejor.reset();
    if (mejor) {
        btnMirar = rotulo(sesion().OUYA ? textoOpcion("panelMirarU", "U: watch best run")
                                        : textoOpcion("panelMirar", "Watch best run"),
                          630, 445, 30, NARANJA);
        // The console names its button; touch builds press it.
        if (!sesion().OUYA) hazBoton(btnMirar, [this] { mirar(); });
    }

    // 8. The stored values count up from 0, 300 ms after opening, over 500 ms.
    if (jugado) {
        const std::string* v[5] = {&guardadas.jugada, &guardadas.puntos, &guardadas.extras,
                                   &guardadas.muertes, &guardadas.segundos};
        for (size_t i = 0; i < 5; ++i) {
            // The callback outlives this loop, so it points into the mostrados member. A string
            // without a number counts to 0, and refresca() shows it as unknown.
            double* valor = &mostrados[i];
            engine::rt().tweenValue(
                0, entero(*v[i]).value_or(0), {.time = 500, .delay = 300},
                [valor](double cuenta) { *valor = cuenta; }, lineas[i]);
        }
        // Fills the lines with their starting zeros, which would otherwise stay blank during the
        // delay.
        refresca();
    }

    // 9.
    if (sesion().MENU) sesion().MENU->pausa(true);
    if (sesion().MARCADORES) sesion().MARCADORES->desactivaGfxMenu();
    engine::logInfo("panelPuntosInicioNivel: " + pagina.param.nivel);
}

void PanelPuntosInicioNivel::mando() {
    // The leaderboard screen has the controller while it is up.
    if (PanelTablas::actual()) return;
    // The first match wins: A and O hit together only go back. R1 serves the console, which has no
    // leaderboard icon.
    if (mandos().JOY_HIT[B_A] == 1)
        volver();
    else if (mandos().JOY_HIT[B_O] == 1)
        jugar();
    else if (mandos().JOY_HIT[B_U] == 1)
        mirar();
    else if (mandos().JOY_HIT[B_R1] == 1 && sesion().OUYA)
        abreTablas();
}

void PanelPuntosInicioNivel::abreTablas() {
    // Only asks whether a choice is possible and does not take it, so play and back remain open
    // after the board closes.
    if (!puedeElegir() || PanelTablas::actual()) return;
    PanelTablas::create(PanelTablas::Desde::Inicio, pagina.param.nivel,
                        [this](Repeticion r) { mirar(std::move(r)); });
}

void PanelPuntosInicioNivel::mirar() {
    if (!mejor) return; // no best run: U does nothing
    // A copy is passed on, so mejor survives if the run or the choice is refused.
    Repeticion r = *mejor;
    mirar(std::move(r));
}

void PanelPuntosInicioNivel::mirar(Repeticion r) {
    // Tested before elige(), so that a run that cannot play does not use up the panel's choice.
    if (!noSePuedeMirar(r).empty()) return;
    if (!elige(Opcion::Mirar)) return;
    engine::logInfo("panelPuntosInicioNivel: watch the best run of " + pagina.param.nivel);
    miraRepeticion(std::move(r));
}

void PanelPuntosInicioNivel::anima() {
    reliquia->rotation = bamboleo();
}

void PanelPuntosInicioNivel::refresca() {
    if (!jugado) return;
    // Tween steps are fractions, so they are rounded: 11.6 shows as 12.
    auto n = [this](size_t i) { return std::to_string(static_cast<int>(std::lround(mostrados[i]))); };
    // A best the file has no number for ("nil") stays unknown.
    auto valor = [&](size_t i, const std::string& guardado) {
        return entero(guardado) ? n(i) : std::string("?");
    };
    lineas[0]->setText(textoDe(kClaves[0]) + n(0));
    lineas[1]->setText(textoDe(kClaves[1]) + valor(1, guardadas.puntos));
    lineas[2]->setText(textoDe(kClaves[2]) + valor(2, guardadas.extras) + " / 3");
    lineas[3]->setText(textoDe(kClaves[3]) + valor(3, guardadas.muertes));
    if (entero(guardadas.segundos)) {
        // Seconds are cut rather than rounded: 59.9 still shows as 59 seconds.
        const int s = static_cast<int>(std::floor(mostrados[4]));
        lineas[4]->setText(textoDe(kClaves[4]) + Marcadores::formatoTiempo(s));
    } else {
        lineas[4]->setText(textoDe(kClaves[4]) + "??:??");
    }
}

bool PanelPuntosInicioNivel::elige(Opcion o) {
    // opcion is written only after the base accepts, so a refused later choice cannot overwrite
    // the first.
    if (!Panel::elige()) return false;
    opcion = o;
    return true;
}

void PanelPuntosInicioNivel::volver() {
    if (!elige(Opcion::Menu)) return;
    if (sesion().MENU) sesion().MENU->cargaAcciones();
    if (sesion().MARCADORES) sesion().MARCADORES->activaGfxMenu();
    if (sesion().MENU) sesion().MENU->pausa(false);
    engine::logInfo("panelPuntosInicioNivel: back to the book");
}

void PanelPuntosInicioNivel::jugar() {
    if (!elige(Opcion::Jugar)) return;
    if (sesion().MENU) sesion().MENU->liberaComic(pagina);
    // The relic state goes in with its sign, not as the clamped frame: a stored "-2" shows frame 1
    // but passes -2.
    sesion().NIVEL = Nivel::create(pagina.param.nivel, trofeoTipo);
    analytics::logEvent(pagina.param.nivel);
    engine::logInfo("panelPuntosInicioNivel: play " + pagina.param.nivel);
}

void PanelPuntosInicioNivel::alEliminar() {
    reliquia = nullptr;
    hoja_.sheet.reset();
}

} // namespace bolimo
