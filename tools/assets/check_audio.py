#!/usr/bin/env python3
"""Checks the generated sounds in assets/Audios: every name the game plays is
there as OGG, nothing clips, lengths are in their range, and the looping ones
wrap round without a jump (the step from the last sample to the first is no
bigger than the signal's ordinary sample-to-sample steps), and the music, at the
volume the game plays it, is quieter than three effects in four at theirs.

Usage: tools/assets/check_audio.py [DIR]   (exit status 1 on any failure)
"""
import array
import os
import subprocess
import sys

MUSIC = ["BgmHome", "BgmPuzzle1", "BgmPuzzle2", "BgmPuzzle3"]
LOOPS = MUSIC + ["SeClockBell"]
EFFECTS = ["SeClockBell", "JinglePzlSuccess", "JinglePzlFailure", "JingleFanfare",
           "SeSelectOn", "SeBtnStart", "SeClickNg", "SeRankup", "SeCountDown",
           "SeCountStart", "SeBtnOnKaxtsu", "SePickupOk", "SePickupNg", "SePickHit",
           "SeEscape", "SeExplosion"]
# The volumes the game plays them at (AudioCtrl's VOL_BGM and VOL_SE).
VOL_MUSIC = 0.6
VOL_EFFECT = 0.7


def samples(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                         capture_output=True, check=True).stdout
    a = array.array("h")
    a.frombytes(raw)
    return [v / 32768 for v in a]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "Audios")
    bad = 0
    rms = {}
    for name in MUSIC + EFFECTS:
        path = os.path.join(folder, name + ".ogg")
        if not os.path.exists(path):
            print("MISSING", name)
            bad += 1
            continue
        kind = subprocess.run(["soxi", "-e", path], capture_output=True, text=True).stdout.strip()
        secs = float(subprocess.run(["soxi", "-D", path], capture_output=True, text=True).stdout)
        x = samples(path)
        peak = max(abs(v) for v in x)
        rms[name] = (sum(v * v for v in x) / len(x)) ** 0.5
        problems = []
        if kind != "Vorbis":
            problems.append("not Vorbis (%s)" % kind)
        if peak >= 0.99:
            problems.append("clips (peak %.3f)" % peak)
        lo, hi = (30, 60) if name in MUSIC else (0.05, 3.0)
        if not lo <= secs <= hi:
            problems.append("length %.2f s outside %g..%g" % (secs, lo, hi))
        note = ""
        if name in LOOPS:
            steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
            wrap = abs(x[0] - x[-1])
            p99 = steps[int(len(steps) * 0.99)]
            note = " wrap %.4f (p99 step %.4f)" % (wrap, p99)
            if wrap > p99:
                problems.append("loop jumps")
        print("%-4s %-18s %6.2f s peak %.3f%s %s" % ("ok" if not problems else "BAD", name, secs, peak,
                                                  note, "; ".join(problems)))
        bad += bool(problems)
    effects = sorted(rms[n] for n in EFFECTS if n in rms and n.startswith("Se"))
    if effects and any(n in rms for n in MUSIC):
        loudest = max(rms[n] for n in MUSIC if n in rms)
        typical = effects[len(effects) // 4]  # three in four effects are louder
        quieter = loudest * VOL_MUSIC < typical * VOL_EFFECT
        print("%-4s music rms %.3f at %.1f, lower-quartile effect rms %.3f at %.1f" %
              ("ok" if quieter else "BAD", loudest, VOL_MUSIC, typical, VOL_EFFECT))
        bad += not quieter
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
