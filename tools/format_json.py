#!/usr/bin/env python3
"""Writes the game's JSON files (templates, scenes, walkthroughs, texts, recipes) in one compact,
canonical form, comments kept.

    tools/format_json.py assets                # rewrite every .json under assets/ in place
    tools/format_json.py FILE_OR_FOLDER ...    # the same for these
    tools/format_json.py --check assets        # list the files not in canonical form; exit 1

The form: two-space indents; a value that fits on its line within 100 columns (a vector
[0, -2.35, 9], a small component {"type": "SpriteRenderer", "sprite": "..."}) is written on one
line; a larger one is split, its plain members or elements (numbers, strings, short vectors)
packed several a line and the rest one a line; the document's own members (a text catalog's
keys), "children" and "objects" always take one a line. Keys stay in the order written, numbers as written, and // and /* */ comments where they
stand: a comment on a line of its own stays before what follows it, one at the end of a line
stays at the end of that line.
Formatting never changes meaning: the result is parsed again and compared with the original
(values and key order) before anything is written.
"""
import json
import os
import re
import sys

WIDTH = 100
INDENT = "  "
ALWAYS_SPLIT = {"children", "objects"}


class FormatError(Exception):
    pass


# --- Reading ------------------------------------------------------------------------------------

TOKEN = re.compile(r'''
    (?P<ws>[ \t\r\n]+)
  | (?P<line>//[^\n]*)
  | (?P<block>/\*.*?\*/)
  | (?P<string>"(?:[^"\\\n]|\\.)*")
  | (?P<number>-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?)
  | (?P<word>true|false|null)
  | (?P<punct>[{}\[\]:,])
''', re.VERBOSE | re.DOTALL)


def tokens(text, name):
    """(kind, text, own_line, line) for each token; own_line: a comment with nothing before it on
    its line."""
    out, i, line, fresh = [], 0, 1, True
    while i < len(text):
        m = TOKEN.match(text, i)
        if not m:
            raise FormatError("%s: line %d: cannot read %r" % (name, line, text[i:i + 20]))
        kind, value = m.lastgroup, m.group()
        if kind == "ws":
            if "\n" in value:
                fresh = True
        else:
            if kind in ("line", "block"):
                out.append(("comment", value, fresh, line))
            else:
                out.append((kind, value, False, line))
            fresh = False
        line += value.count("\n")
        i = m.end()
    return out


class Comment:
    def __init__(self, text, own_line):
        self.text, self.own_line = text, own_line


class Node:
    """A value: kind "object" (items: [Item(key, value)]), "array" (items: [Item(None, value)])
    or "scalar" (text as written). `end` holds comments before the closing bracket."""
    def __init__(self, kind, text=None):
        self.kind, self.text, self.items, self.end = kind, text, [], []


class Item:
    def __init__(self, key, value, leading):
        self.key, self.value, self.leading, self.trailing = key, value, leading, []


class Parser:
    def __init__(self, text, name):
        self.toks, self.pos, self.name = tokens(text, name), 0, name

    def peek(self):
        return self.toks[self.pos] if self.pos < len(self.toks) else ("eof", "", False, -1)

    def take(self, kind=None, text=None):
        t = self.peek()
        if (kind and t[0] != kind) or (text and t[1] != text):
            want = text or kind
            raise FormatError("%s: line %d: expected %s, found %r" % (
                self.name, t[3], want, t[1] or "the end"))
        self.pos += 1
        return t

    def comments(self):
        out = []
        while self.peek()[0] == "comment":
            t = self.take()
            out.append(Comment(t[1], t[2]))
        return out

    def document(self):
        head = self.comments()
        root = self.value()
        tail = self.comments()
        if self.peek()[0] != "eof":
            t = self.peek()
            raise FormatError("%s: line %d: text after the document" % (self.name, t[3]))
        return head, root, tail

    def value(self):
        t = self.peek()
        if t[1] == "{":
            return self.container("object", "}")
        if t[1] == "[":
            return self.container("array", "]")
        if t[0] in ("string", "number", "word"):
            self.take()
            return Node("scalar", t[1])
        raise FormatError("%s: line %d: expected a value, found %r" % (
            self.name, t[3], t[1] or "the end"))

    def container(self, kind, close):
        self.take()
        node = Node(kind)
        pending = []
        while True:
            for c in self.comments():
                # A comment on the line of the previous item belongs at the end of that line.
                if not c.own_line and node.items and not pending:
                    node.items[-1].trailing.append(c)
                else:
                    pending.append(c)
            if self.peek()[1] == close:
                self.take()
                node.end = pending
                return node
            if node.items:
                self.take("punct", ",")
                for c in self.comments():
                    if not c.own_line and not pending:
                        node.items[-1].trailing.append(c)
                    else:
                        pending.append(c)
                if self.peek()[1] == close:  # a trailing comma
                    continue
            key = None
            if kind == "object":
                key = self.take("string")[1]
                pending += self.comments()
                self.take("punct", ":")
                pending += self.comments()
            node.items.append(Item(key, self.value(), pending))
            pending = []


# --- Writing ------------------------------------------------------------------------------------

def has_comments(node):
    if node.kind == "scalar":
        return False
    if node.end:
        return True
    return any(i.leading or i.trailing or has_comments(i.value) for i in node.items)


def key_text(key):
    return json.dumps(json.loads(key), ensure_ascii=False)


def scalar_text(text):
    return json.dumps(json.loads(text), ensure_ascii=False) if text.startswith('"') else text


def inline(node):
    """The value on one line, or None when it holds comments."""
    if node.kind == "scalar":
        return scalar_text(node.text)
    if has_comments(node):
        return None
    parts = []
    for i in node.items:
        v = inline(i.value)
        if v is None:
            return None
        parts.append(v if i.key is None else key_text(i.key) + ": " + v)
    o, c = ("{", "}") if node.kind == "object" else ("[", "]")
    return o + ", ".join(parts) + c


def is_plain(node):
    """A scalar, or a short array of scalars (a vector, a colour, a range)."""
    if node.kind == "scalar":
        return True
    return (node.kind == "array" and len(node.items) <= 4 and not has_comments(node) and
            all(i.value.kind == "scalar" for i in node.items))


def render(node, depth, col, key=None, suffix_len=0):
    """The value's text starting at column `col` of a line indented `depth` steps; `suffix_len`
    is what follows it on its last line (a comma)."""
    if node.kind == "scalar":
        return scalar_text(node.text)
    if not node.items and not node.end:
        return "{}" if node.kind == "object" else "[]"
    one = inline(node)
    if one is not None and col + len(one) + suffix_len <= WIDTH and not (
            key in ALWAYS_SPLIT and node.items):
        return one
    pad = INDENT * (depth + 1)
    o, c = ("{", "}") if node.kind == "object" else ("[", "]")
    lines = []
    if node.kind == "array" and all(is_plain(i.value) and not i.leading and not i.trailing
                                    for i in node.items) and not node.end:
        # Plain values and vectors, packed several a line.
        cur = ""
        for n, i in enumerate(node.items):
            t = inline(i.value) + ("," if n + 1 < len(node.items) else "")
            if cur and len(pad) + len(cur) + 1 + len(t) > WIDTH:
                lines.append(pad + cur)
                cur = t
            else:
                cur = t if not cur else cur + " " + t
        lines.append(pad + cur)
        return o + "\n" + "\n".join(lines) + "\n" + INDENT * depth + c
    packed = ""  # plain members of an object, several a line
    for n, i in enumerate(node.items):
        last = n + 1 == len(node.items)
        comma = "" if last else ","
        if node.kind == "object" and depth > 0 and is_plain(i.value) and not i.leading:
            t = key_text(i.key) + ": " + inline(i.value) + comma
            if packed and len(pad) + len(packed) + 1 + len(t) > WIDTH:
                lines.append(pad + packed)
                packed = ""
            packed = t if not packed else packed + " " + t
            if i.trailing:
                lines.append(pad + packed + " " + " ".join(c.text for c in i.trailing))
                packed = ""
            continue
        if packed:
            lines.append(pad + packed)
            packed = ""
        for cm in i.leading:
            lines.extend(comment_lines(cm, pad))
        head = "" if i.key is None else key_text(i.key) + ": "
        comma = "" if last else ","
        body = render(i.value, depth + 1, len(pad) + len(head), i.key, len(comma))
        line = pad + head + body + comma
        if i.trailing:
            line += " " + " ".join(t.text for t in i.trailing)
        lines.append(line)
    if packed:
        lines.append(pad + packed)
    for cm in node.end:
        lines.extend(comment_lines(cm, pad))
    return o + "\n" + "\n".join(lines) + "\n" + INDENT * depth + c


def comment_lines(comment, pad):
    text = comment.text
    if text.startswith("//"):
        return [pad + text.rstrip()]
    # A block comment keeps its own lines, re-indented by its first.
    rows = text.split("\n")
    return [pad + rows[0]] + [r.rstrip() for r in rows[1:]]


def format_text(text, name="<text>"):
    head, root, tail = Parser(text, name).document()
    out = []
    for c in head:
        out.extend(comment_lines(c, ""))
    out.append(render(root, 0, 0, key="objects" if root.kind == "object" else None))
    for c in tail:
        out.extend(comment_lines(c, ""))
    return "\n".join(out) + "\n"


# --- Meaning ------------------------------------------------------------------------------------

def strip_comments(text):
    """Plain JSON: no comments, no comma before a closing bracket."""
    toks = [t for t in tokens(text, "") if t[0] != "comment"]
    return "".join(t[1] for n, t in enumerate(toks)
                   if not (t[1] == "," and n + 1 < len(toks) and toks[n + 1][1] in "}]"))


def meaning(text):
    """The document's values with key order (and any repeated key) kept."""
    return json.loads(strip_comments(text), object_pairs_hook=lambda pairs: pairs)


def canonical(text, name):
    """(formatted text, error): the error when the formatter would change the meaning."""
    out = format_text(text, name)
    if meaning(out) != meaning(text):
        raise FormatError("%s: formatting would change the document's meaning; left as it is" %
                          name)
    return out


# --- Files --------------------------------------------------------------------------------------

def files(paths):
    found = []
    for p in paths:
        if os.path.isdir(p):
            for d, subdirs, names in os.walk(p):
                subdirs.sort()
                found += [os.path.join(d, n) for n in sorted(names) if n.endswith(".json")]
        else:
            found.append(p)
    return found


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    stale, failed = [], False
    for path in files(paths):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            out = canonical(text, path)
        except (FormatError, ValueError) as e:
            print(e if isinstance(e, FormatError) else "%s: %s" % (path, e), file=sys.stderr)
            failed = True
            continue
        if out == text:
            continue
        if check:
            stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
            print("formatted " + path)
    if stale:
        print("%d file%s not in canonical form:" % (len(stale), "" if len(stale) == 1 else "s"),
              file=sys.stderr)
        for p in stale:
            print("  " + p, file=sys.stderr)
        print("fix with: python3 %s %s" % (
            os.path.relpath(__file__), " ".join(stale if len(stale) <= 5 else paths)),
              file=sys.stderr)
    return 1 if stale or failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
