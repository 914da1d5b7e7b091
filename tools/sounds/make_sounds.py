#!/usr/bin/env python3
"""Writes the game's sounds: mono, 22050 Hz, 16-bit PCM WAV files.

    python3 tools/sounds/make_sounds.py --out assets/sounds

button_click.wav  a short, soft click for UI buttons (about 60 ms)
music_loop.wav    a chiptune loop of eight bars (C G Am F, twice): square lead, triangle bass,
                  thin pulse arpeggios and noise drums. Every note that rings past the last sample
                  wraps round to the start, so the file loops without a seam.

The output depends on nothing but this file: the noise comes from a fixed-seed generator.
"""
import argparse
import math
import os
import random
import wave

RATE = 22050

# Music: 132 beats per minute, eight bars of four beats, sixteenth-note steps.
BPM = 132
BARS = 8
STEPS_PER_BEAT = 4
STEP_SECONDS = 60.0 / BPM / STEPS_PER_BEAT
LOOP_STEPS = BARS * 4 * STEPS_PER_BEAT

# One chord per bar, as MIDI notes (root position, around middle C).
CHORDS = [
    [60, 64, 67],  # C
    [55, 59, 62],  # G
    [57, 60, 64],  # Am
    [53, 57, 60],  # F
] * 2

# The lead: (step within the loop, MIDI note, length in steps). Mostly the C major pentatonic, with
# the second half answering the first.
LEAD = [
    (0, 76, 2), (2, 79, 2), (4, 81, 2), (6, 79, 2), (8, 76, 4), (12, 74, 2), (14, 72, 2),
    (16, 74, 2), (18, 79, 2), (20, 83, 2), (22, 81, 2), (24, 79, 6), (30, 74, 2),
    (32, 76, 2), (34, 72, 2), (36, 76, 2), (38, 79, 2), (40, 81, 4), (44, 79, 2), (46, 76, 2),
    (48, 77, 2), (50, 76, 2), (52, 74, 2), (54, 72, 2), (56, 74, 8),
    (64, 76, 2), (66, 79, 2), (68, 81, 2), (70, 84, 2), (72, 83, 4), (76, 81, 2), (78, 79, 2),
    (80, 79, 2), (82, 81, 2), (84, 83, 2), (86, 86, 2), (88, 83, 6), (94, 79, 2),
    (96, 81, 2), (98, 79, 2), (100, 76, 2), (102, 79, 2), (104, 81, 4), (108, 84, 2), (110, 81, 2),
    (112, 79, 2), (114, 77, 2), (116, 76, 2), (118, 74, 2), (120, 72, 8),
]


def frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def envelope(t, length, attack=0.005, release=0.04):
    """Linear attack, then a hold, then a linear release that ends at `length` seconds."""
    if t < 0.0 or t >= length:
        return 0.0
    level = min(1.0, t / attack) if attack > 0 else 1.0
    if t > length - release:
        level *= max(0.0, (length - t) / release)
    return level


def square(phase, duty):
    # Less the wave's mean, so that narrow pulses do not thump with their note envelopes.
    return (1.0 if (phase % 1.0) < duty else -1.0) - (2.0 * duty - 1.0)


def triangle(phase):
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


class Track:
    """A buffer that wraps round: what is written past the end lands at the start."""

    def __init__(self, samples):
        self.data = [0.0] * samples

    def add(self, start_seconds, length_seconds, voice):
        start = int(round(start_seconds * RATE))
        count = int(length_seconds * RATE)
        size = len(self.data)
        for i in range(count):
            t = i / RATE
            self.data[(start + i) % size] += voice(t)


def note_voice(note, length, kind, volume):
    f = frequency(note)

    def voice(t):
        env = envelope(t, length)
        if kind == "lead":
            # A light vibrato once the note has settled.
            wobble = 1.0 + 0.004 * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.15)
            return volume * env * square(f * wobble * t, 0.25) * (0.75 + 0.25 * math.exp(-t * 6))
        if kind == "bass":
            return volume * env * triangle(f * t)
        if kind == "arp":
            return volume * env * square(f * t, 0.125) * math.exp(-t * 10)
        raise ValueError(kind)

    return voice


def kick(volume):
    def voice(t):
        # The pitch falls from 150 to 50 Hz; the phase is the integral of that sweep.
        phase = 50.0 * t + (100.0 / 30.0) * (1.0 - math.exp(-30.0 * t))
        return volume * math.sin(2 * math.pi * phase) * math.exp(-t * 18)
    return voice


def noise_hit(volume, decay, rng, samples):
    values = [rng.uniform(-1.0, 1.0) for _ in range(samples)]

    def voice(t):
        i = min(int(t * RATE), samples - 1)
        return volume * values[i] * math.exp(-t * decay)
    return voice


def low_pass_loop(data, cutoff):
    """One-pole low-pass run twice round the loop, so the filter state at the start is the state
    the end leaves: the seam stays clean."""
    alpha = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    state = 0.0
    out = list(data)
    for _ in range(2):
        for i, x in enumerate(data):
            state += alpha * (x - state)
            out[i] = state
    return out


def make_music():
    rng = random.Random(20240611)
    samples = int(round(LOOP_STEPS * STEP_SECONDS * RATE))
    track = Track(samples)
    step = STEP_SECONDS

    for start, note, length in LEAD:
        track.add(start * step, length * step * 0.92, note_voice(note, length * step * 0.92, "lead", 0.16))

    for bar, chord in enumerate(CHORDS):
        bar_step = bar * 16
        root = chord[0] - 24
        # Bass: root on the beat, fifth on the off-beats, an octave lift at the end of the bar.
        pattern = [(0, root), (4, root + 7), (8, root), (12, root + 12)]
        for offset, note in pattern:
            track.add((bar_step + offset) * step, 3.5 * step, note_voice(note, 3.5 * step, "bass", 0.30))
        # Arpeggio: the chord upwards, one note per sixteenth, an octave above.
        for s in range(16):
            note = chord[s % 3] + 12
            track.add((bar_step + s) * step, 0.9 * step, note_voice(note, 0.9 * step, "arp", 0.07))
        # Drums: kick on 1 and 3, snare on 2 and 4, closed hi-hat on every eighth.
        for beat in range(4):
            beat_step = bar_step + beat * 4
            if beat in (0, 2):
                track.add(beat_step * step, 0.25, kick(0.45))
            else:
                track.add(beat_step * step, 0.18, noise_hit(0.18, 22.0, rng, int(0.18 * RATE)))
            for half in (0, 2):
                track.add((beat_step + half) * step, 0.05, noise_hit(0.05, 70.0, rng, int(0.05 * RATE)))

    mixed = low_pass_loop(track.data, 6000.0)
    mean = sum(mixed) / len(mixed)
    mixed = [x - mean for x in mixed]
    peak = max(abs(x) for x in mixed) or 1.0
    gain = 0.70 / peak
    return [x * gain for x in mixed]


def make_click():
    """A soft tick: a short falling sine with a touch of filtered noise at its front."""
    rng = random.Random(7)
    length = 0.060
    samples = int(length * RATE)
    out = []
    noise_state = 0.0
    for i in range(samples):
        t = i / RATE
        phase = 1400.0 * t - 2000.0 * t * t  # about 1400 Hz falling
        tone = math.sin(2 * math.pi * phase) * math.exp(-t * 90)
        noise_state += 0.35 * (rng.uniform(-1.0, 1.0) - noise_state)
        tick = noise_state * math.exp(-t * 400)
        # A 2 ms fade-in and a fade-out over the last 10 ms keep both ends free of pops.
        fade = min(1.0, t / 0.002) * min(1.0, (length - t) / 0.010)
        out.append((0.55 * tone + 0.25 * tick) * fade)
    peak = max(abs(x) for x in out) or 1.0
    return [x * 0.5 / peak for x in out]


def write_wav(path, samples):
    frames = bytearray()
    for x in samples:
        value = max(-32768, min(32767, int(round(x * 32767.0))))
        frames += value.to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default="assets/sounds", help="folder the WAV files go to")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, samples in (("button_click.wav", make_click()), ("music_loop.wav", make_music())):
        path = os.path.join(args.out, name)
        write_wav(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
