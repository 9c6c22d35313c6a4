// The material-request document listing: its default and preset selection, the checks of
// the selection, and the rows it hands the print engine (headers with their responsibility,
// lines renumbered) for a preview or a PDF file.
#include "FormulariosComprasPrueba.h"

#include "purchasing/CCOMLDSO.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include "platform/rtl/Crlf.h"

namespace {


// Fixture that turns previews into text: the hook set in SetUp writes the engine's rows into
// filas, using the columns a test names in columnasCabecera and columnasLinea. A test therefore
// sets the columns and the selection first, presses the list button, and then compares filas,
// previsualizaciones and dialogos.
class ListadoSolicitudesCompra : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before any table is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("SOLIMAT"), QStringLiteral("LSOLIMAT"), QStringLiteral("IMPRESO"), QStringLiteral("CTRLIMPR"),
                     QStringLiteral("RESPDOC"), QStringLiteral("OPERARIO"), QStringLiteral("ARTICULO")});
        // A format of another document type. If the form stopped filtering by type, the count of 2
        // offered formats would become 3.
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Modo, Formato, Instrucciones) VALUES "
                                "('OF1', 'Oferta', 'Solicitud Oferta', '', 'A4', '[CABECERA]')"));
        // SM2 goes in before SM1 on purpose: insertion order and code order differ, so finding SM1
        // preselected shows that the formats are sorted by code.
        Formato(QStringLiteral("SM2"), QStringLiteral("Solicitud segunda"));
        Formato(QStringLiteral("SM1"), QStringLiteral("Solicitud"));
        // The hook belongs to the engine class and not to one engine object, and it holds this
        // fixture's address. TearDown has to empty it, or a later preview would call into a
        // destroyed fixture.
        TfGENELIMP::AlPrevisualizar() = [this](TfGENELIMP &e) { Capturar(e); };
        // Messages logged during the preparation are dropped, because the tests compare the whole
        // list and not just its last entry.
        dialogos.clear();
    }
    void TearDown() override
    {
        TfGENELIMP::AlPrevisualizar() = nullptr;
        // The presets are globals that outlive a test. One that stops between setting them and
        // opening the form would otherwise hand its selection to the next test.
        ListadoSolicitudDesdeNumero = ListadoSolicitudHastaNumero = 0;
        FormulariosCompras::TearDown();
    }

    // The instructions print the word SOLICITUD and then the request number, which the PDF test
    // reads back as "SOLICITUD 40". Both arguments are joined into the SQL text as they are, so an
    // apostrophe in them would have to be doubled.
    void Formato(const QString &codigo, const QString &descripcion)
    {
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Modo, Formato, Instrucciones) VALUES ('")
                 + codigo + QStringLiteral("', '") + descripcion + QStringLiteral("', 'Solicitud Material', '', 'A4', ")
                 + QStringLiteral("'[CABECERA]\r\nText=10;10;0;SOLICITUD\r\nCamp=60;10;0;NumeroSolicitud')"));
    }

    // A request of the operator on the day, with its lines (line number, article, extended
    // description).
    struct Linea
    {
        int linea;
        // This text and the next are read as Latin-1, so plain ASCII is the range that works
        // whatever the encoding of the source.
        const char *articulo;
        const char *ampliada;
    };
    // fecha may carry a time, which matters for the upper date limit. Without lineas the request
    // has a header only, and the capture then yields a single row for it.
    void Solicitud(int numero, int operario, const QString &fecha, const QList<Linea> &lineas = {})
    {
        // The marker %1 occurs twice and arg replaces both, so request 40 also gets the name
        // 'Taller 40'.
        Ejecutar(QStringLiteral("INSERT INTO SOLIMAT (NumeroSolicitud, Fecha, CodigoOperario, Nombre, PlazoEntrega, EstadoGlobal, "
                                "Observaciones) VALUES (%1, '%2', %3, 'Taller %1', 'Una semana', 'Cursada', 'Urgente')")
                     .arg(numero)
                     .arg(fecha)
                     .arg(operario));
        // The article fills two places, so T1 gives the description 'Tornillo T1'. Both texts go
        // in one arg call, which replaces them in a single pass: a percent marker inside the first
        // text is not taken for a place to fill with the second.
        for (const Linea &l : lineas)
            Ejecutar(QStringLiteral("INSERT INTO LSOLIMAT (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, DescripcionAmpliada, "
                                    "Cantidad, FechaEntrega, UnidadMedida, Estado, Version) VALUES (%1, %2, '%3', 'Tornillo %3', "
                                    "'%4', 2.5, '2026-04-01', 'UD', 'Aceptada', 'V1')")
                         .arg(numero)
                         .arg(l.linea)
                         .arg(QLatin1String(l.articulo), QLatin1String(l.ampliada)));
    }

    // The rows the engine received: each header as "field=value" of the given columns, each
    // followed by its own lines.
    void Capturar(TfGENELIMP &e)
    {
        // Counted before the rows are read, so even a preview without rows shows. A count of 0
        // therefore means that no preview was reached at all.
        ++previsualizaciones;
        // The inner loop sets no filter of its own. It relies on LTemporal showing just the lines
        // of the current header, and would repeat lines under the wrong header if that link were
        // lost.
        for (e.Temporal->First(); !e.Temporal->Eof(); e.Temporal->Next()) {
            QStringList cabecera;
            // AsString gives the regional text of a value, so expected rows have a decimal comma
            // (2,5) and dates made with DateToStr.
            for (const QString &c : columnasCabecera) cabecera << c + u'=' + e.Temporal->FieldByName(c)->AsString();
            filas << cabecera.join(u';');
            for (e.LTemporal->First(); !e.LTemporal->Eof(); e.LTemporal->Next()) {
                QStringList linea;
                for (const QString &c : columnasLinea) linea << c + u'=' + e.LTemporal->FieldByName(c)->AsString();
                // The two leading spaces tell a line row from a header row in the flat list.
                filas << QStringLiteral("  ") + linea.join(u';');
            }
        }
    }

    // The tests delete the form themselves. They hold it in a QPointer, which turns null at that
    // moment and can then take the next form.
    TfCCOMLDSO *Abrir()
    {
        auto *f = new TfCCOMLDSO(QCoreApplication::instance());
        f->setObjectName(QStringLiteral("fCCOMLDSO"));
        return f;
    }

    // The key column alone is enough for tests that ask only which requests were listed. A test
    // needing more replaces both lists before it presses the button.
    QStringList columnasCabecera = {QStringLiteral("NumeroSolicitud")};
    QStringList columnasLinea = {QStringLiteral("Linea")};
    // Rows add up over successive previews, so a test that lists more than once clears this before
    // each run.
    QStringList filas;
    int previsualizaciones = 0;
};

// The limits span the whole year of the given day, and the year is written as the number left
// after dividing by 100, without a leading zero: 2005 gives 5 and so "1/1/5", and 2000 gives
// "1/1/0". The day within the year makes no difference.
TEST(ListadoSolicitudesFechas, AnioEnCursoEnDosCifrasComoNumero)
{
    const struct
    {
        int anio, mes, dia;
        const char *desde, *hasta;
    } casos[] = {{2026, 3, 12, "1/1/26", "31/12/26"}, {2005, 7, 1, "1/1/5", "31/12/5"}, {2000, 1, 1, "1/1/0", "31/12/0"}};
    for (const auto &c : casos) {
        QString desde, hasta;
        TfCCOMLDSO::FechasPorDefecto(EncodeDate(c.anio, c.mes, c.dia), desde, hasta);
        EXPECT_EQ(desde, QLatin1String(c.desde));
        EXPECT_EQ(hasta, QLatin1String(c.hasta));
        // The two-digit years read back as the year they stand for.
        EXPECT_EQ(StrToDate(desde), EncodeDate(c.anio, 1, 1));
        // The upper limit needs its own check, since the form later parses this very text:
        // "31/12/5" must become 31 December 2005.
        EXPECT_EQ(StrToDate(hasta), EncodeDate(c.anio, 12, 31));
    }
}

// Opens the form three times in a row, with defaults, with presets and with defaults again,
// because the presets are globals that one opening could leak into the next.
TEST_F(ListadoSolicitudesCompra, SeleccionPorDefectoYConValoresPrevios)
{
    QPointer<TfCCOMLDSO> f = Abrir();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Listado de Documento de Solicitud de Material"));
    // The first format of the document type, in code order; formats of other types are not offered.
    EXPECT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("SM1"));
    EXPECT_EQ(f->EditFormatoImpreso->count(), 2);
    QString desde, hasta;
    // The expected dates come from the same function and today's date, so the test does not depend
    // on the year in which it runs.
    TfCCOMLDSO::FechasPorDefecto(Date(), desde, hasta);
    // The form is a parameter because each opening makes a new one. The order is numbers,
    // operators, dates, the lower limit first in each pair.
    const auto seleccion = [](TfCCOMLDSO *l) {
        return QStringList{l->DesdeSolicitud->Text(), l->HastaSolicitud->Text(), l->DesdeOperario->Text(),
                           l->HastaOperario->Text(), l->DesdeFechaSolicitud->Text(), l->HastaFechaSolicitud->Text()};
    };
    EXPECT_EQ(seleccion(f), (QStringList{"0", "999999999", "0", "9999", desde, hasta}));
    EXPECT_TRUE(f->VisualizacionPrevia->Checked());
    // The lengths match the widest values: nine digits for 999999999, four for 9999, and ten
    // characters for a date with a full year such as 31/12/2026.
    EXPECT_EQ(f->DesdeSolicitud->MaxLength(), 9);
    EXPECT_EQ(f->HastaOperario->MaxLength(), 4);
    EXPECT_EQ(f->DesdeFechaSolicitud->MaxLength(), 10);
    // An empty printer setting together with the ticked preview is the state the capturing tests
    // rely on, since they press the button without touching either.
    EXPECT_TRUE(f->ImpresoraIncondicional.isEmpty());
    EXPECT_FALSE(f->Listando);
    delete f.data();

    // The presets the e-mail of request 40 leaves.
    ListadoSolicitudDesdeNumero = 40;
    ListadoSolicitudHastaNumero = 40;
    ListadoSolicitudDesdeFecha = EncodeDate(1980, 1, 1);
    ListadoSolicitudHastaFecha = EncodeDate(3000, 1, 1);
    // Both operator limits equal the defaults, so only the numbers and the dates show that the
    // presets were taken.
    ListadoSolicitudDesdeOperario = 0;
    ListadoSolicitudHastaOperario = 9999;
    f = Abrir();
    EXPECT_EQ(seleccion(f), (QStringList{"40", "40", "0", "9999", DateToStr(EncodeDate(1980, 1, 1)), DateToStr(EncodeDate(3000, 1, 1))}));
    // Reading the dates back guards the century: 3000 shortened to two digits would return as 2000
    // and cut the range short.
    EXPECT_EQ(StrToDate(f->DesdeFechaSolicitud->Text()), EncodeDate(1980, 1, 1));
    EXPECT_EQ(StrToDate(f->HastaFechaSolicitud->Text()), EncodeDate(3000, 1, 1));
    // Constructing the form empties the two numbers. Dates and operators are not checked here, but
    // the next opening shows that nothing of them lingers.
    EXPECT_EQ(ListadoSolicitudDesdeNumero, 0);
    EXPECT_EQ(ListadoSolicitudHastaNumero, 0);
    delete f.data();

    // A second opening without presets starts from the defaults again.
    f = Abrir();
    EXPECT_EQ(seleccion(f), (QStringList{"0", "999999999", "0", "9999", desde, hasta}));
    delete f.data();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ListadoSolicitudesCompra, CabecerasConSuResponsabilidadYLineasRenumeradas)
{
    // The time of day matters: the upper limit below is 12/3/26 without a time, and the request of
    // 10:30 that day must still be included.
    Solicitud(40, 3, QStringLiteral("2026-03-12 10:30:00"), {{1, "T1", "M6 x 20"}, {3, "T3", ""}});
    // Lies outside the selected numbers; its article T9 must not turn up among the lines of
    // request 40.
    Solicitud(41, 3, QStringLiteral("2026-03-13"), {{1, "T9", ""}});
    // Operators 7 and 8 sign only the other document's row, so their names in the result would
    // mean that responsibility was looked up by number without the table name.
    Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (5, 'Ana'), (6, 'Luis'), (7, 'Otro'), (8, 'Otra')"));
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor, FechaRealizacion, AprobadoPor, FechaAprobacion) "
                            "VALUES ('SOLIMAT', '40', 5, '2026-03-12', 6, '2026-03-14')"));
    // The request for quotation of the same number has people of its own.
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor, AprobadoPor) VALUES ('SOLICTD', '40', 7, 8)"));
    // This order is also the order of the text in filas[0], so a column added here has to be added
    // at the same place in the expected string.
    columnasCabecera = {QStringLiteral("NumeroSolicitud"),    QStringLiteral("NumeroCopias"),      QStringLiteral("Fecha"),
                        QStringLiteral("CodigoOperario"),     QStringLiteral("Nombre"),            QStringLiteral("PlazoEntrega"),
                        QStringLiteral("EstadoGlobal"),       QStringLiteral("Observaciones"),     QStringLiteral("RealizadoPor"),
                        QStringLiteral("NombreRealizadoPor"), QStringLiteral("FechaRealizacion"),  QStringLiteral("AprobadoPor"),
                        QStringLiteral("NombreAprobadoPor"),  QStringLiteral("FechaAprobacion")};
    columnasLinea = {QStringLiteral("Linea"),    QStringLiteral("LineaMemo"),    QStringLiteral("LineaRegistro"),
                     QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("UnidadMedida"),
                     QStringLiteral("Estado"), QStringLiteral("Version"), QStringLiteral("Descripcion"),
                     QStringLiteral("DescripcionAmpliada"), QStringLiteral("FechaEntrega")};
    QPointer<TfCCOMLDSO> f = Abrir();
    f->DesdeSolicitud->SetText(QStringLiteral("40"));
    f->HastaSolicitud->SetText(QStringLiteral("40"));
    f->DesdeFechaSolicitud->SetText(QStringLiteral("1/1/26"));
    f->HastaFechaSolicitud->SetText(QStringLiteral("12/3/26"));
    f->pbListarClick(f->pbListar);
    EXPECT_EQ(previsualizaciones, 1);
    // The header keeps the time of the request, so the expected text is built from date and time
    // together.
    const QString fecha = DateTimeToStr(EncodeDate(2026, 3, 12) + EncodeTime(10, 30, 0, 0));
    // Fatal on purpose: the checks below index the list and would read past its end if rows were
    // missing.
    ASSERT_EQ(filas.size(), 3) << filas.join(u'\n').toStdString();
    EXPECT_EQ(filas[0], QStringLiteral("NumeroSolicitud=40;NumeroCopias=1;Fecha=%1;CodigoOperario=3;Nombre=Taller 40;"
                                       "PlazoEntrega=Una semana;EstadoGlobal=Cursada;Observaciones=Urgente;RealizadoPor=5;"
                                       "NombreRealizadoPor=Ana;FechaRealizacion=%2;AprobadoPor=6;NombreAprobadoPor=Luis;"
                                       "FechaAprobacion=%3")
                            .arg(fecha, DateToStr(EncodeDate(2026, 3, 12)), DateToStr(EncodeDate(2026, 3, 14))));
    // The description holds the extended one on its next line; without it one line break stays.
    const QString entrega = DateToStr(EncodeDate(2026, 4, 1));
    EXPECT_EQ(filas[1], "  Linea=1;LineaMemo=0;LineaRegistro=1;CodigoArticulo=T1;Cantidad=2,5;UnidadMedida=UD;Estado=Aceptada;"
                        "Version=V1;Descripcion=Tornillo T1\r\nM6 x 20;DescripcionAmpliada=M6 x 20;FechaEntrega=" + entrega);
    EXPECT_EQ(filas[2], "  Linea=2;LineaMemo=0;LineaRegistro=3;CodigoArticulo=T3;Cantidad=2,5;UnidadMedida=UD;Estado=Aceptada;"
                        "Version=V1;Descripcion=Tornillo T3\r\n;DescripcionAmpliada=;FechaEntrega=" + entrega);
    // The mark has to be lowered after a run, because FormClose refuses to close the form while it
    // is set.
    EXPECT_FALSE(f->Listando);
    delete f.data();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ListadoSolicitudesCompra, SoloLasSolicitudesDeLaSeleccion)
{
    Solicitud(10, 3, QStringLiteral("2026-01-01"));
    // One minute before midnight on the last day of two of the selections below: a limit of
    // 30/6/26 has to cover that whole day, not just its first instant.
    Solicitud(11, 3, QStringLiteral("2026-06-30 23:59:00"));
    Solicitud(12, 9, QStringLiteral("2026-03-01"));   // outside the operators
    Solicitud(13, 3, QStringLiteral("2025-12-31"));   // outside the dates
    Solicitud(14, 4, QStringLiteral("2026-03-01"));
    Solicitud(20, 3, QStringLiteral("2026-03-01"));   // outside the numbers
    // One form serves all the cases, so a filter left over from one selection would spoil the
    // next.
    QPointer<TfCCOMLDSO> f = Abrir();
    const struct
    {
        const char *desde, *hasta, *desdeOperario, *hastaOperario, *desdeFecha, *hastaFecha;
        QStringList numeros;
    } casos[] = {
        {"10", "19", "3", "4", "1/1/26", "30/6/26", {"NumeroSolicitud=10", "NumeroSolicitud=11", "NumeroSolicitud=14"}},
        {"0", "999999999", "9", "9", "1/1/26", "31/12/26", {"NumeroSolicitud=12"}},
        {"11", "11", "0", "9999", "30/6/26", "30/6/26", {"NumeroSolicitud=11"}},
        {"13", "13", "0", "9999", "1/1/26", "31/12/26", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.desde);
        f->DesdeSolicitud->SetText(QLatin1String(c.desde));
        f->HastaSolicitud->SetText(QLatin1String(c.hasta));
        f->DesdeOperario->SetText(QLatin1String(c.desdeOperario));
        f->HastaOperario->SetText(QLatin1String(c.hastaOperario));
        f->DesdeFechaSolicitud->SetText(QLatin1String(c.desdeFecha));
        f->HastaFechaSolicitud->SetText(QLatin1String(c.hastaFecha));
        filas.clear();
        f->pbListarClick(f->pbListar);
        // The requests have no lines, so filas holds headers only. In the last case request 13 has
        // the right number but is dated 2025, and the list stays empty.
        EXPECT_EQ(filas, c.numeros);
    }
    // The filter goes when the listing ends.
    EXPECT_FALSE(f->Solicitud->Filtered());
    delete f.data();
}

TEST_F(ListadoSolicitudesCompra, UnaSeleccionIncorrectaNoLista)
{
    Solicitud(40, 3, QStringLiteral("2026-03-12"), {{1, "T1", ""}});
    const struct
    {
        // A pointer to member picks the box to spoil. Each case opens a new form, so the other
        // five boxes keep their valid defaults and exactly one message is due.
        TEdit *TfCCOMLDSO::*caja;
        // The texts probe different ways to be wrong: a letter O in place of a zero, SQL after a
        // number, an empty box, a decimal, a day that February lacks, and a real date in 1890 that
        // is refused all the same.
        const char *texto;
        const char *aviso;
    } casos[] = {
        {&TfCCOMLDSO::DesdeSolicitud, "4O", "A|¡El valor de Desde Solicitud es incorrecto! Repita por favor."},
        {&TfCCOMLDSO::HastaSolicitud, "40' OR 1=1", "A|¡El valor de Hasta Solicitud es incorrecto! Repita por favor."},
        {&TfCCOMLDSO::DesdeOperario, "", "A|¡El valor de Desde Operario es incorrecto! Repita por favor."},
        {&TfCCOMLDSO::HastaOperario, "1,5", "A|¡El valor de Hasta Operario es incorrecto! Repita por favor."},
        {&TfCCOMLDSO::DesdeFechaSolicitud, "31/2/26", "A|¡La fecha de Desde Fecha Solicitud es incorrecta! Repita por favor."},
        {&TfCCOMLDSO::HastaFechaSolicitud, "1/1/1890", "A|¡La fecha de Hasta Fecha Solicitud es incorrecta! Repita por favor."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        QPointer<TfCCOMLDSO> f = Abrir();
        (f->*c.caja)->SetText(QString::fromUtf8(c.texto));
        dialogos.clear();
        f->pbListarClick(f->pbListar);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)});
        delete f.data();
    }
    // The count runs over all the cases, so one check here covers every wrong selection.
    EXPECT_EQ(previsualizaciones, 0);

    // Without a format of the document type.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE TipoDocumento = 'Solicitud Material'"));
    QPointer<TfCCOMLDSO> f = Abrir();
    // The format of the other document type is still in the table, so -1 also shows that it is not
    // taken as a substitute.
    EXPECT_EQ(f->EditFormatoImpreso->currentIndex(), -1);
    dialogos.clear();
    f->pbListarClick(f->pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
    delete f.data();
    EXPECT_EQ(previsualizaciones, 0);
}

// The selection itself is valid, so the run passes the checks and ends for lack of rows. The
// message carries the mark I, where the checks give A, and Listando must be lowered on this early
// way out too.
TEST_F(ListadoSolicitudesCompra, SinSolicitudesNoHayDatosParaListar)
{
    QPointer<TfCCOMLDSO> f = Abrir();
    f->pbListarClick(f->pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No existen datos para listar")});
    EXPECT_EQ(previsualizaciones, 0);
    EXPECT_FALSE(f->Listando);
    delete f.data();
}

TEST_F(ListadoSolicitudesCompra, DocumentoEnUnArchivoPDF)
{
    Solicitud(40, 3, QStringLiteral("2026-03-12"), {{1, "T1", ""}});
    Solicitud(41, 3, QStringLiteral("2026-03-12"), {{1, "T1", ""}});
    const QString archivo = dir.filePath(QStringLiteral("Solicitud_Material_40.pdf"));
    QPointer<TfCCOMLDSO> f = Abrir();
    f->DesdeSolicitud->SetText(QStringLiteral("40"));
    f->HastaSolicitud->SetText(QStringLiteral("40"));
    // The prefix "PDF:" followed by a path sends the document to that file. The preview must be
    // unticked as well, which the count of 0 previews confirms.
    f->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    f->VisualizacionPrevia->SetChecked(false);
    f->pbListarClick(f->pbListar);
    EXPECT_EQ(previsualizaciones, 0);
    ASSERT_TRUE(QFile::exists(archivo));
    QProcess texto;
    // The final "-" makes pdftotext write to its standard output. The program has to be installed
    // where the test runs; if it cannot start, waitForFinished returns false and the test stops
    // there.
    texto.start(QStringLiteral("pdftotext"), {archivo, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished());
    // Collapsing the white space turns whatever gap the page leaves between the word and the
    // number into one blank, so that "SOLICITUD 40" can be searched for.
    const QString contenido = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    EXPECT_TRUE(contenido.contains(QStringLiteral("SOLICITUD 40"))) << contenido.toStdString();
    // Request 41 has the same day and operator as 40, so only the number limit keeps it out of the
    // file.
    EXPECT_FALSE(contenido.contains(QStringLiteral("41"))) << contenido.toStdString();
    delete f.data();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ListadoSolicitudesCompra, MientrasListaNoSeCierra)
{
    QPointer<TfCCOMLDSO> f = Abrir();
    f->Listando = true;
    TCloseAction accion = TCloseAction::caFree;
    f->FormClose(f, accion);
    EXPECT_EQ(accion, TCloseAction::caNone);
    f->Listando = false;
    // accion still holds caNone from the refused attempt, so finding caFree afterwards proves that
    // FormClose sets it and does not merely leave it alone.
    f->FormClose(f, accion);
    EXPECT_EQ(accion, TCloseAction::caFree);
    delete f.data();
}

} // namespace
