"""Button icons: light glyphs for the red buttons, drawn from the icon font or by hand."""
import math

from PIL import Image, ImageDraw

from canvas import LABEL, SUPER, fit, icon_glyph, rounded_polygon, save_png, shrink, transparent

# File name → (icon font glyph, shown size in content units, share of the box it fills).
FONT_ICONS = {
    "btn_menu.png": ("th-large", 30, 0.84),
    "btn_reset.png": ("refresh", 30, 0.88),
    "btn_next_step.png": ("share", 30, 0.9),
    "btn_prev_step.png": ("reply", 30, 0.9),
    "btn_explanation.png": ("question", 35, 0.86),
    "btn_settings.png": ("cog", 35, 0.9),
    "icon_rate.png": ("star", 40, 0.8),
    "icon_facebook.png": ("facebook-official", 40, 0.78),
    "icon_instagram.png": ("instagram", 40, 0.78),
    "icon_twitter.png": ("twitter", 40, 0.8),
}

HINT_SHOWN = 30
TILE_ICON_SHOWN = 40


def lightbulb(pixels):
    """A filled bulb with a screw base and a cut-out gleam, which reads better small than an outline."""
    n = pixels * SUPER * 2
    mask = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(mask)
    u = n / 100
    d.ellipse((14 * u, 0 * u, 86 * u, 68 * u), fill=255)
    d.polygon([(24 * u, 50 * u), (76 * u, 50 * u), (66 * u, 73 * u), (34 * u, 73 * u)], fill=255)
    d.rounded_rectangle((32 * u, 76 * u, 68 * u, 84 * u), radius=4 * u, fill=255)
    d.rounded_rectangle((32 * u, 87 * u, 68 * u, 95 * u), radius=4 * u, fill=255)
    d.rounded_rectangle((42 * u, 94 * u, 58 * u, 100 * u), radius=3 * u, fill=255)
    d.arc((26 * u, 11 * u, 74 * u, 59 * u), start=200, end=255, fill=0, width=round(7 * u))
    glyph = Image.new("RGBA", (n, n), LABEL + (255,))
    glyph.putalpha(mask)
    return fit(shrink(glyph, n // SUPER, n // SUPER), pixels, pixels, 0.92)


def play_mark(pixels, ring_share):
    """A play triangle in a ring; a ring that is only partly drawn marks a puzzle in progress."""
    n = pixels * SUPER
    out = transparent(n, n)
    d = ImageDraw.Draw(out)
    u = n / 100
    ring = 10 * u
    box = (6 * u, 6 * u, 94 * u, 94 * u)
    if ring_share >= 1:
        d.ellipse(box, outline=LABEL + (255,), width=round(ring))
    else:
        d.ellipse(box, outline=LABEL + (95,), width=round(ring))
        start = -90
        end = start + 360 * ring_share
        d.arc(box, start=start, end=end, fill=LABEL + (255,), width=round(ring))
        for angle in (start, end):
            a = math.radians(angle)
            r = (box[2] - box[0]) / 2 - ring / 2
            cx, cy = 50 * u + r * math.cos(a), 50 * u + r * math.sin(a)
            d.ellipse((cx - ring / 2, cy - ring / 2, cx + ring / 2, cy + ring / 2), fill=LABEL + (255,))
    rounded_polygon(d, [(40 * u, 28 * u), (40 * u, 72 * u), (77 * u, 50 * u)], 5 * u, LABEL + (255,))
    return shrink(out, pixels, pixels)


def build(out_dir):
    for name, (glyph, shown, share) in FONT_ICONS.items():
        pixels = shown * 2
        save_png(fit(icon_glyph(glyph, LABEL + (255,)), pixels, pixels, share), out_dir / name)
    save_png(lightbulb(HINT_SHOWN * 2), out_dir / "btn_hint.png")
    save_png(play_mark(TILE_ICON_SHOWN * 2, 1.0), out_dir / "btn_pzl_play.png")
    save_png(play_mark(TILE_ICON_SHOWN * 2, 0.62), out_dir / "btn_pzl_resume.png")
