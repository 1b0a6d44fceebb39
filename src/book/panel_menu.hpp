#pragma once
// What the four main-menu panels share: a group in CAPA2 built one screen above, the
// "popup.png" background and a title; text buttons that grow under a finger and act when the
// touch ends; a 250 ms slide in from above (controller reading comes back when it ends) and
// out downwards; removal once below the screen, which hands the book its touches back and
// shows the scoreboard's menu button again.
#include "engine/display.hpp"
#include "engine/runtime.hpp"

#include <string>
#include <vector>

namespace bolimo {

class PanelMenu : public engine::Group {
public:
    enum class Estado { Entrando, Abierto, Saliendo, Eliminado };
    ~PanelMenu() override;

    Estado estado = Estado::Entrando;
    engine::Image* fondo = nullptr;
    engine::Text* titulo = nullptr;

    // Slides out; the buttons stop listening. False when it was closing already.
    bool cierra();

protected:
    struct Opciones {
        bool panelJoystick = false;  // holds the controller (JOY_PANEL) while open
        bool apagaJoystick = false;  // JOY_ACTIVO false as the slide starts
        bool botonCompleto = false;  // a pressed button grows in width too and turns red
    };
    explicit PanelMenu(Opciones o);
    // Builds the common part and starts the slide; call from create().
    void abre(const std::string& tituloTexto);
    engine::Text* texto(const std::string& t, double x, double y, double talla, engine::Color c);
    // A text button; `accion` runs when a touch that began on it ends on it.
    engine::Text* boton(const std::string& t, double x, double y, double talla, std::function<void()> accion);
    // Any object that acts like a button (the chapter bullets).
    void escuchaToque(engine::DisplayObject* o, engine::Text* texto, std::function<void()> accion);

    virtual void porFrame() {}
    virtual void alEliminar() {}

    static const engine::Color kTitulo, kCuerpo, kBoton, kPulsado;

private:
    void cadaFrame();
    void elimina();
    bool toque(const engine::TouchEvent& e, engine::DisplayObject* o, engine::Text* t,
               const std::function<void()>& accion);

    Opciones opciones_;
    std::vector<engine::DisplayObject*> botones_;
    engine::ListenerHandle frame_;
    engine::DisplayObject* pulsado_ = nullptr;
};

} // namespace bolimo
