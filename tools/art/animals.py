"""The seven animal pictures: a board piece (small) and a tile picture for each number 1 to 7."""
from canvas import emoji, fit, save_png

# Animals 1, 4 and 7 are never paired on a board, nor are 2 and 6, so those groups may look
# alike (three cat faces; two black-and-white animals). Every pair that can meet differs in
# colour, in brightness and in outline, so that it also holds in greyscale and for
# red-green colour blindness: bear dark brown, dolphin blue, penguin and panda black on white.
ANIMALS = {
    1: ("cat", "\U0001F431"),
    2: ("penguin", "\U0001F427"),
    3: ("bear", "\U0001F43B"),
    4: ("tiger", "\U0001F42F"),
    5: ("dolphin", "\U0001F42C"),
    6: ("panda", "\U0001F43C"),
    7: ("lion", "\U0001F981"),
}

# Pixel sizes: twice the shown 80 × 80 (tile) and 50 × 50 (board cell) units.
TILE_PX = 160
SMALL_PX = 100
FILL = 0.96


def animal_picture(number, pixels):
    return fit(emoji(ANIMALS[number][1]), pixels, pixels, FILL)


def build(out_dir):
    for number in ANIMALS:
        save_png(animal_picture(number, TILE_PX), out_dir / f"image_animal{number}.png")
        save_png(animal_picture(number, SMALL_PX), out_dir / f"image_animal_small{number}.png")
