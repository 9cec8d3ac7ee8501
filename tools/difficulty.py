#!/usr/bin/env python3
"""Per-level difficulty table and picture from the bots' result lines (see tools/difficulty.sh).

Each run file <mode>-<seed>.txt holds one line per finished attempt: "level result seconds revives hints".
Writes difficulty.csv (one row per bot and level) and difficulty.png / difficulty.svg: the win rate of
both bots and the mean game time of a won attempt against the level, with the level clock's allowance.
"""
import argparse
import csv
import math
import pathlib

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

BOTS = (("person", "player-paced bot (--autoplay=person)", "#d1495b"),
        ("drag", "solver (--autoplay)", "#00798c"))


def clock_seconds(level):
    """Seconds on the clock when an attempt starts (a revive adds 60)."""
    return (level // 5) * 60 + 180


def p90(values):
    """The 90th percentile, nearest rank."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(0.9 * len(ordered)) - 1)]


def read_runs(folder, mode):
    attempts = {}
    for path in sorted(folder.glob(f"{mode}-*.txt")):
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) != 5:
                continue
            level, result, seconds, revives, hints = parts
            attempts.setdefault(int(level), []).append(
                (result == "won", float(seconds), int(revives), int(hints)))
    return attempts


def summarise(attempts, last):
    rows = []
    for level in range(1, last + 1):
        tries = attempts.get(level, [])
        won = [seconds for ok, seconds, _, _ in tries if ok]
        rows.append({
            "level": level,
            "attempts": len(tries),
            "wins": len(won),
            "win_rate": len(won) / len(tries) if tries else None,
            "mean_win_s": sum(won) / len(won) if won else None,
            "p90_win_s": p90(won) if won else None,
            "revives": sum(r for _, _, r, _ in tries),
            "hints": sum(h for _, _, _, h in tries),
            "clock_s": clock_seconds(level),
        })
    return rows


def write_csv(path, table):
    fields = ["bot", "level", "attempts", "wins", "win_rate", "mean_win_s", "p90_win_s", "revives",
              "hints", "clock_s"]
    with path.open("w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=fields)
        writer.writeheader()
        for mode, rows in table.items():
            for row in rows:
                cells = {"bot": mode}
                for key, value in row.items():
                    if value is None:
                        cells[key] = ""
                    elif isinstance(value, float):
                        cells[key] = f"{value:.3f}" if key == "win_rate" else f"{value:.1f}"
                    else:
                        cells[key] = value
                writer.writerow(cells)


def draw(table, last, seeds, out):
    plt.rcParams.update({"svg.fonttype": "none", "font.size": 9, "svg.hashsalt": "plateful"})
    figure, (rate, time) = plt.subplots(2, 1, figsize=(9, 6.4), sharex=True,
                                        gridspec_kw={"height_ratios": [1, 1.15]})
    levels = list(range(1, last + 1))
    for mode, label, colour in BOTS:
        rows = table[mode]
        rate.plot([r["level"] for r in rows if r["win_rate"] is not None],
                  [100 * r["win_rate"] for r in rows if r["win_rate"] is not None],
                  color=colour, linewidth=1.4, marker="o", markersize=2.2, label=label)
        time.plot([r["level"] for r in rows if r["mean_win_s"] is not None],
                  [r["mean_win_s"] for r in rows if r["mean_win_s"] is not None],
                  color=colour, linewidth=1.4, label=f"{label}: mean time of a win")
    rate.axhline(60, color="#888888", linewidth=0.8, linestyle=":")
    rate.text(last + 0.5, 60, " 60 %", va="center", ha="left", color="#666666", fontsize=8)
    rate.set_ylim(0, 104)
    rate.set_ylabel("attempts won (%)")
    rate.set_title(f"Plateful: difficulty per level, seeds 1-{seeds}, both bots from a fresh start")
    rate.legend(loc="lower left", frameon=False)
    rate.grid(True, linewidth=0.3, color="#dddddd")
    clock = [clock_seconds(level) for level in levels]
    time.step(levels, clock, where="mid", color="#444444", linewidth=1.0, linestyle="--",
              label="the level clock's allowance (a revive adds 60 s)")
    time.set_ylabel("game seconds")
    time.set_xlabel("level")
    time.set_xlim(0.5, last + 0.5)
    time.set_ylim(bottom=0)
    time.legend(loc="upper left", frameon=False)
    time.grid(True, linewidth=0.3, color="#dddddd")
    figure.tight_layout()
    figure.savefig(out / "difficulty.png", dpi=110)
    figure.savefig(out / "difficulty.svg", metadata={"Date": None})


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=pathlib.Path, required=True)
    parser.add_argument("--last", type=int, required=True)
    parser.add_argument("--seeds", type=int, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    table = {mode: summarise(read_runs(args.runs, mode), args.last) for mode, _, _ in BOTS}
    write_csv(args.out / "difficulty.csv", table)
    draw(table, args.last, args.seeds, args.out)
    for mode, label, _ in BOTS:
        hard = [r["level"] for r in table[mode] if r["win_rate"] is not None and r["win_rate"] < 0.6]
        unreached = [r["level"] for r in table[mode] if not r["attempts"]]
        print(f"difficulty: {label}: under 60 % at levels {hard or 'none'}"
              + (f"; never reached: {unreached[0]}-{unreached[-1]}" if unreached else ""))
    print(f"difficulty: wrote {args.out / 'difficulty.csv'}, difficulty.png and difficulty.svg")


if __name__ == "__main__":
    main()
