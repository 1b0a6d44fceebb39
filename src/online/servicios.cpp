/*
 * Routes events, notifications and web posts to handlers that start-up installs, and drops them
 * when there is none. Each kind has one handler slot, so installing a new one replaces the last,
 * and whatever a handler captures must live until it is replaced or cleared. reiniciaServicios
 * empties all the slots and the settings together.
 */
#include "online/servicios.hpp"
#include "online/estado_online.hpp"

#include "engine/log.hpp"

#include <set>

namespace bolimo {

namespace analytics {
namespace {
bool activo = false;
// Kept inside a function so it is built on first use, and so is ready even for a call made during
// another file's static initialisation.
DestinoEventos& destino() {
    static DestinoEventos fn;
    return fn;
}
std::set<std::string>& dichos() {
    static std::set<std::string> s;
    return s;
}
} // namespace
// An empty key leaves `activo` false. logEvent does not look at that flag: events reach the
// destination either way.
void init(const std::string& applicationKey) {
    activo = !applicationKey.empty();
    engine::logInfo(std::string("analytics: start (key of ") + std::to_string(applicationKey.size()) +
                    " characters; no analytics service on this platform)");
}
void logEvent(const std::string& evento) {
    // The finish logs one event per frame: say each name once, the repeats only at debug level.
    const std::string linea = "analytics: event \"" + evento + "\"";
    // insert gives second == true only for a new name: 60 repeats of one event make one info line
    // and 59 debug lines, while the destination below still gets all 60.
    if (dichos().insert(evento).second)
        engine::logInfo(linea);
    else
        engine::logDebug(linea);
    if (auto& fn = destino()) fn(evento);
}
void ponDestino(DestinoEventos fn) {
    destino() = std::move(fn);
}
bool iniciado() {
    return activo;
}
void reinicia() {
    activo = false;
    dichos().clear();
    destino() = {};
}
} // namespace analytics

namespace gameNetwork {
void showLeaderboards() {
    engine::logInfo("gameNetwork: show \"" + online().SERVICIOS.leaderboards +
                    "\" (no leaderboard screen on this platform)");
}
} // namespace gameNetwork

namespace push {
namespace {
OyentePush& oyente() {
    static OyentePush fn;
    return fn;
}
} // namespace
void registerPushListener(OyentePush fn) {
    oyente() = std::move(fn);
    engine::logInfo("push: notification listener registered (no push service on this platform)");
}
void olvidaOyente() {
    oyente() = {};
}
void entrega(const EventoPush& e) {
    if (auto& fn = oyente()) fn(e);
}
std::string aJson(const EventoPush& e) {
    // A record that is not an object is replaced by an empty one, since a string key on an array
    // or a text would throw. The type, and a token that is not empty, overwrite fields of those
    // names in the record.
    nlohmann::json j = e.datos.is_object() ? e.datos : nlohmann::json::object();
    j["type"] = e.tipo;
    if (!e.token.empty()) j["token"] = e.token;
    return j.dump();
}
} // namespace push

namespace network {
namespace {
Enviador& enviador() {
    static Enviador fn;
    return fn;
}
} // namespace
void post(const std::string& path, const Campos& campos) {
    // Field names only: the values carry the device's token.
    std::string nombres;
    for (const auto& [k, v] : campos)
        nombres += (nombres.empty() ? "" : ", ") + k;
    if (online().SERVICIOS.pushHost.empty()) {
        engine::logInfo("network: POST " + path + " with fields " + nombres +
                        " not sent: no push server configured");
        return;
    }
    // Calling an empty std::function throws, so the sender is tested even when a host is set.
    if (!enviador()) {
        engine::logInfo("network: POST " + online().SERVICIOS.pushHost + path + " with fields " + nombres +
                        " not sent: no web client");
        return;
    }
    engine::logInfo("network: POST " + online().SERVICIOS.pushHost + path + " with fields " + nombres);
    enviador()(online().SERVICIOS.pushHost + path, campos);
}
void ponEnviador(Enviador fn) {
    enviador() = std::move(fn);
}
} // namespace network

// Afterwards both the push host and the sender must be set again before post sends anything.
void reiniciaServicios() {
    online().SERVICIOS = {};
    analytics::reinicia();
    push::olvidaOyente();
    network::ponEnviador({});
}

} // namespace bolimo
