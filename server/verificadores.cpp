#include "verificadores.hpp"

#include "app/verificacion.hpp"
#include "online/repeticion.hpp"

#include <exception>
#include <unistd.h>

namespace bolimo::scores {

Resultado juegaPedido(const std::string& replay, const std::filesystem::path& docs) {
    Resultado out;
    out.ok = true;
    std::string error;
    auto r = decodifica(replay, error);
    if (!r) {
        out.error = error;
        return out;
    }
    if (auto no = compruebaRepeticion(*r)) {
        out.error = *no;
        return out;
    }
    const Veredicto v = juegaRepeticion(*r, docs);
    // The ghost others will race is the one the game made here, not the one sent.
    Repeticion propia = std::move(*r);
    propia.fantasma = v.fantasma;
    out.jugable = true;
    out.terminada = v.terminada;
    out.puntos = v.puntos;
    out.frames = v.frames;
    out.muertes = v.muertes;
    out.trofeo = v.trofeo;
    out.error = v.error;
    out.replay = codifica(propia);
    return out;
}

Verificadores::Verificadores(GamePaths rutas, int cuantos) : rutas_(std::move(rutas)) {
    for (int i = 0; i < cuantos; ++i)
        hilos_.emplace_back([this, i] { trabaja(i); });
}

Verificadores::~Verificadores() {
    {
        std::lock_guard l(m_);
        fin_ = true;
    }
    cv_.notify_all();
    for (auto& h : hilos_)
        h.join();
}

Resultado Verificadores::verifica(const std::string& replay) {
    Pedido p{replay, {}};
    auto hecho = p.hecho.get_future();
    {
        std::lock_guard l(m_);
        cola_.push_back(&p);
    }
    cv_.notify_one();
    return hecho.get();
}

void Verificadores::trabaja(int numero) {
    // This verifier's game: where the records are; each replay plays in a fresh one below it.
    Juego juego(rutas_);
    const std::filesystem::path docs =
        std::filesystem::temp_directory_path() /
        ("bolimo-verifier-" + std::to_string(::getpid()) + "-" + std::to_string(numero));
    std::error_code ec;
    std::filesystem::create_directories(docs, ec);
    for (;;) {
        Pedido* p = nullptr;
        {
            std::unique_lock l(m_);
            cv_.wait(l, [&] { return fin_ || !cola_.empty(); });
            if (cola_.empty()) break;
            p = cola_.front();
            cola_.pop_front();
        }
        // The asker may return (and its request go) as soon as the answer is set: the promise is
        // this thread's from here on, and the request is not touched after.
        std::promise<Resultado> hecho = std::move(p->hecho);
        Resultado r;
        try {
            r = juegaPedido(p->replay, docs);
        } catch (const std::exception&) {
            r = Resultado{};
            r.error = "the verifier failed";
        }
        hecho.set_value(std::move(r));
    }
    std::filesystem::remove_all(docs, ec);
}

} // namespace bolimo::scores
