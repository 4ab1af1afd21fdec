/*
 * Packs and unpacks gzip data, finds regular-expression matches by character position, and reads
 * the device's language from the environment. Zip and UnZip each prepare a zlib stream and hand it
 * to drain with the matching step and close functions, so the loop and the error handling exist
 * once.
 */
#include "core/utilities/string_extension.h"

#define ZLIB_CONST
#include <zlib.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>

#include "core/utilities/text.h"

namespace vorn {
namespace {

// Adding 16 to the window bits selects the gzip header and trailer in place of zlib's own wrapper,
// for packing and unpacking alike.
constexpr int kGzipWindow = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

/// Runs all of the input through a prepared stream, and closes it.
std::string drain(z_stream& stream, std::string_view input, int (*step)(z_stream*, int), int (*close)(z_stream*)) {
  stream.next_in = reinterpret_cast<const Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  std::string output;
  int result = Z_OK;
  // A completely filled chunk means more output may be waiting, so the loop goes on: 10000 bytes
  // come out as 4096, 4096 and 1808. If the input is cut short, the step stops with room left in
  // the chunk and without Z_STREAM_END, which ends the loop and leads to the exception below.
  do {
    Bytef chunk[4096];
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    result = step(&stream, Z_FINISH);
    output.append(chunk, stream.next_out);
  } while ((result == Z_OK || result == Z_BUF_ERROR) && stream.avail_out == 0);
  // The stream is closed before the result is checked, so that zlib's memory is freed on failure
  // too.
  close(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error(std::string("gzip: ") + zError(result));
  return output;
}

}  // namespace

std::string StringExtension::Zip(std::string_view text) {
  // The zeroed fields leave the allocator pointers null, which selects zlib's default allocators.
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY);
  return drain(stream, text, deflate, deflateEnd);
}

std::string StringExtension::UnZip(std::string_view zipped) {
  z_stream stream{};
  inflateInit2(&stream, kGzipWindow);
  return drain(stream, zipped, inflate, inflateEnd);
}

std::vector<int> GameExtension::IndexOfAll(const std::string& text, const std::string& pattern) {
  const std::regex expression(pattern);
  std::vector<int> positions;
  for (std::sregex_iterator match(text.begin(), text.end(), expression), end; match != end; ++match) {
    // The regex works on bytes, so the bytes before the match are counted again as characters. In
    // "é=1" the pattern "=" matches at byte 2, which is position 1.
    positions.push_back(Utf8::Length(std::string_view(text).substr(0, match->position())));
  }
  return positions;
}

int GameExtension::SmartIndexOf(const std::string& text, const std::string& pattern) {
  const std::vector<int> positions = IndexOfAll(text, pattern);
  return positions.empty() ? -1 : positions.front();
}

std::string Utilities::Get2LetterISOCodeFromSystemLanguage() {
  const char* variable = std::getenv("LANG");
  const std::string_view locale = variable != nullptr ? variable : "";
  // "de_DE.UTF-8" is cut to "de". "C" and an unset variable do not leave two letters, and so give
  // "en".
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  return language.size() == 2 ? Utf8::ToLower(language) : "en";
}

}  // namespace vorn
