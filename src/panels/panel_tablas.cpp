/*
 * Shows one level's leaderboard from answers that may arrive later, and checks and starts recorded
 * runs. construye() lays out empty lines, then pide() requests the board and, where a run could be
 * played, the best run; pinta() redraws everything from tabla and mejor whenever they change. Each
 * pide() raises pedido_, and callbacks carrying an older number are ignored. mira() hands the run
 * to alMirar_, and miraRepeticion() is the step that replaces the book with the level. The
 * controller flag saved in construye() is settled in alEliminar(), so it stays held until the
 * panel is removed.
 */
#include "panels/panel_tablas.hpp"
#include "online/estado_online.hpp"

#include "engine/log.hpp"
#include "hud/marcadores.hpp"
#include "hud/mensaje.hpp"
#include "level/level_data.hpp"
#include "level/nivel.hpp"
#include "online/ajustes_online.hpp"
#include "online/cliente_scores.hpp"
#include "online/grabadora.hpp"
#include "online/logros.hpp"
#include "panels/textos_opciones.hpp"
#include "shell/comic.hpp"
#include "shell/cuentas.hpp"
#include "shell/libro.hpp"

#include <algorithm>
#include <charconv>

namespace bolimo {

namespace {
// Weak: a game that ends with the screen up frees it without removing it.
engine::WeakRef<PanelTablas> gActual;

constexpr double kFilaY = 212, kPasoFila = 25, kTallaFila = 24;
constexpr double kRangoX = 240, kNombreX = 255, kPuntosX = 545; // the board's columns
constexpr double kDerechaX = 590;                               // the player's place and achievements
const engine::Color kGris{110, 90, 70, 255};
const engine::Color kVerde{20, 120, 40, 255};
const engine::Color kResalte{170, 60, 0, 255};

std::string t(const char* clave, const char* ingles) {
    return textoOpcion(clave, ingles);
}

// What a watched level remembers in the book's place: no page, so nothing of it is saved.
ComicPage& sinPagina() {
    // Static, so the reference stays valid after the call that received it; every watched run
    // shares this one page.
    static ComicPage p;
    return p;
}

// Absent, empty, partly numeric ("12x") or overflowing text gives nullopt; only a complete number
// such as "1200" is taken.
std::optional<long> numero(const std::optional<std::string>& s) {
    if (!s || s->empty()) return std::nullopt;
    long v = 0;
    auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    if (ec != std::errc() || p != s->data() + s->size()) return std::nullopt;
    return v;
}
} // namespace

// ---------------------------------------------------------------- watching a run

std::string noSePuedeMirar(const Repeticion& r) {
    // Each reason is worded to follow "it is" in a log line, and the first failed test is the one
    // reported. The level has to be found and loaded before its huella can be compared, which
    // fixes the order of the middle tests.
    if (r.version != VERSION_JUEGO) return "made by version " + r.version + " of the game";
    if (!buscaNivel(r.nivel)) return "of level " + r.nivel + ", which this game does not have";
    LevelResult l = dameNivel(r.nivel);
    if (!l) return "of level " + r.nivel + ", which cannot be read";
    if (l->huella != r.huella) return "of another record of level " + r.nivel;
    if (r.build != repeticiones::buildActual()) return "made on the " + r.build + " build";
    return {};
}

bool miraRepeticion(Repeticion r) {
    // Refused before anything is released or reset, so a false result leaves the book and the
    // session as they were.
    if (const std::string no = noSePuedeMirar(r); !no.empty()) {
        engine::logWarn("replay: cannot watch the run: it is " + no);
        return false;
    }
    engine::logInfo("replay: watching the best run of " + r.nivel + " (" + std::to_string(r.puntos) +
                    " points)");
    // Copied out first, because r is moved away before the level is created.
    const std::string modulo = r.nivel;
    const int trofeo = r.trofeo;
    // The run is handed over before Nivel::create(), so it is already in place when the level is
    // built.
    repeticiones::miraEnJuego(std::move(r));
    // As a level outside the book: the book lets go and comes back on its spread; no page
    // is saved, unlocked or counted.
    if (sesion().MENU) sesion().MENU->liberaComic(sinPagina());
    if (sesion().CUENTAS) sesion().CUENTAS->pagina = nullptr;
    if (sesion().MARCADORES) sesion().MARCADORES->reinicia();
    sesion().NIVEL = Nivel::create(modulo, trofeo);
    return true;
}

// ---------------------------------------------------------------- the screen

PanelTablas::PanelTablas(Desde d, std::string n, std::function<void(Repeticion)> alMirar)
    : Panel({.tag = "panelTablas",
             .fuera = sesion().SH + 10,
             .devuelveMando = true,
             .congela = d == Desde::Menu ? Congela::Libro : Congela::Nada}),
      desde(d), nivel(std::move(n)), alMirar_(std::move(alMirar)) {
    const auto& libro = logros::nivelesDelLibro();
    // An empty name takes the first level of the book, so that list must not be empty.
    if (nivel.empty()) nivel = libro.front();
    gActual = this;
}

PanelTablas* PanelTablas::actual() {
    PanelTablas* p = gActual.get();
    // A removed panel can still be in memory for a while; its state makes it count as gone, so
    // another board can be opened.
    return p && p->estado != Estado::Eliminado ? p : nullptr;
}

void PanelTablas::construye() {
    // Saved before it is overwritten: opened with the flag false, the panel holds it true and
    // gives false back at the end. In the other order it would be left true for good.
    joyPrevio_ = mandos().JOY_PANEL;
    mandos().JOY_PANEL = true;
    titulo = poneTitulo("");
    estadoTxt = rotulo("", sesion().SW2, 178, 22, kGris);
    for (size_t i = 0; i < filas.size(); ++i) {
        const double fy = kFilaY + kPasoFila * static_cast<double>(i);
        // x is set again after the reference point, so px is the edge the column aligns to. Ranks
        // and scores are right-aligned to keep their digits in line; names start at the left. Rows
        // run from y 212 to 437 in steps of 25.
        auto columna = [&](double px, engine::RefPoint ref) {
            auto* c = rotulo("", px, fy, kTallaFila, MARRON);
            c->setReferencePoint(ref);
            c->x = px;
            return c;
        };
        rangos[i] = columna(kRangoX, engine::RefPoint::CenterRight);
        filas[i] = columna(kNombreX, engine::RefPoint::CenterLeft);
        puntos[i] = columna(kPuntosX, engine::RefPoint::CenterRight);
    }
    rangoTxt = rotulo("", kDerechaX, kFilaY, kTallaFila, AZUL);
    rangoTxt->setReferencePoint(engine::RefPoint::CenterLeft);
    rangoTxt->x = kDerechaX;
    for (size_t i = 0; i < logros::TODOS.size(); ++i) {
        auto* l = rotulo("", kDerechaX, kFilaY + 85 + 40 * static_cast<double>(i), 21, MARRON);
        l->setReferencePoint(engine::RefPoint::CenterLeft);
        l->x = kDerechaX;
        logrosTxt.push_back(l);
    }
    btnVolver = rotulo(t("tablasVolver", "Back"), BOTON_IZQ, BOTON_Y, 50, NARANJA);
    hazBoton(btnVolver, [this] { cierra(); });
    auto* cabecera = rotulo(t("tablasLogros", "Achievements"), kDerechaX, kFilaY + 45, 24, AZUL);
    cabecera->setReferencePoint(engine::RefPoint::CenterLeft);
    cabecera->x = kDerechaX;
    if (desde == Desde::Menu) {
        flechaIzq = rotulo("<", 195, TITULO_Y, 60, NARANJA);
        flechaDch = rotulo(">", sesion().SW - 195, TITULO_Y, 60, NARANJA);
        hazBoton(flechaIzq, [this] { cambiaNivel(-1); });
        hazBoton(flechaDch, [this] { cambiaNivel(+1); });
    }
    // Touches that miss a button stay here rather than reach the panel beneath.
    if (fondo) fondo->setTouchListener([](const engine::TouchEvent&) { return true; });
    // Comes after the layout because pide() ends in pinta(), which writes to the lines created
    // above.
    pide();
    engine::logInfo("panelTablas: " + nivel);
}

void PanelTablas::pide() {
    // The number ties an answer to its request and the weak reference covers a panel that has been
    // freed. If request 1 asks for one level and RIGHT then sends request 2 for the next, a late
    // answer to 1 finds pedido_ at 2 and is dropped.
    const int n = ++pedido_;
    engine::WeakRef<PanelTablas> yo(this);
    tabla = tablas::pide(nivel, [yo, n](const tablas::Tabla& t) {
        if (!yo || yo->pedido_ != n) return;
        yo->tabla = t;
        yo->pinta();
    });
    // The previous level's run is forgotten at once, so it cannot be started under the new level's
    // title while the answer is on its way.
    mejor.reset();
    sinMejor = "no server";
    if (btnMirar) {
        btnMirar->isVisible = false;
    }
    // Without a way to play a run, as when alMirar_ is empty, nothing is downloaded.
    if (alMirar_ && online().SCORES) {
        sinMejor = "asked";
        tablas::pideMejor(nivel, [yo, n](std::optional<Repeticion> r, const std::string& error) {
            if (!yo || yo->pedido_ != n) return;
            if (r) {
                // Checked before it can be offered: this level's record, this version, this build.
                const std::string no = noSePuedeMirar(*r);
                if (!no.empty()) {
                    // mejor is still empty here and the button hidden, so there is nothing to
                    // repaint.
                    yo->sinMejor = "the best run is " + no;
                    engine::logWarn("panelTablas: " + yo->sinMejor + "; not offered");
                    return;
                }
                yo->mejor = std::move(r);
                yo->sinMejor.clear();
            } else {
                yo->sinMejor = error;
            }
            yo->pinta();
        });
    }
    pinta();
}

void PanelTablas::pinta() {
    // Everything is derived again from the current state, so this can be called after any change.
    // A level with no page, or a page with no name, is titled with its module name.
    ComicPage* p = sesion().COMIC ? sesion().COMIC->paginaDeNivel(nivel) : nullptr;
    titulo->setText(p && !p->nombre.empty() ? p->nombre : nivel);
    // The fit depends on the text, so it is repeated after each setText().
    ajustaAncho(*titulo);
    using tablas::Origen;
    std::string origen;
    switch (tabla.origen) {
    case Origen::Pidiendo:
        origen = t("tablasPidiendo", "Asking the leaderboard...");
        break;
    case Origen::Servidor:
        origen = t("tablasEnLinea", "Online leaderboard");
        break;
    case Origen::Cache:
        origen = t("tablasCache", "Offline: the board as last seen");
        break;
    case Origen::Local:
        origen = online().SCORES ? t("tablasSinRespuesta", "Offline: your best on this device")
                                 : t("tablasLocal", "No leaderboard server: your best on this device");
        break;
    }
    estadoTxt->setText(origen);
    ajustaAncho(*estadoTxt);

    const std::string yo = online().AJUSTES_ONLINE.nombre;
    std::vector<tablas::Fila> top = tabla.top;
    // With no board at all, the device's own best stands in.
    if (top.empty() && tabla.origen != Origen::Pidiendo) {
        if (p) {
            if (sesion().COMIC) sesion().COMIC->cargaNivel(*p);
            if (auto pts = numero(p->puntos); pts && numero(p->jugada).value_or(0) > 0)
                top.push_back({1, yo.empty() ? t("tablasTu", "You") : yo, *pts});
        }
    }
    // All ten rows are rewritten, and those past the end get empty strings, which clears what a
    // longer board left behind. "No runs yet" appears in the first row only, and not while the
    // answer is pending.
    for (size_t i = 0; i < filas.size(); ++i) {
        std::string r, n, pts;
        engine::Color color = MARRON;
        if (i < top.size()) {
            r = std::to_string(top[i].rank) + ".";
            n = top[i].name;
            pts = std::to_string(top[i].score);
            // The player's own row is recognised by name, since a row carries no other identity
            // here.
            if (top[i].name == yo) color = kResalte;
        } else if (i == 0 && tabla.origen != Origen::Pidiendo) {
            n = t("tablasVacia", "No runs yet");
            color = kGris;
        }
        for (auto* c : {rangos[i], filas[i], puntos[i]})
            c->setColor(color);
        rangos[i]->setText(r);
        filas[i]->setText(n);
        puntos[i]->setText(pts);
    }
    // The score is added only if the board has one: rank 14 with 3200 points reads "Your rank: 14
    // (3200)".
    if (tabla.rango)
        rangoTxt->setText(t("tablasRango", "Your rank: ") + std::to_string(*tabla.rango) +
                          (tabla.puntos ? "  (" + std::to_string(*tabla.puntos) + ")" : ""));
    else
        rangoTxt->setText(t("tablasSinRango", "Your rank: -"));

    // The achievements, from the store; the server's grant is marked.
    const auto ganados = logros::cumplidos(logros::hechosDelComic());
    logros::Estado guardados;
    // Without a score client this stays empty: the marks then come from the local facts alone and
    // none is shown as online.
    if (online().SCORES) guardados = logros::carga(online().SCORES->documentos());
    for (size_t i = 0; i < logros::TODOS.size(); ++i) {
        const auto& l = logros::TODOS[i];
        // Either source is enough, so an achievement already recorded stays ticked even if the
        // present facts no longer show it.
        const bool tiene = std::find(ganados.begin(), ganados.end(), l.id) != ganados.end() ||
                           guardados.ganados.count(l.id) > 0;
        const bool visto = guardados.confirmados.count(l.id) > 0;
        logrosTxt[i]->setText(std::string(tiene ? "[x] " : "[ ] ") + t(l.clave, l.titulo) +
                              (visto ? t("tablasConfirmado", " (online)") : ""));
        logrosTxt[i]->setColor(tiene ? kVerde : kGris);
        ajustaAncho(*logrosTxt[i]);
    }

    // The button is created the first time a run is ready and from then on only shown or hidden,
    // so changing levels does not pile up copies.
    const bool puede = mejor.has_value() && alMirar_ && puedeElegir();
    if (puede && !btnMirar) {
        btnMirar = rotulo(t("tablasMirar", "Watch best"), BOTON_DCH, BOTON_Y, 50, NARANJA);
        hazBoton(btnMirar, [this] { mira(); });
    }
    if (btnMirar) btnMirar->isVisible = puede;
}

void PanelTablas::cambiaNivel(int paso) {
    // LEFT and RIGHT reach this from every kind of board, so the test on desde is what keeps a
    // level panel's board on its own level.
    if (desde != Desde::Menu || !puedeElegir()) return;
    const auto& libro = logros::nivelesDelLibro();
    auto it = std::find(libro.begin(), libro.end(), nivel);
    const int i = it == libro.end() ? 0 : static_cast<int>(it - libro.begin());
    const int n = static_cast<int>(libro.size());
    // Adding n before the second remainder keeps the index positive. With 10 levels, -1 from index
    // 0 gives -1, then 9, the last; +1 from index 9 gives 0. A level not in the list counts as
    // index 0.
    nivel = libro[static_cast<size_t>(((i + paso) % n + n) % n)];
    suena(&Sonido::snd_boton);
    pide();
    engine::logInfo("panelTablas: " + nivel);
}

void PanelTablas::mando() {
    // The first match wins, so closing takes priority over watching when both are hit in one
    // frame.
    if (mandos().JOY_HIT[B_A] == 1 || mandos().JOY_HIT[B_R1] == 1)
        cierra();
    else if (mandos().JOY_HIT[B_O] == 1 || mandos().JOY_HIT[B_U] == 1)
        mira();
    else if (mandos().JOY_HIT[B_LEFT] == 1)
        cambiaNivel(-1);
    else if (mandos().JOY_HIT[B_RIGHT] == 1)
        cambiaNivel(+1);
}

void PanelTablas::cierra() {
    // Nothing is restored here; the controller and the menu's actions come back in alEliminar().
    if (!elige()) return;
    engine::logInfo("panelTablas: closed");
}

void PanelTablas::mira() {
    if (!mejor || !alMirar_ || !puedeElegir()) return;
    // Moved into a local so that the run does not depend on the panel while the panel is being
    // given up.
    Repeticion r = std::move(*mejor);
    mejor.reset();
    if (!elige()) return;
    // What is under this panel goes with the level: nothing is given back to it.
    mirando_ = true;
    // mirando_ is already set, so alEliminar() sees it whenever the removal happens. alMirar_ goes
    // last because it may start the level and take down what lies beneath.
    cede();
    alMirar_(std::move(r));
}

void PanelTablas::alEliminar() {
    // Cleared only if it still points here, so a board opened later keeps its own registration.
    if (gActual.is(this)) gActual.reset();
    // Over the main menu the spread's actions come back (the menu let them go to open this).
    if (desde == Desde::Menu && !mirando_ && sesion().MENU) sesion().MENU->cargaAcciones();
    // Watching, what was beneath goes as well (and may be gone first): nobody holds the controller.
    mandos().JOY_PANEL = mirando_ ? false : joyPrevio_;
}

} // namespace bolimo
