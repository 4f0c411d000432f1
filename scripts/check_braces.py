#!/usr/bin/env python3
"""Fails when the body of an if, else, for or while in our C++ is not a
braced block: a statement added later under an unbraced body looks
governed by it and is not."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["src", "tests", "bench", "fuzz", "tools"]
KEYWORD = re.compile(r"\b(if|for|while|else)\b")


def blank_out(text):
    """Comments, strings and characters become spaces; lines stay where they are."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (j + 1 - i))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def skip_space(code, at):
    while at < len(code) and code[at].isspace():
        at += 1
    return at


def after_parens(code, at):
    """The place after the balanced parentheses opening at `at`, or None."""
    if at >= len(code) or code[at] != "(":
        return None
    depth = 0
    while at < len(code):
        if code[at] == "(":
            depth += 1
        elif code[at] == ")":
            depth -= 1
            if depth == 0:
                return at + 1
        at += 1
    return None


def problems(path):
    code = blank_out(path.read_text(encoding="utf-8", errors="replace"))
    # Preprocessor lines are not statements.
    code = re.sub(r"(?m)^[ \t]*#.*(?:\\\n.*)*", lambda m: re.sub(r"[^\n]", " ", m.group(0)), code)
    found = []
    for match in KEYWORD.finditer(code):
        word = match.group(1)
        at = skip_space(code, match.end())
        if word == "else":
            if code.startswith("if", at) and not (code[at + 2:at + 3].isalnum()):
                continue
        else:
            if word == "if" and code.startswith("constexpr", at):
                at = skip_space(code, at + len("constexpr"))
            end = after_parens(code, at)
            if end is None:
                continue
            at = skip_space(code, end)
            # [[likely]] and [[unlikely]] stand before the block.
            while code.startswith("[[", at):
                at = skip_space(code, code.find("]]", at) + 2)
            # The while of a do ... while, and an empty loop.
            if code.startswith(";", at):
                continue
        if not code.startswith("{", at):
            found.append((code.count("\n", 0, match.start()) + 1, word))
    return found


def main():
    failures = 0
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".cpp", ".hpp", ".h") or "third_party" in path.parts:
                continue
            for line, word in problems(path):
                print(f"{path.relative_to(ROOT)}:{line}: the body of this {word} is not in braces")
                failures += 1
    if failures:
        print(f"check-braces: {failures} bodies without braces", file=sys.stderr)
        return 1
    print("check-braces: every if, else, for and while body is in braces")
    return 0


if __name__ == "__main__":
    sys.exit(main())
