// The movement document listing: its opening and default selection, the checks of the
// selection, the rows it hands the print engine (one document per movement, the type's name
// and the account's name by type) and the document written as a PDF file.
#include "AlmacenPrueba.h"

#include "warehouse/ALMALDMO.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "tests/support/CamposFormatoPrueba.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>

namespace {

// A format of warehouse movements: the movement, its type's name, the account's name and the
// copies.
const char *const kFormatoMovimiento = "[CABECERA]\r\nFont=Arial;10;Negro;\r\n"
                                       "Text=10;10;30;MOVIMIENTO\r\nCamp=45;10;30;NumeroMovimiento\r\n"
                                       "Camp=10;20;150;DescripcionMovimiento\r\nCamp=10;30;150;NombreCuenta\r\n"
                                       "Camp=10;40;150;DescripcionArticulo\r\n";

// Fills a warehouse with six movements, 57 to 62, and three print formats, and hooks the preview
// of the print engine so that the rows it would show end up in filas and horas. A test opens the
// form, sets its boxes through Listar and then reads those rows, the messages in dialogos and the
// number of previews. The form runs its real click handler against the database.
class ListadoMovimientos : public Almacen
{
protected:
    void SetUp() override
    {
        Almacen::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed base has to
        // be noticed here before nucleo is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The assertion leaves SetUp at the first table that does not open, so the inserts below
        // run only after all five have opened.
        for (const char *t : {"MOVIMTO", "CLIENTE", "PROVEEDR", "IMPRESO", "CTRLIMPR"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        // MA2 goes in before MA1 so that choosing the first by code and choosing the first
        // inserted give different answers. PP1 belongs to another document type and must stay out
        // of the list.
        Formato(QStringLiteral("MA2"), QStringLiteral("Movimiento Almacen"));
        Formato(QStringLiteral("MA1"), QStringLiteral("Movimiento Almacen"));
        Formato(QStringLiteral("PP1"), QStringLiteral("Pedido Proveedor"));
        // The code with an apostrophe, doubled here for SQL, shows whether the listing quotes
        // article codes properly.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO', 'Tornillo M8'), "
                                "('O''BRIEN', 'Pieza con apóstrofo')"));
        // Supplier and customer share code 70 under different names, so a name looked up in the
        // wrong table shows in the result.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (70, 'Forjas del Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (70, 'Ferretería Central')"));
        // Each movement covers its own case: 57 a purchase, 58 an internal entry, 59 a sale with a
        // quoted article code, 60 neither article nor account, 61 an account without a row and 62
        // a long type name.
        Movimiento(57, "TORNILLO", "EC", 70, "V1");
        Movimiento(58, "TORNILLO", "EI", 70, "V1");
        Movimiento(59, "O'BRIEN", "SV", 70, "VERSION-LARGA");
        Movimiento(60, "", "R", 0, "");
        Movimiento(61, "TORNILLO", "SDC", 99, "");  // a supplier without its row
        Movimiento(62, "TORNILLO", "EEX", 70, "");
        // The hook is static and the lambda holds this fixture, so it must be cleared in TearDown
        // or it would outlive the object it points to.
        TfGENELIMP::AlPrevisualizar() = [this](TfGENELIMP &e) { Capturar(e); };
        // Drops any message raised while the data was prepared; the tests compare this list
        // exactly.
        dialogos.clear();
    }
    void TearDown() override
    {
        TfGENELIMP::AlPrevisualizar() = nullptr;
        Almacen::TearDown();
    }

    // The formats share their instructions and differ only in code, description and document type,
    // so the type alone decides which of them the form offers.
    void Formato(const QString &codigo, const QString &tipo)
    {
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", ") + Entrecomillar(QStringLiteral("Formato ") + codigo)
                 + QStringLiteral(", ") + Entrecomillar(tipo) + QStringLiteral(", 'A4', ")
                 + Entrecomillar(QString::fromUtf8(kFormatoMovimiento)) + u')');
    }

    void Movimiento(int numero, const char *articulo, const char *tipo, int cuenta, const char *version)
    {
        // Each arg call fills the lowest markers left: the number takes %1, the article and the
        // type together %2 and %3, the account %4 and the version %5. Changing the order of the
        // calls moves values to other columns. The hour is stored on 1899-12-30, day zero of
        // TDateTime, so 10:30 reads back as the bare fraction 0.4375.
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta, "
                                "CodigoAlmacen, Cantidad, Precio, Importe, NumeroDocumento, LineaDocumento, Version, "
                                "Observaciones) VALUES (%1, %2, '2026-03-12', '1899-12-30 10:30:00', '%3', %4, 'AL1', 2.5, 4, 10, "
                                "4, 1, %5, 'Nota del movimiento')")
                     .arg(numero)
                     .arg(Entrecomillar(QString::fromUtf8(articulo)), QLatin1String(tipo))
                     .arg(cuenta)
                     .arg(Entrecomillar(QString::fromLatin1(version))));
    }

    // The rows the engine received, each as "field=value" of the chosen columns.
    void Capturar(TfGENELIMP &e)
    {
        // Counts calls and not rows: a listing of five movements adds one.
        ++previsualizaciones;
        // Runs while the engine still holds its table and copies the values out, since the tests
        // look at them after the listing has returned. The cursor is left at the end.
        for (e.Temporal->First(); !e.Temporal->Eof(); e.Temporal->Next()) {
            QStringList fila;
            for (const QString &c : columnas) fila << c + u'=' + e.Temporal->FieldByName(c)->AsString();
            filas << fila.join(u';');
            // The hour is kept as a value beside the text columns so that it can be compared with
            // a tolerance.
            horas << e.Temporal->FieldByName(QStringLiteral("Hora"))->AsDateTime();
        }
    }

    TfALMALDMO *Abrir()
    {
        // The application is the parent, so closing a test does not destroy the form. Each test
        // deletes it, before the fixture that its preview hook refers to is gone.
        auto *f = new TfALMALDMO(QCoreApplication::instance());
        f->setObjectName(QStringLiteral("fALMALDMO"));
        return f;
    }

    void Listar(TfALMALDMO *f, const QString &desde, const QString &hasta)
    {
        f->DesdeMovimiento->SetText(desde);
        f->HastaMovimiento->SetText(hasta);
        // Only filas is emptied. The messages, the hours and the preview count go on adding up, so
        // a test with several listings clears dialogos itself.
        filas.clear();
        f->pbListarClick(f->pbListar);
    }

    // The text of a PDF file.
    static QString TextoPDF(const QString &archivo)
    {
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {archivo, QStringLiteral("-")});
        // The marker text matches none of the expected words, so a missing tool shows in the
        // failure message instead of looking like an empty page.
        if (!texto.waitForFinished()) return QStringLiteral("<pdftotext>");
        // Runs of spaces and line breaks become one space, so a phrase is found even when the page
        // breaks it over two lines.
        return QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    }

    // The columns Capturar joins for each row. A test that needs others assigns them before it
    // lists, because the hook reads them during the listing.
    QStringList columnas = {QStringLiteral("NumeroMovimiento")};
    QStringList filas;
    QList<TDateTime> horas;
    int previsualizaciones = 0;
};

TEST_F(ListadoMovimientos, AperturaConElPrimerFormatoDelTipo)
{
    QPointer<TfALMALDMO> f = Abrir();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Listado de Documento de Movimientos de Almacén"));
    // The first format of the type in code order; the purchase-order one is not offered.
    EXPECT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("MA1"));
    EXPECT_EQ(f->EditFormatoImpreso->count(), 2);
    EXPECT_EQ(f->DesdeArticulo->Text(), QString());
    // Thirty letters z fill the box to its limit, which puts the default upper bound after
    // ordinary article codes.
    EXPECT_EQ(f->HastaArticulo->Text(), QString(30, u'z'));
    EXPECT_EQ(f->DesdeMovimiento->Text(), QStringLiteral("0"));
    EXPECT_EQ(f->HastaMovimiento->Text(), QStringLiteral("999999999"));
    EXPECT_EQ(f->NumeroCopias->Text(), QStringLiteral("1"));
    for (const TEdit *caja : {f->DesdeArticulo, f->HastaArticulo}) EXPECT_EQ(caja->MaxLength(), 30);
    // Nine characters are just enough for the default upper number, 999999999.
    for (const TEdit *caja : {f->DesdeMovimiento, f->HastaMovimiento, f->NumeroCopias}) EXPECT_EQ(caja->MaxLength(), 9);
    EXPECT_TRUE(f->VisualizacionPrevia->Checked());
    EXPECT_EQ(f->pbListar->toolTip(), QStringLiteral("Listar por impresora o visualizar en pantalla"));
    EXPECT_EQ(f->pbSalir->toolTip(), QStringLiteral("Salir sin listar"));
    EXPECT_FALSE(f->Listando);
    // Callers reach the number boxes by name.
    QObject *desde = f->findChild<QObject *>(QStringLiteral("DesdeMovimiento"));
    ASSERT_NE(desde, nullptr);
    // Goes through the Qt property system, as a caller that knows only the object's name would,
    // and must reach the same text the typed member returns.
    desde->setProperty("text", QStringLiteral("57"));
    EXPECT_EQ(f->DesdeMovimiento->Text(), QStringLiteral("57"));
    // The form's height ends with its status bar.
    EXPECT_LE(f->StatusBar1->geometry().bottom(), f->height());
    // The form is deleted before the messages are checked, so one raised by its destruction would
    // count too.
    delete f.data();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ListadoMovimientos, UnDocumentoPorMovimientoConElNombreDeSuCuenta)
{
    columnas = {QStringLiteral("NumeroMovimiento"), QStringLiteral("NumeroCopias"),  QStringLiteral("CodigoArticulo"),
                QStringLiteral("DescripcionArticulo"), QStringLiteral("TipoMovimiento"), QStringLiteral("DescripcionMovimiento"),
                QStringLiteral("CodigoCuenta"),     QStringLiteral("NombreCuenta"),  QStringLiteral("Cantidad"),
                QStringLiteral("Version"),          QStringLiteral("Observaciones")};
    QPointer<TfALMALDMO> f = Abrir();
    // Two copies must appear as the value 2 in the NumeroCopias column of each row, not as
    // repeated rows.
    f->NumeroCopias->SetText(QStringLiteral("2"));
    // 62 falls outside the range, so five rows are expected, in the order of their numbers.
    Listar(f, QStringLiteral("57"), QStringLiteral("61"));
    // The five documents go to the engine in a single call.
    EXPECT_EQ(previsualizaciones, 1);
    // The shared ending of the rows with version V1; the others spell out their own. Quantities
    // are text with a decimal comma, so 2.5 reads 2,5.
    const QString comun = QStringLiteral(";Cantidad=2,5;Version=V1;Observaciones=Nota del movimiento");
    EXPECT_EQ(filas,
              (QStringList{
                  "NumeroMovimiento=57;NumeroCopias=2;CodigoArticulo=TORNILLO;DescripcionArticulo=Tornillo M8;TipoMovimiento=EC;"
                  "DescripcionMovimiento=Entrada por Compra a Proveedor;CodigoCuenta=70;NombreCuenta=Forjas del Norte" + comun,
                  // An internal movement names no account, whoever has its code.
                  "NumeroMovimiento=58;NumeroCopias=2;CodigoArticulo=TORNILLO;DescripcionArticulo=Tornillo M8;TipoMovimiento=EI;"
                  "DescripcionMovimiento=Entrada Interna;CodigoCuenta=70;NombreCuenta=" + comun,
                  // A sale names the customer.
                  QStringLiteral("NumeroMovimiento=59;NumeroCopias=2;CodigoArticulo=O'BRIEN;DescripcionArticulo=Pieza con apóstrofo;"
                                 "TipoMovimiento=SV;DescripcionMovimiento=Salida por Venta a Cliente;CodigoCuenta=70;"
                                 "NombreCuenta=Ferretería Central;Cantidad=2,5;Version=VERSION-LARGA;"
                                 "Observaciones=Nota del movimiento"),
                  // The default article range admits a movement without article.
                  "NumeroMovimiento=60;NumeroCopias=2;CodigoArticulo=;DescripcionArticulo=;TipoMovimiento=R;"
                  "DescripcionMovimiento=Regularización;CodigoCuenta=0;NombreCuenta=;Cantidad=2,5;Version=;"
                  "Observaciones=Nota del movimiento",
                  "NumeroMovimiento=61;NumeroCopias=2;CodigoArticulo=TORNILLO;DescripcionArticulo=Tornillo M8;TipoMovimiento=SDC;"
                  "DescripcionMovimiento=Salida por Devolución de Compra;CodigoCuenta=99;NombreCuenta=;Cantidad=2,5;Version=;"
                  "Observaciones=Nota del movimiento"}));
    // Both must be back at rest after a listing: a flag left on would block the next one, and a
    // text left behind would stay in the status bar.
    EXPECT_FALSE(f->Listando);
    EXPECT_EQ(f->StatusBar1->SimpleText(), QString());
    delete f.data();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ListadoMovimientos, LasDemasColumnasSonLasDelMovimiento)
{
    // The four stocks and the average price all differ (12.5, 7, 2, 1 and 3.25), so two columns
    // exchanged would be noticed. The lot holds an apostrophe to see it come through unchanged.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET NumeroLote = 'L''7', FechaCaducidad = '2027-01-31', StockArticulo = 12.5, "
                            "StockAlmacen = 7, StockLote = 2, StockVersion = 1, PrecioMedio = 3.25, Ubicacion = 'P1-A' "
                            "WHERE Numero = 57"));
    columnas = {QStringLiteral("Fecha"),          QStringLiteral("CodigoAlmacen"),
                QStringLiteral("Precio"),         QStringLiteral("Importe"),       QStringLiteral("NumeroDocumento"),
                QStringLiteral("LineaDocumento"), QStringLiteral("NumeroLote"),    QStringLiteral("FechaCaducidad"),
                QStringLiteral("StockArticulo"),  QStringLiteral("StockAlmacen"),  QStringLiteral("StockLote"),
                QStringLiteral("StockVersion"),   QStringLiteral("PrecioMedio"),   QStringLiteral("Ubicacion")};
    QPointer<TfALMALDMO> f = Abrir();
    Listar(f, QStringLiteral("57"), QStringLiteral("57"));
    ASSERT_EQ(filas.size(), 1);
    // The expected dates are formatted with DateToStr so that the comparison does not depend on a
    // date pattern written here.
    EXPECT_EQ(filas[0], QStringLiteral("Fecha=%1;CodigoAlmacen=AL1;Precio=4;Importe=10;NumeroDocumento=4;"
                                       "LineaDocumento=1;NumeroLote=L'7;FechaCaducidad=%2;StockArticulo=12,5;StockAlmacen=7;"
                                       "StockLote=2;StockVersion=1;PrecioMedio=3,25;Ubicacion=P1-A")
                            .arg(DateToStr(EncodeDate(2026, 3, 12)), DateToStr(EncodeDate(2027, 1, 31))));
    ASSERT_EQ(horas.size(), 1);
    // 10:30 is 0.4375 of a day. The tolerance of 1e-9 days is less than a tenth of a millisecond
    // and only absorbs rounding.
    EXPECT_NEAR(horas[0], EncodeTime(10, 30, 0, 0), 1e-9);
    delete f.data();
}

TEST_F(ListadoMovimientos, SoloLosMovimientosDeLosRangos)
{
    QPointer<TfALMALDMO> f = Abrir();
    // The bounds are inclusive: 58 to 59 gives both. From T to U takes the four movements of
    // TORNILLO and leaves out O'BRIEN and the empty code, which sort before T. The range -5 to 56
    // is accepted as numbers but ends just below the first movement.
    const struct
    {
        const char *desde, *hasta, *desdeArticulo, *hastaArticulo;
        QStringList numeros;
    } casos[] = {
        {"57", "57", "", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", {"NumeroMovimiento=57"}},
        {"58", "59", "", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", {"NumeroMovimiento=58", "NumeroMovimiento=59"}},
        {"0", "999999999", "O'BRIEN", "O'BRIEN", {"NumeroMovimiento=59"}},
        {"0", "999999999", "T", "U", {"NumeroMovimiento=57", "NumeroMovimiento=58", "NumeroMovimiento=61",
          "NumeroMovimiento=62"}},
        // Quotes in the bounds stay inside their literals.
        {"0", "999999999", "' OR ''='", "' OR ''='", {}},
        {"-5", "56", "", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", {}},
    };
    // One form serves all the cases, so a listing that left state behind would spoil the next one.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " " + c.desdeArticulo);
        f->DesdeArticulo->SetText(QString::fromUtf8(c.desdeArticulo));
        f->HastaArticulo->SetText(QString::fromUtf8(c.hastaArticulo));
        dialogos.clear();
        Listar(f, QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta));
        EXPECT_EQ(filas, c.numeros);
        // An empty selection is told with exactly one information message, and a selection with
        // rows raises none.
        EXPECT_EQ(dialogos, c.numeros.isEmpty() ? QStringList{QStringLiteral("I|No existen datos para listar")} : QStringList());
    }
    // The numbers are compared as the boxes hold them, between quotes.
    f->DesdeMovimiento->SetText(QStringLiteral("57"));
    f->HastaMovimiento->SetText(QStringLiteral("58"));
    // SentenciaMovimientos reads the boxes at the time of the call, so no listing is needed. The
    // fragment is matched to the space, including the double ones before AND.
    EXPECT_TRUE(f->SentenciaMovimientos().contains(QStringLiteral("WHERE M.Numero >= '57'  AND M.Numero <= '58'  AND ")));
    delete f.data();
}

TEST_F(ListadoMovimientos, UnaSeleccionIncorrectaNoLista)
{
    const struct
    {
        // A pointer to member lets the table say which box gets the bad text, while the other
        // boxes keep their opening values.
        TEdit *TfALMALDMO::*caja;
        const char *texto;
        const char *aviso;
    } casos[] = {
        {&TfALMALDMO::NumeroCopias, "x", "A|¡El valor de Numero Copias es incorrecto! Repita por favor."},
        {&TfALMALDMO::NumeroCopias, "1,5", "A|¡El valor de Numero Copias es incorrecto! Repita por favor."},
        {&TfALMALDMO::NumeroCopias, "", "A|¡El valor de Numero Copias es incorrecto! Repita por favor."},
        {&TfALMALDMO::DesdeMovimiento, "57' OR '1'='1", "A|¡El valor de Desde Movimiento es incorrecto! Repita por favor."},
        {&TfALMALDMO::HastaMovimiento, "5 7", "A|¡El valor de Hasta Movimiento es incorrecto! Repita por favor."},
        {&TfALMALDMO::HastaMovimiento, "5e1", "A|¡El valor de Hasta Movimiento es incorrecto! Repita por favor."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // A new form for each case, so that the bad value of the previous one cannot cause the
        // warning.
        QPointer<TfALMALDMO> f = Abrir();
        (f->*c.caja)->SetText(QString::fromUtf8(c.texto));
        dialogos.clear();
        f->pbListarClick(f->pbListar);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)});
        // A refused selection must leave the form free to list again and to close.
        EXPECT_FALSE(f->Listando);
        delete f.data();
    }
    // The first failing box is the only one told.
    QPointer<TfALMALDMO> f = Abrir();
    // Both boxes are wrong and the warning names Desde Movimiento, which fixes the order of the
    // checks: the range comes before the copies.
    f->DesdeMovimiento->SetText(QStringLiteral("a"));
    f->NumeroCopias->SetText(QStringLiteral("b"));
    dialogos.clear();
    f->pbListarClick(f->pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El valor de Desde Movimiento es incorrecto! Repita por favor.")});
    delete f.data();
    EXPECT_EQ(previsualizaciones, 0);

    // Without a format of the document type.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE TipoDocumento = 'Movimiento Almacen'"));
    // The formats are read when the form opens, so a new form is needed to see them gone; with
    // none left, nothing is selected.
    f = Abrir();
    EXPECT_EQ(f->EditFormatoImpreso->currentIndex(), -1);
    // The copies are wrong as well, yet only the missing format is told: that check comes first.
    f->NumeroCopias->SetText(QStringLiteral("x"));
    dialogos.clear();
    f->pbListarClick(f->pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
    delete f.data();
    EXPECT_EQ(previsualizaciones, 0);
}

TEST_F(ListadoMovimientos, DocumentoEnUnArchivoPDF)
{
    // The words that must be absent matter as much as the others: they show that no neighbouring
    // movement got in and that no name came from the wrong account table.
    const struct
    {
        const char *numero;
        QStringList contiene, noContiene;
    } casos[] = {
        {"57",
         {"MOVIMIENTO", "57", "Entrada por Compra a Proveedor", "Forjas del Norte", "Tornillo M8"},
         {"58", "Entrada Interna", "Ferretería"}},
        {"58", {"MOVIMIENTO", "58", "Entrada Interna", "Tornillo M8"}, {"57", "Forjas del Norte", "Ferretería Central"}},
        // The longest type names print whole.
        {"62", {"Entrada por Operaciones en el Exterior", "Forjas del Norte"}, {"57", "58"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        const QString archivo = dir.filePath(QStringLiteral("Movimiento_%1.pdf").arg(QLatin1String(c.numero)));
        QPointer<TfALMALDMO> f = Abrir();
        // The PDF: prefix followed by a path sends the job to that file.
        f->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
        // The preview is on when the form opens. With it on, the job would go to the hook and not
        // to the file.
        f->VisualizacionPrevia->SetChecked(false);
        Listar(f, QLatin1String(c.numero), QLatin1String(c.numero));
        delete f.data();
        EXPECT_EQ(previsualizaciones, 0);
        // Stops here when there is no file, since the PDF tools below have nothing to read without
        // it.
        ASSERT_TRUE(QFile::exists(archivo));
        // One movement, one document of one page.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {archivo});
        ASSERT_TRUE(info.waitForFinished());
        // The blank required after the 1 keeps 10 or 12 pages from matching.
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\s"))));
        const QString texto = TextoPDF(archivo);
        for (const QString &t : c.contiene) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << " in " << texto.toStdString();
        for (const QString &t : c.noContiene) EXPECT_FALSE(texto.contains(t)) << t.toStdString() << " in " << texto.toStdString();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ListadoMovimientos, SinMovimientosNoSeImprimeNada)
{
    const QString archivo = dir.filePath(QStringLiteral("Vacio.pdf"));
    QPointer<TfALMALDMO> f = Abrir();
    f->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    // The movements end at 62, so this range is valid but empty. Both ways out are watched: the
    // preview is still on and a PDF file is named as the printer.
    Listar(f, QStringLiteral("100"), QStringLiteral("200"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No existen datos para listar")});
    EXPECT_EQ(previsualizaciones, 0);
    EXPECT_FALSE(QFile::exists(archivo));
    // The early way out for an empty selection must release the flag too.
    EXPECT_FALSE(f->Listando);
    delete f.data();
}

TEST_F(ListadoMovimientos, MientrasListaNiListaOtraVezNiSeCierra)
{
    QPointer<TfALMALDMO> f = Abrir();
    // Set by hand to stand for a listing under way, since a real one has finished by the time the
    // click returns.
    f->Listando = true;
    Listar(f, QStringLiteral("57"), QStringLiteral("57"));
    EXPECT_EQ(previsualizaciones, 0);
    // The refused click must leave the flag alone: it belongs to the listing that is running, and
    // clearing it would let the form close under it.
    EXPECT_TRUE(f->Listando);
    // Starts as caFree so that the caNone below can only come from FormClose.
    TCloseAction accion = TCloseAction::caFree;
    f->FormClose(f, accion);
    EXPECT_EQ(accion, TCloseAction::caNone);
    f->Listando = false;
    // The action enters as caNone from the previous call, so FormClose has to set caFree itself
    // and not just leave what it was given.
    f->FormClose(f, accion);
    EXPECT_EQ(accion, TCloseAction::caFree);
    delete f.data();
}

} // namespace

namespace {

// The shipped format of movements: a fresh company gets it, it prints only columns of the
// listing's table, and a supplier movement prints whole into a PDF file.
TEST_F(ListadoMovimientos, FormatoDeFabricaDelDocumentoDeMovimiento)
{
    // Removes the formats of SetUp, as the default ones are meant for a company without any, and
    // so that MOVALM is the only one the form can pick.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    CrearImpresosPorDefecto(*nucleo);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Movimiento Almacen'")),
              QStringList{QStringLiteral("MOVALM")});
    const QString formato =
        Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = 'MOVALM'")).join(QStringLiteral("\r\n"));
    // Compares the columns the format names with those of the listing's own table definition;
    // ajenos collects the ones the table lacks.
    const CamposFormato revision = RevisarCamposFormato(formato, TfALMALDMO::DefinicionTablaTemporal(), QString());
    EXPECT_TRUE(revision.ajenos.isEmpty()) << revision.ajenos.join(u'\n').toStdString();
    // A format in which no field was recognised would also have no foreign ones, so a minimum is
    // asked for.
    EXPECT_GE(revision.campos, 15);
    // The name must stand between semicolons or close its line, so PrecioMedio does not pass for
    // Precio, nor FechaCaducidad for Fecha.
    for (const char *columna : {"NumeroMovimiento", "DescripcionMovimiento", "Fecha", "CodigoArticulo", "DescripcionArticulo",
                                "Cantidad", "Precio", "Importe", "NombreCuenta"})
        EXPECT_TRUE(formato.contains(QLatin1Char(';') + QLatin1String(columna) + QLatin1Char(';'))
                    || formato.contains(QLatin1Char(';') + QLatin1String(columna) + QStringLiteral("\r\n")))
            << columna;

    // The company name is a global that other tests share. It is put back before the next
    // assertion that can leave the test, so a failure there does not pass the changed name on.
    const QString nombreAnterior = NombreEmpresaActual;
    NombreEmpresaActual = QStringLiteral("Almacenes Sur S.A.");
    const QString archivo = dir.filePath(QStringLiteral("MovimientoDeFabrica.pdf"));
    QPointer<TfALMALDMO> f = Abrir();
    EXPECT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("MOVALM"));
    f->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    f->VisualizacionPrevia->SetChecked(false);
    Listar(f, QStringLiteral("57"), QStringLiteral("57"));
    delete f.data();
    NombreEmpresaActual = nombreAnterior;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(archivo));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {archivo});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\s"))));
    const QString texto = TextoPDF(archivo);
    // The shipped format fixes the decimals of each column: the quantity 2.5 prints as 2,50, the
    // price 4 as 4,0000 and the amount 10 as 10,00.
    for (const char *t : {"Almacenes Sur S.A.", "MOVIMIENTO DE ALMACÉN", "57", "12/03/2026", "10:30", "Entrada por Compra a Proveedor",
                          "Forjas del Norte", "TORNILLO", "Tornillo M8", "AL1", "2,50", "4,0000", "10,00", "V1",
                          "Nota del movimiento"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << " in " << texto.toStdString();
    // The customer of the same code is not the supplier's movement's account.
    EXPECT_FALSE(texto.contains(QStringLiteral("Ferretería Central"))) << texto.toStdString();
    // The printed document beside the pictures of the forms, when they are kept.
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        // The result of the tool is not looked at, so a machine without it still passes. The
        // single-file option writes one picture with no page number in its name.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                       QStringLiteral("-singlefile"), archivo,
                                                       carpeta + QStringLiteral("/movimiento_de_fabrica_pdf")});
    }
}

} // namespace
