// The documents folder as the real game meets it: shared with a second game, or holding
// something that is not a settings file.
#include "support/binario.hpp"

#include "engine/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace bolimo::test;

namespace {

// Every entry of the folder with its contents (links and FIFOs by kind only).
std::map<std::string, std::string> foto(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (auto& e : fs::directory_iterator(dir)) {
        const auto st = fs::symlink_status(e.path());
        m[e.path().filename().string()] = fs::is_regular_file(st) ? leeFichero(e.path())
                                          : fs::is_symlink(st)
                                              ? "<link " + fs::read_symlink(e.path()).string() + ">"
                                              : "<other>";
    }
    return m;
}

class Documentos : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = carpetaTemporal("docs");
        docs = dir / "docs";
        fs::create_directories(docs);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Resultado juega(const std::string& id) {
        return ejecuta({"--headless", "--test-build", "--data-dir", docs.string(), "--frames", "90"},
                       dir / ("out-" + id + ".txt"), 120);
    }
    fs::path dir, docs;
};

} // namespace

TEST_F(Documentos, ASecondGameOnTheSameFolderPlaysButWritesNothing) {
    const std::string mio = "afro\nfalse\ntrue\n5\ntrue\nfalse\nfalse\n";
    std::ofstream(docs / "config.txt") << mio;
    const auto antes = foto(docs);
    {
        // The first game holds the folder.
        bolimo::engine::Files primero(docs);
        ASSERT_EQ(primero.lock(), bolimo::engine::Files::Lock::Held);
        const Resultado r = juega("segundo");
        ASSERT_TRUE(r.limpio()) << r.salida;
        EXPECT_EQ(r.codigo, 0) << r.salida;
        int enUso = 0;
        for (const auto& l : r.avisos()) {
            if (l.find("in use by another game") != std::string::npos) ++enUso;
            EXPECT_EQ(l.find("config"), std::string::npos) << l;
        }
        EXPECT_EQ(enUso, 1) << r.salida;
        // Not even the launch count changed.
        EXPECT_EQ(foto(docs), antes);
    }
    // Alone, the game counts its launch again.
    const Resultado r = juega("solo");
    ASSERT_TRUE(r.limpio()) << r.salida;
    EXPECT_EQ(r.salida.find("in use by another game"), std::string::npos);
    EXPECT_EQ(leeFichero(docs / "config.txt"), "afro\nfalse\ntrue\n6\ntrue\nfalse\nfalse\n");
}

TEST_F(Documentos, ASettingsFileThatIsNotAFileIsLeftAloneAndTheGamePlays) {
    struct Caso {
        const char* nombre;
        std::function<void(const fs::path&)> pon;
    };
    const std::vector<Caso> casos = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::error_code ec;
        fs::remove_all(docs / "config.txt", ec);
        c.pon(docs / "config.txt");
        const auto antes = foto(docs);
        const Resultado r = juega(c.nombre);
        ASSERT_FALSE(r.colgado);
        ASSERT_TRUE(r.limpio()) << r.salida;
        EXPECT_EQ(r.codigo, 0) << r.salida;
        EXPECT_LT(r.maxRssKb, 1024 * 1024);
        int dichas = 0;
        for (const auto& l : r.avisos())
            if (l.find("config.txt") != std::string::npos) ++dichas;
        EXPECT_EQ(dichas, 1) << r.salida;
        // The thing in its place is as it was (the store's own files may be new).
        EXPECT_EQ(foto(docs).at("config.txt"), antes.at("config.txt"));
    }
}
