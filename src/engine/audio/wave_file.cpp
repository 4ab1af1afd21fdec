/*
 * Walks the chunks of a RIFF file and copies its format and sample frames into a new, minimal
 * file. The format has to come before the samples, because their length is judged in frames of
 * that format. Other chunks are stepped over and dropped, and the first data chunk ends the walk.
 * The lengths in the result are computed afresh rather than carried over.
 */
#include "engine/audio/wave_file.h"

#include <array>
#include <cstdint>

#include "engine/base/byte_order.h"

namespace vorn {
namespace {

constexpr size_t kHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFormatBytes = 16;
constexpr uint32_t kWholeSamples = 1;
constexpr uint32_t kFloatSamples = 3;
constexpr uint32_t kMostChannels = 8;
constexpr uint32_t kLowestRate = 8'000;
constexpr uint32_t kHighestRate = 384'000;
/// The mixer reads a file through a length of type int.
constexpr uint64_t kMostDataBytes = uint64_t{1} << 30;

struct Format {
  uint32_t encoding = 0, channels = 0, rate = 0, bits = 0;

  // One sample on every channel: 16-bit stereo gives 2 * (16 / 8) = 4. It can be 0 for a bad
  // format, so divide by it only once `IsPlayable` has passed.
  uint32_t FrameBytes() const { return channels * (bits / 8); }

  bool IsPlayable() const {
    const bool wholeBits = encoding == kWholeSamples && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatBits = encoding == kFloatSamples && bits == 32;
    return (wholeBits || floatBits) && channels >= 1 && channels <= kMostChannels && rate >= kLowestRate &&
           rate <= kHighestRate;
  }
};

std::string little(uint64_t value, int bytes) {
  std::string text;
  for (int byte = 0; byte < bytes; ++byte) text += static_cast<char>(value >> (8 * byte));
  return text;
}

std::string rewritten(const Format& format, std::string_view frames) {
  const std::string description = little(format.encoding, 2) + little(format.channels, 2) + little(format.rate, 4) +
                                  little(uint64_t{format.rate} * format.FrameBytes(), 4) +
                                  little(format.FrameBytes(), 2) + little(format.bits, 2);
  // The RIFF length counts what follows its own field: 4 for "WAVE", 8 + 16 for the format, 8 for
  // the data header and then the samples, so 36 plus their size.
  const size_t riffBytes = 4 + kChunkHeaderBytes + kFormatBytes + kChunkHeaderBytes + frames.size();
  return "RIFF" + little(riffBytes, 4) + "WAVE" + "fmt " + little(kFormatBytes, 4) + description + "data" +
         little(frames.size(), 4) + std::string(frames);
}

}  // namespace

std::optional<std::string> WaveFile::Checked(std::string_view file) {
  if (file.size() < kHeaderBytes || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<Format> format;
  // `at` never passes the end of the file here, so the unsigned subtraction cannot wrap.
  for (size_t at = kHeaderBytes; file.size() - at >= kChunkHeaderBytes;) {
    const std::string_view id = file.substr(at, 4);
    const uint64_t length = LittleEndian(file, at + 4, 4);
    const size_t body = at + kChunkHeaderBytes;
    // Compared with what is left after the chunk's header, so the reads below stay inside the
    // chunk.
    if (length > file.size() - body) return std::nullopt;
    if (id == "fmt ") {
      if (format || length < kFormatBytes) return std::nullopt;
      format = Format{.encoding = static_cast<uint32_t>(LittleEndian(file, body, 2)),
                      .channels = static_cast<uint32_t>(LittleEndian(file, body + 2, 2)),
                      .rate = static_cast<uint32_t>(LittleEndian(file, body + 4, 4)),
                      .bits = static_cast<uint32_t>(LittleEndian(file, body + 14, 2))};
      // The stated frame size must match packed samples: 24-bit stereo has to say 6, and 8 is
      // refused.
      if (!format->IsPlayable() || LittleEndian(file, body + 12, 2) != format->FrameBytes()) return std::nullopt;
    } else if (id == "data") {
      if (!format) return std::nullopt;
      // The division drops a partial last frame: 10 bytes at 4 a frame keep 2 frames, or 8 bytes.
      const uint64_t frames = length / format->FrameBytes();
      const bool tooLong = static_cast<double>(frames) / format->rate > kMaxSeconds;
      // The byte limit is needed beside the time limit, since 600 seconds of eight 32-bit channels
      // at 384 kHz would be over 7 GB.
      if (frames == 0 || tooLong || frames * format->FrameBytes() > kMostDataBytes) return std::nullopt;
      return rewritten(*format, file.substr(body, frames * format->FrameBytes()));
    }
    // A chunk of an odd length is followed by a byte of padding.
    at = body + length + length % 2;
    // An odd last chunk without its padding puts `at` one past the end, which would make the
    // loop's subtraction wrap.
    if (at > file.size()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vorn
