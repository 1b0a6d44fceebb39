// The settings file, as start-up reads it and then writes the counted launch.
#include "fuzz_comun.hpp"

#include "engine/files.hpp"
#include "shell/config.hpp"
#include "shell/globals.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bolimo::fuzz::silencia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bolimo::engine::Files files(bolimo::fuzz::carpeta());
    bolimo::fuzz::escribe(bolimo::fuzz::carpeta() / bolimo::Config::FILE_NAME,
                          bolimo::fuzz::texto(data, size));
    bolimo::Config config(files);
    config.load();
    bolimo::sesion().PARTIDAS += 1;
    config.save();
    // What was saved reads back as the same settings.
    const std::string guardado = config.contenido();
    bolimo::Config otra(files);
    otra.load();
    if (otra.contenido() != guardado) std::abort();
    return 0;
}
