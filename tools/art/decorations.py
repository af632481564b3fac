"""Title art and the stars of the results popup: logo.png, launch_logo.png and solved_stars.png."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from canvas import (EXTRABOLD_FONT, GOLD, GOLD_DEEP, LABEL, RED_DARK, SUPER, fit, gold_star, masked, outlined,
                    save_png, shrink, soft_shadow, text_image, transparent, vertical_gradient)
from board import board, board_size

TITLE = ("Brimble", "Binary")
# Shown sizes in content units; the files hold twice as many pixels.
LOGO_SHOWN = (164, 65.5)       # the browser draws its 328 × 131 logo at half size
LAUNCH_LOGO_SHOWN = (362, 104)
SOLVED_STARS_SHOWN = (403, 173)


def title_word(text, height, top_colour, bottom_colour):
    """One word of the title: a gradient fill, a thick dark red rim and a cream edge round that."""
    plain = text_image(text, EXTRABOLD_FONT, height, (255, 255, 255, 255))
    fill = masked(vertical_gradient(plain.width, plain.height, [(0.2, top_colour), (0.85, bottom_colour)]),
                  plain.getchannel("A"))
    rim = outlined(fill, RED_DARK, round(height * 0.09))
    edge = outlined(rim, LABEL, round(height * 0.035))
    return soft_shadow(edge, (0, round(height * 0.05)), round(height * 0.04), 0.45)


def mini_board(pixels):
    """A 2 × 2 piece of the game's board with two animals that can meet, one of them a given."""
    unit = pixels / board_size(2, 1)
    piece = board(["01", "10"], unit, (1, 5), givens={(0, 0)})
    return soft_shadow(piece, (0, round(4 * unit)), round(4 * unit), 0.4)


def title_block(word_height):
    first = title_word(TITLE[0], word_height, (255, 255, 255), LABEL)
    second = title_word(TITLE[1], word_height, (255, 240, 150), GOLD_DEEP)
    overlap = round(word_height * 0.3)
    out = transparent(max(first.width, second.width), first.height + second.height - overlap)
    out.alpha_composite(second, ((out.width - second.width) // 2, first.height - overlap))
    out.alpha_composite(first, ((out.width - first.width) // 2, 0))
    return out


def logo(shown, board_share):
    """The mini board beside the two-line title, fitted into the shown size at two pixels a unit."""
    text = title_block(220)
    board = mini_board(round(text.height * board_share))
    gap = round(text.height * 0.04)
    out = transparent(board.width + gap + text.width, max(board.height, text.height))
    out.alpha_composite(board, (0, (out.height - board.height) // 2))
    out.alpha_composite(text, (board.width + gap, (out.height - text.height) // 2))
    width, height = round(shown[0] * 2), round(shown[1] * 2)
    return fit(out, width, height)


def sparkle(pixels, colour):
    """A four-pointed twinkle."""
    n = pixels * SUPER
    out = transparent(n, n)
    c, r, w = n / 2, n / 2, n * 0.1
    points = [(c, c - r), (c + w, c - w), (c + r, c), (c + w, c + w), (c, c + r), (c - w, c + w), (c - r, c),
              (c - w, c - w)]
    ImageDraw.Draw(out).polygon(points, fill=colour + (255,))
    return shrink(out, pixels, pixels)


def solved_stars():
    """Three gold stars, the middle one larger and higher, in a soft glow with twinkles around."""
    width, height = SOLVED_STARS_SHOWN[0] * 2, SOLVED_STARS_SHOWN[1] * 2
    out = transparent(width, height)
    glow = Image.new("L", (width, height), 0)
    ImageDraw.Draw(glow).ellipse((width * 0.2, height * 0.16, width * 0.8, height * 0.84), fill=150)
    glow = glow.filter(ImageFilter.GaussianBlur(height * 0.12))
    out.alpha_composite(masked(Image.new("RGBA", (width, height), (255, 236, 150, 255)), glow))
    rays = transparent(width, height)
    d = ImageDraw.Draw(rays)
    cx, cy = width / 2, height * 0.47
    for k in range(16):
        a = 2 * math.pi * k / 16
        spread = 0.07
        far = width * 0.42
        d.polygon([(cx, cy), (cx + far * math.cos(a - spread), cy + far * math.sin(a - spread)),
                   (cx + far * math.cos(a + spread), cy + far * math.sin(a + spread))], fill=(255, 244, 200, 70))
    fade = Image.new("L", (width, height), 0)
    ImageDraw.Draw(fade).ellipse((cx - width * 0.36, cy - height * 0.36, cx + width * 0.36, cy + height * 0.36),
                                 fill=255)
    fade = fade.filter(ImageFilter.GaussianBlur(height * 0.15))
    out.alpha_composite(masked(rays.filter(ImageFilter.GaussianBlur(2)), fade))
    side = round(height * 0.68)
    middle = round(height * 0.86)
    for dx, turn, size, top in ((-0.29, -0.25, side, 0.24), (0.29, 0.25, side, 0.24), (0.0, 0.0, middle, 0.06)):
        star = soft_shadow(gold_star(size, edge_share=0.035, turn=turn), (0, round(size * 0.03)),
                           round(size * 0.025), 0.4)
        out.alpha_composite(star, (round(cx + dx * width - star.width / 2), round(top * height - (star.height - size) / 2)))
    rng = random.Random(7)
    spots = [(0.08, 0.3), (0.14, 0.78), (0.9, 0.26), (0.86, 0.8), (0.36, 0.14), (0.65, 0.15), (0.03, 0.55),
             (0.97, 0.55)]
    for x, y in spots:
        size = rng.randrange(16, 30)
        colour = rng.choice([(255, 255, 255), (255, 240, 160), GOLD])
        twinkle = soft_shadow(sparkle(size, colour), (0, 0), 2, 0.25)
        out.alpha_composite(twinkle, (round(x * width - twinkle.width / 2), round(y * height - twinkle.height / 2)))
    return out


def build(out_dir):
    save_png(logo(LOGO_SHOWN, 0.78), out_dir / "logo.png")
    save_png(logo(LAUNCH_LOGO_SHOWN, 0.9), out_dir / "launch_logo.png")
    save_png(solved_stars(), out_dir / "solved_stars.png")
