/*
 * Turns a Repeticion into a compact byte string and back, and supplies the hash and the base64
 * text that go with that form. Writing appends the fields through Escritor and closes with a hash
 * of the bytes so far. Reading checks size, magic and hash first, then takes the fields through
 * Lector in the order they were written, so codifica and decodifica have to change together.
 * Lector remembers its first error, which lets decodifica test for failure at chosen points
 * instead of after each field.
 */
#include "online/repeticion.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace bolimo {
namespace {

// "BNRP", the format, the header, the events, then a 64-bit FNV-1a of all that came before.
constexpr char MAGIA[4] = {'B', 'N', 'R', 'P'};
constexpr uint64_t FNV_BASE = 0xcbf29ce484222325ULL, FNV_PRIMO = 0x100000001b3ULL;

// The xor comes before the multiplication, which is what makes this the 1a variant, and the
// product wraps modulo 2^64. Empty input gives FNV_BASE. Both the stored checksum and huellaDe
// rest on this result, so a change here makes existing replays unreadable.
uint64_t fnv(std::string_view b) {
    uint64_t h = FNV_BASE;
    for (unsigned char c : b) {
        h ^= c;
        h *= FNV_PRIMO;
    }
    return h;
}

class Escritor {
  public:
    void byte(uint8_t b) { s_.push_back(static_cast<char>(b)); }
    // Seven bits per byte, lowest group first, with the top bit set while more follow: 300 becomes
    // 0xAC 0x02. Zero is still written as one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<uint8_t>(v));
    }
    // Zigzag folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Without it -1 would take ten bytes.
    void svarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void fijo64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void real(double d) { fijo64(std::bit_cast<uint64_t>(d)); }
    void texto(const std::string& t) {
        varint(t.size());
        s_ += t;
    }
    std::string& bytes() { return s_; }

  private:
    std::string s_;
};

// Reads over a view it does not own, so the bytes must outlive it. After a failure the reads still
// return a value, often zero, and callers must look at fallo() before using it. Only the first
// message is kept, since later ones can be mere consequences of it.
class Lector {
  public:
    explicit Lector(std::string_view b) : b_(b) {}
    bool fallo() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void falla(const std::string& e) {
        if (error_.empty()) error_ = e;
    }
    size_t pos() const { return p_; }

    uint8_t byte(const char* que) {
        if (p_ >= b_.size()) {
            falla(std::string("cut short in ") + que);
            return 0;
        }
        return static_cast<uint8_t>(b_[p_++]);
    }
    uint64_t varint(const char* que) {
        uint64_t v = 0;
        // Ten bytes at most, with shifts 0 to 63. A tenth byte that still announces another is
        // refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t c = byte(que);
            if (fallo()) return 0;
            v |= static_cast<uint64_t>(c & 0x7f) << shift;
            if (!(c & 0x80)) return v;
        }
        falla(std::string("overlong number in ") + que);
        return 0;
    }
    // Undoes the zigzag: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
    int64_t svarint(const char* que) {
        const uint64_t u = varint(que);
        return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    }
    uint64_t fijo64(const char* que) {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(byte(que)) << (8 * i);
        return v;
    }
    double real(const char* que) {
        const double d = std::bit_cast<double>(fijo64(que));
        // NaN has to be refused here because a range test such as abs(x) > 100000 is false for it
        // and would let it through.
        if (!fallo() && !std::isfinite(d)) falla(std::string("not a finite number in ") + que);
        return d;
    }
    // Printable ASCII only, at most MAX_TEXTO bytes.
    std::string texto(const char* que) {
        const uint64_t n = varint(que);
        if (fallo()) return {};
        if (n > Repeticion::MAX_TEXTO) {
            falla(std::string(que) + " is too long");
            return {};
        }
        // p_ never passes the end of the view, so this subtraction cannot wrap.
        if (n > b_.size() - p_) {
            falla(std::string("cut short in ") + que);
            return {};
        }
        std::string t(b_.substr(p_, n));
        p_ += n;
        for (char c : t)
            if (c < 0x20 || c > 0x7e) {
                falla(std::string(que) + " holds a character that is not printable");
                return {};
            }
        return t;
    }
    // The cast to 32 bits may cut a value already found out of range, so the result counts only
    // while fallo() is false. The limits passed in must themselves fit in int32_t.
    int32_t entero(const char* que, int64_t lo, int64_t hi) {
        const int64_t v = svarint(que);
        if (!fallo() && (v < lo || v > hi)) falla(std::string(que) + " is out of range");
        return static_cast<int32_t>(v);
    }

  private:
    std::string_view b_;
    size_t p_ = 0;
    std::string error_;
};

bool esPad(const std::string& s) {
    return s.size() == 13 && s.find_first_not_of("01") == std::string::npos;
}

} // namespace

// Digits are filled from the right and small hashes keep their leading zeros, so the length is 16
// for any input.
std::string huellaDe(std::string_view bytes) {
    static const char* hex = "0123456789abcdef";
    uint64_t h = fnv(bytes);
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[static_cast<size_t>(i)] = hex[h & 0xf];
    return out;
}

std::string aBase64(std::string_view b) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((b.size() + 2) / 3 * 4);
    size_t i = 0;
    auto c = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(b[k])); };
    for (; i + 2 < b.size(); i += 3) {
        const unsigned v = (c(i) << 16) | (c(i + 1) << 8) | c(i + 2);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
    }
    // One byte left over: 'A' (0x41) gives v = 0x410000, indices 16 and 16, hence "QQ==". Two
    // bytes left give three characters and one '='.
    if (i + 1 == b.size()) {
        const unsigned v = c(i) << 16;
        out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == b.size()) {
        const unsigned v = (c(i) << 16) | (c(i + 1) << 8);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
    }
    return out;
}

// Collects six bits per character and emits a byte whenever eight are waiting. "QQ==" gives 16 and
// 16, v = 1040, and 1040 >> 4 = 65, which is 'A'. Empty input gives an empty string, not nullopt;
// line breaks are refused like other foreign characters.
std::optional<std::string> deBase64(std::string_view in) {
    if (in.size() % 4 != 0) return std::nullopt;
    auto valor = [](char ch) -> int {
        if (ch >= 'A' && ch <= 'Z') return ch - 'A';
        if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
        if (ch >= '0' && ch <= '9') return ch - '0' + 52;
        if (ch == '+') return 62;
        if (ch == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(in.size() / 4 * 3);
    unsigned v = 0;
    int bits = 0;
    size_t relleno = 0;
    for (char ch : in) {
        if (ch == '=') {
            ++relleno;
            continue;
        }
        if (relleno) return std::nullopt; // data after the padding
        const int d = valor(ch);
        if (d < 0) return std::nullopt;
        // Old bits fall off the top of v on long input. That is well defined for an unsigned, and
        // only the lowest bits, those still waiting, are read.
        v = (v << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((v >> bits) & 0xff));
        }
    }
    if (relleno > 2) return std::nullopt;
    return out;
}

std::string ficheroMejorRun(const std::string& nivel) {
    return "mejor_" + nivel + ".bnr";
}

std::string codifica(const Repeticion& r) {
    Escritor w;
    for (char c : MAGIA)
        w.byte(static_cast<uint8_t>(c));
    w.byte(static_cast<uint8_t>(Repeticion::FORMATO & 0xff));
    w.byte(static_cast<uint8_t>(Repeticion::FORMATO >> 8));
    w.texto(r.version);
    w.varint(r.semilla);
    w.texto(r.build);
    w.byte(r.inmune ? 1 : 0);
    w.texto(r.personaje);
    w.texto(r.nivel);
    w.svarint(r.trofeo);
    w.texto(r.huella);
    w.real(r.ang);
    w.svarint(r.frames);
    w.svarint(r.puntos);
    w.varint(r.eventos.size());
    int32_t anterior = 0;
    for (const auto& e : r.eventos) {
        // Frames go out as distances from the previous event, which keeps the numbers short: 10,
        // 12, 12 are written 10, 2, 0. The events must already be in frame order, as a negative
        // distance would become a huge unsigned number.
        w.varint(static_cast<uint64_t>(e.frame - anterior));
        anterior = e.frame;
        w.byte(static_cast<uint8_t>(e.tipo));
        if (e.tipo == EventoRepeticion::Tipo::Pad) {
            unsigned bits = 0;
            // Character i becomes bit i, so "1010000000000" is 1 + 4 = 5.
            for (size_t i = 0; i < 13 && i < e.pad.size(); ++i)
                if (e.pad[i] == '1') bits |= 1u << i;
            w.varint(bits);
        } else {
            w.byte(e.fase);
            w.svarint(e.id);
            w.real(e.x);
            w.real(e.y);
        }
    }
    w.varint(r.fantasma.size());
    int64_t px = 0, py = 0;
    for (const auto& f : r.fantasma) {
        // Places are rounded to eighths first and the differences taken between rounded values, so
        // the rounding error does not add up along the path. An x of 100.3 then 101.0 gives 802
        // and 808, is written as 802 and 6, and reads back as 100.25 and 101.
        const int64_t x = std::llround(f.x * 8), y = std::llround(f.y * 8);
        w.svarint(x - px);
        w.svarint(y - py);
        w.varint(static_cast<uint64_t>(std::max(0, f.cuadro)));
        px = x, py = y;
    }
    // Taken before the eight checksum bytes are appended; it covers the magic and the format too.
    const uint64_t suma = fnv(w.bytes());
    w.fijo64(suma);
    return std::move(w.bytes());
}

std::optional<Repeticion> decodifica(std::string_view bytes, std::string& error) {
    auto mal = [&](const std::string& e) -> std::optional<Repeticion> {
        error = "not a sound replay: " + e;
        return std::nullopt;
    };
    if (bytes.size() > Repeticion::MAX_BYTES)
        return mal("larger than " + std::to_string(Repeticion::MAX_BYTES) + " bytes");
    if (bytes.size() < sizeof(MAGIA) + 2 + 8 || std::memcmp(bytes.data(), MAGIA, sizeof(MAGIA)) != 0)
        return mal("it does not start as one");
    const std::string_view cuerpo = bytes.substr(0, bytes.size() - 8);
    Lector cola(bytes.substr(bytes.size() - 8));
    if (cola.fijo64("checksum") != fnv(cuerpo)) return mal("its checksum does not match (damaged file)");

    Lector in(cuerpo.substr(sizeof(MAGIA)));
    // Read in a statement of its own because the order in which the operands of | are evaluated is
    // unspecified, and the low byte has to come first.
    const uint16_t formatoBajo = in.byte("format");
    const uint16_t formato = static_cast<uint16_t>(formatoBajo | (in.byte("format") << 8));
    if (formato != Repeticion::FORMATO)
        return mal("format " + std::to_string(formato) + ", this game reads format " +
                   std::to_string(Repeticion::FORMATO));
    Repeticion r;
    r.version = in.texto("version");
    r.semilla = in.varint("seed");
    r.build = in.texto("build");
    const uint8_t flags = in.byte("flags");
    if (flags > 1) in.falla("unknown flags");
    r.inmune = flags & 1;
    r.personaje = in.texto("character");
    r.nivel = in.texto("level");
    r.trofeo = in.entero("relic", -6, 6);
    r.huella = in.texto("level fingerprint");
    r.ang = in.real("angle");
    r.frames = in.entero("length", 0, Repeticion::MAX_FRAMES);
    r.puntos = in.entero("score", -1000000000, 1000000000);
    const uint64_t n = in.varint("event count");
    // A failure in the header is reported here, ahead of the tests below, which would otherwise
    // blame an empty build or level name.
    if (in.fallo()) return mal(in.error());
    if (r.build != "console" && r.build != "console-std" && r.build != "phone" && r.build != "tablet")
        return mal("unknown build '" + r.build + "'");
    if (r.nivel.empty()) return mal("no level name");
    if (n > Repeticion::MAX_EVENTOS) return mal("too many events");
    // Every event takes at least three bytes: a count larger than the rest cannot be true.
    const size_t resto = cuerpo.size() - sizeof(MAGIA) - in.pos();
    if (n > resto / 3) return mal("cut short in the events");
    r.eventos.reserve(n);
    int64_t frame = 0;
    for (uint64_t i = 0; i < n && !in.fallo(); ++i) {
        EventoRepeticion e;
        frame += static_cast<int64_t>(in.varint("event frame"));
        if (frame > r.frames) {
            in.falla("an event lies after the run's end");
            break;
        }
        e.frame = static_cast<int32_t>(frame);
        const uint8_t tipo = in.byte("event kind");
        if (tipo == 0) {
            e.tipo = EventoRepeticion::Tipo::Pad;
            const uint64_t bits = in.varint("controller string");
            if (bits >= (1u << 13)) in.falla("controller string with more than 13 buttons");
            e.pad.assign(13, '0');
            for (size_t b = 0; b < 13; ++b)
                if (bits & (1u << b)) e.pad[b] = '1';
        } else if (tipo == 1) {
            e.tipo = EventoRepeticion::Tipo::Toque;
            e.fase = in.byte("touch phase");
            if (e.fase > 3) in.falla("unknown touch phase");
            e.id = in.entero("finger", 0, 1000000);
            e.x = in.real("touch x");
            e.y = in.real("touch y");
            if (std::abs(e.x) > 100000 || std::abs(e.y) > 100000) in.falla("touch far off the screen");
        } else {
            in.falla("unknown event kind");
        }
        r.eventos.push_back(std::move(e));
    }
    if (in.fallo()) return mal(in.error());
    const uint64_t pasos = in.varint("ghost length");
    // One step for frame 0 and one for each frame after it, hence the + 1.
    if (!in.fallo() && pasos > static_cast<uint64_t>(r.frames) + 1)
        in.falla("the ghost is longer than the run");
    if (!in.fallo() && pasos > (cuerpo.size() - sizeof(MAGIA) - in.pos()) / 3)
        in.falla("cut short in the ghost");
    int64_t px = 0, py = 0;
    for (uint64_t i = 0; i < pasos && !in.fallo(); ++i) {
        // Each step and each place stays within the level, so no sum can overflow.
        constexpr int64_t LEJOS = 8LL * 100000000;
        const int64_t dx = in.svarint("ghost x"), dy = in.svarint("ghost y");
        const uint64_t cuadro = in.varint("ghost frame");
        if (dx < -LEJOS || dx > LEJOS || dy < -LEJOS || dy > LEJOS || cuadro > 10000) {
            in.falla("the ghost leaves the level");
            break;
        }
        px += dx;
        py += dy;
        if (px < -LEJOS || px > LEJOS || py < -LEJOS || py > LEJOS) {
            in.falla("the ghost leaves the level");
            break;
        }
        r.fantasma.push_back(
            {static_cast<double>(px) / 8, static_cast<double>(py) / 8, static_cast<int>(cuadro)});
    }
    if (in.fallo()) return mal(in.error());
    // Reading must end exactly where the checksum begins, so a field added to the writer alone is
    // noticed here at the latest.
    if (in.pos() != cuerpo.size() - sizeof(MAGIA)) return mal("bytes left over after the ghost");
    for (const auto& e : r.eventos)
        if (e.tipo == EventoRepeticion::Tipo::Pad && !esPad(e.pad)) return mal("bad controller string");
    return r;
}

} // namespace bolimo
