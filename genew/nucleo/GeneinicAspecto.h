#pragma once
// Routines of the look that need no kernel form: colours between the system's integers
// (red in the low byte, system colours 0x80000000 plus their index) and the platform's, the
// theme file's sections, and the company logo of a report's header.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TfGENEINIC;

// A colour integer as the platform's colour (system colours resolved through the active
// style) and back.
QColor QColorDeColor(int Color);
int ColorDeQColor(const QColor &Color);

// The body of a section of the theme file: the text between the header line (matched exactly)
// and the next "[" of the text, as lines without their line ends; empty when there is none.
QStringList CuerpoSeccionTema(const QString &Texto, const QString &Cabecera);
// The value of a name=value line of a body, names compared without regard to case.
QString ValorSeccionTema(const QStringList &Cuerpo, const QString &Nombre);

// The background colour of a control (its palette's base and window) and of the fixed cells of
// a grid (its headers).
void AsignarColorControl(QWidget *Control, int Color);
int ColorControl(const QWidget *Control);
void AsignarColorFijo(QWidget *Grid, int Color);

// The company logo of a report header: the picture drawn on a white picture of its own size,
// then padded with white to the proportions of a control of AnchoControl x AltoControl: a
// narrow picture gets the width Trunc(H x AnchoControl / AltoControl) and is centred across,
// a wide one the height Trunc(W x AltoControl / AnchoControl) and is centred down.
QImage AjustarLogoInforme(const QImage &Origen, int AnchoControl, int AltoControl);
// The same from a picture file; a null image when the file does not exist or cannot be read.
QImage LogoInforme(const QString &Path, int AnchoControl, int AltoControl);

// The state of the look the kernel's ConfigurarAspecto applies (style mode and name, theme,
// font, colours, scale): equal while a form dressed with it needs no dressing again.
struct THuellaAspecto
{
    QStringList Textos;
    QFont Fuente;
    QList<qint64> Valores;
    bool operator==(const THuellaAspecto &) const = default;
};
THuellaAspecto HuellaAspecto(TfGENEINIC &Nucleo);
