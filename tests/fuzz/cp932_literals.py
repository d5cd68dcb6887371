#!/usr/bin/env python3
"""Copies a C++ source, writing every non-ASCII character of its string literals as the
hexadecimal escapes of its code page 932 bytes, so that clang++ (which writes literals as
UTF-8 only) gives the programs the same bytes as the real build. Comments stay as they are."""
import sys


def escape(text):
    out = []
    for ch in text:
        for byte in ch.encode("cp932"):
            out.append("\\x%02x" % byte)
    return "".join(out)


def convert(source):
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            j = n if j < 0 else j
            out.append(source[i:j])
            i = j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(source[i:j])
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and source[i - 1].isalnum())):
            j = i + 1
            body = []
            while j < n and source[j] != c:
                if source[j] == "\\":
                    body.append(source[j:j + 2])
                    j += 2
                    continue
                if ord(source[j]) > 127:
                    body.append(escape(source[j]))
                    # A hexadecimal digit after an escape would continue it: close the piece.
                    if j + 1 < n and source[j + 1] in "0123456789abcdefABCDEF" and ord(source[j + 1]) < 128:
                        body.append('""' if c == '"' else "")
                else:
                    body.append(source[j])
                j += 1
            out.append(c + "".join(body) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    with open(sys.argv[2], "w", encoding="utf-8", newline="") as f:
        f.write(convert(text))


if __name__ == "__main__":
    main()
