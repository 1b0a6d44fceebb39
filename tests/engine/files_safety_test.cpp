// The documents folder against what another program, a second game or a prankster can
// put in it: FIFOs, devices, huge files, planted links, racing writers.
#include "engine/files.hpp"

#include "support/carpeta.hpp"
#include "support/registro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using bolimo::engine::Files;
using bolimo::engine::readFileBounded;
using bolimo::engine::ReadResult;

namespace {

// Keeps the documents folder one level below a temporary root, so tests can put link targets next
// to the folder without their counting as its contents.
class FilesSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = bolimo::test::carpetaTemporal("files-safety");
        dir = root / "docs";
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The hook is static and shared by all Files objects. Left set, it would run in later
        // tests with references to locals that no longer exist.
        Files::setBeforeRenameHookForTests({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Reads with a plain stream, independent of the code under test. A file that can't be opened
    // gives an empty string.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path root, dir;
};

TEST_F(FilesSafetyTest, ReadsOnlyRegularFilesWithinTheLimit) {
    using S = ReadResult::Status;
    // One case: pon puts something at the path it is given, and esperado is the status
    // readFileBounded must return for it. The limit is 1000 bytes and inclusive, so 1000 passes
    // and 1001 is TooLarge. Links are judged by what they lead to: one to a regular file is Ok,
    // one to a device is NotRegular.
    struct Caso {
        const char* nombre;
        std::function<void(const fs::path&)> pon;
        S esperado;
    };
    const std::vector<Caso> casos = {
        {"regular", [](const fs::path& p) { std::ofstream(p) << std::string(100, 'a'); }, S::Ok},
        {"exactly at the limit", [](const fs::path& p) { std::ofstream(p) << std::string(1000, 'a'); },
         S::Ok},
        {"one byte over", [](const fs::path& p) { std::ofstream(p) << std::string(1001, 'a'); }, S::TooLarge},
        {"empty", [](const fs::path& p) { std::ofstream{p}; }, S::Ok},
        {"missing", [](const fs::path&) {}, S::Missing},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, S::NotRegular},
        {"a FIFO nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         S::NotRegular},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, S::NotRegular},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, S::NotRegular},
        {"a link to a regular file",
         [this](const fs::path& p) {
             std::ofstream(root / "real") << "real";
             fs::create_symlink(root / "real", p);
         },
         S::Ok},
    };
    int k = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case gets a name of its own (f0, f1, ...), so nothing left by an earlier one is in
        // the way and the "missing" path really is missing.
        const fs::path p = dir / ("f" + std::to_string(k++));
        c.pon(p);
        // A blocking open or an endless read ends the test here instead of hanging it.
        ::alarm(20);
        const ReadResult r = readFileBounded(p, 1000);
        ::alarm(0);
        EXPECT_EQ(r.status, c.esperado) << r.error;
        if (c.esperado == S::Ok) {
            EXPECT_EQ(r.data, read(p));
        } else {
            // A refused read hands over no partial data, and a missing file carries an error text
            // too.
            EXPECT_TRUE(r.data.empty());
            EXPECT_FALSE(r.error.empty());
        }
        // The folder's own reader says the same, and logs anything but a missing file.
        Files files(dir);
        bolimo::test::Registro log;
        ::alarm(20);
        const auto all = files.readAll(p.filename().string(), 1000);
        ::alarm(0);
        EXPECT_EQ(all.has_value(), c.esperado == S::Ok);
        // A missing file is an ordinary answer and logs nothing; each other refusal logs exactly
        // one line. The count is taken before kind() is called, so it covers readAll alone.
        EXPECT_EQ(log.lineas.size(), c.esperado == S::Ok || c.esperado == S::Missing ? 0u : 1u);
        const Files::Kind kind = files.kind(p.filename().string());
        // kind() looks at the type and not the size, so the file that is one byte over the limit
        // is still Regular.
        EXPECT_EQ(kind, c.esperado == S::Missing      ? Files::Kind::Missing
                        : c.esperado == S::NotRegular ? Files::Kind::Other
                                                      : Files::Kind::Regular);
    }
}

TEST_F(FilesSafetyTest, APlantedLinkAtATemporaryNameIsNeverFollowed) {
    const fs::path victim = root / "victim.txt";
    std::ofstream(victim) << "precious\n";
    // Links at the names a save might use for its temporary.
    for (const char* n : {".config.txt.tmp", "config.txt.tmp", ".config.txt.tmp~", ".config.txt"})
        fs::create_symlink(victim, dir / n);
    Files files(dir);
    std::vector<fs::path> temporales;
    // Runs when a save has its temporary written and not yet renamed, the only moment it can be
    // seen. Planted links and the target are skipped, so what gets collected is the save's own
    // file.
    Files::setBeforeRenameHookForTests([&] {
        for (auto& e : fs::directory_iterator(dir))
            if (!e.is_symlink() && e.path().filename() != "config.txt") temporales.push_back(e.path());
    });
    ASSERT_TRUE(files.writeWhole("config.txt", "afro\n"));
    ASSERT_TRUE(files.writeWhole("config.txt", "chica\n"));
    EXPECT_EQ(read(victim), "precious\n");
    // The rename replaces the directory entry, so the target is a plain file of its own and the
    // victim behind the links keeps its text.
    EXPECT_FALSE(fs::is_symlink(dir / "config.txt"));
    EXPECT_EQ(read(dir / "config.txt"), "chica\n");
    // Each save had a temporary of its own, a plain file, and it is gone.
    ASSERT_EQ(temporales.size(), 2u);
    // Two saves of the same target used different names, so a name seen once doesn't tell where
    // the next save will write.
    EXPECT_NE(temporales[0], temporales[1]);
    // symlink_status looks at the entry itself, so a dangling link left under that name would
    // count as existing too.
    for (const auto& t : temporales)
        EXPECT_FALSE(fs::exists(fs::symlink_status(t)));
}

TEST_F(FilesSafetyTest, TwoWritersAtOnceNeverLeaveAPartOrEmptyFile) {
    // Different letters and lengths make a truncated, empty or mixed file unequal to both.
    const std::string a(3000, 'a'), b(5000, 'b');
    {
        // A complete file must exist before the race starts; otherwise a read ahead of the first
        // save would come back empty and count as bad.
        Files files(dir);
        ASSERT_TRUE(files.writeWhole("config.txt", a));
    }
    // Forks a process that saves the same file 300 times and reports through its exit code whether
    // each save worked. It leaves with _exit so that it never returns into the test, where
    // TearDown would delete the folder the other processes are using.
    auto escritor = [&](const std::string& contenido) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            Files files(dir);
            int fallos = 0;
            for (int i = 0; i < 300; ++i)
                if (!files.writeWhole("config.txt", contenido)) ++fallos;
            ::_exit(fallos == 0 ? 0 : 1);
        }
        return pid;
    };
    pid_t hijos[2] = {escritor(a), escritor(b)};
    ASSERT_GT(hijos[0], 0);
    ASSERT_GT(hijos[1], 0);
    int lecturas = 0, malas = 0;
    // Reads go on for as long as a writer lives, so they overlap the saves. WNOHANG makes waitpid
    // a poll that doesn't hold up the next read.
    for (int vivos = 2; vivos > 0;) {
        const std::string s = read(dir / "config.txt");
        ++lecturas;
        if (s != a && s != b) ++malas;
        for (pid_t& p : hijos) {
            // A finished writer is marked with 0 and must be skipped: waitpid takes 0 to mean any
            // child in the process group and could reap the other one here.
            if (p <= 0) continue;
            int estado = 0;
            if (::waitpid(p, &estado, WNOHANG) == p) {
                EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "a writer's save failed";
                p = 0;
                --vivos;
            }
        }
    }
    EXPECT_EQ(malas, 0) << "of " << lecturas << " reads";
    // No temporary is left behind.
    std::vector<std::string> quedan;
    for (auto& e : fs::directory_iterator(dir))
        quedan.push_back(e.path().filename().string());
    // Comparing the whole listing catches a leftover under any name.
    EXPECT_EQ(quedan, std::vector<std::string>{"config.txt"});
}

TEST_F(FilesSafetyTest, OneLockPerFolderAndAReadOnlyFolderWritesNothing) {
    // What a killed save leaves behind goes when a game takes the folder; nothing else does.
    std::ofstream(dir / ".config.txt.4242.7.0badf00d.tmp") << "half";
    // This name also ends in .tmp but lacks the shape of a save's temporary, so taking the lock
    // must leave it alone.
    std::ofstream(dir / "notes.tmp") << "mine";
    // Held by pointer so that the test can destroy it halfway and see the lock released.
    auto primero = std::make_unique<Files>(dir);
    ASSERT_EQ(primero->lock(), Files::Lock::Held);
    EXPECT_TRUE(primero->locked());
    EXPECT_EQ(primero->lock(), Files::Lock::Held); // taking it again is harmless
    EXPECT_FALSE(fs::exists(dir / ".config.txt.4242.7.0badf00d.tmp"));
    EXPECT_TRUE(fs::exists(dir / "notes.tmp"));
    // Removed by hand so that the folder is empty for the check further down.
    fs::remove(dir / "notes.tmp");

    // Another process is refused while the first holds it.
    const pid_t pid = ::fork();
    // The child can't use the test's assertions to report back, so its exit code is the answer: 0
    // if the lock was refused.
    if (pid == 0) {
        Files otro(dir);
        ::_exit(otro.lock() == Files::Lock::InUse ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "a second process took the lock";

    Files segundo(dir);
    // A second object in the same process is refused as well: the lock belongs to the Files
    // object, not to the process.
    EXPECT_EQ(segundo.lock(), Files::Lock::InUse);
    segundo.setReadOnly(true);
    {
        bolimo::test::Registro log;
        // In read-only mode a write or a removal returns false without logging, since a second
        // game would otherwise fill the log with refusals it expects.
        EXPECT_FALSE(segundo.writeWhole("config.txt", "x"));
        EXPECT_FALSE(segundo.remove("config.txt"));
        EXPECT_TRUE(log.lineas.empty());
    }
    EXPECT_TRUE(fs::is_empty(dir)) << "the lock itself creates no file either";

    // Once the first goes, the folder is free again.
    primero.reset();
    // Read-only mode is still on here; it bars writing, not taking the lock.
    EXPECT_EQ(segundo.lock(), Files::Lock::Held);
}

} // namespace
