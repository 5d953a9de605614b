// OpenAL calls behind the device's handles. Each source plays relative to the listener with
// no distance roll-off: the game is flat, a mono clip sounds in the middle at its own gain.
#include "engine/audio/openal/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/audio/openal/SoundFile.h"
#include "engine/core/Log.h"

namespace engine {

// Entry points looked up at run time, since a driver need not have them. Each one stays null until
// Open finds it.
struct OpenALDevice::Extensions {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

namespace {

// A streaming source keeps this many buffers queued, each this many frames: about 2.2 s ahead
// at 44.1 kHz, so a slow frame or a level switch never starves it, and one refill decodes
// little enough not to be felt in a frame.
constexpr std::size_t STREAM_BUFFERS = 6;
constexpr std::int64_t STREAM_BUFFER_FRAMES = 16384;

}  // namespace

// One source's reading of a streamed clip: its own decoder and buffers, and where in the clip
// the oldest queued buffer begins.
struct OpenALDevice::Stream {
    SoundFileStream file;
    std::string path;
    ClipInfo info;
    // Owned by the stream from OpenStream until DropStream deletes them, whether free or queued at
    // the time.
    std::array<ALuint, STREAM_BUFFERS> buffers{};
    std::vector<ALuint> free;         // buffers not queued on the source
    // Only lengths are kept here; OpenAL hands the buffers themselves back in the same order when
    // they are taken off the queue.
    std::deque<std::int64_t> queued;  // frames in each queued buffer, oldest first
    std::int64_t queueStart = 0;      // clip frame where the oldest queued buffer begins
    bool ended = false;               // not looping, and the clip's last frame is queued
    bool playing = false;             // asked to play: Update keeps it fed
    bool paused = false;
    // Set by a failed read, seek or queueing and not cleared again: Refill then decodes nothing
    // more and Play does nothing until SetClip opens a new stream.
    bool broken = false;
    // Keeps the damage to one log line, though Refill comes by again.
    bool reported = false;
    std::vector<std::int16_t> scratch;

    // Decodes the next buffer's worth, going round to the start at the clip's end when looping
    // so that the loop point falls inside a buffer and plays without a gap. Returns the frames
    // decoded, 0 at the end or on a read error (then `broken`).
    std::int64_t Decode(bool loop) {
        // A looping clip of 40000 frames shows the wrap: two buffers take 32768 frames, and the
        // third takes the last 7232 and then 9152 from the start. A read that comes back short is
        // taken to mean the file's end.
        const auto channels = static_cast<std::size_t>(info.channels);
        scratch.resize(static_cast<std::size_t>(STREAM_BUFFER_FRAMES) * channels);
        std::int64_t got = 0;
        bool rewound = false;
        while (got < STREAM_BUFFER_FRAMES) {
            const std::int64_t n =
                file.Read(scratch.data() + static_cast<std::size_t>(got) * channels,
                          STREAM_BUFFER_FRAMES - got);
            if (n < 0) {
                broken = true;
                return 0;
            }
            got += n;
            // Any progress clears the mark, so a clip shorter than one buffer may go round many
            // times to fill it.
            if (n > 0) rewound = false;
            // A buffer filled exactly at the clip's last frame does not set `ended`; the next call
            // reads 0 frames and sets it then.
            if (got == STREAM_BUFFER_FRAMES) break;
            // The file's end.
            if (!loop) {
                ended = true;
                break;
            }
            if (n == 0 && rewound) {  // nothing to read even from the start
                broken = true;
                return 0;
            }
            if (!file.Seek(0)) {
                broken = true;
                return 0;
            }
            rewound = true;
        }
        // The last buffer of a clip that does not loop may be short, and only the frames decoded
        // may be uploaded, not what an earlier pass left behind them.
        scratch.resize(static_cast<std::size_t>(got) * channels);
        return got;
    }
};

namespace {

// OpenAL takes only pitches above zero, so SetPitch stops here.
constexpr float MIN_PITCH = 0.01f;
// OpenAL Soft's low-pass filter is a shelf whose gain is set at this frequency.
constexpr float LOW_PASS_REFERENCE = 5000.0f;

ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AsContext(void* p) {
    return static_cast<ALCcontext*>(p);
}
ALuint Id(unsigned v) {
    return static_cast<ALuint>(v);
}

template <typename F>
F Proc(const char* name) {
    return reinterpret_cast<F>(alGetProcAddress(name));
}

template <typename F>
F DeviceProc(ALCdevice* device, const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

// The high-frequency gain of a one-pole low pass with this cutoff, taken at the reference.
float GainHF(float cutoffHz) {
    if (cutoffHz >= OpenALDevice::LOW_PASS_OFF) return 1.0f;
    // At a cutoff of 5000 Hz the ratio is 1 and the gain about 0.71; at 1000 Hz the ratio is 5 and
    // the gain about 0.20. The floor of 1 Hz keeps the division away from zero.
    const float ratio = LOW_PASS_REFERENCE / std::max(cutoffHz, 1.0f);
    return 1.0f / std::sqrt(1.0f + ratio * ratio);
}

}  // namespace

OpenALDevice::OpenALDevice(const std::string& deviceName) {
    const std::string shown = deviceName.empty() ? "default" : "'" + deviceName + "'";
    Open(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()), nullptr, shown);
}

// A loopback device sends nothing to a speaker; it mixes when RenderLoopback asks. The stereo
// float format fixed here is the layout that call hands out.
OpenALDevice::OpenALDevice(int sampleRate, bool loopback) : _loopback(loopback) {
    auto openLoopback =
        alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")
            ? DeviceProc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT")
            : nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    Open(openLoopback ? openLoopback(nullptr) : nullptr, attributes, "loopback");
}

std::unique_ptr<OpenALDevice> OpenALDevice::OpenLoopback(int sampleRate) {
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(sampleRate, true));
}

// Takes over `handle`: it is closed here on failure, and otherwise by the destructor. `_device`
// and `_context` are set only after both steps have worked, so a failed open leaves the object
// without a context and Bind answers false.
bool OpenALDevice::Open(void* handle, const int* attributes, const std::string& shown) {
    ALCdevice* device = AsDevice(handle);
    if (!device) {
        Log::WarningOnce("OpenAL: cannot open the " + shown +
                         " audio device; the game runs without sound");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::WarningOnce("OpenAL: cannot create a context on the " + shown +
                         " audio device; the game runs without sound");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    _device = device;
    _context = context;
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) _deviceName = name;
    // Clears any error left so far, so that the checks below report only their own calls.
    alGetError();

    _ext = std::make_unique<Extensions>();
    if (_loopback)
        _ext->renderSamples = DeviceProc<LPALCRENDERSAMPLESSOFT>(device, "alcRenderSamplesSOFT");
    // The filter is optional. All four functions and a low-pass filter that takes its settings are
    // needed; failing any of them `_filter` stays 0 and ApplyFilter does nothing.
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        _ext->genFilters = Proc<LPALGENFILTERS>("alGenFilters");
        _ext->deleteFilters = Proc<LPALDELETEFILTERS>("alDeleteFilters");
        _ext->filteri = Proc<LPALFILTERI>("alFilteri");
        _ext->filterf = Proc<LPALFILTERF>("alFilterf");
        if (_ext->genFilters && _ext->deleteFilters && _ext->filteri && _ext->filterf) {
            ALuint filter = 0;
            _ext->genFilters(1, &filter);
            _ext->filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            _ext->filterf(filter, AL_LOWPASS_GAIN, 1.0f);
            // One check covers the three calls above, as OpenAL holds an error until it is asked
            // for.
            if (alGetError() == AL_NO_ERROR) {
                _filter = filter;
            } else if (filter != 0) {
                _ext->deleteFilters(1, &filter);
            }
        }
    }
    if (_filter == 0) {
        Log::Info("OpenAL: no low-pass filter on '" + _deviceName +
                  "'; mixer moods keep the full sound");
    }
    return true;
}

OpenALDevice::~OpenALDevice() {
    if (!Bind()) return;
    // Sources go before clips because OpenAL will not delete a buffer that is still attached. The
    // context goes after everything that lives in it, and the device last.
    for (auto& [handle, source] : _sources) {
        DropStream(source);
        ALuint id = Id(source.id);
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
    }
    for (auto& [handle, clip] : _clips) {
        ALuint buffer = Id(clip.buffer);
        if (buffer != 0) alDeleteBuffers(1, &buffer);
    }
    if (_filter != 0) {
        ALuint filter = Id(_filter);
        _ext->deleteFilters(1, &filter);
    }
    // A context has to stop being current before it can be destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(_context));
    alcCloseDevice(AsDevice(_device));
}

// The current context is shared by the whole process, so another device object may have put its
// own in place since the last call. False means there is no device: callers then skip their OpenAL
// calls but still keep the values they were given.
bool OpenALDevice::Bind() const {
    if (!_context) return false;
    if (alcGetCurrentContext() != AsContext(_context)) alcMakeContextCurrent(AsContext(_context));
    return true;
}

// alGetError returns the recorded error and clears it. The error may come from any call since the
// last check, so `what` names a step and not one call.
bool OpenALDevice::CheckError(const std::string& what) const {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    const ALchar* text = alGetString(error);
    Log::Warning("OpenAL: " + what +
                 " failed: " + (text ? text : "error " + std::to_string(error)));
    return false;
}

// ---- clips ----

ClipHandle OpenALDevice::LoadClip(const std::string& path) {
    // The same path gives the same handle, so many sources share one decoded buffer. Failures are
    // not remembered and are tried again.
    if (auto it = _clipsByPath.find(path); it != _clipsByPath.end()) return it->second;
    SoundFile file;
    std::string error;
    // Without a device only the length matters, and the header has it; a long clip is decoded
    // by the sources that play it, a little at a time.
    if (!file.Read(path, true, error) ||
        (Available() && file.info.lengthSeconds <= _streamOverSeconds &&
         !file.Read(path, false, error))) {
        Log::Warning("OpenAL: " + error);
        return NO_CLIP;
    }
    ClipHandle clip = NO_CLIP;
    if (Available() && file.info.lengthSeconds > _streamOverSeconds) {
        // A streamed clip has no buffer of its own. Its name must be the path, because OpenStream
        // opens the file by it. A clip lasting exactly `_streamOverSeconds` is still decoded
        // whole.
        clip = _nextHandle++;
        _clips.emplace(clip, Clip{0, file.info, path, true});
    } else {
        clip = AddClip(file, path);
    }
    if (clip != NO_CLIP) _clipsByPath.emplace(path, clip);
    return clip;
}

ClipHandle OpenALDevice::CreateClip(std::span<const std::int16_t> interleaved, int channels,
                                    int sampleRate, const std::string& name) {
    // The samples must make whole frames: 7 samples in stereo are refused.
    if (channels < 1 || channels > 2 || sampleRate <= 0 || interleaved.empty() ||
        interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Warning("OpenAL: clip '" + name + "' has " + std::to_string(interleaved.size()) +
                     " samples in " + std::to_string(channels) + " channels at " +
                     std::to_string(sampleRate) + " Hz; not a playable clip");
        return NO_CLIP;
    }
    // Goes the same way as a file from here on. The clip is not entered in `_clipsByPath`, so
    // LoadClip never returns it, even for a path equal to `name`.
    SoundFile file;
    file.info.channels = channels;
    file.info.sampleRate = sampleRate;
    file.info.frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    file.info.lengthSeconds = static_cast<double>(file.info.frames) / sampleRate;
    file.samples.assign(interleaved.begin(), interleaved.end());
    return AddClip(file, name);
}

ClipHandle OpenALDevice::AddClip(const SoundFile& file, const std::string& name) {
    Clip clip{0, file.info, name};
    // Without a device the clip is still registered, with buffer 0, so its length can be asked
    // for.
    if (Bind()) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (!CheckError("creating a buffer for '" + name + "'")) return NO_CLIP;
        // OpenAL copies the samples here, so `file` need not outlive the call.
        alBufferData(buffer, file.info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     file.samples.data(),
                     static_cast<ALsizei>(file.samples.size() * sizeof(std::int16_t)),
                     file.info.sampleRate);
        if (!CheckError("loading '" + name + "'")) {
            alDeleteBuffers(1, &buffer);
            return NO_CLIP;
        }
        clip.buffer = buffer;
    }
    const ClipHandle handle = _nextHandle++;
    _clips.emplace(handle, std::move(clip));
    return handle;
}

bool OpenALDevice::IsStreamed(ClipHandle clip) const {
    auto it = _clips.find(clip);
    return it != _clips.end() && it->second.streamed;
}

ClipInfo OpenALDevice::GetClipInfo(ClipHandle clip) const {
    auto it = _clips.find(clip);
    return it == _clips.end() ? ClipInfo{} : it->second.info;
}

void OpenALDevice::DestroyClip(ClipHandle clip) {
    auto it = _clips.find(clip);
    if (it == _clips.end()) {
        if (clip != NO_CLIP)
            Log::WarningOnce("OpenAL: DestroyClip: unknown clip handle " + std::to_string(clip));
        return;
    }
    // OpenAL refuses to delete a buffer that a source still holds.
    for (auto& [handle, source] : _sources) {
        // Setting no clip also ends a stream that reads this clip. SetClip changes the source in
        // place and leaves the map alone, so the loop may go on.
        if (source.clip == clip) SetClip(handle, NO_CLIP);
    }
    if (Bind() && it->second.buffer != 0) {
        ALuint buffer = Id(it->second.buffer);
        alDeleteBuffers(1, &buffer);
        CheckError("deleting clip '" + it->second.name + "'");
    }
    // The handle is compared as well, because a clip made by CreateClip may bear the same name as
    // a loaded file whose entry has to stay.
    if (auto byPath = _clipsByPath.find(it->second.name);
        byPath != _clipsByPath.end() && byPath->second == clip) {
        _clipsByPath.erase(byPath);
    }
    // Comes last, since the steps above still read the clip through `it`.
    _clips.erase(it);
}

// ---- sources ----

OpenALDevice::Source* OpenALDevice::FindSource(SourceHandle source, const char* operation) {
    auto it = _sources.find(source);
    if (it != _sources.end()) return &it->second;
    Log::WarningOnce(std::string("OpenAL: ") + operation + ": unknown source handle " +
                     std::to_string(source));
    return nullptr;
}

const OpenALDevice::Source* OpenALDevice::FindSource(SourceHandle source,
                                                     const char* operation) const {
    return const_cast<OpenALDevice*>(this)->FindSource(source, operation);
}

SourceHandle OpenALDevice::CreateSource() {
    Source source;
    // Without a device the source still gets a handle and remembers its settings; with one,
    // failing to get an OpenAL source gives NO_SOURCE.
    if (Bind()) {
        ALuint id = 0;
        alGenSources(1, &id);
        if (!CheckError("creating a source")) return NO_SOURCE;
        source.id = id;
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
        ApplyFilter(source);
        CheckError("setting up a source");
    }
    const SourceHandle handle = _nextHandle++;
    _sources.emplace(handle, source);
    return handle;
}

void OpenALDevice::DestroySource(SourceHandle source) {
    auto it = _sources.find(source);
    if (it == _sources.end()) {
        // Called for its log line alone; NO_SOURCE is let through quietly.
        if (source != NO_SOURCE) FindSource(source, "DestroySource");
        return;
    }
    if (Bind()) {
        // The stream's buffers are detached and deleted while the source still exists to let go of
        // them.
        DropStream(it->second);
        ALuint id = Id(it->second.id);
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
        CheckError("deleting a source");
    }
    _sources.erase(it);
}

void OpenALDevice::SetClip(SourceHandle source, ClipHandle clip) {
    Source* s = FindSource(source, "SetClip");
    if (!s) return;
    auto it = _clips.find(clip);
    // An unknown clip leaves the source with the one it had, still playing if it was.
    if (clip != NO_CLIP && it == _clips.end()) {
        Log::WarningOnce("OpenAL: SetClip: unknown clip handle " + std::to_string(clip));
        return;
    }
    s->clip = clip;
    if (Bind()) {
        // The old stream ends and the source stops before the new buffer goes on, as OpenAL
        // refuses to change the buffer of a playing source. For a streamed clip that buffer is 0,
        // which leaves the source free to take a queue.
        DropStream(*s);
        alSourceStop(Id(s->id));
        alSourcei(Id(s->id), AL_BUFFER,
                  clip == NO_CLIP ? 0 : static_cast<ALint>(it->second.buffer));
        // A streaming source loops by going round in its decoder, not by OpenAL looping the
        // few buffers it has queued.
        alSourcei(Id(s->id), AL_LOOPING,
                  s->loop && (clip == NO_CLIP || !it->second.streamed) ? AL_TRUE : AL_FALSE);
        CheckError("giving a clip to a source");
        if (clip != NO_CLIP && it->second.streamed) OpenStream(*s, it->second);
    }
}

// On any failure the source keeps the clip but gets no stream. Play and SetTime look for that case
// and do nothing, so the source stays silent.
void OpenALDevice::OpenStream(Source& source, const Clip& clip) {
    auto stream = std::make_shared<Stream>();
    ClipInfo info;
    std::string error;
    if (!stream->file.Open(clip.name, info, error)) {
        Log::Warning("OpenAL: " + error + "; it stays silent");
        return;
    }
    // Buffers and times are worked out from the info stored at loading, so a file that now has
    // another layout or rate would play wrongly.
    if (info.channels != clip.info.channels || info.sampleRate != clip.info.sampleRate) {
        Log::Warning("OpenAL: sound clip '" + clip.name +
                     "' changed since it was loaded; it stays silent");
        return;
    }
    stream->path = clip.name;
    stream->info = clip.info;
    alGenBuffers(static_cast<ALsizei>(STREAM_BUFFERS), stream->buffers.data());
    if (!CheckError("creating the buffers to stream '" + clip.name + "'")) return;
    stream->free.assign(stream->buffers.begin(), stream->buffers.end());
    // Handed over only when complete, so a source never holds a stream without its buffers.
    source.stream = std::move(stream);
}

void OpenALDevice::DropStream(Source& source) {
    if (!source.stream) return;
    const ALuint id = Id(source.id);
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);  // lets go of every queued buffer
    // Possible only after the line above, because a queued buffer cannot be deleted.
    alDeleteBuffers(static_cast<ALsizei>(STREAM_BUFFERS), source.stream->buffers.data());
    CheckError("ending the stream of '" + source.stream->path + "'");
    source.stream.reset();
}

// Empties the queue and fills it again from `frame`, leaving the source in the initial state:
// starting it is up to the caller. The source must have a stream.
void OpenALDevice::Restart(Source& source, std::int64_t frame) {
    Stream& st = *source.stream;
    const ALuint id = Id(source.id);
    alSourceRewind(id);  // initial: queued buffers can be taken off
    alSourcei(id, AL_BUFFER, 0);
    // Setting buffer 0 took the whole queue off at once, so every buffer is free and the list of
    // lengths must be emptied with it.
    st.free.assign(st.buffers.begin(), st.buffers.end());
    st.queued.clear();
    // A frame past the end becomes the end: without a loop nothing is queued then, and with one
    // the clip starts over.
    st.queueStart = std::clamp<std::int64_t>(frame, 0, st.info.frames);
    st.ended = false;
    if (!st.broken && !st.file.Seek(st.queueStart)) st.broken = true;
    Refill(source);
}

// Takes the played buffers off the queue, then decodes into every free one until the clip ends or
// breaks. It neither starts nor stops the source, and the source must have a stream.
void OpenALDevice::Refill(Source& source) {
    Stream& st = *source.stream;
    const ALuint id = Id(source.id);
    ALint processed = 0;
    alGetSourcei(id, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !st.queued.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(id, 1, &buffer);
        // The start moves on by the buffer just removed and wraps with the clip: at 32768 in a
        // looping clip of 40000 frames, a buffer of 16384 gives 49152 % 40000 = 9152. The floor of
        // 1 avoids a division by zero.
        st.queueStart =
            (st.queueStart + st.queued.front()) % std::max<std::int64_t>(st.info.frames, 1);
        st.queued.pop_front();
        st.free.push_back(buffer);
    }
    while (!st.free.empty() && !st.ended && !st.broken) {
        const std::int64_t frames = st.Decode(source.loop);
        if (frames == 0) break;
        // Only looked at here and removed once it is queued, so a buffer that failed to queue is
        // still counted as free.
        const ALuint buffer = st.free.back();
        alBufferData(buffer, st.info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     st.scratch.data(),
                     static_cast<ALsizei>(st.scratch.size() * sizeof(std::int16_t)),
                     st.info.sampleRate);
        alSourceQueueBuffers(id, 1, &buffer);
        if (!CheckError("streaming '" + st.path + "'")) {
            st.broken = true;
            break;
        }
        st.free.pop_back();
        st.queued.push_back(frames);
    }
    // Clearing `playing` makes Update pass this stream by; buffers queued before the damage still
    // play out.
    if (st.broken && !st.reported) {
        Log::Warning("OpenAL: sound clip '" + st.path + "' is damaged (" + st.file.LastError() +
                     "); it stops here");
        st.reported = true;
        st.playing = false;
    }
}

// The clip frame being heard. OpenAL counts its offset from the oldest queued buffer, played ones
// included, so it adds straight to `queueStart`: 32768 and an offset of 10000 in a clip of 40000
// frames give 2768.
std::int64_t OpenALDevice::StreamFrame(const Source& source) const {
    const Stream& st = *source.stream;
    std::int64_t offset = 0;
    if (!st.queued.empty()) {
        ALint state = AL_INITIAL;
        alGetSourcei(Id(source.id), AL_SOURCE_STATE, &state);
        // A stopped source reports offset 0, which would throw the position back to the start of
        // the queue; the queued lengths are added up instead.
        if (state == AL_STOPPED && st.playing) {  // ran dry: everything queued has played
            for (const std::int64_t frames : st.queued) offset += frames;
        } else {
            ALint played = 0;
            alGetSourcei(Id(source.id), AL_SAMPLE_OFFSET, &played);
            offset = played;
        }
    }
    return (st.queueStart + offset) % std::max<std::int64_t>(st.info.frames, 1);
}

void OpenALDevice::Update() {
    if (!Bind()) return;
    for (auto& [handle, source] : _sources) {
        if (!source.stream || !source.stream->playing) continue;
        Stream& st = *source.stream;
        // Refilled before the state is looked at: the played buffers are then off the queue, so
        // starting a dry source again repeats nothing, and an empty queue can only mean there is
        // no more to play.
        Refill(source);
        ALint state = AL_INITIAL;
        alGetSourcei(Id(source.id), AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) continue;
        if (!st.queued.empty()) {
            alSourcePlay(Id(source.id));  // ran dry: goes on with what is queued now
            CheckError("resuming '" + st.path + "'");
        } else {
            st.playing = false;  // played to its end, or damaged
            // The next Play then begins at the start of the clip.
            st.queueStart = 0;
        }
    }
}

ClipHandle OpenALDevice::GetClip(SourceHandle source) const {
    const Source* s = FindSource(source, "GetClip");
    return s ? s->clip : NO_CLIP;
}

// Muting sends 0 but leaves `gain` as it was, so unmuting brings back the latest gain, even one
// set while muted.
void OpenALDevice::ApplyGain(const Source& source) {
    if (Bind()) alSourcef(Id(source.id), AL_GAIN, source.mute ? 0.0f : source.gain);
}

void OpenALDevice::ApplyFilter(const Source& source) {
    if (_filter == 0 || !Bind()) return;
    // Two gentle filters in series: their high-frequency gains multiply. A source copies the
    // filter's settings when it is attached, so one filter object serves every source.
    const float gainHF = GainHF(_listenerLowPass) * GainHF(source.lowPass);
    // With both cutoffs at 5000 Hz the product is about 0.71 * 0.71 = 0.5; with both off it is 1
    // and no filter is attached.
    if (gainHF >= 1.0f) {
        alSourcei(Id(source.id), AL_DIRECT_FILTER, AL_FILTER_NULL);  // costs the mixer nothing
        return;
    }
    // The shared filter still holds the settings of the source it served last, so it is set anew
    // right before each attaching.
    _ext->filterf(Id(_filter), AL_LOWPASS_GAINHF, gainHF);
    alSourcei(Id(source.id), AL_DIRECT_FILTER, static_cast<ALint>(_filter));
}

void OpenALDevice::SetGain(SourceHandle source, float gain) {
    if (Source* s = FindSource(source, "SetGain")) {
        s->gain = std::max(0.0f, gain);
        ApplyGain(*s);
    }
}

float OpenALDevice::GetGain(SourceHandle source) const {
    const Source* s = FindSource(source, "GetGain");
    return s ? s->gain : 0.0f;
}

void OpenALDevice::SetMute(SourceHandle source, bool mute) {
    if (Source* s = FindSource(source, "SetMute")) {
        s->mute = mute;
        ApplyGain(*s);
    }
}

bool OpenALDevice::GetMute(SourceHandle source) const {
    const Source* s = FindSource(source, "GetMute");
    return s && s->mute;
}

void OpenALDevice::SetPitch(SourceHandle source, float pitch) {
    if (Source* s = FindSource(source, "SetPitch")) {
        s->pitch = std::max(MIN_PITCH, pitch);
        if (Bind()) alSourcef(Id(s->id), AL_PITCH, s->pitch);
    }
}

float OpenALDevice::GetPitch(SourceHandle source) const {
    const Source* s = FindSource(source, "GetPitch");
    return s ? s->pitch : 1.0f;
}

void OpenALDevice::SetLoop(SourceHandle source, bool loop) {
    if (Source* s = FindSource(source, "SetLoop")) {
        s->loop = loop;
        if (s->stream) {
            // Turning the loop on lets Refill decode on from the start even after the last frame
            // was queued. Turning it off does not reach into buffers already queued, which play as
            // they were decoded.
            s->stream->ended = s->stream->ended && !loop;  // a stream goes round by itself
        } else if (Bind()) {
            alSourcei(Id(s->id), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        }
    }
}

bool OpenALDevice::GetLoop(SourceHandle source) const {
    const Source* s = FindSource(source, "GetLoop");
    return s && s->loop;
}

void OpenALDevice::SetLowPass(SourceHandle source, float cutoffHz) {
    if (Source* s = FindSource(source, "SetLowPass")) {
        s->lowPass = std::max(1.0f, cutoffHz);
        ApplyFilter(*s);
        CheckError("setting a source's low pass");
    }
}

float OpenALDevice::GetLowPass(SourceHandle source) const {
    const Source* s = FindSource(source, "GetLowPass");
    return s ? s->lowPass : LOW_PASS_OFF;
}

void OpenALDevice::Play(SourceHandle source) {
    Source* s = FindSource(source, "Play");
    if (s && s->stream && Bind()) {
        Stream& st = *s->stream;
        if (st.broken) return;
        ALint state = AL_INITIAL;
        alGetSourcei(Id(s->id), AL_SOURCE_STATE, &state);
        // Paused, or put somewhere by SetTime: what is queued starts there. Playing starts
        // over; stopped or run out starts where the queue would begin.
        if (state == AL_PLAYING) {
            // OpenAL's own rule for playing a source that already plays is to start over; a stream
            // has to do it by hand, since its first buffers may be gone from the queue.
            Restart(*s, 0);
        } else if (state != AL_PAUSED && !(state == AL_INITIAL && !st.queued.empty())) {
            // After Stop or a full run `queueStart` is 0, so this begins at the start of the clip.
            Restart(*s, st.queueStart);
        }
        st.playing = true;
        st.paused = false;
        alSourcePlay(Id(s->id));
        CheckError("playing '" + st.path + "'");
    } else if (s && s->clip != NO_CLIP && !_clips.at(s->clip).streamed && Bind()) {
        // Reached only for a clip with its own buffer: a streamed clip whose file could not be
        // opened has nothing to play.
        alSourcePlay(Id(s->id));
        CheckError("playing '" + _clips.at(s->clip).name + "'");
    }
}

// A source that is not playing is left as it is. A stream that ran dry still counts as playing
// here, because Update would have started it again.
void OpenALDevice::Pause(SourceHandle source) {
    Source* s = FindSource(source, "Pause");
    if (s && s->stream && s->stream->playing && Bind()) {
        Stream& st = *s->stream;
        if (GetState(source) == SourceState::Playing) {
            alSourcePause(Id(s->id));
        } else {  // ran dry: waits, queued again, where it stopped
            // StreamFrame is worked out before Restart empties the queue, and it needs `playing`
            // still set to recognise a dry stream; that is why the flags change only afterwards.
            Restart(*s, StreamFrame(*s));
        }
        st.playing = false;
        st.paused = true;
    } else if (s && !s->stream && Bind() && GetState(source) == SourceState::Playing) {
        alSourcePause(Id(s->id));
    }
}

void OpenALDevice::Stop(SourceHandle source) {
    Source* s = FindSource(source, "Stop");
    if (s && Bind()) {
        alSourceStop(Id(s->id));  // the next Play starts from the beginning
        if (Stream* st = s->stream.get()) {
            // Frees the queue but leaves the decoder where it was. Play finds no buffers queued
            // and goes through Restart, which seeks and clears `ended`.
            alSourcei(Id(s->id), AL_BUFFER, 0);
            st->free.assign(st->buffers.begin(), st->buffers.end());
            st->queued.clear();
            st->queueStart = 0;
            st->playing = st->paused = false;
        }
    }
}

// Asks OpenAL rather than keeping a state of its own. A stream that ran dry therefore reads as
// stopped until the next Update starts it again.
SourceState OpenALDevice::GetState(SourceHandle source) const {
    const Source* s = FindSource(source, "GetState");
    if (!s || !Bind()) return SourceState::Initial;
    ALint state = AL_INITIAL;
    alGetSourcei(Id(s->id), AL_SOURCE_STATE, &state);
    // A paused stream put elsewhere by SetTime waits, queued again, in the initial state.
    if (s->stream && s->stream->paused && state == AL_INITIAL) return SourceState::Paused;
    switch (state) {
        case AL_PLAYING:
            return SourceState::Playing;
        case AL_PAUSED:
            return SourceState::Paused;
        case AL_STOPPED:
            return SourceState::Stopped;
        default:
            return SourceState::Initial;
    }
}

bool OpenALDevice::IsPlaying(SourceHandle source) const {
    return GetState(source) == SourceState::Playing;
}

void OpenALDevice::SetTime(SourceHandle source, double seconds) {
    Source* s = FindSource(source, "SetTime");
    if (!s || s->clip == NO_CLIP || !Bind()) return;
    if (Stream* st = s->stream.get()) {
        // Read before Restart, which always leaves the source in the initial state.
        ALint state = AL_INITIAL;
        alGetSourcei(Id(s->id), AL_SOURCE_STATE, &state);
        // 1.5 seconds at 44100 Hz is frame 66150. Negative times become 0 here, and Restart limits
        // those past the end.
        Restart(*s, static_cast<std::int64_t>(std::max(seconds, 0.0) * st->info.sampleRate));
        // Otherwise the new queue waits in the initial state, and the next Play starts from it
        // without another restart.
        if (state == AL_PLAYING) alSourcePlay(Id(s->id));
        CheckError("seeking in '" + st->path + "'");
        return;
    }
    if (_clips.at(s->clip).streamed) return;  // its file could not be opened: silent
    const double length = _clips.at(s->clip).info.lengthSeconds;
    // Kept within the clip, as OpenAL refuses an offset outside the buffer.
    alSourcef(Id(s->id), AL_SEC_OFFSET, static_cast<float>(std::clamp(seconds, 0.0, length)));
    CheckError("seeking in '" + _clips.at(s->clip).name + "'");
}

double OpenALDevice::GetTime(SourceHandle source) const {
    const Source* s = FindSource(source, "GetTime");
    if (!s || !Bind()) return 0.0;
    if (s->stream) return static_cast<double>(StreamFrame(*s)) / s->stream->info.sampleRate;
    ALfloat seconds = 0.0f;
    alGetSourcef(Id(s->id), AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Gives 0, without a log line, for an unknown handle and for a source made without a device.
unsigned OpenALDevice::NativeSource(SourceHandle source) const {
    auto it = _sources.find(source);
    return it == _sources.end() ? 0 : it->second.id;
}

// ---- whole mix ----

void OpenALDevice::SetListenerGain(float gain) {
    _listenerGain = std::max(0.0f, gain);
    if (Bind()) alListenerf(AL_GAIN, _listenerGain);
}

void OpenALDevice::SetListenerLowPass(float cutoffHz) {
    _listenerLowPass = std::max(1.0f, cutoffHz);
    // Each source holds its own copy of the filter's settings, so a new listener cutoff is heard
    // only once every source has been given it again.
    for (const auto& [handle, source] : _sources) ApplyFilter(source);
    if (Bind()) CheckError("setting the low pass");
}

bool OpenALDevice::RenderLoopback(std::span<float> stereoFrames) {
    if (!_loopback || !_ext || !_ext->renderSamples || !Bind()) return false;
    // The size counts floats and OpenAL counts frames: 1024 floats are 512 stereo frames.
    _ext->renderSamples(AsDevice(_device), stereoFrames.data(),
                        static_cast<ALCsizei>(stereoFrames.size() / 2));
    return true;
}

}  // namespace engine
