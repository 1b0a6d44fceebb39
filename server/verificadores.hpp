#pragma once
// The verifiers: threads of this process, each playing one replay after another, every one
// in a game of its own (juegaRepeticion makes a fresh Juego for it), so that as many play at
// once as there are verifiers. A submission hands its replay to the next free verifier and
// waits for what the game made of it.
//
// They were processes once, so that a replay that crashed or hung the game took only its
// verifier down. The game's own bounds stand in for that now: a replay is decoded and
// checked before it plays (its size and content bounded; the decoder is fuzzed), it plays at
// most its own length and the start (half an hour of play at most: Repeticion::MAX_FRAMES),
// the game keeps no state outside its Juego and is kept sanitizer-clean, and an exception
// out of a game is answered as a verification that failed (the submission may be tried
// again). A crash would take the server with it; every stored run is in the database.
#include "shell/globals.hpp"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bolimo::scores {

struct Resultado {
    bool ok = false;        // the verifier answered
    bool jugable = false;   // the game could play it (version, level and record match)
    bool terminada = false; // the run reached its finish
    long puntos = 0, frames = 0;
    long muertes = 0, trofeo = 0; // deaths in the run, the relic picked up (0 none)
    std::string error;
    std::string replay; // the run as the verifier stores it: its inputs with the track it made
};

// What the service asks of a verifier: play the replay again and say what the game made of it.
class Verificador {
  public:
    virtual ~Verificador() = default;
    virtual Resultado verifica(const std::string& replay) = 0;
};

// What the game makes of one replay (its stored bytes), played on this thread in a game of
// its own on the level records this thread's game finds; `docs` is a scratch documents folder.
Resultado juegaPedido(const std::string& replay, const std::filesystem::path& docs);

class Verificadores : public Verificador {
  public:
    // `cuantos` threads, whose games find the level records through `rutas`.
    Verificadores(GamePaths rutas, int cuantos);
    // The replays under way are played to their end first.
    ~Verificadores();
    Verificadores(const Verificadores&) = delete;
    Verificadores& operator=(const Verificadores&) = delete;

    Resultado verifica(const std::string& replay) override;

  private:
    struct Pedido {
        const std::string& replay;
        std::promise<Resultado> hecho;
    };
    void trabaja(int numero);

    GamePaths rutas_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Pedido*> cola_;
    bool fin_ = false;
    std::vector<std::thread> hilos_;
};

} // namespace bolimo::scores
