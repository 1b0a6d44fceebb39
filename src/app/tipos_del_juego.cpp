/*
 * Fills the kind table layer by layer, then checks each record's class against it, so a mismatch
 * is reported before play begins.
 */
#include "app/tipos_del_juego.hpp"

#include "hazards/catalogo.hpp"
#include "level/fichas.hpp"
#include "level/kinds.hpp"
#include "level/nivel.hpp"
#include "panels/paneles_del_nivel.hpp"
#include "player/pj.hpp"

namespace bolimo {

void registraTiposDelJuego(Tipos& t) {
    t.registraJugador([](engine::Group& capa, Nivel& nivel) -> Jugador* { return Pj::create(capa, nivel); });
    registraTiposDelNivel(t);
    registraPickups(t);
    registraLuchadores(t);
    registraVoladores(t);
    registraTrampas(t);
    registraPaneles(t);
}

bool preparaTipos(const std::filesystem::path& fichero, std::string& error) {
    // Read here once for the program: the games then find the records already read.
    const auto leidas = cargaFichas(fichero, error);
    if (!leidas) return false;
    const Tipos* t = nullptr;
    try {
        // A class registered twice surfaces here as TipoRepetido, whose text becomes the caller's
        // error.
        t = &Tipos::get();
    } catch (const TipoRepetido& e) {
        error = e.what();
        return false;
    }
    // Checks one way only: the first record with an unregistered class fails, while a registered
    // class that no record names passes.
    for (const auto& [clave, f] : leidas->todas()) {
        if (!t->entrada(f.clase)) {
            error = fichero.string() + ": " + clave + ": its class \"" + f.clase + "\" is not in this build";
            return false;
        }
    }
    return true;
}

} // namespace bolimo
