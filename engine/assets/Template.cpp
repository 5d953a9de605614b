/*
 * Turns JSON text into a validated template, or into messages that say why it could not. Parse
 * stores the document in the new template before validation, because the tree's field values point
 * into it. When a step fails, the half-made template is dropped and the caller gets null.
 */
#include "engine/assets/Template.h"

#include <cstdlib>

#include "engine/assets/TemplateValidator.h"

namespace engine {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error while parsing ..."; keep the place and the reason.
std::string Template::SyntaxMessage(const std::string& file, std::string_view text,
                                    const nlohmann::json::parse_error& e) {
    const std::string what = e.what();
    const auto at = what.find("at line ");
    const auto colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos)
        return file + ": " + what.substr(at + 3, colon - at - 3) + ": " + what.substr(colon + 2);
    size_t line = 1, column = 0;
    for (size_t i = 0; i < e.byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
           ": syntax error: " + what;
}

std::shared_ptr<Template> Template::Parse(std::string_view json, const std::string& path,
                                          const std::string& displayName, AssetLoadContext* ctx,
                                          std::vector<std::string>& errors) {
    auto t = std::make_shared<Template>(path);
    try {
        t->_document = nlohmann::json::parse(json, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back(SyntaxMessage(displayName, json, e));
        return nullptr;
    } catch (const nlohmann::json::out_of_range& e) {  // a number beyond a double: 1e999
        const std::string what = e.what();
        errors.push_back(displayName + ": " + what.substr(what.find("] ") + 2));
        return nullptr;
    }
    TemplateValidator validator(t, displayName, ctx);
    if (!validator.Run(errors)) return nullptr;
    return t;
}

// The path must match the stored text exactly; another spelling of the same file gives null.
std::shared_ptr<Asset> Template::FindDependency(const std::string& pathAsWritten) const {
    auto it = _dependencies.find(pathAsWritten);
    return it == _dependencies.end() ? nullptr : it->second;
}

}  // namespace engine
