#!/usr/bin/env python3
"""Makes the program's short sound effects (16-bit mono WAV, 22050 Hz) with the standard library.

  flip1.wav        a page being turned: a papery rustle that swells and ends in a soft flap
  fechar_capa.wav  the book being closed: a rustle of pages and the thump of the cover
  fechar1.wav      a note being put away: a short, light flap
  bip1.wav         nothing found: one low, soft tone
  bip2.wav         results found: two rising tones

Run it from dados/snd (python3 ../../tools/sons/gerar_sons.py); the output is deterministic
(fixed random seed).
"""
import math
import random
import struct
import wave

RATE = 22050


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 * 32767 / peak
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def lowpass(samples, alpha):
    out, y = [], 0.0
    for s in samples:
        y += alpha * (s - y)
        out.append(y)
    return out


def highpass(samples, alpha):
    out, prev_x, prev_y = [], 0.0, 0.0
    for s in samples:
        prev_y = alpha * (prev_y + s - prev_x)
        prev_x = s
        out.append(prev_y)
    return out


def rustle(rng, seconds, crackle=0.02):
    """Paper noise: band-limited noise with random crackles of fibre."""
    n = int(seconds * RATE)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    for i in range(n):
        if rng.random() < crackle:
            noise[i] *= 4.0
    return lowpass(highpass(noise, 0.85), 0.35)


def envelope(n, attack, decay_shape):
    env = []
    for i in range(n):
        t = i / n
        a = min(1.0, t / attack) if attack > 0 else 1.0
        env.append(a * decay_shape(t))
    return env


def flip(rng):
    body = rustle(rng, 0.42)
    n = len(body)
    # The page lifts (slow swell), sweeps over (peak) and settles (fast fall), with a slight
    # flutter as the paper bends.
    env = envelope(n, 0.55, lambda t: (1 - t) ** 1.5 * (1 + 0.25 * math.sin(2 * math.pi * 9 * t)))
    out = [s * e for s, e in zip(body, env)]
    # The soft flap of the page landing.
    flap_at = int(0.30 * RATE)
    flap = lowpass([rng.uniform(-1, 1) for _ in range(int(0.05 * RATE))], 0.12)
    for i, s in enumerate(flap):
        if flap_at + i < n:
            out[flap_at + i] += 2.5 * s * math.exp(-i / (0.012 * RATE))
    return out


def close_cover(rng):
    pages = rustle(rng, 0.30, crackle=0.03)
    env = envelope(len(pages), 0.3, lambda t: (1 - t) ** 2)
    out = [s * e * 0.6 for s, e in zip(pages, env)]
    out += [0.0] * int(0.35 * RATE)
    thump_at = int(0.22 * RATE)
    thump_len = int(0.30 * RATE)
    body = lowpass([rng.uniform(-1, 1) for _ in range(thump_len)], 0.05)
    for i in range(thump_len):
        t = i / RATE
        tone = math.sin(2 * math.pi * 85 * t) * 0.8 + math.sin(2 * math.pi * 140 * t) * 0.3
        out[thump_at + i] += (tone + 3 * body[i]) * math.exp(-t / 0.06)
    return out


def light_flap(rng):
    body = rustle(rng, 0.18)
    env = envelope(len(body), 0.2, lambda t: (1 - t) ** 2)
    return [s * e for s, e in zip(body, env)]


def tone(freq, seconds, volume=1.0):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        a = min(1.0, i / (0.005 * RATE)) * min(1.0, (n - i) / (0.03 * RATE))
        out.append(volume * a * (math.sin(2 * math.pi * freq * t) + 0.2 * math.sin(4 * math.pi * freq * t)))
    return out


def main():
    rng = random.Random(1414)
    write("flip1.wav", flip(rng))
    write("fechar_capa.wav", close_cover(rng))
    write("fechar1.wav", light_flap(rng))
    write("bip1.wav", tone(330, 0.22))
    write("bip2.wav", tone(660, 0.09) + [0.0] * int(0.04 * RATE) + tone(880, 0.12))


if __name__ == "__main__":
    main()
