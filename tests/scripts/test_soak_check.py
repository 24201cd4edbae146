"""The soak run's judge (scripts/soak_check.py) on small made-up runs: what
it lets pass and what it calls growth."""
import copy
import importlib.util
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
spec = importlib.util.spec_from_file_location(
    "soak_check", os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "soak_check.py"))
soak_check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(soak_check)

MENU = {"song": 1, "level": -1, "paused": 0, "objects": 194, "sprites": 59, "sounds": 37, "pointers": 2446}
LEVEL = {"song": 2, "level": 0, "paused": 0, "objects": 150, "sprites": 77, "sounds": 56, "pointers": 3400}
PAUSE = dict(LEVEL, paused=1)


def run(cycles=4, change=None):
    """Samples of `cycles` menu -> level 0 -> pause cycles, 20 s apart, with
    change(row) applied to each row."""
    rows, t = [], 0
    for cycle in range(cycles):
        for phase, state in (("menu", MENU), ("level0", LEVEL), ("pause0", PAUSE)):
            row = dict(state, seconds=t, phase=phase, cycle=cycle, rss_kb=150000, rss_anon_kb=90000,
                       heap_kb=70000, fds=9, playing=1, game_ms=t * 1000 + 5)
            if change:
                change(row)
            rows.append(row)
            t += 20
    return rows


class SoakCheck(unittest.TestCase):
    def test_what_passes_and_what_fails(self):
        def at(cycle, phase, **values):
            def change(row):
                if row["cycle"] >= cycle and row["phase"] == phase:
                    row.update(values)
            return change

        cases = [
            ("a flat run", None, []),
            ("a sprite more in the menu", at(2, "menu", sprites=60), ["sprites in menu climbed"]),
            ("a loaded sound more in the pause menu", at(3, "pause0", sounds=57), ["sounds in pause0 climbed"]),
            ("an open descriptor more in a level", at(1, "level0", fds=10), ["fds in level0 climbed"]),
            ("a guarded block more in the menu", at(1, "menu", pointers=2447), ["pointers in menu climbed"]),
            ("a menu critter more", at(2, "menu", objects=196), []),
            ("many objects more in the menu", at(2, "menu", objects=220), ["objects in menu climbed"]),
            ("busy play in the level", at(1, "level0", objects=190, pointers=3500), []),
            ("memory up 3% in the menu", at(2, "menu", rss_kb=154500), ["memory in menu grew"]),
            ("memory up 1.5% in the menu", at(2, "menu", rss_kb=152250), []),
            ("the keys missed the pause", at(3, "pause0", paused=0), ["not in pause0"]),
            ("the main menu did not come back", at(3, "menu", song=13), ["not in menu"]),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                faults = soak_check.check(run(change=change), warmup=30)
                self.assertEqual(len(faults), len(expected), faults)
                for fault, words in zip(faults, expected):
                    self.assertIn(words, fault)

    def test_memory_is_compared_from_the_warmup_on(self):
        rows = run()
        for row in rows:
            if row["cycle"] == 3:
                row["rss_kb"] = 170000
        self.assertTrue(any("memory" in f for f in soak_check.check(rows, warmup=30)))
        self.assertEqual(soak_check.check(rows, warmup=200), [])

    def test_memory_waits_for_the_first_pass_through_the_levels(self):
        # Two levels in turn: the heap grows on each level's first visit only.
        rows = run(cycles=6)
        for row in rows:
            if row["cycle"] % 2 and row["phase"] != "menu":
                row["phase"] = row["phase"].replace("0", "1")
                row["level"] = 1
            row["rss_kb"] = 150000 if row["cycle"] == 0 else 170000
        self.assertEqual(soak_check.check(rows, warmup=30), [])
        self.assertEqual(soak_check.memory_baseline_from(rows, 30), 120)
        for row in rows[-3:]:
            row["rss_kb"] = 180000
        self.assertTrue(any("memory in menu grew" in f for f in soak_check.check(rows, warmup=30)))

    def test_a_hang_stops_the_clock(self):
        rows = run()
        frozen = copy.deepcopy(rows)
        for row in frozen[5:]:
            row["game_ms"] = frozen[5]["game_ms"]
        self.assertEqual(soak_check.check(rows, 30), [])
        self.assertIn("stopped reporting", soak_check.check(frozen, 30)[0])


if __name__ == "__main__":
    unittest.main()
