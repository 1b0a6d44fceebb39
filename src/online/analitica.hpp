#pragma once
// The analytics events of this install: every event goes to a local event log in the
// documents folder and, when the player agrees and a server is configured, to the server in
// batches (through the leaderboard client's worker, never from the frame loop).
//
// The log "eventos.log" has one line per run of the same event: the UTC time of its first
// event, how many times it came in a row, and its name, separated by tabs:
//   2026-12-24T18:00:05Z<TAB>60<TAB>NIVEL_01_01
// The finish logs its level once a frame, so a run-out of 60 frames is one line of count 60
// (or a few lines whose counts add up to 60, when it lasts longer than a write interval).
// A name's count is the sum of its lines. When the log passes MAX_LOG bytes it becomes
// "eventos.1.log" (replacing the one before) and a new log starts.
//
// A batch carries counts per event name and UTC day, at most MAX_LOTE of them; one is made
// every LOTE_S seconds of wall time with what came since, at once when it is full, and at the
// end. Batches are kept in the client's outbox until the server has answered for them.
#include "engine/files.hpp"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace bolimo {

class Analitica {
  public:
    static constexpr const char* FICHERO = "eventos.log";
    static constexpr const char* ANTERIOR = "eventos.1.log";
    static constexpr size_t MAX_LOG = 256 * 1024;
    static constexpr size_t MAX_LOTE = 100; // (name, day) entries in one batch
    static constexpr double LOTE_S = 30;    // seconds between batches
    static constexpr double RACHA_S = 5;    // a long run of one event is written this often

    // The JSON body of a batch and the number of events it counts.
    using Envio = std::function<void(const std::string& cuerpo, int64_t eventos)>;
    // `envio` empty: the events stay in the local log. `clave`: the analytics key, sent with
    // each batch (never logged). `consiente`: whether the player agrees now (the options may
    // change it while the game runs); events counted while not, or not yet sent when the
    // player withdraws, never go.
    Analitica(engine::Files& docs, Envio envio, std::string clave, std::function<bool()> consiente = {});
    ~Analitica();
    Analitica(const Analitica&) = delete;
    Analitica& operator=(const Analitica&) = delete;

    void anota(const std::string& nombre);
    // Once a frame: writes a long run, makes a batch when one is due.
    void tick();
    // Writes what is left and hands over the last batch; nothing is taken afterwards.
    void cierra();

  private:
    using Reloj = std::chrono::steady_clock;
    void escribeRacha();
    void haceLote();
    void anade(const std::string& linea);

    engine::Files& docs_;
    bool consiente() const { return !consiente_ || consiente_(); }

    Envio envio_;
    std::string clave_;
    std::function<bool()> consiente_;
    bool cerrada_ = false;
    // The run of one event not yet written.
    std::string racha_;
    int64_t cuenta_ = 0;
    std::time_t desde_ = 0;
    Reloj::time_point inicioRacha_{};
    // Counts for the next batch, per (day, name).
    std::map<std::pair<std::string, std::string>, int64_t> lote_;
    Reloj::time_point ultimoLote_ = Reloj::now();
};

} // namespace bolimo
