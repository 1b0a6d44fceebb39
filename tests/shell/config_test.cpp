/*
 * Checks how Config moves the player's settings between config.txt and the session globals, and
 * when it declines to write. load fills the globals, creating the file with defaults if there is
 * none, and save writes them back as seven lines. A file that is present but cannot be read gives
 * the defaults and makes later saves on that Config return false. Each test works in its own
 * temporary folder and compares the exact text on disk.
 */
#include "shell/config.hpp"

#include "engine/log.hpp"
#include "shell/globals.hpp"
#include "support/carpeta.hpp"
#include "support/registro.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace bolimo;

namespace {

class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGlobals();
        dir = bolimo::test::carpetaTemporal("config");
        files.emplace(dir);
        engine::setLogSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        engine::setLogSink({});
        resetGlobals();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A missing file becomes a visible text in the comparison instead of an empty optional.
    std::string onDisk() { return files->readAll("config.txt").value_or("<missing>"); }

    fs::path dir;
    std::optional<engine::Files> files;
};

TEST_F(ConfigTest, FirstLaunchWritesDefaultsThenTheCountedLaunch) {
    Config config(*files);
    config.load();
    // load itself writes this file, with the count still 0. Counting the launch is left to the
    // caller, which raises PARTIDAS and then saves.
    EXPECT_EQ(onDisk(), "chica\ntrue\ntrue\n0\nfalse\nfalse\nfalse\n");
    EXPECT_EQ(sesion().PERSONAJE, "chica");
    EXPECT_TRUE(sesion().SONIDO);
    EXPECT_TRUE(sesion().VIBRACION);
    EXPECT_EQ(sesion().PARTIDAS, 0);
    EXPECT_FALSE(sesion().VALORADO);
    EXPECT_FALSE(config.flag6());

    // What start-up does right after loading.
    sesion().PARTIDAS += 1;
    ASSERT_TRUE(config.save());
    EXPECT_EQ(onDisk(), "chica\ntrue\ntrue\n1\nfalse\nfalse\nfalse\n");

    // Each further launch raises line 4 by one.
    resetGlobals();
    // The globals were reset just before, so the count can come only from the file: it loads 1, is
    // raised to 2 and is saved as 2.
    Config next(*files);
    next.load();
    sesion().PARTIDAS += 1;
    next.save();
    EXPECT_EQ(onDisk(), "chica\ntrue\ntrue\n2\nfalse\nfalse\nfalse\n");
}

TEST_F(ConfigTest, RoundTrip) {
    // Each line but the third differs from the defaults, so a value that was never taken from the
    // file would show.
    ASSERT_TRUE(files->writeWhole("config.txt", "afro\nfalse\ntrue\n41\ntrue\ntrue\ntrue\n"));
    Config config(*files);
    config.load();
    EXPECT_EQ(sesion().PERSONAJE, "afro");
    EXPECT_FALSE(sesion().SONIDO);
    EXPECT_TRUE(sesion().VIBRACION);
    EXPECT_EQ(sesion().PARTIDAS, 41);
    EXPECT_TRUE(sesion().VALORADO);
    EXPECT_TRUE(config.flag6());

    // Changes in the book reach the file only through save().
    sesion().SONIDO = true;
    sesion().PERSONAJE = "chica";
    EXPECT_EQ(onDisk(), "afro\nfalse\ntrue\n41\ntrue\ntrue\ntrue\n");
    ASSERT_TRUE(config.save());
    EXPECT_EQ(onDisk(), "chica\ntrue\ntrue\n41\ntrue\ntrue\ntrue\n");
}

// Every damaged file loads without a crash into usable globals, and the next save writes
// a clean seven-line file.
TEST_F(ConfigTest, DamagedFiles) {
    // content is what lies on disk before load, the middle fields are the state expected after it,
    // and saved is what the next save must write.
    struct Case {
        const char* name;
        std::string content;
        std::string personaje;
        bool sonido, vibracion;
        int partidas;
        bool valorado, flag6;
        std::string saved;
    } cases[] = {
        {"five lines", "afro\nfalse\ntrue\n7\ntrue\n", "afro", false, true, 7, true, false,
         "afro\nfalse\ntrue\n7\ntrue\nfalse\nfalse\n"},
        {"line 7 differs from 6", "chica\ntrue\ntrue\n3\nfalse\ntrue\nfalse\n", "chica", true, true, 3, false,
         true, "chica\ntrue\ntrue\n3\nfalse\ntrue\ntrue\n"},
        {"extra lines ignored", "chica\ntrue\ntrue\n3\nfalse\nfalse\nfalse\nmore\nstuff", "chica", true, true,
         3, false, false, "chica\ntrue\ntrue\n3\nfalse\nfalse\nfalse\n"},
        {"flags must be exactly true", "afro\nTRUE\ntrue \n5\n1\nyes\n", "afro", false, false, 5, false,
         false, "afro\nfalse\nfalse\n5\nfalse\nfalse\nfalse\n"},
        {"CRLF file: flags false, name and count kept",
         "afro\r\ntrue\r\ntrue\r\n9\r\ntrue\r\ntrue\r\ntrue\r\n", "afro", false, false, 9, false, false,
         "afro\nfalse\nfalse\n9\nfalse\nfalse\nfalse\n"},
        {"empty file", "", "chica", false, false, 0, false, false,
         "chica\nfalse\nfalse\n0\nfalse\nfalse\nfalse\n"},
        {"unknown character", "ninja\ntrue\ntrue\n2\n", "chica", true, true, 2, false, false,
         "chica\ntrue\ntrue\n2\nfalse\nfalse\nfalse\n"},
        {"count not a number", "afro\ntrue\ntrue\nmuchas\n", "afro", true, true, 0, false, false,
         "afro\ntrue\ntrue\n0\nfalse\nfalse\nfalse\n"},
        {"count written with a fraction", "afro\ntrue\ntrue\n12.0\n", "afro", true, true, 12, false, false,
         "afro\ntrue\ntrue\n12\nfalse\nfalse\nfalse\n"},
        {"count too large", "afro\ntrue\ntrue\n99999999999999999999\n", "afro", true, true, 0, false, false,
         "afro\ntrue\ntrue\n0\nfalse\nfalse\nfalse\n"},
        {"negative count", "afro\ntrue\ntrue\n-4\n", "afro", true, true, 0, false, false,
         "afro\ntrue\ntrue\n0\nfalse\nfalse\nfalse\n"},
        {"binary garbage", std::string("\0\xff\xfe\n\x01\x02", 6), "chica", false, false, 0, false, false,
         "chica\nfalse\nfalse\n0\nfalse\nfalse\nfalse\n"},
    };
    // Lines are judged one by one, so a bad one does not spoil the rest. In the CRLF case "true\r"
    // is not exactly "true" and reads as false, while the name and the count 9 survive the
    // carriage return. "12.0" loads as 12, but -4 and a twenty-digit count become 0. An empty file
    // turns sound off, whereas a missing file turns it on. The garbage case passes its length, 6,
    // because its first byte is a NUL that would otherwise end the string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, values left by the previous case could pass for loaded ones.
        resetGlobals();
        ASSERT_TRUE(files->writeWhole("config.txt", c.content));
        Config config(*files);
        config.load();
        EXPECT_EQ(sesion().PERSONAJE, c.personaje);
        EXPECT_EQ(sesion().SONIDO, c.sonido);
        EXPECT_EQ(sesion().VIBRACION, c.vibracion);
        EXPECT_EQ(sesion().PARTIDAS, c.partidas);
        EXPECT_EQ(sesion().VALORADO, c.valorado);
        EXPECT_EQ(config.flag6(), c.flag6);
        // Loading an existing file never rewrites it.
        EXPECT_EQ(onDisk(), c.content);
        ASSERT_TRUE(config.save());
        EXPECT_EQ(onDisk(), c.saved);
    }
}

TEST_F(ConfigTest, UnwritableFileKeepsTheOldOne) {
    ASSERT_TRUE(files->writeWhole("config.txt", "afro\ntrue\ntrue\n3\nfalse\nfalse\nfalse\n"));
    Config config(*files);
    // The load has to succeed while the file is still good. That way the save below fails because
    // of the write, and not because an unreadable file had blocked saving.
    config.load();
    // Make the rename fail: the target becomes a non-empty folder.
    fs::remove(dir / "config.txt");
    fs::create_directories(dir / "config.txt" / "x");
    EXPECT_FALSE(config.save());
    EXPECT_TRUE(fs::is_directory(dir / "config.txt"));
}

// A settings file that is there but cannot be read: the game plays with the defaults and
// never saves them over it. Permissions do not stop root (CI runs as root), so a file whose
// read fails for another reason stands in for it there: a link to this process's own memory,
// which opens but fails to read at offset 0.
TEST_F(ConfigTest, UnreadableFileIsNeverWrittenOver) {
    const std::string mine = "afro\nfalse\nfalse\n57\ntrue\nfalse\nfalse\n";
    const fs::path ruta = dir / "config.txt";
    // The two ways to make the read fail. The first is skipped when the process can open the file
    // despite its permissions, so the second still covers that situation.
    enum class Como { SinPermiso, LecturaFalla };
    for (const Como como : {Como::SinPermiso, Como::LecturaFalla}) {
        SCOPED_TRACE(como == Como::SinPermiso ? "no read permission" : "read fails");
        resetGlobals();
        std::error_code ec;
        // Clears what the previous round left. With the error_code overload a file that is not
        // there does not throw.
        fs::remove(ruta, ec);
        if (como == Como::SinPermiso) {
            ASSERT_TRUE(files->writeWhole("config.txt", mine));
            fs::permissions(ruta, fs::perms::none);
            if (std::ifstream(ruta).is_open()) continue; // root reads it anyway
        } else {
            fs::create_symlink("/proc/self/mem", ruta);
        }
        Config config(*files);
        config.load();
        EXPECT_EQ(sesion().PERSONAJE, "chica");
        EXPECT_EQ(sesion().PARTIDAS, 0);
        // What start-up does next, and a later suspend: neither replaces the player's file.
        sesion().PARTIDAS += 1;
        // The refusal lasts: a second save on the same Config is turned down as well, even though
        // the globals have changed since the load.
        EXPECT_FALSE(config.save());
        EXPECT_FALSE(config.save());
        if (como == Como::SinPermiso) {
            // Permission is given back first, since onDisk must be able to read the file to
            // compare it.
            fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(onDisk(), mine);
        } else {
            // Saving by renaming a new file into place would swap the link for a regular file, so
            // the link itself is examined, not what it points to.
            EXPECT_TRUE(fs::is_symlink(ruta));
            EXPECT_EQ(fs::read_symlink(ruta), "/proc/self/mem");
        }
        // Nothing else was written beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

TEST_F(ConfigTest, AnythingButAReadableFileIsLeftAloneAndNeverSavedOver) {
    // Each runs as root too: permissions play no part.
    struct Caso {
        // pon puts the obstacle at the path, and intacto tells whether it is still the same one
        // after the saves. The checks use symlink_status or is_symlink where following a link
        // would describe its target instead.
        const char* nombre;
        std::function<void(const fs::path&)> pon;
        std::function<bool(const fs::path&)> intacto;
    };
    // 200 * 1024 = 204800 digits. The lambdas of the last case hold a reference to this string, so
    // it must be declared before the list and outlive it.
    const std::string grande(200 * 1024, '7');
    const std::vector<Caso> casos = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(fs::symlink_status(p)); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/zero"; }},
        {"a link to nowhere", [](const fs::path& p) { fs::create_symlink("/no/such/file", p); },
         [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/no/such/file"; }},
        {"a file far too large to be settings", [&](const fs::path& p) { std::ofstream(p) << grande; },
         [&](const fs::path& p) { return fs::file_size(p) == grande.size(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path p = dir / "config.txt";
        std::error_code ec;
        // On a link, remove_all deletes the link and leaves its target alone.
        fs::remove_all(p, ec);
        c.pon(p);
        // Values that differ from the defaults, so the checks after load show that it really
        // overwrites them and does not just leave the globals untouched.
        sesion().PERSONAJE = "afro";
        sesion().PARTIDAS = 9;
        Config config(*files);
        bolimo::test::Registro log;
        ::alarm(20); // a read that blocks or never ends fails here instead of hanging
        // Opening a FIFO that has no writer can block, and /dev/zero never reaches an end. If
        // either happened, the alarm signal would end the process.
        config.load();
        ::alarm(0);
        EXPECT_EQ(sesion().PERSONAJE, "chica");
        EXPECT_EQ(sesion().PARTIDAS, 0);
        // The problem must be reported, but in two lines at most, and one of them has to name the
        // file.
        EXPECT_GE(log.lineas.size(), 1u);
        EXPECT_LE(log.lineas.size(), 2u);
        EXPECT_TRUE(log.contiene("config.txt")) << (log.lineas.empty() ? "" : log.lineas[0]);
        // Start-up's counted launch, a suspend and the exit: nothing written, nothing more said.
        const size_t dichas = log.lineas.size();
        sesion().PARTIDAS += 1;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(config.save());
        // Three more failed saves add no line, so a player's log does not fill up with the same
        // complaint.
        EXPECT_EQ(log.lineas.size(), dichas);
        EXPECT_TRUE(c.intacto(p));
        fs::remove_all(p, ec);
    }
}

TEST_F(ConfigTest, AReadOnlyFolderSavesNothingAndSaysNothing) {
    ASSERT_TRUE(files->writeWhole("config.txt", "afro\nfalse\nfalse\n5\ntrue\nfalse\nfalse\n"));
    // The restriction is set on the Files object and not on the folder's permissions, so the test
    // behaves the same for root, and reading still works.
    files->setReadOnly(true);
    Config config(*files);
    config.load();
    EXPECT_EQ(sesion().PARTIDAS, 5);
    sesion().PARTIDAS += 1;
    // Created after load, so only what save logs is counted.
    bolimo::test::Registro log;
    EXPECT_FALSE(config.save());
    EXPECT_TRUE(log.lineas.empty());
    EXPECT_EQ(onDisk(), "afro\nfalse\nfalse\n5\ntrue\nfalse\nfalse\n");
}

} // namespace
