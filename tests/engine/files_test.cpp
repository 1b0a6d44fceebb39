/*
 * Exercises Files on a real folder: round trips, line splitting, refused names, and what is left
 * on disk when a save dies or fails around its rename. Each test works in "docs" under a fresh
 * temporary root, so anything that escapes the folder can be looked for in the root. Most tests
 * end by comparing the sorted listing of the folder, which exposes forgotten temporaries as well
 * as missing files. The rename hook and the log sink are global, so they are put back to empty
 * after use.
 */
#include "engine/files.hpp"

#include "engine/log.hpp"
#include "support/carpeta.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using bolimo::engine::Files;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = bolimo::test::carpetaTemporal("files");
        dir = root / "docs";
    }
    void TearDown() override {
        // Cleared here and not in the tests, so it also happens when an assertion ends a test
        // early.
        Files::setBeforeRenameHookForTests({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared with a literal list.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path root, dir;
};

TEST_F(FilesTest, CreatesFolderAndRoundTrips) {
    // SetUp only names the folder; the constructor is what creates it.
    Files files(dir);
    ASSERT_TRUE(fs::is_directory(dir));
    EXPECT_FALSE(files.exists("config.txt"));
    EXPECT_FALSE(files.readAll("config.txt"));
    EXPECT_FALSE(files.readLines("config.txt"));

    // Mixes LF and CRLF ends, an empty line and a last line without an end. readAll must give back
    // the exact bytes, while readLines drops the line ends.
    ASSERT_TRUE(files.writeWhole("config.txt", "chica\ntrue\r\n\nlast"));
    EXPECT_TRUE(files.exists("config.txt"));
    EXPECT_EQ(*files.readAll("config.txt"), "chica\ntrue\r\n\nlast");
    EXPECT_EQ(*files.readLines("config.txt"), (std::vector<std::string>{"chica", "true", "", "last"}));

    // A shorter rewrite replaces everything; no temporary is left behind.
    ASSERT_TRUE(files.writeWhole("config.txt", "afro\n"));
    EXPECT_EQ(*files.readAll("config.txt"), "afro\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"config.txt"});

    EXPECT_TRUE(files.remove("config.txt"));
    EXPECT_FALSE(files.exists("config.txt"));
    // Removing a file that isn't there is reported as false, so callers can tell it from a real
    // removal.
    EXPECT_FALSE(files.remove("config.txt"));
}

TEST_F(FilesTest, LineEnds) {
    Files files(dir);
    // A line feed ends a line and doesn't start another: "a\n" is one line, and "a\n\n" is two,
    // the second empty. A CR is dropped only when it comes right before the line feed.
    struct Case {
        const char* content;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\rb\n", {"a\rb"}}, // a lone CR inside a line is content
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(files.writeWhole("f.txt", c.content));
        EXPECT_EQ(*files.readLines("f.txt"), c.lines) << "content: " << ::testing::PrintToString(c.content);
    }
}

TEST_F(FilesTest, RefusesNamesOutsideTheFolder) {
    Files files(dir);
    int logged = 0;
    // Counts the messages without printing them. The sink holds a reference to a local, so it has
    // to be replaced before the test returns.
    bolimo::engine::setLogSink([&](bolimo::engine::LogLevel, std::string_view) { ++logged; });
    ASSERT_TRUE(files.writeWhole("ok.txt", "x"));
    // Names are refused by their text, whether or not they would lead outside: "x..y" is an
    // ordinary name to the file system and is turned down as well.
    for (std::string bad : {"", ".", "..", "../escape.txt", "sub/file.txt", "/etc/passwd", "a\\b", "x..y"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(files.writeWhole(bad, "evil"));
        EXPECT_FALSE(files.exists(bad));
        EXPECT_FALSE(files.readAll(bad));
        EXPECT_FALSE(files.readLines(bad));
        EXPECT_FALSE(files.remove(bad));
    }
    bolimo::engine::setLogSink({});
    // 8 names times 5 calls is 40 messages. The valid save of ok.txt adds none, or the count would
    // be off.
    EXPECT_EQ(logged, 8 * 5); // every refusal says so
    EXPECT_FALSE(fs::exists(root / "escape.txt"));
    EXPECT_EQ(entries(), std::vector<std::string>{"ok.txt"});
}

TEST_F(FilesTest, CrashBeforeRenameKeepsTheOldFile) {
    // In this style the death test starts the binary again and runs this test up to the statement
    // that dies, instead of going on from a bare fork. SIGKILL can't be caught, so no destructor
    // or cleanup code gets to tidy up. The hook is set only in that child, and the save made later
    // by the parent runs through.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Files files(dir);
    ASSERT_TRUE(files.writeWhole("datos0101.txt", "old contents\n"));

    // The child has the complete new file in its temporary and dies before the rename.
    EXPECT_EXIT(
        {
            Files::setBeforeRenameHookForTests([] { std::raise(SIGKILL); });
            files.writeWhole("datos0101.txt", std::string(100000, 'n'));
        },
        ::testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(*files.readAll("datos0101.txt"), "old contents\n");
    // A leftover temporary neither shows as a file of the game nor blocks the next save.
    ASSERT_TRUE(files.writeWhole("datos0101.txt", "new contents\n"));
    EXPECT_EQ(*files.readAll("datos0101.txt"), "new contents\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"datos0101.txt"});
}

TEST_F(FilesTest, FailedRenameRemovesTheTemporary) {
    Files files(dir);
    // A non-empty folder under the target name makes the rename itself fail.
    fs::create_directories(dir / "blocked.txt");
    std::ofstream(dir / "blocked.txt" / "keep") << "keep";

    // The failure comes after the temporary has been written, so the save has to delete it itself
    // before returning false.
    EXPECT_FALSE(files.writeWhole("blocked.txt", "new"));
    EXPECT_TRUE(fs::exists(dir / "blocked.txt" / "keep"));
    EXPECT_EQ(entries(), std::vector<std::string>{"blocked.txt"});
}

} // namespace

namespace {

TEST_F(FilesTest, RenameNewNeverReplacesAFile) {
    Files files(dir);
    // The refusals below are expected, so their messages are swallowed.
    bolimo::engine::setLogSink([](bolimo::engine::LogLevel, std::string_view) {});
    ASSERT_TRUE(files.writeWhole("a.txt", "a"));
    ASSERT_TRUE(files.writeWhole("b.txt", "b"));
    EXPECT_FALSE(files.renameNew("a.txt", "b.txt"));
    // A refused rename leaves both source and target as they were, so nothing is lost when the new
    // name is taken.
    EXPECT_EQ(files.readAll("a.txt"), "a");
    EXPECT_EQ(files.readAll("b.txt"), "b");
    EXPECT_TRUE(files.renameNew("a.txt", "c.txt"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"b.txt", "c.txt"}));
    EXPECT_FALSE(files.renameNew("missing.txt", "d.txt"));
    // The new name goes through the same check as the others: it can't move a file out of the
    // folder.
    EXPECT_FALSE(files.renameNew("b.txt", "../b.txt"));
    bolimo::engine::setLogSink({});
}

} // namespace
