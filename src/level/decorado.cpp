/*
 * Builds a decoration inside its layer: picks the picture from the record or the placement's name,
 * centres its reference point, then applies the placement through colocaSegunEntrada.
 */
#include "level/decorado.hpp"

#include "level/colocacion.hpp"
#include "level/fichas.hpp"
#include "shell/globals.hpp"

namespace bolimo {

Decorado::Decorado(const std::string& n)
    : engine::Image(RUTA_IMG + n + ".png"), ObjetoCapa(this), nombre(n) {}

Decorado* Decorado::create(const Placement& p, const Ficha& f, engine::Group& capa) {
    auto* d = capa.add<Decorado>(Ficha::conNombre(f.dibujo.imagen, p));
    d->setReferencePoint(engine::RefPoint::Center);
    colocaSegunEntrada(*d, p, capa);
    return d;
}

} // namespace bolimo
