#pragma once
// The loading overlay (OVERLAY), in the topmost layer CAPA3: a large "loading" caption shown
// while a level is built or torn down and, in development builds (--debug-info), a readout
// at the bottom of the screen: frames per second, texture memory, device model, and level
// objects alive against those the level holds.
#include "engine/display.hpp"
#include "engine/runtime.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace bolimo {

class Overlay {
  public:
    // `new`: the hidden caption, and the readout when `debug` is true.
    explicit Overlay(bool debug);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Shows (true) or hides (false) the caption; the last call decides, there is no nesting.
    void load(bool mostrar);
    // Removes the overlay and stops the readout.
    void elimina();
    // The caption in TEXTOS and FUENTE1 again (the language changed).
    void cambiaIdioma();

    engine::Group* grupo = nullptr;   // everything of the overlay, in CAPA3
    engine::Group* loading = nullptr; // the caption: shadow and text
    engine::Text* sombra = nullptr;
    engine::Text* texto = nullptr;
    // Readout texts (nullptr without the readout).
    engine::Text* txtFps = nullptr;
    engine::Text* txtMemoria = nullptr;
    engine::Text* txtObjetos = nullptr;
    int fps = 0;    // frames counted in the current second
    int tiempo = 1; // seconds since creation

    // The running level's objects: those alive in its layers 3 and 4 against those its record
    // holds. Start-up wires it to the runner; nothing between levels.
    struct ObjetosNivel {
        int vivos = 0;
        size_t total = 0;
    };
    std::function<std::optional<ObjetosNivel>()> cuentaObjetos;

    // The object-count text for the running level ("OBJs: -- / --" between levels).
    std::string textoObjetos() const;

  private:
    void cadaFrame();
    void cadaSegundo();
};

} // namespace bolimo
