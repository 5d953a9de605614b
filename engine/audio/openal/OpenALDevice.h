// The OpenAL Soft playback backend: one output device, clips loaded into buffers, sources
// that play them. Long clips (the music) are not decoded whole: each source playing one reads
// the file a little ahead into a few queued buffers, refilled by Update. Handles are small
// integers (0 is never valid). When no device can be opened, the device is unavailable: clips
// still load their length, sources keep their settings, but nothing plays and IsPlaying is
// always false. Main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/audio/openal/SoundFile.h"

namespace engine {

using ClipHandle = std::uint32_t;
using SourceHandle = std::uint32_t;
constexpr ClipHandle NO_CLIP = 0;
constexpr SourceHandle NO_SOURCE = 0;

enum class SourceState { Initial, Playing, Paused, Stopped };

class OpenALDevice {
public:
    // A low-pass cutoff at or above this leaves the sound untouched.
    static constexpr float LOW_PASS_OFF = 22000.0f;

    // Opens the named output device, or the system's default one for an empty name.
    explicit OpenALDevice(const std::string& deviceName = {});
    // A device that plays into memory instead of a sound card: RenderLoopback pulls the mix
    // (headless captures, tests). Unavailable when OpenAL lacks ALC_SOFT_loopback.
    static std::unique_ptr<OpenALDevice> OpenLoopback(int sampleRate);
    ~OpenALDevice();
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    bool Available() const { return _context != nullptr; }
    // The name OpenAL gives the opened device; empty when unavailable.
    const std::string& DeviceName() const { return _deviceName; }
    // True when the EFX low-pass filter is there, so the low-pass settings have an effect.
    bool HasLowPass() const { return _filter != 0; }

    // Loads a mono or stereo clip (WAV, Ogg Vorbis, FLAC...); loading a path again returns
    // the same clip. A clip longer than the streaming length is only opened here and streamed
    // when it plays. Returns NO_CLIP, and logs the path and the reason, for a missing or
    // broken file.
    ClipHandle LoadClip(const std::string& path);
    // Clips loaded from now on that last longer than this stream instead of being decoded whole.
    void SetStreamingLength(double seconds) { _streamOverSeconds = seconds; }
    bool IsStreamed(ClipHandle clip) const;
    // A clip from interleaved 16-bit samples made in memory; name is used in messages.
    ClipHandle CreateClip(std::span<const std::int16_t> interleaved, int channels, int sampleRate,
                          const std::string& name);
    // Zeros for an unknown handle.
    ClipInfo GetClipInfo(ClipHandle clip) const;
    // Sources playing the clip are stopped and let go of it first.
    void DestroyClip(ClipHandle clip);

    // Returns NO_SOURCE when OpenAL has no more sources to give.
    SourceHandle CreateSource();
    void DestroySource(SourceHandle source);
    // Stops the source and gives it the clip (NO_CLIP: no clip).
    void SetClip(SourceHandle source, ClipHandle clip);
    ClipHandle GetClip(SourceHandle source) const;

    // Volume, 0 or more (OpenAL plays at most 1). Mute keeps it: a muted source sounds at 0
    // and comes back at this volume when unmuted.
    void SetGain(SourceHandle source, float gain);
    float GetGain(SourceHandle source) const;
    void SetMute(SourceHandle source, bool mute);
    bool GetMute(SourceHandle source) const;
    // Playback speed and pitch together; 1 is normal. Values below 0.01 play at 0.01.
    void SetPitch(SourceHandle source, float pitch);
    float GetPitch(SourceHandle source) const;
    void SetLoop(SourceHandle source, bool loop);
    bool GetLoop(SourceHandle source) const;
    // A gentle (6 dB per octave) low pass on this source, cutoff in Hz.
    void SetLowPass(SourceHandle source, float cutoffHz);
    float GetLowPass(SourceHandle source) const;

    // Play starts at the source's position: 0 after creation, Stop or the end of the clip,
    // where Pause left it, or where SetTime put it. Playing an already playing source
    // restarts it.
    void Play(SourceHandle source);
    void Pause(SourceHandle source);
    // Stops and rewinds to 0.
    void Stop(SourceHandle source);
    bool IsPlaying(SourceHandle source) const;
    SourceState GetState(SourceHandle source) const;
    // Playback position within the clip, in seconds.
    void SetTime(SourceHandle source, double seconds);
    double GetTime(SourceHandle source) const;

    // Master volume over every source.
    void SetListenerGain(float gain);
    float GetListenerGain() const { return _listenerGain; }
    // A gentle low pass over every source, on top of each source's own (mixer moods).
    void SetListenerLowPass(float cutoffHz);
    float GetListenerLowPass() const { return _listenerLowPass; }

    // Tops up the queued buffers of every streaming source (once a frame). A source that ran dry
    // because the frames came too late goes on from where it stopped; a damaged stream stops,
    // naming its file once.
    void Update();

    // Loopback devices only: mixes the next frames into interleaved stereo floats.
    // Returns false on a device that is not a loopback device.
    bool RenderLoopback(std::span<float> stereoFrames);

    // The OpenAL source name behind a handle, 0 if none (tests and diagnostics).
    unsigned NativeSource(SourceHandle source) const;

private:
    struct Clip {
        unsigned buffer = 0;
        ClipInfo info;
        std::string name;
        bool streamed = false;  // no buffer: each source reads the file named `name` itself
    };
    struct Stream;
    struct Source {
        unsigned id = 0;
        ClipHandle clip = NO_CLIP;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        float lowPass = LOW_PASS_OFF;
        std::shared_ptr<Stream> stream;  // when the clip is streamed
    };
    struct Extensions;

    OpenALDevice(int sampleRate, bool loopback);
    bool Open(void* device, const int* attributes, const std::string& shown);
    ClipHandle AddClip(const SoundFile& file, const std::string& name);
    // Streaming sources: drops what is queued and fills the buffers again from `frame`.
    void Restart(Source& source, std::int64_t frame);
    void Refill(Source& source);
    void OpenStream(Source& source, const Clip& clip);
    void DropStream(Source& source);
    std::int64_t StreamFrame(const Source& source) const;
    Source* FindSource(SourceHandle source, const char* operation);
    const Source* FindSource(SourceHandle source, const char* operation) const;
    void ApplyGain(const Source& source);
    void ApplyFilter(const Source& source);
    // Makes this device's context current: several devices may live in one process.
    bool Bind() const;
    bool CheckError(const std::string& what) const;

    void* _device = nullptr;   // ALCdevice*
    void* _context = nullptr;  // ALCcontext*
    bool _loopback = false;
    std::string _deviceName;
    std::unique_ptr<Extensions> _ext;
    unsigned _filter = 0;
    float _listenerGain = 1.0f;
    float _listenerLowPass = LOW_PASS_OFF;
#if defined(__EMSCRIPTEN__)
    // The page decodes long clips in the browser; nothing streams there.
    double _streamOverSeconds = std::numeric_limits<double>::infinity();
#else
    double _streamOverSeconds = 20.0;
#endif
    std::uint32_t _nextHandle = 1;
    std::unordered_map<ClipHandle, Clip> _clips;
    std::unordered_map<std::string, ClipHandle> _clipsByPath;
    std::unordered_map<SourceHandle, Source> _sources;
};

}  // namespace engine
