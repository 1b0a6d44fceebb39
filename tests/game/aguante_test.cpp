// Endurance of the real binary: memory stays flat over a long run of deaths and restarts,
// and a few hundred damaged level records (from a fixed seed) neither crash nor hang it
// nor make it eat memory.
#include "support/binario.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using namespace bolimo::test;

namespace {

// The sanitizer build keeps freed memory aside for a while; a small quarantine makes the
// peak memory a measure of what the game holds.
const std::vector<std::string> kEntorno = {"ASAN_OPTIONS=quarantine_size_mb=4:detect_leaks=1"};

class Aguante : public ::testing::Test {
  protected:
    void SetUp() override { dir = carpetaTemporal("aguante"); }
    void TearDown() override {
        if (::testing::Test::HasFailure()) return; // kept, to look at
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> base(const std::string& nivel, const std::string& id, const fs::path& niveles) {
        return {"--headless",  "--test-build",   "--level",    nivel,
                "--level-dir", niveles.string(), "--data-dir", (dir / ("docs" + id)).string()};
    }
    fs::path dir;
};

} // namespace

TEST_F(Aguante, MemoryStaysFlatOverALongRunOfDeathsAndRestarts) {
    // kill.json: the ninja runs into spikes and dies, the level restarts, again and again.
    auto corre = [&](const char* frames) {
        auto args = base("kill", frames, BOLIMO_TEST_LEVELS_DIR);
        args.insert(args.end(),
                    {"--frames", frames, "--trace", (dir / (std::string("t") + frames)).string()});
        return ejecuta(args, dir / (std::string("out") + frames + ".txt"), 900, kEntorno);
    };
    const Resultado corto = corre("3000"), largo = corre("30000");
    ASSERT_TRUE(corto.limpio()) << corto.salida.substr(0, 3000);
    ASSERT_TRUE(largo.limpio()) << largo.salida.substr(0, 3000);
    ASSERT_EQ(largo.codigo, 0);
    // The long run really died many times.
    std::ifstream traza(dir / "t30000");
    int muertes = 0;
    for (std::string l; std::getline(traza, l);) {
        const json j = json::parse(l);
        if (j["m"].is_object()) muertes = j["m"]["muertes"].get<int>();
    }
    EXPECT_GE(muertes, 50);
    // Ten times the frames and tens of restarts more: the peak grows by a few MB at most.
    const long crece = largo.maxRssKb - corto.maxRssKb;
    std::printf("peak memory: %ld KB after 3000 frames, %ld KB after 30000 (%d deaths)\n", corto.maxRssKb,
                largo.maxRssKb, muertes);
    EXPECT_LT(crece, 16 * 1024) << "grew by " << crece << " KB";
}

namespace {

// One damaged copy of `original`. Half the time the damage is to the JSON's values (extreme
// numbers, wrong kinds, copies of entries), half the time to its bytes.
std::string muta(const json& original, std::mt19937& azar) {
    auto elige = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(azar); };
    if (azar() % 2 == 0) {
        json j = original;
        const char* capas[] = {"scroll0", "scroll1", "scroll2", "scroll3", "scroll4", "scroll5", "mask"};
        const json extremos[] = {1e308,   -1e308,        0.0,
                                 -0.0,    5e-324,        2.5e9,
                                 -2.5e9,  1e18,          9223372036854775807LL,
                                 -1,      "x",           true,
                                 nullptr, json::array(), json::object(),
                                 1e9,     1000000001.0};
        const char* campos[] = {"x",     "y",    "tamx", "tamy",   "ang", "alfa",
                                "ancho", "alto", "tipo", "nombre", "fx"};
        for (int cambios = 1 + static_cast<int>(elige(4)); cambios > 0; --cambios) {
            switch (elige(5)) {
            case 0: { // a speed or flag
                const char* k[] = {"vel1", "vel2", "vel34", "vel5", "infinite", "scroll5loop", "fx"};
                j[k[elige(7)]] = extremos[elige(std::size(extremos))];
                break;
            }
            case 1:
            case 2: { // a field of an entry
                json& lista = j[capas[elige(7)]];
                if (!lista.is_array() || lista.empty()) break;
                json& e = lista[elige(lista.size())];
                if (!e.is_object()) break;
                e[campos[elige(std::size(campos))]] = extremos[elige(std::size(extremos))];
                break;
            }
            case 3: { // many copies of one entry at one place
                json& lista = j[capas[3 + elige(2)]];
                if (!lista.is_array() || lista.empty()) break;
                const json e = lista[elige(lista.size())];
                for (int n = 0; n < 2000; ++n)
                    lista.push_back(e);
                break;
            }
            case 4: // a whole layer gone or of the wrong kind
                j[capas[elige(7)]] = extremos[elige(std::size(extremos))];
                break;
            }
        }
        return j.dump();
    }
    std::string s = original.dump();
    for (int cambios = 1 + static_cast<int>(elige(8)); cambios > 0 && !s.empty(); --cambios) {
        const size_t at = elige(s.size());
        switch (elige(4)) {
        case 0:
            s[at] = static_cast<char>(azar());
            break;
        case 1:
            s.erase(at, elige(64));
            break;
        case 2:
            s.insert(at, s.substr(at, elige(256)));
            break;
        case 3:
            s.insert(at, std::string(1, "{}[],:\"0123456789e-.E"[elige(22)]));
            break;
        }
    }
    return s;
}

} // namespace

TEST_F(Aguante, DamagedLevelRecordsNeitherCrashNorHangNorEatMemory) {
    std::vector<json> originales;
    for (const char* f : {"flat", "long", "pickups", "tutorial", "wall"}) {
        std::ifstream in(fs::path(BOLIMO_TEST_LEVELS_DIR) / (std::string(f) + ".json"));
        originales.push_back(json::parse(in));
    }
    for (const char* f : {"NIVEL_01_01", "NIVEL_03_04", "NIVEL_06_06"}) {
        std::ifstream in(fs::path(BOLIMO_DEFAULT_DATA_DIR) / "levels" / (std::string(f) + ".json"));
        if (in) originales.push_back(json::parse(in));
    }
    const fs::path niveles = dir / "levels";
    fs::create_directories(niveles);
    std::mt19937 azar(20261224);
    constexpr int kRecords = 300, kALaVez = 4;
    struct Vuelo {
        Proceso p;
        std::string nombre;
    };
    std::deque<Vuelo> enVuelo;
    int hechos = 0, construidos = 0, rechazados = 0;
    long maxRss = 0;
    auto recoge = [&](bool todos) {
        while (!enVuelo.empty()) {
            bool alguno = false;
            for (auto it = enVuelo.begin(); it != enVuelo.end();) {
                if (auto r = sigue(it->p)) {
                    EXPECT_FALSE(r->colgado) << it->nombre << " hung";
                    EXPECT_TRUE(r->limpio())
                        << it->nombre << " (kept in " << niveles << "):\n"
                        << r->salida.substr(r->salida.size() > 4000 ? r->salida.size() - 4000 : 0);
                    EXPECT_TRUE(r->codigo == 0 || r->codigo == 1) << it->nombre << " exit " << r->codigo;
                    EXPECT_LT(r->maxRssKb, 1536 * 1024) << it->nombre;
                    maxRss = std::max(maxRss, r->maxRssKb);
                    (r->codigo == 0 ? construidos : rechazados) += 1;
                    ++hechos;
                    it = enVuelo.erase(it);
                    alguno = true;
                } else {
                    ++it;
                }
            }
            if (!todos && enVuelo.size() < kALaVez) return;
            if (!alguno) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    for (int i = 0; i < kRecords; ++i) {
        const std::string nombre = "mutado" + std::to_string(i);
        std::ofstream(niveles / (nombre + ".json"), std::ios::binary)
            << muta(originales[i % originales.size()], azar);
        // Past the build (frame 30) and the countdown (frame 210) into play.
        auto args = base(nombre, std::to_string(i), niveles);
        args.insert(args.end(), {"--frames", "320"});
        enVuelo.push_back({lanza(args, dir / (nombre + ".txt"), 120, kEntorno), nombre});
        recoge(false);
        if (::testing::Test::HasFailure()) break;
    }
    recoge(true);
    std::printf("%d damaged records: %d played, %d refused; peak memory %ld KB\n", hechos, construidos,
                rechazados, maxRss);
    EXPECT_EQ(hechos, kRecords);
    // Both kinds of damage happen: some records still play, others are refused.
    EXPECT_GT(construidos, 20);
    EXPECT_GT(rechazados, 20);
}
