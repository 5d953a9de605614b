/*
 * Turns asset paths into shared objects, using a cache of weak references so that a path still in
 * use yields the same object. Blocking and background loads both go through LoadNow, which finds
 * the file, runs its loader and collects main-thread steps. A blocking load runs those steps at
 * once; a background one queues its outcome in _completed, and DeliverCompleted later runs the
 * steps and fills in the LoadState. _mutex guards what both threads share and is not recursive, so
 * loaders and steps run with it released.
 */
#include "engine/assets/Assets.h"

#include "engine/core/Scene.h"

#include <cxxabi.h>
#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadTimings.h"
#include "engine/assets/MemoryReclaim.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
bool ReadsKind(const AssetLoader& l, std::type_index kind) {
    return kind == std::type_index(typeid(Asset)) || l.kind == kind;
}

bool ReadsExtension(const AssetLoader& l, std::string_view ext) {
    return std::any_of(l.extensions.begin(), l.extensions.end(),
                       [ext](const std::string& e) { return AssetPath::SameExtension(e, ext); });
}

// Stops at the first step that fails. The caching step is queued last, so an asset whose earlier
// step failed never reaches the cache.
bool RunSteps(std::vector<MainThreadStep>& steps, std::vector<std::string>& errors) {
    for (auto& step : steps)
        if (!step(errors)) return false;
    return true;
}

std::string Joined(const std::vector<std::string>& chain, const std::string& last) {
    std::string s;
    for (const auto& c : chain) s += c + " -> ";
    return s + last;
}
}  // namespace

Assets::Assets(Scene& scene) : SceneSystem(scene), _mainThread(std::this_thread::get_id()) {
    _loaders.push_back(std::make_shared<const AssetLoader>(MakeTemplateLoader()));
    for (auto& l : AssetLoaderRegistry::All()) RegisterLoader(std::move(l));
}

Assets::~Assets() {
    _worker.reset();  // joins: nothing touches this object from another thread after this
    // What is left in _pending was never delivered, even if its outcome already sits in
    // _completed, so each state ends as failed with a message.
    for (auto& state : _pending) {
        state->done = true;
        state->asset.reset();
        state->errors.push_back("load of \"" + state->path + "\" cancelled: the scene closed");
    }
}

void Assets::SetRoot(const fs::path& directory, std::string label) {
    std::lock_guard lock(_mutex);
    _roots.clear();
    _roots.push_back({directory, label.empty() ? directory.filename().string() : label});
}

void Assets::AddRoot(const fs::path& directory, std::string label) {
    std::lock_guard lock(_mutex);
    _roots.push_back({directory, label.empty() ? directory.filename().string() : label});
}

void Assets::RegisterLoader(AssetLoader loader) {
    std::lock_guard lock(_mutex);
    // A loader for the same type takes over the extensions it names.
    for (auto& l : _loaders) {
        if (l->kind != loader.kind) continue;
        if (std::none_of(l->extensions.begin(), l->extensions.end(),
                         [&loader](const std::string& e) { return ReadsExtension(loader, e); }))
            continue;
        // Running loads may share this loader, so a trimmed copy replaces it instead of an edit in
        // place. If it lists ".svg" and ".png" and the new loader names ".SVG", the copy keeps
        // ".png".
        auto rest = std::make_shared<AssetLoader>(*l);
        std::erase_if(rest->extensions,
                      [&loader](const std::string& e) { return ReadsExtension(loader, e); });
        l = std::move(rest);
    }
    std::erase_if(_loaders, [](const auto& l) { return l->extensions.empty(); });
    _loaders.push_back(std::make_shared<const AssetLoader>(std::move(loader)));
}

// Takes _mutex itself, so callers must not hold it.
std::string Assets::KindName(std::type_index kind) const {
    if (kind == std::type_index(typeid(Asset))) return "asset";
    {
        std::lock_guard lock(_mutex);
        for (const auto& l : _loaders)
            if (l->kind == kind && !l->kindName.empty()) return l->kindName;
    }
    int status = 0;
    char* name = abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : kind.name();
    std::free(name);
    return out;
}

// Runs on either thread. chain lists the keys of the assets whose loading led here, outermost
// first. With onMainThread false the result may be Pending, and the asset then appears in the slot
// once the steps have run.
Assets::Outcome Assets::LoadNow(std::string_view rawPath, std::type_index kind,
                                const std::vector<std::string>& chain, bool onMainThread) {
    Outcome out;
    const std::string raw(rawPath);
    std::string why;
    const auto path = AssetPath::Normalize(rawPath, &why);
    if (!path) {
        out.problem = "asset path \"" + raw + "\" refused: " + why;
        return out;
    }

    // Which files may hold it: the path as written when a loader of the kind reads its
    // extension, otherwise the path with each such loader's extensions.
    std::vector<std::pair<std::string, std::shared_ptr<const AssetLoader>>> candidates;
    std::vector<Root> roots;
    std::string otherKind;  // the kind a loader of another type reads this extension as
    {
        std::lock_guard lock(_mutex);
        roots = _roots;
        const std::string_view ext = AssetPath::Extension(*path);
        if (!ext.empty())
            for (const auto& l : _loaders)
                if (ReadsKind(*l, kind) && ReadsExtension(*l, ext))
                    candidates.emplace_back(*path, l);
        // An extension known to another kind stops the load here. One that no loader reads counts
        // as part of the name: with a ".json" loader, "Level.v2" goes on to try "Level.v2.json".
        if (candidates.empty() && !ext.empty()) {
            for (const auto& l : _loaders) {
                if (!ReadsExtension(*l, ext)) continue;
                otherKind =
                    l->kindName.empty() ? std::string("another kind of asset") : "a " + l->kindName;
                break;
            }
        }
        if (candidates.empty() && otherKind.empty()) {
            for (const auto& l : _loaders)
                if (ReadsKind(*l, kind))
                    for (const auto& e : l->extensions) candidates.emplace_back(*path + e, l);
            // A folder stands for the file of its own name inside it: "Levels/Level003" is
            // Levels/Level003.json, else Levels/Level003/Level003.json (a room's own folder).
            const std::string inFolder = AssetPath::InOwnFolder(*path);
            for (const auto& l : _loaders)
                if (ReadsKind(*l, kind))
                    for (const auto& e : l->extensions) candidates.emplace_back(inFolder + e, l);
        }
        // Looks under every candidate key before touching the disk. An expired entry, or one of
        // another kind, counts as a miss.
        for (const auto& [key, loader] : candidates) {
            auto it = _cache.find(key);
            if (it == _cache.end()) continue;
            auto cached = it->second.asset.lock();
            if (!cached) continue;
            if (it->second.kind != loader->kind) continue;
            out.status = Outcome::Status::Loaded;
            out.slot->asset = std::move(cached);
            return out;
        }
    }
    if (!otherKind.empty()) {
        out.problem = "\"" + raw + "\" holds " + otherKind + ", not a " + KindName(kind);
        return out;
    }
    if (candidates.empty()) {
        out.problem = "no loader reads " + KindName(kind) + " assets (\"" + raw + "\")";
        return out;
    }
    if (roots.empty()) {
        out.status = Outcome::Status::Missing;
        out.problem = "missing asset \"" + raw + "\": no asset folder is set";
        return out;
    }

    const AssetLoader* loader = nullptr;
    std::string key;
    fs::path file;
    std::string display;
    // Candidates are the outer loop, so their order outranks that of the roots: "Level.json" in
    // the second root is chosen over "Level/Level.json" in the first. For the same name, the
    // earlier root wins.
    for (const auto& [k, l] : candidates) {
        for (const auto& r : roots) {
            std::error_code ec;
            if (fs::is_regular_file(r.directory / k, ec)) {
                loader = l.get();
                key = k;
                file = r.directory / k;
                display = r.label.empty() ? k : r.label + "/" + k;
                break;
            }
        }
        if (loader) break;
    }
    if (!loader) {
        out.status = Outcome::Status::Missing;
        out.problem = "missing asset \"" + raw + "\" (no file " + roots.front().label + "/" +
                      candidates.front().first + ")";
        return out;
    }
    // An asset is cached only after it has loaded, so a file that leads back to itself would miss
    // the cache and recurse without end. Loading A, then B, then A again is caught here with chain
    // {A, B}.
    if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
        out.problem = "\"" + key + "\" refers back to itself: " + Joined(chain, key);
        return out;
    }

    if (!loader->threadSafe && !onMainThread) {
        // Its loader needs the main thread: the whole load waits for delivery.
        out.status = Outcome::Status::Pending;
        // Repeats the load from the resolved key, so a copy cached meanwhile is reused. chain is
        // passed without key, because a chain already holding it would be reported as a circular
        // reference.
        out.steps.push_back(
            [this, key, kind, chain, slot = out.slot](std::vector<std::string>& errors) {
                Outcome o = LoadNow(key, kind, chain, true);
                if (!o.problem.empty()) errors.push_back(o.problem);
                errors.insert(errors.end(), o.errors.begin(), o.errors.end());
                slot->asset = o.slot->asset;
                return slot->asset != nullptr;
            });
        return out;
    }

    std::vector<std::string> nextChain = chain;
    nextChain.push_back(key);
    AssetLoadContext ctx(*this, key, file, display, onMainThread, nextChain);
    std::shared_ptr<Asset> asset;
    // Turns a std::exception into an ordinary load error; one that escaped on the worker thread
    // would end the program.
    try {
        asset = loader->load(ctx);
    } catch (const std::exception& e) {
        ctx.Error(std::string("could not be loaded: ") + e.what());
        asset.reset();
    }
    out.errors = std::move(ctx._errors);
    ctx._errors.clear();
    // One reported error fails the load even when the loader returned an asset.
    if (!asset || !out.errors.empty()) {
        if (out.errors.empty()) out.errors.push_back(display + ": could not be loaded");
        return out;
    }
    out.steps = std::move(ctx._steps);
    if (loader->finish) {
        // Holds copies and makes a new context, because ctx is gone by the time a background load
        // is delivered. An error reported by finish fails the load even if it returns true.
        out.steps.push_back([this, finish = loader->finish, asset, key, file, display,
                             nextChain](std::vector<std::string>& errors) {
            AssetLoadContext c(*this, key, file, display, true, nextChain);
            const bool ok = finish(*asset, c);
            errors.insert(errors.end(), c._errors.begin(), c._errors.end());
            if (!ok && c._errors.empty()) errors.push_back(display + ": could not be loaded");
            return ok && c._errors.empty();
        });
    }
    const std::type_index loadedKind = loader->kind;
    if (out.steps.empty()) {
        out.status = Outcome::Status::Loaded;
        out.slot->asset = Insert(key, loadedKind, std::move(asset));
        return out;
    }
    // Cached only once complete, so nobody sees it half-made.
    out.steps.push_back([this, key, loadedKind, asset, slot = out.slot](std::vector<std::string>&) {
        // The slot is shared with the Outcome, so the asset can still be reached there after the
        // Outcome has moved into _completed.
        slot->asset = Insert(key, loadedKind, asset);
        return true;
    });
    if (onMainThread) {
        if (!RunSteps(out.steps, out.errors)) out.slot->asset.reset();
        out.steps.clear();
        out.status = out.slot->asset ? Outcome::Status::Loaded : Outcome::Status::Failed;
        return out;
    }
    out.status = Outcome::Status::Pending;
    return out;
}

// Returns the object to use, which may not be the one passed in. When two loads of one path
// overlap, the second gets the first one's object if that is still held and of the same kind;
// otherwise the entry is overwritten.
std::shared_ptr<Asset> Assets::Insert(const std::string& key, std::type_index kind,
                                      std::shared_ptr<Asset> asset) {
    std::lock_guard lock(_mutex);
    CacheEntry& entry = _cache[key];
    if (auto existing = entry.asset.lock(); existing && entry.kind == kind) return existing;
    entry.asset = asset;
    entry.kind = kind;
    return asset;
}

// Refuses to run off the main thread, since LoadNow would run main-thread steps at once. A given
// errors vector is replaced, so success leaves it empty.
std::shared_ptr<Asset> Assets::Load(std::string_view path, const std::type_info& kind,
                                    std::vector<std::string>* errors) {
    std::vector<std::string> messages;
    std::shared_ptr<Asset> asset;
    if (!OnMainThread()) {
        messages.push_back("Load(\"" + std::string(path) +
                           "\") called off the main thread; use LoadAsync");
    } else {
        Outcome o = LoadNow(path, kind, {}, true);
        if (!o.problem.empty()) messages.push_back(o.problem);
        messages.insert(messages.end(), o.errors.begin(), o.errors.end());
        asset = o.slot->asset;
    }
    for (const auto& m : messages) Log::Error(m);
    if (errors) *errors = std::move(messages);
    return asset;
}

// Call on the main thread, as _pending and _worker are used without the lock. The path is copied
// because the job may outlive the caller's string_view.
std::shared_ptr<LoadState> Assets::StartAsync(std::string_view path, const std::type_info& kind) {
    auto state = std::make_shared<LoadState>();
    state->path = std::string(path);
    // Each job adds one entry to _completed for its entry here; the waits in EarlyUpdate and
    // FinishPending compare the two sizes.
    _pending.push_back(state);
    if (!_worker) _worker = std::make_unique<AssetWorker>();
    _worker->Post([this, state, k = std::type_index(kind)] {
        const auto start = std::chrono::steady_clock::now();
        Outcome o = LoadNow(state->path, k, {}, false);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        {
            std::lock_guard lock(_mutex);
            _completed.push_back({state, std::move(o), ms});
        }
        _completedChanged.notify_all();
    });
    return state;
}

// With a fixed step, three pending loads and two outcomes make this block for the third, and the
// wait is recorded as its own timing. Otherwise it delivers whatever is ready.
void Assets::EarlyUpdate() {
    if (scene().time().fixedStep() > 0 && !_pending.empty()) {
        const auto start = std::chrono::steady_clock::now();
        {
            std::unique_lock lock(_mutex);
            _completedChanged.wait(lock, [this] { return _completed.size() >= _pending.size(); });
        }
        scene().System<LoadTimings>().Record(
            LoadTiming::Kind::Wait, "assets",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    DeliverCompleted();
}

size_t Assets::FinishPending() {
    {
        std::unique_lock lock(_mutex);
        _completedChanged.wait(lock, [this] { return _completed.size() >= _pending.size(); });
    }
    return DeliverCompleted();
}

size_t Assets::DeliverCompleted() {
    std::vector<Completed> done;
    {
        std::lock_guard lock(_mutex);
        // Taken out in one swap so the steps run without the lock, which LoadNow and Insert take
        // again. Outcomes arriving meanwhile stay for the next delivery.
        done.swap(_completed);
    }
    LoadTimings& timings = scene().System<LoadTimings>();
    for (auto& [state, o, workerMs] : done) {
        timings.Record(LoadTiming::Kind::Parse, state->path, workerMs);
        if (o.status == Outcome::Status::Pending && !RunSteps(o.steps, o.errors))
            o.slot->asset.reset();
        if (!o.problem.empty()) o.errors.insert(o.errors.begin(), o.problem);
        state->asset = o.slot->asset;
        state->errors = std::move(o.errors);
        if (!state->asset && state->errors.empty())
            state->errors.push_back("\"" + state->path + "\" could not be loaded");
        for (const auto& m : state->errors) Log::Error(m);
        // Set after the asset and errors are in place, so a finished state is complete; a failed
        // one carries at least one message.
        state->done = true;
        std::erase(_pending, state);
    }
    return done.size();
}

// Tries the normalized path as it stands, then with each loader's extensions in list order. An
// asset of any kind matches.
std::shared_ptr<Asset> Assets::FindLoaded(std::string_view path) const {
    const auto key = AssetPath::Normalize(path);
    if (!key) return nullptr;
    std::lock_guard lock(_mutex);
    if (auto it = _cache.find(*key); it != _cache.end())
        if (auto a = it->second.asset.lock()) return a;
    for (const auto& l : _loaders)
        for (const auto& e : l->extensions)
            if (auto it = _cache.find(*key + e); it != _cache.end())
                if (auto a = it->second.asset.lock()) return a;
    return nullptr;
}

size_t Assets::loadedCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<size_t>(std::count_if(
        _cache.begin(), _cache.end(), [](const auto& e) { return !e.second.asset.expired(); }));
}

// Of five entries with two still held, three go and 3 is returned. The memory job queues behind
// loads already posted and is skipped when no worker was started.
size_t Assets::UnloadUnused() {
    std::size_t dropped = 0;
    {
        std::lock_guard lock(_mutex);
        dropped = std::erase_if(_cache, [](const auto& e) { return e.second.asset.expired(); });
    }
    // What the last room and its pictures freed goes back to the system, off this thread.
    if (_worker) _worker->Post([] { ReturnFreedMemory(); });
    return dropped;
}

// Holders keep their objects, so a later load of the same path makes a second one, and comparing
// old and new pointers no longer shows them to be the same asset.
size_t Assets::ForgetCached() {
    std::lock_guard lock(_mutex);
    const size_t forgotten = _cache.size();
    _cache.clear();
    return forgotten;
}

GameObject* Assets::Instantiate(const Template& t, Transform* parent) {
    // Qualified because the plain name would find this member instead of the free function.
    return engine::Instantiate(scene(), t, parent);
}

std::vector<GameObject*> Assets::LoadScene(std::string_view path) {
    // t keeps the template alive while its objects are built; the cache alone would not.
    auto t = Load<Template>(path);
    if (!t) return {};
    return InstantiateAll(scene(), *t);
}

}  // namespace engine
