#!/usr/bin/env python3
"""Writes the figures' parts as SVG files beside this script.

    python3 assets/sprites/figure/make-parts.py

Every part comes as NAME_fill.svg, its shape in white (the painter multiplies it by the look's
colour: skin, hair, shorts, gloves, shoes), and NAME_ink.svg, drawn over it untouched: the thick
dark outline, the shadow side and the highlight. Faces and the glove's cuff and thumb are ink
alone. Units are thousandths of the figure's height; a part's pivot (the joint it turns about)
is at 0,0 and a limb runs down +y from it to its far joint. +x is the part's shadow side: the
painter mirrors a part so that side is away from the light. The painter's table of parts
(FigureParts.cpp) holds the same boxes.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

RIM = 16  # the outline's width
INK = "#2a2438"
SHADE = 'fill="#2a1f45" fill-opacity="0.32"'
LIGHT = 'stroke="#ffffff" stroke-opacity="0.45" stroke-linecap="round" fill="none"'
LINE = 'stroke="#3a1f2a" stroke-opacity="0.42" stroke-linecap="round" fill="none"'
HEAD_R = 92
HEAD_Y = -100  # the head's centre above the neck joint


def lx(view):
    """Which way the light's side lies along a part's x: -x for the front view and for a figure
    facing right side on (+x his front), +x for one facing left ("sideleft": the light comes
    from ahead of him)."""
    return 1 if view == "sideleft" else -1


def mirrored(lines, view):
    return [(-x0, y0, -x1, y1, w) for x0, y0, x1, y1, w in lines] if view == "sideleft" else lines


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def write(name, box, body):
    x, y, w, h = box
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{f(x)} {f(y)} {f(w)} {f(h)}" '
           f'width="{f(w)}" height="{f(h)}">\n{body}</svg>\n')
    with open(os.path.join(HERE, name + ".svg"), "w") as out:
        out.write(svg)


def taper(ax, ay, bx, by, ra, rb):
    """A limb's outline: round ends of radius ra at a and rb at b, straight sides."""
    dx, dy = bx - ax, by - ay
    n = math.hypot(dx, dy) or 1
    px, py = -dy / n, dx / n
    return (f"M{f(ax + px * ra)} {f(ay + py * ra)} L{f(bx + px * rb)} {f(by + py * rb)} "
            f"A{f(rb)} {f(rb)} 0 0 0 {f(bx - px * rb)} {f(by - py * rb)} "
            f"L{f(ax - px * ra)} {f(ay - py * ra)} "
            f"A{f(ra)} {f(ra)} 0 0 0 {f(ax + px * ra)} {f(ay + py * ra)} Z")


def circle(cx, cy, r):
    return (f"M{f(cx - r)} {f(cy)} A{f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)} "
            f"A{f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)} Z")


def poly(points, closed=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth(points):
    """A closed outline through `points` with rounded corners (quadratic curves between the
    midpoints of its sides)."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2,
             (points[i][1] + points[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M{f(mids[-1][0])} {f(mids[-1][1])}"
    for i in range(n):
        d += f" Q{f(points[i][0])} {f(points[i][1])} {f(mids[i][0])} {f(mids[i][1])}"
    return d + " Z"


def scaled(points, k, cx, cy, dx, dy):
    return [(cx + (x - cx) * k + dx, cy + (y - cy) * k + dy) for x, y in points]


def shape(d, lit_d, light_lines=(), extra_ink="", fill_extra=""):
    """The fill and ink bodies of a part with outline `d`: shade where `lit_d` (inside d) is
    not, a highlight stroke along each of `light_lines` (x0, y0, x1, y1, width)."""
    fill = f'<path d="{d}" fill="#ffffff"/>\n' + fill_extra
    ink = f'<path d="{d} {lit_d}" fill-rule="evenodd" {SHADE}/>\n'
    for x0, y0, x1, y1, w in light_lines:
        ink += f'<path d="M{f(x0)} {f(y0)} L{f(x1)} {f(y1)}" stroke-width="{f(w)}" {LIGHT}/>\n'
    ink += extra_ink
    ink += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{RIM}" stroke-linejoin="round"/>\n'
    return fill, ink


def part(name, box, fill, ink):
    write(name + "_fill", box, fill)
    write(name + "_ink", box, ink)


def limb(name, length, ra, rb, extra_ink=""):
    """A limb from its joint (0, 0) down to (0, length), radii ra and rb where the flesh ends
    (the outline lies outside them)."""
    a, b = ra + RIM / 2, rb + RIM / 2
    d = taper(0, 0, 0, length, a, b)
    lit = taper(-0.28 * ra, -0.1 * ra, -0.28 * rb, length - 0.1 * rb, 0.7 * ra, 0.7 * rb)
    hx = -0.55 * ra
    fill, ink = shape(d, lit, [(hx, length * 0.2, -0.55 * rb, length * 0.55, max(6, ra * 0.3))],
                      extra_ink)
    r = max(a, b) + RIM
    box = (-r, -a - RIM, 2 * r, length + a + b + 2 * RIM)
    return box, fill, ink


def limbs():
    for name, length, ra, rb in [("thigh", 250, 51, 40), ("shin", 240, 40, 30),
                                 ("upperarm", 170, 45.5, 37), ("forearm", 160, 37, 30)]:
        box, fill, ink = limb(name, length, ra, rb)
        part(name, box, fill, ink)
    # The upper arm's deltoid line, the last step of definition.
    box, fill, ink = limb("upperarm", 170, 45.5, 37,
                          f'<path d="M10 34 Q20 60 12 86" stroke-width="6" {LINE}/>\n')
    write("upperarm_def_ink", box, ink)
    # The top of a shorts leg, on the thigh: cut straight at its hem.
    ra, rb, length = 58, 53, 112
    # Its top is a low dome, so at rest it stays under the seat's waistband.
    d = (f"M{-ra} 12 A{ra} 20 0 0 1 {ra} 12 L{rb} {length} Q0 {length + 12} {-rb} {length} Z")
    lit = (f"M{-ra * 0.98} 16 A{ra * 0.72} 16 0 0 1 {ra * 0.42} 12 "
           f"L{rb * 0.4} {length - 12} L{-rb * 0.9} {length - 10} Z")
    fill, ink = shape(d, lit, [(-ra * 0.55, 20, -rb * 0.55, length - 24, 8)])
    part("shorts_leg", (-ra - RIM, -ra - RIM, 2 * (ra + RIM), length + ra + 2 * RIM + 12), fill,
         ink)


def shoe():
    # Along the foot from the ankle (0, 0) to the toe (0, 50); the sole on +x, which the
    # painter turns to the floor.
    d = taper(0, -6, 0, 50, 36, 32)
    sole = f'<path d="M22 -14 L22 60" stroke="#ffffff" stroke-opacity="0.55" stroke-width="7" stroke-linecap="round"/>\n'
    lit = taper(-10, -4, -8, 48, 22, 20)
    fill, ink = shape(d, lit, [(-22, 4, -20, 34, 7)], sole)
    part("shoe", (-36 - RIM, -42 - RIM, 2 * (36 + RIM), 50 + 6 + 36 + 32 + 2 * RIM), fill, ink)


def ball(name, r):
    """A ball about (0, 0): a glove, a bare fist. Drawn upright, its shade to the lower right."""
    R = r + RIM / 2
    d = circle(0, 0, R)
    lit = circle(-0.14 * r, -0.16 * r, 0.8 * r)
    fill, ink = shape(d, lit, [])
    ink = ink.replace(f'<path d="{d}" fill="none"',
                      f'<circle cx="{f(-0.42 * r)}" cy="{f(-0.46 * r)}" r="{f(0.2 * r)}" '
                      f'fill="#ffffff" fill-opacity="0.55"/>\n<path d="{d}" fill="none"')
    part(name, (-R - RIM, -R - RIM, 2 * (R + RIM), 2 * (R + RIM)), fill, ink)


def glove():
    r = 50
    ball("glove", r)
    ball("hand", 34)
    # The cuff above the glove (towards the elbow, -y), its lower edge following the ball.
    w = 0.6 * r
    R = r + RIM / 2
    yb = -math.sqrt(R * R - w * w)
    d = (f"M{-w} {f(yb)} L{-w} {-1.02 * r} Q{-w} {-1.22 * r} 0 {-1.22 * r} Q{w} {-1.22 * r} {w} "
         f"{-1.02 * r} L{w} {f(yb)} A{f(R)} {f(R)} 0 0 0 {-w} {f(yb)} Z")
    body = (f'<path d="{d}" fill="#f4f1ec"/>\n'
            f'<path d="M{0.25 * w} {-1.1 * r} L{0.25 * w} {f(yb - 4)} L{w} {f(yb - 4)} L{w} {-1.02 * r} Z" {SHADE}/>\n'
            f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{RIM}" stroke-linejoin="round"/>\n')
    write("glove_cuff_ink", (-w - RIM, -1.22 * r - RIM, 2 * (w + RIM), 1.22 * r + RIM), body)
    # The thumb: a bump on the glove's upper side, a little towards the cuff.
    t = 0.3 * r
    cx, cy = 0.5 * r, -0.18 * r
    # Its shadow, and a crease on the side towards the glove's middle (a full ring would read
    # as a face on the glove).
    body = (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(t)}" {SHADE}/>\n'
            f'<path d="M{f(cx - 0.55 * t)} {f(cy - 0.8 * t)} A{f(t)} {f(t)} 0 0 0 '
            f'{f(cx - 0.55 * t)} {f(cy + 0.8 * t)}" fill="none" stroke="{INK}" stroke-width="6" '
            f'stroke-linecap="round" stroke-opacity="0.8"/>\n')
    write("glove_thumb_ink", (0.5 * r - t - 8, -0.2 * r - t - 8, 2 * t + 16, 2 * t + 16), body)


def torso():
    # Front, in the spine's frame: the waist at the hips (y = 0), the shoulders at -290.
    front = [(-86, 34), (86, 34), (118, -80), (158, -196), (176, -262), (150, -304), (-150, -304),
             (-176, -262), (-158, -196), (-118, -80)]
    side = [(-72, 34), (82, 34), (96, -90), (112, -200), (100, -298), (-72, -300), (-92, -220),
            (-84, -100)]
    for view, pts, lights in [
        ("front", front, [(-120, -248, -44, -268, 9)]),
        ("side", side, [(-48, -270, 30, -282, 9)]),
        ("sideleft", side, [(-48, -270, 30, -282, 9)]),
    ]:
        d = smooth(pts)
        lit = smooth(scaled(pts, 0.8, 0, -140, 16 * lx(view), -14))
        lights = mirrored(lights, view)
        for level in range(-1, 4):
            extra = ""
            if view == "front" and level >= 0:
                pec = -170 if level >= 1 else -186
                extra += (f'<path d="M-4 {pec} Q-50 {pec + 22} -96 {pec - 8} M4 {pec} '
                          f'Q50 {pec + 22} 96 {pec - 8}" stroke-width="6" {LINE}/>\n')
                if level >= 1:
                    extra += f'<path d="M0 -196 L0 -40" stroke-width="5" {LINE}/>\n'
                if level >= 2:
                    for y in (-128, -90, -52):
                        extra += (f'<path d="M-12 {y} L-48 {y + 2} M12 {y} L48 {y + 2}" '
                                  f'stroke-width="4.5" {LINE}/>\n')
                if level >= 3:
                    extra += (f'<path d="M-112 -236 Q-138 -200 -140 -160 M112 -236 '
                              f'Q138 -200 140 -160" stroke-width="5" {LINE}/>\n')
            if view != "front" and level >= 1:
                extra += f'<path d="M20 -172 Q60 -160 100 -182" stroke-width="6" {LINE}/>\n'
                if level >= 2:
                    extra += (f'<path d="M40 -60 L74 -62 M40 -110 L80 -112" stroke-width="4.5" '
                              f'{LINE}/>\n')
            fill, ink = shape(d, lit, lights, extra)
            box = (-190, -320, 380, 370)
            if level < 0:  # a shirt: no lines
                part(f"torso_{view}", box, fill, ink)
            else:
                write(f"torso_{view}_def{level}_ink", box, ink)


def shorts():
    front = [(-104, -42), (104, -42), (112, 60), (114, 122), (12, 126), (0, 70), (-12, 126),
             (-114, 122), (-112, 60)]
    side = [(-82, -42), (86, -42), (98, 50), (100, 118), (-30, 124), (-90, 100), (-88, 30)]
    for view, pts, stripe in [("front", front, 84), ("side", side, 4), ("sideleft", side, 4)]:
        d = poly(pts)
        lit = poly(scaled(pts, 0.8, 0, 40, 14 * lx(view), -8))
        band = (f'<path d="M{pts[0][0] + 10} -26 L{pts[1][0] - 10} -26" stroke="#ffffff" '
                f'stroke-opacity="0.38" stroke-width="18" stroke-linecap="round"/>\n'
                f'<path d="M{stripe} -6 L{stripe + 4} 100" stroke="#ffffff" stroke-opacity="0.7" '
                f'stroke-width="9" stroke-linecap="round"/>\n')
        fill, ink = shape(d, lit, [], band)
        part(f"shorts_{view}", (-130, -60, 260, 200), fill, ink)


def U(x, y):
    """A point of the face in head radii from the head's centre, y up."""
    return (x * HEAD_R, HEAD_Y - y * HEAD_R)


def union(c0, r0, c1, r1, steps=72):
    """The outline of two overlapping circles, as seen round the first one's centre."""
    pts = []
    for (cx, cy, r), (ox, oy, orr) in (((*c0, r0), (*c1, r1)), ((*c1, r1), (*c0, r0))):
        for i in range(steps):
            a = 2 * math.pi * i / steps
            x, y = cx + math.cos(a) * r, cy + math.sin(a) * r
            if math.hypot(x - ox, y - oy) > orr:
                pts.append((x, y))
    pts.sort(key=lambda p: math.atan2(p[1] - c0[1], p[0] - c0[0]))
    return poly(pts)


def head():
    R = HEAD_R + RIM / 2
    cx, cy = 0, HEAD_Y
    for view in ("front", "side", "sideleft"):
        # The neck and ears, under the head.
        ears = [(-0.98, -0.08), (0.98, -0.08)] if view == "front" else [(-0.14, -0.06)]
        neck = taper(0, 8, 0, HEAD_Y + 45, 47, 43)
        fill = f'<path d="{neck}" fill="#ffffff"/>\n'
        ink = (f'<path d="{neck}" fill="#2a1f45" fill-opacity="0.42"/>\n'
               f'<path d="{neck}" fill="none" stroke="{INK}" stroke-width="{RIM}"/>\n')
        for ex, ey in ears:
            x, y = U(ex, ey)
            er = 0.21 * HEAD_R + RIM / 2
            fill += f'<path d="{circle(x, y, er)}" fill="#ffffff"/>\n'
            ink += (f'<path d="{circle(x, y, er)}" {SHADE}/>\n'
                    f'<path d="{circle(x - 2, y, er * 0.45)}" fill="#2a1f45" fill-opacity="0.3"/>\n'
                    f'<path d="{circle(x, y, er)}" fill="none" stroke="{INK}" '
                    f'stroke-width="{RIM}"/>\n')
        if view != "sideleft":  # no shading that follows the light
            part(f"neck_{view}", (-150, -230, 300, 250), fill, ink)
        d = circle(cx, cy, R)
        if view != "front":
            # The nose stands out of the face's front, in one outline with the head.
            d = union((cx, cy), R, U(0.98, -0.14), 0.17 * HEAD_R + RIM / 2)
        lit = circle(cx + 0.1 * lx(view) * HEAD_R, cy - 0.13 * HEAD_R, 0.84 * HEAD_R)
        k = -lx(view)  # the shine on the lit side
        a, b, c = U(-0.62 * k, 0.45), U(-0.5 * k, 0.7), U(-0.2 * k, 0.78)
        shine = (f'<path d="M{f(a[0])} {f(a[1])} Q{f(b[0])} {f(b[1])} {f(c[0])} {f(c[1])}" '
                 f'stroke-width="8" {LIGHT}/>\n')
        part(f"head_{view}", (-150, -230, 300, 250), *shape(d, lit, [], shine))


def segment(k, a0, a1, grow=0.0, steps=18):
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((math.cos(a) * (k * HEAD_R + grow), HEAD_Y - math.sin(a) * (k * HEAD_R + grow)))
    return pts


def hair():
    box = (-160, -260, 320, 230)
    for view in ("front", "side", "sideleft"):
        a0, a1 = (12, 168) if view == "front" else (40, 215)
        cap = segment(1.07, a0, a1)
        k = -lx(view)  # the shine on the lit side
        shine = [(U(-0.55 * k, 0.72)[0], U(-0.55 * k, 0.72)[1], U(-0.15 * k, 0.9)[0],
                  U(-0.15 * k, 0.9)[1], 9)]
        # 0 short: a cap over the top.
        d = poly(cap)
        lit = poly(scaled(cap, 0.82, 0, HEAD_Y - 40, 8 * lx(view), -6))
        part(f"hair0_{view}", box, *shape(d, lit, shine))
        # 1 spiky: points standing up out of the cap.
        spikes = ""
        for a in (30, 60, 90, 120, 150):
            a = math.radians(a + (30 if view != "front" else 0))
            tip = U(1.45 * math.cos(a), 1.45 * math.sin(a))
            b0 = U(0.95 * math.cos(a - 0.3), 0.95 * math.sin(a - 0.3))
            b1 = U(0.95 * math.cos(a + 0.3), 0.95 * math.sin(a + 0.3))
            spikes += " " + poly([b0, tip, b1])
        d1 = d + spikes
        fill, ink = shape(d1, lit, shine)
        part(f"hair1_{view}", box, fill, ink)
        # 2 shaved and 3 mohawk's sides: stubble, no volume and no outline.
        stub = poly(segment(1.0, a0, a1))
        write(f"hair2_{view}_fill", box, f'<path d="{stub}" fill="#ffffff"/>\n')
        write(f"hair2_{view}_ink", box,
              f'<path d="{stub}" fill="#2a1f45" fill-opacity="0.12"/>\n')
        # 3 mohawk: a crest over the middle (the stubble under it is hair2).
        crest = ""
        angles = (60, 90, 120, 150, 180) if view != "front" else (78, 90, 102)
        for a in angles:
            a = math.radians(a)
            tip = U(1.5 * math.cos(a), 1.5 * math.sin(a))
            b0 = U(0.92 * math.cos(a - 0.24), 0.92 * math.sin(a - 0.24))
            b1 = U(0.92 * math.cos(a + 0.24), 0.92 * math.sin(a + 0.24))
            crest += " " + poly([b0, tip, b1])
        fill = f'<path d="{crest}" fill="#ffffff"/>\n'
        ink = (f'<path d="{crest}" fill="#2a1f45" fill-opacity="0.18"/>\n'
               f'<path d="{crest}" fill="none" stroke="{INK}" stroke-width="{RIM * 0.8}" '
               f'stroke-linejoin="round"/>\n')
        part(f"hair3_{view}", box, fill, ink)
        # 4 curly: a row of curls round the cap.
        curls = ""
        for i in range(7):
            a = math.radians(a0 + (a1 - a0) * i / 6)
            x, y = U(1.0 * math.cos(a), 1.0 * math.sin(a))
            curls += " " + circle(x, y, 0.3 * HEAD_R)
        fill = f'<path d="{d}" fill="#ffffff"/>\n<path d="{curls}" fill="#ffffff"/>\n'
        ink = ""
        for i in range(7):
            a = math.radians(a0 + (a1 - a0) * i / 6)
            x, y = U(1.0 * math.cos(a), 1.0 * math.sin(a))
            c = circle(x, y, 0.3 * HEAD_R)
            ink += (f'<path d="{c} {circle(x + 6 * lx(view), y - 6, 0.2 * HEAD_R)}" fill-rule="evenodd" '
                    f'{SHADE}/>\n<path d="{c}" fill="none" stroke="{INK}" stroke-width="9"/>\n')
        ink += f'<path d="{d}" {SHADE}/>\n'
        part(f"hair4_{view}", box, fill, ink)


def headband():
    box = (-140, -170, 280, 120)
    for view, (x0, x1, y) in [("front", (-0.96, 0.96, 0.34)), ("side", (-0.98, 0.94, 0.36))]:
        band = 0.13 * HEAD_R
        a, b = U(x0, y), U(x1, y + 0.01)
        d = taper(a[0], a[1], b[0], b[1], band, band)
        lit = taper(a[0] + 12, a[1] - 3, b[0] - 12, b[1] - 3, band * 0.55, band * 0.55)
        part(f"headband_{view}", box, *shape(d, lit, []))
    # A tail from the knot (0, 0) down +y.
    length, r = 0.85 * HEAD_R, 0.1 * HEAD_R
    d = taper(0, 0, 0, length, r + RIM / 2, r * 0.8 + RIM / 2)
    lit = taper(-3, 0, -3, length, r * 0.5, r * 0.4)
    part("headband_tail", (-r - RIM * 2, -r - RIM * 2, 2 * r + RIM * 4, length + 2 * r + RIM * 3),
         *shape(d, lit, []))


FACE_BOX = (-90, -175, 180, 170)
MOUTH = "#5c1a24"
TONGUE = "#ed737a"
TEETH = "#fffaf0"


def stroke(points, w, colour=INK, extra=""):
    return (f'<path d="{poly(points, closed=False)}" fill="none" stroke="{colour}" '
            f'stroke-width="{f(w)}" stroke-linecap="round" stroke-linejoin="round"{extra}/>\n')


def curve(x0, y0, cx, cy, x1, y1, w):
    a, c, b = U(x0, y0), U(cx, cy), U(x1, y1)
    return (f'<path d="M{f(a[0])} {f(a[1])} Q{f(c[0])} {f(c[1])} {f(b[0])} {f(b[1])}" '
            f'fill="none" stroke="{INK}" stroke-width="{f(w)}" stroke-linecap="round"/>\n')


def face(view, expr, blink, stern):
    sw = 9
    out = ""
    xs = [0.46] if view == "side" else [-0.36, 0.36]
    for x in xs:
        o = 1.0 if view == "side" else (-1.0 if x < 0 else 1.0)  # towards the cheek
        i = -o
        if expr == "effort":
            out += stroke([U(x - 0.15, -0.04), U(x + 0.15, -0.1) if o > 0 else U(x + 0.15, -0.04)],
                          sw)
            out += stroke([U(x - 0.15, -0.1), U(x + 0.15, -0.1)], sw * 0.8)
        elif expr == "hurt":
            out += stroke([U(x + 0.14 * i, 0.0), U(x + 0.14 * o, -0.09), U(x + 0.14 * i, -0.18)],
                          sw)
        elif expr == "out":
            out += stroke([U(x - 0.13, 0.04), U(x + 0.13, -0.2)], sw)
            out += stroke([U(x - 0.13, -0.2), U(x + 0.13, 0.04)], sw)
        elif expr == "joy":
            out += stroke([U(x - 0.15, -0.12), U(x, 0.02), U(x + 0.15, -0.12)], sw)
        elif blink:
            out += stroke([U(x - 0.15, -0.1), U(x, -0.13), U(x + 0.15, -0.1)], sw * 0.9)
        else:
            dy = -0.16 if expr == "down" else -0.08
            ex, ey = U(x, dy)
            out += f'<ellipse cx="{f(ex)}" cy="{f(ey)}" rx="12" ry="14" fill="{INK}"/>\n'
            gx, gy = U(x - 0.05, dy + 0.06)
            out += f'<circle cx="{f(gx)}" cy="{f(gy)}" r="4.5" fill="#ffffff"/>\n'
        inner, outer = 0.16, 0.2
        if expr == "effort" or stern:
            inner, outer = 0.06, 0.25
        if expr in ("hurt", "down"):
            inner, outer = 0.3, 0.13
        if expr == "joy":
            inner, outer = 0.3, 0.3
        out += stroke([U(x + 0.2 * i, inner), U(x + 0.24 * o, outer)], sw * (1.5 if stern else 1.15),
                      "#3a2a30")
    mx, mw = (0.56, 0.24) if view == "side" else (0.0, 0.4)
    if expr == "effort":
        out += stroke([U(mx - mw * 0.8, -0.5), U(mx + mw * 0.8, -0.5)], 19)
        out += stroke([U(mx - mw * 0.68, -0.5), U(mx + mw * 0.68, -0.5)], 10, TEETH)
        out += stroke([U(mx, -0.45), U(mx, -0.55)], 3)
    elif expr in ("hurt", "out"):
        cx, cy = U(mx, -0.52)
        out += (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(0.17 * HEAD_R)}" ry="{f(0.2 * HEAD_R)}" '
                f'fill="{MOUTH}" stroke="{INK}" stroke-width="6"/>\n'
                f'<ellipse cx="{f(cx)}" cy="{f(cy + 0.1 * HEAD_R)}" rx="{f(0.1 * HEAD_R)}" '
                f'ry="{f(0.07 * HEAD_R)}" fill="{TONGUE}"/>\n')
    elif expr == "joy":
        top = -0.36
        a, b = U(mx - mw * 1.05, top), U(mx + mw * 1.05, top)
        rr = mw * 1.05 * HEAD_R
        d = f"M{f(a[0])} {f(a[1])} L{f(b[0])} {f(b[1])} A{f(rr)} {f(0.34 * HEAD_R)} 0 0 1 {f(a[0])} {f(a[1])} Z"
        tx, ty = U(mx, top - 0.24)
        out += (f'<path d="{d}" fill="{MOUTH}" stroke="{INK}" stroke-width="7" '
                f'stroke-linejoin="round"/>\n'
                f'<ellipse cx="{f(tx)}" cy="{f(ty)}" rx="{f(0.13 * HEAD_R)}" ry="{f(0.08 * HEAD_R)}" '
                f'fill="{TONGUE}"/>\n')
        out += stroke([U(mx - mw * 0.8, top - 0.06), U(mx + mw * 0.8, top - 0.06)], 7, TEETH)
    elif expr == "down":
        out += curve(mx - mw, -0.6, mx, -0.42, mx + mw, -0.6, sw)
    elif stern:
        out += curve(mx - mw, -0.48, mx, -0.44, mx + mw, -0.52, sw)
    else:
        out += curve(mx - mw, -0.42, mx, -0.72, mx + mw, -0.42, sw)
        # The cheeks' blush of a kind face.
        for x in ([0.7] if view == "side" else [-0.62, 0.62]):
            bx, by = U(x, -0.3)
            out += f'<ellipse cx="{f(bx)}" cy="{f(by)}" rx="13" ry="8" fill="#ef6f6f" fill-opacity="0.35"/>\n'
    return out


def faces():
    for view in ("front", "side"):
        for expr in ("calm", "effort", "hurt", "out", "joy", "down"):
            for blink in (False, True):
                if blink and expr not in ("calm", "down"):
                    continue
                for stern in (False, True):
                    name = f"face_{expr}{'_blink' if blink else ''}{'_stern' if stern else ''}_{view}"
                    write(name, FACE_BOX, face(view, expr, blink, stern))
        # A scar through the brow on the far side.
        x = 0.5 if view == "side" else 0.4
        write(f"scar_{view}", FACE_BOX,
              stroke([U(x + 0.05, 0.36), U(x + 0.2, 0.0)], 7, "#8c1f24") +
              stroke([U(x + 0.03, 0.24), U(x + 0.17, 0.22)], 4, "#8c1f24"))
        # A beard round the jaw, in the hair's colour.
        a0, a1 = (200, 340) if view == "side" else (196, 344)
        jaw = segment(1.03, a0, a1)
        inner = segment(0.62, a1 - 8, a0 + 8)
        d = poly(jaw + inner)
        lit = poly(scaled(jaw + inner, 0.8, 0, HEAD_Y + 60, -6, -6))
        part(f"beard_{view}", (-120, -120, 240, 140), *shape(d, lit, []))


if __name__ == "__main__":
    limbs()
    shoe()
    glove()
    torso()
    shorts()
    head()
    hair()
    headband()
    faces()
