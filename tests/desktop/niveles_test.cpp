// The player's own levels: a levels/ folder in the documents folder plays by name without
// flags, after the shipped records; a broken file there is named in the log and left out.
#include "support/carpeta.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string leeTodo(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(NivelesDelJugador, PlayByNameAfterTheShippedOnesAndBrokenOnesAreNamedAndSkipped) {
    std::string binario;
    if (const char* b = std::getenv("BOLIMO_BINARY"))
        binario = b;
    else
        binario = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "bolimo").string();
    const fs::path dir = bolimo::test::carpetaTemporal("niveles"), docs = dir / "docs",
                   propios = docs / "levels";
    fs::create_directories(propios);
    fs::copy_file(fs::path(BOLIMO_TEST_LEVELS_DIR) / "flat.json", propios / "mio.json");
    std::ofstream(propios / "roto.json") << "{\"scroll0\": [";
    fs::create_directory(propios / "carpeta.json");
    // A shipped name in the player's folder does not replace the shipped record.
    std::ofstream(propios / "NIVEL_00_01.json") << "{}";

    auto juega = [&](const std::string& nivel) {
        const fs::path traza = dir / (nivel + ".jsonl"), sal = dir / (nivel + ".txt");
        const std::string cmd = "'" + binario + "' --headless --test-build --frames 90 --data-dir '" +
                                docs.string() + "' --level " + nivel + " --trace '" + traza.string() +
                                "' > '" + sal.string() + "' 2>&1";
        const int st = std::system(cmd.c_str());
        // A level that cannot be had ends the run with an error; any other run ends well.
        EXPECT_TRUE(WIFEXITED(st) && (WEXITSTATUS(st) == 0) == (nivel != "roto")) << cmd;
        bool empezado = false;
        std::ifstream in(traza);
        for (std::string l; std::getline(in, l);)
            empezado = empezado || json::parse(l).at("estado") == "nivelIniciando";
        return std::make_pair(empezado, leeTodo(sal));
    };
    const auto [mio, log] = juega("mio");
    EXPECT_TRUE(mio) << log;
    EXPECT_NE(log.find("roto.json"), std::string::npos) << log;
    EXPECT_NE(log.find("carpeta.json"), std::string::npos) << log;
    EXPECT_NE(log.find("skipped"), std::string::npos) << log;
    EXPECT_EQ(log.find("mio.json in"), std::string::npos) << "the good one is not reported as broken";

    const auto [roto, log2] = juega("roto");
    EXPECT_FALSE(roto) << "a broken level never starts";
    const auto [enviado, log3] = juega("NIVEL_00_01");
    EXPECT_TRUE(enviado) << log3;
    EXPECT_NE(log3.find("data/levels/NIVEL_00_01.json"), std::string::npos) << log3;
    fs::remove_all(dir);
}

} // namespace
