#include "panels/panel_tutorial.hpp"

#include "engine/log.hpp"

#include <array>
#include <string_view>

namespace bolimo {

namespace {

// Card order: the text keys are tutoNombreN / tutoTextoN.
constexpr std::array<std::string_view, 11> kTipos = {
    "salto",       "saltolargo", "doblesalto",    "doblesaltolargo", "sarra", "ataque",
    "saltoataque", "embestir",   "saltoembestir", "aldeano",         "sushi"};

} // namespace

int PanelTutorial::indice(const std::string& t) {
    for (size_t i = 0; i < kTipos.size(); ++i)
        if (kTipos[i] == t) return static_cast<int>(i) + 1;
    return 0;
}

std::string PanelTutorial::hojaBotones() {
    if (sesion().TIPO == "TABLETA") return "botonesTactilesiPad";
    if (!sesion().OUYA) return "botonesTactiles";
    // The keys, when the keyboard was used last.
    return mandos().TECLADO_ACTIVO ? "botones_tutorial_teclado" : "botones_tutorial";
}

PanelTutorial::PanelTutorial(std::string t)
    : Panel({.tag = "panelTutorial", .fuera = 650, .congela = Congela::Juego}), tipo(std::move(t)) {}

void PanelTutorial::construye() {
    const int n = indice(tipo);
    if (n == 0) engine::logWarn("panelTutorial: unknown tutorial kind \"" + tipo + "\"");
    const std::string num = std::to_string(n);

    titulo = poneTitulo(n ? textoDe("tutoNombre" + num) : std::string());
    texto = n ? lineaMando("tutoTexto" + num, sesion().SW2, 220, 30)
              : rotulo(std::string(), sesion().SW2, 220, 30, MARRON);

    imagen = add<engine::Image>(RUTA_IMG + "tut_" + tipo + ".png");
    imagen->x = 360;
    imagen->y = 320;

    // Every sheet has the same five frames; the table of the phone sheet serves all three.
    hoja = getSpriteSheetData(hojaBotones(), 5, 256, 150);
    demo = add<engine::Sprite>(hoja.sheet);
    demo->x = 600;
    demo->y = 400;
    demo->setFrame(1);
    ani_ = std::make_unique<SpriteAnimation>(getCartaRodaje("botonesTactiles"), demo);
    ani = ani_.get();
    ani->sequence(tipo); // "sushi" has none: frame 1 stands

    ok = rotulo(textoDe("tutoOK"), sesion().SW2, BOTON_Y, 60, NARANJA);
    // The whole card is the button.
    hazTarjeta(fondo, ok, [this] { elige(); });
    suena(&Sonido::snd_event);
    engine::logInfo("panelTutorial: " + tipo);
}

void PanelTutorial::mando() {
    // O closes the card; on the keyboard, Enter and Space do too (they stand for START and UP,
    // which on a controller do not).
    auto& r = engine::rt();
    if (mandos().JOY_HIT[B_O] == 1 || (mandos().JOY_HIT[B_START] == 1 && r.isKeyDown("enter")) ||
        (mandos().JOY_HIT[B_UP] == 1 && r.isKeyDown("space")))
        elige();
}

void PanelTutorial::anima() {
    // PAUSA holds the player's own step.
    if (ani) ani->forcePlaying();
}

void PanelTutorial::alEliminar() {
    if (ani_) ani_->elimina();
    ani = nullptr;
    hoja.sheet.reset();
    engine::logInfo("panelTutorial: closed");
}

} // namespace bolimo
