"""Reads GNU gettext .mo catalogues and writes their translations as a text and a
segment file (see build_corpus). Plural forms give one segment each; contexts are dropped
from the source."""
import os
import struct
import sys


def read_mo(path):
    data = open(path, "rb").read()
    magic = struct.unpack("<I", data[:4])[0]
    endian = "<" if magic == 0x950412DE else ">"
    _, count, ids_at, strs_at = struct.unpack(endian + "4I", data[4:20])
    def string(table, i):
        length, offset = struct.unpack(endian + "2I", data[table + 8 * i: table + 8 * i + 8])
        return data[offset: offset + length]
    pairs = [(string(ids_at, i), string(strs_at, i)) for i in range(count)]
    charset = "utf-8"
    for msgid, msgstr in pairs:
        if msgid == b"":
            for line in msgstr.decode("ascii", "replace").splitlines():
                if "charset=" in line:
                    charset = line.split("charset=")[1].strip() or "utf-8"
    for msgid, msgstr in pairs:
        if msgid == b"":
            continue
        if b"\x04" in msgid:
            msgid = msgid.split(b"\x04", 1)[1]
        sources = [s.decode(charset, "replace") for s in msgid.split(b"\x00")]
        targets = [t.decode(charset, "replace") for t in msgstr.split(b"\x00")]
        for k, target in enumerate(targets):
            if target:
                yield k, sources[min(k, len(sources) - 1)], target


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def main():
    text_path, segments_path, catalogues = sys.argv[1], sys.argv[2], sys.argv[3:]
    messages = 0
    with open(text_path, "w", encoding="utf-8", newline="\n") as text, \
            open(segments_path, "w", encoding="utf-8", newline="\n") as segments:
        for path in catalogues:
            domain = os.path.splitext(os.path.basename(path))[0]
            for n, (form, source, target) in enumerate(read_mo(path)):
                text.write(target.replace("\r", " ").replace("\n", " ") + "\n")
                segments.write("%s:%d.%d\t%s\t%s\n" % (domain, n, form, escape(source), escape(target)))
                messages += 1
    print("build_corpus: %d messages from %d catalogues -> %s, %s"
          % (messages, len(catalogues), text_path, segments_path))


if __name__ == "__main__":
    main()
