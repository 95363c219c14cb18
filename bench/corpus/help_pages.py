"""Reads the paragraphs of translated HTML help pages, paired with the original English.

The help of an office suite ships one HTML tree per language with the same file names and
the same element ids ("par_id…", "hd_id…") in every language, so a paragraph of one tree
pairs with the element of the same file and id in the other. Pairs are (source, target):
the original English text and its translation, whitespace collapsed; elements without
text, or missing from the original, are left out.
"""

import html.parser
from pathlib import Path

_BLOCKS = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "td", "li"}


class _Paragraphs(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.texts = {}
        self.order = []
        self._open = None  # (tag, id, pieces) of the element being read

    def handle_starttag(self, tag, attrs):
        if self._open is not None or tag not in _BLOCKS:
            return
        element_id = dict(attrs).get("id") or ""
        if element_id.startswith(("par_id", "hd_id")):
            self._open = (tag, element_id, [])

    def handle_endtag(self, tag):
        if self._open is not None and tag == self._open[0]:
            _, element_id, pieces = self._open
            text = " ".join("".join(pieces).split())
            if text and element_id not in self.texts:
                self.texts[element_id] = text
                self.order.append(element_id)
            self._open = None

    def handle_data(self, data):
        if self._open is not None:
            self._open[2].append(data)


def _paragraphs(path):
    parser = _Paragraphs()
    parser.feed(Path(path).read_text(encoding="utf-8", errors="replace"))
    parser.close()
    return parser


def read_pairs(translated_dir, original_dir):
    """(id, source, target) for every paired paragraph, by file name and then page order."""
    translated_dir, original_dir = Path(translated_dir), Path(original_dir)
    for page in sorted(translated_dir.rglob("*.html")):
        relative = page.relative_to(translated_dir)
        original = original_dir / relative
        if not original.is_file():
            continue
        target, source = _paragraphs(page), _paragraphs(original)
        for element_id in target.order:
            if element_id in source.texts:
                yield f"{relative}#{element_id}", source.texts[element_id], target.texts[element_id]
