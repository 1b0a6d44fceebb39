#pragma once
// The ambient effects register themselves in the kind table by their module names.
namespace bolimo {

class Tipos;

void registraEfectos(Tipos& t);

} // namespace bolimo
