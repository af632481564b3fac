#!/usr/bin/python3
"""Cuts a TrueType font down to the characters of some texts, for the web's first download.

    scripts/web/subset-font.py FONT OUT TEXT_FILE...

Keeps the characters of the text files and printable ASCII (numbers, times, what the code
writes), with the hinting, every layout feature and the legacy kerning table, which FreeType
reads. FreeType reads a kerning subtable only as far as its 16-bit length says; where a font's
table is longer than that field can hold, the pairs beyond it were never applied, so they are
left out here too and the cut-down font kerns exactly as the full one did.
Runs with Debian's python3, whose fonttools package gives pyftsubset.
"""
import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def kerning_freetype_reads(font):
    """The (left, right) glyph names of the pairs FreeType takes from a format 0 'kern' table."""
    if "kern" not in font:
        return None
    raw = font.reader["kern"]
    version, count = struct.unpack(">HH", raw[:4])
    if version != 0:
        return None
    order = font.getGlyphOrder()
    pairs = set()
    at = 4
    for _ in range(count):
        _, length, coverage = struct.unpack(">HHH", raw[at:at + 6])
        end = min(at + length, len(raw))
        if coverage >> 8 == 0 and length > 14:
            declared = struct.unpack(">H", raw[at + 6:at + 8])[0]
            first = at + 14
            for i in range(min(declared, (end - first) // 6)):
                left, right = struct.unpack(">HH", raw[first + 6 * i:first + 6 * i + 4])
                pairs.add((order[left], order[right]))
        at = end
    return pairs


def main(source, out, text_files):
    text = "".join(chr(c) for c in range(0x20, 0x7F))
    for name in text_files:
        with open(name, encoding="utf-8") as f:
            text += f.read().replace("\n", "")
    font = TTFont(source)
    read = kerning_freetype_reads(font)
    options = subset.Options(layout_features=["*"], legacy_kern=True, name_IDs=["*"],
                             name_languages=["*"], notdef_outline=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    if read is not None and "kern" in font:
        for table in font["kern"].kernTables:
            table.kernTable = {pair: value for pair, value in table.kernTable.items()
                               if pair in read}
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
