#!/usr/bin/env python3
"""Draws the program's own pictures: the theme icon sheets with their icon positions, the
standard small pictures of the kernel and the default background picture.

Run from the source tree's root: python3 scripts/generar_imagenes_aspecto.py
It writes supplier_offers/Styles/*.png, supplier_offers/Styles/DefaultBackground.jpg (through
ImageMagick's "convert" when present) and genew/imagenes/*.png, and prints the
[BUTTON_ICONS] lines of the icon sheet."""
import math
import os
import struct
import subprocess
import sys
import zlib

T = 16  # icon size
# ImageMagick's converter; /usr/bin first, as other "convert" programs may shadow it.
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


class Lienzo:
    def __init__(self, ancho, alto, fondo=(0, 0, 0, 0)):
        self.ancho, self.alto = ancho, alto
        self.px = [[fondo for _ in range(ancho)] for _ in range(alto)]

    def punto(self, x, y, c):
        if 0 <= x < self.ancho and 0 <= y < self.alto:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.punto(x, y, c)

    def marco(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.punto(x, y0, c)
            self.punto(x, y1, c)
        for y in range(y0, y1 + 1):
            self.punto(x0, y, c)
            self.punto(x1, y, c)

    def circulo(self, cx, cy, r, c, borde=None):
        for y in range(self.alto):
            for x in range(self.ancho):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r:
                    self.punto(x, y, borde if (borde and d > r - 1.2) else c)

    def linea(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.punto(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def pegar(self, otro, ox, oy):
        for y in range(otro.alto):
            for x in range(otro.ancho):
                if otro.px[y][x][3]:
                    self.punto(ox + x, oy + y, otro.px[y][x])

    def png(self, ruta):
        filas = b"".join(b"\x00" + bytes(v for p in fila for v in p) for fila in self.px)
        def trozo(tipo, datos):
            return (struct.pack(">I", len(datos)) + tipo + datos
                    + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF))
        with open(ruta, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(trozo(b"IHDR", struct.pack(">IIBBBBB", self.ancho, self.alto, 8, 6, 0, 0, 0)))
            f.write(trozo(b"IDAT", zlib.compress(filas, 9)))
            f.write(trozo(b"IEND", b""))


NEGRO = (30, 30, 30, 255)
BLANCO = (255, 255, 255, 255)
GRIS = (128, 128, 128, 255)
AZUL = (40, 90, 170, 255)
AZULC = (120, 170, 230, 255)
VERDE = (30, 160, 60, 255)
ROJO = (200, 40, 40, 255)
AMBAR = (235, 160, 20, 255)
MARRON = (150, 100, 50, 255)


def icono(dibujo):
    c = Lienzo(T, T)
    dibujo(c)
    return c


def gris(c):
    g = Lienzo(T, T)
    for y in range(T):
        for x in range(T):
            r, v, a, al = c.px[y][x]
            if al:
                l = int(0.3 * r + 0.59 * v + 0.11 * a)
                l = l + (255 - l) // 2
                g.px[y][x] = (l, l, l, al)
    return g


def disquete(c):
    c.rect(1, 1, 14, 14, AZUL)
    c.rect(4, 2, 11, 6, BLANCO)
    c.rect(9, 3, 10, 5, AZUL)
    c.rect(3, 9, 12, 14, BLANCO)
    c.linea(4, 11, 11, 11, GRIS)


def lupa(c):
    c.circulo(6.5, 6.5, 5, AZULC, AZUL)
    c.linea(10, 10, 14, 14, NEGRO)
    c.linea(10, 11, 13, 14, NEGRO)


def engranaje(c):
    for i in range(8):
        a = i * math.pi / 4
        x, y = 8 + 6 * math.cos(a), 8 + 6 * math.sin(a)
        c.rect(int(x) - 1, int(y) - 1, int(x), int(y), GRIS)
    c.circulo(8, 8, 5, GRIS)
    c.circulo(8, 8, 2, (0, 0, 0, 0))


def mas(c):
    c.rect(7, 2, 8, 13, VERDE)
    c.rect(2, 7, 13, 8, VERDE)


def menos(c):
    c.rect(2, 7, 13, 8, ROJO)


def aspa(c):
    for d in range(-1, 1):
        c.linea(3 + d, 3, 12 + d, 12, ROJO)
        c.linea(12 + d, 3, 3 + d, 12, ROJO)


def visto(c):
    c.linea(2, 8, 6, 12, VERDE)
    c.linea(2, 9, 6, 13, VERDE)
    c.linea(6, 12, 13, 3, VERDE)
    c.linea(6, 13, 13, 4, VERDE)


def impresora(c):
    c.rect(4, 1, 11, 5, BLANCO)
    c.marco(4, 1, 11, 5, GRIS)
    c.rect(1, 6, 14, 11, GRIS)
    c.rect(4, 10, 11, 14, BLANCO)
    c.marco(4, 10, 11, 14, NEGRO)


def puerta(c):
    c.rect(3, 1, 10, 14, MARRON)
    c.punto(9, 8, AMBAR)
    c.linea(11, 8, 14, 8, ROJO)
    c.linea(12, 6, 14, 8, ROJO)
    c.linea(12, 10, 14, 8, ROJO)


def lista(c):
    c.rect(2, 1, 13, 14, BLANCO)
    c.marco(2, 1, 13, 14, GRIS)
    for y in (4, 7, 10):
        c.linea(4, y, 11, y, AZUL)


def sin_imagen(c):
    c.marco(2, 2, 13, 13, GRIS)
    c.linea(2, 2, 13, 13, GRIS)


def expandir(c):
    c.marco(2, 2, 13, 13, AZUL)
    c.rect(7, 4, 8, 11, AZUL)
    c.rect(4, 7, 11, 8, AZUL)


def compactar(c):
    c.marco(2, 2, 13, 13, AZUL)
    c.rect(4, 7, 11, 8, AZUL)


def mano(c):
    c.rect(5, 1, 7, 9, AMBAR)
    c.rect(3, 8, 12, 14, AMBAR)
    c.rect(8, 5, 12, 8, AMBAR)
    c.marco(3, 8, 12, 14, MARRON)


def documento(color):
    def d(c):
        c.rect(3, 1, 12, 14, BLANCO)
        c.marco(3, 1, 12, 14, GRIS)
        c.circulo(11, 11, 4, color)
    return d


def semaforo(color):
    def d(c):
        c.rect(4, 0, 11, 15, NEGRO)
        for i, col in enumerate((ROJO, AMBAR, VERDE)):
            apagado = (col[0] // 3, col[1] // 3, col[2] // 3, 255)
            c.circulo(8, 3 + 5 * i, 2.2, col if col == color else apagado)
    return d


def led(color):
    def d(c):
        c.circulo(8, 8, 6, color, NEGRO)
        c.circulo(6, 6, 1.5, BLANCO)
    return d


def contexto(c):
    c.rect(2, 3, 13, 4, NEGRO)
    c.rect(2, 7, 13, 8, NEGRO)
    c.rect(2, 11, 13, 12, NEGRO)


def informacion(c):
    c.circulo(8, 8, 7, AZUL)
    c.rect(7, 3, 8, 4, BLANCO)
    c.rect(7, 6, 8, 12, BLANCO)


def carpeta(c):
    c.rect(1, 3, 6, 5, AMBAR)
    c.rect(1, 5, 14, 13, AMBAR)
    c.marco(1, 5, 14, 13, MARRON)


def carpeta_sub(c):
    carpeta(c)
    c.linea(9, 8, 11, 10, MARRON)
    c.linea(11, 10, 9, 12, MARRON)


def base_datos(c):
    c.rect(3, 3, 12, 12, AZULC)
    c.circulo(8, 3.5, 4.5, AZUL)
    c.circulo(8, 12.5, 4.5, AZULC)
    c.linea(3, 7, 12, 7, AZUL)


def grafico(c):
    c.rect(2, 9, 4, 14, AZUL)
    c.rect(6, 5, 8, 14, VERDE)
    c.rect(10, 2, 12, 14, ROJO)


def punto_menu(c):
    c.circulo(8, 8, 3, AZUL)


# Button icons: each also gets its greyed twin, named after it with "G" appended.
BOTONES = [
    ("pbGrabar", disquete), ("pbBuscar", lupa), ("pbConfigurar", engranaje),
    ("pbAgregar", mas), ("pbEliminar", menos), ("pbCancelar", aspa), ("pbAceptar", visto),
    ("pbImprimir", impresora), ("pbSalir", puerta), ("pbListar", lista),
    ("pbSinImagen", sin_imagen), ("pbExpandir", expandir), ("pbCompactar", compactar),
    ("pbContextMenuPanelControl", contexto), ("pbInformacion", informacion),
    ("pbSeleccionado", mano),
]
# Pictures without a greyed twin.
SUELTOS = [
    ("pbDocumentacionElectronicaON", documento(VERDE)),
    ("pbDocumentacionElectronica", documento(GRIS)),
    ("pbSemaforo", semaforo(VERDE)), ("pbSemaforoVERDE", semaforo(VERDE)),
    ("pbSemaforoROJO", semaforo(ROJO)), ("pbSemaforoAMBAR", semaforo(AMBAR)),
    ("pbLedVerde", led(VERDE)), ("pbLedAmbar", led(AMBAR)), ("pbLedRojo", led(ROJO)),
    ("mbDefault", punto_menu), ("mbDefault3", carpeta_sub),
    ("mbArchivo", carpeta), ("mbArchivo3", carpeta_sub),
    ("mbSQL2", base_datos), ("mbSQL23", base_datos),
    ("mbConfigurar", engranaje), ("mbConfigurar3", engranaje),
    ("mbImprimir2", impresora), ("mbImprimir23", impresora),
    ("mbInformes", grafico), ("mbInformes3", grafico),
    ("mbConsultas", lupa), ("mbConsultas3", lupa),
    ("mbProcesos", visto), ("mbProcesos3", visto),
    ("mbSalir", puerta), ("mbSalir3", puerta), ("mbAyuda", informacion),
    ("mbAyuda3", informacion), ("mbVentana", lista), ("mbVentana3", lista),
]


def hoja(ruta):
    iconos = []
    for nombre, d in BOTONES:
        c = icono(d)
        iconos.append((nombre, c))
        iconos.append((nombre + "G", gris(c)))
    for nombre, d in SUELTOS:
        iconos.append((nombre, icono(d)))
    por_fila = 16
    filas = (len(iconos) + por_fila - 1) // por_fila
    h = Lienzo(por_fila * T, filas * T)
    lineas = []
    for i, (nombre, c) in enumerate(iconos):
        x, y = (i % por_fila) * T, (i // por_fila) * T
        h.pegar(c, x, y)
        lineas.append("%s=%d,%d" % (nombre, x, y))
    h.png(ruta)
    return lineas, iconos


def fondo(ruta_jpg, arriba, abajo):
    ancho, alto = 320, 200
    ppm = ruta_jpg[:-4] + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (ancho, alto))
        for y in range(alto):
            t = y / (alto - 1)
            col = bytes(int(a + (b - a) * t) for a, b in zip(arriba, abajo))
            f.write(col * ancho)
    try:
        subprocess.run([CONVERT, ppm, ruta_jpg], check=True)
    except (OSError, subprocess.CalledProcessError):
        print("convert is missing: %s not written" % ruta_jpg, file=sys.stderr)
    os.remove(ppm)


def main():
    estilos = os.path.join("supplier_offers", "Styles")
    imagenes = os.path.join("genew", "imagenes")
    os.makedirs(estilos, exist_ok=True)
    os.makedirs(imagenes, exist_ok=True)
    lineas, iconos = hoja(os.path.join(estilos, "DefaultIconSet.png"))
    print("\n".join(lineas))
    por_nombre = dict(iconos)
    estandar = {
        "MANOD": "pbSeleccionado", "DOCEON": "pbDocumentacionElectronicaON",
        "DOCEOFF": "pbDocumentacionElectronica", "QBXVERDE": "pbSemaforoVERDE",
        "QBXROJO": "pbSemaforoROJO", "QBXAMBAR": "pbSemaforoAMBAR", "LEDVON": "pbLedVerde",
        "LEDAON": "pbLedAmbar", "LEDRON": "pbLedRojo", "CTXTMENU": "pbContextMenuPanelControl",
        "BTNINFORMACION": "pbInformacion",
    }
    for recurso, nombre in estandar.items():
        por_nombre[nombre].png(os.path.join(imagenes, recurso + ".png"))
    fondo(os.path.join(estilos, "DefaultBackground.jpg"), (236, 240, 246), (196, 208, 226))
    fondo(os.path.join(estilos, "RadurozaBackground.jpg"), (250, 238, 236), (214, 180, 176))
    fondo(os.path.join(estilos, "CarbonBackground.jpg"), (70, 72, 78), (30, 31, 34))


if __name__ == "__main__":
    main()
