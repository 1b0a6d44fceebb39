// Draws the game's single pictures into the image folder.
//
//   bolimo_pictures --out ASSETS/img --level-art data/level_art.json [--only levels|book|ui] [--stamp FILE]
//   bolimo_pictures --montage CONTACT_DIR --out ASSETS/img --level-art data/level_art.json
#include "pic.hpp"

#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>

namespace {

// Parse errors are rethrown with the path in front, because the JSON message alone does not say
// which file was bad.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

int run(int argc, char** argv) {
    std::string out, artPath, stamp, montage;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advancing i here makes the loop's own ++i step past the value, so a value is not read
        // again as an option. An option in last place has no value and throws.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error("missing value after " + a);
            return argv[++i];
        };
        if (a == "--out")
            out = next();
        else if (a == "--level-art")
            artPath = next();
        else if (a == "--only")
            only.insert(next());
        else if (a == "--stamp")
            stamp = next();
        else if (a == "--montage")
            montage = next();
        else
            throw std::runtime_error("unknown option " + a);
    }
    if (out.empty() || artPath.empty())
        throw std::runtime_error("usage: bolimo_pictures --out DIR --level-art FILE [--only levels|book|ui] "
                                 "[--stamp FILE] [--montage DIR]");
    const nlohmann::json art = readJson(artPath);
    // In this mode `out` is the folder read from. The run ends before an Out exists, so no level,
    // interface or book picture is drawn and no stamp is written.
    if (!montage.empty()) {
        bolimo::pictures::writeMontage(out, art, montage);
        return 0;
    }
    bolimo::pictures::Out o{std::filesystem::path(out)};
    // An empty set means no filter. Repeated options add up: `--only ui --only book` draws those
    // two groups and skips the levels.
    auto want = [&](const char* g) { return only.empty() || only.count(g) > 0; };
    if (want("levels")) bolimo::pictures::generateLevelArt(o, art, artPath);
    if (want("ui")) bolimo::pictures::generateUi(o);
    if (want("book")) bolimo::pictures::generateBook(o);
    if (!stamp.empty()) {
        std::ofstream s(stamp);
        for (const auto& n : o.written())
            s << n << '\n';
        // One test after the loop also catches a failed open, since a stream that failed stays
        // failed.
        if (!s) throw std::runtime_error("cannot write " + stamp);
    }
    std::cout << "bolimo_pictures: " << o.written().size() << " pictures in " << out << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "bolimo_pictures: " << e.what() << '\n';
        return 1;
    }
}
