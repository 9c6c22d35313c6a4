// The inspection reports listing: its presets and defaults, its checks, the selection of
// reports by number or by document, the origin of each kind of document reference, the report
// lines with their plan lines, and its shipped formats printed into a PDF.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "ImpresosPrueba.h"
#include "platform/db/Field.h"
#include "production/CALILINS.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Seeds one report per kind of document reference and drives the form through Abrir.
// InformesSeleccionados checks which reports are chosen, Generar checks the rows built from them,
// and pbListarClick runs the whole path to the PDF. Report numbers 1 to 6 are used as expected
// values throughout, so new seed rows need care.
class ListadoInspecciones : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The base fixture must be up first, since these tables are created on its database. The
        // failure check that follows is needed because a fatal assertion in the helper returns
        // only from the helper.
        CrearTablasEmpresa({QStringLiteral("IMPRESO"), QStringLiteral("RESPDOC"), QStringLiteral("CLIENTE"), QStringLiteral("LGCNTROL"),
                            QStringLiteral("ORDENF"), QStringLiteral("UDADINT"), QStringLiteral("UDADCOM"), QStringLiteral("UDADEXT"),
                            QStringLiteral("PEDIDOC"), QStringLiteral("CTRLIMPR"), QStringLiteral("ARTICULO")});
        if (HasFatalFailure()) return;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        CrearImpresosPorDefecto(*nucleo);
        // Completes order 55 of the base fixture with a client, a version and a date, so that
        // reports on its operations have origin data to show.
        Ejecutar(QStringLiteral("UPDATE ORDEN SET CodigoCliente = 4, Version = 'V2', FechaEntrega = '2024-02-01' WHERE Numero = 55"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (4, 'Muebles O''Brien')"));
        // Each report has its own kind of reference: operations of order 55, an order 550 that has
        // no row, the unit kinds UC and UI of order 9, and a bare receipt number. The quantities
        // all differ, so a row that takes another report's data stands out.
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, CodigoGama, Cantidad, Estado) VALUES "
                                "(1, 'OF:55/20', 'G1', 12.5, 'Terminado'), (2, 'OF:550/10', 'G1', 2.5, 'Pendiente'), "
                                "(3, 'OF:55/10', 'G1', 20.5, 'Pendiente'), (4, 'UC:9/3', '', 4.5, 'Pendiente'), "
                                "(5, '41', '', 100.5, 'Pendiente'), (6, 'UI:9/1', '', 1.5, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LINSPECC (NumeroInforme, Linea, LineaGamaControl, Descripcion, ValorMinimo, ValorMaximo, "
                                "Estado) VALUES (1, 1, 1, 'Diámetro', '9,5', '10,5', 'Aceptado'), "
                                "(1, 2, 7, 'Color', '', '', 'Aceptado')"));
        Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Especificacion, Instrumento) VALUES ('G1', 1, '10 ± 0,5', 'Calibre')"));
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, CodigoCliente, CodigoArticulo) VALUES (9, 4, 'ARMARIO')"));
        // This unit has its own article and supplier, while the UDADINT one below has neither.
        // That difference decides where reports 4 and 6 take their article and account from.
        Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, CodigoProveedor) VALUES (9, 3, 'BISAGRA', 7)"));
        Ejecutar(QStringLiteral("INSERT INTO UDADINT (NumeroOrden, Unidad) VALUES (9, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (41, 7, '2024-03-01')"));
        // Two lines in the same receipt, because report 5 names the receipt without saying which
        // line.
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, NumeroLote) VALUES (41, 1, 'TORN', 'L-9'), "
                                "(41, 2, 'ARAN', '')"));
        // The presets are globals and would otherwise carry over from another test into the first
        // form opened here.
        InformeDesdeListado.clear();
        InformeHastaListado.clear();
        DocumentoDesdeListado.clear();
        DocumentoHastaListado.clear();
        TipoInformeListado.clear();
        dialogos.clear();
    }

    void TearDown() override
    {
        delete forma;
        forma = nullptr;
        // Opening a form doesn't use up the report type as it does the ranges, so it has to be
        // cleared by hand or later tests would start with another type.
        TipoInformeListado.clear();
        OrdenFabricacion::TearDown();
    }

    // Replaces the form, which reads the presets while it is being built, so they must be set
    // before this call. Dialogs are not cleared here; a test that counts them after opening must
    // clear them itself.
    TfCALILINS *Abrir()
    {
        delete forma;
        forma = new TfCALILINS(QCoreApplication::instance());
        return forma;
    }

    struct Tablas
    {
        QStringList cabeceras, lineas;
    };
    // Fills fresh work tables from the open form and returns their rows joined by "|". Leaving out
    // the line columns skips reading the lines, for tests that look at headers only.
    Tablas Generar(const QString &columnasCabecera, const QString &columnasLinea = QString())
    {
        TfGENELIMP motor(QCoreApplication::instance());
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfCALILINS::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfCALILINS::ScriptLTemporal(), -1));
        // Set before the tables are filled, so that the lines are read back by report, line and
        // memo line whatever order they were written in.
        motor.LTemporal->SetIndexFieldNames(QStringLiteral("NumeroInforme;Linea;LineaMemo"));
        forma->GenerarInformes(motor);
        Tablas t;
        // Appends to the list it's given, so the same reader serves headers and lines.
        const auto leer = [](TKRMTable *tabla, const QString &columnas, QStringList &filas) {
            for (tabla->First(); !tabla->Eof(); tabla->Next()) {
                QStringList valores;
                for (const QString &c : columnas.split(u',')) valores << tabla->FieldByName(c.trimmed())->AsString();
                filas << valores.join(u'|');
            }
        };
        leer(motor.Temporal, columnasCabecera, t.cabeceras);
        if (!columnasLinea.isEmpty()) leer(motor.LTemporal, columnasLinea, t.lineas);
        return t;
    }

    // Owned by the fixture: Abrir deletes the previous form and TearDown the last one.
    TfCALILINS *forma = nullptr;
};

TEST_F(ListadoInspecciones, SinPresetsInformeDeOFYRangosPorDefecto)
{
    Abrir();
    EXPECT_TRUE(forma->InspeccionOF->isChecked());
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("INSOF"));
    // The defaults are open ranges, for reports and for documents, so nothing is filtered out.
    EXPECT_EQ(forma->DesdeInforme->text() + u'|' + forma->HastaInforme->text() + u'|' + forma->DesdeDocumento->text() + u'|'
                  + forma->HastaDocumento->text(),
              QStringLiteral("0|999999999||zzzzzzzzzzzzzzzzzzzz"));
    // With the document range untouched the reports come by number. In document order report 5,
    // whose reference is the bare number 41, would come first.
    EXPECT_EQ(forma->InformesSeleccionados(), (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ListadoInspecciones, PresetsSirvenUnaVezYElTipoSeConserva)
{
    InformeDesdeListado = QStringLiteral("0");
    InformeHastaListado = QStringLiteral("999999999");
    DocumentoDesdeListado = QStringLiteral("OF:55/0000");
    DocumentoHastaListado = QStringLiteral("OF:55/9999");
    // Differs from the default type, so the check after the second opening can tell a kept type
    // from a default one.
    TipoInformeListado = QStringLiteral("Recepcion");
    Abrir();
    EXPECT_TRUE(forma->InspeccionRecepcion->isChecked());
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("INSREC"));
    EXPECT_EQ(forma->DesdeDocumento->text(), QStringLiteral("OF:55/0000"));
    // Read once and emptied, as a second form must not inherit the range of the first.
    EXPECT_TRUE(InformeDesdeListado.isEmpty() && DocumentoHastaListado.isEmpty());
    // In document order, order 55 only (OF:550/10 sorts after OF:55/9999).
    EXPECT_EQ(forma->InformesSeleccionados(), (QList<int>{3, 1}));
    // The second form keeps the type but goes back to the open document range.
    Abrir();
    EXPECT_TRUE(forma->InspeccionRecepcion->isChecked());
    EXPECT_EQ(forma->DesdeDocumento->text(), QString());
}

TEST_F(ListadoInspecciones, ElRangoDeInformesTambienFiltraPorDocumento)
{
    Abrir();
    forma->DesdeInforme->setText(QStringLiteral("2"));
    forma->HastaInforme->setText(QStringLiteral("3"));
    forma->DesdeDocumento->setText(QStringLiteral("OF:"));
    // Both ranges apply together: numbers 2 to 3, and documents from "OF:" on. Setting a document
    // bound also changes the order to that of the documents, so 3 on OF:55/10 precedes 2 on
    // OF:550/10.
    EXPECT_EQ(forma->InformesSeleccionados(), (QList<int>{3, 2}));
}

TEST_F(ListadoInspecciones, ComprobacionesAntesDeListar)
{
    Abrir();
    // Starts with digits but isn't a whole number; the check must refuse it and not take the 12.
    forma->DesdeInforme->setText(QStringLiteral("12a"));
    EXPECT_FALSE(forma->ValidacionListadoOK());
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("Desde Informe"))) << dialogos.first().toStdString();
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE TipoDocumento = 'Inspeccion OF'"));
    Abrir();
    // Needed because Abrir keeps the dialogs: the warning from the check above would still be in
    // the list compared below.
    dialogos.clear();
    forma->pbListarClick(forma->pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
}

TEST_F(ListadoInspecciones, OrigenDeCadaClaseDeDocumento)
{
    Abrir();
    const Tablas t = Generar(QStringLiteral("NumeroInforme, CodigoCuenta, CodigoCliente, NombreCliente, CodigoArticulo, Version, "
                                            "NumeroLote, NumeroDocumentoOrigen, LineaDocumentoOrigen, Cantidad"));
    EXPECT_EQ(t.cabeceras, (QStringList{QStringLiteral("1|4|4|Muebles O'Brien|PATA|V2|L-55|55|20|12,5"),
                                        QStringLiteral("2|0|0|||||0|0|2,5"),
                                        QStringLiteral("3|4|4|Muebles O'Brien|PATA|V2|L-55|55|10|20,5"),
                                        QStringLiteral("4|7|4|Muebles O'Brien|BISAGRA|||9|3|4,5"),
                                        QStringLiteral("5|7|0||TORN||L-9|41|1|100,5"),
                                        QStringLiteral("6|4|4|Muebles O'Brien|ARMARIO|||9|1|1,5")}));
}

TEST_F(ListadoInspecciones, LineasConSuLineaDePlan)
{
    Abrir();
    forma->HastaInforme->setText(QStringLiteral("1"));
    const Tablas t = Generar(QStringLiteral("NumeroInforme"),
                             QStringLiteral("NumeroInforme, Linea, LineaInforme, Descripcion, ValorMinimo, Estado, Especificacion, "
                                            "Instrumento, CodigoGama"));
    EXPECT_EQ(t.lineas, (QStringList{QStringLiteral("1|1|1|Diámetro\r\n|9,5|Aceptado|10 ± 0,5|Calibre|G1"),
                                     QStringLiteral("1|2|2|Color\r\n||Aceptado|||")}));
}


TEST_F(ListadoInspecciones, FormatosSuministradosSoloImprimenColumnasDelListado)
{
    const QSet<QString> cabecera = ColumnasScript(TfCALILINS::ScriptTemporal());
    const QSet<QString> lineas = ColumnasScript(TfCALILINS::ScriptLTemporal());
    for (const char *tipo : {"Inspeccion Recepcion", "Inspeccion OF"}) {
        const QString texto =
            Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = '%1'").arg(QLatin1String(tipo)))
                .join(QStringLiteral("\r\n"));
        ASSERT_FALSE(texto.isEmpty()) << tipo;
        // Takes what lies between the [LINEAS] mark and the next section mark at the start of a
        // line. For "A[LINEAS]\r\nB\r\n[PIE]C" the body is "\r\nB".
        const QString cuerpo = texto.section(QStringLiteral("[LINEAS]"), 1).section(QStringLiteral("\r\n["), 0, 0);
        // Everything outside the body: in the same example "A" plus "PIE]C". The bracket lost with
        // the separator doesn't belong to a field.
        const QString resto = texto.section(QStringLiteral("[LINEAS]"), 0, 0)
            + texto.section(QStringLiteral("[LINEAS]"), 1).section(QStringLiteral("\r\n["), 1);
        // An empty body would make the line check below pass without comparing anything.
        ASSERT_FALSE(CamposFormato(cuerpo).isEmpty()) << tipo;
        // Header and body are checked each against its own table, so a line field used in the
        // header fails even though the listing does have that column.
        for (const QString &campo : CamposFormato(resto)) EXPECT_TRUE(cabecera.contains(campo)) << tipo << ": " << campo.toStdString();
        for (const QString &campo : CamposFormato(cuerpo)) EXPECT_TRUE(lineas.contains(campo)) << tipo << ": " << campo.toStdString();
    }
}

TEST_F(ListadoInspecciones, ImprimeConLosFormatosSuministrados)
{
    // Both formats go through the same report, each with a new form and its own file name, so the
    // file left by the first pass can't satisfy the check of the second.
    for (bool recepcion : {false, true}) {
        SCOPED_TRACE(recepcion);
        Abrir();
        if (recepcion) forma->InspeccionRecepcion->click();
        // Limits the run to report 1, the one that has lines and a plan line to print.
        forma->HastaInforme->setText(QStringLiteral("1"));
        const QString archivo = dir.filePath(recepcion ? QStringLiteral("recepcion.pdf") : QStringLiteral("of.pdf"));
        forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
        forma->VisualizacionPrevia->setChecked(false);
        forma->pbListarClick(forma->pbListar);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        ASSERT_TRUE(QFile::exists(archivo));
        const QString texto = TextoPdf(archivo);
        // The document and article come from the header, the description and state from the report
        // lines, and "10 ± 0,5" from the plan line, so a break in any of those joins shows up
        // here.
        for (const char *esperado : {"INFORME DE INSPECCIÓN", "OF:55/20", "PATA", "Diámetro", "10 ± 0,5", "Aceptado"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    }
}

} // namespace
