#pragma once
// A sound as the game holds it: the bytes of its WAV file and what the file's
// header says about them. Reading the header here (rather than in a backend)
// lets every backend, the silent one included, answer a clip's length; a
// backend that plays decodes the bytes its own way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SampleFormat : std::uint8_t { Int, Float };

struct WavFormat {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  SampleFormat format = SampleFormat::Int;
  std::uint64_t frames = 0;  // samples per channel
};

class AudioClip {
 public:
  // Reads a RIFF/WAVE file held in memory: PCM at 8, 16, 24 or 32 bits, or
  // 32-bit float, in 1 to 8 channels. Nullptr when it is not one, with the
  // reason in `error` ("no data chunk").
  static std::shared_ptr<const AudioClip> FromWav(std::string name, std::vector<std::uint8_t> bytes,
                                                  std::string* error = nullptr);

  AudioClip(std::string name, std::vector<std::uint8_t> bytes, WavFormat format);

  const std::string& Name() const { return name_; }
  const WavFormat& Format() const { return format_; }
  // Seconds of sound.
  double Length() const;
  // The whole file, as read (a backend decodes it from here).
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::string name_;
  std::vector<std::uint8_t> bytes_;
  WavFormat format_;
};

}  // namespace engine
