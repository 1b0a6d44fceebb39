#pragma once
// What was made of read-only data files (level records, animation tables), shared by every
// game of the process. An entry is the file as it was read (its path, size and time of the
// last write): it is filled once, under the lock, and never changed or dropped after, so
// games on other threads read it safely; a rewritten file is read again as a new entry.
// Each game copies what it changes (a record it prepares) into its own state.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace bolimo {

// A file as it is on disk now.
struct Sello {
    std::string ruta;
    std::uintmax_t tam = 0;
    std::filesystem::file_time_type escrito;
    bool operator==(const Sello&) const = default;

    // nullopt when the file cannot be looked at.
    static std::optional<Sello> de(const std::filesystem::path& ruta) {
        std::error_code ec, ec2;
        Sello s{ruta.string(), std::filesystem::file_size(ruta, ec),
                std::filesystem::last_write_time(ruta, ec2)};
        if (ec || ec2) return std::nullopt;
        return s;
    }
};

struct HashSello {
    size_t operator()(const Sello& s) const {
        return std::hash<std::string>{}(s.ruta) ^ (s.tam * 0x9e3779b97f4a7c15ull);
    }
};

template <class T> class Leidos {
  public:
    std::shared_ptr<const T> busca(const Sello& s) const {
        std::lock_guard l(m_);
        auto it = mapa_.find(s);
        return it == mapa_.end() ? nullptr : it->second;
    }
    // Keeps `valor` for `s`; when another thread kept one first, that one stays and is returned.
    std::shared_ptr<const T> pon(const Sello& s, T valor) {
        auto nuevo = std::make_shared<const T>(std::move(valor));
        std::lock_guard l(m_);
        return mapa_.try_emplace(s, std::move(nuevo)).first->second;
    }

    // What file `ruta` makes as it is now: the value kept for it, else what `haz(ruta)` makes
    // of it, kept when the file could be looked at. nullptr when `haz` could not (nullopt;
    // nothing is kept, so the next game tries again).
    template <class F> std::shared_ptr<const T> lee(const std::filesystem::path& ruta, F&& haz) {
        const std::optional<Sello> sello = Sello::de(ruta);
        if (sello)
            if (auto hecho = busca(*sello)) return hecho;
        std::optional<T> valor = haz(ruta);
        if (!valor) return nullptr;
        return sello ? pon(*sello, std::move(*valor)) : std::make_shared<const T>(std::move(*valor));
    }

  private:
    mutable std::mutex m_;
    std::unordered_map<Sello, std::shared_ptr<const T>, HashSello> mapa_;
};

} // namespace bolimo
