"""The UI's icons as white masks (PNG, RGBA): the image colour tints them. Drawn from simple shapes
with anti-aliased edges, so no picture files need to be authored by hand.

    from icons import write_icons
    write_icons("assets/textures/ui")

Each icon is SIZE x SIZE pixels in a square of coordinates -1..1 (y up). Running it twice writes the
same bytes.
"""
import math
import os
import struct
import zlib

SIZE = 128
SAMPLES = 3  # per axis, per pixel


# ---- shapes: functions (x, y) -> bool, in -1..1 coordinates, y up ----

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_outer, r_inner, start_deg=None, end_deg=None):
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not (r_inner * r_inner <= d2 <= r_outer * r_outer):
            return False
        if start_deg is None:
            return True
        a = math.degrees(math.atan2(y - cy, x - cx))
        return start_deg <= a <= end_deg
    return inside


def box(cx, cy, hw, hh, angle_deg=0.0, radius=0.0):
    c, s = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))

    def inside(x, y):
        dx, dy = x - cx, y - cy
        lx, ly = dx * c + dy * s, -dx * s + dy * c
        qx, qy = abs(lx) - (hw - radius), abs(ly) - (hh - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) <= radius
    return inside


def capsule(x0, y0, x1, y1, r):
    def inside(x, y):
        vx, vy = x1 - x0, y1 - y0
        t = ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)
        t = min(1.0, max(0.0, t))
        px, py = x0 + vx * t, y0 + vy * t
        return (x - px) ** 2 + (y - py) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(hole(x, y) for hole in holes)


# ---- the icons ----

def gear():
    teeth = [box(0.72 * math.cos(math.radians(a)), 0.72 * math.sin(math.radians(a)), 0.17, 0.15, a, 0.04)
             for a in range(0, 360, 45)]
    return minus(union(circle(0, 0, 0.66), *teeth), circle(0, 0, 0.27))


def speaker():
    return union(box(-0.52, 0.0, 0.16, 0.22, 0, 0.04), polygon([(-0.42, 0.22), (0.02, 0.58), (0.02, -0.58), (-0.42, -0.22)]))


def sound_on():
    return union(speaker(), ring(0.02, 0, 0.42, 0.30, -50, 50), ring(0.02, 0, 0.78, 0.66, -50, 50))


def sound_off():
    return union(speaker(), capsule(0.30, 0.30, 0.86, -0.30, 0.07), capsule(0.30, -0.30, 0.86, 0.30, 0.07))


def vibration():
    phone = minus(box(0, 0, 0.34, 0.64, 0, 0.12), box(0, 0.02, 0.22, 0.46, 0, 0.04))
    waves = [capsule(sx * 0.55, -0.30, sx * 0.55, 0.30, 0.06) for sx in (-1, 1)]
    waves += [capsule(sx * 0.78, -0.18, sx * 0.78, 0.18, 0.06) for sx in (-1, 1)]
    return union(phone, circle(0, -0.54, 0.05), *waves)


def star():
    points = []
    for i in range(10):
        r = 0.9 if i % 2 == 0 else 0.38
        a = math.radians(90 + i * 36)
        points.append((r * math.cos(a), r * math.sin(a) - 0.06))
    return polygon(points)


def info():
    return union(ring(0, 0, 0.86, 0.70), circle(0, 0.40, 0.11), box(0, -0.14, 0.09, 0.34, 0, 0.05))


def close():
    return union(capsule(-0.5, -0.5, 0.5, 0.5, 0.13), capsule(-0.5, 0.5, 0.5, -0.5, 0.13))


def sun():
    rays = [capsule(0.62 * math.cos(math.radians(a)), 0.62 * math.sin(math.radians(a)),
                    0.86 * math.cos(math.radians(a)), 0.86 * math.sin(math.radians(a)), 0.07) for a in range(0, 360, 45)]
    return union(circle(0, 0, 0.44), *rays)


def dusk():
    half = minus(circle(0, -0.25, 0.50), box(0, -0.70, 1.0, 0.38))
    rays = [capsule(0.66 * math.cos(math.radians(a)), -0.25 + 0.66 * math.sin(math.radians(a)),
                    0.88 * math.cos(math.radians(a)), -0.25 + 0.88 * math.sin(math.radians(a)), 0.07) for a in (20, 55, 90, 125, 160)]
    return union(half, box(0, -0.42, 0.90, 0.07, 0, 0.06), box(0, -0.66, 0.55, 0.07, 0, 0.06), *rays)


def moon():
    crescent = minus(circle(-0.08, 0, 0.72), circle(0.28, 0.22, 0.60))
    sparkle = lambda cx, cy, r: union(capsule(cx - r, cy, cx + r, cy, r * 0.28), capsule(cx, cy - r, cx, cy + r, r * 0.28))
    return union(crescent, sparkle(0.52, -0.38, 0.20), sparkle(0.70, 0.46, 0.13))


def coin():
    return minus(circle(0, 0, 0.9), ring(0, 0, 0.66, 0.56))


def hand():
    # A hand pointing up, its fingertip at the top centre: the finger that drags in the steering hint.
    palm = box(0.10, -0.42, 0.40, 0.36, 0, 0.20)
    index = capsule(-0.12, -0.30, -0.12, 0.78, 0.15)
    knuckles = [capsule(x, -0.30, x, top, 0.13) for x, top in ((0.16, 0.02), (0.38, -0.04), (0.56, -0.14))]
    thumb = capsule(-0.28, -0.52, -0.62, -0.08, 0.14)
    return union(palm, index, thumb, *knuckles)


ICONS = {
    "gear": gear, "sound_on": sound_on, "sound_off": sound_off, "vibration": vibration, "star": star, "info": info,
    "close": close, "sun": sun, "dusk": dusk, "moon": moon, "coin": coin, "hand": hand,
}


# ---- rasterising and writing ----

def rasterise(shape):
    rows = []
    step = 2.0 / SIZE
    for row in range(SIZE):
        line = bytearray()
        for column in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                y = 1.0 - (row + (sy + 0.5) / SAMPLES) * step
                for sx in range(SAMPLES):
                    x = -1.0 + (column + (sx + 0.5) / SAMPLES) * step
                    if shape(x, y):
                        hits += 1
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            line += bytes((255, 255, 255, alpha))
        rows.append(bytes(line))
    return rows


def png(rows, width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write_icons(folder):
    os.makedirs(folder, exist_ok=True)
    for name, make in ICONS.items():
        data = png(rasterise(make()), SIZE, SIZE)
        path = os.path.join(folder, name + ".png")
        try:
            with open(path, "rb") as existing:
                if existing.read() == data:
                    continue
        except OSError:
            pass
        with open(path, "wb") as out:
            out.write(data)
