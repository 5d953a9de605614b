// Clips load through the asset system by extension; only the header is read (AudioClipHeader.cpp
// for the platform), the backend decodes the samples itself when it first plays the clip.
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaderRegistry.h"

namespace engine {

AudioClip::AudioClip(std::string path, std::int64_t frames, int channels, int sampleRate,
                     std::filesystem::path file)
    : Asset(std::move(path)),
      _frames(frames < 0 ? 0 : frames),
      _channels(channels),
      _sampleRate(sampleRate),
      _length(sampleRate > 0 ? static_cast<double>(_frames) / sampleRate : 0.0),
      _file(std::move(file)) {}

namespace {
std::shared_ptr<AudioClip> LoadClip(AssetLoadContext& ctx) {
    std::string error;
    auto clip = AudioClip::ReadHeader(ctx.file(), ctx.path(), error);
    if (!clip) ctx.AddMessage(error);  // names the file already
    return clip;
}

[[maybe_unused]] const bool kh_audio_clip_loader = AssetLoaderRegistry::Add(
    AssetLoader::For<AudioClip>("AudioClip", {".wav", ".ogg", ".flac"}, true, &LoadClip));
}  // namespace

}  // namespace engine
