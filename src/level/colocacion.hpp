#pragma once
// Level objects made from one entry of layers 3 and 4 keep the entry's fields.
#include "engine/display.hpp"
#include "level/level_data.hpp"

namespace bolimo {

// Puts `o`, just created in `capa` from entry `p`, in its place: tipo, x, y and z, and tamx,
// tamy, ang and alfa both kept on it and applied as its scale, rotation and opacity.
template <class Objeto> void colocaSegunEntrada(Objeto& o, const Placement& p, engine::Group& capa) {
    o.scroll = &capa;
    o.tipo = p.tipo;
    o.x = p.x;
    o.y = p.y;
    o.z = p.z;
    o.tamx = o.xScale = p.tamx;
    o.tamy = o.yScale = p.tamy;
    o.ang = o.rotation = p.ang;
    o.alfa = o.alpha = p.alfa;
}

} // namespace bolimo
