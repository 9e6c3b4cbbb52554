// stb_image lives here alone: its implementation warns under our flags.
#include "tests/render/PngRead.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace test {

// The buffer belongs to stb_image, so the pixels are copied into the vector before it is freed.
std::optional<PngPixels> ReadPng(const std::string& path, int channels) {
  PngPixels p;
  int inFile = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &inFile, channels);
  if (!data) return std::nullopt;
  // The size follows the requested channels, not the file's own count in `inFile`, because
  // stb_image has already converted the data: 450 x 800 with 4 channels is 1,440,000 bytes.
  p.bytes.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) *
                                  static_cast<std::size_t>(channels));
  stbi_image_free(data);
  return p;
}

}  // namespace test
