// Text tables: a damaged table falls back to English, then to the keys.
#include "fuzz_comun.hpp"

#include "shell/textos.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bolimo::fuzz::silencia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = bolimo::fuzz::carpeta();
    bolimo::fuzz::escribe(dir / "textos_fr.json", bolimo::fuzz::texto(data, size));
    bolimo::Textos t = bolimo::Textos::carga(bolimo::FamiliaTextos::Textos, "fr", dir);
    (void)t.get("animo3");
    return 0;
}
