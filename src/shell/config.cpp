#include "shell/config.hpp"

#include "engine/log.hpp"
#include "shell/globals.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace bolimo {
namespace {

using engine::logInfo;
using engine::logWarn;

// Only "\n" ends a line here: a "true\r" written by another editor is not "true".
std::vector<std::string> splitLines(const std::string& s, size_t maxLines) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < s.size() && lines.size() < maxLines) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        lines.emplace_back(s, start, end - start);
        start = end + 1;
    }
    return lines;
}

// A whole launch count; "12" and "12.0" are both 12. Anything else is not a count.
std::optional<int> parseCount(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    long long whole = 0;
    auto [p, ec] = std::from_chars(first, last, whole);
    if (ec == std::errc() && p == last) {
        if (whole < 0 || whole >= INT_MAX) return std::nullopt;
        return static_cast<int>(whole);
    }
    double d = 0;
    auto [q, ec2] = std::from_chars(first, last, d);
    if (ec2 == std::errc() && q == last && std::isfinite(d) && d >= 0 && d < INT_MAX && std::floor(d) == d)
        return static_cast<int>(d);
    return std::nullopt;
}

std::string trimmed(const std::string& s) {
    const char* ws = " \t\r";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

const char* boolText(bool b) {
    return b ? "true" : "false";
}

} // namespace

std::string Config::contenido() const {
    std::string out;
    out += sesion().PERSONAJE + "\n";
    out += std::string(boolText(sesion().SONIDO)) + "\n";
    out += std::string(boolText(sesion().VIBRACION)) + "\n";
    out += std::to_string(sesion().PARTIDAS) + "\n";
    out += std::string(boolText(sesion().VALORADO)) + "\n";
    out += std::string(boolText(flag6_)) + "\n";
    out += std::string(boolText(flag6_)) + "\n";
    return out;
}

void Config::load() {
    const std::string where = (files_.dir() / FILE_NAME).string();
    auto porDefecto = [this] {
        sesion().PERSONAJE = "chica";
        sesion().SONIDO = true;
        sesion().VIBRACION = true;
        sesion().PARTIDAS = 0;
        sesion().VALORADO = false;
        flag6_ = false;
    };
    if (files_.kind(FILE_NAME) == engine::Files::Kind::Other) {
        // A folder, a FIFO or a device in its place: neither read (it could hang the game or
        // never end) nor replaced.
        porDefecto();
        protegido_ = true;
        engine::logError(
            "config: " + where +
            " is not a regular file; using the defaults, leaving it alone and not saving the settings");
        return;
    }
    auto text = files_.readAll(FILE_NAME, kMaxBytes);
    if (!text) {
        porDefecto();
        if (files_.exists(FILE_NAME)) {
            // There but unreadable (the reason is logged): play with the defaults and never
            // write them over the player's file.
            protegido_ = true;
            engine::logError("config: cannot read " + where +
                             "; using the defaults and leaving the file as it is");
            return;
        }
        logInfo(std::string("config: no ") + FILE_NAME + ", writing the defaults");
        save();
        return;
    }
    auto lines = splitLines(*text, 6); // line 7 is never read
    auto line = [&](size_t n) -> const std::string* { return n <= lines.size() ? &lines[n - 1] : nullptr; };
    auto isTrue = [&](size_t n) { return line(n) && *line(n) == "true"; };

    // The rest of the game needs a real character and a whole count, so a damaged line
    // falls back to its default instead of being carried on. Stray blanks around them (a
    // file saved with CRLF) are forgiven; the flags count only an exact "true".
    const std::string personaje = line(1) ? trimmed(*line(1)) : std::string();
    if (personaje == "chica" || personaje == "afro") {
        sesion().PERSONAJE = personaje;
    } else {
        logWarn("config: " + where + " line 1: " +
                (line(1) ? "unknown character \"" + *line(1) + "\"" : "missing") + ", using \"chica\"");
        sesion().PERSONAJE = "chica";
    }
    sesion().SONIDO = isTrue(2);
    sesion().VIBRACION = isTrue(3);
    if (auto count = line(4) ? parseCount(trimmed(*line(4))) : std::nullopt) {
        sesion().PARTIDAS = *count;
    } else {
        logWarn("config: " + where + " line 4: " +
                (line(4) ? "not a launch count \"" + *line(4) + "\"" : "missing") + ", using 0");
        sesion().PARTIDAS = 0;
    }
    sesion().VALORADO = isTrue(5);
    flag6_ = isTrue(6);
    logInfo("config: loaded " + where);
}

bool Config::save() {
    // Said once when the file was read; a second game on a locked folder writes nothing.
    if (protegido_ || files_.readOnly()) return false;
    if (!files_.writeWhole(FILE_NAME, contenido())) {
        engine::logError(std::string("config: could not save ") + FILE_NAME);
        return false;
    }
    logInfo(std::string("config: saved ") + FILE_NAME);
    return true;
}

} // namespace bolimo
