#pragma once
// The controls panel, opened from the options panel's "Controls" row: one row per button of
// the game's controller string (O, U, Y, A, the four directions, L1, R1, L2, R2, START) with
// the keys and the controller buttons that press it, and a last row that resets them all.
//
// UP and DOWN choose a row, LEFT and RIGHT the column (keyboard or controller); O (or a touch
// on a cell) waits for the next key or controller button, which then presses that action
// at once. A key or button another action had is swapped with the one it replaces, never
// shared. Escape, the controller's Back button, a touch or a few seconds without a press
// cancel the wait. A, START, Escape, Back or "OK" close the panel, which writes the settings
// file.
//
// Escape, F1, F11 and the controller's Back button are never bound: they are what always
// gets the player out of a panel, into the options or out of full screen. An action is
// never left without a key that it had: a swap that would strip another action of its last
// key is refused, so START and Y still pause and the menus can still be left.
#include "engine/input.hpp"
#include "panels/panel.hpp"

#include <string>
#include <vector>

namespace bolimo {

class PanelControles : public Panel {
  public:
    static PanelControles* create() { return abre<PanelControles>(); }
    PanelControles(); // use create()

    static constexpr int NUM_ACCIONES = 13;
    static constexpr int FILA_RESET = NUM_ACCIONES; // the last row
    static constexpr double ESPERA_MS = 5000;       // a wait with no press is cancelled

    enum Columna { Teclado, Mando };
    int fila = 0;
    int columna = Teclado;

    // The wait for a press on the selected cell; ends on a press, Escape, Back or the timeout.
    void espera(int fila, int columna);
    bool esperando() const { return esperando_; }
    void restablece();
    void cierra();
    bool tecla(const engine::KeyEvent& e) override;

    // The keys and controller buttons bound to action `boton` (1..13) now.
    static std::vector<std::string> teclas(int boton);
    static std::vector<std::string> botones(int boton);
    // What the player sees for a key name and a controller button name.
    static std::string nombreTecla(const std::string& tecla);
    static std::string nombreBoton(const std::string& boton);
    static bool reservada(const std::string& tecla);

  private:
    void construye() override;
    void mando() override;
    void anima() override;
    void pinta();
    void asigna(const std::string& nombre, bool esTecla);
    void termina(const std::string& aviso);
    void avisa(const std::string& aviso);

    std::vector<engine::Text*> etiquetas_, celdasTecla_, celdasMando_;
    engine::Text* cabTecla_ = nullptr;
    engine::Text* cabMando_ = nullptr;
    engine::Text* aviso_ = nullptr;
    engine::Text* flechaArriba_ = nullptr;
    engine::Text* flechaAbajo_ = nullptr;
    int primera_ = 0; // the first row shown
    bool esperando_ = false;
    double desde_ = 0;           // ms when the wait began
    double avisoHasta_ = 0;      // ms until which the message line shows
    bool sueltaPrimero_ = false; // after a press: nothing acts until every button is up
    std::vector<bool> previos_;  // controller buttons held when the wait began or last frame
};

} // namespace bolimo
