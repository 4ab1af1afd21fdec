/*
 * Turns the rows of the sound tables into clips. `Sounds::Load` fills one table shared by the
 * whole program, and `Find` passes a row of it to `Build`, which reads a tune or a file or follows
 * an alias to another row. Bad rows throw runtime_error, which `Find` logs and turns into an empty
 * clip.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/assets/name_table.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/sound_data.h"
#include "engine/audio/wave_file.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr float kUndecodedLength = 1;
constexpr float kMaxTuneSeconds = 120;
constexpr int kMaxAliasDepth = 16;
constexpr std::pair<std::string_view, Timbre> kTimbres[] = {
    {"bell", Timbre::Bell},   {"soft", Timbre::Soft}, {"pluck", Timbre::Pluck},
    {"noise", Timbre::Noise}, {"rise", Timbre::Rise}, {"fall", Timbre::Fall},
};

struct Library {
  NameTable table;
  std::map<std::string, std::shared_ptr<SoundData>> byRow;  // so that the names of one row share its samples
};

Library& TheLibrary() {
  static Library library;
  return library;
}

std::shared_ptr<SoundData> FromFile(std::string_view bytes) {
  std::optional<std::string> wave = WaveFile::Checked(bytes);
  if (!wave) return nullptr;
  return std::make_shared<SoundData>(SoundData{std::move(*wave), {}, nullptr});
}

std::vector<float> ReadNotes(const TableRow& row, std::string_view attribute) {
  std::vector<float> pitches;
  for (const std::string& note : row.Words(attribute)) {
    const std::optional<float> pitch = Tune::PitchOf(note);
    // This tests for a missing value, not for zero: a rest is a valid pitch of 0.
    if (!pitch) throw std::runtime_error(fmt::format("'{}' is not a note", note));
    pitches.push_back(*pitch);
  }
  return pitches;
}

Timbre ReadTimbre(const std::string& text) {
  for (const auto& [name, timbre] : kTimbres) {
    if (name == text) return timbre;
  }
  throw std::runtime_error(fmt::format("'{}' is not a voice", text));
}

Tune ReadTune(const TableRow& row) {
  row.AllowOnly("notes bass voice step ring volume");
  Tune tune;
  tune.melody = ReadNotes(row, "notes");
  if (row.Has("bass")) tune.bass = ReadNotes(row, "bass");
  if (row.Has("voice")) tune.timbre = ReadTimbre(row.Text("voice"));
  tune.step = row.Number("step", tune.step);
  tune.ring = row.Number("ring", tune.ring);
  tune.volume = row.Number("volume", tune.volume);
  // The ring is checked by itself because `Length` leaves it out when there is a bass. Eight notes
  // of 0.5 s with a bass last 4 s, yet a ring of 200 s would still be synthesised for each note.
  if (std::max(tune.Length(), tune.ring) > kMaxTuneSeconds) throw std::runtime_error("the tune is too long");
  return tune;
}

std::shared_ptr<SoundData> Build(const TableRow& row, int depth) {
  if (row.kind == "Tone") {
    std::shared_ptr<SoundData>& shared = TheLibrary().byRow[row.place + row.Text("name")];
    // If `ReadTune` throws, the entry stays null and the next request reads the row again.
    if (!shared) shared = std::make_shared<SoundData>(SoundData{{}, ReadTune(row), nullptr});
    return shared;
  }
  if (row.kind == "File") {
    row.AllowOnly("path");
    if (auto sound = FromFile(row.FileBytes("path"))) return sound;
    throw std::runtime_error(fmt::format("'{}' is missing or is no sound file", row.Text("path")));
  }
  if (row.kind != "Alias") throw std::runtime_error(fmt::format("unknown kind of sound <{}>", row.kind));
  row.AllowOnly("of");
  const std::optional<TableRow> target = TheLibrary().table.Find(row.Pick("of"));
  // The depth limit ends aliases that form a circle. Depth starts at 0, so 17 aliases in a row
  // still resolve and the eighteenth throws.
  if (!target || depth > kMaxAliasDepth) throw std::runtime_error(fmt::format("unknown sound '{}'", row.Pick("of")));
  return Build(*target, depth + 1);
}

}  // namespace

// Without data the name is dropped too, so every empty clip equals the default one. `name` is
// initialised first, while the `data` parameter has not yet been moved from.
AudioClip::AudioClip(std::string name, std::shared_ptr<SoundData> data)
    : name(data ? std::move(name) : std::string()), data(std::move(data)) {}

AudioClip AudioClip::FromBytes(std::string name, std::string_view bytes) { return {std::move(name), FromFile(bytes)}; }

float AudioClip::Length() const {
  if (!data) return 0;
  return data->file.empty() ? data->tune.Length() : AudioOutput::LengthOf(*data).value_or(kUndecodedLength);
}

void Sounds::Load(const std::string& contentRoot) {
  // A new row may have the same key as an old one and would otherwise get its tune. Clips already
  // handed out keep their data alive.
  TheLibrary().byRow.clear();
  TheLibrary().table.Load(contentRoot + "/sounds");
}

void Sounds::Validate() {
  TheLibrary().table.Validate([](const TableRow& row) { Build(row, 0); });
}

AudioClip Sounds::Find(std::string_view name) {
  const std::optional<TableRow> row = TheLibrary().table.Find(name);
  if (!row) return {};
  try {
    return {std::string(name), Build(*row, 0)};
  } catch (const std::runtime_error& error) {
    // The place is that of the row asked for, even when the error arose in the row its alias leads
    // to.
    Log::Error("{}: {}", row->place, error.what());
    return {};
  }
}

std::vector<std::string> Sounds::Names() { return TheLibrary().table.Names(); }

}  // namespace vorn
