// Helpers for the asset tests: a scratch asset folder, a capture of log lines, and component
// types with a field of every kind that templates can set.
#pragma once

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::test {

// A fresh folder under /tmp, removed afterwards.
class AssetDir {
public:
    AssetDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-assets-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~AssetDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

class LogCapture {
public:
    LogCapture() {
        _previous = Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Has(const std::string& fragment) const {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Log::Sink _previous;
};

// A small asset read from a ".pic" text file; the loader notes which thread read it.
class Picture final : public Asset {
public:
    Picture(std::string path, std::string content)
        : Asset(std::move(path)), text(std::move(content)) {}
    std::string text;
    std::thread::id readOn;
    bool finishedOnMain = false;
};

// "broken" in the file makes the loader fail.
AssetLoader PictureLoader(bool threadSafe = true, bool withFinish = false);

enum class LampMode { Off = 0, Steady = 1, Blink = 2 };

// One field of every kind a template can set, and a journal of what its Awake saw.
class Lamp : public Behaviour {
    KH_COMPONENT(Lamp, Behaviour)
public:
    float brightness = 1;
    bool on = false;
    int count = 0;
    std::string label;
    Vec2 offset{0, 0};
    Vec3 anchor{0, 0, 0};
    Color tint{1, 1, 1, 1};
    LampMode mode = LampMode::Off;
    std::vector<float> levels;
    Ref<GameObject> door;
    Ref<Transform> pivot;
    Ref<Lamp> partner;
    Ref<Behaviour> anyBehaviour;
    std::vector<Ref<Lamp>> chain;
    std::shared_ptr<Picture> picture;
    std::shared_ptr<Template> prefab;
    MethodBinding onClick;
    std::vector<MethodBinding> onToggle;

    Ref<Lamp> linked() const { return _linked; }
    void SetLinked(Ref<Lamp> l) { _linked = std::move(l); }

    void SwitchOn() { on = true; }
    void SetBrightness(float b) { brightness = b; }
    void Rename(std::string s) { label = std::move(s); }

    // What Awake found: the partner's object name ("" when none), the door's name.
    std::string sawPartner, sawDoor;
    static std::vector<std::string>& Journal();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Ref<Lamp> _linked;
};

// A second type, to check type-qualified references and IsA.
class Switch : public Behaviour {
    KH_COMPONENT(Switch, Behaviour)
public:
    Ref<Lamp> lamp;
    int flips = 0;
    void Flip() { ++flips; }
};

// An abstract type: templates cannot create it.
class Fixture : public Behaviour {
    KH_COMPONENT(Fixture, Behaviour)
public:
    virtual void Use() = 0;
};

// The object at a path below `root` ("" for root itself); throws (failing the test) when absent.
GameObject& Child(GameObject* root, std::string_view path = {});
// The first component of T on an object; throws when it has none.
template <class T>
T& Get(GameObject& o) {
    T* c = o.GetComponent<T>();
    if (!c) throw std::runtime_error("\"" + o.name + "\" lacks the component");
    return *c;
}

// Builds a template from JSON text (no files, no asset system).
std::shared_ptr<Template> ParseTemplate(const std::string& json, std::vector<std::string>* errors,
                                        const std::string& path = "Test.json");

}  // namespace engine::test
