// The time scale of planning charts drawn into a picture, read back pixel by pixel, and the
// operator code the calendars use.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/rtl/DateTime.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QRgb kBlanco = qRgb(255, 255, 255);
const QRgb kPlata = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kGris = qRgb(0x80, 0x80, 0x80);

// The scale drawn on a white picture of the rectangle's size.
QImage Escala(int ancho, int alto, TDateTime inicio, TDateTime final_, const QString &opciones)
{
    QImage imagen(ancho + 1, alto + 1, QImage::Format_RGB32);
    imagen.fill(kBlanco);
    QPainter p(&imagen);
    ModuloDatos->DibujaDatosDiasCanvas(&p, QRect(QPoint(0, 0), QPoint(ancho, alto)), inicio, final_, opciones);
    p.end();
    return imagen;
}

// Columns (x) where the whole height from top to bottom has the colour.
QList<int> LineasVerticales(const QImage &imagen, QRgb color)
{
    QList<int> xs;
    for (int x = 0; x < imagen.width(); ++x) {
        bool entera = true;
        for (int y = 0; y < imagen.height() && entera; ++y) entera = imagen.pixel(x, y) == color;
        if (entera) xs << x;
    }
    return xs;
}

// Whether anything but white lies in the box (label area).
bool HayTinta(const QImage &imagen, const QRect &caja)
{
    for (int x = caja.left(); x <= caja.right() && x < imagen.width(); ++x)
        for (int y = caja.top(); y <= caja.bottom() && y < imagen.height(); ++y)
            if (imagen.pixel(x, y) != kBlanco) return true;
    return false;
}

const TDateTime kMiercoles = EncodeDate(2026, 1, 7); // a Wednesday
const TDateTime k15Enero = EncodeDate(2026, 1, 15);

class EscalaTiempo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AplicacionDePrueba()) GTEST_SKIP() << "needs a widget application";
    }
};

TEST_F(EscalaTiempo, OneDayDrawsItsMarkAtTheLeftEdgeAndItsLetterOnlyWhenWideEnough)
{
    const QImage ancha = Escala(40, 30, kMiercoles, kMiercoles, QStringLiteral("Dias"));
    EXPECT_EQ(ancha.pixel(0, 15), kPlata);
    EXPECT_TRUE(HayTinta(ancha, QRect(3, 4, 10, 10))) << "the weekday letter";

    const QImage estrecha = Escala(5, 30, kMiercoles, kMiercoles, QStringLiteral("Dias"));
    EXPECT_EQ(estrecha.pixel(0, 15), kPlata);
    EXPECT_FALSE(HayTinta(estrecha, QRect(1, 0, 5, 14))) << "no letter for a day of 5 pixels";
}

TEST_F(EscalaTiempo, LineAndHeaderWordsLeaveTheMarksOrTheLettersOut)
{
    struct Caso
    {
        const char *opciones;
        bool marca;
        bool letra;
    } casos[] = {
        {"Dias", true, true},
        {"Dias,Linea Dias", true, false},
        {"Linea Dias", true, false},
        {"Dias,Cabecera Dias", false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opciones);
        const QImage i = Escala(40, 30, kMiercoles, kMiercoles, QString::fromLatin1(c.opciones));
        EXPECT_EQ(i.pixel(0, 15) == kPlata, c.marca);
        EXPECT_EQ(HayTinta(i, QRect(3, 4, 10, 10)), c.letra);
    }
}

TEST_F(EscalaTiempo, WeeksStartAtTheNextMondayAndMonthsAtTheNextFirstDay)
{
    // 14 days from a Wednesday over 140 pixels: 10 pixels a day, Monday 12 at 50, Monday 19 at 120.
    const QImage semanas = Escala(140, 30, kMiercoles, kMiercoles + 13, QStringLiteral("Semanas,Linea Semanas"));
    EXPECT_EQ(LineasVerticales(semanas, kPlata), (QList<int>{50, 120}));

    // From 15 January to 14 February (31 days over 310 pixels): 1 February at 170.
    const QImage meses = Escala(310, 30, k15Enero, k15Enero + 30, QStringLiteral("Meses,Linea Meses"));
    EXPECT_EQ(LineasVerticales(meses, kGris), (QList<int>{170}));

    // From the first of a month the first line is at the left edge.
    const QImage primero = Escala(310, 30, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28), QStringLiteral("Meses,Linea Meses"));
    EXPECT_EQ(LineasVerticales(primero, kGris), (QList<int>{0}));

    // Without the "Linea" words the labels are written beside the lines.
    const QImage conNombre = Escala(310, 30, k15Enero, k15Enero + 30, QStringLiteral("Meses"));
    EXPECT_TRUE(HayTinta(conNombre, QRect(173, 0, 20, 10)));
}

TEST_F(EscalaTiempo, AnEmptyRangeDrawsNothing)
{
    const QImage i = Escala(40, 30, kMiercoles, kMiercoles - 1, QStringLiteral("Dias,Semanas,Meses,Hoy"));
    EXPECT_FALSE(HayTinta(i, i.rect()));
}

class OperarioCalendarios : public EmpresaActiva
{
};

TEST_F(OperarioCalendarios, TheAttendanceOperatorWhenThereIsOneElseTheCodeItself)
{
    TKRMTable personal;
    personal.SetTableName(QStringLiteral("PERSONAL"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&personal));
    Ejecutar(QStringLiteral("INSERT INTO PERSONAL (CodigoOperario, Nombre, CodigoOperarioPresencia) VALUES (7, 'Siete', 70)"));
    Ejecutar(QStringLiteral("INSERT INTO PERSONAL (CodigoOperario, Nombre, CodigoOperarioPresencia) VALUES (8, 'Ocho', 0)"));
    Ejecutar(QStringLiteral("INSERT INTO PERSONAL (CodigoOperario, Nombre) VALUES (9, 'Nueve')"));
    EXPECT_EQ(ModuloDatos->CodigoOperarioCalendarios(7), 70);
    EXPECT_EQ(ModuloDatos->CodigoOperarioCalendarios(8), 8);
    EXPECT_EQ(ModuloDatos->CodigoOperarioCalendarios(9), 9);
    EXPECT_EQ(ModuloDatos->CodigoOperarioCalendarios(5), 5) << "no personnel row";
}

} // namespace
