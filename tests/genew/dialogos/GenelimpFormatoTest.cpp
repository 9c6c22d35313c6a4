// The format text: sections, sum slots, the watermark's lines, the separator substitution,
// the system keys and bad input, which never stops a run.
#include "tests/genew/GenelimpPrueba.h"
#include "platform/rtl/Crlf.h"

namespace {


// Fixture for the format text: Cargar() stores the given lines as format F1, builds an engine and
// lets it load and split them without printing, so tests can look at the parsed sections and
// settings directly. Tests of whole runs store their format themselves and read the printed pages
// instead.
class FormatoImpresion : public MotorImpresion
{
protected:
    // The returned reference points into `motor` and ends with motor.reset(). A test that loads
    // several formats must drop the engine and delete the stored F1 before each new call.
    TfGENELIMP &Cargar(const QStringList &lineas, const QString &formato = QStringLiteral("A4"))
    {
        Formato(QStringLiteral("F1"), lineas.join(kCRLF), QString(), formato);
        TfGENELIMP &m = Motor(false);
        // The order matters: the first call fetches the text of F1, the second splits that text
        // into its sections.
        m.CargarFormatoImpreso(QStringLiteral("F1"));
        m.CargarInstrucciones();
        return m;
    }
};

} // namespace

// The watermark goes in after the first header line, as a font and a centred text. Its height is
// the middle of the lines area, (60 + 240) / 2 = 150, and 20 less, 130, under the TicketBAI
// directive. A first line that sets a font is repeated afterwards, so the elements that follow
// keep their own font; otherwise an empty line takes that place.
TEST_F(FormatoImpresion, MarcaDeAguaEnLaCabecera)
{
    struct Caso
    {
        QStringList cabecera;
        const char *directiva;
        QStringList esperada;
    };
    const QString fuente = QStringLiteral("Font=Arial;40;Plateado;Negrita");
    const Caso casos[] = {
        {{QStringLiteral("Font=Courier;10;;"), QStringLiteral("//Formato del Cuerpo"), QStringLiteral("Text=1;1;0;X")},
         "",
         {QStringLiteral("[CABECERA]"), QStringLiteral("Font=Courier;10;;"), fuente,
          QStringLiteral("Text=0;150;210;DUPLICADO;C"), QStringLiteral("Font=Courier;10;;"),
          QStringLiteral("//Formato del Cuerpo"), QStringLiteral("Text=1;1;0;X")}},
        {{QStringLiteral("Text=1;1;0;X")},
         "Factura TicketBAI",
         {QStringLiteral("[CABECERA]"), QStringLiteral("Text=1;1;0;X"), fuente,
          QStringLiteral("Text=0;130;210;DUPLICADO;C"), QString()}},
    };
    // The watermark is read while the format loads, so it has to be set before Cargar().
    MarcaAguaImpreso = QStringLiteral("DUPLICADO");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.directiva);
        QStringList lineas{QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=60"), QStringLiteral("FinLineas=240"),
                           QStringLiteral("Directiva=") + QString::fromUtf8(c.directiva), QStringLiteral("[CABECERA]")};
        lineas << c.cabecera;
        // Each case stores its own F1, so the row of the previous case must go first.
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        TfGENELIMP &m = Cargar(lineas);
        EXPECT_EQ(m.InstrucCab, c.esperada);
        motor.reset();
        // Assigned again once the engine is gone, so the next case starts with a watermark
        // whatever the last one did to this global.
        MarcaAguaImpreso = QStringLiteral("DUPLICADO");
    }
}

// One format covers several rules at once: text before the first section is dropped, an unknown
// key is passed over, decimals use a comma, and only the sums of the foot take slots.
TEST_F(FormatoImpresion, SeccionesRanurasYClavesDelSistema)
{
    TfGENELIMP &m = Cargar({QStringLiteral("Texto suelto"), QStringLiteral("[SISTEMA]"), QStringLiteral("Margenes=2,5;3"),
                            QStringLiteral("Compresion=0,5;x"), QStringLiteral("AlturaLinea=4"),
                            QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=200"),
                            QStringLiteral("FinLineasContinuo=280"), QStringLiteral("FormatoEtiqueta=2;3;100;90"),
                            QStringLiteral("Clave desconocida=1"), QStringLiteral("[CABECERA]"),
                            QStringLiteral("Suma=1;1;1;Nombre"), QStringLiteral("[PIE]"),
                            QStringLiteral("Suma=1;1;1;Importe"), QStringLiteral("Suma=1;1;1;Cantidad")});
    EXPECT_DOUBLE_EQ(m.MargenX, 2.5);
    EXPECT_DOUBLE_EQ(m.MargenY, 3);
    EXPECT_DOUBLE_EQ(m.CompresionX, 0.5);
    // The unreadable "x" gives 0 while the readable half of the same line is kept.
    EXPECT_DOUBLE_EQ(m.CompresionY, 0);
    // (200 - 100) / 4 = 25 lines on a page; with the continuous end, (280 - 100) / 4 = 45.
    EXPECT_EQ(m.NumeroLineasMax, 25);
    EXPECT_EQ(m.NumeroLineasMaxContinuo, 45);
    // The first two values of FormatoEtiqueta are columns and rows: 2 * 3 = 6 labels on a sheet.
    EXPECT_EQ(m.NumeroImpresosPorHoja, 6);
    // One past the six cells, the state of a full sheet, so that the first label printed opens a
    // new one.
    EXPECT_EQ(m.ContadorImpresosPorHoja, 7);
    EXPECT_EQ(m.InstrucSis.first(), QStringLiteral("[SISTEMA]"));
    EXPECT_TRUE(m.TieneInstrucciones);
    // Slots count from 1 in the order of the foot's lines. The header's Suma of Nombre takes none,
    // which leaves slot 3 empty.
    EXPECT_EQ(SumaYSigueImpreso.Campo[1], QStringLiteral("Importe"));
    EXPECT_EQ(SumaYSigueImpreso.Campo[2], QStringLiteral("Cantidad"));
    EXPECT_TRUE(SumaYSigueImpreso.Campo[3].isEmpty());
}

// Named sizes, their landscape forms and a free "width x height" in millimetres. Text that cannot
// be read as a size, such as "axb", and an empty name both fall back to A4 portrait, 210 by 297.
TEST_F(FormatoImpresion, TamanoDePagina)
{
    struct Caso
    {
        const char *formato;
        int ancho, alto;
    };
    const Caso casos[] = {{"A4", 210, 297},       {"A4-Apaisado", 297, 210}, {"A5", 149, 210},
                          {"A5-Apaisado", 210, 149}, {"Carta-Apaisado", 297, 210}, {"100x150", 100, 150},
                          {"axb", 210, 297},      {"", 210, 297}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.formato);
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        TfGENELIMP &m = Cargar({QStringLiteral("[CABECERA]")}, QString::fromUtf8(c.formato));
        EXPECT_EQ(m.PaginaWidth, c.ancho);
        EXPECT_EQ(m.PaginaHeight, c.alto);
        motor.reset();
    }
}

// A bare [CABECERA] title is enough for the format to count as having instructions. An element
// outside a section and a [SISTEMA] section with settings are not.
TEST_F(FormatoImpresion, SoloCabeceraTieneInstruccionesYSinSeccionesNo)
{
    EXPECT_TRUE(Cargar({QStringLiteral("[CABECERA]")}).TieneInstrucciones);
    motor.reset();
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    EXPECT_FALSE(Cargar({QStringLiteral("Text=1;1;0;X"), QStringLiteral("[SISTEMA]"), QStringLiteral("AlturaLinea=5")})
                     .TieneInstrucciones);
}

// The bar is replaced by character 0xFF while the instruction is handled, so A|B reaches the page
// as AÿB. In the second text the value stops at its equals sign: C is printed and D is not.
TEST_F(FormatoImpresion, BarraYSignoIgualEnUnTexto)
{
    Formato(QStringLiteral("F1"),
            QStringList{QStringLiteral("[CABECERA]"), QStringLiteral("Text=10;10;0;A|B"),
                        QStringLiteral("Text=10;30;0;C=D;C")}
                .join(kCRLF),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 1);
    m.ImprimirDocumento();
    EXPECT_EQ(m.DelimitadorStdAlt, QChar(0xFF));
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("AÿB"))) << paginas.first().toStdString();
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("C")));
    EXPECT_FALSE(paginas.first().contains(QStringLiteral("D")));
}

// Empty fields of Font do not all mean the same: an empty family and a size of 0 keep what was
// set, while an empty colour goes back to black and an empty style list removes bold and
// underline.
TEST_F(FormatoImpresion, FuenteVaciaQuitaEstilosYPoneNegro)
{
    TfGENELIMP &m = Cargar({QStringLiteral("[CABECERA]")});
    m.EjecutarInstruccion(QStringLiteral("Font=Arial;12;Rojo;Negrita,Subrayado"));
    EXPECT_EQ(m.Fuente.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(m.Fuente.bold());
    EXPECT_TRUE(m.Fuente.underline());
    EXPECT_EQ(m.FuenteColor, QColor(255, 0, 0));
    const int tamano = m.Fuente.pointSize();
    m.EjecutarInstruccion(QStringLiteral("Font=;0;;"));
    EXPECT_EQ(m.Fuente.family(), QStringLiteral("Arial"));
    EXPECT_EQ(m.Fuente.pointSize(), tamano);
    EXPECT_FALSE(m.Fuente.bold());
    EXPECT_FALSE(m.Fuente.underline());
    EXPECT_EQ(m.FuenteColor, QColor(Qt::black));
}

// Each line is malformed in its own way: missing fields, letters for numbers, a size beyond the
// integer range, huge coordinates, unknown names. FIN is the last header element, so finding it on
// the page shows that the run got past all of them.
TEST_F(FormatoImpresion, EntradaIncorrectaNoDetieneLaEjecucion)
{
    Formato(QStringLiteral("F1"),
            QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("Compresion=;"), QStringLiteral("AlturaLinea=x"),
                        QStringLiteral("Margenes=a;b"), QStringLiteral("FormatoEtiqueta=0;-2;;;"),
                        QStringLiteral("[CABECERA]"), QStringLiteral("Text="), QStringLiteral("Rect=1;2"),
                        QStringLiteral("Line=;;;;;;;"), QStringLiteral("Vari=1;1;0;Desconocida"),
                        QStringLiteral("Font=;99999999999;NoColor;Raro"), QStringLiteral("Asci=x,300,65"),
                        QStringLiteral("Rect=1e308;1e308;-1e308;1e308;5;Azul;Puntos;Rojo;Solido;3;3"),
                        QStringLiteral("Graf=1;1;2;2;foto.png"), QStringLiteral("Desconocido=1;2;3"),
                        QStringLiteral("Text=5;5;0;FIN"), QStringLiteral("[LINEAS]")}
                .join(kCRLF),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    Documento(QStringLiteral("A"), 1);
    Linea(QStringLiteral("A"), 1, 1, 1, QStringLiteral("Text=;;;"));
    Linea(QStringLiteral("A"), 1, 2, 1, QString());
    m.ImprimirDocumento();
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_FALSE(paginas.isEmpty());
    EXPECT_TRUE(paginas.last().contains(QLatin1String("FIN")));
    // The label prompt only: the missing picture is left out without a word.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("P|Introduzca la posición de la primera etiqueta: ")}));
}

// The lines area holds (110 - 100) / 5 = 2 lines, so three lines need a second page. There the
// header is drawn again without its two Verifactu texts, while CAB, an ordinary text, appears on
// both.
TEST_F(FormatoImpresion, TextosDeVerifactuSoloEnLaPrimeraPagina)
{
    Formato(QStringLiteral("F1"),
            QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=110"),
                        QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"), QStringLiteral("Text=10;10;0;VERI*FACTU"),
                        QStringLiteral("Text=10;20;0;QR tributario:"), QStringLiteral("Text=10;30;0;CAB"),
                        QStringLiteral("[LINEAS]")}
                .join(kCRLF),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    Documento(QStringLiteral("A"), 1);
    for (int i = 1; i <= 3; ++i) Linea(QStringLiteral("A"), 1, i, 1, QString());
    m.ImprimirDocumento();
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0], QStringLiteral("VERI*FACTU QR tributario: CAB"));
    EXPECT_EQ(paginas[1], QStringLiteral("CAB"));
}

TEST_F(FormatoImpresion, TablaTemporalSinEstructuraNoTieneDatos)
{
    Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]"));
    // Built directly instead of through Motor(), so the run meets a temporary table without
    // structure. It must end with the usual message for no data.
    motor = std::make_unique<TfGENELIMP>();
    motor->ImprimirDocumento();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|¡No hay datos para procesar!")});
}
