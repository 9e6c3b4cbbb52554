#pragma once
// Reads back the PNGs the tests make, through stb_image.
#include <optional>
#include <string>
#include <vector>

namespace test {

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bytes;  // row after row, `channels` bytes a pixel
};

// The picture at `path` converted to `channels` (3 = RGB, 4 = RGBA), or none
// when it cannot be read.
std::optional<PngPixels> ReadPng(const std::string& path, int channels);

}  // namespace test
