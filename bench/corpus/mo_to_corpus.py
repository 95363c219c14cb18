"""Writes the translations of GNU gettext .mo catalogues, and of translated HTML help
pages, as a text (one target per line) and a segment file (see build_corpus).

    mo_to_corpus.py TEXT_FILE SEGMENT_FILE [--help TRANSLATED_DIR ORIGINAL_DIR]... CATALOGUE.mo...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import help_pages  # noqa: E402
import mo_catalogue  # noqa: E402


def main():
    text_path, segments_path, rest = sys.argv[1], sys.argv[2], sys.argv[3:]
    help_trees = []
    while rest and rest[0] == "--help":
        help_trees.append((rest[1], rest[2]))
        rest = rest[3:]
    catalogues = rest
    messages = 0
    with open(text_path, "w", encoding="utf-8", newline="\n") as text, \
            open(segments_path, "w", encoding="utf-8", newline="\n") as segments:
        def write(segment_id, source, target):
            text.write(target.replace("\r", " ").replace("\n", " ") + "\n")
            segments.write(mo_catalogue.segment_line(segment_id, source, target))

        for path in catalogues:
            domain = os.path.splitext(os.path.basename(path))[0]
            for number, (source, target) in enumerate(mo_catalogue.read_pairs(path), 1):
                write(f"{domain}:{number}", source, target)
                messages += 1
        for translated, original in help_trees:
            for segment_id, source, target in help_pages.read_pairs(translated, original):
                write(f"help:{segment_id}", source, target)
                messages += 1
    print("build_corpus: %d messages from %d catalogues and %d help trees -> %s, %s"
          % (messages, len(catalogues), len(help_trees), text_path, segments_path))


if __name__ == "__main__":
    main()
