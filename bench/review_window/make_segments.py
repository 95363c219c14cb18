#!/usr/bin/env python3
"""Writes a segment file of N segments for the review window's figures.

The segments cycle through a real segment file (the bundled sample by default); every fifth
target also gets one made-up word, drawn from a pool of about N/50 words (at most 20,000), so
that a large project has as many distinct unknown words as real ones do and each of them has
several instances.

    make_segments.py N OUT [SOURCE [POOL]]

POOL sets the number of made-up words instead.
"""
import sys


def made_up_word(n):
    letters = "bcdfghjklmnpqrstvwxz"
    word = "qv"
    while True:
        word += letters[n % len(letters)]
        n //= len(letters)
        if n == 0:
            return word


def main():
    count, out = int(sys.argv[1]), sys.argv[2]
    source = sys.argv[3] if len(sys.argv) > 3 else "samples/en_GB.segments"
    with open(source, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.count("\t") == 2]
    pool = int(sys.argv[4]) if len(sys.argv) > 4 else max(1, min(20000, count // 50))
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        for i in range(count):
            _, src, target = rows[i % len(rows)]
            if i % 5 == 0:
                target = f"{target} {made_up_word((i // 5) % pool)}"
            f.write(f"s{i + 1}\t{src}\t{target}\n")


if __name__ == "__main__":
    main()
