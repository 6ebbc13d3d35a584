#!/usr/bin/python3
"""Draws Varimond's artwork into app/resources/: the jigsaw puzzle (the two pictures, the program
icon and the desktop icons, all from one drawing) and the title picture. Needs python3-pil and
fonts-dejavu-core; run it again after changing the drawing and commit what it wrote."""

import io
import pathlib
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "app" / "resources"
FONT = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

# One whole shared out into pieces: each piece its own share, in colours that belong together.
NAVY = (38, 70, 83)
TEAL = (42, 157, 143)
SAFFRON = (233, 196, 106)
SAND = (244, 162, 97)
SIENNA = (231, 111, 81)
SLOT = (214, 222, 228)


class Board:
    """A square of pieces: their colours, and which way each inner edge's tab points (+1 into
    the piece to the right or below, -1 back). The top-right piece is the lifted one."""

    def __init__(self, colours, vertical_tabs, horizontal_tabs):
        self.grid = len(colours)
        self.colours = colours
        self.vertical_tabs = vertical_tabs  # [row][edge between column c and c+1]
        self.horizontal_tabs = horizontal_tabs  # [edge between row r and r+1][column]
        self.lifted = (0, self.grid - 1)


FULL = Board([[TEAL, NAVY, SIENNA],
              [SAFFRON, TEAL, NAVY],
              [NAVY, SAND, TEAL]],
             [[+1, -1], [-1, +1], [+1, -1]],
             [[-1, +1, +1], [+1, -1, -1]])
# The same drawing for the small icons, where nine pieces would blur into one another: four
# pieces in the same colours, the top-right one lifted as before.
SMALL = Board([[SAFFRON, SIENNA],
               [NAVY, SAND]],
              [[-1], [+1]],
              [[+1, +1]])

APP_ID = "io.github.varimond.Varimond"
ICON_SIZES = (16, 32, 48, 128, 256)


def threshold(mask, level=128):
    return mask.point(lambda v: 255 if v >= level else 0)


def smooth(mask, radius, level=128):
    """Rounds a binary mask's corners; level above 128 also pulls its edges in."""
    return threshold(mask.filter(ImageFilter.GaussianBlur(radius)), level)


def shifted(mask, dx, dy):
    """The mask moved by whole pixels; what leaves the canvas is gone, not wrapped round."""
    moved = Image.new("L", mask.size, 0)
    moved.paste(mask, (int(round(dx)), int(round(dy))))
    return moved


def tinted(colour, amount):
    """Towards white for amount > 0, towards black for amount < 0."""
    target = 255 if amount > 0 else 0
    a = abs(amount)
    return tuple(int(round(c + (target - c) * a)) for c in colour)


class Puzzle:
    """A board drawn at one high resolution, in a square canvas of side `side`."""

    def __init__(self, board, side, board_box, tab):
        self.board = board
        self.side = side
        self.tab_distance, self.tab_radius = tab
        left, top, width = (v * side for v in board_box)
        self.left, self.top = left, top
        self.cell = width / board.grid

    def cell_rect(self, row, col):
        x = self.left + col * self.cell
        y = self.top + row * self.cell
        return x, y, x + self.cell, y + self.cell

    def tabs(self, row, col):
        """(centre x, centre y, owned) of every tab on this piece's inner edges."""
        c, grid = self.cell, self.board.grid
        d, found = self.tab_distance * c, []
        x0, y0, x1, y1 = self.cell_rect(row, col)
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        if col + 1 < grid:  # right edge
            s = self.board.vertical_tabs[row][col]
            found.append((x1 + s * d, my, s > 0))
        if col > 0:  # left edge
            s = self.board.vertical_tabs[row][col - 1]
            found.append((x0 + s * d, my, s < 0))
        if row + 1 < grid:  # bottom edge
            s = self.board.horizontal_tabs[row][col]
            found.append((mx, y1 + s * d, s > 0))
        if row > 0:  # top edge
            s = self.board.horizontal_tabs[row - 1][col]
            found.append((mx, y0 + s * d, s < 0))
        return found

    def piece_mask(self, row, col):
        """The piece's exact shape; neighbouring shapes fit without gap or overlap."""
        mask = Image.new("L", (self.side, self.side), 0)
        draw = ImageDraw.Draw(mask)
        draw.rectangle(self.cell_rect(row, col), fill=255)
        r = self.tab_radius * self.cell
        for x, y, owned in sorted(self.tabs(row, col), key=lambda t: not t[2]):
            draw.ellipse((x - r, y - r, x + r, y + r), fill=255 if owned else 0)
        # A mask and its neighbour's are complements near their edge, and blur then threshold
        # at the midpoint keeps them so: the necks round off without opening a gap.
        return smooth(mask, 0.035 * self.cell)

    def centre(self, row, col):
        x0, y0, x1, y1 = self.cell_rect(row, col)
        return (x0 + x1) / 2, (y0 + y1) / 2


def paint_piece(canvas, mask, colour, bevel):
    """Fills a piece with its colour, lit from the top left."""
    canvas.paste(colour, (0, 0), mask)
    if bevel >= 1:
        light = ImageChops.subtract(mask, shifted(mask, bevel, bevel))
        dark = ImageChops.subtract(mask, shifted(mask, -bevel, -bevel))
        soft = bevel / 2
        canvas.paste(tinted(colour, 0.28), (0, 0),
                     ImageChops.multiply(light.filter(ImageFilter.GaussianBlur(soft)), mask))
        canvas.paste(tinted(colour, -0.22), (0, 0),
                     ImageChops.multiply(dark.filter(ImageFilter.GaussianBlur(soft)), mask))


def draw_puzzle(board, size, scale, board_box, lift, seam, background, rim=False,
                shadow=True, slot=True, tab=(0.12, 0.17)):
    """The puzzle at `size` pixels, drawn `scale` times larger and reduced for clean edges.

    board_box: left, top and width of the whole board as fractions of the canvas;
    lift: how far the lifted piece moves (fractions of a cell) and turns (degrees);
    seam: the gap between pieces as a fraction of a cell, at least one final pixel wide;
    background: an RGB colour, or None for a transparent ground;
    rim: a white ground just around the pieces, so dark panels do not swallow the dark ones;
    shadow, slot: whether the lifted piece casts a shadow and its empty place is shaded (both
    blur at the smallest size, where the rim's white marks the place);
    tab: the centre of a tab's round head beyond the edge and its radius, in cells."""
    side = size * scale
    puzzle = Puzzle(board, side, board_box, tab)
    # A seam never thinner than one final pixel, or small icons lose their pieces.
    seam_px = max(seam * puzzle.cell, 1.0 * scale)
    shrink = seam_px / 2
    canvas = Image.new("RGBA", (side, side), (255, 255, 255, 0))
    bevel = int(round(0.03 * puzzle.cell))
    rim_px = (1.2 if shadow else 1.0) * scale

    pieces = []
    for row in range(board.grid):
        for col in range(board.grid):
            pieces.append(((row, col), shrink_mask(puzzle.piece_mask(row, col), shrink)))
    if rim:
        whole = Image.new("L", canvas.size, 0)
        for _, inner in pieces:
            whole = ImageChops.lighter(whole, inner)
        canvas.paste((255, 255, 255, 255), (0, 0), grow_mask(whole, rim_px))
    for place, inner in pieces:
        if place == board.lifted:
            if slot:
                paint_slot(canvas, inner, bevel)
        else:
            paint_piece(canvas, inner, board.colours[place[0]][place[1]], bevel)

    # The lifted piece: turned and moved up and to the right, casting a soft shadow.
    row, col = board.lifted
    inner = dict(pieces)[board.lifted]
    cx, cy = puzzle.centre(row, col)
    dx, dy, angle = lift[0] * puzzle.cell, lift[1] * puzzle.cell, lift[2]
    moved = threshold(inner.rotate(angle, resample=Image.BICUBIC, center=(cx, cy),
                                   translate=(dx, dy)))
    if rim:
        canvas.paste((255, 255, 255, 255), (0, 0), grow_mask(moved, rim_px))
    if shadow:
        cast = shifted(moved, 0.07 * puzzle.cell, 0.10 * puzzle.cell)
        cast = cast.filter(ImageFilter.GaussianBlur(0.07 * puzzle.cell))
        cast = cast.point(lambda v: v * 90 // 255)
        canvas.alpha_composite(Image.merge("RGBA", (*Image.new("RGB", canvas.size, NAVY).split(),
                                                    cast)))
    paint_piece(canvas, moved, board.colours[row][col], bevel)

    small = canvas.convert("RGBa").reduce(scale).convert("RGBA")
    if background is None:
        return small
    ground = Image.new("RGBA", small.size, background + (255,))
    ground.alpha_composite(small)
    return ground.convert("RGB")


def shrink_mask(mask, distance):
    """Pulls a shape's edges in by about `distance` pixels, rounding its corners."""
    if distance <= 0:
        return mask
    # Blurred with sigma s, a straight edge reaches 90 % at 1.28 s inside the shape.
    sigma = distance / 1.28
    return smooth(mask, sigma, level=230)


def grow_mask(mask, distance):
    """Pushes a shape's edges out by about `distance` pixels."""
    return smooth(mask, distance / 1.28, level=25)


def paint_slot(canvas, mask, bevel):
    """The empty place of the lifted piece: a pale hollow, shaded along its upper left."""
    canvas.paste(SLOT, (0, 0), mask)
    if bevel >= 1:
        rim = ImageChops.subtract(mask, shifted(mask, 2 * bevel, 2 * bevel))
        rim = ImageChops.multiply(rim.filter(ImageFilter.GaussianBlur(bevel)), mask)
        canvas.paste(tinted(SLOT, -0.12), (0, 0), rim)


# The framing: the picture leaves room above and to the right for the lifted piece; the icon
# fills more of its square, as icons beside other icons do.
PICTURE_BOARD = (0.08, 0.19, 0.72)
ICON_BOARD = (0.02, 0.16, 0.80)
LIFT = (0.30, -0.30, -9.0)
SMALL_ICON = 32  # and below: the four-piece board


def picture(size):
    return draw_puzzle(FULL, size, max(4, 2048 // size), PICTURE_BOARD, LIFT, 0.045,
                       (255, 255, 255))


def icon(size):
    if size <= 16:
        # Whole pixels: 6-pixel pieces whose one-pixel seams and edges fall on pixel rows and
        # columns, the lifted piece moved by two pixels and not turned.
        return draw_puzzle(SMALL, size, 16, (1.5 / 16, 3.5 / 16, 12 / 16), (1 / 3, -1 / 3, 0.0),
                           0.0, None, rim=True, shadow=False, slot=False,
                           tab=(0.10, 0.21))
    board = SMALL if size <= SMALL_ICON else FULL
    return draw_puzzle(board, size, max(8, 2048 // size), ICON_BOARD, LIFT, 0.045, None,
                       rim=True)


def save_gif(image, path):
    """GIF holds 256 colours: an adaptive palette of the picture's own colours, undithered so
    the flat pieces stay flat; the soft edges and the shadow need far fewer shades than that."""
    quantised = image.quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                               dither=Image.Dither.NONE)
    quantised.save(path, optimize=False)


def title():
    """515 by 75: the name on white, over the rows that the one-line notice covers."""
    width, height, scale = 515, 75, 4
    font = ImageFont.truetype(str(FONT), 58 * scale)
    name = "Varimond"
    ink = Image.new("L", (width * scale, height * scale), 0)
    draw = ImageDraw.Draw(ink)
    left, top, right, bottom = draw.textbbox((0, 0), name, font=font)
    # Centred across; the letters stand on a baseline 52 rows down, clear of the notice that
    # the windows lay over rows 56 to 75.
    x = (width * scale - (right - left)) / 2 - left
    baseline = 52 * scale
    y = baseline - font.getmetrics()[0]
    draw.text((x, y), name, font=font, fill=255)

    # The dot of the i in the lifted piece's colour: the one share set apart.
    dot = Image.new("L", ink.size, 0)
    before = draw.textlength(name[:3], font=font)
    il, it, ir, _ = font.getbbox("i")
    _, stem_top, _, _ = font.getbbox("\u0131")  # dotless i: where the stem begins
    ImageDraw.Draw(dot).rectangle((x + before + il, y + it, x + before + ir, y + stem_top - 1),
                                  fill=255)
    dot = ImageChops.multiply(dot, ink)

    big = Image.new("RGB", ink.size, (255, 255, 255))
    big.paste(NAVY, (0, 0), ink)
    big.paste(SIENNA, (0, 0), dot)
    return big.reduce(scale)


def bmp_entry(image, bits):
    """One icon image as Windows stores it: a BITMAPINFOHEADER, the colours bottom row first,
    then the 1-bit transparency mask; no compression, no PNG."""
    size = image.width
    rgba = image.convert("RGBA")
    opaque = [a >= 128 for a in rgba.getchannel("A").getdata()]
    mask_stride = ((size + 31) // 32) * 4
    mask_rows = []
    for y in range(size):
        bits_row = bytearray(mask_stride)
        for x in range(size):
            if not opaque[y * size + x]:
                bits_row[x // 8] |= 0x80 >> (x % 8)
        mask_rows.append(bytes(bits_row))
    and_mask = b"".join(reversed(mask_rows))

    if bits == 32:
        r, g, b, a = rgba.split()
        bgra = Image.merge("RGBA", (b, g, r, a)).transpose(Image.Transpose.FLIP_TOP_BOTTOM)
        xor = bgra.tobytes()
        palette = b""
    elif bits == 8:
        # Index 0 stays black for the transparent pixels; the opaque ones get their own
        # adaptive palette of up to 255 colours.
        solid = Image.new("RGB", rgba.size, (0, 0, 0))
        solid.paste(rgba.convert("RGB"), (0, 0), rgba.getchannel("A").point(
            lambda v: 255 if v >= 128 else 0))
        indexed = solid.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                                 dither=Image.Dither.NONE)
        pal = indexed.getpalette()[:255 * 3]
        pal += [0] * (255 * 3 - len(pal))
        palette = bytes(4)
        for i in range(255):
            r, g, b = pal[3 * i:3 * i + 3]
            palette += bytes((b, g, r, 0))
        stride = ((size + 3) // 4) * 4
        data = list(indexed.getdata())
        rows = []
        for y in range(size):
            row = bytearray(stride)
            for x in range(size):
                if opaque[y * size + x]:
                    row[x] = data[y * size + x] + 1
            rows.append(bytes(row))
        xor = b"".join(reversed(rows))
    else:
        raise ValueError(bits)

    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0,
                         len(xor) + len(and_mask), 0, 0, 256 if bits == 8 else 0, 0)
    return header + palette + xor + and_mask


def save_ico(images, path):
    """images: (picture, bits per pixel) in the order the icon group lists them."""
    entries = [(img.width, bits, bmp_entry(img, bits)) for img, bits in images]
    out = io.BytesIO()
    out.write(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for size, bits, data in entries:
        dim = 0 if size >= 256 else size  # 0 stands for 256
        out.write(struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, bits, len(data), offset))
        offset += len(data)
    for _, _, data in entries:
        out.write(data)
    path.write_bytes(out.getvalue())


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    save_gif(picture(128), OUT / "puzzle128.gif")
    save_gif(picture(256), OUT / "puzzle256.gif")
    title().save(OUT / "Varititle.png", optimize=True)

    icons = {size: icon(size) for size in ICON_SIZES}
    for size, image in icons.items():
        folder = OUT / "icons" / f"{size}x{size}"
        folder.mkdir(parents=True, exist_ok=True)
        image.save(folder / f"{APP_ID}.png", optimize=True)
    save_ico([(icons[48], 8), (icons[32], 8), (icons[16], 8),
              (icons[256], 32), (icons[48], 32), (icons[32], 32), (icons[16], 32)],
             OUT / "Varimond.ico")
    return 0


if __name__ == "__main__":
    sys.exit(main())
