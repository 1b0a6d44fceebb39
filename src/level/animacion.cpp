/*
 * Turns a placement into a group with one animated sprite: create resolves the module name, loads
 * its frame chart and sheet, starts the record's sequence and applies the placement to the group.
 */
#include "level/animacion.hpp"

#include "level/colocacion.hpp"
#include "level/fichas.hpp"

#include <algorithm>

namespace bolimo {

namespace {
// Size of the stand-in frames while a sheet's art is missing.
constexpr int kCuadroProvisional = 128;
} // namespace

Animacion::Animacion(const std::string& n) : ObjetoCapa(this), nombre(n) {}

Animacion* Animacion::create(const Placement& p, const Ficha& f, engine::Group& capa) {
    const std::string modulo = Ficha::conNombre(f.dibujo.hoja, p);
    auto* a = capa.add<Animacion>(modulo);
    CartaRodaje carta = getCartaRodaje(modulo);
    // Asks for at least one frame, even if the chart's maxFrame() is 0. It must be read before the
    // chart is moved into the player below.
    a->hoja =
        getSpriteSheetData(modulo, std::max(1, carta.maxFrame()), kCuadroProvisional, kCuadroProvisional);
    a->sprite = a->add<engine::Sprite>(a->hoja.sheet, 0);
    a->sprite->setReferencePoint(engine::RefPoint::Center);
    a->sprite->x = 0;
    a->sprite->y = 0;
    a->ani_ = std::make_unique<SpriteAnimation>(std::move(carta), a->sprite);
    a->ani = a->ani_.get();
    a->ani->sequence(f.dibujo.secuencia);
    colocaSegunEntrada(*a, p, capa);
    return a;
}

void Animacion::alEliminar() {
    // The player ends before the sheet it draws from is released.
    if (ani_) ani_->elimina();
    hoja.sheet.reset();
}

} // namespace bolimo
