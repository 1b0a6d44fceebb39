#include "level/decorado.hpp"

#include "level/level_data.hpp"
#include "shell/globals.hpp"

namespace bolimo {

Decorado::Decorado(const std::string& n) : engine::Image(RUTA_IMG + n + ".png"), nombre(n) {}

Decorado* Decorado::create(const Placement& p, engine::Group& capa) {
    auto* d = capa.add<Decorado>(p.nombre);
    d->setReferencePoint(engine::RefPoint::Center);
    d->scroll = &capa;
    d->tipo = p.tipo;
    d->x = p.x;
    d->y = p.y;
    d->z = p.z;
    d->tamx = d->xScale = p.tamx;
    d->tamy = d->yScale = p.tamy;
    d->ang = d->rotation = p.ang;
    d->alfa = d->alpha = p.alfa;
    return d;
}

void Decorado::elimina() {
    if (isRemoved()) return;
    removeSelf();
}

} // namespace bolimo
