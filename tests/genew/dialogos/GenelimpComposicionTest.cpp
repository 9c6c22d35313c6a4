// Page composition of a run on the printer and on the screen: page breaks by line count with
// the carried-forward foot, continuous formats, sums, copies with their page numbers, labels
// several to a sheet, and the page-count question of long previews.
#include "tests/genew/GenelimpPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Crlf.h"

namespace {


// Builds a format text with one section title or instruction per line.
QString TextoComposicion(const QStringList &lineas)
{
    return lineas.join(kCRLF);
}

// A page format whose sections each print their name; the lines print what their
// instruction says.
QString FormatoSecciones(const QString &sistema)
{
    // sistema may itself be several lines joined by kCRLF, as it lands between two section titles.
    // [LINEAS] is left empty because each line brings its own instruction. Each foot prints its
    // own name, so the text of a page tells which feet were composed on it.
    return TextoComposicion({QStringLiteral("[SISTEMA]"), sistema, QStringLiteral("[CABECERA]"),
                  QStringLiteral("Text=10;10;0;CABECERA"), QStringLiteral("Vari=100;10;0;NumeroPagina"),
                  QStringLiteral("[LINEAS]"), QStringLiteral("[PIESUMAYSIGUE]"),
                  QStringLiteral("Text=10;260;0;SUMAYSIGUE"), QStringLiteral("[PIE]"), QStringLiteral("Text=10;270;0;PIEDOC"),
                  QStringLiteral("[PIEPAGINA]"), QStringLiteral("Text=10;285;0;PIEPAGINA")});
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class Composicion : public MotorImpresion
{
};

} // namespace

// Full page against last page: the carried-forward foot closes the first, the document foot closes
// the second, and the page foot appears on both.
TEST_F(Composicion, TreintaLineasPorPaginaYPieSumaYSigueAntesDeLaLinea31)
{
    Formato(QStringLiteral("F1"),
            FormatoSecciones(QStringLiteral("InicioLineas=100") + kCRLF + QStringLiteral("FinLineas=250") + kCRLF
                             + QStringLiteral("AlturaLinea=5")),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    Documento(QStringLiteral("A"), 1);
    // The closing X keeps the searches exact: without it, looking for "L3" would also find "L30"
    // and "L31".
    for (int i = 1; i <= 31; ++i) Linea(QStringLiteral("A"), 1, i, 1, QStringLiteral("Text=10;0;0;L%1X").arg(i));
    m.ImprimirDocumento();
    EXPECT_EQ(dialogosImpresion, 0);
    // Fatal on failure, because the job at index 0 is read next.
    ASSERT_EQ(trabajos.size(), 1u);
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 2) << paginas.join(u'\n').toStdString();
    EXPECT_TRUE(paginas[0].contains(QLatin1String("L30X")));
    EXPECT_FALSE(paginas[0].contains(QLatin1String("L31X")));
    EXPECT_TRUE(paginas[0].contains(QLatin1String("SUMAYSIGUE")));
    EXPECT_TRUE(paginas[0].contains(QLatin1String("PIEPAGINA")));
    EXPECT_FALSE(paginas[0].contains(QLatin1String("PIEDOC")));
    EXPECT_TRUE(paginas[1].contains(QLatin1String("L31X")));
    EXPECT_TRUE(paginas[1].contains(QLatin1String("PIEDOC")));
    EXPECT_TRUE(paginas[1].contains(QLatin1String("PIEPAGINA")));
    EXPECT_FALSE(paginas[1].contains(QLatin1String("SUMAYSIGUE")));
}

TEST_F(Composicion, FinLineas9999NoCortaPaginasYElPieSigueALasLineas)
{
    // The same format as in the test above except for FinLineas, whose value 9999 stands for no
    // limit.
    Formato(QStringLiteral("F1"),
            FormatoSecciones(QStringLiteral("InicioLineas=100") + kCRLF + QStringLiteral("FinLineas=9999") + kCRLF
                             + QStringLiteral("AlturaLinea=5")),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    Documento(QStringLiteral("A"), 1);
    for (int i = 1; i <= 30; ++i) Linea(QStringLiteral("A"), 1, i, 1, QStringLiteral("Text=10;0;0;L%1X").arg(i));
    m.ImprimirDocumento();
    // Taken as it is, not worked out from the positions: (9999 - 100) / 5 would give 1979.
    EXPECT_EQ(m.NumeroLineasMax, 9999);
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QLatin1String("L30X")));
    EXPECT_FALSE(paginas[0].contains(QLatin1String("SUMAYSIGUE")));
    // The foot follows the last line: its y is relative to the line after the last one.
    EXPECT_EQ(m.NumeroLinea, 31);
    // Set by hand because the run has ended. While a foot is processed, y is shifted by the start
    // of the lines and by the lines already printed: NumeroLinea is 31, so 30 lines of 5 mm, and
    // 10 becomes 10 + 100 + 150 = 260.
    m.EstaProcesandoPie = true;
    EXPECT_DOUBLE_EQ(m.PosicionY(10), 10 + 100 + 30 * 5);
}

TEST_F(Composicion, SumasPorCampoSinLasLineasNoSumaYSigue)
{
    // Three "Suma" instructions: one in the header over a text field, and two on Importe, in the
    // document foot and in the page foot.
    Formato(QStringLiteral("F1"),
            TextoComposicion({QStringLiteral("[SISTEMA]"), QStringLiteral("FinLineas=9999"), QStringLiteral("[CABECERA]"),
                   QStringLiteral("Suma=10;10;20;Nombre"), QStringLiteral("[LINEAS]"),
                   QStringLiteral("[PIE]"), QStringLiteral("Suma=10;270;30;Importe"), QStringLiteral("[PIEPAGINA]"),
                   QStringLiteral("Suma=10;280;30;Importe")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    Documento(QStringLiteral("A"), 1);
    Linea(QStringLiteral("A"), 1, 1, 10, QString());
    // This line's instruction keeps its amount out of the sum, so the total is 10 + 30.5 = 40.5
    // and not 60.5.
    Linea(QStringLiteral("A"), 1, 2, 20, QStringLiteral("Inst=NoSumaYSigue"));
    Linea(QStringLiteral("A"), 1, 3, 30.5, QString());
    m.ImprimirDocumento();
    // A header "Suma" takes no slot; two foot "Suma" on one field share the first.
    EXPECT_EQ(SumaYSigueImpreso.Campo[1], QStringLiteral("Importe"));
    EXPECT_EQ(SumaYSigueImpreso.Campo[2], QStringLiteral("Importe"));
    // Slots are counted from 1. If the header's "Suma" took one, the two foot entries would move
    // along and this third slot would be filled.
    EXPECT_TRUE(SumaYSigueImpreso.Campo[3].isEmpty());
    EXPECT_DOUBLE_EQ(SumaYSigueImpreso.Valor[1], 40.5);
    // The second slot keeps the field's name but gathers nothing; the amount is added to the first
    // slot with that name.
    EXPECT_DOUBLE_EQ(SumaYSigueImpreso.Valor[2], 0);
    // Both foot sums print the first slot's sum.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The expected text is built with the template that the core gives for Importe, so the check
    // does not depend on its number of decimals.
    const QString suma = FormatFloat(nucleo->ReasignaPlantilla(QStringLiteral("Importe")), 40.5);
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].count(suma), 2) << paginas[0].toStdString();
}

TEST_F(Composicion, CopiasEnImpresoraRenumeranPaginasYOriginalCopia)
{
    // (110 - 100) / 5 = 2 lines a page, so the three lines below need two pages for each copy.
    Formato(QStringLiteral("F1"),
            TextoComposicion({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=110"),
                   QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"),
                   QStringLiteral("Vari=10;10;0;OriginalCopia"), QStringLiteral("Text=100;10;0;PAG"),
                   QStringLiteral("Vari=120;10;0;NumeroPagina"), QStringLiteral("[LINEAS]")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    // The third argument is the number of copies.
    Documento(QStringLiteral("A"), 1, 3);
    for (int i = 1; i <= 3; ++i) Linea(QStringLiteral("A"), 1, i, 1, QString());
    m.ImprimirDocumento();
    QStringList paginas = PaginasTrabajo(0);
    // The label, PAG and the number are separate texts, and the spaces between them in the
    // extracted text are not under test.
    for (QString &p : paginas) p.remove(u' ');
    // All pages of a copy come together, and the numbering starts again at 1 with each. The first
    // copy is the original and the other two are both marked as copies.
    EXPECT_EQ(paginas, (QStringList{QStringLiteral("ORIGINALPAG1"), QStringLiteral("ORIGINALPAG2"),
                                    QStringLiteral("COPIAPAG1"), QStringLiteral("COPIAPAG2"),
                                    QStringLiteral("COPIAPAG1"), QStringLiteral("COPIAPAG2")}));
}

// The document asks for three copies, but on the screen one page is composed and nothing is sent
// to the printer.
TEST_F(Composicion, LaVistaPreviaImprimeUnaSolaCopia)
{
    Formato(QStringLiteral("F1"), TextoComposicion({QStringLiteral("[CABECERA]"), QStringLiteral("Vari=10;10;0;OriginalCopia,Uno,Otro")}));
    PrevisualizarImpreso = true;
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 1, 3);
    // Starts at a value no run can give, so the check after the run also proves that the callback
    // was called.
    int paginas = -1;
    TfGENELIMP::AlPrevisualizar() = [&](TfGENELIMP &e) {
        paginas = e.ContadorPaginas;
        EXPECT_EQ(e.BitMap.size(), 1);
        // Something was drawn on the page picture.
        const QImage &pagina = e.BitMap.first();
        // Counts the pixels that are not white. The mask drops the alpha byte, which would
        // otherwise make the comparison with 0xFFFFFF fail for white ones.
        int tinta = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) tinta += (pagina.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_GT(tinta, 10);
    };
    m.ImprimirDocumento();
    EXPECT_EQ(paginas, 1);
    // The counter is left one past the copy composed: 2 after a single copy, although three were
    // asked for.
    EXPECT_EQ(m.NumeroCopia, 2);
    EXPECT_TRUE(trabajos.empty());
    // The page pictures are released after the preview, so they can only be read inside the
    // callback.
    EXPECT_TRUE(m.BitMap.isEmpty());
}

TEST_F(Composicion, EtiquetasTresPorOchoDesdeLaCeldaCinco)
{
    // Three labels across and eight down make 24 cells of 70 by 37 mm, and printing starts at cell
    // 5.
    Formato(QStringLiteral("F1"),
            TextoComposicion({QStringLiteral("[SISTEMA]"), QStringLiteral("FormatoEtiqueta=3;8;70;37;5"), QStringLiteral("[CABECERA]"),
                   QStringLiteral("Text=5;5;0;ETQ")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false);
    // Cells 5 to 24 hold 20 labels, so one document more is enough to start a second sheet.
    for (int i = 1; i <= 21; ++i) Documento(QStringLiteral("A"), i);
    m.ImprimirDocumento();
    // The prompt offered the format's first cell.
    EXPECT_EQ(ofrecidos, QStringList{QStringLiteral("5")});
    EXPECT_EQ(m.PosicionContadorImpresosPorHoja, 5);
    EXPECT_EQ(m.ContadorPaginas, 2);
    // The second sheet starts from its first cell: the offset of 5 applies to the first sheet
    // only.
    EXPECT_EQ(m.ContadorImpresosPorHoja, 1);
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].count(QLatin1String("ETQ")), 20);
    EXPECT_EQ(paginas[1].count(QLatin1String("ETQ")), 1);
}

TEST_F(Composicion, PrimeraEtiquetaFueraDeLaHojaAvisaYVuelveAPreguntarConUno)
{
    // The format's own first cell, 30, lies beyond the 3 x 8 = 24 cells of the sheet.
    Formato(QStringLiteral("F1"),
            TextoComposicion({QStringLiteral("[SISTEMA]"), QStringLiteral("FormatoEtiqueta=3;8;70;37;30"), QStringLiteral("[CABECERA]"),
                   QStringLiteral("Text=5;5;0;ETQ")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 1);
    // Answers are used up in order: 30 for the first prompt, an empty one for the warning, and 2
    // for the second prompt.
    respuestas = {QStringLiteral("30"), QString(), QStringLiteral("2")};
    m.ImprimirDocumento();
    // The second prompt offers 1, not the rejected 30 again.
    EXPECT_EQ(ofrecidos, (QStringList{QStringLiteral("30"), QStringLiteral("1")}));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|La posición no puede ser mayor que 24"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(m.PosicionContadorImpresosPorHoja, 2);
}

TEST_F(Composicion, MasDeVeinticincoPaginasEnPantallaPreguntaUnaVez)
{
    Formato(QStringLiteral("F1"), TextoComposicion({QStringLiteral("[CABECERA]"), QStringLiteral("Text=5;5;0;DOC")}));
    PrevisualizarImpreso = true;
    TfGENELIMP &m = Motor(false);
    // Each document takes a page of its own, so a complete run has 30 pages.
    for (int i = 1; i <= 30; ++i) Documento(QStringLiteral("A"), i);
    // Refusing ends the run at the page that raised the question.
    respuestas = {QStringLiteral("NO")};
    int paginas = 0;
    TfGENELIMP::AlPrevisualizar() = [&](TfGENELIMP &e) {
        // Read before the reprint, which changes the counter.
        paginas = e.ContadorPaginas;
        // A reprint from the same engine does not ask again.
        e.ProcesarImpreso();
        EXPECT_EQ(e.ContadorPaginas, 30);
    };
    m.ImprimirDocumento();
    // The question comes when the count goes past 25, and page 26 is already counted by then.
    EXPECT_EQ(paginas, 26);
    const QStringList preguntas = dialogos.filter(QStringLiteral("mayor que 25"));
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(preguntas.first(),
              QStringLiteral("C|¡El número de páginas del informe es mayor que 25!. Superar este número puede ocasionarle un "
                             "bloqueo del sistema en caso de no disponer de recursos suficientes. ¿Desea continuar?"));
}

TEST_F(Composicion, EnSilencioLaPreguntaDePaginasRespondeNo)
{
    Formato(QStringLiteral("F1"), TextoComposicion({QStringLiteral("[CABECERA]"), QStringLiteral("Text=5;5;0;DOC")}));
    PrevisualizarImpreso = true;
    TfGENELIMP &m = Motor(false);
    for (int i = 1; i <= 28; ++i) Documento(QStringLiteral("A"), i);
    // In silent mode no question can be shown, so the run must take the cautious answer by itself.
    // With 28 documents the limit is passed and the question would be due.
    nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
    int paginas = 0;
    TfGENELIMP::AlPrevisualizar() = [&](TfGENELIMP &e) { paginas = e.ContadorPaginas; };
    m.ImprimirDocumento();
    nucleo->GradoSilencioProceso.clear();
    // The same count as when the user answers NO.
    EXPECT_EQ(paginas, 26);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Composicion, PaginaContinuaExtiendeLasLineasYLlevaElPieAOtraHoja)
{
    // Lines fit down to 200 on a normal page, (200 - 100) / 5 = 20, and down to 280 on a
    // continuous one, (280 - 100) / 5 = 36. The 25 lines of each document lie between the two
    // limits.
    Formato(QStringLiteral("F1"),
            TextoComposicion({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=200"),
                   QStringLiteral("FinLineasContinuo=280"), QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"),
                   QStringLiteral("Rect=5;90;205;200;1;Negro"), QStringLiteral("[LINEAS]"),
                   QStringLiteral("[PIESUMAYSIGUE]"), QStringLiteral("Text=10;150;0;SUMAYSIGUE"), QStringLiteral("[PIE]"),
                   QStringLiteral("Text=10;270;0;PIEDOC")}),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    // Two documents, because the feet are moved by editing the loaded instructions: if the second
    // started from the moved ones, the shift would add up.
    for (int d = 1; d <= 2; ++d) {
        Documento(QStringLiteral("A"), d);
        for (int i = 1; i <= 25; ++i) Linea(QStringLiteral("A"), d, i, 1, QStringLiteral("Text=10;0;0;L%1X").arg(i));
    }
    m.ImprimirDocumento();
    EXPECT_EQ(m.NumeroLineasMax, 20);
    EXPECT_EQ(m.NumeroLineasMaxContinuo, 36);
    // Each document moves the carried-forward foot once, from the format as loaded.
    EXPECT_EQ(m.InstrucPieSumaYSigue.last().section(u';', 0, 1), QStringLiteral("Text=10;231"));
    const QStringList paginas = PaginasTrabajo(0);
    // Two pages a document: the first holds all 25 lines, and the second only the header and the
    // document foot, which no longer fits under them.
    ASSERT_EQ(paginas.size(), 4);
    EXPECT_TRUE(paginas[0].contains(QLatin1String("L25X")));
    EXPECT_TRUE(paginas[0].contains(QLatin1String("SUMAYSIGUE")));
    EXPECT_FALSE(paginas[0].contains(QLatin1String("PIEDOC")));
    EXPECT_TRUE(paginas[1].contains(QLatin1String("PIEDOC")));
    EXPECT_FALSE(paginas[1].contains(QLatin1String("L1X")));
}

// Calls ComponerPieTicketBAI directly with chosen line positions, to find the exact line at which
// the foot needs a new page and to show that a line height of zero is accepted.
TEST_F(Composicion, PieTicketBAISinAlturaDeLineaNoCortaNiFalla)
{
    Formato(QStringLiteral("F1"),
            TextoComposicion({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=250"),
                   QStringLiteral("[CABECERA]"), QStringLiteral("Rect=5;90;205;250;1;Negro"), QStringLiteral("[LINEAS]"),
                   QStringLiteral("Camp=20;0;80;Descripcion"), QStringLiteral("[PIE]"),
                   QStringLiteral("Rect=5;255;205;280;1;Negro"), QStringLiteral("Text=10;260;0;TOTAL")}));
    PrevisualizarImpreso = true;
    TfGENELIMP &m = Motor(false, QStringLiteral("IdTicketBAI/ftString/40,QRTicketBAI/ftString/200"));
    Documento(QStringLiteral("A"), 1);
    // From here to NuevaPagina, the preparation that ImprimirDocumento would do is done by hand:
    // the format is loaded, then its instructions, the first record is made current and a page is
    // opened for the foot.
    m.Dispositivo = QStringLiteral("Pantalla");
    m.CargarFormatoImpreso(QStringLiteral("F1"));
    m.CargarInstrucciones();
    m.Temporal->First();
    m.ContadorImpresosPorHoja = 2;
    m.NuevaPagina(QStringLiteral("Pantalla"));
    struct Caso
    {
        // Line height, number of the next line to print, and pages expected, where 1 means that no
        // new page was started.
        int altura, linea, paginas;
    };
    for (const Caso &c : {Caso{0, 500, 1}, Caso{5, 23, 1}, Caso{5, 24, 2}}) {
        SCOPED_TRACE(c.linea);
        // The call rewrites the foot's instructions in place. They are kept here and put back at
        // the end of each case, so that each starts from y 260 and not from the 221 left by the
        // one before.
        const QStringList pie = m.InstrucPie;
        const int antes = m.ContadorPaginas;
        m.AlturaLinea = c.altura;
        // A height of zero must not reach the division, so the limit is then set to 0 lines.
        m.NumeroLineasMax = c.altura ? (250 - 100) / c.altura : 0;
        m.NumeroLinea = c.linea;
        m.ComponerPieTicketBAI();
        // The page open before the call counts as the first, hence the 1 added to the difference.
        EXPECT_EQ(m.ContadorPaginas - antes + 1, c.paginas);
        // The foot moves up 40 mm.
        EXPECT_EQ(m.InstrucPie.last().section(u';', 0, 1), QStringLiteral("Text=10;221"));
        m.InstrucPie = pie;
    }
}
