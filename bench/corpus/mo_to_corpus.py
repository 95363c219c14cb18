"""Writes the translations of GNU gettext .mo catalogues as a text (one target per line) and
a segment file (see build_corpus).

    mo_to_corpus.py TEXT_FILE SEGMENT_FILE CATALOGUE.mo...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mo_catalogue  # noqa: E402


def main():
    text_path, segments_path, catalogues = sys.argv[1], sys.argv[2], sys.argv[3:]
    messages = 0
    with open(text_path, "w", encoding="utf-8", newline="\n") as text, \
            open(segments_path, "w", encoding="utf-8", newline="\n") as segments:
        for path in catalogues:
            domain = os.path.splitext(os.path.basename(path))[0]
            for number, (source, target) in enumerate(mo_catalogue.read_pairs(path), 1):
                text.write(target.replace("\r", " ").replace("\n", " ") + "\n")
                segments.write(mo_catalogue.segment_line(f"{domain}:{number}", source, target))
                messages += 1
    print("build_corpus: %d messages from %d catalogues -> %s, %s"
          % (messages, len(catalogues), text_path, segments_path))


if __name__ == "__main__":
    main()
