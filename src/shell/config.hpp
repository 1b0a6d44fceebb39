#pragma once
// The settings file "config.txt": the chosen character, sound, vibration, launch count and
// rated flag, one value per line. The globals are the live copy; the file is a snapshot
// written whenever start-up or the menus call save().
#include "engine/files.hpp"

#include <string>

namespace bolimo {

class Config {
  public:
    static constexpr const char* FILE_NAME = "config.txt";
    // Seven short lines; anything much larger is not this file.
    static constexpr size_t kMaxBytes = 64 * 1024;

    // `files` is the documents folder; it must outlive this object.
    explicit Config(engine::Files& files) : files_(files) {}

    // Reads the file into PERSONAJE, SONIDO, VIBRACION, PARTIDAS, VALORADO and the line 6
    // flag. A missing file is created with the defaults, which the globals then take. A file
    // that is there but cannot be read also gives the defaults, and is never written over.
    void load();
    // Writes the seven lines from the globals, replacing the whole file atomically.
    // Returns false (logged) when the file could not be written; the old file then stays.
    bool save();

    // The unnamed flag of line 6; line 7 is always written with its value.
    bool flag6() const { return flag6_; }

    // The text save() writes for the current globals.
    std::string contenido() const;

  private:
    engine::Files& files_;
    bool flag6_ = false;
    bool protegido_ = false; // the file could not be read: keep it untouched
};

} // namespace bolimo
