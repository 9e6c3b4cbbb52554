#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
bool Tag(const std::uint8_t* p, std::string_view tag) { return std::string_view(reinterpret_cast<const char*>(p), 4) == tag; }

std::shared_ptr<const AudioClip> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

// The "fmt " chunk's fields that decide how to read the samples.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, WavFormat& out, std::string& why) {
  if (size < 16) {
    why = "format chunk too short";
    return false;
  }
  std::uint16_t tag = U16(p);
  out.channels = U16(p + 2);
  out.sampleRate = static_cast<int>(U32(p + 4));
  out.bitsPerSample = U16(p + 14);
  if (tag == kFormatExtensible) {
    // The real format is the first two bytes of the sub-format GUID.
    if (size < 40) {
      why = "extensible format chunk too short";
      return false;
    }
    tag = U16(p + 24);
  }
  if (tag == kFormatPcm) {
    out.format = SampleFormat::Int;
    if (out.bitsPerSample != 8 && out.bitsPerSample != 16 && out.bitsPerSample != 24 && out.bitsPerSample != 32) {
      why = "unsupported sample size " + std::to_string(out.bitsPerSample);
      return false;
    }
  } else if (tag == kFormatFloat) {
    out.format = SampleFormat::Float;
    if (out.bitsPerSample != 32) {
      why = "unsupported float sample size " + std::to_string(out.bitsPerSample);
      return false;
    }
  } else {
    why = "not PCM (format " + std::to_string(tag) + ")";
    return false;
  }
  if (out.channels < 1 || out.channels > 8) {
    why = "unsupported channel count " + std::to_string(out.channels);
    return false;
  }
  if (out.sampleRate <= 0) {
    why = "no sample rate";
    return false;
  }
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes, WavFormat format)
    : name_(std::move(name)), bytes_(std::move(bytes)), format_(format) {}

double AudioClip::Length() const {
  return static_cast<double>(format_.frames) / static_cast<double>(format_.sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::vector<std::uint8_t> bytes,
                                                    std::string* error) {
  const std::size_t n = bytes.size();
  const std::uint8_t* b = bytes.data();
  if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) return Fail(error, "not a RIFF/WAVE file");
  WavFormat format;
  bool haveFormat = false;
  // Chunks follow one another, each padded to an even size; anything but
  // the format and the data (lists, cue points) is passed over.
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = U32(b + at + 4);
    const std::size_t body = at + 8;
    if (Tag(b + at, "fmt ")) {
      if (size > n - body) return Fail(error, "format chunk runs past the end");
      std::string why;
      if (!ReadFormat(b + body, size, format, why)) return Fail(error, why);
      haveFormat = true;
    } else if (Tag(b + at, "data")) {
      if (!haveFormat) return Fail(error, "data before the format chunk");
      // A writer that never came back to fill in the size leaves it too
      // large; the samples that are there still count.
      const std::size_t have = std::min<std::size_t>(size, n - body);
      const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * (format.bitsPerSample / 8);
      format.frames = have / frameBytes;
      return std::make_shared<const AudioClip>(std::move(name), std::move(bytes), format);
    }
    if (size > n - body) break;
    at = body + size + (size & 1u);
  }
  return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace engine
