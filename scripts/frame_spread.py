#!/usr/bin/env python3
"""Tells where a level's slow frames come from, from the per-frame traces of
bench_level_frames (BENCH_FRAME_TRACE=<file>), one file per run of the same
build and Data folder:

    scripts/frame_spread.py run1.tsv run2.tsv run3.tsv ...

The benchmark's frames are the same from run to run (bar the garden's rain
and ladybugs), so the fastest of each frame over the runs is close to what
the frame costs on an idle machine; its p95 / median is the spread of the
level's own work. Beside it, per level: the p95 / median of each run (the
median of the runs), the same past the fade-in, the floor's and the bare
frame's own spread in the same runs, how much dearer the fade-in's frames
are than the rest, and what the slowest 5 % of frames did against all
frames (draw submission, swap, supertiles built, objects made and
deleted, guarded blocks, texture uploads).
"""
import csv
import statistics
import sys
from collections import defaultdict


def p95_over_median(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(0.95 * len(ordered)))] / statistics.median(ordered)


def read_runs(paths):
    runs = []
    for path in paths:
        levels = defaultdict(list)
        with open(path, newline="") as f:
            for row in csv.DictReader(f, delimiter="\t"):
                if None not in row.values():  # a run cut short leaves half a line
                    levels[int(row["level"])].append(row)
        runs.append(levels)
    return runs


def column(rows, name):
    return [float(r[name]) for r in rows]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    runs = read_runs(sys.argv[1:])
    print("| level | p95 / median | past the fade-in | fastest of each frame over the runs | past the fade-in "
          "| floor frames | bare frames | fade-in frames / the rest | slowest 5 %: draw ms, swap ms "
          "(all frames) | events a frame in the slowest 5 % (all frames): built, made, deleted, blocks, textures |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for level in sorted(set().union(*[r.keys() for r in runs])):
        per_run = [r[level] for r in runs if level in r]
        frames = min(len(rows) for rows in per_run)
        fade = next((i for i, row in enumerate(per_run[0]) if float(row["fade"]) >= 1), frames)
        med = lambda values: statistics.median(values)
        whole = med([p95_over_median(column(rows, "wall_ms")) for rows in per_run])
        past = med([p95_over_median(column(rows[fade:], "wall_ms")) for rows in per_run])
        fastest = [min(float(rows[i]["wall_ms"]) for rows in per_run) for i in range(frames)]
        floor = med([p95_over_median(column(rows, "floor_ms")) for rows in per_run])
        bare = med([p95_over_median(column(rows, "clear_ms")) for rows in per_run])
        fade_cost = med(fastest[:fade]) / med(fastest[fade:]) if 0 < fade < frames else float("nan")
        everything = [row for rows in per_run for row in rows]
        cut = sorted(float(r["wall_ms"]) for r in everything)[int(0.95 * len(everything))]
        slow = [r for r in everything if float(r["wall_ms"]) >= cut]
        mean = lambda rows, name: statistics.mean(abs(float(r[name])) for r in rows)
        parts = ", ".join(f"{mean(slow, n):.2f} ({mean(everything, n):.2f})" for n in ("draw_ms", "swap_ms"))
        events = ", ".join(f"{mean(slow, n):.2f} ({mean(everything, n):.2f})"
                           for n in ("built", "made", "deleted", "pointers", "textures"))
        print(f"| {level} | {whole:.2f}x | {past:.2f}x | {p95_over_median(fastest):.2f}x | "
              f"{p95_over_median(fastest[fade:]):.2f}x | {floor:.2f}x | {bare:.2f}x | {fade_cost:.2f}x | {parts} | "
              f"{events} |")


if __name__ == "__main__":
    main()
