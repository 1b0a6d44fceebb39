// Writing pictures. Output bytes depend only on the pixels (no time stamps, fixed
// compression settings), so two runs give identical files. Failures throw
// std::runtime_error with the file name in the message. Parent folders are created.
//
//   writePng(canvas, path);               // 8-bit RGBA, straight alpha
//   writeJpeg(canvas, path, 88);          // baseline JPEG, quality 1..100, alpha dropped over white
//   Canvas c = readPng(path);             // for tools that compose finished pictures
#pragma once
#include "assetgen/canvas.hpp"

#include <filesystem>

namespace bolimo::assetgen {

void writePng(const Canvas& canvas, const std::filesystem::path& path);
void writeJpeg(const Canvas& canvas, const std::filesystem::path& path, int quality);
Canvas readPng(const std::filesystem::path& path);

} // namespace bolimo::assetgen
