// Level records: parse, then prepare the layers as the runner does.
#include "fuzz_comun.hpp"

#include "level/level_data.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bolimo::fuzz::silencia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bolimo::LevelData d;
    if (!bolimo::parseLevelData(std::string(bolimo::fuzz::texto(data, size)), "fuzz.json", d)) {
        bolimo::ordena(d);
        bolimo::ordena(d); // a second call changes nothing
    }
    return 0;
}
