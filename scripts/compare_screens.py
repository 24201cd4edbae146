#!/usr/bin/env python3
"""Compares two folders of level screenshots pixel for pixel.

  compare_screens.py <folder A> <folder A again> <folder B> <diff folder>

For every level-*.png of folder A it prints the pixels that differ and the
largest difference in any one channel, first between the two runs of A (the
noise: animation, the random seed, frame timing) and then between A and B,
and writes a difference image of A against B: A in dim grey, every pixel B
changed in red, brighter for a larger change. A level whose A/B difference is
well beyond its noise is flagged. Exits 1 if a picture is missing or its size
differs."""
import pathlib
import subprocess
import sys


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
        while not ppm[end:end + 1].isspace():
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


def difference(a, b):
    """(pixels different, largest channel difference, per-pixel largest channel difference)."""
    if a == b:
        return 0, 0, None
    channel = [abs(x - y) for x, y in zip(a, b)]
    per_pixel = [max(channel[i], channel[i + 1], channel[i + 2]) for i in range(0, len(channel), 3)]
    return sum(1 for d in per_pixel if d), max(per_pixel), per_pixel


def write_difference_image(path, width, height, a, per_pixel):
    out = bytearray(width * height * 3)
    for i in range(width * height):
        d = per_pixel[i] if per_pixel else 0
        if d:
            out[3 * i] = min(255, 128 + 2 * d)
        else:
            grey = (a[3 * i] * 3 + a[3 * i + 1] * 6 + a[3 * i + 2]) // 40
            out[3 * i:3 * i + 3] = bytes((grey, grey, grey))
    header = f"P6\n{width} {height}\n255\n".encode()
    subprocess.run(["convert", "ppm:-", str(path)], input=header + bytes(out), check=True)


def beyond_noise(changed, largest, noise_changed, noise_largest):
    # Animation moves a few objects by a few pixels; a change of the picture
    # shows as many more pixels, or a larger step in colour, than that.
    return changed > 2 * noise_changed + 100 or largest > noise_largest + 16


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    folder_a, folder_a2, folder_b, folder_diff = (pathlib.Path(p) for p in sys.argv[1:])
    folder_diff.mkdir(parents=True, exist_ok=True)
    shots = sorted(folder_a.glob("level-*.png"))
    if not shots:
        print(f"no level-*.png in {folder_a}", file=sys.stderr)
        return 1
    failed = False
    print("| level | pixels | noise: pixels different | noise: largest channel difference | "
          "B: pixels different | B: largest channel difference | B against the noise |")
    print("|---|---|---|---|---|---|---|")
    for shot in shots:
        try:
            wa, ha, a = read_rgb(shot)
            pictures = [read_rgb(folder / shot.name) for folder in (folder_a2, folder_b)]
        except (subprocess.CalledProcessError, ValueError, OSError) as error:
            print(f"| {shot.stem} | missing or unreadable: {error} | | | | | |")
            failed = True
            continue
        if any((w, h) != (wa, ha) for w, h, _ in pictures):
            print(f"| {shot.stem} | sizes differ: {[(wa, ha)] + [(w, h) for w, h, _ in pictures]} | | | | | |")
            failed = True
            continue
        noise_changed, noise_largest, _ = difference(a, pictures[0][2])
        changed, largest, per_pixel = difference(a, pictures[1][2])
        write_difference_image(folder_diff / shot.name, wa, ha, a, per_pixel)
        if changed == 0:
            verdict = "same"
        elif beyond_noise(changed, largest, noise_changed, noise_largest):
            verdict = "BEYOND the noise"
        else:
            verdict = "within the noise"
        print(f"| {shot.stem} | {wa * ha} | {noise_changed} | {noise_largest} | {changed} | {largest} | {verdict} |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
