"""A small synthesiser. Each function in SOUNDS is a template for .sounds recipes, and returns samples."""
import array
import math
import random
import re
import wave
from functools import cache

RATE = 22050
TAU = 2 * math.pi
SOUNDS = {}

# An instrument: its partials as (multiple of the pitch, level, decay a second), and its attack in seconds.
INSTRUMENTS = {
    "bell": ([(1, 1, 4), (2, 0.4, 6), (3.01, 0.25, 9), (4.2, 0.12, 14)], 0.002),
    "harp": ([(1, 1, 3.5), (2, 0.45, 6), (3, 0.2, 9), (4, 0.08, 13)], 0.004),
    "wood": ([(1, 1, 28), (2.6, 0.4, 55), (4.1, 0.2, 80)], 0.001),
    "metal": ([(1, 1, 12), (1.47, 0.8, 15), (2.09, 0.7, 18), (2.83, 0.5, 26)], 0.001),
    "flute": ([(1, 1, 0.4), (2, 0.22, 0.6), (3, 0.07, 1)], 0.05),
    "horn": ([(1, 1, 0.6), (2, 0.7, 0.9), (3, 0.45, 1.3), (4, 0.25, 1.8), (5, 0.12, 2.4)], 0.03),
    "strings": ([(1, 0.7, 0.2), (1.004, 0.6, 0.2), (2.003, 0.35, 0.3), (3, 0.15, 0.5)], 0.2),
    "bass": ([(1, 1, 2), (2, 0.5, 3.5), (3, 0.2, 6)], 0.008),
}


def sound(function):
    SOUNDS[function.__name__] = function
    return function


def semitone(note):
    """Of a note such as c4, f#5 or bb3, counting from a4."""
    parts = re.fullmatch(r"([a-g])([#b]?)(\d)", note)
    if not parts:
        raise ValueError(f"{note} is not a note")
    return "c d ef g a b".index(parts[1]) + {"#": 1, "b": -1, "": 0}[parts[2]] + 12 * int(parts[3]) - 57


def times(seconds):
    return (i / RATE for i in range(int(seconds * RATE)))


def add(track, samples, at, level=1, wrap=False):
    """Mixes samples in at a time. The track grows to hold them, or, in a loop, they wrap round to its start."""
    start = int(at * RATE)
    if wrap:
        start %= len(track)
        if len(samples) > len(track) - start:
            add(track, samples[len(track) - start:], 0, level, wrap)
            samples = samples[:len(track) - start]
    end = start + len(samples)
    track.extend([0.0] * (end - len(track)))
    track[start:end] = [old + new * level for old, new in zip(track[start:end], samples)]
    return track


@cache
def tone(instrument, pitch, seconds):
    partials, attack = INSTRUMENTS[instrument]
    release = 0.25
    speed = TAU * 440 * 2 ** (pitch / 12)
    audible = [partial for partial in partials if speed * partial[0] < math.pi * RATE]
    return [min(1, t / attack, ((seconds + release - t) / release) ** 2)
            * sum(level * math.exp(-decay * t) * math.sin(speed * multiple * t) for multiple, level, decay in audible)
            for t in times(seconds + release)]


def add_melody(track, notes, instrument, step, level=1, wrap=False):
    """A word a step: a note, a chord (c4+e4), `-` to hold the last one, or `.` for a rest."""
    words = notes.split()
    for index, word in enumerate(words):
        if word in "-.":
            continue
        steps = next((n for n, later in enumerate(words[index + 1:], 1) if later != "-"), len(words) - index)
        for note in word.split("+"):
            add(track, tone(instrument, semitone(note), steps * step), index * step, level, wrap)
    return track


def with_echo(samples, level, wrap=False):
    wet = list(samples)
    for delay, share in ((0.083, 1), (0.19, 0.6), (0.31, 0.35)) if level else ():
        add(wet, samples, delay, level * share, wrap)
    return wet


@sound
def notes(melody, instrument="bell", step=0.08, echo=0.2):
    """A chime, a click or a fanfare."""
    return with_echo(add_melody([], melody, instrument, step), echo)


@sound
@cache
def sweep(start, end, seconds=0.25, buzz=0, wobble=0):
    """A tone gliding from one frequency to another: a zap, a thump, a growl. `buzz` roughens it."""
    samples, phase = [], 0
    for t in times(seconds):
        phase += TAU * start * (end / start) ** (t / seconds) * (1 + wobble * math.sin(TAU * 18 * t)) / RATE
        samples.append(math.sin(phase + buzz * math.sin(2 * phase)) * min(1, t / 0.003) * (1 - t / seconds) ** 2)
    return samples


@sound
@cache
def noise(start, end, seconds=0.3, attack=0.002):
    """Noise through a filter that glides between two frequencies: a whoosh, a hiss, a rustle."""
    source, samples, low, band = random.Random(1), [], 0, 0
    for t in times(seconds):
        cutoff = 2 * math.sin(math.pi * min(start * (end / start) ** (t / seconds), RATE / 6) / RATE)
        low += cutoff * band
        band += cutoff * (source.uniform(-1, 1) - low - 0.9 * band)
        samples.append(band * min(1, t / attack) * (1 - t / seconds) ** 2)
    return normalised(samples, 1)


@sound
def impact(pitch=140, seconds=0.25, grit=0.6, ring=None, echo=0):
    """A blow or, low and long, an explosion. `ring` is the note of struck metal."""
    track = add(list(sweep(pitch, pitch / 3, seconds)), noise(pitch * 14, pitch * 2, seconds), 0, grit)
    return with_echo(add_melody(track, ring, "metal", seconds, 0.3) if ring else track, echo)


@sound
def spell(melody, start=400, end=3000, seconds=0.5, instrument="bell"):
    """A whoosh under a run of notes."""
    track = list(noise(start, end, seconds, seconds / 3))
    return with_echo(add_melody(track, melody, instrument, seconds / (len(melody.split()) + 1), 0.5), 0.25)


def triad(chord):
    """The semitones of a chord such as C, Am or Bb, in the octave below middle C."""
    root = semitone(chord.removesuffix("m").lower() + "3")
    return root, root + (3 if chord.endswith("m") else 4), root + 7


@sound
def music(chords, melody, tempo=96, lead="flute", drums="", bass="x...x..."):
    """A seamless loop: a chord a bar, eight steps of melody a bar. Drums are k(ick), s(nare), h(at) and t(om)."""
    step, bars = 30 / tempo, chords.split()
    kit = {"k": (impact(110, 0.22, 0.15), 0.7), "s": (noise(2600, 1400, 0.16), 0.45),
           "h": (noise(3600, 3600, 0.05), 0.18), "t": (impact(170, 0.3, 0.2), 0.5)}
    track = add_melody([0.0] * int(len(bars) * 8 * step * RATE), melody, lead, step, 0.42, wrap=True)
    for bar, chord in enumerate(map(triad, bars)):
        for pitch in chord:
            add(track, tone("strings", pitch, 8 * step), bar * 8 * step, 0.09, wrap=True)
        for beat, degree in enumerate((0, 2, 1, 2, 0, 2, 1, 2)):
            at = (bar * 8 + beat) * step
            add(track, tone("harp", chord[degree] + 12, step), at, 0.12, wrap=True)
            if bass[beat % len(bass)] == "x":
                add(track, tone("bass", chord[0] - 12, 2 * step), at, 0.3, wrap=True)
            if drums and (drum := kit.get(drums[(bar * 8 + beat) % len(drums)])):
                add(track, drum[0], at, drum[1], wrap=True)
    return with_echo(track, 0.22, wrap=True)


def normalised(samples, peak):
    loudest = max(map(abs, samples)) or 1
    return [sample * peak / loudest for sample in samples]


def write(path, samples, volume):
    with wave.open(str(path), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(array.array("h", map(round, normalised(samples, 32767 * volume))).tobytes())
