"""Drawing helpers shared by the picture builders: palette, supersampled shapes, glyphs, fitting."""
import math
import re
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

EMOJI_FONT = Path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
ICON_FONT = Path("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf")
ICON_CSS = Path("/usr/share/fonts-font-awesome/css/font-awesome.css")
FONT_DIR = Path("/usr/share/fonts/truetype/open-sans")
BOLD_FONT = FONT_DIR / "OpenSans-Bold.ttf"
EXTRABOLD_FONT = FONT_DIR / "OpenSans-ExtraBold.ttf"

# The game's palette: button shadow, base and light layers, and the button label colour.
RED_DARK = (108, 10, 10)
RED = (220, 0, 0)
RED_LIGHT = (249, 92, 92)
LABEL = (252, 227, 227)
GOLD = (255, 204, 40)
GOLD_DEEP = (240, 150, 0)
GOLD_EDGE = (150, 70, 0)

# Shapes are drawn this many times larger and scaled down, which gives smooth edges.
SUPER = 4

# Noto Color Emoji holds a single bitmap strike; 109 selects it.
EMOJI_STRIKE = 109


def transparent(width, height):
    return Image.new("RGBA", (width, height), (0, 0, 0, 0))


def shrink(image, width, height):
    return image.resize((width, height), Image.LANCZOS)


def fit(image, width, height, fill=1.0):
    """Crops to the visible pixels, scales to fit fill × the box keeping the aspect, centres."""
    box = image.getchannel("A").getbbox()
    part = image.crop(box)
    scale = min(width * fill / part.width, height * fill / part.height)
    size = (max(1, round(part.width * scale)), max(1, round(part.height * scale)))
    part = part.resize(size, Image.LANCZOS)
    out = transparent(width, height)
    out.alpha_composite(part, ((width - part.width) // 2, (height - part.height) // 2))
    return out


def emoji(char):
    """The emoji's colour bitmap, cropped to its visible pixels."""
    font = ImageFont.truetype(str(EMOJI_FONT), EMOJI_STRIKE)
    left, top, right, bottom = font.getbbox(char)
    out = transparent(right + 8, bottom + 8)
    ImageDraw.Draw(out).text((4, 4), char, font=font, embedded_color=True)
    return out.crop(out.getchannel("A").getbbox())


def icon_codepoints():
    """Icon name → character, read from the icon font's own style sheet."""
    table = {}
    rule = re.compile(r'((?:\.fa-[a-z0-9-]+:before,?\s*)+)\{\s*content:\s*"\\([0-9a-f]+)"')
    for match in rule.finditer(ICON_CSS.read_text()):
        for name in re.findall(r"\.fa-([a-z0-9-]+):before", match.group(1)):
            table[name] = chr(int(match.group(2), 16))
    return table


def icon_glyph(name, colour, size=400):
    """One icon of the icon font, large, in one colour, cropped to its visible pixels."""
    char = icon_codepoints()[name]
    font = ImageFont.truetype(str(ICON_FONT), size)
    out = transparent(size * 2, size * 2)
    ImageDraw.Draw(out).text((size // 2, size // 2), char, font=font, fill=colour)
    return out.crop(out.getchannel("A").getbbox())


def text_image(text, font_path, size, fill, stroke=0, stroke_fill=None):
    font = ImageFont.truetype(str(font_path), size)
    left, top, right, bottom = font.getbbox(text, stroke_width=stroke)
    out = transparent(right - left + 4 * stroke + 8, bottom - top + 4 * stroke + 8)
    ImageDraw.Draw(out).text((-left + 2 * stroke + 4, -top + 2 * stroke + 4), text, font=font,
                             fill=fill, stroke_width=stroke, stroke_fill=stroke_fill)
    return out


def silhouette(image, colour, alpha=1.0):
    """A copy of the picture filled with one colour, keeping its shape."""
    out = Image.new("RGBA", image.size, colour + (0,))
    out.putalpha(image.getchannel("A").point(lambda v: round(v * alpha)))
    return out


def dilate(mask, radius):
    """Grows a mask by the radius, alternating square and diamond steps so the growth is near round."""
    for step in range(radius):
        if step % 2:
            mask = mask.filter(ImageFilter.MaxFilter(3))
        else:
            grown = mask
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                grown = ImageChops.lighter(grown, ImageChops.offset(mask, dx, dy))
            mask = grown
    return mask


def outlined(image, colour, width):
    """The picture on top of a grown silhouette of itself: a rim of the given width."""
    pad = width + 2
    grown = transparent(image.width + 2 * pad, image.height + 2 * pad)
    grown.paste(image, (pad, pad))
    mask = dilate(grown.getchannel("A"), width)
    rim = Image.new("RGBA", grown.size, colour + (0,))
    rim.putalpha(mask)
    rim.alpha_composite(grown)
    return rim


def soft_shadow(image, offset, blur, alpha):
    """A blurred black shadow of the picture, padded so that the blur is not cut."""
    pad = blur * 3 + max(abs(offset[0]), abs(offset[1]))
    out = transparent(image.width + 2 * pad, image.height + 2 * pad)
    shadow = silhouette(image, (0, 0, 0), alpha)
    out.paste(shadow, (pad + offset[0], pad + offset[1]))
    out = out.filter(ImageFilter.GaussianBlur(blur))
    out.alpha_composite(image, (pad, pad))
    return out


def vertical_gradient(width, height, stops):
    """A gradient through (position 0..1, RGB(A)) stops from top to bottom."""
    column = Image.new("RGBA", (1, height))
    pixels = column.load()
    for y in range(height):
        # Beyond the first and last stops the colour holds.
        t = min(max(y / max(1, height - 1), stops[0][0]), stops[-1][0])
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                k = (t - t0) / max(1e-9, t1 - t0)
                c0 = tuple(c0) + (255,) * (4 - len(c0))
                c1 = tuple(c1) + (255,) * (4 - len(c1))
                pixels[0, y] = tuple(round(a + (b - a) * k) for a, b in zip(c0, c1))
                break
    return column.resize((width, height), Image.NEAREST)


def masked(colour_image, mask):
    """The colour image limited to a mask (the mask's alpha times the image's own)."""
    out = colour_image.copy()
    out.putalpha(ImageChops.multiply(colour_image.getchannel("A"), mask))
    return out


def star_points(cx, cy, outer, inner, points=5, turn=0.0):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi * i / points - math.pi / 2 + turn
        result.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return result


def rounded_polygon(draw, points, radius, fill):
    """A convex polygon with round corners: the polygon moved in by the radius, stroked with round joins."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    inner = []
    for i, (x, y) in enumerate(points):
        px, py = points[i - 1]
        nx, ny = points[(i + 1) % len(points)]
        # Move each corner inwards along its bisector far enough that both edges move by the radius.
        a1 = math.atan2(py - y, px - x)
        a2 = math.atan2(ny - y, nx - x)
        half = abs((a2 - a1 + math.pi) % (2 * math.pi) - math.pi) / 2
        bx, by = math.cos(a1) + math.cos(a2), math.sin(a1) + math.sin(a2)
        length = math.hypot(bx, by) or 1.0
        step = radius / math.sin(half)
        ix, iy = x + bx / length * step, y + by / length * step
        if (ix - cx) ** 2 + (iy - cy) ** 2 > (x - cx) ** 2 + (y - cy) ** 2:
            ix, iy = x - bx / length * step, y - by / length * step
        inner.append((ix, iy))
    draw.polygon(inner, fill=fill)
    draw.line(inner + inner[:2], fill=fill, width=round(2 * radius), joint="curve")
    for x, y in inner:
        draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=fill)


def rounded_polygon_mask(size, polygon, roundness):
    """A polygon mask with softened corners: drawn, blurred and thresholded back to a shape."""
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).polygon(polygon, fill=255)
    if roundness:
        mask = mask.filter(ImageFilter.GaussianBlur(roundness)).point(lambda v: 255 if v > 110 else 0)
    return mask


def gold_star(pixels, edge_share=0.05, turn=0.0, gloss=True):
    """A plump gold star with a darker rim and a lighter upper half, on a square canvas."""
    n = pixels * SUPER
    shape = Image.new("L", (n, n), 0)
    ImageDraw.Draw(shape).polygon(star_points(n / 2, n * 0.53, n * 0.44, n * 0.21, turn=turn), fill=255)
    shape = shape.filter(ImageFilter.GaussianBlur(n * 0.02)).point(lambda v: 255 if v > 100 else 0)
    body = masked(vertical_gradient(n, n, [(0.0, (255, 238, 130)), (0.5, GOLD), (1.0, GOLD_DEEP)]), shape)
    if gloss:
        shine = Image.new("L", (n, n), 0)
        ImageDraw.Draw(shine).ellipse((n * 0.3, n * 0.18, n * 0.62, n * 0.42), fill=120)
        shine = ImageChops.multiply(shine.filter(ImageFilter.GaussianBlur(n * 0.04)), shape)
        body.alpha_composite(masked(Image.new("RGBA", (n, n), (255, 255, 255, 255)), shine))
    edge = max(1, round(n * edge_share))
    star = outlined(body, GOLD_EDGE, edge).crop((edge + 2, edge + 2, edge + 2 + n, edge + 2 + n))
    return shrink(star, pixels, pixels)


def pressable_face(width, height, unit, tones=(RED_DARK, RED, RED_LIGHT)):
    """A button face as the screen kit draws it: shadow 6 units lower, red top half, light red lower half."""
    w, h, r, line = round(width * unit), round(height * unit), round(10 * unit), max(1, round(unit))
    drop = round(6 * unit)
    out = transparent(w + 1, h + drop + 1)
    d = ImageDraw.Draw(out)
    d.rounded_rectangle((0, drop, w, h + drop), radius=r, fill=tones[0], outline=(0, 0, 0), width=line)
    d.rounded_rectangle((0, 0, w, h), radius=r, fill=tones[1])
    lower = Image.new("L", out.size, 0)
    ImageDraw.Draw(lower).rounded_rectangle((0, 0, w, h), radius=r, fill=255)
    ImageDraw.Draw(lower).rectangle((0, 0, w, h // 2), fill=0)
    out.paste(Image.new("RGBA", out.size, tones[2] + (255,)), (0, 0), lower)
    d.rounded_rectangle((0, 0, w, h), radius=r, outline=(0, 0, 0), width=line)
    return out


def save_png(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, optimize=True)


def save_jpg(image, path, progressive=True):
    """Progressive files are smaller; plain (baseline) ones decode in about half the time."""
    path.parent.mkdir(parents=True, exist_ok=True)
    image.convert("RGB").save(path, quality=90, optimize=True, progressive=progressive)
