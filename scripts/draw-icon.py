#!/usr/bin/env python3
"""Draws Varnel's 32 x 32 icon (app/Varnel-icon.png): a little two-pane
window, folder tree on the left and file rows on the right, with a yellow
folder in front; and the same at the other sizes the desktop's icon theme
looks for (app/icons/varnel-SIZE.png), resampled by area. Run it again
after changing the drawing."""
import os
import struct
import sys
import zlib

SIZE = 32
CLEAR = (0, 0, 0, 0)
pixels = [[CLEAR] * SIZE for _ in range(SIZE)]


def fill(left, top, right, bottom, color):
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            pixels[y][x] = color


def frame(left, top, right, bottom, color):
    fill(left, top, right, top, color)
    fill(left, bottom, right, bottom, color)
    fill(left, top, left, bottom, color)
    fill(right, top, right, bottom, color)


BLACK = (0, 0, 0, 255)
GREY = (205, 205, 205, 255)
DARK = (120, 120, 120, 255)
WHITE = (255, 255, 255, 255)
TAB = (255, 203, 0, 255)
GREEN = (0, 120, 80, 255)
BLUE = (0, 0, 255, 255)
RED = (255, 0, 0, 255)
FOLDER = (255, 216, 96, 255)
FOLDER_DARK = (200, 150, 30, 255)

# The window: yellow title tab, grey body, two white panes.
fill(1, 1, 17, 5, TAB)
frame(1, 1, 17, 5, BLACK)
fill(1, 5, 29, 27, GREY)
frame(1, 5, 29, 27, BLACK)
fill(3, 7, 11, 25, WHITE)
frame(3, 7, 11, 25, GREEN)
fill(13, 7, 27, 25, WHITE)
frame(13, 7, 27, 25, DARK)

# The tree: boxes and indented rows.
for row, indent in ((9, 0), (13, 2), (17, 2), (21, 0)):
    fill(5 + indent, row, 6 + indent, row + 1, DARK)
    fill(8 + indent, row, 10, row + 1, BLUE if indent == 0 else RED)

# The file list: rows of names and sizes.
for row in range(9, 24, 3):
    fill(15, row, 21, row, BLACK)
    fill(23, row, 25, row, DARK)

# A folder in front, at the lower right.
fill(17, 19, 22, 21, FOLDER_DARK)
fill(17, 21, 30, 30, FOLDER)
frame(17, 21, 30, 30, BLACK)
fill(17, 19, 22, 19, BLACK)
fill(17, 19, 17, 21, BLACK)
fill(22, 19, 23, 20, BLACK)
fill(18, 22, 29, 22, (255, 240, 170, 255))


SIZES = (16, 24, 48, 64, 128, 256)


def resample(size):
    """The drawing at size x size: each new pixel the average of the area
    of the old ones it covers, weighted by their opacity."""
    step = SIZE / size
    out = []
    for y in range(size):
        line = []
        for x in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(int(y * step), min(SIZE, int((y + 1) * step + 0.999))):
                cover_y = min(sy + 1, (y + 1) * step) - max(sy, y * step)
                for sx in range(int(x * step), min(SIZE, int((x + 1) * step + 0.999))):
                    cover = cover_y * (min(sx + 1, (x + 1) * step) - max(sx, x * step))
                    if cover <= 0:
                        continue
                    r, g, b, a = pixels[sy][sx]
                    weight = cover * a
                    total[0] += r * weight
                    total[1] += g * weight
                    total[2] += b * weight
                    total[3] += weight
            area = step * step
            if total[3] == 0:
                line.append(CLEAR)
            else:
                line.append(tuple(round(c / total[3]) for c in total[:3])
                            + (round(total[3] / area),))
        out.append(line)
    return out


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(image):
    size = len(image)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in line) for line in image)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


app = sys.argv[1] if len(sys.argv) > 1 else "app"
with open(os.path.join(app, "Varnel-icon.png"), "wb") as f:
    f.write(png(pixels))
os.makedirs(os.path.join(app, "icons"), exist_ok=True)
for size in SIZES:
    with open(os.path.join(app, "icons", "varnel-%d.png" % size), "wb") as f:
        f.write(png(resample(size)))
