#!/usr/bin/env python3
"""The slowest single engine calls on a real dictionary: every distinct word of the corpus
targets is spell-checked once and every distinct reported word is given suggestions once,
each call timed alone; prints the count, median and slowest calls of each kind.

  bench/engine_calls/slowest_calls.py [LIBHUNSPELL [DICT_DIR [SEGMENTS [REPORTED]]]]

Defaults: the native build's product folder (wrapper and en_GB pair), the corpus of
bench/corpus/build_corpus and the words `bench/output_check record` listed under options 0
(its second column). What the engine's request budgets are measured against.
"""
import ctypes
import os
import re
import sys
import time

top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
product = os.path.join(top, "build", "native", "product")
lib_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(product, "libhunspell.so")
dict_dir = sys.argv[2] if len(sys.argv) > 2 else product
segments = sys.argv[3] if len(sys.argv) > 3 else os.path.join(top, "build", "corpus", "en_GB.segments")
reported = sys.argv[4] if len(sys.argv) > 4 else os.path.join(top, "build", "corpus", "reference",
                                                                "options-0.out")

lib = ctypes.CDLL(lib_path)
lib.hunspell_initialize.restype = ctypes.c_void_p
lib.hunspell_initialize.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
lib.hunspell_uninitialize.argtypes = [ctypes.c_void_p]
lib.hunspell_spell.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
lib.hunspell_suggest.argtypes = [ctypes.c_void_p, ctypes.c_char_p,
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p))]
lib.hunspell_suggest_free.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.c_int]

handle = lib.hunspell_initialize(os.path.join(dict_dir, "en_GB.aff").encode(),
                                 os.path.join(dict_dir, "en_GB.dic").encode())
if not handle:
    sys.exit("slowest_calls: the dictionary did not open")

word_re = re.compile(r"[^\W\d_](?:[\w'\u2019.-]*\w)?")
words = set()
with open(segments, encoding="utf-8", errors="replace") as f:
    for line in f:
        fields = line.rstrip("\n").split("\t")
        if len(fields) >= 3:
            words.update(m.group(0).replace("\u2019", "'") for m in word_re.finditer(fields[2]))
unknown = set()
with open(reported, encoding="utf-8", errors="replace") as f:
    for line in f:
        fields = line.rstrip("\n").split("\t")
        if len(fields) >= 2:
            unknown.add(fields[1])


def timed(call, items):
    times = []
    for item in sorted(items):
        raw = item.encode("utf-8")
        start = time.perf_counter()
        call(raw)
        times.append((time.perf_counter() - start, item))
    times.sort(reverse=True)
    return times


def suggest(raw):
    lst = ctypes.POINTER(ctypes.c_char_p)()
    n = lib.hunspell_suggest(handle, raw, ctypes.byref(lst))
    lib.hunspell_suggest_free(handle, lst, n)


for name, call, items in (("spell", lambda raw: lib.hunspell_spell(handle, raw), words),
                          ("suggest", suggest, unknown)):
    times = timed(call, items)
    median = times[len(times) // 2][0] if times else 0
    print(f"{name}: {len(times)} calls, median {median * 1000:.3f} ms, slowest:")
    for seconds, item in times[:5]:
        print(f"  {seconds * 1000:9.3f} ms  {item[:60]!r}")
lib.hunspell_uninitialize(handle)
