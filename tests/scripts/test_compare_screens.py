"""The screenshot comparison (scripts/compare_screens.py) on small made-up
pictures: what it counts, what it calls noise and a change, and that it fails
on a missing or mis-sized picture."""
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


def picture(changes=()):
    """A W x H grey gradient with (x, y, (r, g, b)) pixels set."""
    rgb = bytearray()
    for y in range(H):
        for x in range(W):
            rgb += bytes((x * 6, y * 8, 100))
    for x, y, colour in changes:
        rgb[3 * (y * W + x):3 * (y * W + x) + 3] = bytes(colour)
    return rgb


def write_png(path, rgb, width=W, height=H):
    header = f"P6\n{width} {height}\n255\n".encode()
    subprocess.run(["convert", "ppm:-", path], input=header + bytes(rgb), check=True)


class CompareScreens(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.folders = [os.path.join(self.tmp.name, name) for name in ("A-1", "A-2", "B", "diff")]
        for folder in self.folders[:3]:
            os.makedirs(folder)

    def shots(self, name, a, a2, b):
        for folder, rgb in zip(self.folders, (a, a2, b)):
            if rgb is not None:
                write_png(os.path.join(folder, name), rgb)

    def run_main(self):
        out = subprocess.run([sys.executable, spec.origin, *self.folders], capture_output=True, text=True)
        rows = {line.split(" | ")[0].lstrip("| "): line.strip("| ").split(" | ")
                for line in out.stdout.splitlines() if line.startswith("| level-")}
        return out.returncode, rows

    def test_counts_and_verdicts(self):
        base = picture()
        one_sprite_moved = [(x, 5, (255, 255, 255)) for x in range(10)]
        # (picture name, second A run, B, pixels different A/A, largest A/A, pixels A/B, largest A/B, verdict)
        cases = [
            ("level-01-same.png", base, base, 0, 0, 0, 0, "same"),
            ("level-02-moving.png", picture(one_sprite_moved), picture(one_sprite_moved[2:]), 10, 255, 8, 243,
             "within the noise"),
            ("level-03-darker.png", base, picture([(x, y, (0, 0, 0)) for x in range(W) for y in range(10)]), 0, 0,
             400, 234, "BEYOND the noise"),
            ("level-04-tinted.png", base, picture([(1, 1, (6, 8, 130))]), 0, 0, 1, 30, "BEYOND the noise"),
        ]
        for name, a2, b, *_ in cases:
            self.shots(name, base, a2, b)
        status, rows = self.run_main()
        self.assertEqual(status, 0)
        for name, _, _, noise_pixels, noise_largest, pixels, largest, verdict in cases:
            level = name[:-4]
            self.assertEqual(rows[level][1:], [str(W * H), str(noise_pixels), str(noise_largest), str(pixels),
                                               str(largest), verdict], level)

    def test_difference_image_marks_only_changed_pixels(self):
        base = picture()
        self.shots("level-01-x.png", base, base, picture([(3, 4, (0, 0, 0)), (39, 29, (255, 0, 0))]))
        self.assertEqual(self.run_main()[0], 0)
        width, height, diff = compare_screens.read_rgb(os.path.join(self.folders[3], "level-01-x.png"))
        self.assertEqual((width, height), (W, H))
        red = {(i // 3 % W, i // 3 // W) for i in range(0, len(diff), 3) if diff[i] >= 128 and diff[i + 1] == 0}
        self.assertEqual(red, {(3, 4), (39, 29)})

    def test_missing_or_mis_sized_pictures_fail(self):
        base = picture()
        self.shots("level-01-missing.png", base, base, None)
        self.shots("level-02-ok.png", base, base, base)
        write_png(os.path.join(self.folders[0], "level-03-size.png"), base)
        write_png(os.path.join(self.folders[1], "level-03-size.png"), base)
        write_png(os.path.join(self.folders[2], "level-03-size.png"), base[:W * 3 * (H - 1)], W, H - 1)
        status, rows = self.run_main()
        self.assertEqual(status, 1)
        self.assertIn("missing", rows["level-01-missing"][1])
        self.assertEqual(rows["level-02-ok"][-1], "same")
        self.assertIn("sizes differ", rows["level-03-size"][1])


if __name__ == "__main__":
    unittest.main()
