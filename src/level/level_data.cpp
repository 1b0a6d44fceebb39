/*
 * Turns a level's JSON file into a LevelData record and keeps the records for the process.
 * dameNivel drives it: buscaNivel picks the file, its path, size and write time form the cache
 * key, and on a miss the text goes through parseLevelData, whose Reader checks the fields and
 * stops at the first problem. The records handed out are shared and writable, so what ordena does
 * to one is seen by later callers that get it. revisaNivelesDelJugador parses the player's files
 * only to fill PATHS.badLevels, which buscaNivel passes over, so it has to run before those levels
 * are asked for.
 */
#include "level/level_data.hpp"

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "online/repeticion.hpp"
#include "shell/globals.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace bolimo {
namespace {

using nlohmann::json;

// Walks one document, stopping at the first problem, which it records with its JSON path.
class Reader {
  public:
    explicit Reader(const std::string& file) : file_(file) {}

    std::optional<LevelError> error;

    // Keeps the first error and ignores later ones. It returns false so that a reader can report
    // and give up in one statement.
    bool fail(const std::string& field, const std::string& message) {
        if (!error) error = LevelError{file_, field, message};
        return false;
    }

    // Warns about fields the format does not have (a misspelt optional field would
    // otherwise vanish without a word).
    void unknownFields(const json& obj, const std::string& path, std::initializer_list<const char*> known) {
        for (const auto& item : obj.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
                engine::logWarn("level " + file_ + ": unknown field " + join(path, key) + " ignored");
        }
    }

    static std::string join(const std::string& path, const std::string& key) {
        // "scroll3[4]" and "x" give "scroll3[4].x"; a field of the document itself has an empty
        // path and gives just its key.
        return path.empty() ? key : path + "." + key;
    }

    bool number(const json& obj, const std::string& path, const char* key, double& out, bool required) {
        auto it = obj.find(key);
        // An absent optional field leaves `out` alone, so the default set in the struct stands. A
        // field written as null is present, and fails the type test below.
        if (it == obj.end()) return required ? fail(join(path, key), "missing required number") : true;
        if (!it->is_number())
            return fail(join(path, key), "must be a number, found " + std::string(it->type_name()));
        out = it->get<double>();
        return true;
    }

    bool string(const json& obj, const std::string& path, const char* key, std::string& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return required ? fail(join(path, key), "missing required text") : true;
        if (!it->is_string())
            return fail(join(path, key), "must be a text, found " + std::string(it->type_name()));
        out = it->get<std::string>();
        return true;
    }

    bool boolean(const json& obj, const std::string& path, const char* key, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return fail(join(path, key), "missing required true/false");
        if (!it->is_boolean())
            return fail(join(path, key), "must be true or false, found " + std::string(it->type_name()));
        out = it->get<bool>();
        return true;
    }

    // The pointer returned leads into `doc`, so it is good only while the document lives
    // unchanged. On nullptr the error is already recorded.
    const json* list(const json& doc, const char* key) {
        auto it = doc.find(key);
        if (it == doc.end()) {
            fail(key, "missing required list (write [] for an empty one)");
            return nullptr;
        }
        if (!it->is_array()) {
            fail(key, "must be a list, found " + std::string(it->type_name()));
            return nullptr;
        }
        return &*it;
    }

    bool placements(const json& doc, int capa, std::vector<Placement>& out) {
        const std::string key = "scroll" + std::to_string(capa);
        const json* arr = list(doc, key.c_str());
        if (!arr) return false;
        // Layers 3 and 4 must give tipo, ang and alfa, and layer 5 only ang and alfa. In layers 0
        // to 2 all three may be missing, which leaves ang at 0 and alfa at 1.
        const bool objetos = capa == 3 || capa == 4;
        const bool giro = objetos || capa == 5;
        out.clear();
        out.reserve(arr->size());
        for (size_t i = 0; i < arr->size(); ++i) {
            const json& e = (*arr)[i];
            const std::string path = key + "[" + std::to_string(i) + "]";
            if (!e.is_object()) return fail(path, "must be an object, found " + std::string(e.type_name()));
            Placement p;
            // The chain stops at the first field that fails, so the order here decides which one
            // is reported.
            if (!string(e, path, "tipo", p.tipo, objetos) || !string(e, path, "nombre", p.nombre, true) ||
                !number(e, path, "x", p.x, true) || !number(e, path, "y", p.y, true) ||
                !number(e, path, "tamx", p.tamx, true) || !number(e, path, "tamy", p.tamy, true) ||
                !number(e, path, "ang", p.ang, giro) || !number(e, path, "alfa", p.alfa, giro))
                return false;
            unknownFields(e, path, {"tipo", "nombre", "x", "y", "tamx", "tamy", "ang", "alfa"});
            out.push_back(std::move(p));
        }
        return true;
    }

    bool masks(const json& doc, std::vector<MaskRect>& out) {
        const json* arr = list(doc, "mask");
        if (!arr) return false;
        out.clear();
        out.reserve(arr->size());
        for (size_t i = 0; i < arr->size(); ++i) {
            const json& e = (*arr)[i];
            const std::string path = "mask[" + std::to_string(i) + "]";
            if (!e.is_object()) return fail(path, "must be an object, found " + std::string(e.type_name()));
            MaskRect m;
            // Read before fx, because whether fx is required depends on it.
            if (!string(e, path, "tipo", m.tipo, true)) return false;
            // A tutorial trigger is nothing without its kind; elsewhere fx is only a label.
            if (!string(e, path, "fx", m.fx, m.tipo == "TUT")) return false;
            if (!number(e, path, "x", m.x, true) || !number(e, path, "y", m.y, true) ||
                !number(e, path, "ancho", m.ancho, true) || !number(e, path, "alto", m.alto, true))
                return false;
            unknownFields(e, path, {"tipo", "fx", "x", "y", "ancho", "alto"});
            out.push_back(std::move(m));
        }
        return true;
    }

  private:
    // A reference, not a copy: the string given to the constructor must outlive the Reader.
    const std::string& file_;
};

// Records by the file they were read from, as it was then (size and time of the last write):
// another folder or a rewritten file is read again. Records are never replaced, so the
// pointers handed out stay valid until olvidaNiveles.
struct Leido {
    std::string ruta;
    std::uintmax_t tam = 0;
    std::filesystem::file_time_type escrito;
    bool operator==(const Leido&) const = default;
};
struct HashLeido {
    size_t operator()(const Leido& l) const {
        // The write time is left out, which is allowed: equal keys still hash alike, and two
        // versions of a file that differ only in time are told apart by operator==. The product
        // may wrap, as unsigned arithmetic does.
        return std::hash<std::string>{}(l.ruta) ^ (l.tam * 0x9e3779b97f4a7c15ull);
    }
};
std::unordered_map<Leido, std::unique_ptr<LevelData>, HashLeido>& cache() {
    static std::unordered_map<Leido, std::unique_ptr<LevelData>, HashLeido> c;
    return c;
}

// buscaNivel joins the name to its folders, and a separator in it would lead to some other folder.
// ".." is refused anywhere, so "a..b" fails too, while a single dot passes.
bool plainName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos &&
           n.find("..") == std::string::npos;
}

} // namespace

std::vector<Placement>& LevelData::scroll(int capa) {
    switch (capa) {
    case 0:
        return scroll0;
    case 1:
        return scroll1;
    case 2:
        return scroll2;
    case 3:
        return scroll3;
    case 4:
        return scroll4;
    case 5:
        return scroll5;
    }
    throw std::out_of_range("LevelData::scroll: no layer " + std::to_string(capa));
}

const std::vector<Placement>& LevelData::scroll(int capa) const {
    // Casting const away is allowed here because the other overload only picks a member and
    // changes nothing; the result is const again on return.
    return const_cast<LevelData*>(this)->scroll(capa);
}

std::string LevelError::text() const {
    std::string s = "level " + file;
    if (!field.empty()) s += ": field " + field;
    return s + ": " + message;
}

void ordena(LevelData& nivel) {
    // A second pass would number the entries by their sorted places, losing the stored draw order,
    // and append another marker.
    if (nivel.ordenado) return;
    for (auto* lista : {&nivel.scroll3, &nivel.scroll4}) {
        // Numbered before sorting, since z has to keep the stored order. Stored x of 300, 100, 200
        // get z -1, -2, -3 and end up as 100 (-2), 200 (-3), 300 (-1), followed by the marker.
        for (size_t i = 0; i < lista->size(); ++i)
            (*lista)[i].z = -static_cast<int>(i + 1);
        std::stable_sort(lista->begin(), lista->end(),
                         [](const Placement& a, const Placement& b) { return a.x < b.x; });
        Placement fin;
        fin.x = FIN_X;
        fin.z = FIN_Z;
        lista->push_back(fin);
    }
    nivel.ordenado = true;
}

std::optional<LevelError> parseLevelData(const std::string& text, const std::string& file, LevelData& out) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // parse_error, and out_of_range for a number no double holds (1e999).
        return LevelError{file, "", std::string("not valid JSON: ") + e.what()};
    }
    Reader r(file);
    if (!doc.is_object()) {
        r.fail("", "must hold one JSON object, found " + std::string(doc.type_name()));
        return r.error;
    }
    // Filled apart from `out`, which is assigned only at the end: on any error the caller's record
    // is left as it was.
    LevelData d;
    bool ok = r.boolean(doc, "", "infinite", d.infinite) &&
              r.boolean(doc, "", "scroll5loop", d.scroll5loop) && r.number(doc, "", "vel1", d.vel1, true) &&
              r.number(doc, "", "vel2", d.vel2, true) && r.number(doc, "", "vel34", d.vel34, true) &&
              r.number(doc, "", "vel5", d.vel5, true);
    if (ok) {
        auto it = doc.find("fx");
        // Absent, null and an empty text all mean no ambient effect and leave d.fx unset; any
        // other type is an error.
        if (it != doc.end() && !it->is_null()) {
            if (!it->is_string()) {
                ok = r.fail("fx", "must be a text (the ambient effect) or absent, found " +
                                      std::string(it->type_name()));
            } else if (!it->get<std::string>().empty()) {
                d.fx = it->get<std::string>();
            }
        }
    }
    // `ok` is tested before each layer, so the first bad list ends the loop and the masks are not
    // read either.
    for (int capa = 0; ok && capa < 6; ++capa)
        ok = r.placements(doc, capa, d.scroll(capa));
    if (ok) ok = r.masks(doc, d.mask);
    if (!ok) return r.error;
    // Reached only by a record that has passed, so a rejected one logs no warnings about its
    // top-level fields.
    r.unknownFields(doc, "",
                    {"infinite", "scroll5loop", "vel1", "vel2", "vel34", "vel5", "fx", "scroll0", "scroll1",
                     "scroll2", "scroll3", "scroll4", "scroll5", "mask"});
    out = std::move(d);
    return std::nullopt;
}

std::optional<std::filesystem::path> buscaNivel(const std::string& nombre) {
    if (!plainName(nombre)) return std::nullopt;
    // The first folder that has the file wins. The player's folders come last, so a player's level
    // cannot take the place of one with the same name in the folders before them.
    std::vector<std::filesystem::path> dirs = sesion().PATHS.levelDirs;
    dirs.push_back(sesion().PATHS.data / "levels");
    dirs.insert(dirs.end(), sesion().PATHS.playerLevelDirs.begin(), sesion().PATHS.playerLevelDirs.end());
    for (const auto& dir : dirs) {
        std::error_code ec;
        auto path = dir / (nombre + ".json");
        // Paths are compared as written, not resolved. They match because both this search and the
        // start-up check start from the same folder entry and add the file name. A rejected file
        // is only skipped, so a later folder can still supply the name.
        if (std::find(sesion().PATHS.badLevels.begin(), sesion().PATHS.badLevels.end(), path) !=
            sesion().PATHS.badLevels.end())
            continue;
        // With an error code the test gives false for a missing file or folder instead of
        // throwing.
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

void revisaNivelesDelJugador() {
    namespace fs = std::filesystem;
    constexpr std::uintmax_t kMax = 8u << 20; // far above any level the tools make
    for (const auto& dir : sesion().PATHS.playerLevelDirs) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        // Only the folder's direct entries are listed, not those of its subfolders.
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // Directory order is unspecified; sorting makes the log come out in the same order each
        // time.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            auto malo = [&](const std::string& por) {
                engine::logWarn("levels: " + f.filename().string() + " in " + dir.string() + " " + por +
                                "; skipped");
                sesion().PATHS.badLevels.push_back(f);
            };
            if (!fs::is_regular_file(f, ec)) {
                malo("is not a regular file");
                continue;
            }
            // A failed size query returns the largest value of its type, so such a file is turned
            // away here too, before it is read into memory.
            if (fs::file_size(f, ec) > kMax) {
                malo("is larger than 8 MiB");
                continue;
            }
            std::ifstream in(f, std::ios::binary);
            std::stringstream buf;
            buf << in.rdbuf();
            // Used only for the check and then dropped; dameNivel reads the file again when the
            // level is asked for.
            LevelData d;
            if (!in)
                malo("cannot be read");
            else if (auto err = parseLevelData(buf.str(), f.string(), d))
                malo("is not a level: " + err->text());
            else
                engine::logInfo("levels: the player's " + f.stem().string() + " from " + dir.string());
        }
    }
}

LevelResult dameNivel(const std::string& nombre) {
    auto fail = [&](LevelError e) {
        engine::logError(e.text());
        return LevelResult(std::move(e));
    };
    // buscaNivel makes the same test, but its nullopt would not tell a malformed name from a level
    // that is not there.
    if (!plainName(nombre)) return fail({nombre, "", "not a level name"});
    auto path = buscaNivel(nombre);
    if (!path) {
        std::string where;
        for (const auto& d : sesion().PATHS.levelDirs)
            where += d.string() + ", ";
        where += (sesion().PATHS.data / "levels").string();
        return fail({nombre + ".json", "", "no such level in " + where});
    }
    const std::string file = path->string();
    std::error_code ec;
    // Taken before the file is read. If it is rewritten in between, the record is stored under the
    // older stamp, and the next call sees the newer one and reads again.
    Leido leido{file, std::filesystem::file_size(*path, ec), std::filesystem::last_write_time(*path, ec)};
    auto& c = cache();
    // A hit returns the very object given out before, including any preparation by ordena. Records
    // of earlier versions of the file stay in the cache beside the new one.
    if (auto it = c.find(leido); it != c.end()) return it->second.get();
    engine::ReadResult in = engine::readFileBounded(*path, kMaxLevelBytes);
    if (!in) return fail({file, "", "cannot be read: " + in.error});

    auto nivel = std::make_unique<LevelData>();
    if (auto err = parseLevelData(in.data, file, *nivel)) return fail(std::move(*err));
    // Set after parsing because parseLevelData replaces the whole record, which would wipe a
    // fingerprint stored earlier.
    nivel->huella = huellaDe(in.data);
    engine::logInfo("level " + nombre + " loaded from " + file);
    // Taken before the unique_ptr is moved into the cache, which leaves `nivel` null; the record
    // itself does not move, so the address holds.
    LevelData* p = nivel.get();
    c.emplace(std::move(leido), std::move(nivel));
    return p;
}

void olvidaNiveles() {
    // Frees the records, so pointers from earlier dameNivel calls dangle afterwards, including the
    // one a built Nivel keeps until its elimina.
    cache().clear();
}

} // namespace bolimo
