#!/usr/bin/env python3
"""Writes the game's sound effects into assets/Sound/ as WAV files.

Every sound the game ships is synthesised here from a few sine partials, so
the files can be made again (and changed) from this script alone:

    scripts/make-sounds.py            # writes assets/Sound/*.wav
    scripts/make-sounds.py OUTDIR     # somewhere else

Output is 16-bit mono PCM at 22050 Hz, byte-for-byte the same on every run.
"""
import math
import pathlib
import struct
import sys
import wave

RATE = 22050


def tone(freq, start, length, volume, decay, total):
    """One partial: a sine that starts at `start` seconds and dies away."""
    out = [0.0] * total
    first = int(start * RATE)
    for i in range(int(length * RATE)):
        t = i / RATE
        at = first + i
        if at >= total:
            break
        # A 3 ms attack keeps the start from clicking.
        attack = min(1.0, t / 0.003)
        out[at] = volume * attack * math.exp(-t * decay) * math.sin(2 * math.pi * freq * t)
    return out


def mix(length, partials):
    total = int(length * RATE)
    buf = [0.0] * total
    for p in partials:
        for i, v in enumerate(tone(*p, total=total)):
            buf[i] += v
    # The last 5 ms fade out so the end does not click either.
    fade = int(0.005 * RATE)
    for i in range(fade):
        buf[total - 1 - i] *= i / fade
    return buf


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


SOUNDS = {
    # A coin: two bright notes a fourth apart (B5 then E6), each with a
    # faint octave above for the metal.
    "coin": mix(0.25, [
        (987.77, 0.000, 0.08, 0.45, 30.0),
        (1975.5, 0.000, 0.08, 0.10, 45.0),
        (1318.5, 0.060, 0.19, 0.55, 18.0),
        (2637.0, 0.060, 0.19, 0.12, 30.0),
    ]),
}


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sound"
    out.mkdir(parents=True, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(out / f"{name}.wav", samples)
        print(f"{out / name}.wav: {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    main()
