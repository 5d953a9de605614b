// Resources by path for one scene: `scene.System<Assets>()`. Loads an asset once per path (the
// same path gives the same object, so "the same picture" is pointer equality), blocking or on a
// background thread, and lets go of assets nobody holds any more.
//
//   auto& assets = scene.System<Assets>();
//   assets.SetRoot("assets");
//   auto level = assets.Load<Template>("Levels/Level001");        // blocking
//   auto request = assets.LoadAsync<Template>("Levels/Level002");  // in a routine:
//   std::shared_ptr<Template> next = co_await request;             // resumes on the main thread
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/LoadRequest.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class AssetWorker;
class GameObject;
class Template;
class Transform;

class Assets final : public SceneSystem {
public:
    explicit Assets(Scene& scene);
    // Joins the background thread; loads still pending complete as failed.
    ~Assets() override;

    // The folder assets are read from. Further roots (AddRoot) are searched after it, in order,
    // for files the first lacks (sounds the build synthesises, say). `label` names the folder in
    // messages ("assets/Levels/Level001.json"); it defaults to the folder's own name.
    void SetRoot(const std::filesystem::path& directory, std::string label = {});
    void AddRoot(const std::filesystem::path& directory, std::string label = {});

    // Adds a loader, or replaces the one for the same type and extension.
    void RegisterLoader(AssetLoader loader);

    // Blocking load. Null when the path is refused, the file is missing or broken, or it holds
    // another kind of asset; the messages are logged and, when `errors` is given, stored there.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path, std::vector<std::string>* errors = nullptr) {
        return std::dynamic_pointer_cast<T>(Load(path, typeid(T), errors));
    }
    std::shared_ptr<Asset> Load(std::string_view path, const std::type_info& kind,
                                std::vector<std::string>* errors = nullptr);

    // Background load: reading, parsing and validation run on the asset thread; the request
    // completes on the main thread at the start of a later frame.
    template <class T>
    LoadRequest<T> LoadAsync(std::string_view path) {
        return LoadRequest<T>(StartAsync(path, typeid(T)));
    }

    // The cached asset for a path ("Levels/Level001" or with its extension), if something still
    // holds it; never loads.
    std::shared_ptr<Asset> FindLoaded(std::string_view path) const;
    // Assets in the cache that something still holds.
    size_t loadedCount() const;
    // Memory reclaim: forgets every cache entry whose asset nobody holds. The cache keeps no
    // asset alive by itself, so an unreferenced asset is already gone; this trims the table.
    // Returns how many entries went.
    size_t UnloadUnused();
    // Forgets every path, held or not, so the next load of each reads its file again (a
    // workbench that reloads a room after an edit). Assets already handed out stay as they are.
    // Returns how many entries went.
    size_t ForgetCached();

    // Background loads started and not yet delivered.
    size_t pendingCount() const { return _pending.size(); }
    // Hands finished background loads to their requests; the frame does it in EarlyUpdate.
    // Returns how many completed.
    size_t DeliverCompleted();
    // Blocks until every background load asked for has finished, then hands them over (a
    // template read ahead while something else started is needed now).
    size_t FinishPending();

    // Templates.
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    // Loads a scene document ({"objects": [...]}) and builds all its roots; empty on failure.
    std::vector<GameObject*> LoadScene(std::string_view path);

    // On a fixed step (headless and scripted runs) every background load asked for in a frame
    // completes at the start of the next one, whatever the machine's speed, so runs repeat
    // exactly; with the wall clock, loads finish when they finish.
    void EarlyUpdate() override;

private:
    friend class AssetLoadContext;

    struct Root {
        std::filesystem::path directory;
        std::string label;
    };
    struct CacheEntry {
        std::weak_ptr<Asset> asset;
        std::type_index kind = typeid(Asset);
    };
    struct Slot {
        std::shared_ptr<Asset> asset;
    };
    // The result of trying to load: ready, or waiting for main-thread steps, or failed.
    struct Outcome {
        enum class Status { Loaded, Pending, Missing, Failed } status = Status::Failed;
        std::shared_ptr<Slot> slot = std::make_shared<Slot>();  // the asset, once the steps ran
        std::string problem;              // about the request itself: refused, missing, wrong kind
        std::vector<std::string> errors;  // from inside the file, each naming its place
        std::vector<MainThreadStep> steps;
    };
    struct Completed {
        std::shared_ptr<LoadState> state;
        Outcome outcome;
        double workerMs = 0;  // reading and parsing on the asset thread
    };

    Outcome LoadNow(std::string_view path, std::type_index kind,
                    const std::vector<std::string>& chain, bool onMainThread);
    std::shared_ptr<Asset> Insert(const std::string& key, std::type_index kind,
                                  std::shared_ptr<Asset> asset);
    std::shared_ptr<LoadState> StartAsync(std::string_view path, const std::type_info& kind);
    std::string KindName(std::type_index kind) const;
    bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }

    const std::thread::id _mainThread;
    mutable std::mutex _mutex;  // roots, loaders, cache, completed: the asset thread uses them too
    std::vector<Root> _roots;
    std::vector<std::shared_ptr<const AssetLoader>> _loaders;  // shared: loads copy the list
    std::unordered_map<std::string, CacheEntry> _cache;
    std::vector<Completed> _completed;
    std::condition_variable _completedChanged;
    std::vector<std::shared_ptr<LoadState>> _pending;  // main thread only
    std::unique_ptr<AssetWorker> _worker;              // started by the first background load
};

}  // namespace engine
