/*
 * Checks the audio service by calling Mix by hand on short sounds of constant value, so each
 * output sample can be worked out on paper. The last test checks that synthesised sounds keep to a
 * usable range.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/app/Audio.h"
#include "engine/app/Synth.h"

namespace {

using Engine::Audio;

// The service without a device, as every headless run has it: sounds are kept, voices mixed and plays counted.
TEST(Audio, VoicesMixWhatWasPlayedAndStopOrEndOnTheirOwn) {
  Audio audio;
  const Audio::SoundId a = audio.Add("a", std::vector<float>(4, 0.25f));
  const Audio::SoundId b = audio.Add("b", std::vector<float>(2, 0.5f));
  EXPECT_EQ(audio.Find("b"), b);
  EXPECT_EQ(audio.Find("c"), Audio::NoSound);
  EXPECT_EQ(audio.Play(Audio::NoSound), -1);

  audio.Play(a);
  audio.Play(b, 0.5f);
  std::array<float, 3> out{};
  audio.Mix(out.data(), 3);
  // Sound a gives 0.25 and b gives 0.5 x 0.5 = 0.25 at half volume, together 0.5. After two
  // samples b is over and a is left alone.
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0.5f);
  EXPECT_FLOAT_EQ(out[2], 0.25f);  // b has ended
  // Voices go on where the last call stopped: a has one of its four samples left. Mix replaces the
  // buffer's old contents, so the second value is 0.
  audio.Mix(out.data(), 3);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);  // so has a

  const int voice = audio.Play(a);
  audio.Stop(voice, b);  // the voice plays another sound: left alone
  audio.Mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  audio.Stop(voice, a);
  audio.Mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_EQ(audio.playCount(a), 2u);
  EXPECT_FALSE(audio.deviceOpen());
}

TEST(Audio, MutingSilencesWhatPlaysAndWhatIsAsked) {
  Audio audio;
  const Audio::SoundId a = audio.Add("a", std::vector<float>(8, 0.25f));
  audio.Play(a);
  audio.SetMuted(true);
  // Filled with ones, so a zero proves that Mix wrote silence and did not just skip the buffer.
  std::array<float, 2> out{1.0f, 1.0f};
  audio.Mix(out.data(), 2);
  EXPECT_EQ(out[0], 0.0f);
  // A play refused while muted returns -1 and is not counted.
  EXPECT_EQ(audio.Play(a), -1);
  EXPECT_EQ(audio.playCount(a), 1u);
  audio.SetMuted(false);
  audio.Play(a);
  EXPECT_EQ(audio.playCount(a), 2u);
}

TEST(Audio, MoreSoundsThanVoicesTakeTheOldestVoice) {
  Audio audio;
  const Audio::SoundId a = audio.Add("a", std::vector<float>(100, 0.01f));
  int first = audio.Play(a);
  // Starts at 1 because one voice is already taken. Nothing is mixed, so no voice ends and the
  // next play has to take over the first.
  for (int i = 1; i < Audio::VoiceCount; ++i) {
    audio.Play(a);
  }
  EXPECT_EQ(audio.Play(a), first);
}

TEST(Synth, SoundsStayInRangeAndEndInSilence) {
  namespace S = Engine::Synth;
  for (const std::vector<float>& sound :
       {S::Glide(200.0f, 800.0f, 0.5f, 0.01f, 0.05f, 0.3f), S::NoiseBurst(0.3f, 0.5f, 3),
        S::Arpeggio({440.0f, 660.0f}, 0.1f),
        S::Mixed(S::Glide(300.0f, 300.0f, 0.2f, 0.0f, 0.1f), S::NoiseBurst(0.2f, 0.0f, 1))}) {
    ASSERT_FALSE(sound.empty());
    float peak = 0.0f;
    for (float s : sound) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_LE(peak, 1.0f);
    // Keeps a silent sound from passing the upper limit unnoticed.
    EXPECT_GT(peak, 0.05f);
    // A sound cut off well away from zero would end in an audible click.
    EXPECT_LT(std::abs(sound.back()), 0.02f);
  }
}

}  // namespace
