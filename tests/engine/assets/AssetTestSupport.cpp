/*
 * Builds the picture loader, the component registrations and the small lookup helpers that the
 * asset tests share. The loader turns file text into a Picture, or fails on request, and stamps
 * the thread that did the reading, so tests can tell where a load ran. Lamp's Awake and OnEnable
 * append to one shared journal, while Child and ParseTemplate are short ways to reach a built
 * object and a parsed template.
 */
#include "AssetTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine::test {

AssetLoader PictureLoader(bool threadSafe, bool withFinish) {
    auto l = AssetLoader::For<Picture>("Picture", {".pic"}, threadSafe,
                                       [](AssetLoadContext& ctx) -> std::shared_ptr<Picture> {
                                           std::string text;
                                           if (!ctx.ReadFile(text)) return nullptr;
                                           if (text.find("broken") != std::string::npos) {
                                               // The text needs no path: the caller's list shows it
                                               // as "assets/pics/bad.pic: not a picture".
                                               ctx.Error("not a picture");
                                               return nullptr;
                                           }
                                           auto p = std::make_shared<Picture>(ctx.path(), text);
                                           p->readOn = std::this_thread::get_id();
                                           return p;
                                       });
    if (withFinish)
        l.finish = [](Asset& a, AssetLoadContext& ctx) {
            // The cast holds because the load step above makes nothing but Pictures.
            static_cast<Picture&>(a).finishedOnMain = ctx.onMainThread();
            return true;
        };
    return l;
}

KH_REGISTER(Lamp) {
    type.Field("brightness", &Lamp::brightness);
    type.Field("on", &Lamp::on);
    type.Field("count", &Lamp::count);
    type.Field("label", &Lamp::label);
    type.Field("offset", &Lamp::offset);
    type.Field("anchor", &Lamp::anchor);
    type.Field("tint", &Lamp::tint);
    type.Field("mode", &Lamp::mode);
    type.Field("levels", &Lamp::levels);
    type.Field("door", &Lamp::door);
    type.Field("pivot", &Lamp::pivot);
    type.Field("partner", &Lamp::partner);
    type.Field("anyBehaviour", &Lamp::anyBehaviour);
    type.Field("chain", &Lamp::chain);
    type.Field("picture", &Lamp::picture);
    type.Field("prefab", &Lamp::prefab);
    type.Field("onClick", &Lamp::onClick);
    type.Field("onToggle", &Lamp::onToggle);
    // The backing field is private, so templates reach it through the getter and setter instead of
    // a member pointer.
    type.Property<Ref<Lamp>>("linked", &Lamp::linked, &Lamp::SetLinked);
    type.Method("SwitchOn", &Lamp::SwitchOn);
    type.Method("SetBrightness", &Lamp::SetBrightness);
    type.Method("Rename", &Lamp::Rename);
}

std::vector<std::string>& Lamp::Journal() {
    // One list for the whole process, so entries from earlier tests stay until somebody clears it
    // through the returned reference.
    static std::vector<std::string> journal;
    return journal;
}

void Lamp::Awake() {
    // Names are copied now, so a reference filled in only after Awake leaves an empty string here.
    sawPartner = partner ? partner->gameObject()->name : "";
    sawDoor = door ? door->name : "";
    Journal().push_back(gameObject()->name + ".Awake");
}

void Lamp::OnEnable() {
    Journal().push_back(gameObject()->name + ".OnEnable");
}

KH_REGISTER(Switch) {
    type.Field("lamp", &Switch::lamp);
    type.Method("Flip", &Switch::Flip);
}

KH_REGISTER(Fixture) {}

GameObject& Child(GameObject* root, std::string_view path) {
    // Callers pass the result of Instantiate straight in, so null has to stop here.
    if (!root) throw std::runtime_error("no root object");
    if (path.empty()) return *root;
    Transform* t = root->transform()->Find(path);
    if (!t) throw std::runtime_error("no object \"" + std::string(path) + "\"");
    return *t->gameObject();
}

std::shared_ptr<Template> ParseTemplate(const std::string& json, std::vector<std::string>* errors,
                                        const std::string& path) {
    std::vector<std::string> local;
    // Parse needs a list to write to, so a null errors pointer is swapped for a throwaway one.
    auto t = Template::Parse(json, path, "assets/" + path, nullptr, errors ? *errors : local);
    return t;
}

}  // namespace engine::test
