// The progress store's files: a level file and the totals file (the input holds both,
// split at the first NUL byte), read at start, then a run saved over them.
#include "fuzz_comun.hpp"

#include "engine/files.hpp"
#include "shell/comic.hpp"
#include "shell/cuentas.hpp"
#include "shell/globals.hpp"

#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bolimo::fuzz::silencia();
    bolimo::sesion().PATHS.data = BOLIMO_DEFAULT_DATA_DIR; // the leaderboard ids
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path& dir = bolimo::fuzz::carpeta();
    std::error_code ec;
    // Files saved while handling the previous input would be read back by this one, so the folder
    // is emptied first and a result depends on its own input alone.
    for (auto& e : fs::directory_iterator(dir, ec))
        fs::remove_all(e.path(), ec);
    const std::string_view todo = bolimo::fuzz::texto(data, size);
    const size_t corte = todo.find('\0');
    const std::string_view nivel = todo.substr(0, corte);
    // With no NUL the whole input is the level file and the totals file is written empty. "ab\0cd"
    // gives "ab" and "cd"; later NULs stay in the totals part.
    const std::string_view globales =
        corte == std::string_view::npos ? std::string_view() : todo.substr(corte + 1);
    static bolimo::engine::Files files(dir);
    // Worked out on the first input only, while the folder is still empty. The index starts at 1,
    // and a table without a level page aborts.
    static const int pagina = [] {
        bolimo::Comic tabla(true, files);
        for (int n = 1; n <= tabla.numPaginas(); ++n)
            if (tabla.pagina[static_cast<size_t>(n)].nivel > 0) return n; // the first level page
        std::abort();
    }();
    static const int idNivel = [] {
        bolimo::Comic tabla(true, files);
        return tabla.pagina[static_cast<size_t>(pagina)].nivel;
    }();
    bolimo::fuzz::escribe(dir / bolimo::Comic::fichero(idNivel), nivel);
    bolimo::fuzz::escribe(dir / bolimo::Comic::GLOBALES, globales);
    bolimo::Cuentas cuentas;
    // The session holds a plain pointer to this local, so it must be cleared before returning. The
    // inner block ends first, destroying the store while the counts still exist.
    bolimo::sesion().CUENTAS = &cuentas;
    {
        bolimo::Comic comic(false, files);
        comic.cargaGlobales();
        bolimo::ComicPage& p = comic.pagina[static_cast<size_t>(pagina)];
        comic.cargaNivel(p);
        (void)comic.damePuntuaciones(p);
        cuentas.puntos = 120;
        cuentas.extras = 3;
        cuentas.muertes = 1;
        cuentas.segundos = 40;
        cuentas.trofeo = 1;
        (void)comic.dameRecords(p);
        comic.guardaNivel(p);
        comic.guardaGlobales();
        (void)comic.alcanzada(7);
    }
    bolimo::sesion().CUENTAS = nullptr;
    return 0;
}
