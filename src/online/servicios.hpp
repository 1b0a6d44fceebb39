#pragma once
// The platform's outside services as thin layers: analytics, the leaderboard screen, push
// notifications and the web POST to the push server. The desktop has none of them: each
// call logs what it would send (never a key or a token) and returns. Nothing the game does
// depends on their answers.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace bolimo {

// Keys and hosts of the services: settings of the build (the push server comes from the
// online settings at start-up; empty: there is none and nothing is sent).
struct AjustesServicios {
    std::string analyticsKey = "BOLIMONINJADESKTOP01"; // 20 upper-case letters and digits; secret
    std::string pushHost;                              // "http://host:port", or empty
    std::string pushPath = "/iphone/tokens.asp";
    std::string leaderboards = "leaderboards";
};

namespace analytics {
// Starts the service with the application key (once, at start-up).
void init(const std::string& applicationKey);
// Hands the event to the destination start-up installed (the local event log), if any.
void logEvent(const std::string& evento);
using DestinoEventos = std::function<void(const std::string&)>;
void ponDestino(DestinoEventos fn);
bool iniciado();
// Not started, and no event said yet (a fresh start).
void reinicia();
} // namespace analytics

namespace gameNetwork {
// Asks the platform to show its leaderboard screen (SERVICIOS.leaderboards); the game goes on.
void showLeaderboards();
} // namespace gameNetwork

namespace push {
// A notification event: "remoteRegistration" (carries the device's token), "remote" (arrived
// while running) or "launch" (the program was started from it), with the event record whole.
struct EventoPush {
    std::string tipo;
    std::string token;
    nlohmann::json datos;
};
using OyentePush = std::function<void(const EventoPush&)>;
// Registers the one listener for notification events (start-up step 2).
void registerPushListener(OyentePush fn);
// Drops the listener (its owner is going away).
void olvidaOyente();
// Hands an event to the listener (the platform would; tests do). No listener: nothing.
void entrega(const EventoPush& e);
// The event record as JSON text (shown in a dialog by the online services).
std::string aJson(const EventoPush& e);
} // namespace push

namespace network {
using Campos = std::map<std::string, std::string>;
// One POST to SERVICIOS.pushHost + path with the named fields, form-encoded; the answer is
// never read. It goes out through the sender start-up installed (the client's worker thread);
// with no push server or no sender nothing is sent.
void post(const std::string& path, const Campos& campos);
using Enviador = std::function<void(const std::string& url, const Campos& campos)>;
void ponEnviador(Enviador fn);
} // namespace network

// Settings, the analytics state and the push listener back to those of a fresh start.
void reiniciaServicios();

} // namespace bolimo
