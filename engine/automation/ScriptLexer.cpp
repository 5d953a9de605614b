/*
 * Turns one line into tokens in a single pass from left to right; the character at the cursor
 * chooses between blank, comment, string, symbol, operator and word. Each branch moves the cursor
 * past what it read or ends the scan. The first malformed piece stops it: the error then names a
 * 1-based column and the token list comes back empty. A line that is blank or all comment gives no
 * tokens and no error.
 */
#include "engine/automation/ScriptLexer.h"

#include <cctype>

namespace engine {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsOperatorChar(char c) {
    return c == '=' || c == '!' || c == '<' || c == '>';
}
// These characters finish a bare word even without a blank: `a<=3` gives a, <= and 3. Brackets and
// ':' are left out on purpose of the grammar, so `Cell[0]:Cell.size` stays one word.
bool EndsWord(char c) {
    return IsSpace(c) || c == '"' || c == '(' || c == ')' || c == ',' || c == '#' ||
           IsOperatorChar(c);
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}
}  // namespace

ScriptLexResult LexScriptLine(std::string_view line) {
    ScriptLexResult out;
    size_t i = 0, codeEnd = line.size();
    auto fail = [&](size_t at, std::string message) {
        out.error = "column " + std::to_string(at + 1) + ": " + std::move(message);
        out.tokens.clear();
    };
    while (i < line.size()) {
        const char c = line[i];
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        const int column = static_cast<int>(i) + 1;
        if (c == '#') {
            codeEnd = i;
            break;
        }
        if (c == '"') {
            std::string text;
            size_t j = i + 1;
            bool closed = false;
            for (; j < line.size(); ++j) {
                if (line[j] == '"') {
                    closed = true;
                    break;
                }
                if (line[j] == '\\' && j + 1 < line.size()) {
                    // \n and \t become control characters and other escaped characters stand for
                    // themselves, so \" does not end the string. A backslash that is the line's
                    // last character is kept as text, and the string then counts as not closed.
                    const char e = line[++j];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    text += line[j];
                }
            }
            if (!closed) {
                fail(i, "the string is not closed (a \" is missing)");
                return out;
            }
            out.tokens.push_back({ScriptToken::Kind::String, std::move(text), column});
            i = j + 1;
            continue;
        }
        if (c == '(' || c == ')' || c == ',') {
            out.tokens.push_back({ScriptToken::Kind::Symbol, std::string(1, c), column});
            ++i;
            continue;
        }
        if (IsOperatorChar(c)) {
            size_t j = i + 1;
            // The longer operator wins, so `<=` is one token. A lone `=` or `!` gets no partner
            // here and is refused below.
            if (j < line.size() && line[j] == '=') ++j;
            std::string op(line.substr(i, j - i));
            if (op == "=" || op == "!") {
                fail(i, "'" + op + "' is not an operator (use ==, !=, <, <=, >, >=)");
                return out;
            }
            out.tokens.push_back({ScriptToken::Kind::Operator, std::move(op), column});
            i = j;
            continue;
        }
        // A word; a '[' or '{' opens a section (quotes respected, brackets nested) that runs to
        // its closing bracket: `Cell[size=[1.5, 3]]` and `{"a": 1}` stay one word.
        std::string word;
        size_t j = i;
        while (j < line.size() && !EndsWord(line[j])) {
            if (line[j] == '[' || line[j] == '{') {
                const size_t open = j;
                std::string closers;  // the brackets still to close, innermost last
                bool inString = false;
                for (; j < line.size(); ++j) {
                    const char d = line[j];
                    word += d;
                    if (inString) {
                        // Quotes and escapes stay in the word as written, because the parser reads
                        // the selector or JSON again. Copying the escaped character along keeps \"
                        // from ending the string.
                        if (d == '\\' && j + 1 < line.size())
                            word += line[++j];
                        else if (d == '"')
                            inString = false;
                    } else if (d == '"') {
                        inString = true;
                    } else if (d == '[' || d == '{') {
                        closers += d == '[' ? ']' : '}';
                    } else if (d == ']' || d == '}') {
                        // The opening bracket has put its partner into `closers`, and the loop
                        // leaves once that is empty, so back() is valid here. In `[{]` the third
                        // character fails, as '}' is due first.
                        if (d != closers.back()) {
                            fail(j, std::string("'") + d + "' closes nothing here (expected '" +
                                        closers.back() + "')");
                            return out;
                        }
                        closers.pop_back();
                        if (closers.empty()) break;
                    }
                }
                if (j >= line.size()) {
                    fail(open, std::string("the '") + line[open] + "' is not closed (a " +
                                   closers.back() + " is missing)");
                    return out;
                }
                ++j;
                continue;
            }
            word += line[j++];
        }
        out.tokens.push_back({ScriptToken::Kind::Word, std::move(word), column});
        i = j;
    }
    // A '#' inside quotes or brackets never sets codeEnd, so such text is kept in full.
    out.code = Trim(line.substr(0, codeEnd));
    return out;
}

}  // namespace engine
