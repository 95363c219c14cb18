#!/usr/bin/env python3
"""qvspell check on real catalogues: the en_GB message catalogues that Debian packages
install, as PO files (msgunfmt), as XLIFF (po2xliff) and as TMX (po2tmx).

- The PO reader gives, text for text, what gettext compiled into the .mo file (read here
  from the .mo itself, gettext's own reading of the catalogue).
- PO, XLIFF and TMX report the same words, unit for unit, as a segment file of the same
  texts.

Everything large is made here, in WORK, at test time.
  real_catalogues.py QVSPELL DUMP_UNITS WORK
"""
import collections
import glob
import json
import os
import shutil
import struct
import subprocess
import sys

QVSPELL, DUMP, WORK = sys.argv[1:4]
LOCALE = "/usr/share/locale/en_GB/LC_MESSAGES"
failures = []


def fail(message):
    failures.append(message)
    print("FAIL " + message)


def read_mo(path):
    """(context, msgid, msgid_plural, [msgstr...]) of every entry but the header."""
    data = open(path, "rb").read()
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == 0x950412DE else ">"
    _, count, originals, translations = struct.unpack(order + "4I", data[4:20])
    entries = []
    for i in range(count):
        olen, ooff = struct.unpack(order + "2I", data[originals + 8 * i:originals + 8 * i + 8])
        tlen, toff = struct.unpack(order + "2I", data[translations + 8 * i:translations + 8 * i + 8])
        original = data[ooff:ooff + olen].decode("utf-8", "replace")
        translation = data[toff:toff + tlen].decode("utf-8", "replace")
        context = None
        if "\x04" in original:
            context, original = original.split("\x04", 1)
        ids = original.split("\x00")
        if ids == [""] and context is None:
            continue
        entries.append((context, ids[0], ids[1] if len(ids) > 1 else None,
                        translation.split("\x00")))
    return entries


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def dump(paths):
    """[file, id, source, target] of every unit qvspell reads."""
    done = run([DUMP] + paths)
    if done.returncode != 0:
        fail("dump_translation_units: " + done.stderr)
    return [json.loads(line) for line in done.stdout.splitlines()]


def check(paths):
    """{(file, id): [word...]} and the output lines of a qvspell check of the files."""
    done = run([QVSPELL, "check"] + paths)
    if done.returncode != 0:
        fail("qvspell check %s: exit %d, %s" % (paths[0], done.returncode, done.stderr))
    words = collections.defaultdict(list)
    lines = done.stdout.splitlines()
    for line in lines:
        file, unit, word = line.split("\t", 2) if len(paths) > 1 else [paths[0]] + line.split("\t", 1)
        words[(file, unit)].append(word)
    return words, lines


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main():
    for tool in ("msgunfmt", "po2xliff", "po2tmx"):
        if shutil.which(tool) is None:
            fail(tool + " is missing (scripts/setup installs gettext and translate-toolkit)")
            return
    catalogues = sorted(glob.glob(os.path.join(LOCALE, "*.mo")))
    if not catalogues:
        fail("no en_GB catalogues in " + LOCALE + " (scripts/setup installs some)")
        return
    shutil.rmtree(WORK, ignore_errors=True)
    folders = {kind: os.path.join(WORK, kind) for kind in ("po", "segments", "xliff", "tmx")}
    for folder in folders.values():
        os.makedirs(folder)

    # PO files as gettext writes them, and gettext's own reading of each (the .mo).
    expected = {}
    po_files = []
    for mo in catalogues:
        name = os.path.splitext(os.path.basename(mo))[0]
        po = os.path.join(folders["po"], name + ".po")
        done = run(["msgunfmt", "--output-file=" + po, mo])
        if done.returncode != 0:
            fail("msgunfmt " + mo + ": " + done.stderr)
            continue
        po_files.append(po)
        texts = []
        for context, msgid, plural, msgstrs in read_mo(mo):
            for n, msgstr in enumerate(msgstrs):
                if msgstr:
                    texts.append((plural if n > 0 and plural is not None else msgid, msgstr))
        expected[po] = texts

    po_units = dump(po_files)
    by_file = collections.defaultdict(list)
    for file, unit, source, target in po_units:
        by_file[file].append((unit, source, target))
    total = 0
    for po in po_files:
        got = [(source, target) for _, source, target in by_file[po]]
        total += len(got)
        if sorted(got) != sorted(expected[po]):
            missing = collections.Counter(expected[po]) - collections.Counter(got)
            extra = collections.Counter(got) - collections.Counter(expected[po])
            fail("%s: %d texts differ from gettext's; missing %r, extra %r" %
                 (po, len(missing) + len(extra), list(missing)[:3], list(extra)[:3]))
    print("%d catalogues, %d units read as gettext reads them" % (len(po_files), total))

    # The same texts as segment files: the same output, line for line.
    segment_files = []
    for po in po_files:
        path = os.path.join(folders["segments"], os.path.basename(po)[:-3] + ".segments")
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            for unit, source, target in by_file[po]:
                out.write("%s\t%s\t%s\n" % (unit, escape(source), escape(target)))
        segment_files.append(path)
    po_words, po_lines = check(po_files)
    segment_words, segment_lines = check(segment_files)
    renamed = [line.replace(folders["segments"], folders["po"]).replace(".segments\t", ".po\t", 1)
               for line in segment_lines]
    if po_lines != renamed:
        fail("PO and segment files report differently (%d and %d lines)" %
             (len(po_lines), len(segment_lines)))
    print("%d occurrences reported alike from PO and segment files" % len(po_lines))

    # XLIFF and TMX of the same catalogues: unit by unit, the words of the same texts.
    for kind, tool, extension, extra in (("xliff", "po2xliff", ".xliff", []),
                                        ("tmx", "po2tmx", ".tmx", ["-l", "en_GB"])):
        # po2xliff writes a file per catalogue, po2tmx one memory of them all.
        output = folders[kind] if kind == "xliff" else os.path.join(folders[kind], "all.tmx")
        done = run([tool, "--progress=none"] + extra + ["-i", folders["po"], "-o", output])
        if done.returncode != 0:
            fail(tool + ": " + done.stderr)
            continue
        files = sorted(glob.glob(os.path.join(folders[kind], "*" + extension)))
        words, _ = check(files)
        po_by_text = collections.defaultdict(list)
        for file, unit, source, target in po_units:
            po_by_text[(source, target)].append(po_words.get((file, unit), []))
        units = dump(files)
        compared = 0
        for file, unit, source, target in units:
            candidates = po_by_text.get((source, target))
            if candidates is None:
                fail("%s unit %s: no PO unit has its texts %r / %r" % (file, unit, source, target))
                continue
            got = words.get((file, unit), [])
            if got not in candidates:
                fail("%s unit %s: words %r, from PO %r" % (file, unit, got, candidates[0]))
            compared += 1
        # po2tmx keeps one variant per entry; po2xliff keeps every unit.
        least = total if kind == "xliff" else total // 2
        if compared < least:
            fail("%s: only %d of %d PO units compared" % (kind, compared, total))
        print("%s: %d units report the words of their PO units" % (kind, compared))


main()
if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("real catalogues: passed")
