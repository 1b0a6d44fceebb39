#pragma once
// The player's name on the boards, typed on an on-screen keyboard: a grid of letters, digits
// and the few signs a name may hold, with a case switch, delete and cancel, and "OK!" below. The controller
// moves over it (directions), presses a key (O), deletes (U), cancels (A) and accepts (START);
// a touch presses a key; a physical keyboard types into it (the system's text input), with
// Backspace, Enter and Escape. A name the score server would refuse is not accepted: 1 to 24
// letters, digits, spaces, dots, dashes or underscores, with no space at either end.
#include "engine/input.hpp"
#include "panels/panel.hpp"

#include <functional>
#include <string>
#include <vector>

namespace bolimo {

class PanelNombre : public Panel {
  public:
    // `alAceptar` gets the name once accepted.
    static PanelNombre* create(std::string nombre, std::function<void(const std::string&)> alAceptar) {
        return abre<PanelNombre>(std::move(nombre), std::move(alAceptar));
    }
    PanelNombre(std::string nombre, std::function<void(const std::string&)> alAceptar); // use create()

    static constexpr size_t MAX = 24;
    static constexpr int COLUMNAS = 10, FILAS_LETRAS = 4;
    // The keys of the last row, below the grid of characters.
    enum Especial { Mayusculas, Borra, Cancela, NumEspeciales };

    std::string nombre;
    bool mayusculas = true;
    int cfila = 0, ccol = 0; // the key under the cursor; row FILAS_LETRAS is the special row

    // Adds what was typed (characters a name cannot hold are refused, with a message).
    void escribe(const std::string& texto);
    void borra();
    // Accepts the name if it is a good one, else says why and stays open.
    void acepta();
    void cancela();
    bool tecla(const engine::KeyEvent& e) override;
    // The message shown under the name ("" when none).
    std::string aviso() const;

  private:
    void construye() override;
    void mando() override;
    void alEliminar() override;
    void pinta();
    void pulsa(int f, int c);
    void mueve(int df, int dc);
    char caracter(int f, int c) const;
    void avisa(const std::string& texto);

    std::function<void(const std::string&)> alAceptar_;
    engine::Text* campo_ = nullptr;
    engine::Text* aviso_ = nullptr;
    std::vector<engine::Text*> teclas_;     // FILAS_LETRAS × COLUMNAS, row by row
    std::vector<engine::Text*> especiales_; // NumEspeciales
    engine::ListenerHandle texto_;
};

} // namespace bolimo
