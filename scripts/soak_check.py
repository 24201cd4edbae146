#!/usr/bin/env python3
"""Judges and plots a soak run's samples (scripts/soak.sh writes them).

Every sample is taken in a phase the keys put the game in: "menu",
"level<N>", "pause<N>" (or "title"/"between" on the way, which are only
plotted); the game's own word on where it is (its song, level and pause)
must agree with the phase. Like is compared with like:
  - memory: from the warm-up on, no visit of a phase may hold more than 2%
    above the first visit of it after the warm-up (a visit's memory is its
    highest resident size). The private part (resident anonymous pages) and
    the heap in use are printed and plotted beside it; The warm-up lasts the given seconds and at least one
    pass through the levels: each level's first visit lifts the heap's
    high-water mark once, and only a rise on later passes is growth;
  - counts (objects, sprites, sounds, guarded pointers, open descriptors):
    no later visit of a phase may stay above its first visit. Loaded
    sprites and sounds, descriptors and the main menu's blocks must come
    back exactly, its objects within the few its critters add. A level's
    objects are all deleted when it ends, so they are only judged where
    they must come back, in the main menu; in levels the blocks they hold
    may wander by a margin (see margin()), as play makes and ends them.
  - the game must go on reporting (a hang stops its clock).
Busy sound channels are plotted but not judged: they follow what is playing.
Exits 1 when any check fails.
"""
import argparse
import csv
import subprocess
import sys
from collections import defaultdict

MEMORY_GROWTH = 0.02
MENU_SONG = 1
JUDGED = ["fds", "objects", "sprites", "sounds", "pointers"]
MEMORY = "rss_kb"
PLOTTED = ["rss_kb", "rss_anon_kb", "heap_kb", "fds", "objects", "sprites", "sounds", "playing", "pointers"]
MEGABYTES = {"rss_kb", "rss_anon_kb", "heap_kb"}
LABELS = {"rss_kb": "resident (MB)", "rss_anon_kb": "private (MB)", "heap_kb": "heap in use (MB)",
          "fds": "open descriptors", "objects": "objects",
          "sprites": "sprites",
          "sounds": "loaded sounds", "playing": "busy channels", "pointers": "guarded blocks"}
PHASE_COLOURS = {"menu": "#1f5fbf", "level": "#2e9e3e", "pause": "#e08a00"}
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def read_samples(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for row in rows:
        for key in ["seconds", "cycle"] + PLOTTED + ["song", "level", "paused", "game_ms"]:
            row[key] = int(row[key])
    return rows


def phase_kind(phase):
    for kind in ("menu", "level", "pause"):
        if phase.startswith(kind):
            return kind
    return None


def agrees(row):
    """Whether where the game said it was matches the phase the keys aimed for."""
    phase, kind = row["phase"], phase_kind(row["phase"])
    if kind == "menu":
        return row["song"] == MENU_SONG and row["level"] == -1 and row["paused"] == 0
    if kind in ("level", "pause"):
        return row["level"] == int(phase[len(kind):]) and row["paused"] == (kind == "pause")
    return False


def margin(kind, count, reference):
    """How far a later visit may stay above the first one before it counts as a climb."""
    if count == "objects":
        # The main menu's critters come and go.
        return max(3, reference // 50)
    if count == "pointers" and kind != "menu":
        return max(5, reference // 10)
    return 0


def memory_baseline_from(rows, warmup):
    """When memory starts to be compared: after `warmup` seconds and the first
    pass through the levels the run visits."""
    levels = {r["phase"] for r in rows if phase_kind(r["phase"]) == "level"}
    second_pass = [r["seconds"] for r in rows if r["cycle"] >= len(levels)]
    return max(warmup, second_pass[0]) if second_pass else None


def check(rows, warmup, growth=MEMORY_GROWTH):
    faults = []
    memory_from = memory_baseline_from(rows, warmup)
    for before, after in zip(rows, rows[1:]):
        if after["game_ms"] <= before["game_ms"]:
            faults.append(f"the game stopped reporting between {before['seconds']} s and {after['seconds']} s")
            break

    phases = defaultdict(list)
    for row in rows:
        if agrees(row):
            phases[row["phase"]].append(row)
        elif phase_kind(row["phase"]):
            faults.append(f"at {row['seconds']} s the game was at song {row['song']}, level {row['level']}, "
                          f"paused {row['paused']}, not in {row['phase']}")

    for phase, samples in sorted(phases.items()):
        late = defaultdict(list)
        for r in samples:
            if memory_from is not None and r["seconds"] >= memory_from:
                late[r["cycle"]].append(r)
        if len(late) >= 2:
            peaks = [max(late[c], key=lambda r: r[MEMORY]) for c in sorted(late)]
            base = peaks[0]
            worst = max(peaks[1:], key=lambda r: r[MEMORY])
            if worst[MEMORY] > base[MEMORY] * (1 + growth):
                faults.append(f"memory in {phase} grew from {base[MEMORY]} kB at {base['seconds']} s to "
                              f"{worst[MEMORY]} kB at {worst['seconds']} s")

        visits = defaultdict(list)
        for r in samples:
            visits[r["cycle"]].append(r)
        cycles = sorted(visits)
        if len(cycles) < 2:
            continue
        first = visits[cycles[0]]
        for count in JUDGED:
            if count == "objects" and phase_kind(phase) != "menu":
                continue
            reference = max(r[count] for r in first)
            allowed = reference + margin(phase_kind(phase), count, reference)
            for cycle in cycles[1:]:
                low = min(r[count] for r in visits[cycle])
                if low > allowed:
                    faults.append(f"{count} in {phase} climbed from {reference} (cycle {cycles[0]}) to {low} "
                                  f"(cycle {cycle})")
                    break
    return faults


def screen_memory(rows, memory_from):
    """Per phase, from the warm-up on: the first and the highest resident
    memory and heap in use, in kB."""
    table = {}
    for row in rows:
        if memory_from is None or row["seconds"] < memory_from or not agrees(row):
            continue
        first = table.setdefault(row["phase"], {"rss_first": row["rss_kb"], "anon_first": row["rss_anon_kb"],
                                                "heap_first": row["heap_kb"], "rss_max": 0, "anon_max": 0,
                                                "heap_max": 0})
        first["rss_max"] = max(first["rss_max"], row["rss_kb"])
        first["anon_max"] = max(first["anon_max"], row["rss_anon_kb"])
        first["heap_max"] = max(first["heap_max"], row["heap_kb"])
    return table


def plot(rows, png, title):
    width, strip, left, right, top = 1100, 100, 150, 30, 50
    height = top + strip * len(PLOTTED) + 40
    span = max(1, rows[-1]["seconds"]) if rows else 1
    draw = [f"font '{FONT}'", "font-size 13", "stroke-width 1"]

    def x_of(seconds):
        return left + (width - left - right) * seconds / span

    draw.append(f"fill black stroke none text {left},25 '{title}'")
    for i, key in enumerate(PLOTTED):
        y0 = top + i * strip
        lo, hi = 0, max([r[key] for r in rows] + [1])
        scale = 1024 if key in MEGABYTES else 1
        draw.append(f"fill '#f4f4f4' stroke '#cccccc' rectangle {left},{y0 + 8} {width - right},{y0 + strip - 8}")
        draw.append(f"fill black stroke none text 10,{y0 + strip // 2} '{LABELS[key]}'")
        draw.append(f"fill '#555555' stroke none text {left - 60},{y0 + 20} '{hi / scale:.0f}'")
        draw.append(f"fill '#555555' stroke none text {left - 60},{y0 + strip - 10} '{lo}'")

        def y_of(value):
            return y0 + strip - 10 - (strip - 20) * (value - lo) / (hi - lo)

        points = " ".join(f"{x_of(r['seconds']):.1f},{y_of(r[key]):.1f}" for r in rows)
        if len(rows) >= 2:
            draw.append(f"fill none stroke '#888888' polyline {points}")
        for r in rows:
            colour = PHASE_COLOURS.get(phase_kind(r["phase"]) or "", "#999999")
            x, y = x_of(r["seconds"]), y_of(r[key])
            draw.append(f"fill '{colour}' stroke none circle {x:.1f},{y:.1f} {x + 2.5:.1f},{y:.1f}")
    axis_y = top + strip * len(PLOTTED) + 20
    step = 300 if span > 900 else 30
    for seconds in range(0, span + 1, step):
        label = f"{seconds // 60} min" if step >= 60 else f"{seconds} s"
        draw.append(f"fill black stroke none text {x_of(seconds) - 15:.0f},{axis_y} '{label}'")
    legend_x = width - 330
    for kind, colour in PHASE_COLOURS.items():
        draw.append(f"fill '{colour}' stroke none circle {legend_x},20 {legend_x + 4},20")
        draw.append(f"fill black stroke none text {legend_x + 10},25 '{kind}'")
        legend_x += 90
    subprocess.run(["convert", "-size", f"{width}x{height}", "xc:white", "-draw", "\n".join(draw), png],
                   check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv")
    parser.add_argument("--growth", type=float, default=100 * MEMORY_GROWTH,
                        help="percent a later visit of a screen may hold above its first")
    parser.add_argument("--warmup", type=int, default=120,
                        help="seconds (and at least one pass through the levels) before memory is compared")
    parser.add_argument("--png", help="where to draw the plot")
    args = parser.parse_args()

    rows = read_samples(args.csv)
    faults = check(rows, args.warmup, args.growth / 100) if len(rows) >= 2 else ["fewer than two samples were taken"]
    minutes = rows[-1]["seconds"] / 60 if rows else 0
    memory_from = memory_baseline_from(rows, args.warmup) if rows else None
    if memory_from is None:
        print("soak: the run ended inside its first pass through the levels: memory was not compared")
    else:
        print(f"soak: memory compared from {memory_from} s on")
    for phase, m in sorted(screen_memory(rows, memory_from).items()):
        print(f"soak: {phase}: private {m['anon_first'] / 1024:.1f} MB, at most {m['anon_max'] / 1024:.1f} MB "
              f"({100 * (m['anon_max'] / m['anon_first'] - 1):+.1f}%); resident {m['rss_first'] / 1024:.1f} MB, "
              f"at most {m['rss_max'] / 1024:.1f} MB ({100 * (m['rss_max'] / m['rss_first'] - 1):+.1f}%); "
              f"heap in use {m['heap_first'] / 1024:.1f} MB, at most {m['heap_max'] / 1024:.1f} MB")
    verdict = "held flat" if not faults else f"{len(faults)} fault(s)"
    cycles = rows[-1]["cycle"] if rows else 0
    if args.png:
        plot(rows, args.png, f"soak: {minutes:.1f} min, {cycles} cycles, {len(rows)} samples - {verdict}")
    for fault in faults:
        print(f"soak: {fault}", file=sys.stderr)
    print(f"soak: {minutes:.1f} min, {cycles} cycles, {len(rows)} samples: {verdict}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
