// The pictures of the speed buttons of a form. In styled mode each button takes the look's icon
// for its name, or for the part of its name before the first "_", when the look lists it;
// otherwise the picture of its role (GenerutiImagenesRol.h). Outside styled mode a button with
// no glyph of its own takes its role's picture; a designed glyph stays, as it does in styled
// mode when the look lists no icons at all. Names beginning "pb_" show no picture in styled
// mode and "pbx_" keep the designed one.
//
// The look's "pbSinImagen" (a crossed box) is never given to a button: a button that the look
// does not picture shows its role, and a role without an icon of the theme is drawn by the
// program, so the picture always says what the button does.
//
// Glyphs are strips of two 16 x 16 pictures, normal left and greyed right; a greyed picture
// the look lacks is made from the normal one. A button whose caption is only a symbol standing
// for its picture ("|◀", "✔", "+" …) shows the picture alone once it has one; its hint still
// says what it does.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiImagenesRol.h"
#include "platform/ui/SpeedButton.h"

#include <QPainter>

namespace {

bool ListaTieneNombre(const QStringList &Lista, const QString &Nombre)
{
    for (const QString &l : Lista) {
        const int igual = l.indexOf(u'=');
        if (igual >= 0 && l.left(igual).compare(Nombre, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The greyed twin of an icon: its name without the digits 2 to 6, and "G".
QString NombreIconoGris(const QString &Nombre)
{
    QString n = Nombre;
    for (const QChar c : {u'2', u'3', u'4', u'5', u'6'}) n.remove(c);
    return n + u'G';
}

QPixmap Tira(const QPixmap &normal, const QPixmap &gris)
{
    QPixmap tira(2 * kTamanoImagenBoton, kTamanoImagenBoton);
    tira.fill(Qt::transparent);
    QPainter p(&tira);
    p.drawPixmap(0, 0, normal);
    p.drawPixmap(kTamanoImagenBoton, 0, gris.isNull() ? ImagenGris(normal) : gris);
    return tira;
}

// A caption made only of signs (no letter nor digit) stands for the picture.
bool TituloSoloSimbolo(const QString &Titulo)
{
    const QString t = QString(Titulo).remove(u'&').trimmed();
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c.isLetterOrNumber()) return false;
    return true;
}

void AsignarTira(TSpeedButton *boton, const QPixmap &tira)
{
    boton->SetGlyph(tira);
    boton->SetNumGlyphs(2);
}

void SoloImagenSiTituloSimbolo(TSpeedButton *boton)
{
    if (!boton->Glyph().isNull() && TituloSoloSimbolo(boton->Caption()))
        boton->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QList<TSpeedButton *> BotonesDe(QObject *Sender)
{
    QList<TSpeedButton *> botones;
    for (QObject *c : ComponentesPropios(Sender))
        if (auto *b = qobject_cast<TSpeedButton *>(c)) botones << b;
    return botones;
}

} // namespace

bool TfGENEINIC::BotonesSobreFondoOscuro()
{
    return QColorDeColor(GetStyleSystemColor(clBtnFace)).lightness() < 128;
}

QPixmap TfGENEINIC::TiraIconoBoton(const QString &NombreBoton, QString *IconoTema)
{
    const QString sinImagen = QStringLiteral("pbSinImagen");
    QString icono;
    const QString prefijo = NombreBoton.section(u'_', 0, 0);
    if (ListaTieneNombre(ThemeIconsList, NombreBoton)) icono = NombreBoton;
    else if (ListaTieneNombre(ThemeIconsList, prefijo)) icono = prefijo;
    // The look's tile for "no picture" is never used; nor are icons of a sheet that did not load.
    if (icono.compare(sinImagen, Qt::CaseInsensitive) == 0 || ThemeIcons.isNull()) icono.clear();
    if (IconoTema) *IconoTema = icono;

    QPixmap normal, gris;
    if (!icono.isEmpty()) {
        AsignarIcono(icono, normal);
        AsignarIcono(NombreIconoGris(icono), gris);
    }
    if (normal.isNull()) {
        normal = ImagenRolBoton(NombreBoton, BotonesSobreFondoOscuro());
        gris = QPixmap();
    }
    return Tira(normal, gris);
}

void TfGENEINIC::AsignarIconosBotonesTema(QObject *Sender)
{
    // A look without icons leaves the designed glyphs as they are.
    const bool sinIconos = ThemeIconsList.isEmpty();
    for (TSpeedButton *boton : BotonesDe(Sender)) {
        const QString nombre = boton->objectName();
        if (nombre.startsWith(QLatin1String("pbx_"))) continue;
        if (nombre.startsWith(QLatin1String("pb_"))) {
            boton->SetGlyph(QPixmap());
            continue;
        }
        if (sinIconos && !boton->Glyph().isNull()) {
            SoloImagenSiTituloSimbolo(boton);
            continue;
        }
        QString icono;
        AsignarTira(boton, TiraIconoBoton(nombre, &icono));
        boton->setProperty("IconoTema", icono.isEmpty() ? QVariant() : QVariant(icono));
        SoloImagenSiTituloSimbolo(boton);
    }
}

void TfGENEINIC::AsignarImagenesRol(QObject *Sender)
{
    const bool oscuro = BotonesSobreFondoOscuro();
    for (TSpeedButton *boton : BotonesDe(Sender)) {
        const QString nombre = boton->objectName();
        if (nombre.startsWith(QLatin1String("pbx_")) || nombre.startsWith(QLatin1String("pb_"))) continue;
        if (boton->Glyph().isNull()) AsignarTira(boton, Tira(ImagenRolBoton(nombre, oscuro), QPixmap()));
        SoloImagenSiTituloSimbolo(boton);
    }
}
