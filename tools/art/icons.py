"""Button icons: light glyphs for the red buttons, drawn from the icon font or by hand."""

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


def play_mark(pixels):
    """A play triangle in a ring: a puzzle not started yet."""
    n = pixels * SUPER
    out = transparent(n, n)
    d = ImageDraw.Draw(out)
    u = n / 100
    d.ellipse((6 * u, 6 * u, 94 * u, 94 * u), outline=LABEL + (255,), width=round(10 * u))
    rounded_polygon(d, [(40 * u, 28 * u), (40 * u, 72 * u), (77 * u, 50 * u)], 5 * u, LABEL + (255,))
    return shrink(out, pixels, pixels)


def resume_mark(pixels):
    """A solid disc with the play triangle cut out and a bar before it: a puzzle in progress.

    Solid against the play mark's ring, so that the two read apart at a glance, also in grey."""
    n = pixels * SUPER
    mask = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(mask)
    u = n / 100
    d.ellipse((4 * u, 4 * u, 96 * u, 96 * u), fill=255)
    d.rounded_rectangle((28 * u, 30 * u, 38 * u, 70 * u), radius=3 * u, fill=0)
    rounded_polygon(d, [(46 * u, 30 * u), (46 * u, 70 * u), (78 * u, 50 * u)], 5 * u, 0)
    out = Image.new("RGBA", (n, n), LABEL + (255,))
    out.putalpha(mask)
    return shrink(out, pixels, pixels)


def build(out_dir):
    for name, (glyph, shown, share) in FONT_ICONS.items():
        pixels = shown * 2
        save_png(fit(icon_glyph(glyph, LABEL + (255,)), pixels, pixels, share), out_dir / name)
    save_png(lightbulb(HINT_SHOWN * 2), out_dir / "btn_hint.png")
    save_png(play_mark(TILE_ICON_SHOWN * 2), out_dir / "btn_pzl_play.png")
    save_png(resume_mark(TILE_ICON_SHOWN * 2), out_dir / "btn_pzl_resume.png")
