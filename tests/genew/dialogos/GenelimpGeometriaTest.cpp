// Where elements land: label cells, the lines area, text-mode columns and lines, device
// pixels; the leading style tags of a text; analysis-group keys.
#include "tests/genew/GenelimpPrueba.h"

namespace {

// Fixture for positions: the tests set margins, label grid and page sizes straight on the engine
// and call its position methods, so each expected number depends only on the values visible in the
// test.
class GeometriaImpresion : public MotorImpresion
{
protected:
    // Sets a grid of `columnas` by `filas` cells, with the distance from one cell to the next in
    // millimetres.
    TfGENELIMP &Etiquetas(int columnas, int filas, double medidaX, double medidaY)
    {
        TfGENELIMP &m = Motor(false);
        m.NumColumnasX = columnas;
        m.NumColumnasY = filas;
        m.MedidasX = medidaX;
        m.MedidasY = medidaY;
        return m;
    }
};

} // namespace

// The counter starts at 1 and fills each row from left to right. In a grid of 3 columns, counter 5
// gives column (5 - 1) % 3 = 1 and row (5 - 1) / 3 = 1, both from 0, hence 70;37. Counter 24 gives
// column 2 and row 7, hence 140;259. A grid of one cell adds nothing, whatever the counter.
TEST_F(GeometriaImpresion, CeldaDeEtiquetaPorContador)
{
    struct Caso
    {
        int columnas, filas, contador;
        double x, y;  // of the position 0;0, margins 0
    };
    const Caso casos[] = {
        // 3 × 2: the fifth in column 2 of row 2, the sixth in column 3, the seventh (methods
        // alone: a run starts a new sheet) in column 1 of row 3.
        {3, 2, 5, 70, 37}, {3, 2, 6, 140, 37}, {3, 2, 7, 0, 74},
        {3, 8, 1, 0, 0},   {3, 8, 5, 70, 37},  {3, 8, 24, 140, 259},
        {1, 1, 9, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.contador);
        TfGENELIMP &m = Etiquetas(c.columnas, c.filas, 70, 37);
        m.ContadorImpresosPorHoja = c.contador;
        EXPECT_DOUBLE_EQ(m.PosicionX(0), c.x);
        EXPECT_DOUBLE_EQ(m.PosicionY(0), c.y);
        motor.reset();
    }
}

TEST_F(GeometriaImpresion, MargenesCompresionYLineas)
{
    TfGENELIMP &m = Motor(false);
    m.MargenX = 10;
    m.MargenY = 6;
    m.CompresionX = 2;
    m.CompresionY = 0;  // unreadable: divides as 1, never by 0
    m.InicioLineas = 100;
    m.AlturaLinea = 5;
    m.NumeroLinea = 3;
    // The margin is divided by the compression before it is added: 1 + 10 / 2 = 6 across, and 1 +
    // 6 / 1 = 7 down.
    EXPECT_DOUBLE_EQ(m.PosicionX(1), 6);
    EXPECT_DOUBLE_EQ(m.PosicionY(1), 7);
    m.EstaProcesandoLineas = true;
    // Inside the lines the area's start and the earlier lines are added: 7 + 100 + (3 - 1) * 5 =
    // 117.
    EXPECT_DOUBLE_EQ(m.PosicionY(1), 117);
    m.EstaProcesandoLineas = false;
    m.EstaProcesandoPie = true;
    m.FinLineas = 250;
    EXPECT_DOUBLE_EQ(m.PosicionY(1), 7);  // foot of a page format: absolute
    m.FinLineas = 9999;
    // An end of 9999 marks a format without a fixed page end, so the foot follows the last line
    // instead of standing at an absolute height.
    EXPECT_DOUBLE_EQ(m.PosicionY(1), 117);
    m.EsModoTexto = true;
    m.PosYModoTexto = 4;
    // Text mode uses its own vertical position in place of the lines area: 1 + 6 + 4 = 11.
    EXPECT_DOUBLE_EQ(m.PosicionY(1), 11);
}

TEST_F(GeometriaImpresion, PixelesDeDispositivo)
{
    TfGENELIMP &m = Motor(false);
    m.PaginaWidth = 210;
    m.PaginaHeight = 297;
    m.AnchuraPaginaImpresora = 4960;
    m.LongitudPaginaImpresora = 7016;
    m.PantallaVisualWidth = 210;
    m.PantallaVisualHeight = 297;
    // Half the page width is half the device width: 105 / 210 * 4960 = 2480.
    EXPECT_EQ(m.ImpresoraX(105), 2480);
    EXPECT_EQ(m.ImpresoraY(297), 7016);
    EXPECT_EQ(m.PantallaX(10.5), 10);  // half to even
    EXPECT_EQ(m.PantallaX(11.5), 12);
    m.CompresionX = 0.5;
    EXPECT_EQ(m.PantallaX(100), 50);
    // Text mode: ten characters per inch, six lines per inch on the page pictures, the line
    // itself on the printer.
    m.CompresionX = 1;
    m.EsModoTexto = true;
    // Ten characters make one inch, 25.4 mm, which rounds to 25 pixels here because the view has
    // one pixel per millimetre.
    EXPECT_EQ(m.PantallaX(10), 25);
    EXPECT_EQ(m.PantallaY(6), 25);
    EXPECT_EQ(m.ImpresoraY(7), 7);
    m.DPI = 150;
    // 210 / 25.4 * 150 = 1240.2 and 297 / 25.4 * 150 = 1753.9, each rounded to the nearest pixel.
    EXPECT_EQ(m.MilimetrosAPixeles(210), 1240);
    EXPECT_EQ(m.MilimetrosAPixeles(297), 1754);
}

// Tags count only at the start of the text; they are cut out while leading spaces stay. A closing
// tag undoes the earlier ones, a negative size is cut without effect, and a size of 0 or an
// unclosed tag is left as plain text.
TEST_F(GeometriaImpresion, EtiquetasDeEstilo)
{
    struct Caso
    {
        const char *texto;
        const char *resultado;
        bool negrita, cursiva, subrayado;
        QColor color;
        int tamano;
    };
    const QColor rojo(255, 0, 0);
    const Caso casos[] = {
        {"  <N><R>Total", "  Total", true, false, false, rojo, 10},
        {"<N></>Total", "Total", false, false, false, Qt::black, 10},
        {"<0>Total", "<0>Total", false, false, false, Qt::black, 10},
        {"<N><C><S><N>Total", "Total", true, true, false, Qt::black, 10},
        {"<14><-3>Total", "Total", false, false, false, Qt::black, 14},
        {"<N", "<N", false, false, false, Qt::black, 10},
        {"Sin etiquetas", "Sin etiquetas", false, false, false, Qt::black, 10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        TfGENELIMP &m = Motor(false);
        m.Fuente = QFont(QStringLiteral("Arial"), 10);
        m.FuenteColor = Qt::black;
        EXPECT_EQ(m.AplicarEtiquetasEstilo(QString::fromUtf8(c.texto)), QString::fromUtf8(c.resultado));
        EXPECT_EQ(m.Fuente.bold(), c.negrita);
        EXPECT_EQ(m.Fuente.italic(), c.cursiva);
        EXPECT_EQ(m.Fuente.underline(), c.subrayado);
        EXPECT_EQ(m.FuenteColor, c.color);
        EXPECT_EQ(m.Fuente.pointSize(), c.tamano);
        motor.reset();
    }
}

// The tags found are handed back joined, without the spaces between them, and are also applied to
// the font. Without tags the result is false and the output string is emptied, so no tags stay
// from an earlier call.
TEST_F(GeometriaImpresion, EtiquetasDeEstiloDeMemo)
{
    TfGENELIMP &m = Motor(false);
    QString etiquetas;
    EXPECT_TRUE(m.EtiquetasEstiloMemo(QStringLiteral(" <N> <A>Texto"), etiquetas));
    EXPECT_EQ(etiquetas, QStringLiteral("<N><A>"));
    EXPECT_TRUE(m.Fuente.bold());
    EXPECT_TRUE(m.EtiquetasEstiloMemo(QStringLiteral("</>Texto"), etiquetas));
    EXPECT_EQ(etiquetas, QStringLiteral("</>"));
    EXPECT_FALSE(m.EtiquetasEstiloMemo(QStringLiteral("Texto"), etiquetas));
    EXPECT_TRUE(etiquetas.isEmpty());
}

// The digits after the prefix give the group number; 0 stands for a key without a readable number,
// including one shorter than the prefix.
TEST_F(GeometriaImpresion, NumeroDeGrupoDeAnalisis)
{
    EXPECT_EQ(TfGENELIMP::NumeroGrupoAnalisis(QStringLiteral("GrupoAnalisis03")), 3);
    EXPECT_EQ(TfGENELIMP::NumeroGrupoAnalisis(QStringLiteral("GrupoAnalisisAB")), 0);
    EXPECT_EQ(TfGENELIMP::NumeroGrupoAnalisis(QStringLiteral("Grupo")), 0);
}
