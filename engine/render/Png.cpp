// stb_image_write lives here alone: its implementation warns under our flags.
// It lays out the PNG (rows, filters, chunks); zlib deflates the rows, which
// is quicker than stb's own small deflate and makes files a few times smaller.
#include "engine/render/Renderer.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// The level for screenshots: zlib's default, its usual balance of speed and size.
constexpr int kPngZlibLevel = Z_DEFAULT_COMPRESSION;

// stb's hook: `quality` is its own level setting, ignored for ours. The buffer
// is released with free(), so it comes from malloc().
unsigned char* ZlibCompress(unsigned char* data, int dataLen, int* outLen, int /*quality*/) {
  if (dataLen < 0) return nullptr;
  uLongf size = compressBound(static_cast<uLong>(dataLen));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (!out) return nullptr;
  if (compress2(out, &size, data, static_cast<uLong>(dataLen), kPngZlibLevel) != Z_OK || size > 0x7fffffffu) {
    std::free(out);
    return nullptr;
  }
  *outLen = static_cast<int>(size);
  return out;
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine
