"""The screenshot comparison (scripts/compare_screens.py) on small made-up
pictures: what it counts as noise and as a change, its difference image, and
that it fails on a missing or mis-sized picture."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
spec = importlib.util.spec_from_file_location(
    "compare_screens", os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "compare_screens.py"))
compare_screens = importlib.util.module_from_spec(spec)
spec.loader.exec_module(compare_screens)

W, H = 40, 30
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def picture(changes=()):
    """A W x H colour gradient with (x, y, (r, g, b)) pixels set."""
    rgb = bytearray()
    for y in range(H):
        for x in range(W):
            rgb += bytes((x * 6, y * 8, 100))
    for x, y, colour in changes:
        rgb[3 * (y * W + x):3 * (y * W + x) + 3] = bytes(colour)
    return rgb


def sprite(x0, y0, colour=WHITE):
    """A 3 x 3 block, something that moves between runs."""
    return [(x, y, colour) for x in range(x0, x0 + 3) for y in range(y0, y0 + 3)]


def write_png(path, rgb, width=W, height=H):
    header = f"P6\n{width} {height}\n255\n".encode()
    subprocess.run(["convert", "ppm:-", path], input=header + bytes(rgb), check=True)


class CompareScreens(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.folders = [os.path.join(self.tmp.name, name) for name in ("A-1", "A-2", "B-1", "B-2", "diff")]
        for folder in self.folders[:4]:
            os.makedirs(folder)

    def shots(self, name, *runs):
        for folder, rgb in zip(self.folders, runs):
            if rgb is not None:
                write_png(os.path.join(folder, name), rgb)

    def run_main(self):
        out = subprocess.run([sys.executable, spec.origin, *self.folders], capture_output=True, text=True)
        rows = {line.split(" | ")[0].lstrip("| "): line.strip("| ").split(" | ")
                for line in out.stdout.splitlines() if line.startswith("| level-")}
        return out.returncode, rows

    def test_noise_and_changes(self):
        base = picture()
        # The HUD's heart pulses at the top left in every run; B's frame also
        # carries its own animation at the bottom right.
        a1, a2 = picture(sprite(1, 1)), picture(sprite(2, 1))
        b1, b2 = picture(sprite(1, 1) + sprite(30, 20)), picture(sprite(2, 1) + sprite(32, 22))
        darker_floor = [(x, y, BLACK) for x in range(W) for y in range(20, H)]
        # name, the four runs, then A/B pixels different, largest, outside the noise, largest, verdict
        cases = [
            ("level-01-same.png", base, base, base, base, 0, 0, 0, 0, "same"),
            ("level-02-animated.png", a1, a2, b1, b2, 9, 155, 0, 0, "within the noise"),
            # B draws the floor darker: the animation stays noise, the rest of the floor does not.
            ("level-03-darker.png", a1, a2, picture(sprite(1, 1) + darker_floor), picture(sprite(2, 1) + darker_floor),
             400, 234, 400, 234, "CHANGED outside the noise"),
            # One pixel's tint, far from anything that moves: as likely a chance event.
            ("level-04-tinted.png", a1, a2, picture(sprite(1, 1) + [(20, 15, (120, 120, 130))]),
             picture(sprite(2, 1) + [(20, 15, (120, 120, 130))]), 1, 30, 1, 30,
             "within the noise (stray pixels beside it)"),
            # The whole view scrolls by a pixel between runs: no verdict.
            ("level-05-scrolling.png", base, base[3:] + base[:3], base[6:] + base[:6], base, 1200, 232, 0, 0,
             "the view moves: no verdict"),
        ]
        for name, *runs in cases:
            self.shots(name, *runs[:4])
        status, rows = self.run_main()
        self.assertEqual(status, 0)
        for name, *runs in cases:
            expected = [str(v) for v in runs[4:]]
            self.assertEqual(rows[name[:-4]][2:], expected, name)
        self.assertEqual(rows["level-01-same"][1], "0.00 %")

    def test_difference_image(self):
        a1, a2 = picture(sprite(1, 1)), picture(sprite(2, 1))
        b = picture(sprite(1, 1) + [(20, 15, BLACK)])
        self.shots("level-01-x.png", a1, a2, b, picture(sprite(2, 1) + [(20, 15, BLACK)]))
        self.assertEqual(self.run_main()[0], 0)
        width, height, diff = compare_screens.read_rgb(os.path.join(self.folders[4], "level-01-x.png"))
        self.assertEqual((width, height), (W, H))
        pixels = [tuple(diff[i:i + 3]) for i in range(0, len(diff), 3)]
        red = {(i % W, i // W) for i, (r, g, b) in enumerate(pixels) if r >= 128 and g == 0 and b == 0}
        blue = {(i % W, i // W) for i, (r, g, b) in enumerate(pixels) if b >= 96 and r == 0 and g == 0}
        self.assertEqual(red, {(20, 15)})
        self.assertEqual(blue, set())  # A's first run and B's first draw the heart in the same place
        self.assertEqual(pixels[0], ((0 * 3 + 0 * 6 + 100) // 40,) * 3)

    def test_missing_or_mis_sized_pictures_fail(self):
        base = picture()
        self.shots("level-01-missing.png", base, base, None, base)
        self.shots("level-02-ok.png", base, base, base, base)
        self.shots("level-03-size.png", base, base, base, None)
        write_png(os.path.join(self.folders[3], "level-03-size.png"), base[:W * 3 * (H - 1)], W, H - 1)
        status, rows = self.run_main()
        self.assertEqual(status, 1)
        self.assertIn("missing", rows["level-01-missing"][1])
        self.assertEqual(rows["level-02-ok"][-1], "same")
        self.assertIn("sizes differ", rows["level-03-size"][1])


if __name__ == "__main__":
    unittest.main()
