#pragma once
// The run recorder and replay player. Input reaches the game at two places only: the
// bridge's controller string (every poll) and the engine's touches. Both pass through here,
// so a run is recorded without any part of the game knowing, and a replay is played by
// handing the same input back at the same frames.
//
// A run starts at the level's full restart (start or repeat) and ends at the finish. At the
// start the one generator is reseeded (a fresh seed when recording, the replay's when
// playing), so the run depends on nothing that came before it.
//
// While a replay plays, the device's touches and controllers are ignored, and nothing of
// the run is kept or sent: a watched run changes no file.
//
// The recorder is part of the game's state: a fresh game records and plays nothing.
#include "engine/files.hpp"
#include "online/repeticion.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bolimo::repeticiones {

// The documents folder; each level's best run is kept in its folder CARPETA_REPETICIONES
// (an empty path: nothing is kept).
void configura(const std::filesystem::path& documentos);
// Where the best run of `nivel` is kept under the documents folder `documentos`.
std::filesystem::path rutaMejorRun(const std::filesystem::path& documentos, const std::string& nivel);

// A run of `nivel` begins (called by the level's full restart).
void empiezaCorrida(const std::string& nivel, int trofeo, const std::string& huella);
// The run reached the finish with this score: recorded (and kept when it is the level's
// best), or, while a replay plays, the replay's outcome noted.
void terminaCorrida(int puntos);
// The level goes away without finishing: the recording is dropped.
void abandonaCorrida();
bool grabando();

// Where the run's ninja is on this frame (the ghost's track); noted while a run is recorded
// or a replay plays.
void anotaFantasma(double x, double y, int cuadro);
// The track the replay that plays has made so far.
const std::vector<PasoFantasma>& pistaReproducida();

// The controller string the reader gets: the replay's while one plays, else `vivo`, which
// is recorded when a run is being recorded.
std::string pad(std::string_view vivo);

// From now on the game's input comes from `r`, from its run's start on.
void reproduce(Repeticion r);
bool reproduciendo();
// The replay that plays, or nullptr.
const Repeticion* actual();
// While a replay plays: how its run ended, once it has.
struct Final {
    int puntos = 0;
    int frames = 0;
    int muertes = 0; // deaths during the run
    int trofeo = 0;  // the relic picked up in it (0 none)
};
const std::optional<Final>& final();
// The frame of the run in progress (0 at its start), or -1 with no run.
int frameCorrida();

// The level's kept best run, if there is a sound one. A damaged file is logged and set aside
// (renamed with ".bad"), so it is reported once and never read again.
std::optional<Repeticion> mejorRun(const std::string& nivel);
// Reads a replay file; nullopt and the reason when it cannot be read or is not sound.
std::optional<Repeticion> leeFichero(const std::string& ruta, std::string& error);

// The last run recorded to its finish, until it is taken (the leaderboard submits it), a new
// run starts or a replay plays. nullptr when there is none.
const Repeticion* ultimaCorrida();
std::optional<Repeticion> tomaUltimaCorrida();

// Watches `r` inside the running game (from a menu): its level is started by the caller and
// plays the replay as --replay would, in the replay's character. When that level goes away
// the game is back as it was: the player's character and input, recording again.
void miraEnJuego(Repeticion r);
bool mirandoEnJuego();

// The build setting as a replay names it, from the globals.
std::string buildActual();

} // namespace bolimo::repeticiones
