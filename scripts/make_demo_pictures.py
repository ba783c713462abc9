#!/usr/bin/env python3
"""Draws the sample pictures Tidewell offers in its picture dialogs.

Standard library only; run once and commit the output:
    scripts/make_demo_pictures.py demo/pictures
Writes icons (.ico with 16x16 and 32x32 images), bitmaps (.bmp, 24-bit) and GIFs.
"""

import math
import os
import struct
import sys


class Canvas:
    """An RGBA raster drawn with supersampled shapes, so edges come out smooth."""

    def __init__(self, width, height, background=(0, 0, 0, 0), scale=4):
        self.width, self.height, self.scale = width, height, scale
        self.w, self.h = width * scale, height * scale
        self.px = [background] * (self.w * self.h)

    def _put(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = colour

    def shape(self, inside, colour):
        """Fills every sample whose centre (in output pixels) satisfies inside(x, y)."""
        s = self.scale
        for y in range(self.h):
            fy = (y + 0.5) / s
            for x in range(self.w):
                if inside((x + 0.5) / s, fy):
                    self.px[y * self.w + x] = colour

    def circle(self, cx, cy, r, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.shape(inside, colour)

    def band(self, f, thickness, colour, x0=0, x1=None):
        """A curve y = f(x) drawn as a band of the given thickness."""
        x1 = self.width if x1 is None else x1
        self.shape(lambda x, y: x0 <= x < x1 and abs(y - f(x)) <= thickness / 2, colour)

    def gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        for y in range(self.h):
            fy = (y + 0.5) / self.scale
            if y0 <= fy < y1:
                t = (fy - y0) / max(1e-9, (y1 - y0))
                c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
                for x in range(self.w):
                    self.px[y * self.w + x] = c

    def pixels(self):
        """Averages the samples down to output pixels (RGBA rows, top first)."""
        s, out = self.scale, []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                acc = [0, 0, 0, 0]
                for sy in range(s):
                    base = (y * s + sy) * self.w + x * s
                    for sx in range(s):
                        r, g, b, a = self.px[base + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                alpha = acc[3] / (s * s)
                if acc[3]:
                    row.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha)))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out


def opaque(rgb):
    return (rgb[0], rgb[1], rgb[2], 255)


# ---- file formats ----

def bmp_bytes(rows):
    """A 24-bit bottom-up BMP of opaque rows."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b, _ in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def ico_image(rows):
    """One icon image: a 32-bit BGRA DIB of double height plus its AND mask."""
    size = len(rows)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return info + bytes(colour) + bytes(mask)


def ico_bytes(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for rows in images:
        blob = ico_image(rows)
        size = len(rows)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return header + entries + blobs


def lzw_encode(indices, min_code_size):
    """GIF's variable-width LZW, restarting the table when it is full."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bit_buffer, bit_count = bytearray(), 0, 0

    def emit(code, width):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh_table():
        return {(i,): i for i in range(clear)}

    table, next_code, width = fresh_table(), end + 1, min_code_size + 1
    emit(clear, width)
    prefix = (indices[0],)
    for index in indices[1:]:
        candidate = prefix + (index,)
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = fresh_table(), end + 1, min_code_size + 1
        prefix = (index,)
    emit(table[prefix], width)
    emit(end, width)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def gif_bytes(rows, palette):
    """A GIF89a with a global palette of up to 256 colours; rows hold palette indices."""
    height, width = len(rows), len(rows[0])
    bits = max(1, math.ceil(math.log2(len(palette))))
    table = list(palette) + [(0, 0, 0)] * ((1 << bits) - len(palette))
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80 | (bits - 1), 0, 0)
    data += b"".join(bytes(c) for c in table)
    data += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0)
    min_code_size = max(2, bits)
    packed = lzw_encode([i for row in rows for i in row], min_code_size)
    data += bytes((min_code_size,))
    for i in range(0, len(packed), 255):
        chunk = packed[i:i + 255]
        data += bytes((len(chunk),)) + chunk
    return data + b"\0;"


def quantise(rows, palette):
    def nearest(c):
        return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(c[:3], palette[i])))
    cache = {}
    out = []
    for row in rows:
        line = []
        for c in row:
            if c not in cache:
                cache[c] = nearest(c)
            line.append(cache[c])
        out.append(line)
    return out


# ---- the pictures ----

def draw_sun(size):
    c = Canvas(size, size)
    k = size / 32
    centre = size / 2
    for i in range(12):
        a = i * math.pi / 6
        tip = (centre + math.cos(a) * 15 * k, centre + math.sin(a) * 15 * k)
        left = (centre + math.cos(a - 0.2) * 9 * k, centre + math.sin(a - 0.2) * 9 * k)
        right = (centre + math.cos(a + 0.2) * 9 * k, centre + math.sin(a + 0.2) * 9 * k)
        c.polygon([left, tip, right], opaque((240, 150, 20)))
    c.circle(centre, centre, 9 * k, opaque((200, 110, 10)))
    c.circle(centre, centre, 8 * k, opaque((255, 205, 40)))
    return c.pixels()


def draw_moon(size):
    c = Canvas(size, size)
    k = size / 32
    c.circle(16 * k, 16 * k, 13 * k, opaque((90, 90, 120)))
    c.circle(16 * k, 16 * k, 12 * k, opaque((245, 240, 190)))
    c.circle(22 * k, 12 * k, 11 * k, (0, 0, 0, 0))
    return c.pixels()


def draw_shell(size):
    c = Canvas(size, size)
    k = size / 32
    fan = [(16 * k, 29 * k)]
    for i in range(13):
        a = math.pi + i * math.pi / 12
        fan.append((16 * k + math.cos(a) * 14 * k, 17 * k + math.sin(a) * 13 * k))
    c.polygon(fan, opaque((170, 80, 60)))
    inner = [(16 * k, 27 * k)] + [(x * 0.9 + 1.6 * k, y * 0.9 + 2.2 * k) for x, y in fan[1:]]
    c.polygon(inner, opaque((250, 180, 150)))
    for i in range(1, 12, 2):
        a = math.pi + i * math.pi / 12
        end = (16 * k + math.cos(a) * 12 * k, 17 * k + math.sin(a) * 11 * k)
        c.polygon([(16 * k - 0.6 * k, 27 * k), (16 * k + 0.6 * k, 27 * k),
                   (end[0] + 0.6 * k, end[1]), (end[0] - 0.6 * k, end[1])], opaque((200, 110, 85)))
    c.rect(12 * k, 27 * k, 20 * k, 30 * k, opaque((170, 80, 60)))
    return c.pixels()


def draw_anchor(size):
    c = Canvas(size, size)
    k = size / 32
    navy = opaque((30, 50, 110))
    c.circle(16 * k, 6 * k, 3.5 * k, navy)
    c.circle(16 * k, 6 * k, 1.8 * k, (0, 0, 0, 0))
    c.rect(14.8 * k, 9 * k, 17.2 * k, 27 * k, navy)
    c.rect(9 * k, 12 * k, 23 * k, 14.2 * k, navy)
    c.shape(lambda x, y: 11 * k <= math.hypot(x - 16 * k, y - 17 * k) <= 13.4 * k and y > 20 * k, navy)
    c.polygon([(3 * k, 19 * k), (8 * k, 21 * k), (4 * k, 24 * k)], navy)
    c.polygon([(29 * k, 19 * k), (24 * k, 21 * k), (28 * k, 24 * k)], navy)
    return c.pixels()


def draw_star(size):
    c = Canvas(size, size)
    k = size / 32
    points = []
    for i in range(10):
        r = (14 if i % 2 == 0 else 6) * k
        a = -math.pi / 2 + i * math.pi / 5
        points.append((16 * k + math.cos(a) * r, 17 * k + math.sin(a) * r))
    c.polygon(points, opaque((150, 90, 0)))
    c.polygon([(16 * k + (x - 16 * k) * 0.8, 17 * k + (y - 17 * k) * 0.8) for x, y in points],
              opaque((255, 215, 60)))
    return c.pixels()


def draw_wave(size):
    c = Canvas(size, size)
    k = size / 32
    c.circle(16 * k, 16 * k, 15 * k, opaque((40, 90, 160)))
    c.circle(16 * k, 16 * k, 14 * k, opaque((170, 215, 245)))
    sea = opaque((30, 110, 190))
    c.shape(lambda x, y: math.hypot(x - 16 * k, y - 16 * k) <= 14 * k
            and y >= 17 * k + 3 * k * math.sin((x / k) * 0.45), sea)
    c.band(lambda x: 22 * k + 2 * k * math.sin((x / k) * 0.45 + 2), 1.2 * k, opaque((235, 245, 255)),
           4 * k, 28 * k)
    return c.pixels()


def draw_seascape(width, height):
    c = Canvas(width, height, scale=2)
    horizon = height * 0.55
    c.gradient((120, 170, 225), (225, 235, 245), 0, horizon)
    c.gradient((40, 110, 170), (15, 60, 110), horizon, height)
    c.circle(width * 0.72, horizon - height * 0.12, height * 0.14, opaque((255, 225, 130)))
    c.shape(lambda x, y: y >= horizon and abs(x - width * 0.72) < (y - horizon) * 0.25 + 3
            and int(y) % 4 < 2, opaque((250, 215, 120)))
    for i, yy in enumerate((0.68, 0.8, 0.92)):
        c.band(lambda x, yy=yy, i=i: height * yy + 2 * math.sin(x * 0.25 + i), 1.0, opaque((190, 220, 240)))
    return c.pixels()


def draw_hills(width, height):
    c = Canvas(width, height, scale=2)
    c.gradient((170, 205, 240), (235, 240, 250), 0, height)
    c.circle(width * 0.2, height * 0.25, height * 0.1, opaque((255, 250, 220)))
    c.shape(lambda x, y: y >= height * 0.5 + height * 0.15 * math.sin(x / width * 5), opaque((120, 170, 90)))
    c.shape(lambda x, y: y >= height * 0.7 + height * 0.08 * math.sin(x / width * 9 + 1), opaque((80, 135, 60)))
    return c.pixels()


def draw_lighthouse(width, height):
    c = Canvas(width, height, scale=2)
    c.gradient((60, 70, 120), (230, 160, 120), 0, height * 0.7)
    c.gradient((40, 60, 100), (20, 30, 60), height * 0.7, height)
    base_y = height * 0.75
    c.polygon([(width * 0.40, base_y), (width * 0.60, base_y), (width * 0.56, height * 0.25),
               (width * 0.44, height * 0.25)], opaque((240, 240, 235)))
    for t in (0.35, 0.5, 0.65):
        y0 = height * 0.25 + (base_y - height * 0.25) * t
        c.shape(lambda x, y, y0=y0: y0 <= y < y0 + height * 0.07
                and abs(x - width / 2) <= width * 0.06 + (y - height * 0.25) / (base_y - height * 0.25) * width * 0.04,
                opaque((200, 40, 40)))
    c.rect(width * 0.43, height * 0.17, width * 0.57, height * 0.25, opaque((255, 230, 120)))
    c.polygon([(width * 0.41, height * 0.17), (width * 0.59, height * 0.17), (width * 0.5, height * 0.1)],
              opaque((60, 40, 40)))
    c.polygon([(width * 0.57, height * 0.2), (width, height * 0.08), (width, height * 0.3)], opaque((255, 240, 170)))
    c.rect(0, base_y, width, height, opaque((60, 55, 50)))
    c.shape(lambda x, y: y >= height * 0.82 + 2 * math.sin(x * 0.3), opaque((30, 60, 110)))
    return c.pixels()


def draw_sailboat(size):
    c = Canvas(size, size, scale=2)
    c.gradient((150, 200, 240), (220, 235, 250), 0, size * 0.65)
    c.rect(0, size * 0.65, size, size, opaque((40, 100, 170)))
    c.polygon([(size * 0.5, size * 0.12), (size * 0.5, size * 0.58), (size * 0.22, size * 0.58)],
              opaque((250, 250, 245)))
    c.polygon([(size * 0.54, size * 0.2), (size * 0.54, size * 0.58), (size * 0.76, size * 0.58)],
              opaque((230, 90, 60)))
    c.rect(size * 0.5, size * 0.1, size * 0.54, size * 0.62, opaque((90, 60, 40)))
    c.polygon([(size * 0.2, size * 0.62), (size * 0.8, size * 0.62), (size * 0.7, size * 0.72),
               (size * 0.3, size * 0.72)], opaque((110, 70, 40)))
    for yy in (0.8, 0.9):
        c.band(lambda x, yy=yy: size * yy + 1.5 * math.sin(x * 0.4), 1.0, opaque((170, 210, 240)))
    return c.pixels()


GIF_PALETTE = [
    (0, 0, 0), (255, 255, 255), (150, 200, 240), (190, 220, 245), (220, 235, 250), (40, 100, 170),
    (170, 210, 240), (250, 250, 245), (230, 90, 60), (90, 60, 40), (110, 70, 40), (60, 120, 190),
    (255, 215, 60), (150, 90, 0), (200, 160, 40), (120, 170, 220),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "demo/pictures"
    os.makedirs(out, exist_ok=True)
    icons = {"sun": draw_sun, "moon": draw_moon, "shell": draw_shell, "anchor": draw_anchor,
             "star": draw_star, "wave": draw_wave}
    for name, draw in icons.items():
        with open(os.path.join(out, name + ".ico"), "wb") as f:
            f.write(ico_bytes([draw(16), draw(32)]))
    bitmaps = {"seascape": draw_seascape, "hills": draw_hills, "lighthouse": draw_lighthouse}
    for name, draw in bitmaps.items():
        with open(os.path.join(out, name + ".bmp"), "wb") as f:
            f.write(bmp_bytes(draw(120, 80)))
    with open(os.path.join(out, "sailboat.gif"), "wb") as f:
        f.write(gif_bytes(quantise(draw_sailboat(64), GIF_PALETTE), GIF_PALETTE))
    star = [[(r, g, b, 255) if a >= 128 else (255, 255, 255, 255) for r, g, b, a in row] for row in draw_star(48)]
    with open(os.path.join(out, "starfish.gif"), "wb") as f:
        f.write(gif_bytes(quantise(star, GIF_PALETTE), GIF_PALETTE))


if __name__ == "__main__":
    main()
