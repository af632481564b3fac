"""Draws the generated pictures as the game shows them, on mock buttons, tiles and boards, for review."""
import argparse
import itertools
from pathlib import Path

from PIL import Image, ImageDraw, ImageOps

from canvas import LABEL, RED, BOLD_FONT, pressable_face, silhouette, text_image

PX = 2  # pixels per content unit, the scale the pictures are made for
NEVER_PAIRED = [{1, 4}, {1, 7}, {4, 7}, {2, 6}]


def face(width, height):
    return pressable_face(width, height, PX)


def with_shadow(target, picture, x, y, shadow_alpha=0.35):
    target.alpha_composite(silhouette(picture, (0, 0, 0), shadow_alpha), (x + PX, y + PX))
    target.alpha_composite(picture, (x, y))


def shown(picture, width, height):
    return picture.resize((width * PX, height * PX), Image.LANCZOS)


def button(images, name, face_w, face_h, icon):
    out = face(face_w, face_h)
    pic = shown(Image.open(images / name).convert("RGBA"), icon, icon)
    with_shadow(out, pic, (face_w - icon) * PX // 2, (face_h - icon) * PX // 2)
    return out


def tile(images, animal, icon_name, size_text):
    out = face(155, 120)
    ImageDraw.Draw(out).rounded_rectangle((0, 0, 155 * PX, 120 * PX), radius=10 * PX, outline=(0, 0, 0), width=PX)
    with_shadow(out, shown(Image.open(images / f"image_animal{animal}.png").convert("RGBA"), 80, 80), 8 * PX, 6 * PX)
    with_shadow(out, shown(Image.open(images / icon_name).convert("RGBA"), 40, 40), 108 * PX, 72 * PX)
    label = text_image(size_text, BOLD_FONT, 22 * PX, LABEL + (255,))
    with_shadow(out, label, 100 * PX, 8 * PX)
    return out


def board_pair(images, a, b, grey_cells):
    """Two board cells side by side, with the animals' own 1-unit black shadows."""
    out = Image.new("RGBA", ((2 * 64 + 10) * PX, 74 * PX), (0, 0, 0, 255))
    for j, number in enumerate((a, b)):
        tone = 192 if grey_cells else 255
        cell = Image.new("RGBA", (60 * PX, 60 * PX), (tone, tone, tone, 255))
        pic = shown(Image.open(images / f"image_animal_small{number}.png").convert("RGBA"), 50, 50)
        with_shadow(cell, pic, 5 * PX, 5 * PX, 1.0)
        out.alpha_composite(cell, ((7 + 64 * j) * PX, 7 * PX))
    return out


def deuteranope(image):
    # Machado et al. (2009) matrix for full deuteranopia, applied to sRGB values: a rough preview.
    matrix = (0.367, 0.861, -0.228, 0, 0.280, 0.673, 0.047, 0, -0.012, 0.043, 0.969, 0)
    return image.convert("RGB").convert("RGB", matrix)


def pairs_sheet(images):
    pairs = [p for p in itertools.combinations(range(1, 8), 2) if set(p) not in NEVER_PAIRED]
    views = [lambda im: im.convert("RGB"), lambda im: ImageOps.grayscale(im.convert("RGB")).convert("RGB"),
             deuteranope]
    cw, ch = (2 * 64 + 10) * PX, 74 * PX
    per_row = 6
    rows = (len(pairs) + per_row - 1) // per_row
    sheet = Image.new("RGB", (per_row * (cw + 12), rows * (6 * ch + 30)), (70, 70, 70))
    d = ImageDraw.Draw(sheet)
    for i, (a, b) in enumerate(pairs):
        x, y = (i % per_row) * (cw + 12), (i // per_row) * (6 * ch + 30)
        for v, view in enumerate(views):
            for g, grey in enumerate((False, True)):
                sheet.paste(view(board_pair(images, a, b, grey)), (x, y + (2 * v + g) * ch))
        d.text((x + 4, y + 6 * ch + 6), f"{a} + {b}: colour, grey, deuteranope", fill=(255, 255, 255))
    return sheet


def kit_sheet(images):
    sheet = Image.new("RGBA", (1100, 1400), (250, 236, 228, 255))
    items = [button(images, n, 45, 45, 30) for n in
             ("btn_menu.png", "btn_reset.png", "btn_next_step.png", "btn_prev_step.png", "btn_hint.png")]
    items += [button(images, n, 50, 50, 35) for n in ("btn_explanation.png", "btn_settings.png")]
    items += [button(images, n, 45, 45, 40) for n in
              ("icon_rate.png", "icon_facebook.png", "icon_instagram.png", "icon_twitter.png")]
    x = 10
    for item in items:
        sheet.alpha_composite(item, (x, 10))
        x += item.width + 12
    for i, (animal, icon, size) in enumerate([(1, "btn_pzl_play.png", "6x6"), (5, "btn_pzl_resume.png", "8x8"),
                                              (3, "btn_pzl_play.png", "6x6"), (6, "btn_pzl_resume.png", "8x8")]):
        sheet.alpha_composite(tile(images, animal, icon, size), (10 + (i % 2) * 350, 150 + (i // 2) * 270))
    for k in range(1, 8):
        sheet.alpha_composite(shown(Image.open(images / f"image_animal{k}.png").convert("RGBA"), 80, 80),
                              (720 + ((k - 1) % 2) * 170, 150 + ((k - 1) // 2) * 170))
    return sheet


def on(background, picture):
    out = Image.new("RGBA", picture.size, background + (255,))
    out.alpha_composite(picture)
    return out


def decor_sheet(images):
    """The title art on the splash red and the pale background; the results stars over a popup panel."""
    logo = Image.open(images / "logo.png").convert("RGBA")
    launch = Image.open(images / "launch_logo.png").convert("RGBA")
    stars = Image.open(images / "solved_stars.png").convert("RGBA")
    sheet = Image.new("RGBA", (1700, 1200), (40, 40, 40, 255))
    sheet.alpha_composite(on(RED, launch), (10, 10))
    sheet.alpha_composite(on((250, 236, 228), launch), (10, 240))
    sheet.alpha_composite(on(RED, logo), (760, 10))
    sheet.alpha_composite(on((250, 236, 228), logo), (760, 160))
    panel = Image.new("RGBA", (806, 700), (0, 0, 0, 0))
    ImageDraw.Draw(panel).rectangle((0, 0, 806, 700), fill=(60, 40, 40, 255))
    grad = Image.new("RGBA", (800, 560), (253, 252, 190, 255))
    ImageDraw.Draw(grad).rectangle((0, 0, 799, 559), outline=(0, 0, 0), width=2)
    panel.alpha_composite(grad, (3, 140))
    panel.alpha_composite(stars, (0, 140 - stars.height // 2))
    sheet.alpha_composite(panel, (10, 470))
    return sheet


def screens_sheet(images):
    """The splash with its logo, and the game screen's background and overlays with a board and buttons."""
    splash = Image.open(images / "launch_bg.jpg").convert("RGBA")
    logo = Image.open(images / "launch_logo.png").convert("RGBA")
    splash.alpha_composite(logo, ((splash.width - logo.width) // 2, (splash.height - logo.height) // 2))
    game = Image.open(images / "background.jpg").convert("RGBA")
    for name in ("overlay_top.png", "overlay_middle.png", "overlay_bottom.png"):
        game.alpha_composite(Image.open(images / name).convert("RGBA"))
    for k, name in enumerate(("btn_menu.png", "btn_reset.png", "btn_next_step.png", "btn_prev_step.png",
                              "btn_hint.png")):
        x = 20 if k == 0 else 480 - 20 - (5 - k) * 55
        game.alpha_composite(button(images, name, 45, 45, 30), (x * PX, 100 * PX))
    ImageDraw.Draw(game).rectangle((40 * PX, 180 * PX, 440 * PX, 580 * PX), fill=(0, 0, 0, 255))
    for k in range(36):
        x, y = (7 + 64 * (k % 6)) * 400 / 394 + 40, (7 + 64 * (k // 6)) * 400 / 394 + 180
        cell = Image.new("RGBA", (round(60 * 400 / 394 * PX),) * 2, (255, 255, 255, 255))
        if k % 3 == 0:
            pic = shown(Image.open(images / f"image_animal_small{1 + 4 * (k % 2)}.png").convert("RGBA"), 50, 50)
            with_shadow(cell, pic, 5 * PX, 5 * PX, 1.0)
        game.alpha_composite(cell, (round(x * PX), round(y * PX)))
    for k in range(4):
        game.alpha_composite(face(194, 40), ((40 + (k % 2) * 206) * PX, (620 + (k // 2) * 56) * PX))
    sheet = Image.new("RGBA", (splash.width + game.width + 20, max(splash.height, game.height)), (0, 0, 0, 255))
    sheet.alpha_composite(splash, (0, 0))
    sheet.alpha_composite(game, (splash.width + 20, 0))
    return sheet


def help_sheet(images):
    """The help pictures at their shown size on the popup's panel colour."""
    names = ("rule_equal.png", "rule_three.png", "rule_unique.png", "aids.png")
    side = 340 * PX
    sheet = Image.new("RGBA", (2 * side + 30, 2 * side + 30), (253, 252, 190, 255))
    for k, name in enumerate(names):
        picture = shown(Image.open(images / "help" / name).convert("RGBA"), 340, 340)
        sheet.alpha_composite(picture, (10 + (k % 2) * (side + 10), 10 + (k // 2) * (side + 10)))
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--images", type=Path, default=Path(__file__).resolve().parents[2] / "resources" / "images")
    parser.add_argument("--out", type=Path, default=Path("/tmp/brimble_sheets"))
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    pairs_sheet(args.images).save(args.out / "animal_pairs.png")
    kit_sheet(args.images).save(args.out / "kit.png")
    decor_sheet(args.images).save(args.out / "decor.png")
    screens_sheet(args.images).save(args.out / "screens.png")
    help_sheet(args.images).save(args.out / "help.png")


if __name__ == "__main__":
    main()
