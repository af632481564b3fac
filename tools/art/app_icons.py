"""The web version's app icons: the logo's 2 × 2 board on the splash's red, for home screens and tabs.

    python3 tools/art/app_icons.py [--out FOLDER]    (default: the page's icons folder)

icon-192.png and icon-512.png fill a rounded square; icon-maskable-512.png fills the whole square
and keeps the board inside the middle 80 % circle that a launcher's mask never cuts;
apple-touch-icon.png (180 px) is square, since iOS rounds it itself; favicon.ico holds 16, 32
and 48 px, with the board alone, which reads better than anything else that small.

    python3 tools/art/app_icons.py --desktop [--out FOLDER]    (default: packaging/linux/icons)

draws the same rounded icon for Linux desktops instead, as a hicolor theme's
<size>x<size>/apps/brimble-binary.png for 48, 64, 128, 256 and 512 px.

    python3 tools/art/app_icons.py --windows [--out FOLDER]    (default: packaging/windows)

draws it for Windows as brimble-binary.ico, with the sizes Explorer, the taskbar and the Start
menu pick from (16 to 256 px; the small ones with the board alone, as the favicon).
"""
import argparse
import math
from pathlib import Path

from PIL import Image, ImageDraw

from backgrounds import radial, sunburst
from canvas import RED, RED_DARK, RED_LIGHT, SUPER, fit, masked, save_png, shrink, transparent
from decorations import mini_board

# Drawn at this size and scaled down to each icon.
MASTER = 1024


def backdrop(size):
    """The splash's deep red with its bright middle and rays."""
    centre = (size / 2, size / 2)
    out = radial(size, size, centre, size * 0.75, [(0.0, RED_LIGHT), (0.45, RED), (1.0, RED_DARK)]).convert("RGBA")
    out.alpha_composite(sunburst(size, size, centre, 16, (255, 220, 200), 30))
    return out


def squircle_mask(size, radius_share):
    n = size * SUPER
    mask = Image.new("L", (n, n), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, n - 1, n - 1), radius=round(n * radius_share), fill=255)
    return mask.resize((size, size), Image.LANCZOS)


def icon(size, board_share, corner_share):
    """The board centred on the backdrop, taking board_share of the side; corners rounded if asked."""
    out = backdrop(MASTER)
    board = fit(mini_board(round(MASTER * board_share)), round(MASTER * board_share), round(MASTER * board_share))
    out.alpha_composite(board, ((MASTER - board.width) // 2, (MASTER - board.height) // 2))
    if corner_share:
        out = masked(out, squircle_mask(MASTER, corner_share))
    return shrink(out, size, size)


def favicon_picture(size):
    """Just the board, as large as the square allows."""
    board = mini_board(MASTER)
    return fit(board, size, size, 1.0)


def build(out_dir):
    # A circle of 80 % of the side holds a square of 0.8 / √2 ≈ 0.566 of it; a little less leaves
    # room for the board's shadow.
    maskable_share = 0.8 / math.sqrt(2) * 0.95
    save_png(icon(192, 0.68, 0.2), out_dir / "icon-192.png")
    save_png(icon(512, 0.68, 0.2), out_dir / "icon-512.png")
    save_png(icon(512, maskable_share, 0), out_dir / "icon-maskable-512.png")
    save_png(icon(180, 0.62, 0), out_dir / "apple-touch-icon.png")
    sizes = [16, 32, 48]
    largest = favicon_picture(max(sizes))
    out_dir.mkdir(parents=True, exist_ok=True)
    largest.save(out_dir / "favicon.ico", sizes=[(s, s) for s in sizes],
                 append_images=[favicon_picture(s) for s in sizes if s != max(sizes)])


# Menus and launchers pick the nearest of these; 48 px is the smallest a theme must have.
DESKTOP_SIZES = [48, 64, 128, 256, 512]


def build_desktop(out_dir):
    for size in DESKTOP_SIZES:
        save_png(icon(size, 0.68, 0.2), out_dir / f"{size}x{size}" / "apps" / "brimble-binary.png")


# Explorer's views, the taskbar and the title bar at 100 % to 200 % scale.
WINDOWS_SIZES = [16, 24, 32, 48, 64, 128, 256]


def build_windows(out_dir):
    pictures = [favicon_picture(s) if s <= 24 else icon(s, 0.68, 0.2) for s in WINDOWS_SIZES]
    out_dir.mkdir(parents=True, exist_ok=True)
    pictures[-1].save(out_dir / "brimble-binary.ico", sizes=[(s, s) for s in WINDOWS_SIZES],
                      append_images=pictures[:-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = Path(__file__).resolve().parents[2]
    parser.add_argument("--desktop", action="store_true", help="draw the Linux desktop's icons")
    parser.add_argument("--windows", action="store_true", help="draw the Windows program's icon")
    parser.add_argument("--out", type=Path,
                        help="icon folder (default: the page's, packaging/linux/icons or packaging/windows)")
    args = parser.parse_args()
    if args.windows:
        build_windows(args.out or root / "packaging" / "windows")
    elif args.desktop:
        build_desktop(args.out or root / "packaging" / "linux" / "icons")
    else:
        build(args.out or root / "src" / "backends" / "web" / "page" / "icons")


if __name__ == "__main__":
    main()
