"""Regenerates every picture of the game in resources/images from fonts and drawing code."""
import argparse
from pathlib import Path

import animals
import backgrounds
import decorations
import help
import icons
import widgets

BUILDERS = [animals, icons, widgets, decorations, backgrounds, help]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    default = Path(__file__).resolve().parents[2] / "resources" / "images"
    parser.add_argument("--out", type=Path, default=default, help="image folder (default: %(default)s)")
    args = parser.parse_args()
    for builder in BUILDERS:
        builder.build(args.out)


if __name__ == "__main__":
    main()
