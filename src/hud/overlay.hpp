#pragma once
// The loading overlay (OVERLAY), in the topmost layer CAPA3: a large "loading" caption shown
// while a level is built or torn down and, in development builds (--debug-info), a readout
// at the bottom of the screen: frames per second, texture memory, device model, and level
// objects alive against those the level holds.
#include "engine/display.hpp"
#include "engine/runtime.hpp"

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

    engine::Group* grupo = nullptr;   // everything of the overlay, in CAPA3
    engine::Group* loading = nullptr; // the caption: shadow and text
    // Readout texts (nullptr without the readout).
    engine::Text* txtFps = nullptr;
    engine::Text* txtMemoria = nullptr;
    engine::Text* txtObjetos = nullptr;
    int fps = 0;    // frames counted in the current second
    int tiempo = 1; // seconds since creation

    // The object-count text for the running level ("OBJs: -- / --" between levels).
    static std::string textoObjetos();

private:
    void cadaFrame();
    void cadaSegundo();
    engine::ListenerHandle frame_;
    engine::TimerHandle segundo_;
};

} // namespace bolimo
