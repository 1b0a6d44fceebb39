/*
 * Keeps a hidden caption and an optional debug readout under one group, so removing that group
 * takes everything away. The constructor builds the texts and, in debug, registers a per-frame and
 * a per-second callback bound to the group. The frame callback counts frames and refreshes memory
 * and objects; the second callback prints the count and resets it. After elimina the pointers are
 * null, which load and cambiaIdioma check.
 */
#include "hud/overlay.hpp"

#include "engine/texture.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <cstdio>

namespace bolimo {

namespace {
constexpr double kSombra = 5; // the caption's shadow, down and right
engine::Group& capaOverlay() {
    return sesion().CAPA3 ? *sesion().CAPA3 : engine::rt().stage();
}

engine::Text* textoReadout(engine::Group& g, const std::string& s, double y) {
    auto* t = g.add<engine::Text>(s, "", 12);
    t->setColor(engine::Color{255, 0, 0, 255});
    t->setScale(2);
    t->anchorX = 0.5;
    t->x = sesion().SW2;
    t->y = y;
    return t;
}
} // namespace

Overlay::Overlay(bool debug) {
    grupo = capaOverlay().add<engine::Group>();
    loading = grupo->add<engine::Group>();
    loading->isVisible = false;
    // TEXTOS may not be set yet; the literal stands in until cambiaIdioma puts the translated
    // caption.
    const std::string caption = sesion().TEXTOS ? sesion().TEXTOS->loading : std::string("Loading...");
    const double size = 100 * sesion().FUENTEESCALA;
    // The shadow is added before the white text so that the text covers it.
    sombra = loading->add<engine::Text>(caption, sesion().FUENTE1, size);
    sombra->setColor(engine::Color{50, 50, 50, 255});
    sombra->x = sesion().SW2 + kSombra;
    sombra->y = sesion().SH2 + kSombra;
    texto = loading->add<engine::Text>(caption, sesion().FUENTE1, size);
    texto->setColor(engine::Color{255, 255, 255, 255});
    texto->x = sesion().SW2;
    texto->y = sesion().SH2;

    // Without debug the callbacks are not registered, which is why cadaFrame and cadaSegundo can
    // use the readout texts without a null check.
    if (!debug) return;
    txtFps = textoReadout(*grupo, "FPS", 530);
    txtMemoria = textoReadout(*grupo, "VRAM: ", 570);
    txtObjetos = textoReadout(*grupo, "OBJs: ", 600);
    // Both end with the group.
    engine::rt().onFrame([this] { cadaFrame(); }, grupo);
    engine::rt().timer(
        1000, [this] { cadaSegundo(); }, 0, grupo);
}

Overlay::~Overlay() {
    // At program end the layers may already be gone with the runtime.
    if (engine::Runtime::exists()) elimina();
}

void Overlay::load(bool mostrar) {
    if (loading) loading->isVisible = mostrar;
}

void Overlay::cambiaIdioma() {
    if (!loading || !sesion().TEXTOS) return;
    for (engine::Text* t : {sombra, texto}) {
        t->setText(sesion().TEXTOS->loading);
        t->setFont(sesion().FUENTE1, 100 * sesion().FUENTEESCALA);
    }
}

// Can be called more than once: the destructor calls it again after an explicit removal and finds
// grupo null. Removing the group also ends the callbacks, which hold `this`.
void Overlay::elimina() {
    if (!grupo) return;
    if (!grupo->isRemoved()) grupo->removeSelf();
    grupo = nullptr;
    loading = nullptr;
    sombra = texto = nullptr;
    txtFps = txtMemoria = txtObjetos = nullptr;
}

std::string Overlay::textoObjetos() const {
    // An unset counter and a counter that returns no value give the same dashes.
    const auto n = cuentaObjetos ? cuentaObjetos() : std::nullopt;
    if (!n) return "OBJs: -- / --";
    return "OBJs: " + std::to_string(n->vivos) + " / " + std::to_string(n->total);
}

void Overlay::cadaFrame() {
    ++fps;
    char kb[32];
    // Shown in units of 1024 with fractions kept: 1536 reads "1.5KB".
    std::snprintf(kb, sizeof kb, "%.10g", static_cast<double>(engine::textureMemory()) / 1024);
    txtMemoria->setText("VRAM: " + std::string(kb) + "KB " + sesion().MODELO);
    txtObjetos->setText(textoObjetos());
}

void Overlay::cadaSegundo() {
    // Prints before resetting: 60 frames in the first second read "fps: 60(1 seg.)", and the count
    // then starts again from 0.
    txtFps->setText("fps: " + std::to_string(fps) + "(" + std::to_string(tiempo) + " seg.)");
    fps = 0;
    ++tiempo;
}

} // namespace bolimo
