/*
 * Moves requests from the calling thread to one worker and brings the answers back. despacha
 * copies due outbox entries into the job queue, trabaja performs each job and pushes an answer,
 * and entrega matches answers to entries by file name or to callbacks by request number, then
 * retires the entry or schedules a retry. The outbox list, the callbacks and the counters belong
 * to the calling thread and have no lock; m_ guards the queue, the answers, enCurso_ and parar_.
 * entrega must be called regularly, since answers and retries advance only there, and cierra ends
 * the worker.
 */
#include "online/cliente_scores.hpp"

#include "engine/log.hpp"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>

namespace bolimo {
namespace {

// Eight draws give four hex digits each, 32 in all, lowest digit first: a draw ending in 1a2b adds
// "b2a1".
std::string idNuevo() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 8; ++i) {
        const unsigned v = rd();
        for (int k = 0; k < 4; ++k)
            s += hex[(v >> (4 * k)) & 15];
    }
    return s;
}

// libcurl treats a return smaller than the chunk as a write error, so the full size is returned
// even when the bytes are dropped.
size_t alRecibir(char* p, size_t tam, size_t n, void* destino) {
    auto* s = static_cast<std::string*>(destino);
    // A best run comes whole (a replay is at most 1 MiB); more than that is not an answer of ours.
    if (s->size() < 2 * Repeticion::MAX_BYTES) s->append(p, tam * n);
    return tam * n;
}

// A nonzero result makes libcurl abandon the transfer, which is how cierra cuts short a request in
// progress.
int alProgresar(void* abortar, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(abortar)->load() ? 1 : 0;
}

std::once_flag gCurl;

} // namespace

ClienteScores::ClienteScores(engine::Files& documentos, std::string servidor, bool lotes)
    : docs_(documentos), servidor_(std::move(servidor)),
      abortar_(std::make_shared<std::atomic<bool>>(false)) {
    while (!servidor_.empty() && servidor_.back() == '/')
        servidor_.pop_back();
    std::call_once(gCurl, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // What an earlier run left: sent again, under the same ids. With no server the runs wait
    // for one.
    std::error_code ec;
    std::vector<std::string> nombres;
    // Names are gathered before anything is deleted or renamed, so the folder does not change
    // under the iterator.
    for (const auto& e : std::filesystem::directory_iterator(docs_.dir(), ec)) {
        const std::string n = e.path().filename().string();
        if (e.path().extension() != ".json") continue;
        if ((n.rfind(PREFIJO, 0) == 0 || n.rfind(PREFIJO_LOTE, 0) == 0) && !servidor_.empty())
            nombres.push_back(n);
    }
    std::sort(nombres.begin(), nombres.end());
    size_t lotesBorrados = 0;
    for (const auto& n : nombres) {
        const bool esLote = n.rfind(PREFIJO_LOTE, 0) == 0;
        if (esLote && !lotes) {
            lotesBorrados += docs_.remove(n) ? 1 : 0;
            continue;
        }
        auto texto = docs_.readAll(n);
        // Parsing without exceptions gives a discarded value for bad JSON, and an unreadable file
        // gives null. Neither is an object, so both end up as damaged.
        auto j = texto ? nlohmann::json::parse(*texto, nullptr, false) : nlohmann::json();
        auto cadena = [&](const char* k) { return j.is_object() && j.contains(k) && j[k].is_string(); };
        const bool bien = cadena("body") && (esLote ? cadena("what") : cadena("level"));
        if (!bien) {
            // The new name ends in ".bad", so the extension test above skips it at the next start.
            std::filesystem::rename(docs_.dir() / n, docs_.dir() / (n + ".bad"), ec);
            engine::logWarn("scores: outbox entry " + n + " is damaged; set aside as " + n + ".bad");
            continue;
        }
        if (esLote)
            pendientes_.push_back(
                {n, "/v1/events", j["what"].get<std::string>(), j["body"].get<std::string>(), true});
        else
            pendientes_.push_back({n, "/v1/levels/" + j["level"].get<std::string>() + "/runs",
                                   "run of " + j["level"].get<std::string>(), j["body"].get<std::string>()});
    }
    if (lotesBorrados)
        engine::logInfo("analytics: " + std::to_string(lotesBorrados) +
                        " unsent batch(es) deleted: sending events is switched off");
    if (!pendientes_.empty())
        engine::logInfo("scores: " + std::to_string(pendientes_.size()) + " entr(ies) waiting in the outbox");
    // Started last, once the members it uses are ready. The loaded entries are not queued yet; the
    // first entrega does that, as their default retry time is already past.
    hilo_ = std::thread([this] { trabaja(); });
}

ClienteScores::~ClienteScores() {
    cierra(5000);
}

void ClienteScores::encola(const Repeticion& r, const std::string& nombre, const std::string& secreto) {
    if (cerrado_) return;
    const std::string id = idNuevo();
    const nlohmann::json cuerpo = {{"id", id},
                                   {"name", nombre},
                                   {"secret", secreto},
                                   {"score", r.puntos},
                                   {"replay", aBase64(codifica(r))}};
    const std::string fichero = std::string(PREFIJO) + id + ".json";
    // The body is stored as the exact text to send, id included, so a resend after a restart is
    // identical.
    const nlohmann::json entrada = {{"level", r.nivel}, {"body", cuerpo.dump()}};
    // On disk first: from here on a crash cannot lose the run.
    if (!docs_.writeWhole(fichero, entrada.dump())) {
        engine::logWarn("scores: the run of " + r.nivel + " could not be put in the outbox");
        return;
    }
    pendientes_.push_back({fichero, "/v1/levels/" + r.nivel + "/runs", "run of " + r.nivel, cuerpo.dump()});
    engine::logInfo("scores: run of " + r.nivel + " (" + std::to_string(r.puntos) + " points) in the outbox");
    despacha(false);
}

// Once closed, the callback runs inside this call with status 0; otherwise it runs later, from
// entrega. Request numbers start at 1 because 0 marks a job that has no callback.
void ClienteScores::pide(Trabajo t, AlResponder fn) {
    if (cerrado_) {
        if (fn) fn(0, "");
        return;
    }
    t.url = servidor_ + t.url;
    t.peticion = ++ultimaPeticion_;
    // The callback stays on the calling thread; the worker carries only its number.
    esperan_[t.peticion] = std::move(fn);
    std::lock_guard l(m_);
    trabajos_.push_back(std::move(t));
    cv_.notify_all();
}

void ClienteScores::consulta(const std::string& ruta, AlResponder fn) {
    Trabajo t;
    t.url = ruta;
    // Without POST fields, the freshly reset handle performs a GET.
    t.post = false;
    pide(std::move(t), std::move(fn));
}

void ClienteScores::publica(const std::string& ruta, const std::string& cuerpo, AlResponder fn) {
    Trabajo t;
    t.url = ruta;
    t.cuerpo = cuerpo;
    pide(std::move(t), std::move(fn));
}

void ClienteScores::encolaLote(const std::string& cuerpo, int64_t eventos) {
    if (cerrado_ || servidor_.empty()) return;
    // A bounded outbox: a game that is offline for long keeps the newest batches.
    size_t lotes = 0;
    for (const auto& p : pendientes_)
        lotes += p.lote ? 1 : 0;
    // With 20 batches waiting, one is removed to leave 19 and the new one makes 20 again. Runs,
    // and batches the worker has already taken, are stepped over; if none can be removed, the new
    // one is still added.
    for (auto it = pendientes_.begin(); lotes >= MAX_LOTES && it != pendientes_.end();) {
        // The oldest first; one the worker is sending now stays.
        const std::string que = it->que;
        if (it->lote && quitaLote(it)) {
            engine::logWarn("analytics: too many batches waiting; the oldest (" + que + ") is dropped");
            --lotes;
        } else {
            ++it;
        }
    }
    // The batch's id goes with it: a batch sent again after a lost answer is counted once.
    const std::string id = idNuevo();
    auto j = nlohmann::json::parse(cuerpo, nullptr, false);
    if (!j.is_object()) return;
    j["id"] = id;
    const std::string fichero = std::string(PREFIJO_LOTE) + id + ".json";
    const std::string que = "batch of " + std::to_string(eventos) + " event(s)";
    const nlohmann::json entrada = {{"what", que}, {"body", j.dump()}};
    if (!docs_.writeWhole(fichero, entrada.dump())) {
        engine::logWarn("analytics: a " + que + " could not be put in the outbox; dropped");
        return;
    }
    pendientes_.push_back({fichero, "/v1/events", que, j.dump(), true});
    despacha(false);
}

// enVuelo stays true from despacha until entrega handles the answer, so it also covers jobs still
// queued. Such a job is withdrawn under the lock before the file and entry go; if it is no longer
// in the queue, the worker has taken it and nothing is changed.
bool ClienteScores::quitaLote(std::vector<Pendiente>::iterator it) {
    if (it->enVuelo) {
        std::lock_guard l(m_);
        auto t = std::find_if(trabajos_.begin(), trabajos_.end(),
                              [&](const Trabajo& x) { return x.fichero == it->fichero; });
        if (t == trabajos_.end()) return false;
        trabajos_.erase(t);
    }
    docs_.remove(it->fichero);
    pendientes_.erase(it);
    return true;
}

void ClienteScores::olvidaLotes() {
    size_t n = 0;
    // Runs backwards, since erasing an entry shifts only those after it, which have been visited
    // already.
    for (size_t i = pendientes_.size(); i-- > 0;)
        if (pendientes_[i].lote && quitaLote(pendientes_.begin() + static_cast<std::ptrdiff_t>(i))) ++n;
    if (n)
        engine::logInfo("analytics: " + std::to_string(n) +
                        " unsent batch(es) deleted: sending events is switched off");
}

// The URL is used whole, without the server prefix. With neither file nor request number, entrega
// recognises the answer as a form's. Encoding is left to the worker, which owns the curl handle.
void ClienteScores::enviaFormulario(const std::string& url,
                                    const std::map<std::string, std::string>& campos) {
    if (cerrado_) return;
    std::lock_guard l(m_);
    Trabajo t;
    t.url = url;
    t.campos = campos;
    t.formulario = true;
    trabajos_.push_back(std::move(t));
    cv_.notify_all();
}

void ClienteScores::despacha(bool todo) {
    const auto ahora = Reloj::now();
    std::lock_guard l(m_);
    for (auto& p : pendientes_) {
        if (p.enVuelo || (!todo && p.siguiente > ahora)) continue;
        p.enVuelo = true;
        Trabajo t;
        t.fichero = p.fichero;
        t.url = servidor_ + p.ruta;
        t.cuerpo = p.cuerpo;
        trabajos_.push_back(std::move(t));
    }
    cv_.notify_all();
}

void ClienteScores::entrega() {
    std::vector<Respuesta> hechas;
    {
        // The answers are swapped out so that callbacks run without m_ held; one that makes a new
        // request locks it again in pide and would otherwise deadlock.
        std::lock_guard l(m_);
        hechas.swap(respuestas_);
    }
    for (const auto& r : hechas) {
        if (r.peticion) {
            auto cb = esperan_.find(r.peticion);
            if (cb == esperan_.end()) continue;
            // Moved out and erased before the call, so the callback can register another request
            // without disturbing the entry in use.
            AlResponder fn = std::move(cb->second);
            esperan_.erase(cb);
            if (fn) fn(r.estado, r.estado ? r.cuerpo : r.error);
            continue;
        }
        if (r.fichero.empty()) {
            // A form POST: its answer is not read.
            engine::logDebug("network: POST answered " +
                             (r.estado ? "status " + std::to_string(r.estado) : r.error));
            continue;
        }
        auto it = std::find_if(pendientes_.begin(), pendientes_.end(),
                               [&](const Pendiente& p) { return p.fichero == r.fichero; });
        if (it == pendientes_.end()) continue;
        it->enVuelo = false;
        const bool hecho = r.estado >= 200 && r.estado < 300;
        // Other 4xx answers are final, but 408 (timeout) and 429 (too many requests) are
        // temporary. So 422 removes the entry, while 503 or no answer at all keeps it for a retry.
        const bool rechazo = r.estado >= 400 && r.estado < 500 && r.estado != 408 && r.estado != 429;
        if (hecho || rechazo) {
            if (hecho) {
                ++(it->lote ? lotesEntregados_ : entregados_);
                engine::logInfo("scores: " + it->que + " delivered");
            } else {
                // Sending it again would be refused again.
                if (!it->lote) ++rechazados_;
                std::string motivo = r.cuerpo;
                auto j = nlohmann::json::parse(r.cuerpo, nullptr, false);
                if (j.is_object() && j.contains("error") && j["error"].is_string()) motivo = j["error"];
                engine::logWarn("scores: the server refused the " + it->que + " (" +
                                std::to_string(r.estado) + "): " + motivo);
            }
            docs_.remove(it->fichero);
            pendientes_.erase(it);
            continue;
        }
        engine::logInfo("scores: sending the " + it->que + " failed (" +
                        (r.estado ? "status " + std::to_string(r.estado) : r.error) + "); trying again in " +
                        std::to_string(static_cast<int>(it->espera)) + " s");
        // The waits run 1, 2, 4 and so on up to 256 seconds, then stay at 300. They live only in
        // memory, so a restart begins again at 1.
        it->siguiente = Reloj::now() + std::chrono::duration_cast<Reloj::duration>(
                                           std::chrono::duration<double>(it->espera));
        it->espera = std::min(300.0, it->espera * 2);
    }
    // Besides retries this sends entries loaded at start. During closing it is skipped, so a
    // failed send is not repeated before the next start.
    if (!cerrado_) despacha(false);
}

void ClienteScores::cierra(int ms) {
    if (cerrado_ && !hilo_.joinable()) return;
    cerrado_ = true;
    // Reads and claims are not worth waiting for, and whoever asked may be gone.
    esperan_.clear();
    {
        std::lock_guard l(m_);
        // Form posts have request number 0 and stay queued. A request already being sent may
        // finish, but its answer finds no callback.
        std::erase_if(trabajos_, [](const Trabajo& t) { return t.peticion != 0; });
    }
    despacha(true);
    const auto limite = Reloj::now() + std::chrono::milliseconds(ms);
    for (;;) {
        entrega();
        bool quedan = false;
        {
            std::unique_lock l(m_);
            // A job is in the queue, counted in enCurso_ or among the answers, and moves between
            // these under m_, so this test cannot miss one in passing.
            quedan = !trabajos_.empty() || enCurso_ > 0 || !respuestas_.empty();
            if (quedan) cv_.wait_until(l, std::min(limite, Reloj::now() + std::chrono::milliseconds(20)));
        }
        if (!quedan || Reloj::now() >= limite) break;
    }
    {
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. Outbox jobs cleared here still have their files; unsent form posts are lost.
        std::lock_guard l(m_);
        parar_ = true;
        trabajos_.clear();
    }
    abortar_->store(true);
    cv_.notify_all();
    if (hilo_.joinable()) hilo_.join();
    // Collects an answer that came in after the loop's last look, so a delivered run does not stay
    // on disk.
    entrega();
    if (!pendientes_.empty())
        engine::logInfo("scores: " + std::to_string(pendientes_.size()) +
                        " entr(ies) stay in the outbox for the next start");
}

void ClienteScores::trabaja() {
    CURL* c = curl_easy_init();
    auto abortar = abortar_;
    for (;;) {
        Trabajo t;
        {
            std::unique_lock l(m_);
            cv_.wait(l, [&] { return parar_ || !trabajos_.empty(); });
            if (parar_) break;
            t = std::move(trabajos_.front());
            trabajos_.pop_front();
            ++enCurso_;
        }
        Respuesta r;
        r.fichero = t.fichero;
        r.peticion = t.peticion;
        // Even without a handle each job gets an answer, so outbox entries return to the retry
        // path and cierra does not wait on them.
        if (!c) {
            r.error = "no HTTP client";
        } else {
            // Clears the previous job's options, or a GET after a POST would inherit its body;
            // live connections are kept for reuse.
            curl_easy_reset(c);
            const bool formulario = t.formulario;
            if (formulario) {
                // Fields a = "x y" and b = "1" become "a=x%20y&b=1". Only values are escaped, so
                // the keys must already be URL-safe.
                for (const auto& [k, v] : t.campos) {
                    char* e = curl_easy_escape(c, v.c_str(), static_cast<int>(v.size()));
                    t.cuerpo += (t.cuerpo.empty() ? "" : "&") + k + "=" + (e ? e : "");
                    curl_free(e);
                }
            }
            curl_slist* cab =
                curl_slist_append(nullptr, formulario ? "Content-Type: application/x-www-form-urlencoded"
                                                      : "Content-Type: application/json");
            curl_easy_setopt(c, CURLOPT_URL, t.url.c_str());
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, cab);
            if (t.post) {
                // libcurl does not copy this body, so t.cuerpo must stay unchanged until the
                // transfer ends.
                curl_easy_setopt(c, CURLOPT_POSTFIELDS, t.cuerpo.c_str());
                curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.cuerpo.size()));
            }
            curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
            // Bounds the whole transfer, as jobs go one at a time and a stalled server holds up
            // those behind it.
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 30000L);
            // Keeps libcurl from using signals for its timeouts, which is needed when it runs in a
            // thread.
            curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, alRecibir);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.cuerpo);
            // Progress reporting is off by default, and alProgresar would then never be called.
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, alProgresar);
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, abortar.get());
            const CURLcode rc = curl_easy_perform(c);
            // A 404 or 500 also counts as a completed transfer here. Only a failed one leaves
            // estado at 0, with the reason in error.
            if (rc == CURLE_OK)
                curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.estado);
            else
                r.error = curl_easy_strerror(rc);
            curl_slist_free_all(cab);
        }
        std::lock_guard l(m_);
        --enCurso_;
        respuestas_.push_back(std::move(r));
        cv_.notify_all();
    }
    if (c) curl_easy_cleanup(c);
}

} // namespace bolimo
