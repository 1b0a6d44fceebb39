/*
 * Keeps the table of comic pages and the player's progress: which levels are open, the best
 * figures of each, the trophies and the running totals. The constructor builds the table in code
 * and then lays the saved level files over it, so a missing file simply leaves the built-in
 * values. Progress is kept as text in the page records, merged there at the end of a run and then
 * written out whole, one small file per level plus one for the totals. A write that fails marks
 * the level or the totals as pending, and later saves and the destructor try again. A file that
 * fails the checks is renamed aside and replaced by a fresh one when it is next needed.
 */
#include "shell/comic.hpp"

#include "engine/device.hpp"
#include "engine/log.hpp"
#include "shell/cuentas.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace bolimo {
namespace {

// Accepts a text only if all of it is one int: "12" gives 12, while "12x", " 12", "+12", an empty
// text or a number too big for int give none. The loaders rely on this to tell a garbled line from
// a real 0.
std::optional<int> entero(const std::string& s) {
    int v = 0;
    const char* fin = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), fin, v);
    if (ec != std::errc() || p != fin || s.empty()) return std::nullopt;
    return v;
}

// Deaths and seconds may be "nil", meaning that no best is stored yet; the other figures must be
// numbers.
bool enteroONil(const std::string& s) {
    return s == "nil" || entero(s).has_value();
}

// Stored values are texts; a text that is not a number (only "nil" gets here) counts as none.
int numero(const std::optional<std::string>& s, int siNo = 0) {
    if (!s) return siNo;
    return entero(*s).value_or(siNo);
}

const std::string& texto(const std::string& clave) {
    // Static because the function returns a reference, which must still be valid after the call
    // when there is no text table.
    static const std::string vacio;
    return sesion().TEXTOS ? sesion().TEXTOS->get(clave) : vacio;
}

// Pads to two digits for module names: 3 gives "03", 12 gives "12".
std::string digitos2(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// What a new level file holds: the table's start with the page's lock and relic of now.
std::string contenidoNuevo(const ComicPage& p) {
    // Eight lines, in the order cargaDatosNivel reads by index: version, lock, times played,
    // points, extras, deaths, seconds, trophy. A change of order here must be made in
    // contenidoNivel and in the reader too.
    return "V1\n" + std::string(p.lock ? "true" : "false") + "\n0\n0\n0\nnil\nnil\n" + p.trofeo + "\n";
}

std::string contenidoNivel(const ComicPage& p) {
    // `jugada` decides whether the record holds progress at all; without it the other figures are
    // ignored and the file gets the starting values.
    if (!p.jugada) return contenidoNuevo(p);
    return "V1\n" + std::string(p.lock ? "true" : "false") + "\n" + *p.jugada + "\n" +
           p.puntos.value_or("0") + "\n" + p.extras.value_or("0") + "\n" + p.muertes.value_or("nil") + "\n" +
           p.segundos.value_or("nil") + "\n" + p.trofeo + "\n";
}

// Lock and trophy stay as they are: they belong to the page, not to the results of its runs.
void olvidaProgreso(ComicPage& p) {
    p.jugada.reset();
    p.puntos.reset();
    p.extras.reset();
    p.muertes.reset();
    p.segundos.reset();
}

} // namespace

Comic::Comic(bool todoAbierto)
    : propios_(std::make_unique<engine::Files>(engine::documentsDir())), files_(*propios_),
      todoAbierto_(todoAbierto) {
    construyeTabla();
}

Comic::Comic(bool todoAbierto, engine::Files& archivos) : files_(archivos), todoAbierto_(todoAbierto) {
    construyeTabla();
}

Comic::~Comic() {
    // Last chance for saves that failed earlier; the totals can only be written if the scoreboard
    // still exists at this point.
    if (hayPendientes()) escribePendientes();
}

std::string Comic::fichero(int nivel) {
    return "datos" + std::to_string(nivel) + ".txt";
}

// ---------------------------------------------------------------- the table

void Comic::construyeTabla() {
    // One entry more than there are pages, so that pages are indexed from 1 and entry 0 stays
    // blank. The pointers `fija` returns point into this table, so it must not be resized while
    // they are in use.
    pagina.assign(NUM_PAGINAS + 1, ComicPage{});
    auto fija = [this](int n, int nivel, int sig, std::string img, int pos, bool lock, std::string script) {
        ComicPage& p = pagina[n];
        p.nivel = nivel;
        p.sig = sig;
        p.img = std::move(img);
        p.pos = pos;
        p.lock = lock;
        p.script = std::move(script);
        return &p;
    };
    fija(1, 0, 0, "pagMesaIzq.jpg", IZQ, false, "_menuMainMenu");
    fija(2, 0, 0, sesion().OUYA ? "pagPortadaOUYA.jpg" : "pagPortada.jpg", DCH, false, "_menuPasaPagina");
    ComicPage* chica = fija(3, 0, 0, "pagSelecChica.jpg", IZQ, false, "_menuSelecPj");
    // The module name is left empty, which keeps this page out of reach of paginaDeNivel.
    chica->param = {.boton = B_L1, .pj = "chica", .px = 245, .py = 370, .tx = 240, .ty = 90, .nivel = {}};
    ComicPage* afro = fija(4, 0, 0, "pagSelecAfro.jpg", DCH, false, "_menuSelecPj");
    afro->param = {.boton = B_R1, .pj = "afro", .px = 700, .py = 365, .tx = 720, .ty = 90, .nivel = {}};

    // The trophy is stored with a sign: -3 means trophy 3 can still be won here, 3 that it has
    // been won, 0 that the page has none.
    auto nivelDe = [&](ComicPage* p, int boton, std::string modulo, int trofeo) {
        p->param.boton = boton;
        p->param.nivel = std::move(modulo);
        p->trofeo = std::to_string(trofeo);
    };
    nivelDe(fija(5, 1, 2, "pag01.jpg", IZQ, false, "_menuLoadLevel"), B_L1, "NIVEL_00_01", 0);
    nivelDe(fija(6, 2, 11, "pag02.jpg", DCH, true, "_menuLoadLevel"), B_R1, "NIVEL_00_02", 0);
    // Six chapters of six levels. Page 7 is chapter 1, level 1: id 11, next 12. Page 12 is id 16,
    // and its next is 21, the first of chapter 2. Page 42 is id 66 and leads to the credits. Odd
    // pages lie on the left of the spread, even ones on the right.
    for (int n = 7; n <= 42; ++n) {
        const int c = 1 + (n - 7) / 6, l = 1 + (n - 7) % 6;
        const int id = 10 * c + l;
        const int sig = l < 6 ? id + 1 : (c < 6 ? 10 * (c + 1) + 1 : NIVEL_CREDITOS);
        const bool izq = n % 2 == 1;
        nivelDe(fija(n, id, sig, "pag" + std::to_string(c) + std::to_string(l) + ".jpg", izq ? IZQ : DCH,
                     true, "_menuLoadLevel"),
                izq ? B_L1 : B_R1, "NIVEL_" + digitos2(c) + "_" + digitos2(l), -c);
    }
    nivelDe(fija(PAGINA_CREDITOS, NIVEL_CREDITOS, 0,
                 sesion().OUYA ? "pagCreditosIzqOUYA.jpg" : "pagCreditosIzq.jpg", IZQ, false,
                 "_menuCreditos"),
            B_L1, "NIVEL_creditos", 0);
    nivelDe(fija(PAGINA_OCULTO, NIVEL_OCULTO, 0,
                 sesion().OUYA ? "pagCreditosDchOUYA.jpg" : "pagCreditosDch.jpg", DCH, false, "_menuOculto"),
            B_R1, "NIVEL_oculto", 0);
    // Both calls need the finished table: the first fills in names and the cover image, the second
    // looks up each page by its module name.
    ponTextos();
    cargaTablasRecords();

    // With everything open the level files are not read here; cargaNivel still reads a level's
    // file when asked for that level.
    if (todoAbierto_) {
        for (auto& p : pagina)
            p.lock = false;
        return;
    }
    for (int n = 1; n <= NUM_PAGINAS; ++n)
        if (files_.exists(fichero(pagina[n].nivel))) cargaDatosNivel(pagina[n]);
}

// Leaderboard ids: data/tablas_records.json, one decimal-digit string per level record.
void Comic::cargaTablasRecords() {
    const auto ruta = sesion().PATHS.data / "tablas_records.json";
    const engine::ReadResult in = engine::readFileBounded(ruta, engine::kMaxSmallFileBytes);
    if (!in) {
        engine::logError("comic: " + ruta.string() + " cannot be read (" + in.error +
                         "); scores go to no leaderboard");
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    const auto j = nlohmann::json::parse(in.data, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::logError("comic: " + ruta.string() + " is not a JSON object; scores go to no leaderboard");
        return;
    }
    for (int n = 1; n <= NUM_PAGINAS; ++n) {
        ComicPage& p = pagina[n];
        if (p.nivel == 0) continue;
        auto it = j.find(p.param.nivel);
        // The id stays a text and is only checked for digits, so its length is not bound by any
        // integer type. A bad entry costs only its own page the leaderboard; the loop goes on.
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty() ||
            it->get<std::string>().find_first_not_of("0123456789") != std::string::npos) {
            engine::logError("comic: " + ruta.string() + " has no leaderboard id (digits) for " +
                             p.param.nivel);
            continue;
        }
        p.tablaRecords = it->get<std::string>();
    }
}

ComicPage* Comic::paginaDeNivel(const std::string& modulo) {
    // Pages without a module hold an empty name, so an empty search would otherwise match one of
    // them.
    if (modulo.empty()) return nullptr;
    for (int n = 1; n <= NUM_PAGINAS; ++n)
        if (pagina[n].param.nivel == modulo) return &pagina[n];
    return nullptr;
}

// Returns the first match. The first four pages share id 0, so only ids of real levels tell pages
// apart.
ComicPage* Comic::paginaDeId(int nivel) {
    for (int n = 1; n <= NUM_PAGINAS; ++n)
        if (pagina[n].nivel == nivel) return &pagina[n];
    return nullptr;
}

// ---------------------------------------------------------------- level files

void Comic::ponTextos() {
    // English uses the plain file name; another language adds its code, so "es" would give
    // "pagPortada_es.jpg". Only names and the cover image change here, never progress.
    const std::string idioma = Textos::idiomaTabla(FamiliaTextos::Textos, sesion().IDIOMA);
    pagina[2].img = std::string(sesion().OUYA ? "pagPortadaOUYA" : "pagPortada") +
                    (idioma == "en" ? "" : "_" + idioma) + ".jpg";
    for (int n = 5; n <= NUM_PAGINAS; ++n) {
        ComicPage& p = pagina[static_cast<size_t>(n)];
        if (n == 5)
            p.nombre = texto("levelName01");
        else if (n == 6)
            p.nombre = texto("levelName02");
        else if (n == PAGINA_CREDITOS)
            p.nombre = texto("panelCredits");
        else if (n == PAGINA_OCULTO)
            p.nombre = texto("panelTreasures");
        else
            p.nombre =
                texto("levelName") + std::to_string(1 + (n - 7) / 6) + "." + std::to_string(1 + (n - 7) % 6);
    }
}

void Comic::apartaFichero(const std::string& nombre, const std::string& motivo) {
    // Takes the first free number, so files kept aside earlier are not overwritten:
    // "datos11.txt.bad-1", then "datos11.txt.bad-2".
    for (int n = 1; n < 10000; ++n) {
        const std::string aparte = nombre + ".bad-" + std::to_string(n);
        if (files_.exists(aparte)) continue;
        if (files_.renameNew(nombre, aparte))
            engine::logWarn("comic: " + nombre + " " + motivo + "; kept aside as " + aparte +
                            ", never read again");
        return;
    }
    engine::logError("comic: " + nombre + " " + motivo + "; no free name to keep it aside");
}

void Comic::cargaDatosNivel(ComicPage& p) {
    const std::string nombre = fichero(p.nivel);
    auto l = files_.readLines(nombre);
    if (!l) {
        // A file that exists but gives no lines is moved away, so that a new one can take its
        // name; a file that is merely missing needs no such step.
        if (files_.exists(nombre)) apartaFichero(nombre, "cannot be read");
        olvidaProgreso(p);
        return;
    }
    const auto& v = *l;
    const bool bien = v.size() >= 8 && entero(v[2]) && entero(v[3]) && entero(v[4]) && enteroONil(v[5]) &&
                      enteroONil(v[6]) && entero(v[7]);
    // Files only ever unlock, a garbled one too.
    if (v.size() >= 2 && v[1] == "false") p.lock = false;
    if (!bien) {
        apartaFichero(nombre, "is garbled (" + std::to_string(v.size()) + " lines)");
        // With `jugada` empty, cargaNivel sees that nothing was loaded and creates a fresh file.
        olvidaProgreso(p);
        return;
    }
    p.jugada = v[2];
    p.puntos = v[3];
    p.extras = v[4];
    p.muertes = v[5];
    p.segundos = v[6];
    p.trofeo = v[7];
    engine::logInfo("Datos cargados " + nombre);
}

bool Comic::escribeNivel(const ComicPage& p) {
    if (files_.readOnly()) return false; // another game holds the folder: nothing is written
    const std::string nombre = fichero(p.nivel);
    if (files_.writeWhole(nombre, contenidoNivel(p))) {
        // This erase changes the pending set, which is why escribePendientes walks a copy of it.
        nivelesPendientes_.erase(p.nivel);
        engine::logInfo("comic: saved " + nombre);
        return true;
    }
    engine::logError("comic: " + nombre + " not written; kept in memory, written again at the next save");
    nivelesPendientes_.insert(p.nivel);
    return false;
}

void Comic::creaNivel(ComicPage& p) {
    engine::logInfo("Nivel: " + std::to_string(p.nivel));
    escribePendientes();
    // A fresh file: what the record says of it is forgotten until it is read.
    ComicPage nuevo = p;
    // Clearing is done on a copy, so that contenidoNivel writes the starting values while the
    // caller's record stays untouched. Lock and trophy are copied along, so an unlock must be set
    // in the record before this call.
    olvidaProgreso(nuevo);
    escribeNivel(nuevo);
}

void Comic::cargaNivel(ComicPage& p) {
    // What waits to be written is newer than the file.
    if (p.jugada && nivelesPendientes_.count(p.nivel)) return;
    if (files_.exists(fichero(p.nivel))) cargaDatosNivel(p);
    if (p.jugada) return;
    // Missing, or kept aside just now: a fresh one, which the record then holds.
    creaNivel(p);
    // The same values the new file holds. Setting `jugada` also marks the record as loaded, so a
    // later retry writes these very lines.
    p.jugada = "0";
    p.puntos = "0";
    p.extras = "0";
    p.muertes = "nil";
    p.segundos = "nil";
}

// Returns true only when something has just been opened; a level already open, or an unknown id,
// gives false.
bool Comic::desbloqueaPagina(int nivel) {
    engine::logInfo("NIVEL A LIBERAR = " + std::to_string(nivel));
    if (nivel == NIVEL_CREDITOS) {
        // The credits page is open from the start; it is "unlocked" by the first run of 6.6.
        const bool abre = creditosPorAbrir_;
        creditosPorAbrir_ = false;
        return abre;
    }
    for (int n = 1; n <= NUM_PAGINAS; ++n) {
        ComicPage& p = pagina[n];
        if (p.nivel != nivel || !p.lock) continue;
        // Cleared before either write below, since both save the lock as the record has it.
        p.lock = false;
        // A page already played (started while locked) keeps its progress.
        if (p.jugada) {
            escribePendientes();
            escribeNivel(p);
        } else {
            creaNivel(p);
        }
        return true;
    }
    return false;
}

Comic::Puntuaciones Comic::damePuntuaciones(const ComicPage& p) const {
    // A level not yet finished shows question marks instead of zeros, but keeps its name and
    // trophy state.
    if (!p.jugada || *p.jugada == "0") return {p.nombre, "0", "?", "?", "?", "??:??", p.trofeo};
    return {p.nombre,
            *p.jugada,
            p.puntos.value_or("0"),
            p.extras.value_or("0"),
            p.muertes.value_or("nil"),
            p.segundos.value_or("nil"),
            p.trofeo};
}

Comic::Records Comic::dameRecords(const ComicPage& p) const {
    // A first run beats everything. Call this before guardaNivel: that merges the run into the
    // record, after which the strict comparisons here would find no improvement. A tie is no
    // record.
    if (!p.jugada || numero(p.jugada) == 0 || !sesion().CUENTAS) return {true, true, true, true};
    const Cuentas& c = *sesion().CUENTAS;
    // No stored best ("nil") is beaten by any run.
    const bool sinMuertes = !p.muertes || !entero(*p.muertes);
    const bool sinTiempo = !p.segundos || !entero(*p.segundos);
    return {numero(p.puntos) < c.puntos, numero(p.extras) < c.extras,
            sinMuertes || numero(p.muertes) > c.muertes, sinTiempo || numero(p.segundos) > c.segundos};
}

void Comic::guardaNivel(ComicPage& p) {
    if (!sesion().CUENTAS) {
        engine::logError("comic: guardaNivel without the scoreboard; nothing saved");
        return;
    }
    Cuentas& c = *sesion().CUENTAS;
    const int antes = numero(p.jugada);
    p.jugada = std::to_string(antes + 1);
    // Each figure keeps its own best, so the record may combine several runs: with 1200 points and
    // 3 deaths stored, a run of 900 points and 1 death leaves 1200 and 1. The second test stores a
    // first score of 0, which is not greater than the default 0.
    if (numero(p.puntos) < c.puntos || !p.puntos)
        p.puntos = std::to_string(std::max(numero(p.puntos), c.puntos));
    if (numero(p.extras) < c.extras || !p.extras)
        p.extras = std::to_string(std::max(numero(p.extras), c.extras));
    // Fewer is better here. "nil" has to be tested apart, since numero turns it into 0 and no run
    // could then be lower.
    if (!p.muertes || !entero(*p.muertes) || c.muertes < numero(p.muertes))
        p.muertes = std::to_string(c.muertes);
    if (!p.segundos || !entero(*p.segundos) || c.segundos < numero(p.segundos))
        p.segundos = std::to_string(c.segundos);
    const int estado = entero(p.trofeo).value_or(0);
    // A negative state is turned positive once: "-3" becomes "3" and adds one to gtrofeos[2].
    // Later wins find it positive and count nothing. The new count reaches the disk with the next
    // write of the totals, normally guardaGlobales.
    if (c.trofeo > 0 && estado < 0) {
        const int k = -estado;
        p.trofeo = std::to_string(k);
        if (k >= 1 && k <= 6) c.gtrofeos[static_cast<size_t>(k - 1)] += 1;
    }
    // `antes` is the count before this run, so only the first finish of the last level arms the
    // credits.
    if (p.nivel == NIVEL_ULTIMO && antes == 0) creditosPorAbrir_ = true;
    escribePendientes();
    escribeNivel(p);
}

// ---------------------------------------------------------------- totals

bool Comic::escribeGlobales() {
    if (files_.readOnly()) return false;
    if (!sesion().CUENTAS) return false;
    const Cuentas& c = *sesion().CUENTAS;
    // Twelve lines: version, five totals and six trophy counts, the order cargaDatosGlobales
    // expects.
    std::string s = "V1\n";
    for (int v : {c.gpartidas, c.gpuntos, c.gextras, c.gmuertes, c.gsegundos})
        s += std::to_string(v) + "\n";
    for (int v : c.gtrofeos)
        s += std::to_string(v) + "\n";
    if (files_.writeWhole(GLOBALES, s)) {
        globalesPendiente_ = false;
        engine::logInfo("Datos globales guardados");
        return true;
    }
    engine::logError(std::string("comic: ") + GLOBALES +
                     " not written; kept in memory, written again at the next save");
    globalesPendiente_ = true;
    return false;
}

void Comic::creaGlobales() {
    if (files_.readOnly()) return;
    if (files_.writeWhole(GLOBALES, "V1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n")) {
        engine::logInfo("Datos globales creados");
        return;
    }
    engine::logError(std::string("comic: ") + GLOBALES +
                     " could not be created; written again at the next save");
    // The retry goes through escribeGlobales, which writes the totals as they stand by then, not
    // these zeros.
    globalesPendiente_ = true;
}

void Comic::cargaGlobales() {
    if (!files_.exists(GLOBALES)) creaGlobales();
    cargaDatosGlobales();
}

void Comic::cargaDatosGlobales() {
    if (!sesion().CUENTAS) return;
    Cuentas& c = *sesion().CUENTAS;
    // Totals not yet on disk are newer than the file: keep them.
    if (globalesPendiente_) return;
    auto l = files_.readLines(GLOBALES);
    bool bien = l && l->size() >= 12;
    // Stops at the first bad line; nothing is copied to the scoreboard until all eleven numbers
    // have passed, so the conversions below cannot come up empty.
    for (size_t i = 1; bien && i < 12; ++i)
        bien = entero((*l)[i]).has_value();
    if (!bien) {
        if (files_.exists(GLOBALES)) {
            apartaFichero(GLOBALES,
                          l ? "is garbled (" + std::to_string(l->size()) + " lines)" : "cannot be read");
            creaGlobales();
        }
        // Done also when the file is just missing, so that the totals do not keep values from
        // before.
        c.gpartidas = c.gpuntos = c.gextras = c.gmuertes = c.gsegundos = 0;
        c.gtrofeos.fill(0);
        return;
    }
    const auto& v = *l;
    c.gpartidas = *entero(v[1]);
    c.gpuntos = *entero(v[2]);
    c.gextras = *entero(v[3]);
    c.gmuertes = *entero(v[4]);
    c.gsegundos = *entero(v[5]);
    for (size_t k = 0; k < 6; ++k)
        c.gtrofeos[k] = *entero(v[6 + k]);
    engine::logInfo("Datos globales cargados");
}

void Comic::guardaGlobales(bool abandonada) {
    if (!sesion().CUENTAS) {
        engine::logError("comic: guardaGlobales without the scoreboard; nothing saved");
        return;
    }
    Cuentas& c = *sesion().CUENTAS;
    c.gpartidas += 1;
    // An abandoned run still counts as played, with its deaths and time, but its points and extras
    // are dropped.
    if (!abandonada) {
        c.gpuntos += c.puntos;
        c.gextras += c.extras;
    }
    c.gmuertes += c.muertes;
    // A negative time is counted as 0, so the total cannot shrink.
    c.gsegundos += std::max(0, c.segundos);
    escribePendientes();
    escribeGlobales();
}

void Comic::escribePendientes() {
    // A copy, because each successful write removes its id from the original set during the loop.
    const std::set<int> niveles = nivelesPendientes_;
    for (int id : niveles)
        if (ComicPage* p = paginaDeId(id)) escribeNivel(*p);
    if (globalesPendiente_) escribeGlobales();
}

void Comic::borraTodo() {
    engine::logInfo("comic: deleting all progress");
    // Cleared before anything is rewritten: creaGlobales below may set the pending flag again, and
    // clearing it later would lose that retry.
    nivelesPendientes_.clear();
    globalesPendiente_ = false;
    creditosPorAbrir_ = false;
    files_.remove(GLOBALES);
    for (int n = 1; n <= NUM_PAGINAS; ++n) {
        ComicPage& p = pagina[n];
        files_.remove(fichero(p.nivel));
        // Puts back the locks of the starting table: page 5 stays open, and so do the menu,
        // credits and hidden pages.
        if (n >= 6 && n <= 42) p.lock = true;
        olvidaProgreso(p);
        // A won trophy becomes winnable again: "3" turns back into "-3".
        if (const int t = entero(p.trofeo).value_or(0); t > 0) p.trofeo = std::to_string(-t);
    }
    creaGlobales();
    if (sesion().CUENTAS) {
        // As the new file holds them, also when it could not be written.
        sesion().CUENTAS->gpartidas = sesion().CUENTAS->gpuntos = sesion().CUENTAS->gextras =
            sesion().CUENTAS->gmuertes = sesion().CUENTAS->gsegundos = 0;
        sesion().CUENTAS->gtrofeos.fill(0);
    }
    // If the new file could not be written, this returns early because the totals are pending, and
    // the zeros set above stand.
    cargaDatosGlobales();
}

// ---------------------------------------------------------------- the credits spread

bool Comic::creditosAbiertos() const {
    if (todoAbierto_) return true;
    // Derived from the saved count of the last level, not from a lock, so it holds after a restart
    // and goes back to closed when progress is erased.
    for (int n = 1; n <= NUM_PAGINAS; ++n)
        if (pagina[n].nivel == NIVEL_ULTIMO) return numero(pagina[n].jugada) >= 1;
    return false;
}

bool Comic::ocultoAbierto() const {
    if (todoAbierto_) return true;
    // Each trophy from 1 to 6 must be found won on some page; a trophy still to win is negative
    // and does not match.
    for (int k = 1; k <= 6; ++k) {
        bool hallada = false;
        for (int n = 1; n <= NUM_PAGINAS && !hallada; ++n)
            hallada = entero(pagina[n].trofeo).value_or(0) == k;
        if (!hallada) return false;
    }
    return true;
}

bool Comic::alcanzada(int p) const {
    if (p < 1 || p > NUM_PAGINAS || pagina[static_cast<size_t>(p)].lock) return false;
    // The credits page carries no lock in the table, so it needs this extra condition; for other
    // pages the lock alone decides.
    return p != PAGINA_CREDITOS || creditosAbiertos();
}

} // namespace bolimo
