#pragma once
// The leaderboard client. The game never waits for it: requests run on one worker thread,
// the only one that touches libcurl, which reads and writes no game state; answers are
// handed back between frames (entrega, called once a frame).
//
// Submissions go through a durable outbox in the documents folder, one file per finished run
// ("envio_ID.json", written atomically before anything is sent). A file goes only when the
// server has answered for it, so a crash or a server that is down loses nothing; a resend
// carries the same id and the server keeps the run once. Failed sends are retried with a
// backoff counted in wall time. At exit the game waits a bounded time for what is pending.
//
// The same worker carries the analytics batches (durable the same way, "lote_ID.json"; at
// most MAX_LOTES wait, the oldest is dropped first, and a batch the server refuses is dropped)
// and the push server's form POSTs (sent once, the answer not read).
#include "engine/files.hpp"
#include "online/repeticion.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bolimo {

// The client in use is online().SCORES (online/estado_online.hpp).
class ClienteScores {
  public:
    // `servidor`: "http://host:port", or empty (then only form POSTs go out). Picks up what an
    // earlier run left in the outbox; batches only with `lotes` (else they are deleted: the
    // player no longer agrees to send them).
    ClienteScores(engine::Files& documentos, std::string servidor, bool lotes = false);
    // cierra(5000) if it was not called.
    ~ClienteScores();
    ClienteScores(const ClienteScores&) = delete;
    ClienteScores& operator=(const ClienteScores&) = delete;

    // A finished run into the outbox, to be sent as soon as it can be.
    void encola(const Repeticion& r, const std::string& nombre, const std::string& secreto);

    // One request that is not kept (a board to read, achievements to claim): `alResponder`
    // is called between frames with the HTTP status (0 when no answer came) and the body.
    using AlResponder = std::function<void(long estado, const std::string& cuerpo)>;
    void consulta(const std::string& ruta, AlResponder alResponder);
    void publica(const std::string& ruta, const std::string& cuerpo, AlResponder alResponder);
    engine::Files& documentos() { return docs_; }
    // A batch of analytics events (the JSON body of the events route) into the outbox.
    void encolaLote(const std::string& cuerpo, int64_t eventos);
    // The player no longer agrees: the batches waiting are deleted (one being sent now goes).
    void olvidaLotes();
    // One form-encoded POST to `url`, not kept on disk; only its status is logged.
    void enviaFormulario(const std::string& url, const std::map<std::string, std::string>& campos);
    // Between frames: answers that came back; new sends of what is due.
    void entrega();
    // Sends what is pending and waits at most `ms` for the answers; what is left stays in the
    // outbox for the next start.
    void cierra(int ms);

    // Outbox entries not yet answered for.
    size_t pendientes() const { return pendientes_.size(); }
    int entregados() const { return entregados_; }
    int rechazados() const { return rechazados_; }
    int lotesEntregados() const { return lotesEntregados_; }

    static constexpr const char* PREFIJO = "envio_";
    static constexpr const char* PREFIJO_LOTE = "lote_";
    static constexpr size_t MAX_LOTES = 20;

  private:
    using Reloj = std::chrono::steady_clock;
    struct Pendiente {
        std::string fichero, ruta, que, cuerpo; // `que`: "run of LEVEL", "batch of N events"
        bool lote = false;
        Reloj::time_point siguiente{};
        double espera = 1; // seconds before the next try after a failure
        bool enVuelo = false;
    };
    struct Trabajo {
        std::string fichero, url, cuerpo;          // no file: a request that is not kept
        std::map<std::string, std::string> campos; // a form POST's fields
        bool post = true;
        uint64_t peticion = 0; // a request that is not kept: its answer goes to its callback
        bool formulario = false;
    };
    struct Respuesta {
        std::string fichero;
        uint64_t peticion = 0;
        long estado = 0; // HTTP status, 0 when no answer came
        std::string cuerpo, error;
    };

    void despacha(bool todo);
    // Takes the batch out of the outbox unless the worker is sending it; false then.
    bool quitaLote(std::vector<Pendiente>::iterator it);
    void trabaja();

    engine::Files& docs_;
    std::string servidor_;
    std::vector<Pendiente> pendientes_;
    int entregados_ = 0, rechazados_ = 0, lotesEntregados_ = 0;
    uint64_t ultimaPeticion_ = 0;
    std::map<uint64_t, AlResponder> esperan_;
    void pide(Trabajo t, AlResponder fn);
    bool cerrado_ = false;

    // Shared with the worker.
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Trabajo> trabajos_;
    std::vector<Respuesta> respuestas_;
    int enCurso_ = 0;
    bool parar_ = false;
    std::shared_ptr<std::atomic<bool>> abortar_;
    std::thread hilo_;
};

} // namespace bolimo
