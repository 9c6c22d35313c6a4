// The non-conformity reports listing: its presets and defaults, its checks, the selection of
// reports by number and date, the row of each kind of document, the destination of scrapped
// pieces, and its shipped format printed into a PDF.
#include "OrdenFabricacionPrueba.h"

#include "ImpresosPrueba.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALILDNC.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each case starts from four reports, 57 to 60, whose documents are a receipt line, an inspection,
// an order operation and free text. The cases open the form with Abrir, then either read the rows
// through Generar or press the list button. The form belongs to the fixture, and both the next
// Abrir and TearDown delete it.
class ListadoNoConformidad : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that method, so it has
        // to be looked at here before more tables are built on an unprepared site.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("IMPRESO"), QStringLiteral("RESPDOC"), QStringLiteral("CLIENTE"), QStringLiteral("PROVEEDR"),
                            QStringLiteral("OPERARIO"), QStringLiteral("NOCONFM"), QStringLiteral("ARTICULO"), QStringLiteral("CTRLIMPR")});
        if (HasFatalFailure()) return;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        CrearImpresosPorDefecto(*nucleo);
        // Order 55 gets a version, and its operation 20 a process. Report 58 reaches both through
        // its inspection, while report 59 names operation 10 and shows the version with no
        // process.
        Ejecutar(QStringLiteral("UPDATE ORDEN SET Version = 'V2' WHERE Numero = 55"));
        Ejecutar(QStringLiteral("UPDATE OORDEN SET CodigoProceso = 'TORNO' WHERE NumeroOrden = 55 AND NumeroSecuencia = 20"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (4, 'Muebles O''Brien')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería O''Neil')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (2, 'Ana Pérez')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORN', 'Tornillo 4,5 mm'), ('PATA', 'Pata de mesa')"));
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (41, 7, '2025-04-30')"));
        // Inspection 3 points at operation 55/20, so a report that names II:3 can be followed on
        // to the order. The doubled apostrophes in these rows check that names such as O'Brien
        // come through whole.
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Cantidad, Estado) VALUES "
                                "(3, 'OF:55/20', 12.5, 'Terminado'), (5, '41/2', 2.5, 'Terminado')"));
        // The dates sit on the edges of the year: 59 is on the last day of 2024, and 60 is at
        // 23:00 on the last day of 2025, where a comparison with midnight would lose it.
        Ejecutar(QStringLiteral(
            "INSERT INTO NOCONFM (NumeroInforme, Fecha, Origen, NumeroDocumento, CodigoCuenta, CodigoArticulo, Cantidad, TipoNC, "
            "Situacion, Declarante, DestinoPiezas, OpAccCorrectora, Coste, DescripcionNC) VALUES "
            "(57, '2025-05-03', 'Proveedor', 'RE:41/2', 7, 'TORN', 12.5, 'Inutilidad', 'No Resuelto', 'Luis O''Hara', "
            "'Chatarra', 0, 100.5, 'Rosca dañada'), "
            "(58, '2025-06-10 10:30:00', 'Op.Interna', 'II:3', 4, 'MESA', 2.5, 'Retenida', 'Resuelto', '', '', 2, -181.5, ''), "
            "(59, '2024-12-31', 'Op.Interna', 'OF:55/10', 4, '', 0.25, 'Recuperable', 'No Resuelto', '', '', 0, 0, ''), "
            "(60, '2025-12-31 23:00:00', 'Interno', 'OT:pieza ''A''', 0, 'PATA', 1.5, 'Inutilidad', 'No Resuelto', '', "
            "'No Procede', 0, 0, '')"));
        // The presets are globals read when the form is built, so a value left by another case
        // would narrow the range of the next form.
        DesdeNumeroInformeInicial = HastaNumeroInformeInicial = 0;
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form is destroyed before the base class takes down what it set up. After a skipped
        // SetUp the pointer is still null and the delete does nothing.
        delete forma;
        forma = nullptr;
        DesdeNumeroInformeInicial = HastaNumeroInformeInicial = 0;
        OrdenFabricacion::TearDown();
    }

    TfCALILDNC *Abrir()
    {
        // Any preset must be set before this call, because the constructor takes it. Pointers to
        // the previous form or its boxes are dead afterwards.
        delete forma;
        forma = new TfCALILDNC(QCoreApplication::instance());
        return forma;
    }

    // Opens the listing on the year 2025 of all the reports.
    TfCALILDNC *AbrirEn2025()
    {
        Abrir();
        forma->DesdeFecha->setText(QStringLiteral("1/1/25"));
        forma->HastaFecha->setText(QStringLiteral("31/12/25"));
        return forma;
    }

    // Creates the temporary table from the form's own script, lets the form fill it and returns
    // one string per row, with the requested columns joined by a bar. Nothing is printed. The
    // values are read as text, so 12.5 comes back as 12,5.
    QStringList Generar(const QString &columnas)
    {
        TfGENELIMP motor(QCoreApplication::instance());
        // This has to be an EXPECT, since the ASSERT macros return without a value and do not
        // compile in a function that returns a list.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfCALILDNC::ScriptTemporal(), -1));
        forma->GenerarTemporal(motor);
        QStringList filas;
        for (motor.Temporal->First(); !motor.Temporal->Eof(); motor.Temporal->Next()) {
            QStringList valores;
            // The names are trimmed later, so the column list may have spaces after its commas.
            for (const QString &c : columnas.split(u','))
                valores << motor.Temporal->FieldByName(c.trimmed())->AsString();
            filas << valores.join(u'|');
        }
        return filas;
    }

    TfCALILDNC *forma = nullptr;
};

// Opens the form twice: the first form takes the preset report and day, and the second falls back
// to the defaults because the first one reset the numbers to zero.
TEST_F(ListadoNoConformidad, PresetsDeUnInformeSirvenUnaVez)
{
    DesdeNumeroInformeInicial = HastaNumeroInformeInicial = 57;
    DesdeFechaInicial = HastaFechaInicial = EncodeDate(2025, 5, 3);
    Abrir();
    // The expected text goes through DateToStr, so the comparison follows the date format in use.
    const QString fecha = DateToStr(EncodeDate(2025, 5, 3));
    EXPECT_EQ(forma->DesdeNumeroInforme->text() + u'|' + forma->HastaNumeroInforme->text() + u'|' + forma->DesdeFecha->text()
                  + u'|' + forma->HastaFecha->text(),
              QStringLiteral("57|57|") + fecha + u'|' + fecha);
    EXPECT_EQ(DesdeNumeroInformeInicial, 0);
    EXPECT_EQ(HastaNumeroInformeInicial, 0);
    EXPECT_EQ(forma->InformesSeleccionados(), QList<int>{57});
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("NOCONF"));
    EXPECT_TRUE(forma->VisualizacionPrevia->isChecked());

    Abrir();
    // Without presets the dates cover the whole current year, so the expected year comes from
    // today's date.
    const QString anio = QString::number(ObtenerAnioCorto(Date()));
    EXPECT_EQ(forma->DesdeNumeroInforme->text() + u'|' + forma->HastaNumeroInforme->text() + u'|' + forma->DesdeFecha->text()
                  + u'|' + forma->HastaFecha->text(),
              QStringLiteral("0|999999999|1/1/") + anio + QStringLiteral("|31/12/") + anio);
}

TEST_F(ListadoNoConformidad, LasCuatroCajasAdmitenUnaFechaDeDiezCaracteres)
{
    Abrir();
    // QLineEdit cuts text beyond its limit. With a limit of 8, 03/05/2025 would become 03/05/20
    // and quietly select another year.
    for (QLineEdit *e : {forma->DesdeNumeroInforme, forma->HastaNumeroInforme, forma->DesdeFecha, forma->HastaFecha})
        EXPECT_EQ(e->maxLength(), 10) << e->objectName().toStdString();
    forma->DesdeFecha->setText(QStringLiteral("03/05/2025"));
    forma->HastaFecha->setText(QStringLiteral("03/05/2025"));
    EXPECT_TRUE(forma->ValidacionOpcionesOK()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(forma->InformesSeleccionados(), QList<int>{57});
}

TEST_F(ListadoNoConformidad, SeleccionPorNumeroYFecha)
{
    // Report 59, of 31 December 2024, is one day too early, while 60 stays in although its time is
    // 23:00 on the closing day.
    AbrirEn2025();
    // The time of day of a report does not take it out of its day.
    EXPECT_EQ(forma->InformesSeleccionados(), (QList<int>{57, 58, 60}));
    forma->DesdeFecha->setText(QStringLiteral("1/1/24"));
    EXPECT_EQ(forma->InformesSeleccionados(), (QList<int>{57, 58, 59, 60}));
    forma->DesdeNumeroInforme->setText(QStringLiteral("58"));
    forma->HastaNumeroInforme->setText(QStringLiteral("59"));
    EXPECT_EQ(forma->InformesSeleccionados(), (QList<int>{58, 59}));
    // A lower bound above the upper one, or dates that exclude every report, give no row.
    forma->DesdeNumeroInforme->setText(QStringLiteral("60"));
    // The upper bound is still 59, so the range runs from 60 down to 59 and the table is created
    // but stays empty.
    EXPECT_TRUE(Generar(QStringLiteral("NumeroInforme")).isEmpty());
    // A new form brings back the full range of numbers, so in the next check only the dates can
    // exclude the reports.
    AbrirEn2025();
    forma->DesdeFecha->setText(QStringLiteral("1/1/30"));
    forma->HastaFecha->setText(QStringLiteral("31/12/30"));
    EXPECT_TRUE(Generar(QStringLiteral("NumeroInforme")).isEmpty());
}

TEST_F(ListadoNoConformidad, ComprobacionesAntesDeListar)
{
    // Each entry holds the object name of a box, a value it must refuse and the caption the
    // message must mention. 31/02/25 has the shape of a date but names a day that does not exist.
    const struct
    {
        const char *caja;
        const char *valor;
        const char *nombre;
    } casos[] = {{"DesdeNumeroInforme", "12a", "Desde Número Informe"},
                 {"HastaNumeroInforme", "9.5", "Hasta Número Informe"},
                 {"DesdeFecha", "31/02/25", "Desde Fecha"},
                 {"HastaFecha", "mañana", "Hasta Fecha"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caja);
        // A fresh form has valid defaults in the other boxes, so the single message can only come
        // from the box under check.
        Abrir();
        forma->findChild<QLineEdit *>(QString::fromLatin1(c.caja))->setText(QString::fromUtf8(c.valor));
        dialogos.clear();
        forma->pbListarClick(forma->pbListar);
        // Must be an ASSERT, because first() needs a list that is not empty.
        ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
        EXPECT_TRUE(dialogos.first().contains(QString::fromUtf8(c.nombre))) << dialogos.first().toStdString();
        EXPECT_FALSE(forma->Listando);
    }
    // With no format left for this kind of document the reopened form has nothing to choose, and
    // the ranges are valid, so the missing format is the only complaint.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE TipoDocumento = 'No Conformidad'"));
    Abrir();
    dialogos.clear();
    forma->pbListarClick(forma->pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
}

TEST_F(ListadoNoConformidad, FilaDeCadaClaseDeDocumento)
{
    AbrirEn2025();
    forma->DesdeFecha->setText(QStringLiteral("1/1/24"));
    const QStringList filas = Generar(QStringLiteral(
        "NumeroInforme, NumeroCopias, Cantidad, Origen, NumeroDocumento, DocumentoRelacionado, NumDocumento, LinDocumento, "
        "CodigoProveedor, CodigoArticulo, DescripcionArticulo, CodigoProceso, Version, CodigoCuenta, NombreCuenta, "
        "NombreOpAccCorrectora, Declarante, Coste"));
    EXPECT_EQ(filas, (QStringList{
                         QStringLiteral("57|1|12,5|Proveedor|RE:41/2||41|2|7|TORN|Tornillo 4,5 mm|||7|Tornillería O'Neil||Luis O'Hara|100,5"),
                         QStringLiteral("58|1|2,5|Op.Interna|II:3|OF:55/20|3||0|PATA|Pata de mesa|TORNO|V2|4|Muebles O'Brien|Ana Pérez||-181,5"),
                         QStringLiteral("59|1|0,25|Op.Interna|OF:55/10|OF:55/10|55|10|0|PATA|Pata de mesa||V2|4|Muebles O'Brien|||0"),
                         QStringLiteral("60|1|1,5|Interno|OT:pieza 'A'||pieza 'A'||0|PATA|Pata de mesa|||0||||0")}));
}

TEST_F(ListadoNoConformidad, DestinoDeLasPiezasYResponsable)
{
    AbrirEn2025();
    const QStringList filas = Generar(QStringLiteral("NumeroInforme, ObservacionesAdicionales"));
    ASSERT_EQ(filas.size(), 3);
    // The %1 stands for the mark before Chatarra: x when it is the report's destination, a dash
    // otherwise.
    const QString lista = QStringLiteral("DESTINO DE LAS PIEZAS:\r\n\r\n- Sin Determinar\r\n%1 Chatarra\r\n- Enviar a Cliente\r\n"
                                         "- Enviar a Proveedor\r\n- Muestra");
    EXPECT_EQ(filas[0], QStringLiteral("57|") + lista.arg(QStringLiteral("x")));
    // Report 58 has no destination but has operator 2 for its corrective action, so the same
    // column carries the code and name of that operator instead of the list.
    EXPECT_EQ(filas[1], QStringLiteral("58|RESPONSABLE DE LA ACCION CORRECTORA: \r\n2 - Ana Pérez"));
    // A destination outside the list ticks nothing.
    EXPECT_EQ(filas[2], QStringLiteral("60|") + lista.arg(QStringLiteral("-")));
}

TEST_F(ListadoNoConformidad, FormatoSuministradoSoloImprimeColumnasDelListado)
{
    const QSet<QString> cabecera = ColumnasScript(TfCALILDNC::ScriptTemporal());
    // A set drops repeated names, so these are 50 different columns. Adding or removing one in the
    // script means changing this number.
    EXPECT_EQ(cabecera.size(), 50);
    EXPECT_TRUE(TfCALILDNC::ScriptTemporal().contains(QStringLiteral("/C/2/NumeroCopias/ftSmallInt/0/")));
    const QString texto =
        Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = 'No Conformidad'")).join(QStringLiteral("\r\n"));
    // Without this check and the one on the fields, an empty format would let the loop below pass
    // without comparing anything.
    ASSERT_FALSE(texto.isEmpty());
    const QStringList campos = CamposFormato(texto);
    ASSERT_FALSE(campos.isEmpty());
    // The check goes one way: the format may leave columns of the listing unused, but may not name
    // one that the table lacks.
    for (const QString &campo : campos) EXPECT_TRUE(cabecera.contains(campo)) << campo.toStdString();
}

TEST_F(ListadoNoConformidad, ImprimeConElFormatoSuministrado)
{
    AbrirEn2025();
    // Leaves reports 57 and 58, one for a receipt and one for an inspection, and the texts looked
    // for below come from both.
    forma->HastaNumeroInforme->setText(QStringLiteral("58"));
    const QString archivo = dir.filePath(QStringLiteral("noconformidad.pdf"));
    // The PDF: prefix followed by a path sends the output to that file. The preview has to be
    // switched off as well, because the form opens with it ticked.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(forma->Listando);
    // Stops here when nothing was written, since the text can only be extracted from an existing
    // file.
    ASSERT_TRUE(QFile::exists(archivo));
    const QString texto = TextoPdf(archivo);
    for (const char *esperado : {"INFORME DE NO CONFORMIDAD", "RE:41/2", "Tornillería O'Neil", "Rosca dañada", "x Chatarra", "II:3",
                                 "OF:55/20", "TORNO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
}

} // namespace
