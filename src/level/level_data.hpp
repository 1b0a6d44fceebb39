#pragma once
// Level records: read-only data of one level, stored as data/levels/NAME.json and looked
// up by the level's name. A record is read once per process and prepared (`ordena`) once per
// game; in one game the same name always gives the same record object while the game lives.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bolimo {

// One entry of a layer list. Layers 0, 1, 2 use nombre, x, y, tamx, tamy; layer 5 also
// ang and alfa; layers 3 and 4 also tipo ("DEC", "ANI", "ENE", "OBJ"). Positions are
// picture centres in the layer's frame, rotations in degrees clockwise.
struct Placement {
    std::string tipo;
    std::string nombre;
    double x = 0, y = 0;
    double tamx = 1, tamy = 1;
    double ang = 0;
    double alfa = 1;
    // Draw order, not stored: ordena() gives entry k of layers 3 and 4 the value -k.
    int z = 0;
};

// One rectangle of the mask list: "COL", "KIL", "TUT", "STA", "NEX" or "END".
// x, y is the top-left corner in world units.
struct MaskRect {
    std::string tipo;
    std::string fx; // tutorial kind for "TUT", surface label for "COL", else ""
    double x = 0, y = 0;
    double ancho = 0, alto = 0;
};

struct LevelData {
    bool infinite = false;
    bool scroll5loop = true;
    double vel1 = 0, vel2 = 0, vel34 = 0, vel5 = 0;
    std::optional<std::string> fx; // ambient effect module, e.g. "FX_florecillas"
    std::vector<Placement> scroll0, scroll1, scroll2, scroll3, scroll4, scroll5;
    std::vector<MaskRect> mask;
    // Fingerprint of the record's file as read (dameNivel), which a replay names.
    std::string huella;
    // Set by ordena(): layers 3 and 4 numbered, sorted by x and closed by the end marker.
    bool ordenado = false;

    // scroll0..scroll5 by number (0 to 5).
    std::vector<Placement>& scroll(int capa);
    const std::vector<Placement>& scroll(int capa) const;
};

// The end marker that ordena() appends to layers 3 and 4; streaming stops at it.
inline constexpr double FIN_X = 1000000000;
inline constexpr int FIN_Z = -1000000000;
// The largest level record read (the shipped ones are below 256 KiB).
inline constexpr size_t kMaxLevelBytes = 8u << 20;

// Prepares layers 3 and 4 for streaming, once: entry k (1-based, in stored order) gets
// z = -k, the list is sorted by increasing x (entries with equal x keep their stored
// order), and the end marker {x FIN_X, z FIN_Z, no tipo} is appended. Sets `ordenado`;
// calling it again does nothing.
void ordena(LevelData& nivel);

// The reason a record could not be loaded.
struct LevelError {
    std::string file;         // the file that was read, or the level name when none was found
    std::string field;        // JSON path of the offending field ("scroll3[4].x"), "" for the file as a whole
    std::string message;      // what is wrong
    std::string text() const; // one line for the log: file, field and message
};

// Either a record or the reason there is none.
class LevelResult {
  public:
    LevelResult(LevelData* nivel) : nivel_(nivel) {}
    LevelResult(LevelError error) : error_(std::move(error)) {}
    explicit operator bool() const { return nivel_ != nullptr; }
    LevelData& operator*() const { return *nivel_; }
    LevelData* operator->() const { return nivel_; }
    LevelData* get() const { return nivel_; }
    const LevelError& error() const { return error_; }

  private:
    LevelData* nivel_ = nullptr;
    LevelError error_;
};

// The record of level `nombre` ("NIVEL_01_01"): the first NAME.json found in
// PATHS.levelDirs (in order), then PATHS.data / "levels". Parsed once per file and process
// (the parse is shared by the games of the process) and copied once into the game: while the
// file found is unchanged, every call in a game returns the same object, which stays valid
// while the game lives; a file found elsewhere or rewritten since is read again. A failure is logged (file
// and field) and not kept, so a fixed file is read on the next request.
LevelResult dameNivel(const std::string& nombre);

// Parses one record from JSON text into `out`; `file` names it in errors. No caching, no
// preparation. Unknown fields are logged as warnings and ignored.
std::optional<LevelError> parseLevelData(const std::string& json, const std::string& file, LevelData& out);

// Checks every record in the player's level folders once (start-up): each one that does not
// read as a level is reported by its file name and left out of the search from then on.
void revisaNivelesDelJugador();

// Where dameNivel would read `nombre` from, or nullopt when no folder has it.
std::optional<std::filesystem::path> buscaNivel(const std::string& nombre);

} // namespace bolimo
