/*
 * Makes a still picture of a level layer from its placement: the image named there, centred on its
 * point, then placed, scaled and turned.
 */
#include "level/decorado.hpp"

#include "level/colocacion.hpp"
#include "shell/globals.hpp"

namespace bolimo {

Decorado::Decorado(const std::string& n)
    : engine::Image(RUTA_IMG + n + ".png"), ObjetoCapa(this), nombre(n) {}

Decorado* Decorado::create(const Placement& p, engine::Group& capa) {
    auto* d = capa.add<Decorado>(p.nombre);
    d->setReferencePoint(engine::RefPoint::Center);
    colocaSegunEntrada(*d, p, capa);
    return d;
}

} // namespace bolimo
