#include "panels/panel_puntos_fin_nivel.hpp"

#include "engine/log.hpp"
#include "hud/marcadores.hpp"
#include "hud/overlay.hpp"
#include "level/nivel.hpp"
#include "online/grabadora.hpp"
#include "online/my_test.hpp"
#include "online/openfeint.hpp"
#include "online/servicios.hpp"
#include "panels/panel_tablas.hpp"
#include "shell/libro.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bolimo {

namespace {
constexpr double kVuelta = 1000;  // ms from OK to the book
constexpr double kAnuncio = 3000; // ms from opening to the advert request (touch builds)
constexpr double kBotones = 4000; // ms from opening to the two buttons (touch builds)
constexpr int kFramesTrofeos = 7; // the empty slot, then the six relics
const engine::Color kSello{200, 50, 0, 255};
const double kLineaY[4] = {250, 300, 350, 400};

} // namespace

PanelPuntosFinNivel::PanelPuntosFinNivel()
    : Panel({.tag = "panelPuntosFinNivel", .fuera = sesion().SH + 10000, .congela = Congela::Nada}) {}

void PanelPuntosFinNivel::construye() {
    // 2. The run, and its records against the page it was played from.
    const Marcadores::Puntuaciones run =
        sesion().MARCADORES ? sesion().MARCADORES->damePuntuaciones() : Marcadores::Puntuaciones{};
    dpuntos = run.puntos;
    dextras = run.extras;
    dmuertes = run.muertes;
    dsegundos = std::max(0, run.segundos);
    trofeo = run.trofeo;
    ComicPage* p = sesion().MENU ? sesion().MENU->tablaPagina() : nullptr;
    if (!p && sesion().CUENTAS) p = sesion().CUENTAS->pagina;
    pagina = sesion().COMIC && sesion().COMIC->esPagina(p) ? p : nullptr;
    if (pagina) records = sesion().COMIC->dameRecords(*pagina);

    // 3. The layout.
    titulo = poneTitulo(run.titulo);
    for (size_t i = 0; i < 4; ++i) {
        lineas[i] = rotulo("", 200, kLineaY[i], 50, MARRON);
        lineas[i]->setReferencePoint(engine::RefPoint::CenterLeft);
        lineas[i]->x = 200;
        marcas[i] = rotulo(textoDe("panelRecord"), 225, kLineaY[i] - 10, 45, kSello);
        marcas[i]->rotation = -15;
        marcas[i]->alpha = 0;
        marcas[i]->setScale(5);
    }
    const std::array<bool, 4> flags{records.puntos, records.extras, records.muertes, records.segundos};
    for (size_t i = 0; i < 4; ++i)
        marcas[i]->isVisible = flags[i];

    hoja_ = getSpriteSheetData("trofeos", kFramesTrofeos);
    reliquia = add<engine::Sprite>(hoja_.sheet, kFramesTrofeos);
    reliquia->setReferencePoint(engine::RefPoint::Center);
    reliquia->setFrame(std::clamp(trofeo, 0, 6) + 1);
    reliquia->x = 630;
    reliquia->y = 320;
    reliquia->alpha = 0;
    if (trofeo > 0) {
        reliquia->setScale(5);
    } else {
        reliquia->xScale = 4;
        reliquia->yScale = 0;
    }
    refresca();

    // 4. The buttons: at once on the console; later on touch builds, after the advert request.
    auto& r = engine::rt();
    if (sesion().OUYA) {
        poneBotones();
    } else {
        btnTablas = add<engine::Image>(RUTA_IMG + "menu_of.png");
        btnTablas->x = sesion().SW2;
        btnTablas->y = BOTON_Y;
        btnTablas->alpha = 0.9;
        hazBoton(btnTablas, [this] {
            suena(&Sonido::snd_boton);
            engine::logInfo("OF");
            abreTablas();
        });
        r.timer(
            kAnuncio, [] { myTest::callChartbootAsync([] { engine::logInfo("Se lanza el anuncio"); }); }, 1,
            this);
        r.timer(
            kBotones,
            [this] {
                // A controller choice made before then leaves them out.
                if (puedeElegir()) poneBotones();
            },
            1, this);
    }

    // 6. The tally, timed from opening.
    auto cuenta = [&](double* valor, int hasta, double delay, double time, engine::DisplayObject* ligado) {
        r.tweenValue(
            0, hasta, {.time = time, .delay = delay}, [valor](double v) { *valor = v; }, ligado);
    };
    cuenta(&puntos, dpuntos, 300, 1000, lineas[0]);
    cuenta(&extras, dextras, 1300, 500, lineas[1]);
    cuenta(&muertes, dmuertes, 1800, 500, lineas[2]);
    cuenta(&segundos, dsegundos, 2300, 500, lineas[3]);
    // The relic stamps in only when the level still hid it before this run.
    if (sesion().NIVEL && sesion().NIVEL->estado().trofeo < 0)
        r.tween(reliquia, engine::TweenTo{.xScale = 2.0, .yScale = 2.0, .alpha = 1.0},
                {.time = 100, .delay = 2800});
    for (size_t i = 0; i < 4; ++i)
        if (flags[i])
            r.tween(marcas[i], engine::TweenTo{.xScale = 1.0, .yScale = 1.0, .alpha = 1.0},
                    {.time = 100, .delay = 2900 + 100.0 * static_cast<double>(i)});
    engine::logInfo("panelPuntosFinNivel: open");
}

void PanelPuntosFinNivel::poneBotones() {
    btnRepetir = botonTexto("panelRepeat", BOTON_IZQ, 50, [this] { respuestaRepetir(); });
    btnOK = botonTexto("panelOK", BOTON_DCH, 60, [this] { respuestaSiguiente(); });
}

void PanelPuntosFinNivel::alEntrar() {
    // 5. The score goes to the level's leaderboard. A level outside the book has no id: its
    // board is named by its module alone. A watched run sends nothing.
    if (repeticiones::reproduciendo()) {
        engine::logInfo("panelPuntosFinNivel: a watched run; nothing sent");
    } else if (pagina && !pagina->tablaRecords.empty()) {
        openfeint::enviaPuntos(pagina->tablaRecords, dpuntos);
        openfeint::enviaLogros();
    } else if (sesion().NIVEL) {
        engine::logInfo("panelPuntosFinNivel: a level outside the book; no leaderboard id");
        openfeint::enviaPuntosDeNivel(sesion().NIVEL->estado().nombreNivel, dpuntos);
    }
}

void PanelPuntosFinNivel::abreTablas() {
    if (PanelTablas::actual()) return;
    // Over a level that waits for this panel's choice there is no run to watch from here.
    const std::string modulo = pagina           ? pagina->param.nivel
                               : sesion().NIVEL ? sesion().NIVEL->estado().nombreNivel
                                                : "";
    PanelTablas::create(PanelTablas::Desde::Fin, modulo);
}

void PanelPuntosFinNivel::mando() {
    // The leaderboard screen has the controller while it is up.
    if (PanelTablas::actual()) return;
    if (mandos().JOY_HIT[B_R1] == 1 && sesion().OUYA) {
        abreTablas();
        return;
    }
    if (mandos().JOY_HIT[B_O] == 1)
        respuestaSiguiente();
    else if (mandos().JOY_HIT[B_Y] == 1)
        respuestaRepetir();
}

void PanelPuntosFinNivel::anima() {
    reliquia->rotation = bamboleo();
}

void PanelPuntosFinNivel::refresca() {
    auto n = [](double v) { return static_cast<int>(std::lround(v)); };
    const int s = static_cast<int>(std::floor(segundos));
    lineas[0]->setText(textoDe("panelScore") + std::to_string(n(puntos)));
    lineas[1]->setText(textoDe("panelYenes") + std::to_string(n(extras)) + " / 3");
    lineas[2]->setText(textoDe("panelDeaths") + std::to_string(n(muertes)));
    lineas[3]->setText(textoDe("panelTime") + Marcadores::formatoTiempo(s));
}

bool PanelPuntosFinNivel::elige(Opcion o) {
    if (!Panel::elige()) return false;
    opcion = o;
    return true;
}

void PanelPuntosFinNivel::respuestaSiguiente() {
    if (!elige(Opcion::Siguiente)) return;
    const bool delLibro = pagina != nullptr;
    if (delLibro) {
        sesion().COMIC->guardaNivel(*pagina);
        sesion().COMIC->guardaGlobales();
    }
    if (sesion().OVERLAY) sesion().OVERLAY->load(true);
    if (sesion().NIVEL) sesion().NIVEL->elimina();
    engine::rt().timer(kVuelta, [delLibro] {
        // A level outside the book unlocks nothing: the book comes back where it was.
        if (sesion().MENU) sesion().MENU->recargaComic(delLibro);
        if (sesion().MARCADORES) sesion().MARCADORES->paraTiempo();
        ponEstadoJuego(EstadoJuego::menu);
        if (sesion().OVERLAY) sesion().OVERLAY->load(false);
        engine::logInfo("panelPuntosFinNivel: back to the book");
    });
    engine::logInfo("panelPuntosFinNivel: OK");
}

void PanelPuntosFinNivel::respuestaRepetir() {
    if (!elige(Opcion::Repetir)) return;
    if (pagina) sesion().COMIC->guardaGlobales(true);
    repiteNivel();
    engine::logInfo("panelPuntosFinNivel: repeat");
}

void PanelPuntosFinNivel::alEliminar() {
    reliquia = nullptr;
    hoja_.sheet.reset();
}

} // namespace bolimo
