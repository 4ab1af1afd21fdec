// Fuzzers for all that reaches the client from outside.
//
//     vorn_fuzz TARGET [LIBFUZZER OPTION...]   fuzzes, starting from the target's samples and earlier finds
//     vorn_fuzz TARGET FILE                    repeats one input

#include <fmt/format.h>

#include <cstdlib>

#include "core/app_settings.h"
#include "core/encrypt_extension.h"
#include "core/json.h"
#include "engine/application.h"
#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/render/text_layout.h"
#include "engine/scene/camera.h"
#include "engine/storage/files.h"
#include "net/wire/realtime_wire.h"

namespace vorn {
namespace {

using Samples = std::vector<std::string>;

constexpr const char* kSampleJson =
    R"({"code":1,"data":{"a":[1,-2.5e3,true,null,[]],"b":"x\u00e9\ud83d\ude00\n","c":"12","d":9007199254740993}})";

void require(bool holds, const char* what) {
  if (holds) return;
  fmt::print(stderr, "Broken: {}\n", what);
  std::abort();
}

void readAsEveryType(const JsonValue& value) {
  std::ignore = std::tuple(value.ToInt(), value.ToLong(), value.ToUInt(), value.ToFloat(), value.ToDouble(),
                           value.ToBool(), value.IsMap() || value.IsList() ? "" : value.ToString());
  for (const auto& [key, member] : value.AsMap()) readAsEveryType(member);
  for (const JsonValue& item : value.AsList()) readAsEveryType(item);
}

void fuzzJson(std::string_view text) {
  JsonValue value;
  try {
    value = JsonValue::Parse(text);
  } catch (const JsonError&) {
    return;
  }
  readAsEveryType(value);
  const std::string written = JsonValue::Parse(value.ToJson()).ToJson();
  require(JsonValue::Parse(written).Clone().ToJson() == written, "written JSON reads back as it was");
  value.AsMap().ToSFSObject().ToJson();
}

void fuzzCipher(std::string_view text) {
  // Bytes beyond ASCII may be a byte order mark, by which the plain text is recoded.
  const bool isAscii = std::all_of(text.begin(), text.end(), [](unsigned char byte) { return byte < 0x80; });
  const std::string plain = EncryptExtension::Decrypt(EncryptExtension::Encrypt(text));
  require(!isAscii || plain == text, "deciphering undoes enciphering");
  try {
    EncryptExtension::Decrypt(text);
  } catch (const CipherError&) {
  }
}

void fuzzRealtime(std::string_view bytes) {
  RealtimeMessage message;
  try {
    message = RealtimeMessage::Decode(bytes);
  } catch (const WireError&) {
    return;
  }
  const std::string written = message.Encode();
  require(RealtimeMessage::Decode(written).Encode() == written, "a written message reads back as it was");
  readAsEveryType(message.params.ToDictionary());
  message.params.ToJson();
}

Samples realtimeSamples() {
  const RealtimeObject params = JsonValue::Parse(kSampleJson).AsMap().ToSFSObject();
  params.PutStringArray("texts", {"a", "b"});
  return {RealtimeMessage{RealtimeMessage::Kind::Extension, "UserChat", "room", "text", params}.Encode()};
}

void fuzzRichText(std::string_view text) {
  constexpr Vec2 kBox{200, 60};
  const TextLayout layout(text, {.wrap = true, .minSize = 12}, kBox);
  layout.CaretAt(layout.IndexAt(kBox * 0.5f));
  const TextLayout literal(text, {.rich = false}, {});
  const TextLayout escaped(EscapeRichText(text), {}, {});
  require(escaped.Glyphs().size() >= literal.Glyphs().size(), "escaped text has no tags");
  StripRichText(text);
}

/// Loaded templates are freed by the frame after their library has gone.
void endFrame() { Application::RunFrame(0, {}, nullptr); }

void fuzzBundle(std::string_view zip) {
  if (const Shared<Bundle> bundle = Bundle::FromBytes("fuzzed", zip)) {
    for (const std::string& name : bundle->TemplateNames()) bundle->LoadTemplate(name);
    bundle->LoadAllSprites();
    bundle->Unload();
  }
  endFrame();
}

/// A bundle's XML file, which changes to a zip file's bytes seldom reach.
void fuzzTemplate(std::string_view xml) {
  TemplateLibrary library("fuzzed", {{"file.xml", std::string(xml)}}, &Resources::Templates());
  for (const std::string& name : library.Names()) library.Load(name);
  library.PicturesOf("");
  library.Unload();
  endFrame();
}

Samples templateSamples() {
  constexpr size_t kLongest = 2048;
  Samples samples;
  const FileSet files = ReadArchive(Resources::ContentRoot() + "/bundles").value();
  for (const auto& [path, bytes] : files) {
    if (path.ends_with(".xml") && bytes.size() <= kLongest) samples.push_back(bytes);
  }
  return samples;
}

struct Target {
  std::string_view name;
  void (*run)(std::string_view input);
  Samples (*samples)();
};

constexpr Target kTargets[] = {
    {"json", fuzzJson, [] { return Samples{kSampleJson}; }},
    {"cipher", fuzzCipher, [] { return Samples{EncryptExtension::Encrypt(kSampleJson)}; }},
    {"realtime", fuzzRealtime, realtimeSamples},
    {"rich_text", fuzzRichText,
     [] { return Samples{"<color=#ffd25e>Việt <size=30><b>🔥</b></size></color>\n<i>a</i> <color=red>b</color>"}; }},
    {"bundle", fuzzBundle, [] { return Samples{Files::Read(VORN_FUZZ_FOLDER "/sample.zip").value()}; }},
    {"template", fuzzTemplate, templateSamples},
};

const Target* target = nullptr;

void chooseTarget(std::string_view name) {
  for (const Target& candidate : kTargets) {
    if (candidate.name == name) target = &candidate;
  }
  if (target) return;
  fmt::print(stderr, "The first argument must be one of:\n");
  for (const Target& candidate : kTargets) fmt::print(stderr, "  {}\n", candidate.name);
  std::exit(EXIT_FAILURE);
}

std::string prepareCorpus() {
  const std::string folder = fmt::format("{}/corpus/{}", VORN_FUZZ_FOLDER, target->name);
  int count = 0;
  for (const std::string& sample : target->samples()) Files::Write(fmt::format("{}/{}", folder, ++count), sample);
  return folder;
}

}  // namespace
}  // namespace vorn

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  using namespace vorn;
  char** arguments = *argv;
  chooseTarget(*argc > 1 ? arguments[1] : "");
  Log::SetLevel(LogLevel::Off);
  AppSettings::Load(VORN_PROJECT_FOLDER "/config/client.json", "");
  Application::Start(VORN_PROJECT_FOLDER "/content", Screen::kDesignSize);
  // In place of the target's name, libFuzzer gets the corpus or an option that changes nothing.
  const bool repeats = *argc > 2 && arguments[*argc - 1][0] != '-';
  static std::string replacement = repeats ? "-verbosity=1" : prepareCorpus();
  arguments[1] = replacement.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorn::target->run({reinterpret_cast<const char*>(data), size});
  return 0;
}
