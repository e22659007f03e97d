#!/usr/bin/env python3
"""Draws the three pictures of the message dialog as 32 x 32 PNG files beside this script.

    informacao.png  a blue disc with a white "i"
    erro.png        a red disc with a white cross
    pergunta.png    an orange disc with a white question mark

Only the standard library is used: every shape is a distance function, sampled 4 x 4 times
per pixel for smooth edges, and the PNG is written by hand (zlib + CRC). The PNGs are
committed; run this again only to change them.
"""

import math
import pathlib
import struct
import zlib

TAMANHO = 32
AMOSTRAS = 4
PASTA = pathlib.Path(__file__).resolve().parent


def disco(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def traco(x1, y1, x2, y2, espessura):
    """A line segment with round ends."""
    def d(x, y):
        vx, vy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * vx + (y - y1) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (x1 + t * vx), y - (y1 + t * vy)) - espessura / 2
    return d


def arco(cx, cy, r, espessura, inicio, fim):
    """A ring segment from angle `inicio` to `fim` (degrees, counter-clockwise, y up)."""
    def d(x, y):
        angulo = math.degrees(math.atan2(cy - y, x - cx)) % 360
        dentro = (inicio <= angulo <= fim) if inicio <= fim else (angulo >= inicio or angulo <= fim)
        if dentro:
            return abs(math.hypot(x - cx, y - cy) - r) - espessura / 2
        pontas = []
        for a in (inicio, fim):
            px = cx + r * math.cos(math.radians(a))
            py = cy - r * math.sin(math.radians(a))
            pontas.append(math.hypot(x - px, y - py) - espessura / 2)
        return min(pontas)
    return d


def uniao(*formas):
    return lambda x, y: min(f(x, y) for f in formas)


def cobertura(forma, px, py):
    dentro = 0
    for i in range(AMOSTRAS):
        for j in range(AMOSTRAS):
            if forma(px + (i + 0.5) / AMOSTRAS, py + (j + 0.5) / AMOSTRAS) <= 0:
                dentro += 1
    return dentro / (AMOSTRAS * AMOSTRAS)


def desenhar(cor_fundo, simbolo):
    fundo = disco(16, 16, 15)
    linhas = []
    for py in range(TAMANHO):
        linha = bytearray([0])  # filter type: none
        for px in range(TAMANHO):
            a_fundo = cobertura(fundo, px, py)
            a_simbolo = cobertura(simbolo, px, py) * a_fundo
            r, g, b = (round(c * (1 - a_simbolo) + 255 * a_simbolo) for c in cor_fundo)
            linha += bytes([r, g, b, round(255 * a_fundo)])
        linhas.append(bytes(linha))
    return b"".join(linhas)


def png(pixels):
    def bloco(tipo, dados):
        return (struct.pack(">I", len(dados)) + tipo + dados
                + struct.pack(">I", zlib.crc32(tipo + dados) & 0xFFFFFFFF))
    cabecalho = struct.pack(">IIBBBBB", TAMANHO, TAMANHO, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + bloco(b"IHDR", cabecalho)
            + bloco(b"IDAT", zlib.compress(pixels, 9)) + bloco(b"IEND", b""))


ICONES = {
    "informacao.png": ((30, 111, 217), uniao(disco(16, 9, 2.4), traco(16, 14, 16, 24, 4.2))),
    "erro.png": ((211, 47, 47), uniao(traco(10.5, 10.5, 21.5, 21.5, 4.2),
                                      traco(21.5, 10.5, 10.5, 21.5, 4.2))),
    "pergunta.png": ((245, 124, 0), uniao(arco(16, 12.5, 5, 3.8, 330, 180),
                                          traco(20.3, 15, 16, 18.5, 3.8),
                                          traco(16, 18.5, 16, 20, 3.8),
                                          disco(16, 25, 2.3))),
}

if __name__ == "__main__":
    for nome, (cor, simbolo) in ICONES.items():
        (PASTA / nome).write_bytes(png(desenhar(cor, simbolo)))
