"""Board pieces as the game draws them: black frame, white or grey cells, animals with hard shadows, marks."""
from PIL import Image, ImageDraw

from animals import animal_picture
from canvas import silhouette, transparent

# Board units of the game: a 60-unit cell on a 64-unit pitch, 7 units of frame at the edge.
CELL = 60
PITCH = 64
EDGE = 7
PICTURE = 50
GIVEN_GREY = 192

# Mark colours of the play aids, laid over a cell at half opacity.
MARK_RIGHT = (0, 255, 0)
MARK_WRONG = (255, 0, 0)
MARK_HINT = (0, 51, 204)


def board_size(count, unit):
    """Pixels taken by count cells in a line, frame included."""
    return round((count * PITCH + 2 * EDGE - (PITCH - CELL)) * unit)


def cell_origin(index, unit):
    return round((EDGE + index * PITCH) * unit)


def cell_box(row, col, unit):
    """The pixel box of one cell inside a board drawn at `unit` pixels per board unit."""
    x, y = cell_origin(col, unit), cell_origin(row, unit)
    return (x, y, x + round(CELL * unit), y + round(CELL * unit))


def board(rows, unit, animals, givens=(), marks=None):
    """A rectangular piece of board.

    rows: strings of '0', '1' (the two animals) and '.' (empty); givens: (row, col) cells drawn
    on grey; marks: (row, col) → mark colour."""
    marks = marks or {}
    height, width = len(rows), len(rows[0])
    out = Image.new("RGBA", (board_size(width, unit), board_size(height, unit)), (0, 0, 0, 255))
    side = round(PICTURE * unit)
    pictures = {value: animal_picture(number, side) for value, number in zip("01", animals)}
    shadows = {value: silhouette(picture, (0, 0, 0)) for value, picture in pictures.items()}
    shift = max(1, round(unit))
    inset = round((CELL - PICTURE) / 2 * unit)
    for r, line in enumerate(rows):
        for c, value in enumerate(line):
            box = cell_box(r, c, unit)
            tone = GIVEN_GREY if (r, c) in givens else 255
            cell = Image.new("RGBA", (box[2] - box[0], box[3] - box[1]), (tone, tone, tone, 255))
            if (r, c) in marks:
                cell.alpha_composite(Image.new("RGBA", cell.size, marks[(r, c)] + (128,)))
            if value in pictures:
                cell.alpha_composite(shadows[value], (inset + shift, inset + shift))
                cell.alpha_composite(pictures[value], (inset, inset))
            out.paste(cell, box[:2])
    return out


def frame(size, box, colour, width, radius):
    """A rounded outline round a pixel box, on a transparent canvas of the given size."""
    out = transparent(*size)
    ImageDraw.Draw(out).rounded_rectangle(box, radius=radius, outline=colour + (255,), width=width)
    return out
