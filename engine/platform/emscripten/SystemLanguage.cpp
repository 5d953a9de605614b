// The browser's interface language: the first of navigator.languages (or navigator.language).
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/platform/web/SystemLanguage.h"

EM_JS(char*, keyhole_browser_language, (), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                     : [navigator.language || ""];
    const s = String(list[0] || "");
    const bytes = lengthBytesUTF8(s) + 1;
    const p = _malloc(bytes);
    stringToUTF8(s, p, bytes);
    return p;
});

namespace engine {

std::string SystemLanguage() {
    char* tag = keyhole_browser_language();
    std::string code;
    // "pt-BR" -> "pt"; anything that is not 2-3 letters falls back to English.
    for (const char* c = tag; c && *c && *c != '-' && *c != '_'; ++c) {
        char l = *c;
        if (l >= 'A' && l <= 'Z') l = static_cast<char>(l - 'A' + 'a');
        if (l < 'a' || l > 'z') {
            code.clear();
            break;
        }
        code += l;
    }
    std::free(tag);
    if (code.size() < 2 || code.size() > 3) return "en";
    return code;
}

}  // namespace engine
