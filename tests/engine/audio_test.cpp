#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/sound_data.h"
#include "tests/engine/table_fixture.h"

namespace vorn {
namespace {

/// The sound device belongs to the process, so each test gives back the device and the driver that it chose.
class Audio : public TableFixture {
 protected:
  ~Audio() override {
    AudioOutput::Close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
  }
};

/// A mono 16-bit WAV file of `frames` silent frames whose data chunk claims `claimed` bytes.
std::string Wav(uint32_t rate, uint32_t frames, uint32_t claimed) {
  const auto little = [](uint32_t value, int bytes) {
    std::string text;
    for (int byte = 0; byte < bytes; ++byte) text += static_cast<char>(value >> (8 * byte));
    return text;
  };
  const std::string format =
      little(1, 2) + little(1, 2) + little(rate, 4) + little(rate * 2, 4) + little(2, 2) + little(16, 2);
  return "RIFF" + little(36 + frames * 2, 4) + "WAVEfmt " + little(16, 4) + format + "data" + little(claimed, 4) +
         std::string(frames * 2, '\0');
}

TEST_F(Audio, ANoteSoundsAtItsPitchAndFadesOut) {
  const std::vector<int16_t> samples =
      Tune{.melody = {*Tune::PitchOf("A#4")}, .timbre = Timbre::Soft, .ring = 1}.Synthesise();
  int waves = 0;
  for (size_t i = 1; i < samples.size(); ++i) waves += samples[i - 1] < 0 && samples[i] >= 0;
  EXPECT_NEAR(waves, 466, 6);
  EXPECT_EQ(samples.back(), 0);
}

TEST_F(Audio, NamesShareARowAndABrokenRowIsReported) {
  WriteTable("sounds/test.xml",
             R"(<Tone name="ding" notes="C5 - E5" step="0.5" ring="1"/> <Alias name="hit_*" of="ding"/>
                                   <Tone name="bad" notes="H5"/>)");
  Sounds::Load(root);
  EXPECT_EQ(Sounds::Find("hit_3").Name(), "hit_3");
  EXPECT_FLOAT_EQ(Sounds::Find("hit_3").Length(), 2);
  EXPECT_FALSE(Sounds::Find("bad"));
  EXPECT_FALSE(AudioClip::FromBytes("download", "<html>"));
  EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("test.xml:3: 'H5' is not a note")));
}

TEST_F(Audio, ADeviceSurvivesDamagedFilesAndTooManyVoices) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(AudioOutput::Open());
  const auto tune = std::make_shared<SoundData>(SoundData{.tune = {.melody = {440}}});
  EXPECT_NEAR(AudioOutput::LengthOf(*tune).value_or(0), tune->tune.Length(), 0.001);
  EXPECT_NEAR(AudioClip::FromBytes("short", Wav(8000, 4000, 8000)).Length(), 0.5, 0.01);
  std::deque<Voice> voices;
  for (int i = 0; i < 50; ++i) voices.emplace_back(tune, true, 1).SetVolume(0.5f);
}

TEST_F(Audio, AClosedDeviceSilencesItsVoicesAndOpensAgain) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(AudioOutput::Open());
  const auto tune = std::make_shared<SoundData>(SoundData{.tune = {.melody = {440}}});
  auto playing = std::make_unique<Voice>(tune, true, 1);
  AudioOutput::Close();
  EXPECT_FALSE(AudioOutput::LengthOf(*tune));
  { const Voice silent(tune, false, 1); }
  playing->SetVolume(0.5f);
  playing.reset();
  ASSERT_TRUE(AudioOutput::Open());
  EXPECT_NEAR(AudioOutput::LengthOf(*tune).value_or(0), tune->tune.Length(), 0.001);
}

// Only a file that the game's reader has checked reaches the mixer, whose decoders believe what a file claims and
// take a file for whatever its first bytes suggest.
TEST_F(Audio, OnlyAWholeWaveFileOfPlainSamplesIsASound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(AudioOutput::Open());
  const std::string wave = Wav(8000, 4000, 8000);
  const auto at = [](std::string bytes, size_t offset, std::string_view replacement) {
    return bytes.replace(offset, replacement.size(), replacement);
  };
  const std::string id3 = "ID3\x03" + std::string(6, '\0');
  const std::pair<std::string, float> accepted[] = {
      {wave, 0.5f},
      // A chunk of odd length and its padding before the samples.
      {wave.substr(0, 36) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + wave.substr(36), 0.5f},
      // An unfinished frame at the end is left out.
      {Wav(8000, 4000, 8001) + "x", 0.5f},
      // Stereo floating samples.
      {at(at(at(wave, 20, std::string("\x03\0\x02\0", 4)), 32, std::string("\x08\0\x20\0", 4)), 28,
          std::string("\0\xfa\0\0", 4)),
       0.125f},
  };
  for (const auto& [file, seconds] : accepted) EXPECT_NEAR(AudioClip::FromBytes("wave", file).Length(), seconds, 0.01);

  std::string noChannels = wave;
  noChannels[22] = 0;
  const std::string refused[] = {
      "RIFF1234",
      id3 + wave,
      "OggS" + std::string(60, '\0'),
      std::string("fLaC\0\0\0\x22", 8) + wave,
      std::string("\xff\xfb\x90\x00", 4) + wave,
      // A few bytes that would be decoded into gigabytes: at a rate of one frame a second, or with a claimed 4 GB, or
      // for more than ten minutes; and a header with no channels, by which a decoder would divide.
      Wav(1, 700, 1400),
      Wav(22050, 10, 0xffffff00),
      Wav(8000, 8000 * 601, 8000 * 601 * 2),
      noChannels,
      // Samples before their format, a compressed format, a frame size that disagrees with the format, no samples.
      wave.substr(0, 12) + wave.substr(36) + wave.substr(12, 24),
      at(wave, 20, std::string("\x02\0", 2)),
      at(wave, 32, std::string("\x04\0", 2)),
      Wav(8000, 0, 0),
      wave.substr(0, 36),
  };
  for (const std::string& file : refused) {
    EXPECT_FALSE(AudioClip::FromBytes("refused", file)) << testing::PrintToString(file.substr(0, 16));
  }
}

// The game's own line says that it plays silently; the driver's many lines before it only alarm a player.
TEST_F(Audio, AMissingDeviceIsOneLineOfTheGamesAndNoneOfTheDrivers) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "vorn_no_such_device", 1);
  testing::internal::CaptureStderr();
  const bool opened = AudioOutput::Open();
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened);
  EXPECT_THAT(printed, testing::Not(testing::HasSubstr("ALSA lib")));
}

}  // namespace
}  // namespace vorn
