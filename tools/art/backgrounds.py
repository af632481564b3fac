"""Full-screen art: the splash background, the screen background and its three overlays."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from canvas import LABEL, RED, RED_DARK, RED_LIGHT, SUPER, masked, save_jpg, save_png, shrink, transparent

# The 480 × 800 content area at two pixels a unit; the game stretches these over taller screens.
WIDTH, HEIGHT = 960, 1600
# Where the board sits on the game screen, in pixels: its centre and half its side.
BOARD_CENTRE = (WIDTH / 2, 760)
BOARD_HALF = 400


def radial(width, height, centre, radius, stops):
    """A round gradient through (distance 0..1 of the radius, RGB) stops, clamped beyond the last."""
    small_w, small_h = width // 8, height // 8
    out = Image.new("RGB", (small_w, small_h))
    pixels = out.load()
    cx, cy, r = centre[0] / 8, centre[1] / 8, radius / 8
    for y in range(small_h):
        for x in range(small_w):
            t = min(1.0, math.hypot(x - cx, y - cy) / r)
            for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
                if t0 <= t <= t1:
                    k = (t - t0) / max(1e-9, t1 - t0)
                    pixels[x, y] = tuple(round(a + (b - a) * k) for a, b in zip(c0, c1))
                    break
    return out.resize((width, height), Image.BICUBIC).filter(ImageFilter.GaussianBlur(4))


def sunburst(width, height, centre, rays, colour, alpha):
    """Soft light rays from a point, fading towards the edges."""
    n = SUPER // 2
    out = transparent(width * n, height * n)
    d = ImageDraw.Draw(out)
    cx, cy = centre[0] * n, centre[1] * n
    far = math.hypot(width, height) * n
    for k in range(rays):
        a = 2 * math.pi * k / rays
        half = math.pi / rays * 0.5
        d.polygon([(cx, cy), (cx + far * math.cos(a - half), cy + far * math.sin(a - half)),
                   (cx + far * math.cos(a + half), cy + far * math.sin(a + half))], fill=colour + (alpha,))
    return shrink(out, width, height).filter(ImageFilter.GaussianBlur(8))


def sparkles(width, height, count, seed, colour, sizes, alpha):
    """Small four-pointed twinkles and dots scattered at random, the same for every run."""
    rng = random.Random(seed)
    out = transparent(width, height)
    d = ImageDraw.Draw(out)
    for _ in range(count):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        r = rng.uniform(*sizes)
        a = round(alpha * rng.uniform(0.5, 1.0))
        if rng.random() < 0.5:
            d.ellipse((x - r / 3, y - r / 3, x + r / 3, y + r / 3), fill=colour + (a,))
        else:
            w = r * 0.22
            d.polygon([(x, y - r), (x + w, y - w), (x + r, y), (x + w, y + w), (x, y + r), (x - w, y + w),
                       (x - r, y), (x - w, y - w)], fill=colour + (a,))
    return out


def launch_background():
    """Deep red with a bright middle and rays behind the logo."""
    centre = (WIDTH / 2, HEIGHT / 2)
    out = radial(WIDTH, HEIGHT, centre, math.hypot(WIDTH, HEIGHT) / 2,
                 [(0.0, RED_LIGHT), (0.35, RED), (1.0, RED_DARK)]).convert("RGBA")
    out.alpha_composite(sunburst(WIDTH, HEIGHT, centre, 24, (255, 220, 200), 22))
    out.alpha_composite(sparkles(WIDTH, HEIGHT, 70, 3, (255, 240, 230), (6, 16), 150))
    return out


def polka(width, height, spacing, radius, colour, alpha):
    """Dots on a staggered grid."""
    out = transparent(width, height)
    d = ImageDraw.Draw(out)
    for j, y in enumerate(range(0, height + spacing, spacing // 2)):
        offset = spacing // 2 if j % 2 else 0
        for x in range(-spacing, width + spacing, spacing):
            cx = x + offset
            d.ellipse((cx - radius, y - radius, cx + radius, y + radius), fill=colour + (alpha,))
    return out


def screen_background():
    """Pale rose that warms towards the bottom, with faint dots."""
    top, bottom = LABEL, (247, 196, 190)
    out = Image.new("RGBA", (WIDTH, HEIGHT))
    d = ImageDraw.Draw(out)
    for y in range(HEIGHT):
        k = y / (HEIGHT - 1)
        d.line((0, y, WIDTH, y), fill=tuple(round(a + (b - a) * k) for a, b in zip(top, bottom)) + (255,))
    out.alpha_composite(polka(WIDTH, HEIGHT, 64, 7, RED_LIGHT, 40))
    return out


def awning():
    """A striped red awning with a scalloped edge, as a band for the top of the screen."""
    n = SUPER
    band = 120
    w, h = WIDTH * n, band * n
    stripe = 60 * n
    depth = 40 * n
    scallop = stripe / 2
    shape = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(shape)
    d.rectangle((0, 0, w, depth), fill=255)
    for k in range(w // stripe + 1):
        cx = k * stripe + stripe / 2
        d.ellipse((cx - scallop, depth - scallop, cx + scallop, depth + scallop), fill=255)
    cloth = Image.new("RGBA", (w, h), RED + (255,))
    cd = ImageDraw.Draw(cloth)
    for k in range(0, w // stripe + 1, 2):
        cd.rectangle((k * stripe, 0, (k + 1) * stripe - 1, h), fill=RED_LIGHT + (255,))
    # A shade over the upper part gives the cloth some roundness.
    shade = transparent(w, h)
    sd = ImageDraw.Draw(shade)
    for y in range(depth):
        sd.line((0, y, w, y), fill=RED_DARK + (round(70 * (1 - y / depth) ** 2),))
    cloth.alpha_composite(shade)
    rim = shape.filter(ImageFilter.MaxFilter(2 * n + 1))
    shadow = Image.new("L", (w, h), 0)
    shadow.paste(rim, (0, 6 * n))
    shadow = shadow.filter(ImageFilter.GaussianBlur(6 * n)).point(lambda v: round(v * 0.3))
    out = masked(Image.new("RGBA", (w, h), (60, 0, 0, 255)), shadow)
    out.alpha_composite(masked(Image.new("RGBA", (w, h), RED_DARK + (255,)), rim))
    out.alpha_composite(masked(cloth, shape))
    return shrink(out, WIDTH, band)


def overlay_top():
    """The awning over a soft shade that fades down from the top edge."""
    out = transparent(WIDTH, HEIGHT)
    d = ImageDraw.Draw(out)
    fade = 260
    for y in range(fade):
        d.line((0, y, WIDTH, y), fill=RED + (round(50 * (1 - y / fade) ** 2),))
    out.alpha_composite(awning(), (0, 0))
    return out


def overlay_middle():
    """A soft glow behind the board and twinkles near the sides, where no controls are."""
    out = transparent(WIDTH, HEIGHT)
    glow = Image.new("L", (WIDTH, HEIGHT), 0)
    cx, cy = BOARD_CENTRE
    r = BOARD_HALF * 1.25
    ImageDraw.Draw(glow).ellipse((cx - r, cy - r, cx + r, cy + r), fill=150)
    glow = glow.filter(ImageFilter.GaussianBlur(120))
    out.alpha_composite(masked(Image.new("RGBA", (WIDTH, HEIGHT), (255, 255, 255, 255)), glow))
    twinkles = sparkles(WIDTH, HEIGHT, 60, 11, (255, 255, 255), (8, 20), 200)
    side = Image.new("L", (WIDTH, HEIGHT), 255)
    ImageDraw.Draw(side).rectangle((70, 0, WIDTH - 70, HEIGHT), fill=0)
    side = side.filter(ImageFilter.GaussianBlur(30))
    out.alpha_composite(masked(twinkles, side))
    return out


def wave(n, base, amplitude, waves, phase):
    """The points of a gentle wave across the width, closed along the bottom edge."""
    w, h = WIDTH * n, HEIGHT * n
    points = [(x, base - amplitude * math.sin(2 * math.pi * waves * x / w + phase)) for x in range(0, w + n, n)]
    return points + [(w, h), (0, h)]


def overlay_bottom():
    """Three layers of rolling hills in the reds of the buttons along the bottom edge."""
    n = SUPER
    out = transparent(WIDTH * n, HEIGHT * n)
    d = ImageDraw.Draw(out)
    layers = [(1488, 22, 1.3, 0.4, RED_LIGHT + (150,)), (1524, 18, 1.7, 2.1, RED + (190,)),
              (1560, 14, 2.2, 4.0, RED_DARK + (230,))]
    for base, amplitude, waves, phase, colour in layers:
        d.polygon(wave(n, base * n, amplitude * n, waves, phase), fill=colour)
    return shrink(out, WIDTH, HEIGHT)


def build(out_dir):
    # The splash's backdrop is decoded before the first frame, where its decoding counts for more
    # than its 2 KB.
    save_jpg(launch_background(), out_dir / "launch_bg.jpg", progressive=False)
    save_jpg(screen_background(), out_dir / "background.jpg")
    save_png(overlay_top(), out_dir / "overlay_top.png")
    save_png(overlay_middle(), out_dir / "overlay_middle.png")
    save_png(overlay_bottom(), out_dir / "overlay_bottom.png")
