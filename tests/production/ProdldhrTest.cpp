// The route sheets: which routes the situation boxes let through, the lines of a route
// (operations with their alternatives, blank lines, the materials), the conversion of times,
// the valuation, the presets of the routes master and quoted ranges; the route sheet printed to
// PDF with the shipped format, its materials with their operation, quantity and unit.
#include "LanzamientoPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "ImpresosPrueba.h"
#include "production/Prodldhr.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Tests open the form with Abrir, set its boxes and ranges, and use Generar to read the rows it
// would print. Only the PDF test goes through the print button. The routes CAJA R1, MESA R1 and
// PATA R2 come from the base fixture.
class ListadoRutas : public Lanzamiento
{
protected:
    void SetUp() override
    {
        Lanzamiento::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("IMPRESO"), QStringLiteral("RESPDOC"), QStringLiteral("GCNTROL"), QStringLiteral("PROVEEDR"),
                            QStringLiteral("CTRLIMPR")});
        if (HasFatalFailure()) return;
        // Puts the shipped formats into IMPRESO, among them HRUTA, so the table has to exist by
        // now.
        CrearImpresosPorDefecto(*nucleo);
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form has the application as its parent and would otherwise live on after the base
        // fixture is gone.
        delete forma;
        forma = nullptr;
        Lanzamiento::TearDown();
    }

    // Data and presets that the form reads on opening must be in place before this call. Call it
    // once per test, as the fixture keeps a single pointer.
    TfPRODLDHR *Abrir()
    {
        forma = new TfPRODLDHR(QCoreApplication::instance());
        return forma;
    }

    struct Tablas
    {
        QStringList cabeceras;
        QStringList lineas;
    };
    // Has the form fill the two tables of a print engine without printing, and returns their rows
    // as texts joined by '|'. It needs an open form. The engine lives only for this call, so
    // nothing carries over from one call to the next.
    Tablas Generar(const QString &columnasCabecera, const QString &columnasLinea)
    {
        TfGENELIMP motor(QCoreApplication::instance());
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfPRODLDHR::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfPRODLDHR::ScriptLTemporal(), -1));
        // Sets the order in which the lines are read back: by article, route and line number. The
        // expected lists rely on it.
        motor.LTemporal->SetIndexFieldNames(QStringLiteral("CodigoArticulo;CodigoRuta;Linea;LineaMemo"));
        forma->GenerarTemporal(motor);
        Tablas t;
        const auto leer = [](TKRMTable *tabla, const QString &columnas, QStringList &filas) {
            for (tabla->First(); !tabla->Eof(); tabla->Next()) {
                QStringList valores;
                for (const QString &c : columnas.split(u','))
                    valores << tabla->FieldByName(c.trimmed())->AsString();
                filas << valores.join(u'|');
            }
        };
        leer(motor.Temporal, columnasCabecera, t.cabeceras);
        // With no line columns asked for, the lines are not read and t.lineas stays empty.
        if (!columnasLinea.isEmpty()) leer(motor.LTemporal, columnasLinea, t.lineas);
        return t;
    }

    // Sets both ends to the same value, which narrows the listing to one route.
    void Rango(const QString &articulo, const QString &ruta)
    {
        forma->DesdeArticulo->setText(articulo);
        forma->HastaArticulo->setText(articulo);
        forma->DesdeRuta->setText(ruta);
        forma->HastaRuta->setText(ruta);
    }

    TfPRODLDHR *forma = nullptr;
};

TEST_F(ListadoRutas, FormatoPorDefectoYRangosAbiertos)
{
    Abrir();
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("HRUTA"));
    // Without presets the upper ends are filled with 'z', 30 for the article and 10 for the route,
    // so every seeded route falls inside.
    EXPECT_EQ(forma->HastaArticulo->text(), QString(30, u'z'));
    EXPECT_EQ(forma->HastaRuta->text(), QString(10, u'z'));
    EXPECT_EQ(Generar(QStringLiteral("CodigoArticulo,CodigoRuta,DescripcionArticulo,NumeroCopias,Cantidad"), QString()).cabeceras,
              (QStringList{QStringLiteral("CAJA|R1|Caja|1|1"), QStringLiteral("MESA|R1|Mesa de roble|1|1"),
                           QStringLiteral("PATA|R2|Pata torneada|1|1")}));
    // Every column a shipped sheet prints is one of the engine's.
    const QSet<QString> columnas = ColumnasScript(TfPRODLDHR::ScriptTemporal()) + ColumnasScript(TfPRODLDHR::ScriptLTemporal());
    // Read from the database rather than from a constant, so that the check follows the format as
    // it was installed.
    const QStringList impreso = Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = 'HRUTA'"));
    ASSERT_EQ(impreso.size(), 1);
    for (const QString &campo : CamposFormato(impreso.first())) EXPECT_TRUE(columnas.contains(campo)) << campo.toStdString();
}

TEST_F(ListadoRutas, SinFormatoAvisaYNoLista)
{
    // Deleted before the form opens, so that it finds no format to choose by default.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    Abrir();
    // The same call refuses and warns: it returns false and leaves exactly one message.
    EXPECT_FALSE(forma->FormatoImpresoDefinidoOK());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
}

TEST_F(ListadoRutas, CasillasDeSituacion)
{
    // MESA is set as discontinued and PATA as in force, while CAJA keeps no situation at all.
    Ejecutar(QStringLiteral("UPDATE RUTA SET Situacion = 'Discontinuada' WHERE CodigoArticulo = 'MESA'"));
    Ejecutar(QStringLiteral("UPDATE RUTA SET Situacion = 'En Vigor' WHERE CodigoArticulo = 'PATA'"));
    struct
    {
        bool enVigor, discontinuadas;
        QStringList esperadas;
    } casos[] = {
        {true, true, {QStringLiteral("CAJA"), QStringLiteral("MESA"), QStringLiteral("PATA")}},
        // A route without a situation counts as one in force.
        {false, true, {QStringLiteral("MESA")}},
        {true, false, {QStringLiteral("CAJA"), QStringLiteral("PATA")}},
        {false, false, {}},
    };
    Abrir();
    for (const auto &c : casos) {
        forma->RutasEnVigor->setChecked(c.enVigor);
        forma->RutasDiscontinuadas->setChecked(c.discontinuadas);
        // With both boxes off no route gets through; that case gives an empty list, not the full
        // one.
        EXPECT_EQ(Generar(QStringLiteral("CodigoArticulo"), QString()).cabeceras, c.esperadas) << c.enVigor << c.discontinuadas;
    }
}

TEST_F(ListadoRutas, RutaSinLineasListaBlancoYMateriales)
{
    Abrir();
    Rango(QStringLiteral("CAJA"), QStringLiteral("R1"));
    const Tablas t = Generar(QStringLiteral("CodigoArticulo"), QStringLiteral("CodigoArticulo,CodigoRuta,Linea,Descripcion,Observaciones"));
    EXPECT_EQ(t.cabeceras, QStringList{QStringLiteral("CAJA")});
    // Even without operations or materials the sheet gets two lines: the blank one that precedes
    // the materials, then their heading.
    EXPECT_EQ(t.lineas, (QStringList{QStringLiteral("CAJA|R1|1||"), QStringLiteral("CAJA|R1|2|M A T E R I A L E S|N.Op. - Cantidad")}));
}

TEST_F(ListadoRutas, OperacionesAlternativasYMateriales)
{
    // Only TABLERO gets a unit, so its material line ends in "1,5ud" while PATA's ends in a bare
    // 4.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadMedida = 'ud' WHERE Codigo = 'TABLERO'"));
    // Operation 20 is external and has 7 as its process code, so its text is headed by this
    // supplier's name instead of a process description.
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Barnices Sur')"));
    Ejecutar(QStringLiteral("UPDATE PROCESO SET Descripcion = 'Montaje manual' WHERE Codigo = 'MONT'"));
    Abrir();
    // With valuation off the Valoracion column stays at 0, even for the external operation that
    // has a price.
    forma->ListadoValorado->setChecked(false);
    Rango(QStringLiteral("MESA"), QStringLiteral("R1"));
    const Tablas t = Generar(QStringLiteral("CodigoArticulo"),
                             QStringLiteral("Linea,NumeroOperacion,NumeroOperacionBar,CodigoProceso,Descripcion,Cantidad,"
                                            "NumeroOperacionDescuento,Valoracion,Observaciones"));
    // Numeric columns left unset read as 0.
    EXPECT_EQ(t.lineas,
              (QStringList{QStringLiteral("1|10|*10*|MONT|Montaje manual\r\nMontaje\r\n|1|0|0|"),
                           // TORN has no description: its empty name still heads the text.
                           QStringLiteral("2|Alt|*10*|TORN|\r\nMontaje en torno\r\n|0|0|0|"),
                           QStringLiteral("3|||||0|0|0|"),
                           QStringLiteral("4|20|*20*|7|Barnices Sur\r\nBarnizado\r\n|1|0|0|"),
                           QStringLiteral("5|||||0|0|0|"),
                           QStringLiteral("6|||||0|0|0|"),
                           QStringLiteral("7||||M A T E R I A L E S|0|0|0|N.Op. - Cantidad"),
                           QStringLiteral("8||||PATA  R2  Pata torneada|4|10|0|  10           4"),
                           QStringLiteral("9||||TABLERO  VT  Tablero|1,5|0|0|   0         1,5ud")}));
}

TEST_F(ListadoRutas, TiemposYValoracion)
{
    // In "P/Hora" the field holds pieces per hour, so the time per piece is its reciprocal. A rate
    // of 0 has none, and the row must come out with zeros instead of a division by zero.
    Ejecutar(QStringLiteral("UPDATE OPERCION SET UnidadTiempo = 'P/Hora', TiempoEjecucionPrev = 0 WHERE CodigoArticulo = 'MESA' "
                            "AND NumeroOperacion = 10"));
    Ejecutar(QStringLiteral("UPDATE OPERCION SET UnidadTiempo = 'Horas' WHERE CodigoArticulo = 'PATA'"));
    Abrir();
    forma->ListarDescripcionProceso->setChecked(false);
    // From MESA to PATA, which leaves out CAJA.
    forma->DesdeArticulo->setText(QStringLiteral("MESA"));
    forma->HastaArticulo->setText(QStringLiteral("PATA"));
    const Tablas t = Generar(QStringLiteral("CodigoArticulo"),
                             QStringLiteral("CodigoArticulo,NumeroOperacion,TiempoPreparacionPrev,TiempoEjecucionPrev,ProduccionHoraPrev,"
                                            "Valoracion"));
    QStringList operaciones;
    // Field 1 is NumeroOperacion. It is empty on blank lines, the heading and the materials, so
    // this keeps the operations and their alternatives.
    for (const QString &l : t.lineas)
        if (!l.section(u'|', 1, 1).isEmpty()) operaciones << l;
    // For PATA, 0,1 hours per piece gives 1 / 0,1 = 10 pieces per hour, and a value of 20,25 ×
    // 0,85 = 17,2125. The preparation time counts in the value but not in the pieces per hour.
    EXPECT_EQ(operaciones, (QStringList{
                               // "P/Hora" with a rate of 0: no time, no rate, no value.
                               QStringLiteral("MESA|10|0,5|0|0|0"),
                               // The alternative, in hours with no time: TORN's rate × 0.
                               QStringLiteral("MESA|Alt|0|0|0|0"),
                               // External: its price.
                               QStringLiteral("MESA|20|0|0|0|12,5"),
                               // Hours per piece: the rate is its reciprocal; value = rate × (0,75 + 0,1).
                               QStringLiteral("PATA|10|0,75|0,1|10|17,2125")}));
}

TEST_F(ListadoRutas, PresetsDelMaestroSirvenUnaVezYComillas)
{
    // The doubled apostrophes are SQL escapes: the stored codes are O'BRIEN and R'1.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('O''BRIEN', 'Silla')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('O''BRIEN', 'R''1')"));
    // The presets are static and are taken when the form opens, so they have to be set before
    // Abrir.
    TfPRODLDHR::DesdeArticuloInicial = TfPRODLDHR::HastaArticuloInicial = QStringLiteral("O'BRIEN");
    TfPRODLDHR::DesdeRutaInicial = TfPRODLDHR::HastaRutaInicial = QStringLiteral("R'1");
    Abrir();
    EXPECT_EQ(forma->DesdeArticulo->text(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(forma->HastaRuta->text(), QStringLiteral("R'1"));
    // Opening the form uses the presets up; a later form starts with open ranges again.
    EXPECT_TRUE(TfPRODLDHR::DesdeArticuloInicial.isEmpty());
    EXPECT_TRUE(TfPRODLDHR::HastaRutaInicial.isEmpty());
    // The apostrophes have to survive the queries for the route and for the article's description;
    // a bad query would lose the row or leave a message.
    EXPECT_EQ(Generar(QStringLiteral("CodigoArticulo,CodigoRuta,DescripcionArticulo"), QString()).cabeceras,
              QStringList{QStringLiteral("O'BRIEN|R'1|Silla")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The shipped route sheet prints every material with its operation, its quantity and its unit,
// and the article's customer; an article without a customer prints none (not 0). Its
// operation codes are as wide as the routes'.
TEST_F(ListadoRutas, HojaDeRutaAPdfConCantidadesDeMaterialesYCliente)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
    QDir().mkpath(CarpetaTemporal);
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadMedida = 'ud' WHERE Codigo = 'PATA'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadMedida = 'm2' WHERE Codigo = 'TABLERO'"));
    // Only MESA gets a customer, so the one PDF shows both cases, CAJA's sheet being the one
    // without.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoCliente = 4307 WHERE Codigo = 'MESA'"));
    Abrir();
    forma->ListadoValorado->setChecked(false);
    // The range covers the routes of CAJA and MESA only. PATA still appears in the text, but as a
    // material of MESA.
    forma->DesdeArticulo->setText(QStringLiteral("CAJA"));
    forma->HastaArticulo->setText(QStringLiteral("MESA"));
    // A code of ten characters, which has to reach the line table whole.
    Ejecutar(QStringLiteral("UPDATE OPERCION SET CodigoOperacion = 'MONTAJE-01' WHERE CodigoArticulo = 'MESA' AND NumeroOperacion = 10"));
    QStringList codigos = Generar(QStringLiteral("CodigoArticulo"), QStringLiteral("CodigoOperacion")).lineas;
    // Lines without an operation code come back as empty texts and are dropped before comparing.
    codigos.removeAll(QString());
    EXPECT_EQ(codigos, QStringList{QStringLiteral("MONTAJE-01")});
    const QString archivo = dir.filePath(QStringLiteral("rutas.pdf"));
    // The "PDF:" prefix sends the output to the named file instead of a printer.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    // With the preview off, the click below writes the file directly.
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Stops here if nothing was written, since the text below is taken from this file.
    ASSERT_TRUE(QFile::exists(archivo));
    const QString texto = TextoPdf(archivo);
    // In "10 4ud" the 10 is the operation and 4ud the quantity with its unit. TABLERO belongs to
    // no operation, so its line reads "0 1,5m2".
    for (const char *esperado : {"HOJA DE RUTA", "Cliente: 4307", "MATERIALES N.Op. - Cantidad", "PATA R2 Pata torneada 10 4ud",
                                 "TABLERO VT Tablero 0 1,5m2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    // CAJA's sheet, first, has no customer.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: Descripción:"))) << texto.toStdString();
    // An empty customer number reads as 0 when taken as a number, so this makes sure that the 0 is
    // not printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("Cliente: 0"))) << texto.toStdString();
}

} // namespace
