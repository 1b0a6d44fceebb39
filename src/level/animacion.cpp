#include "level/animacion.hpp"

#include "level/level_data.hpp"

#include <algorithm>

namespace bolimo {

namespace {
// Size of the stand-in frames while a sheet's art is missing.
constexpr int kCuadroProvisional = 128;
} // namespace

Animacion::Animacion(const std::string& n) : nombre(n) {}

Animacion::~Animacion() = default;

Animacion* Animacion::create(const Placement& p, engine::Group& capa) {
    auto* a = capa.add<Animacion>(p.nombre);
    CartaRodaje carta = getCartaRodaje(p.nombre);
    a->hoja =
        getSpriteSheetData(p.nombre, std::max(1, carta.maxFrame()), kCuadroProvisional, kCuadroProvisional);
    a->sprite = a->add<engine::Sprite>(a->hoja.sheet, 0);
    a->sprite->setReferencePoint(engine::RefPoint::Center);
    a->sprite->x = 0;
    a->sprite->y = 0;
    a->ani_ = std::make_unique<SpriteAnimation>(std::move(carta), a->sprite);
    a->ani = a->ani_.get();
    a->ani->sequence("ani");
    a->scroll = &capa;
    a->tipo = p.tipo;
    a->x = p.x;
    a->y = p.y;
    a->z = p.z;
    a->tamx = a->xScale = p.tamx;
    a->tamy = a->yScale = p.tamy;
    a->ang = a->rotation = p.ang;
    a->alfa = a->alpha = p.alfa;
    return a;
}

void Animacion::elimina() {
    if (isRemoved()) return;
    if (ani_) ani_->elimina();
    hoja.sheet.reset();
    removeSelf();
}

} // namespace bolimo
