// The OpenAL backend against OpenAL Soft itself: the null driver for state and settings, a
// loopback device where the rendered mix must show what mute, gain and low pass did.
#include <AL/al.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/openal/OpenALDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Captures log lines for the lifetime of the object.
struct LogCapture {
    LogCapture() {
        // The sink captures this, so the object must stay where it was built while it is
        // installed. The sink it replaces is kept in old so that the destructor can hand it back.
        old = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink(std::move(old)); }
    int Count(const std::string& part) const {
        int n = 0;
        // The comparison adds 0 or 1 per line, so this counts lines that contain the text, not
        // occurrences: a line naming a path twice still counts once.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
    Log::Sink old;
};

// Gives interleaved samples with the same value in every channel. The frame count is cut to a
// whole number: 0.25 s at 44100 Hz in stereo makes 11025 frames, so 22050 values.
std::vector<std::int16_t> Tone(double seconds, int channels, int rate, double freq) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < frames; ++i) {
        const double v =
            0.5 * std::sin(2.0 * std::numbers::pi * freq * static_cast<double>(i) / rate);
        // At half amplitude the peak is about 16383, well inside the 16-bit range, so the cast
        // cannot overflow.
        for (int c = 0; c < channels; ++c) out.push_back(static_cast<std::int16_t>(v * 32767.0));
    }
    return out;
}

class OpenALDeviceTest : public ::testing::Test {
protected:
    // Picks the null driver before a test opens its first device. The last argument, 0, keeps a
    // value already set in the environment, so a run can still choose another driver. The fixtures
    // derived from this one inherit it.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }

    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests within one run
        // apart, so one test's TearDown cannot delete another's files.
        _dir = fs::temp_directory_path() /
               ("keyhole_openal_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Writes a 440 Hz tone into the test's directory and returns its full path, which is also the
    // text the log checks look for.
    std::string WriteTone(const std::string& name, double seconds, int channels = 1,
                          int rate = 44100, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        const std::string path = (_dir / name).string();
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        const std::vector<std::int16_t> samples = Tone(seconds, channels, rate, 440.0);
        // Small blocks: libsndfile's Vorbis encoder does not like large ones.
        for (std::size_t at = 0; at < samples.size();
             at += 4096 * static_cast<std::size_t>(channels)) {
            // A block is a whole number of frames, as sf_write_short needs for its item count, and
            // the last one takes the rest. Three channels of 0.1 s are 13230 values: one block of
            // 12288, then one of 942.
            const std::size_t n = std::min<std::size_t>(4096 * static_cast<std::size_t>(channels),
                                                        samples.size() - at);
            sf_write_short(f, samples.data() + at, static_cast<sf_count_t>(n));
        }
        // Closing flushes the data and completes the header, so it has to happen before a test
        // loads the file.
        sf_close(f);
        return path;
    }

    // Asks OpenAL for the gain it really applies, which may differ from what GetGain remembers, as
    // it does while a source is muted.
    static float AlGain(const OpenALDevice& device, SourceHandle s) {
        device.GetState(s);  // binds the device's context
        // A source's gain is never negative in OpenAL, so a -1 coming back means that the query
        // failed and left the variable alone.
        ALfloat v = -1.0f;
        alGetSourcef(device.NativeSource(s), AL_GAIN, &v);
        return v;
    }

    // Polls the real-time null mixer until the condition holds, giving up after a while.
    template <typename F>
    static bool WaitFor(F condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the deadline, so one that already holds returns at once,
        // and the five seconds are only spent when it stays false.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    fs::path _dir;
};

TEST_F(OpenALDeviceTest, LoadsClipsWithTheirLengthAndFormat) {
    OpenALDevice device;
    ASSERT_TRUE(device.Available());
    EXPECT_FALSE(device.DeviceName().empty());
    struct Case {
        const char* name;
        double seconds;
        int channels;
        int rate;
        int format;
    } cases[] = {
        {"mono.wav", 0.5, 1, 22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"stereo.wav", 0.25, 2, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"float.wav", 0.1, 1, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {"mono.ogg", 1.0, 1, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTone(c.name, c.seconds, c.channels, c.rate, c.format);
        const ClipHandle clip = device.LoadClip(path);
        ASSERT_NE(clip, NO_CLIP);
        const ClipInfo info = device.GetClipInfo(clip);
        EXPECT_EQ(info.channels, c.channels);
        // The rate must be the file's own, whatever rate the device mixes at.
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_NEAR(info.lengthSeconds, c.seconds, 1e-3);
        EXPECT_EQ(device.LoadClip(path), clip) << "a path loads once";
    }
}

TEST_F(OpenALDeviceTest, RejectsBrokenClipsNamingThePath) {
    OpenALDevice device;
    // Declared after the device, so it is destroyed first and the earlier sink is back before the
    // device closes.
    LogCapture log;
    const std::string missing = (_dir / "missing.wav").string();
    const std::string garbage = (_dir / "garbage.wav").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadClip reads it.
    std::ofstream(garbage) << "RIFF this is not a wave file at all";
    // A valid file as far as libsndfile goes, so here it is the channel count that LoadClip has to
    // refuse.
    const std::string threeChannels = WriteTone("three.wav", 0.1, 3);
    for (const std::string& path : {missing, garbage, threeChannels}) {
        EXPECT_EQ(device.LoadClip(path), NO_CLIP) << path;
        EXPECT_EQ(log.Count(path), 1) << path;
    }
    // Three samples make one and a half stereo frames, so the data cannot be divided into whole
    // frames.
    const std::int16_t odd[] = {1, 2, 3};
    EXPECT_EQ(device.CreateClip(odd, 2, 44100, "odd stereo"), NO_CLIP);
    EXPECT_EQ(device.CreateClip({}, 1, 44100, "empty"), NO_CLIP);
    EXPECT_EQ(log.Count("odd stereo"), 1);
}

TEST_F(OpenALDeviceTest, PlayPauseStopFollowOpenAL) {
    OpenALDevice device;
    const ClipHandle clip = device.LoadClip(WriteTone("tone.wav", 1.0));
    const SourceHandle s = device.CreateSource();
    ASSERT_NE(s, NO_SOURCE);
    device.Play(s);  // no clip yet: nothing to play
    EXPECT_EQ(device.GetState(s), SourceState::Initial);

    device.SetClip(s, clip);
    // Looping keeps the one-second tone from ending by itself if the test runs slowly, since the
    // null driver mixes in real time.
    device.SetLoop(s, true);
    EXPECT_EQ(device.GetClip(s), clip);
    device.Play(s);
    EXPECT_EQ(device.GetState(s), SourceState::Playing);
    EXPECT_TRUE(device.IsPlaying(s));

    device.Pause(s);
    EXPECT_EQ(device.GetState(s), SourceState::Paused);
    EXPECT_FALSE(device.IsPlaying(s));
    device.SetTime(s, 0.5);
    EXPECT_NEAR(device.GetTime(s), 0.5, 1e-3);
    device.Play(s);  // resumes where it was put
    EXPECT_TRUE(device.IsPlaying(s));
    // Only a lower bound is possible here: the mixer may already have moved on between Play and
    // GetTime. While paused, the position could be checked from both sides.
    EXPECT_GE(device.GetTime(s), 0.5 - 1e-3);

    device.Stop(s);
    EXPECT_EQ(device.GetState(s), SourceState::Stopped);
    EXPECT_EQ(device.GetTime(s), 0.0);
}

TEST_F(OpenALDeviceTest, ClipEndsUnlessLoopingAndPlaysAgain) {
    OpenALDevice device;
    // Short enough to end by itself soon after Play, so the wait below is normally brief.
    const ClipHandle clip = device.LoadClip(WriteTone("short.wav", 0.05));
    const SourceHandle once = device.CreateSource();
    const SourceHandle looped = device.CreateSource();
    device.SetClip(once, clip);
    device.SetClip(looped, clip);
    device.SetLoop(looped, true);
    device.Play(once);
    device.Play(looped);
    ASSERT_TRUE(WaitFor([&] { return !device.IsPlaying(once); }));
    EXPECT_EQ(device.GetState(once), SourceState::Stopped);
    // Both sources started together on the same clip, so by now the looping one has been round its
    // end as well and must still be playing.
    EXPECT_TRUE(device.IsPlaying(looped));
    device.Play(once);
    EXPECT_TRUE(device.IsPlaying(once));
}

TEST_F(OpenALDeviceTest, SetTimeBeforePlayStartsThere) {
    OpenALDevice device;
    const SourceHandle s = device.CreateSource();
    device.SetClip(s, device.LoadClip(WriteTone("tone.wav", 1.0)));
    device.SetTime(s, 0.6);
    device.Play(s);
    EXPECT_GE(device.GetTime(s), 0.6 - 1e-3);
    device.Stop(s);  // and after a stop, too
    device.SetTime(s, 0.4);
    device.Play(s);
    EXPECT_GE(device.GetTime(s), 0.4 - 1e-3);
    // The upper bound shows that the new position replaced the earlier one: a start left at 0.6
    // would fail. It leaves about 0.2 s of real time for the calls in between.
    EXPECT_LT(device.GetTime(s), 0.6 - 1e-3);
}

TEST_F(OpenALDeviceTest, GainPitchAndLoopReachOpenAL) {
    OpenALDevice device;
    const SourceHandle s = device.CreateSource();
    struct Case {
        float set, expected;
    };
    // A gain below zero is raised to 0, and both the device's own value and OpenAL's must show it.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}}) {
        device.SetGain(s, c.set);
        EXPECT_FLOAT_EQ(device.GetGain(s), c.expected);
        EXPECT_FLOAT_EQ(AlGain(device, s), c.expected);
    }
    // A pitch of 0 is raised to 0.01, since OpenAL accepts only pitches above zero.
    for (Case c : {Case{0.5f, 0.5f}, Case{2.0f, 2.0f}, Case{0.0f, 0.01f}}) {
        device.SetPitch(s, c.set);
        EXPECT_FLOAT_EQ(device.GetPitch(s), c.expected);
        ALfloat pitch = -1.0f;
        alGetSourcef(device.NativeSource(s), AL_PITCH, &pitch);
        EXPECT_FLOAT_EQ(pitch, c.expected);
    }
    device.SetLoop(s, true);
    ALint looping = AL_FALSE;
    alGetSourcei(device.NativeSource(s), AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    EXPECT_TRUE(device.GetLoop(s));

    device.SetListenerGain(0.4f);
    ALfloat listener = -1.0f;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 0.4f);
    // OpenAL holds the first error until someone reads it, so this also covers earlier calls whose
    // error has not been read yet.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenALDeviceTest, MuteKeepsTheGain) {
    OpenALDevice device;
    const SourceHandle s = device.CreateSource();
    device.SetGain(s, 0.7f);
    device.SetMute(s, true);
    EXPECT_TRUE(device.GetMute(s));
    EXPECT_FLOAT_EQ(AlGain(device, s), 0.0f);
    EXPECT_FLOAT_EQ(device.GetGain(s), 0.7f);
    // The new gain is remembered while OpenAL stays at 0. Unmuting then applies 0.3, the latest
    // value, and not the 0.7 from before the mute.
    device.SetGain(s, 0.3f);  // a volume change while muted stays silent
    EXPECT_FLOAT_EQ(AlGain(device, s), 0.0f);
    device.SetMute(s, false);
    EXPECT_FLOAT_EQ(AlGain(device, s), 0.3f);
}

TEST_F(OpenALDeviceTest, DestroyingAPlayingClipStopsItsSources) {
    OpenALDevice device;
    const ClipHandle clip = device.LoadClip(WriteTone("tone.wav", 1.0));
    const SourceHandle s = device.CreateSource();
    device.SetClip(s, clip);
    device.SetLoop(s, true);
    device.Play(s);
    // OpenAL refuses to delete a buffer that a source still uses, so the source has to be stopped
    // and detached first. The error check below would catch the wrong order.
    device.DestroyClip(clip);
    EXPECT_FALSE(device.IsPlaying(s));
    EXPECT_EQ(device.GetClip(s), NO_CLIP);
    // The handle is dead now, and asking about it gives an empty ClipInfo rather than the old
    // length.
    EXPECT_EQ(device.GetClipInfo(clip).frames, 0);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    device.Play(s);
    EXPECT_FALSE(device.IsPlaying(s));
}

TEST_F(OpenALDeviceTest, UnknownHandlesAreReportedAndIgnored) {
    OpenALDevice device;
    LogCapture log;
    device.SetGain(4242, 0.5f);
    device.Play(4242);
    device.SetClip(device.CreateSource(), 4343);
    EXPECT_FALSE(device.IsPlaying(4242));
    // One line for each of the three calls that used the handle: SetGain, Play and IsPlaying.
    EXPECT_EQ(log.Count("4242"), 3);
    EXPECT_EQ(log.Count("4343"), 1);
}

TEST_F(OpenALDeviceTest, TwoDevicesKeepTheirOwnSources) {
    // Source names are per context, so both devices' first sources share a name: working on
    // one device after the other was opened must not touch the other's source.
    OpenALDevice a;
    const SourceHandle sa = a.CreateSource();
    const ClipHandle clip = a.LoadClip(WriteTone("tone.wav", 1.0));
    OpenALDevice b;
    const SourceHandle sb = b.CreateSource();
    // The second device was opened last, so these calls have to make the first device's context
    // current again before they touch the source.
    a.SetClip(sa, clip);
    a.SetLoop(sa, true);
    a.Play(sa);
    EXPECT_TRUE(a.IsPlaying(sa));
    EXPECT_FALSE(b.IsPlaying(sb));
    EXPECT_EQ(b.GetClip(sb), NO_CLIP);
}

TEST_F(OpenALDeviceTest, WithoutADeviceEverythingIsSilentButKnown) {
    // Installed before the first device opens, because the message about missing sound comes from
    // opening it.
    LogCapture log;
    OpenALDevice device("keyhole-no-such-device");
    OpenALDevice again("keyhole-no-such-device");
    EXPECT_FALSE(device.Available());
    EXPECT_TRUE(device.DeviceName().empty());
    EXPECT_EQ(log.Count("without sound"), 1) << "said once, not per device";

    const ClipHandle clip = device.LoadClip(WriteTone("tone.wav", 0.75, 2));
    ASSERT_NE(clip, NO_CLIP);
    // The length and channels come from the file, so they are known even though nothing can sound.
    EXPECT_NEAR(device.GetClipInfo(clip).lengthSeconds, 0.75, 1e-3);
    EXPECT_EQ(device.GetClipInfo(clip).channels, 2);
    const SourceHandle s = device.CreateSource();
    ASSERT_NE(s, NO_SOURCE);
    device.SetClip(s, clip);
    device.SetGain(s, 0.5f);
    device.SetMute(s, true);
    device.Play(s);
    EXPECT_FALSE(device.IsPlaying(s));
    EXPECT_FLOAT_EQ(device.GetGain(s), 0.5f);
    EXPECT_TRUE(device.GetMute(s));
    device.SetListenerLowPass(1000.0f);
    float frames[64];
    // There is no loopback device to render from, so the call reports false instead of filling the
    // buffer.
    EXPECT_FALSE(device.RenderLoopback(frames));
    device.DestroyClip(clip);
    device.DestroySource(s);
}

// ---- what actually comes out ----

class LoopbackTest : public OpenALDeviceTest {
protected:
    void SetUp() override {
        OpenALDeviceTest::SetUp();
        // A loopback device mixes only when asked to render, so these tests depend on the samples
        // they request and not on real time.
        _device = OpenALDevice::OpenLoopback(44100);
        ASSERT_TRUE(_device->Available());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the low pass tests do
        // not run without the filter they need.
        ASSERT_TRUE(_device->HasLowPass());
        // A bright 10 kHz tone: what a low pass takes away first.
        const std::vector<std::int16_t> tone = Tone(1.0, 1, 44100, 10000.0);
        _clip = _device->CreateClip(tone, 1, 44100, "bright tone");
        _source = _device->CreateSource();
        _device->SetClip(_source, _clip);
        _device->SetLoop(_source, true);
        _device->Play(_source);
    }

    // RMS of the mix once a change has settled (OpenAL ramps gains over a few ms).
    double Level() {
        std::vector<float> frames(2 * 4096);
        // The second call overwrites the first, which only lets the ramp pass. Each renders 4096
        // stereo frames, about 93 ms or some 929 cycles of the 10 kHz tone, so the phase at which
        // the block starts hardly affects the result.
        _device->RenderLoopback(frames);
        _device->RenderLoopback(frames);
        double sum = 0.0;
        for (float v : frames) sum += static_cast<double>(v) * v;
        return std::sqrt(sum / static_cast<double>(frames.size()));
    }

    std::unique_ptr<OpenALDevice> _device;
    ClipHandle _clip = NO_CLIP;
    SourceHandle _source = NO_SOURCE;
};

TEST_F(LoopbackTest, MuteSilencesAndUnmuteRestores) {
    const double full = Level();
    ASSERT_GT(full, 0.05);
    _device->SetMute(_source, true);
    EXPECT_LT(Level(), 1e-4);
    _device->SetMute(_source, false);
    EXPECT_NEAR(Level(), full, full * 0.02);
}

TEST_F(LoopbackTest, SourceAndListenerGainScaleTheMix) {
    const double full = Level();
    _device->SetGain(_source, 0.5f);
    EXPECT_NEAR(Level(), full * 0.5, full * 0.02);
    _device->SetListenerGain(0.5f);
    // The two gains multiply: 0.5 on the source and 0.5 on the listener leave a quarter.
    EXPECT_NEAR(Level(), full * 0.25, full * 0.02);
}

TEST_F(LoopbackTest, PausedSourcesAreSilent) {
    _device->Pause(_source);
    EXPECT_LT(Level(), 1e-4);
    _device->Play(_source);
    EXPECT_GT(Level(), 0.05);
}

TEST_F(LoopbackTest, LowPassesMuffleAndCombine) {
    const double full = Level();
    _device->SetLowPass(_source, 2000.0f);
    const double source = Level();
    EXPECT_LT(source, full * 0.6);
    _device->SetListenerLowPass(2000.0f);
    const double both = Level();
    // Both filters must act together. If the listener's only replaced the source's, the level
    // would stay the same instead of dropping again, to below 0.36 of the full one.
    EXPECT_LT(both, source * 0.6);
    _device->SetLowPass(_source, OpenALDevice::LOW_PASS_OFF);
    _device->SetListenerLowPass(OpenALDevice::LOW_PASS_OFF);
    EXPECT_NEAR(Level(), full, full * 0.02);
}

TEST_F(LoopbackTest, ListenerLowPassCoversSourcesMadeLater) {
    _device->SetListenerLowPass(2000.0f);
    const double filtered = Level();
    const SourceHandle later = _device->CreateSource();
    _device->SetClip(later, _clip);
    _device->SetLoop(later, true);
    _device->Play(later);
    // With the first source muted, only the later one is heard. Had it missed the listener's
    // filter, the level would rise towards the unfiltered one.
    _device->SetMute(_source, true);
    EXPECT_NEAR(Level(), filtered, filtered * 0.05);
}

// ---- long clips, streamed ----

// A clip longer than the streaming length behaves, seen from outside, like one decoded whole.
TEST_F(OpenALDeviceTest, StreamedClipsPlayPauseSeekAndStopLikeDecodedOnes) {
    OpenALDevice device;
    device.SetStreamingLength(1.0);
    const std::string longPath =
        WriteTone("long.ogg", 2.0, 2, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    const ClipHandle shortClip = device.LoadClip(WriteTone("short.wav", 1.0));
    const ClipHandle longClip = device.LoadClip(longPath);
    ASSERT_NE(longClip, NO_CLIP);
    // This clip is exactly as long as the streaming length, and only a longer one is streamed.
    EXPECT_FALSE(device.IsStreamed(shortClip));
    EXPECT_TRUE(device.IsStreamed(longClip));
    EXPECT_EQ(device.LoadClip(longPath), longClip) << "a path loads once";
    EXPECT_NEAR(device.GetClipInfo(longClip).lengthSeconds, 2.0, 1e-3);

    for (const ClipHandle clip : {shortClip, longClip}) {
        SCOPED_TRACE(device.IsStreamed(clip) ? "streamed" : "decoded");
        const SourceHandle s = device.CreateSource();
        device.SetClip(s, clip);
        device.SetLoop(s, true);
        device.SetTime(s, 0.6);  // before the first Play
        device.Play(s);
        EXPECT_EQ(device.GetState(s), SourceState::Playing);
        EXPECT_GE(device.GetTime(s), 0.6 - 1e-3);

        device.Pause(s);
        EXPECT_EQ(device.GetState(s), SourceState::Paused);
        device.SetTime(s, 0.5);
        EXPECT_EQ(device.GetState(s), SourceState::Paused) << "seeking keeps it paused";
        EXPECT_NEAR(device.GetTime(s), 0.5, 1e-3);
        device.Play(s);
        EXPECT_TRUE(device.IsPlaying(s));
        EXPECT_GE(device.GetTime(s), 0.5 - 1e-3);
        // The position before the pause was at least about 0.6, so this bound shows that playback
        // resumed from the seek and not from the old place.
        EXPECT_LT(device.GetTime(s), 0.6);
        device.Update();
        EXPECT_TRUE(device.IsPlaying(s));

        device.Stop(s);
        EXPECT_EQ(device.GetState(s), SourceState::Stopped);
        EXPECT_EQ(device.GetTime(s), 0.0);
        // Update restarts a stream that ran dry, and OpenAL calls that state stopped too, so the
        // device must tell it apart from a stop the caller asked for.
        device.Update();
        EXPECT_EQ(device.GetState(s), SourceState::Stopped) << "a stopped stream stays stopped";
        device.Play(s);
        EXPECT_TRUE(device.IsPlaying(s));
        EXPECT_LT(device.GetTime(s), 0.1);
        device.DestroySource(s);
    }
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenALDeviceTest, AStreamedFileThatWentAwayIsNamedAndStaysSilent) {
    OpenALDevice device;
    device.SetStreamingLength(0.5);
    const std::string path =
        WriteTone("theme.ogg", 1.0, 1, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    const ClipHandle clip = device.LoadClip(path);
    ASSERT_TRUE(device.IsStreamed(clip));
    // Removed only after LoadClip has measured it, so the failure appears when a source needs the
    // samples.
    fs::remove(path);
    LogCapture log;
    const SourceHandle s = device.CreateSource();
    device.SetClip(s, clip);
    device.Play(s);
    device.Update();
    EXPECT_FALSE(device.IsPlaying(s));
    EXPECT_EQ(log.Count(path), 1);
    device.Play(s);
    EXPECT_EQ(log.Count(path), 1) << "said once";
}

TEST_F(OpenALDeviceTest, WithoutADeviceALongClipIsOnlyMeasured) {
    OpenALDevice device("keyhole-no-such-device");
    device.SetStreamingLength(0.5);
    const ClipHandle clip = device.LoadClip(WriteTone("theme.wav", 1.0, 2));
    ASSERT_NE(clip, NO_CLIP);
    EXPECT_NEAR(device.GetClipInfo(clip).lengthSeconds, 1.0, 1e-3);
    const SourceHandle s = device.CreateSource();
    device.SetClip(s, clip);
    device.Play(s);
    device.Update();
    EXPECT_FALSE(device.IsPlaying(s));
}

// What a streamed clip sounds like, against the same file decoded whole on a second device.
class StreamLoopbackTest : public OpenALDeviceTest {
protected:
    struct Player {
        std::unique_ptr<OpenALDevice> device;
        SourceHandle source = NO_SOURCE;
    };

    // The streaming length is set before the clip is loaded, so it decides how this device holds
    // the file: 1.0 streams a 1.3 s file, 100.0 decodes it whole.
    Player Open(const std::string& path, double streamOver, bool loop) {
        Player p{OpenALDevice::OpenLoopback(44100)};
        EXPECT_TRUE(p.device->Available());
        p.device->SetStreamingLength(streamOver);
        p.source = p.device->CreateSource();
        p.device->SetClip(p.source, p.device->LoadClip(path));
        p.device->SetLoop(p.source, loop);
        return p;
    }

    // Renders `seconds` of the mix in game-frame-sized pieces, topping streams up after each.
    static std::vector<float> Render(Player& p, double seconds) {
        constexpr std::size_t PIECE = 735;  // a 60 Hz frame at 44.1 kHz
        std::vector<float> out;
        std::vector<float> piece(2 * PIECE);
        // The sum of 1/60 s steps is rounded, so a render may run one piece over, 31 instead of 30
        // for half a second. Equal arguments still give equal sizes on two devices.
        for (double t = 0; t < seconds; t += static_cast<double>(PIECE) / 44100) {
            p.device->RenderLoopback(piece);
            p.device->Update();
            out.insert(out.end(), piece.begin(), piece.end());
        }
        return out;
    }

    // From the second game frame on: OpenAL fades in a source started part way into its
    // buffer, which the stream, starting at its own first sample, does not need.
    static float MaxDifference(const std::vector<float>& a, const std::vector<float>& b) {
        float worst = 0;
        // Starts at index 1470, which is one piece of 735 stereo frames, so the first frame is
        // left out.
        for (std::size_t i = 2 * 735; i < std::min(a.size(), b.size()); ++i)
            worst = std::max(worst, std::abs(a[i] - b[i]));
        return worst;
    }
};

TEST_F(StreamLoopbackTest, LoopsAndSeeksSampleForSampleLikeTheWholeClip) {
    // 1.3 s: the loop point falls inside a stream buffer, and four seams pass.
    const std::string path = WriteTone("loop.ogg", 1.3, 2, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    Player streamed = Open(path, 1.0, true);
    Player whole = Open(path, 100.0, true);
    ASSERT_TRUE(streamed.device->IsStreamed(streamed.device->GetClip(streamed.source)));
    for (Player* p : {&streamed, &whole}) {
        // Starting at 1.1 s and rendering 5 s reaches 6.1 s of looped time, past the seams at 1.3,
        // 2.6, 3.9 and 5.2, and ends near 0.9 s into the clip.
        p->device->SetTime(p->source, 1.1);
        p->device->Play(p->source);
    }
    const std::vector<float> a = Render(streamed, 5.0);
    const std::vector<float> b = Render(whole, 5.0);
    ASSERT_EQ(a.size(), b.size());
    double level = 0;
    for (float v : a) level += static_cast<double>(v) * v;
    // Two silent mixes would also match each other, so the level is checked before the difference.
    EXPECT_GT(std::sqrt(level / static_cast<double>(a.size())), 0.1) << "it plays";
    EXPECT_LT(MaxDifference(a, b), 1e-4);
    EXPECT_NEAR(streamed.device->GetTime(streamed.source), whole.device->GetTime(whole.source),
                1e-3);
}

TEST_F(StreamLoopbackTest, AStreamLeftUnfedGoesOnFromWhereItRanDry) {
    const std::string path = WriteTone("theme.wav", 6.0, 1);
    Player p = Open(path, 1.0, true);
    p.device->Play(p.source);
    // Ten seconds of mixing with no Update: far more than is queued ahead.
    std::vector<float> long_(2 * 441000);
    p.device->RenderLoopback(long_);
    EXPECT_EQ(p.device->GetState(p.source), SourceState::Stopped) << "ran dry";
    const double dryAt = p.device->GetTime(p.source);
    // The clip lasts 6 s, so a dry point between 1 and 5 s lies in the first pass and shows how
    // much was queued ahead.
    EXPECT_GT(dryAt, 1.0);
    EXPECT_LT(dryAt, 5.0);
    p.device->Update();
    EXPECT_TRUE(p.device->IsPlaying(p.source));
    // No mixing has happened since the stream ran dry, so the position must be the same although
    // Update has filled the queue again.
    EXPECT_NEAR(p.device->GetTime(p.source), dryAt, 1e-3);
    const std::vector<float> after = Render(p, 0.5);
    EXPECT_GT(*std::max_element(after.begin(), after.end()), 0.2);
}

TEST_F(StreamLoopbackTest, AStreamPausedWhileDryStaysPausedAndResumesWhereItStopped) {
    Player p = Open(WriteTone("theme.wav", 6.0, 1), 1.0, true);
    p.device->Play(p.source);
    std::vector<float> long_(2 * 441000);
    p.device->RenderLoopback(long_);
    ASSERT_EQ(p.device->GetState(p.source), SourceState::Stopped);
    const double dryAt = p.device->GetTime(p.source);
    // OpenAL has already stopped the dry source, so the pause has to be remembered by the device.
    // Otherwise the Update calls in Render would start it again.
    p.device->Pause(p.source);
    EXPECT_EQ(p.device->GetState(p.source), SourceState::Paused);
    const std::vector<float> paused = Render(p, 0.5);
    EXPECT_LT(*std::max_element(paused.begin(), paused.end()), 1e-4f) << "the frames keep it quiet";
    EXPECT_NEAR(p.device->GetTime(p.source), dryAt, 1e-3);
    p.device->Play(p.source);
    EXPECT_NEAR(p.device->GetTime(p.source), dryAt, 1e-3);
    const std::vector<float> resumed = Render(p, 0.5);
    EXPECT_GT(*std::max_element(resumed.begin(), resumed.end()), 0.2f);
}

TEST_F(StreamLoopbackTest, AStreamThatDoesNotLoopEndsAndPlaysAgain) {
    const std::string path = WriteTone("once.ogg", 1.5, 1, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    Player p = Open(path, 1.0, false);
    p.device->Play(p.source);
    Render(p, 1.0);
    EXPECT_TRUE(p.device->IsPlaying(p.source));
    // Covers 1.0 to 2.0 s of a 1.5 s clip: half a second of tone, then half a second in which
    // nothing may sound.
    const std::vector<float> tail = Render(p, 1.0);
    EXPECT_EQ(p.device->GetState(p.source), SourceState::Stopped);
    // A clip that reached its real end goes back to 0, unlike a stream that ran dry, which keeps
    // its position.
    EXPECT_EQ(p.device->GetTime(p.source), 0.0);
    // The last half second is silence: nothing wrapped round to the start.
    const std::size_t half = tail.size() / 2;
    EXPECT_LT(*std::max_element(tail.begin() + static_cast<std::ptrdiff_t>(half), tail.end()),
              1e-4f);
    p.device->Play(p.source);
    const std::vector<float> again = Render(p, 0.2);
    EXPECT_GT(*std::max_element(again.begin(), again.end()), 0.2f);
}

}  // namespace
}  // namespace engine
