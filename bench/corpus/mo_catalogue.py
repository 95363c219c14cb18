"""Reads the message pairs of compiled gettext catalogues (.mo files).

Each pair is (source, target): the original English text and its translation. Plural
entries give one pair per form the catalogue holds (the singular with the first form, the
plural with each further form); a message context is dropped; the header and untranslated
entries are left out.
"""

import struct
from pathlib import Path

LOCALE_DIR = Path("/usr/share/locale")


def catalogues(language):
    """The installed catalogues of a language, sorted by domain name."""
    return sorted((LOCALE_DIR / language / "LC_MESSAGES").glob("*.mo"))


def read_pairs(path):
    data = Path(path).read_bytes()
    magic = struct.unpack_from("<I", data, 0)[0]
    if magic == 0x950412DE:
        endian = "<"
    elif magic == 0xDE120495:
        endian = ">"
    else:
        raise ValueError(f"{path}: not a gettext catalogue")
    count, originals, translations = struct.unpack_from(endian + "3I", data, 8)

    def string(table, index):
        length, offset = struct.unpack_from(endian + "2I", data, table + 8 * index)
        return data[offset:offset + length].decode("utf-8", errors="replace")

    pairs = []
    for index in range(count):
        source = string(originals, index)
        target = string(translations, index)
        if "\x04" in source:
            source = source.split("\x04", 1)[1]
        if source == "" or target == "":
            continue
        sources = source.split("\x00")
        targets = target.split("\x00")
        for form, text in enumerate(targets):
            if text:
                pairs.append((sources[min(form, len(sources) - 1)], text))
    return pairs


def escape_field(text):
    """A text as a field of a segment file: backslash, tab, LF and CR escaped."""
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def segment_line(segment_id, source, target):
    return f"{segment_id}\t{escape_field(source)}\t{escape_field(target)}\n"
