/*
 * Builds the loader that reads a .json file, parses it into a template and passes the messages to
 * the load context.
 */
#include "engine/assets/TemplateLoader.h"

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/Template.h"

namespace engine {

AssetLoader MakeTemplateLoader() {
    return AssetLoader::For<Template>(
        "Template", {".json"}, true, [](AssetLoadContext& ctx) -> std::shared_ptr<Template> {
            std::string text;
            if (!ctx.ReadFile(text)) return nullptr;
            std::vector<std::string> errors;
            auto t = Template::Parse(text, ctx.path(), ctx.displayName(), &ctx, errors);
            // Also runs when t is null, as the messages then say why.
            for (auto& e : errors) ctx.AddMessage(std::move(e));
            return t;
        });
}

}  // namespace engine
