#!/usr/bin/env python3
"""Fails on a call in src/ that formats or reads a floating-point number through
the C locale.

On Linux a Qt program takes the system's locale at start, and a Brazilian
system has a decimal comma: printf's %f, strtod and their kin then write or
expect "411,2" where the program means 411.2. Figures go through
std::to_chars / std::from_chars (base/number_format.hpp), whose point never
moves. The few files listed in ALLOWED talk to the C library's locale on
purpose; each says why.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
SOURCE_SUFFIXES = {".cpp", ".hpp", ".h"}

ALLOWED = {
    # MinGW's from_chars reads a long double through a double: strtold with
    # the point of the locale in force is the only full-precision reader.
    "report/win32_unit_text.cpp",
    # Taking the system's locale at start, as a Qt program does, and the
    # scope that gives libraries that format with printf a decimal point.
    "base/posix_process_locale.cpp",
    "base/win32_process_locale.cpp",
}

FLOAT_CONVERSION = r"%[-+ #0']*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:l|L|ll)?[fFeEgGaA]"
PRINTF_CALL = re.compile(r"\b(?:std::)?(?:v?f?w?printf|v?sn?w?printf|_snprintf|_vsnprintf)\s*\(")
SCANF_CALL = re.compile(r"\b(?:std::)?v?[fs]?w?scanf\s*\(")
SIMPLE_RULES = [
    (re.compile(r"\b(?:std::)?(?:strto(?:d|f|ld)|wcsto(?:d|f|ld)|atof|_wtof|_atof_l)\s*\("),
     "reads a number with the C locale's decimal point"),
    (re.compile(r"\bstd::sto(?:d|f|ld)\s*\("), "reads a number with the C locale's decimal point"),
    (re.compile(r"\b(?:std::)?(?:setlocale|localeconv|uselocale|newlocale)\s*\("),
     "depends on the C library's locale"),
    (re.compile(r"\bstd::locale::global\s*\("), "changes every stream's locale"),
    (re.compile(r"\bstd::locale\s*\(\s*\"\""), "takes the system's locale for a stream"),
    (re.compile(r"\bstd::(?:fixed|scientific|setprecision|hexfloat)\b"),
     "formats a floating value through a stream"),
    (re.compile(r"\bQLocale(?:\s*\(\s*\)|::system\s*\(\s*\))\s*\.\s*(?:toString|toDouble|toFloat)\s*\("),
     "formats or reads a number with the system's separators instead of the settings'"),
]
TO_STRING_CALL = re.compile(r"\bstd::to_w?string\s*\(")
FLOATING_HINT = re.compile(r"\b(?:double|float)\b|\d\.\d|\d\.?[eE][-+]?\d|\.\d+\b")


def strip_comments(text):
    """Blanks out comments, keeping string literals and line numbers."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def call_arguments(text, open_paren):
    """The text between a call's parentheses."""
    depth = 0
    i = open_paren
    while i < len(text):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return text[open_paren + 1:i]
        elif text[i] == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        i += 1
    return text[open_paren + 1:]


def literals(arguments):
    return "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', arguments))


def problems_in(text):
    for pattern in (PRINTF_CALL, SCANF_CALL):
        for match in pattern.finditer(text):
            arguments = call_arguments(text, match.end() - 1)
            if re.search(FLOAT_CONVERSION, literals(arguments)):
                yield match.start(), "formats or reads a floating value with the C locale's decimal point"
    for pattern, why in SIMPLE_RULES:
        for match in pattern.finditer(text):
            yield match.start(), why
    for match in TO_STRING_CALL.finditer(text):
        arguments = call_arguments(text, match.end() - 1)
        if FLOATING_HINT.search(arguments):
            yield match.start(), "std::to_string writes a floating value with the C locale's decimal point"


def main():
    found = []
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES:
            continue
        relative = path.relative_to(SRC).as_posix()
        if relative in ALLOWED:
            continue
        text = strip_comments(path.read_text(encoding="utf-8"))
        for offset, why in sorted(problems_in(text)):
            line = text.count("\n", 0, offset) + 1
            found.append(f"src/{relative}:{line}: {why}; use base/number_format.hpp")
    for problem in found:
        print(problem, file=sys.stderr)
    if found:
        print(f"check-numbers: {len(found)} call(s) follow the process locale", file=sys.stderr)
        return 1
    print("check-numbers: no number follows the process locale")
    return 0


if __name__ == "__main__":
    sys.exit(main())
