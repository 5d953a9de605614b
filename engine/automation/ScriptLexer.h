// Splits one line of a play script into words, quoted strings, operators and the punctuation of
// world points. A '#' outside a string starts a comment; `Cell[id="a b"]` stays one word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptToken {
    enum class Kind { Word, String, Operator, Symbol };  // Symbol: ( ) ,
    Kind kind = Kind::Word;
    std::string text;  // a string's text without quotes, escapes resolved
    int column = 0;    // 1-based
};

struct ScriptLexResult {
    std::vector<ScriptToken> tokens;
    std::string error;  // empty when the line is well formed
    std::string code;   // the line without its comment, trimmed
};

ScriptLexResult LexScriptLine(std::string_view line);

}  // namespace engine
