"""Pictures of the help popup: the three rules shown on real board pieces, and the play aids."""
from PIL import ImageDraw

from board import MARK_HINT, MARK_RIGHT, MARK_WRONG, board, board_size, cell_box, frame
from canvas import (BOLD_FONT, GOLD, LABEL, RED, fit, icon_glyph, pressable_face, save_png, shrink, silhouette,
                    soft_shadow, text_image, transparent)
from animals import animal_picture
from icons import lightbulb

SHOWN = 340
PIXELS = SHOWN * 2
# Drawn at twice the file size and scaled down, so frames and badges get smooth edges.
DRAW = PIXELS * 2
# The pair that the pictures use: cat for 0, dolphin for 1, a pair the game may deal.
ANIMALS = (1, 5)
GREEN = (36, 167, 0)
WRONG_FRAME = RED
RIGHT_FRAME = GREEN
HIGHLIGHT = GOLD
INK = (60, 20, 20)


def badge(right, diameter):
    """A round sticker: a white tick on green for right, a white cross on red for wrong."""
    out = transparent(diameter, diameter)
    d = ImageDraw.Draw(out)
    d.ellipse((0, 0, diameter - 1, diameter - 1), fill=(255, 255, 255, 255))
    rim = round(diameter * 0.07)
    d.ellipse((rim, rim, diameter - 1 - rim, diameter - 1 - rim), fill=(GREEN if right else RED) + (255,))
    glyph = fit(icon_glyph("check" if right else "times", (255, 255, 255, 255)), diameter, diameter, 0.52)
    out.alpha_composite(glyph)
    return soft_shadow(out, (0, round(diameter * 0.04)), round(diameter * 0.03), 0.35)


def place_centred(canvas, picture, cx, cy):
    canvas.alpha_composite(picture, (round(cx - picture.width / 2), round(cy - picture.height / 2)))


def outline_cells(canvas, origin, first, last, unit, colour, width):
    """A rounded frame round the cells from first to last (row, col), both included."""
    ox, oy = origin
    a, b = cell_box(*first, unit), cell_box(*last, unit)
    pad = round(width * 0.6)
    box = (ox + a[0] - pad, oy + a[1] - pad, ox + b[2] + pad, oy + b[3] + pad)
    canvas.alpha_composite(frame(canvas.size, box, colour, width, round(width * 1.6)))


def tally(count, animal_number, height):
    """"3 ×" and the animal, on one line."""
    digits = text_image(f"{count}×", BOLD_FONT, round(height * 0.6), INK + (255,))
    digits = digits.crop(digits.getchannel("A").getbbox())
    animal = animal_picture(animal_number, height)
    gap = round(height * 0.1)
    out = transparent(digits.width + gap + animal.width, height)
    out.alpha_composite(digits, (0, (height - digits.height) // 2))
    out.alpha_composite(animal, (digits.width + gap, 0))
    return out


def rule_equal():
    """A finished board; one row and one column framed, each with its count of both animals."""
    rows = ["010011", "011001", "101100", "010110", "101001", "100110"]
    givens = {(0, 1), (2, 3), (3, 0), (4, 5), (5, 2), (1, 4)}
    unit = 2.3
    canvas = transparent(DRAW, DRAW)
    piece = board(rows, unit, ANIMALS, givens)
    origin = (48, 48)
    canvas.alpha_composite(soft_shadow(piece, (0, 8), 8, 0.3), (origin[0] - 32, origin[1] - 32))
    row, col = 1, 4
    width = 14
    outline_cells(canvas, origin, (row, 0), (row, 5), unit, HIGHLIGHT, width)
    outline_cells(canvas, origin, (0, col), (5, col), unit, HIGHLIGHT, width)
    tag_height = 124
    right_x = origin[0] + piece.width + (DRAW - origin[0] - piece.width) / 2
    row_box = cell_box(row, 0, unit)
    row_mid = origin[1] + (row_box[1] + row_box[3]) / 2
    for k, number in enumerate(ANIMALS):
        place_centred(canvas, tally(3, number, tag_height), right_x, row_mid + (k - 0.5) * (tag_height + 16))
    col_box = cell_box(0, col, unit)
    col_mid = origin[0] + (col_box[0] + col_box[2]) / 2
    below_y = origin[1] + piece.height + (DRAW - origin[1] - piece.height) / 2
    for k, number in enumerate(ANIMALS):
        place_centred(canvas, tally(3, number, tag_height), col_mid, below_y + (k - 0.5) * (tag_height + 16))
    return shrink(canvas, PIXELS, PIXELS)


def line_example(values, unit, vertical, bad):
    """One line of six cells, the run of three equal ones framed red when `bad` is its start."""
    rows = list(values) if vertical else [values]
    piece = board(rows, unit, ANIMALS)
    width = 14
    pad = width * 2
    out = transparent(piece.width + 2 * pad, piece.height + 2 * pad)
    out.alpha_composite(soft_shadow(piece, (0, 6), 6, 0.3), (pad - 24, pad - 24))
    if bad is not None:
        first, last = ((bad, 0), (bad + 2, 0)) if vertical else ((0, bad), (0, bad + 2))
        outline_cells(out, (pad, pad), first, last, unit, WRONG_FRAME, width)
    return out


def rule_three():
    """Rows on the left, columns on the right: three equal neighbours are wrong, the fixed line is right."""
    unit = 2.05
    canvas = transparent(DRAW, DRAW)
    size = 140
    rows = [line_example("100011", unit, False, 1), line_example("100101", unit, False, None)]
    cols = [line_example("011100", unit, True, 1), line_example("011010", unit, True, None)]
    gap = 40
    block_w = rows[0].width + gap + cols[0].width + gap // 2 + cols[1].width
    left = (DRAW - block_w) // 2
    col_h = cols[0].height + size
    top = (DRAW - col_h) // 2
    row_h = rows[0].height + size
    row_gap = col_h - 2 * row_h
    for k, (picture, right) in enumerate(zip(rows, (False, True))):
        y = top + k * (row_h + row_gap)
        canvas.alpha_composite(picture, (left, y))
        place_centred(canvas, badge(right, size), left + picture.width / 2, y + picture.height + size / 2 - 10)
    x = left + rows[0].width + gap
    for picture, right in zip(cols, (False, True)):
        canvas.alpha_composite(picture, (x, top))
        place_centred(canvas, badge(right, size), x + picture.width / 2, top + picture.height + size / 2 - 10)
        x += picture.width + gap // 2
    return shrink(canvas, PIXELS, PIXELS)


def rule_unique():
    """Two equal rows are wrong; two rows that differ are right, with the differing cells framed."""
    unit = 2.7
    canvas = transparent(DRAW, DRAW)
    size = 150
    pairs = [(["010011", "010011"], False), (["010011", "011001"], True)]
    piece_w = board_size(6, unit)
    piece_h = board_size(2, unit)
    gap = 40
    left = (DRAW - piece_w - gap - size) // 2
    spacing = 160
    top = (DRAW - 2 * piece_h - spacing) // 2
    for k, (rows, right) in enumerate(pairs):
        piece = board(rows, unit, ANIMALS)
        y = top + k * (piece_h + spacing)
        canvas.alpha_composite(soft_shadow(piece, (0, 8), 8, 0.3), (left - 32, y - 32))
        if right:
            for c in range(6):
                if rows[0][c] != rows[1][c]:
                    outline_cells(canvas, (left, y), (0, c), (1, c), unit, RIGHT_FRAME, 14)
        else:
            outline_cells(canvas, (left, y), (0, 0), (1, 5), unit, WRONG_FRAME, 14)
        place_centred(canvas, badge(right, size), left + piece_w + gap + size / 2, y + piece_h / 2)
    return shrink(canvas, PIXELS, PIXELS)


def aid_button(icon, side):
    """A small icon button of the game's top row, drawn at `side` pixels for its 45-unit face."""
    unit = side / 45
    out = pressable_face(45, 45, unit)
    picture = fit(icon, round(30 * unit), round(30 * unit))
    shadow = silhouette(picture, (0, 0, 0), 0.35)
    x = (round(45 * unit) - picture.width) // 2
    out.alpha_composite(shadow, (x + round(unit), x + round(unit)))
    out.alpha_composite(picture, (x, x))
    return out


def arrow(width):
    glyph = icon_glyph("long-arrow-right", INK + (255,))
    return fit(glyph, width, width, 0.9)


def aid_effect(states, unit):
    """Cells before and after, joined by arrows; each state is (rows, marks)."""
    pieces = [board(rows, unit, ANIMALS, marks=marks) for rows, marks in states]
    link = arrow(round(40 * unit))
    width = sum(p.width for p in pieces) + link.width * (len(pieces) - 1)
    height = max(p.height for p in pieces)
    out = transparent(width, height)
    x = 0
    for k, piece in enumerate(pieces):
        out.alpha_composite(piece, (x, (height - piece.height) // 2))
        x += piece.width
        if k + 1 < len(pieces):
            out.alpha_composite(link, (x, (height - link.height) // 2))
            x += link.width
    return soft_shadow(out, (0, 4), 4, 0.3)


def aids():
    """Each play aid as its button beside what it does to the cells."""
    unit = 2.1
    tiles = [
        (lightbulb(200), [(["1"], {(0, 0): MARK_HINT})]),
        (icon_glyph("check", LABEL + (255,)), [(["01"], {(0, 0): MARK_RIGHT, (0, 1): MARK_WRONG})]),
        (icon_glyph("eraser", LABEL + (255,)), [(["1"], {(0, 0): MARK_WRONG}), (["."], {})]),
        (icon_glyph("eye", LABEL + (255,)), [(["01", "10"], {})]),
        (icon_glyph("reply", LABEL + (255,)), [(["0"], {}), (["."], {})]),
        (icon_glyph("share", LABEL + (255,)), [(["."], {}), (["0"], {})]),
    ]
    canvas = transparent(DRAW, DRAW)
    columns, rows = 2, 3
    tile_w, tile_h = DRAW // columns, DRAW // rows
    button_side = 190
    for k, (icon, states) in enumerate(tiles):
        x0, y0 = (k % columns) * tile_w, (k // columns) * tile_h
        back = transparent(tile_w - 24, tile_h - 24)
        ImageDraw.Draw(back).rounded_rectangle((0, 0, back.width - 1, back.height - 1), radius=40,
                                               fill=(255, 255, 255, 110))
        canvas.alpha_composite(back, (x0 + 12, y0 + 12))
        button = aid_button(icon, button_side)
        place_centred(canvas, button, x0 + 40 + button.width / 2, y0 + tile_h / 2)
        effect = aid_effect(states, unit)
        room = tile_w - 40 - button.width - 24
        if effect.width > room:
            effect = fit(effect, room, tile_h - 60)
        place_centred(canvas, effect, x0 + 40 + button.width + 8 + room / 2, y0 + tile_h / 2)
    return shrink(canvas, PIXELS, PIXELS)


def build(out_dir):
    help_dir = out_dir / "help"
    save_png(rule_equal(), help_dir / "rule_equal.png")
    save_png(rule_three(), help_dir / "rule_three.png")
    save_png(rule_unique(), help_dir / "rule_unique.png")
    save_png(aids(), help_dir / "aids.png")
