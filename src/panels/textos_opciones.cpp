#include "panels/textos_opciones.hpp"

namespace bolimo {

std::string textoOpcion(const char*, const char* ingles) {
    return ingles;
}

} // namespace bolimo
