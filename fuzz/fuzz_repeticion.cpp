// A kept or downloaded replay, as the game and the score server read it.
#include "fuzz_comun.hpp"

#include "online/repeticion.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bolimo::fuzz::silencia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto r = bolimo::decodifica(bolimo::fuzz::texto(data, size), error);
    if (!r) return 0;
    // What was accepted is written and read back as the same run.
    const auto otra = bolimo::decodifica(bolimo::codifica(*r), error);
    if (!otra || !(*otra == *r)) std::abort();
    return 0;
}
