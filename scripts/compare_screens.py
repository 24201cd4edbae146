#!/usr/bin/env python3
"""Compares two games' screenshots pixel for pixel, against their noise.

  compare_screens.py <A run 1> <A run 2> <B run 1> <B run 2> <diff folder>

Two runs of one game never give quite the same picture: animation, the HUD,
creatures and rain move with the wall clock. So each game is shot twice, and
the pixels that differ between its two runs (grown by a couple of pixels for
the edges of what moved) are its noise. For every picture of A's first run
it prints: the noise's share of the picture, the pixels that differ between
A and B and their largest difference in one channel, and the same counted
only outside the noise of both games. A change to what is drawn shows there;
animation does not, but a chance event seen in both runs of one game and in
neither of the other's does, so a few stray pixels there are still noise.
Where the view itself moves between runs (the tunnel rides, the flight)
nearly all of the picture is noise and there is no verdict. The difference image shows A in dim grey, A/B differences
inside the noise in blue and outside it in red, brighter for a larger change.
Exits 1 if a picture is missing, unreadable or of another size."""
import pathlib
import subprocess
import sys

# How far the noise grows around what moved between two runs, in pixels.
NOISE_MARGIN = 2


def read_rgb(path):
    """(width, height, bytes) of a picture, through ImageMagick's PPM."""
    ppm = subprocess.run(["convert", str(path), "-alpha", "off", "-depth", "8", "ppm:-"],
                         check=True, capture_output=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        if ppm[pos:pos + 1] == b"#":
            pos = ppm.index(b"\n", pos)
            continue
        end = pos
        while end < len(ppm) and not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit picture")
    width, height = int(fields[1]), int(fields[2])
    pixels = ppm[pos + 1:pos + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise ValueError(f"{path}: truncated")
    return width, height, pixels


def channel_differences(a, b):
    """Per pixel, the largest difference in one channel (all zero if equal)."""
    if a == b:
        return [0] * (len(a) // 3)
    channel = [abs(x - y) for x, y in zip(a, b)]
    return [max(channel[i], channel[i + 1], channel[i + 2]) for i in range(0, len(channel), 3)]


def as_bits(per_pixel):
    """The pixels that differ as one integer, bit i for pixel i."""
    return int("".join("1" if d else "0" for d in reversed(per_pixel)) or "0", 2)


def grown(bits, width, count, margin):
    """The pixels within `margin` of a set one, across and down."""
    for _ in range(margin):
        bits |= (bits << 1) | (bits >> 1)
    for _ in range(margin):
        bits |= (bits << width) | (bits >> width)
    return bits & ((1 << count) - 1)


def ones(bits):
    return bin(bits).count("1")


def compare(a1, a2, b1, b2, width, height):
    """The figures of one picture, and per pixel its A/B difference and
    whether it lies in the noise."""
    count = width * height
    noise = grown(as_bits(channel_differences(a1, a2)) | as_bits(channel_differences(b1, b2)), width, count,
                  NOISE_MARGIN)
    per_pixel = channel_differences(a1, b1)
    in_noise = format(noise, f"0{count}b")[::-1]
    outside = [d for d, n in zip(per_pixel, in_noise) if d and n == "0"]
    changed = sum(1 for d in per_pixel if d)
    figures = {
        "noise": ones(noise) / count,
        "changed": changed,
        "largest": max(per_pixel, default=0),
        "outside": len(outside),
        "outside largest": max(outside, default=0),
    }
    return figures, per_pixel, in_noise


def write_difference_image(path, width, height, a, per_pixel, in_noise):
    out = bytearray(width * height * 3)
    for i, d in enumerate(per_pixel):
        if not d:
            grey = (a[3 * i] * 3 + a[3 * i + 1] * 6 + a[3 * i + 2]) // 40
            out[3 * i:3 * i + 3] = bytes((grey, grey, grey))
        elif in_noise[i] == "1":
            out[3 * i + 2] = min(255, 96 + d)
        else:
            out[3 * i] = min(255, 128 + 2 * d)
    header = f"P6\n{width} {height}\n255\n".encode()
    subprocess.run(["convert", "ppm:-", str(path)], input=header + bytes(out), check=True)


# Beyond this share of noise the view itself moves between runs (a ride, a
# flight) and too little of the picture is left to tell a change by.
MOVING_VIEW = 0.5

# Two runs a game do not catch every chance event: a plant that sprouts in
# both of B's runs and in neither of A's. Two runs of the same game left up
# to 0.02 % of the picture outside the noise; a change to what is drawn
# (a texture, a state, a model) covers far more.
STRAY_SHARE = 0.001


def verdict(figures, count):
    if figures["changed"] == 0:
        return "same"
    if figures["noise"] > MOVING_VIEW:
        return "the view moves: no verdict"
    if figures["outside"] > STRAY_SHARE * count:
        return "CHANGED outside the noise"
    if figures["outside"]:
        return "within the noise (stray pixels beside it)"
    return "within the noise"


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    folders = [pathlib.Path(p) for p in sys.argv[1:5]]
    folder_diff = pathlib.Path(sys.argv[5])
    folder_diff.mkdir(parents=True, exist_ok=True)
    shots = sorted(folders[0].glob("*.png"))
    if not shots:
        print(f"no pictures in {folders[0]}", file=sys.stderr)
        return 1
    failed = False
    print("| picture | noise: share of the picture | A/B: pixels different | A/B: largest channel difference | "
          "outside the noise: pixels different | outside the noise: largest channel difference | A/B |")
    print("|---|---|---|---|---|---|---|")
    for shot in shots:
        try:
            pictures = [read_rgb(folder / shot.name) for folder in folders]
        except (subprocess.CalledProcessError, ValueError, OSError) as error:
            print(f"| {shot.stem} | missing or unreadable: {error} | | | | | |")
            failed = True
            continue
        sizes = [(w, h) for w, h, _ in pictures]
        if len(set(sizes)) != 1:
            print(f"| {shot.stem} | sizes differ: {sizes} | | | | | |")
            failed = True
            continue
        (width, height), rgb = sizes[0], [p for _, _, p in pictures]
        figures, per_pixel, in_noise = compare(*rgb, width, height)
        write_difference_image(folder_diff / shot.name, width, height, rgb[0], per_pixel, in_noise)
        print(f"| {shot.stem} | {100 * figures['noise']:.2f} % | {figures['changed']} | {figures['largest']} | "
              f"{figures['outside']} | {figures['outside largest']} | {verdict(figures, width * height)} |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
