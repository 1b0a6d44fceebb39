// The desktop's own settings file, as start-up reads it and the options panel writes it.
#include "fuzz_comun.hpp"

#include "engine/files.hpp"
#include "shell/desktop_settings.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bolimo::fuzz::silencia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bolimo::engine::Files files(bolimo::fuzz::carpeta());
    // A bad file is kept aside under a new name each time: start every input from an empty folder.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(bolimo::fuzz::carpeta(), ec))
        std::filesystem::remove(e.path(), ec);
    bolimo::fuzz::escribe(bolimo::fuzz::carpeta() / bolimo::DesktopSettings::FILE_NAME,
                          bolimo::fuzz::texto(data, size));
    bolimo::DesktopSettingsFile fichero(files);
    const bolimo::DesktopSettings leidos = fichero.load();
    // Whatever was read is saved and reads back the same.
    if (!fichero.save(leidos)) std::abort();
    if (!(fichero.load() == leidos)) std::abort();
    return 0;
}
