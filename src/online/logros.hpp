#pragma once
// The achievements: what a player has done over all levels, from what each cleared level
// showed (the fewest deaths in a run, the relic found). The game works them out from its
// progress store; the leaderboard server grants them only from runs it has played again
// itself, with these same rules. The game keeps them in "logros.json" of the documents folder
// (with which ones the server has granted), so they show offline.
#include "engine/files.hpp"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace bolimo::logros {

struct Logro {
    const char* id;     // as the server names it
    const char* clave;  // text key
    const char* titulo; // English title
    const char* detalle;
};
// One per kind. "No deaths" is a single achievement for any level, not one per level.
inline constexpr std::array<Logro, 3> TODOS{{
    {"relics", "logroReliquias", "Treasure hunter", "Find all six relics"},
    {"flawless", "logroSinMuertes", "Untouchable", "Clear a level without dying"},
    {"all_levels", "logroTodos", "Master ninja", "Clear every level of the book"},
}};

// A cleared level: its data module, the fewest deaths in a run of it, the relic found there.
struct Hecho {
    std::string nivel;
    long muertes = 0;
    long trofeo = 0;
};

// The levels of the book, tutorial first: those "all_levels" asks for.
const std::vector<std::string>& nivelesDelLibro();
// The ids of TODOS that these cleared levels earn, in TODOS's order.
std::vector<std::string> cumplidos(const std::vector<Hecho>& hechos);
bool conocido(const std::string& id);

// From the progress store (COMIC): every level of the book finished at least once.
std::vector<Hecho> hechosDelComic();

struct Estado {
    std::set<std::string> ganados;     // earned on this device
    std::set<std::string> confirmados; // granted by the server
};
inline constexpr const char* FICHERO = "logros.json";
// A damaged file is reported and set aside; nothing is lost but the server's marks.
Estado carga(engine::Files& docs);
bool guarda(engine::Files& docs, const Estado& e);

} // namespace bolimo::logros
