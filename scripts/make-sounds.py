#!/usr/bin/env python3
"""Writes the game's sound effects and its music loop into assets/Sound/ as WAV files.

Every sound the game ships is synthesised here from a few sine partials, so
the files can be made again (and changed) from this script alone:

    scripts/make-sounds.py            # writes assets/Sound/*.wav
    scripts/make-sounds.py OUTDIR     # somewhere else

Output is 16-bit mono PCM, byte-for-byte the same on every run: the effects
at 22050 Hz, the music loop at 11025 Hz (it holds nothing above a few kHz,
and half the rate keeps the file half the size). For each file the script
prints its length, size and peak level, and for the loop how large the step
across its seam is next to the largest step inside it: the loop is rendered
round a ring, so a note that rings past the end goes on at the start and the
seam is no different from any other pair of samples.
"""
import math
import pathlib
import struct
import sys
import wave

RATE = 22050
MUSIC_RATE = 11025
TAU = 2 * math.pi


def midi(note):
    """Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz)."""
    return 440.0 * 2 ** ((note - 69) / 12)


# --- effects -------------------------------------------------------------

def tone(freq, start, length, volume, decay, total):
    """One partial: a sine that starts at `start` seconds and dies away."""
    out = [0.0] * total
    first = int(start * RATE)
    count = int(length * RATE)
    for i in range(count):
        t = i / RATE
        at = first + i
        if at >= total:
            break
        # A 3 ms attack and a 5 ms fade at the end keep the partial from
        # clicking where it starts and where it is cut off.
        edge = min(1.0, t / 0.003, (count - i) / (0.005 * RATE))
        out[at] = volume * edge * math.exp(-t * decay) * math.sin(TAU * freq * t)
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


def bell(freq, start, length, volume, decay):
    """A struck note: the pitch, a softer octave and a faint twelfth."""
    return [
        (freq, start, length, volume, decay),
        (freq * 2, start, length, volume * 0.25, decay * 1.6),
        (freq * 3, start, length, volume * 0.08, decay * 2.2),
    ]


def effects():
    """The effects, each with the peak it is mastered to (0..1 of full scale)."""
    return {
        # The collect button: three coins ringing up (E6, G6, C7), bright
        # and clear above everything else, as it is the game's main tap.
        "collect": (0.80, mix(0.45, bell(1318.5, 0.00, 0.30, 0.50, 16.0)
                              + bell(1568.0, 0.05, 0.30, 0.50, 16.0)
                              + bell(2093.0, 0.10, 0.35, 0.60, 12.0))),
        # A bill landing on the money pile: a soft, short tick, since bills
        # land up to four a second while the factory works.
        "coin": (0.30, mix(0.12, [
            (1046.5, 0.000, 0.12, 0.60, 45.0),
            (2093.0, 0.000, 0.06, 0.15, 80.0),
        ])),
        # A floor level bought: a quick rising C major arpeggio.
        "upgrade": (0.75, mix(0.50, bell(523.25, 0.00, 0.20, 0.45, 14.0)
                              + bell(659.25, 0.05, 0.20, 0.45, 14.0)
                              + bell(783.99, 0.10, 0.25, 0.50, 12.0)
                              + bell(1046.5, 0.15, 0.35, 0.55, 9.0))),
        # A floor unlocked: a leading chord (G5 B5) that opens into a
        # ringing C major chord; the longest and fullest effect.
        "unlock": (0.90, mix(0.95, bell(783.99, 0.00, 0.15, 0.35, 14.0)
                             + bell(987.77, 0.00, 0.15, 0.30, 14.0)
                             + bell(1046.5, 0.12, 0.83, 0.45, 4.5)
                             + bell(1318.5, 0.12, 0.83, 0.35, 4.5)
                             + bell(1568.0, 0.12, 0.83, 0.30, 5.0)
                             + bell(523.25, 0.12, 0.83, 0.30, 4.0))),
        # A cube broken off a product: a tiny wooden tock (two partials
        # that are not in tune with each other). It plays very often, so it
        # is the quietest and shortest sound.
        "break": (0.22, mix(0.06, [
            (620.0, 0.000, 0.06, 0.60, 70.0),
            (1710.0, 0.000, 0.03, 0.30, 120.0),
        ])),
        # A window opening: a soft pop upwards (A5 then E6).
        "open": (0.45, mix(0.20, [
            (880.0, 0.000, 0.08, 0.50, 35.0),
            (1318.5, 0.040, 0.16, 0.55, 28.0),
            (2637.0, 0.040, 0.08, 0.06, 60.0),
        ])),
        # A window closing: the same pop the other way down (E6 then A5).
        "close": (0.40, mix(0.20, [
            (1318.5, 0.000, 0.08, 0.45, 35.0),
            (880.0, 0.040, 0.16, 0.55, 28.0),
            (1760.0, 0.040, 0.08, 0.06, 60.0),
        ])),
        # A purchase refused: two low falling notes (E-flat 4, B-flat 3) with
        # odd overtones for a dull, hollow buzz, unlike every happy sound.
        "refuse": (0.60, mix(0.38, [
            (311.13, 0.000, 0.14, 0.50, 10.0),
            (933.39, 0.000, 0.14, 0.18, 14.0),
            (1555.6, 0.000, 0.14, 0.08, 18.0),
            (233.08, 0.150, 0.23, 0.55, 8.0),
            (699.24, 0.150, 0.23, 0.20, 11.0),
            (1165.4, 0.150, 0.23, 0.09, 15.0),
        ])),
    }


# --- the music loop ------------------------------------------------------

BEAT = 0.75       # seconds (80 beats a minute)
BAR = 4 * BEAT
CHORD_BARS = 2
# I - vi - IV - V in C, each two bars: (bass root, the four pad notes).
PROGRESSION = [
    (48, [60, 64, 67, 71]),  # C maj7
    (45, [57, 60, 64, 67]),  # A min7
    (41, [53, 57, 60, 64]),  # F maj7
    (43, [55, 59, 62, 64]),  # G6
]
# The arpeggio's path through the four chord notes, an octave up, per bar
# of eight quavers (the second bar turns back down).
ARPEGGIO = [[0, 1, 2, 3, 2, 1, 2, 3], [3, 2, 1, 0, 1, 2, 1, 2]]
MUSIC_LENGTH = len(PROGRESSION) * CHORD_BARS * BAR


def ring_note(ring, freq, start, hold, release, volume, attack, decay=0.0, partials=((1, 1.0),), detune=0.0):
    """Adds one note to the loop `ring`, wrapping past its end to its start.

    The note swells in over `attack`, holds `hold` seconds (dying away by
    `decay` per second), then fades out over `release` along a half cosine,
    so it starts and ends at zero with no corner. Each partial is a pair of
    sines `detune` Hz apart, which beat slowly for a warmer sound.
    """
    n = len(ring)
    first = int(round(start * MUSIC_RATE))
    count = int((hold + release) * MUSIC_RATE)
    waves = []
    for k, amp in partials:
        if detune:
            waves += [(TAU * (freq * k - detune / 2) / MUSIC_RATE, amp / 2),
                      (TAU * (freq * k + detune / 2) / MUSIC_RATE, amp / 2)]
        else:
            waves.append((TAU * freq * k / MUSIC_RATE, amp))
    for i in range(count):
        t = i / MUSIC_RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        if t > hold:
            env *= 0.5 + 0.5 * math.cos(math.pi * min(1.0, (t - hold) / release))
        s = 0.0
        for step, amp in waves:
            s += amp * math.sin(step * i)
        ring[(first + i) % n] += volume * env * s


def music():
    ring = [0.0] * int(round(MUSIC_LENGTH * MUSIC_RATE))
    chord_length = CHORD_BARS * BAR
    for c, (root, notes) in enumerate(PROGRESSION):
        at = c * chord_length
        # The pad: the chord held the whole two bars, fading over a second
        # into the next one (the last chord's tail rings into the first).
        for note in notes:
            ring_note(ring, midi(note), at, chord_length, 1.2, 0.16, attack=0.6,
                      partials=((1, 1.0), (2, 0.18), (3, 0.05)), detune=0.7)
        for bar in range(CHORD_BARS):
            bar_at = at + bar * BAR
            # The bass: the root once a bar, with its octave so that small
            # speakers still carry it.
            ring_note(ring, midi(root), bar_at, BAR * 0.85, 0.4, 0.30, attack=0.04, decay=0.5,
                      partials=((1, 1.0), (2, 0.35), (3, 0.08)))
            # The arpeggio: light plucked quavers of the chord, an octave up.
            for q, index in enumerate(ARPEGGIO[bar]):
                ring_note(ring, midi(notes[index] + 12), bar_at + q * BEAT / 2, 0.45, 0.15, 0.10,
                          attack=0.008, decay=5.0, partials=((1, 1.0), (2, 0.12)))
    return ring


# --- output --------------------------------------------------------------

def quantise(samples, peak):
    """16-bit values with the loudest sample at `peak` of full scale."""
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top
    return [int(round(s * scale * 32767)) for s in samples]


def write(path, rate, values):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", v) for v in values))


def db(level):
    return 20 * math.log10(max(level, 1e-9))


def report(path, rate, values):
    peak = max(abs(v) for v in values) / 32767
    rms = math.sqrt(sum(v * v for v in values) / len(values)) / 32767
    print(f"{path}: {len(values) / rate:.3f} s, {path.stat().st_size} bytes, "
          f"peak {peak:.2f} ({db(peak):.1f} dBFS), rms {db(rms):.1f} dBFS, "
          f"first/last sample {values[0]}/{values[-1]}")


def report_seam(values):
    steps = [abs(b - a) for a, b in zip(values, values[1:])]
    seam = abs(values[0] - values[-1])
    print(f"  loop seam: step {seam} across it, largest step inside {max(steps)}")


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sound"
    out.mkdir(parents=True, exist_ok=True)
    for name, (peak, samples) in effects().items():
        values = quantise(samples, peak)
        path = out / f"{name}.wav"
        write(path, RATE, values)
        report(path, RATE, values)
    # Mastered far below the effects: a loop heard for hours must stay in
    # the background.
    values = quantise(music(), 0.18)
    path = out / "music.wav"
    write(path, MUSIC_RATE, values)
    report(path, MUSIC_RATE, values)
    report_seam(values)


if __name__ == "__main__":
    main()
