#pragma once
// The progress store (COMIC): the book's 44 pages in reading order, which of them are
// unlocked, each level's bests and relic, and the lifetime totals on disk.
//
// Files, in the documents folder, each replaced whole and durably on every write:
//   datos<nivel>.txt     "V1", lock ("true"/"false"), runs, points, coins, deaths|"nil",
//                        seconds|"nil", relic state                       (8 lines)
//   datosGlobales.txt    "V1", runs, points, coins, deaths, seconds, relics 1..6 (12 lines)
// A file that does not read as that (too short, a number that is not one) is renamed to
// "<name>.bad-N" (the first N not taken) and never read again; a level file's "false" lock
// line still unlocks, and the level counts as never played. A file that cannot be written
// is logged, its values stay in memory and it is written again at the next write of the
// store and at exit.
//
// The credits spread, pages 43 and 44 (open from the start, so the book always gives them
// their actions):
//   page 43: nivel NIVEL_CREDITOS (70), param.nivel "NIVEL_creditos", script "_menuCreditos",
//            boton B_L1. Its action shows a closed state until creditosAbiertos() (level 6.6
//            has a completed run), then offers the credits level.
//   page 44: nivel NIVEL_OCULTO (80), param.nivel "NIVEL_oculto", script "_menuOculto",
//            boton B_R1. Its action opens once ocultoAbierto() (all six relics found).
//   Both are level pages in every other way: they have files, bests and leaderboard ids
//   (data/tablas_records.json), trofeo "0" and sig 0 (they unlock nothing).
// Level 6.6 has sig NIVEL_CREDITOS. desbloqueaPagina(NIVEL_CREDITOS) returns true exactly
// once: after the first completed run of 6.6 has been saved (guardaNivel), so the book
// searches again and turns to the credits. The search for the furthest spread asks
// alcanzada(p) for each odd page: page 43 counts as reached only once creditosAbiertos(),
// so the search stops before 43 until then.
#include "engine/files.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bolimo {

// Parameters of a page's action, as the page table gives them.
struct PageParam {
    int boton = 0;  // controller button of the page (B_L1 on left pages, B_R1 on right)
    std::string pj; // character pages: "chica" or "afro"
    double px = 0, py = 0, tx = 0, ty = 0; // character pages: highlight and caption centres
    std::string nivel;                     // level pages: the level record's name ("NIVEL_01_01")
};

struct ComicPage {
    int nivel = 0, sig = 0;
    std::string img;
    int pos = 0;
    bool lock = false;
    std::string script;
    PageParam param;
    std::string nombre;
    std::string trofeo;       // relic state in its text form ("0", "-3", "3")
    std::string tablaRecords; // leaderboard id (from a data file, not code)
    std::optional<std::string> jugada, puntos, extras, muertes, segundos; // absent until read
};

class Comic {
  public:
    static constexpr int IZQ = 0, DCH = 480;
    static constexpr int NUM_PAGINAS = 44;
    static constexpr int PAGINA_CREDITOS = 43, PAGINA_OCULTO = 44;
    static constexpr int NIVEL_CREDITOS = 70, NIVEL_OCULTO = 80, NIVEL_ULTIMO = 66;
    static constexpr const char* GLOBALES = "datosGlobales.txt";

    // Builds the 44 pages and reads the files of the documents folder (SDL's, or the one
    // given). With `todoAbierto` every page is open and no file is read.
    explicit Comic(bool todoAbierto);
    Comic(bool todoAbierto, engine::Files& archivos);
    // What the pages say, in the language now in effect: the level pages' names from TEXTOS
    // and the cover's picture (its hint is drawn in it). At creation and on a change.
    void ponTextos();
    // Writes what could not be written before.
    ~Comic();
    Comic(const Comic&) = delete;
    Comic& operator=(const Comic&) = delete;

    std::vector<ComicPage> pagina; // index 1..44 (pagina[0] unused)
    int numPaginas() const { return NUM_PAGINAS; }
    // The page whose param.nivel is `modulo` ("NIVEL_01_01"); null for none.
    ComicPage* paginaDeNivel(const std::string& modulo);
    // The page whose nivel is `nivel`; null for none.
    ComicPage* paginaDeId(int nivel);
    // `p` is one of this table's pages (not a stand-in for a level outside the book).
    bool esPagina(const ComicPage* p) const {
        return p && p > pagina.data() && p < pagina.data() + pagina.size();
    }

    // Unlocks the locked page of level `nivel` and writes its new file; true if one was.
    bool desbloqueaPagina(int nivel);
    void cargaNivel(ComicPage&);      // the file exists afterwards, and is in the record
    void creaNivel(ComicPage&);       // writes a fresh file for the page
    void cargaDatosNivel(ComicPage&); // reads the page's file into the record

    struct Puntuaciones {
        std::string nombre, jugada, puntos, extras, muertes, segundos, trofeo;
    };
    Puntuaciones damePuntuaciones(const ComicPage&) const;
    struct Records {
        bool puntos, extras, muertes, segundos;
    };
    // Against the run that has just ended (CUENTAS), before it is saved.
    Records dameRecords(const ComicPage&) const;
    // Records the run in CUENTAS as a completed run of the page and writes its file.
    void guardaNivel(ComicPage&);

    void creaGlobales();
    void cargaGlobales();
    void cargaDatosGlobales();
    // Adds the run in CUENTAS to the totals (abandoned or repeated: deaths and seconds
    // only) and writes the totals file.
    void guardaGlobales(bool abandonada = false);
    // Deletes every progress file (not the kept-aside ones), locks pages 6..42 again and
    // zeroes the totals.
    void borraTodo();

    // Level 6.6 has a completed run: the credits page offers its level.
    bool creditosAbiertos() const;
    // All six relics have been found: the hidden level's page offers it.
    bool ocultoAbierto() const;
    // The spread of odd page `p` counts as reached in the search for the furthest spread.
    bool alcanzada(int p) const;

    // "datos" + nivel + ".txt".
    static std::string fichero(int nivel);
    // Files that could not be written and wait for the next write.
    bool hayPendientes() const { return globalesPendiente_ || !nivelesPendientes_.empty(); }
    // Writes them now (every store write does this first; the destructor too).
    void escribePendientes();

  private:
    void construyeTabla();
    bool escribeNivel(const ComicPage&);
    bool escribeGlobales();
    void apartaFichero(const std::string& nombre, const std::string& motivo);
    void cargaTablasRecords();

    std::unique_ptr<engine::Files> propios_;
    engine::Files& files_;
    bool todoAbierto_;
    std::set<int> nivelesPendientes_;
    bool globalesPendiente_ = false;
    bool creditosPorAbrir_ = false;
};

} // namespace bolimo
