#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/sound_data.h"
#include "tests/engine/table_fixture.h"

namespace vorn {
namespace {

using Audio = TableFixture;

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
  const Voice damaged(AudioClip::FromBytes("cut", "RIFF1234").Data(), false, 1);
  std::deque<Voice> voices;
  for (int i = 0; i < 50; ++i) voices.emplace_back(tune, true, 1).SetVolume(0.5f);
}

}  // namespace
}  // namespace vorn
