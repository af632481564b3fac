"""Small interface pieces: the scroll bar sheet, the difficulty star and the down-arrow hint."""
from PIL import ImageDraw

from canvas import RED_DARK, SUPER, fit, gold_star, icon_glyph, save_png, shrink, transparent

FRAME = 20  # shown size of one scroll bar frame, in content units
BAR_WIDTH = 10
BAR_FILL = RED_DARK + (150,)
BAR_EDGE = RED_DARK + (205,)


def scrollbar_sheet():
    """Three 20 × 20 frames stacked: top cap, middle (stretched by the scroll view), bottom cap.

    The sheet is one rounded bar cut into three, so the straight parts of the frames match exactly."""
    scale = 2 * SUPER
    w, h = FRAME * scale, 3 * FRAME * scale
    out = transparent(w, h)
    d = ImageDraw.Draw(out)
    left = (FRAME - BAR_WIDTH) / 2 * scale
    box = (left, 1 * scale, left + BAR_WIDTH * scale, h - 1 * scale)
    d.rounded_rectangle(box, radius=BAR_WIDTH / 2 * scale, fill=BAR_EDGE)
    inset = 1.5 * scale
    inner = (box[0] + inset, box[1] + inset, box[2] - inset, box[3] - inset)
    d.rounded_rectangle(inner, radius=BAR_WIDTH / 2 * scale - inset, fill=BAR_FILL)
    return shrink(out, FRAME * 2, 3 * FRAME * 2)


def arrow_down():
    glyph = icon_glyph("chevron-down", RED_DARK + (255,))
    return fit(glyph, 40, 40, 0.8)


def build(out_dir):
    save_png(scrollbar_sheet(), out_dir / "widget_scrollbar.png")
    save_png(fit(gold_star(200), 36, 34), out_dir / "icon_star_menu.png")
    save_png(arrow_down(), out_dir / "icon_arrowdown.png")
