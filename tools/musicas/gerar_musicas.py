#!/usr/bin/env python3
"""Writes the background music the program ships: three hymn tunes in the public domain,
written out here note by note and saved as standard MIDI files (format 0), played on a
church organ through the General MIDI soundfont.

  salmo_100_genebra.mid   the Genevan tune of Psalm 100 ("Old Hundredth", 1551)
  graca_maravilhosa.mid   the American folk hymn tune "New Britain" (1829)
  hino_da_alegria.mid     the "Hymn to Joy" theme (1824), as sung in hymnals

Run it from dados/musicas (python3 ../../tools/musicas/gerar_musicas.py); the output is
deterministic.
"""
import struct

TICKS = 480  # per quarter note
ORGAN = 19   # General MIDI: church organ
NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'G4', 'F#4', 'Bb3' -> MIDI note number."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTES[letter] + shift


def parse(text):
    """'G4:2 B4:.5' -> [(note, beats)]; 'R' is a rest."""
    out = []
    for token in text.split():
        name, beats = token.split(":")
        out.append((None if name == "R" else pitch(name), float(beats)))
    return out


def variable_length(value):
    data = [value & 0x7F]
    value >>= 7
    while value:
        data.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(data)


def track(melody, bass, tempo_bpm, title):
    """One track: the melody on channel 0 and a bass line an octave down on channel 1."""
    events = []  # (tick, order, bytes); note-offs sort before note-ons at the same tick
    for channel, line, velocity in ((0, melody, 90), (1, bass, 60)):
        tick = 0
        for note, beats in line:
            length = int(beats * TICKS)
            if note is not None:
                events.append((tick, 1, bytes([0x90 | channel, note, velocity])))
                events.append((tick + length - 10, 0, bytes([0x80 | channel, note, 0])))
            tick += length
    events.sort(key=lambda e: (e[0], e[1]))
    name = title.encode("ascii")
    data = b"\x00\xff\x03" + variable_length(len(name)) + name
    data += b"\x00\xff\x51\x03" + struct.pack(">I", 60_000_000 // tempo_bpm)[1:]
    data += bytes([0x00, 0xC0, ORGAN, 0x00, 0xC1, ORGAN])
    last = 0
    for tick, _, message in events:
        data += variable_length(tick - last) + message
        last = tick
    data += b"\x00\xff\x2f\x00"
    return data


def write(file_name, title, tempo_bpm, melody, bass):
    body = track(parse(melody), parse(bass), tempo_bpm, title)
    with open(file_name, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS))
        f.write(b"MTrk" + struct.pack(">I", len(body)) + body)


# Psalm 100, four lines of eight notes, the first and last of each line long.
PSALM_100 = " ".join(
    " ".join(f"{n}:{2 if i in (0, 7) else 1}" for i, n in enumerate(line.split()))
    for line in (
        "G4 G4 F#4 E4 D4 G4 A4 B4",
        "B4 B4 B4 A4 G4 C5 B4 A4",
        "G4 A4 B4 A4 G4 E4 F#4 G4",
        "D5 B4 G4 A4 C5 B4 A4 G4",
    )
)
PSALM_100_BASS = " ".join([
    "G2:2 G2:2 D3:2 G2:2 D3:2",
    "G2:2 E2:2 C3:2 D3:2 D3:2",
    "E2:2 D3:2 C3:2 D3:2 G2:2",
    "G2:2 D3:2 C3:2 D3:2 G2:2",
])

# New Britain in 3/4.
NEW_BRITAIN = (
    "D4:1 G4:2 B4:.5 G4:.5 B4:2 A4:1 G4:2 E4:1 D4:2 D4:1 "
    "G4:2 B4:.5 G4:.5 B4:2 A4:1 D5:3 D5:2 B4:1 "
    "D5:2 B4:.5 D5:.5 B4:2 A4:1 G4:2 E4:1 D4:2 D4:1 "
    "G4:2 B4:.5 G4:.5 B4:2 A4:1 G4:3"
)
NEW_BRITAIN_BASS = (
    "R:1 G2:3 G2:3 C3:3 G2:3 G2:3 D3:3 G2:3 G2:3 "
    "G2:3 D3:3 C3:3 G2:3 G2:3 D3:3 G2:3"
)

# The Hymn to Joy, four lines of four bars.
JOY = (
    "E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 E4:1.5 D4:.5 D4:2 "
    "E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 D4:1.5 C4:.5 C4:2 "
    "D4:1 D4:1 E4:1 C4:1 D4:1 E4:.5 F4:.5 E4:1 C4:1 D4:1 E4:.5 F4:.5 E4:1 D4:1 "
    "C4:1 D4:1 G3:2 "
    "E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 D4:1.5 C4:.5 C4:2"
)
JOY_BASS = (
    "C3:4 G2:4 C3:4 G2:4 C3:4 G2:4 C3:2 G2:2 C3:4 "
    "G2:4 C3:4 G2:4 C3:2 G2:2 C3:4 G2:4 C3:2 G2:2 C3:4"
)

if __name__ == "__main__":
    write("salmo_100_genebra.mid", "Salmo 100 (Genebra, 1551)", 84, PSALM_100, PSALM_100_BASS)
    write("graca_maravilhosa.mid", "New Britain (1829)", 96, NEW_BRITAIN, NEW_BRITAIN_BASS)
    write("hino_da_alegria.mid", "Hino da Alegria (1824)", 104, JOY, JOY_BASS)
