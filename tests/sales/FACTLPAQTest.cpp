// The packing-list listing: the presets and options, the document row of each note with its
// packing totals and tax summary, the lines merged by article and packaging or one per row,
// each container's and package's data on its first line, and the checks of the selection.
#include "VentasPrueba.h"

#include "sales/FACTLPAQ.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"

#include <QPointer>

#include <memory>

namespace {

class ListadoListaEmpaque : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before any statement runs.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ENVASE"), QStringLiteral("LPACKING"), QStringLiteral("IMPRESO"), QStringLiteral("CLIEARTI"),
                     QStringLiteral("TRANSPRT")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales) VALUES (1, 'Euro', 'EUR', 2)"));
        // Instrucciones holds one setting per line. LE2 is named here but has no row in IMPRESO,
        // so a result of LE2 can only come from the customer, while the form's own default is LE1.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoProveedor, Instrucciones) VALUES "
                                "(5, 'O''Brien', 'B55', 'P-77', 'Otra=1\r\nImpresoListaEmpaque=LE2')"));
        // The packaging code contains a quote, so each lookup by that code has to escape it. The
        // weights 1.25 and 20.5 are the ones Fila adds to the net weight.
        Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, Peso) VALUES ('CAJA''S', 'Caja', 1.25), ('PALET', 'Palet', 20.5)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo) VALUES ('A', 'Tornillo', 'ALT-A'), "
                                "('B', 'Tuerca', '')"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato) VALUES ('LE1', 'Lista', 'Lista Empaque', 'A4')"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio, SuPedido, "
                                "Observaciones, NumeroBultos) VALUES (70, '2026-03-02', 5, 'O''Brien', 1, 1, 'SP-1', "
                                "'Observaciones de Lista de Empaque=Frágil', 3)"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Importe, "
                                "PorcentajeIVA) VALUES (70, 1, 'A', 'Tornillo', 25, 12.5, 2.5, 304.69, 21), "
                                "(70, 2, 'B', 'Tuerca', 4, 2.5, 0, 10, 21)"));
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form goes before the engine it may point to, and the base TearDown runs last.
        if (forma) forma->Motor = nullptr;
        delete forma.data();
        motor.reset();
        DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 0;
        Ventas::TearDown();
    }

    // A packing row: note line, container, package, quantity, net weight, packaging.
    void Fila(int linea, int lineaAlbaran, int contenedor, int envase, double cantidad, double neto, const char *envaseCodigo = "CAJA''S",
              const char *contenedorCodigo = "PALET")
    {
        // Gross weights follow from the net one: plus 1.25 for the box, plus 21.75 (1.25 + 20.5)
        // for box and pallet. The codes are pasted into the SQL as they come, so callers double
        // any quote. Both go in a single arg call, which keeps a code's own text from being taken
        // for a marker.
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad, "
                                "PesoNeto, PesoBrutoConEnvase, PesoBrutoConContenedor, CodigoEnvase, CodigoEnvaseContenedor, "
                                "MedidasEnvase, MedidasEnvaseContenedor) VALUES (70, %1, %2, %3, %4, %5, %6, %7, %8, '%9', '%10', "
                                "'40x30x20', '120x80x15')")
                     .arg(linea)
                     .arg(lineaAlbaran)
                     .arg(contenedor)
                     .arg(envase)
                     .arg(cantidad)
                     .arg(neto)
                     .arg(neto + 1.25)
                     .arg(neto + 21.75)
                     .arg(QLatin1String(envaseCodigo), QLatin1String(contenedorCodigo)));
    }

    // Call it once per case, as TearDown deletes only the form held last. The range covers the
    // whole of 2026, so the note of 2 March is selected, and messages raised while opening are
    // dropped.
    TfFACTLPAQ &Abrir()
    {
        forma = new TfFACTLPAQ(QCoreApplication::instance());
        forma->DesdeFecha->SetText(QStringLiteral("01/01/2026"));
        forma->HastaFecha->SetText(QStringLiteral("31/12/2026"));
        dialogos.clear();
        return *forma;
    }

    // Fills the engine's tables as a run does.
    void Rellenar(TfFACTLPAQ &f)
    {
        // A new engine for each call gives empty tables, so a case can run the listing again with
        // other options without seeing the earlier rows.
        motor = std::make_unique<TfGENELIMP>();
        ASSERT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfFACTLPAQ::ScriptTemporal()));
        ASSERT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, TfFACTLPAQ::ScriptLTemporal()));
        // The lines are linked to the current header row while the form fills them. The link is
        // removed after the run so that Leer walks all the lines wherever the header cursor
        // stands.
        motor->LTemporal->SetIndexFieldNames(QStringLiteral("NumeroAlbaran;Linea;LineaMemo"));
        motor->LTemporal->SetMasterFields(QStringLiteral("NumeroAlbaran"));
        f.Motor = motor.get();
        EXPECT_TRUE(f.RellenarCabecerasListaEmpaque());
        // Unhooked at once, because the next call destroys this engine.
        f.Motor = nullptr;
        motor->LTemporal->SetMasterFields(QString());
    }
    // Rows come in the table's index order and numbers as displayed text, with a decimal comma. An
    // empty table gives an empty list, and the cursor is left at the end.
    static QStringList Leer(TKRMTable *t, const char *columnas)
    {
        QStringList filas;
        const QStringList nombres = QString::fromLatin1(columnas).split(u',');
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList valores;
            for (const QString &n : nombres) valores << t->FieldByName(n.trimmed())->AsString();
            filas << valores.join(u'|');
        }
        return filas;
    }

    // The form is a child of the application object. This pointer turns null if the form is
    // destroyed elsewhere, so TearDown cannot delete it twice.
    QPointer<TfFACTLPAQ> forma;
    std::unique_ptr<TfGENELIMP> motor;
};

} // namespace

TEST_F(ListadoListaEmpaque, ValoresPorDefectoPresetYOpciones)
{
    DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 70;
    DesdeFacturaListaEmpaque = 0;
    HastaFacturaListaEmpaque = 999999999;
    DesdeClienteListaEmpaque = HastaClienteListaEmpaque = 5;
    DesdeFechaListaEmpaque = HastaFechaListaEmpaque = EncodeDate(2026, 3, 2);
    // Built directly, since Abrir would overwrite the preset dates.
    forma = new TfFACTLPAQ(QCoreApplication::instance());
    TfFACTLPAQ &f = *forma;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Lista de Empaque"));
    EXPECT_EQ(f.DesdeAlbaran->Text(), QStringLiteral("70"));
    EXPECT_EQ(f.HastaAlbaran->Text(), QStringLiteral("70"));
    EXPECT_EQ(f.DesdeCliente->Text(), QStringLiteral("5"));
    EXPECT_EQ(f.HastaFactura->Text(), QStringLiteral("999999999"));
    EXPECT_EQ(f.DesdeFecha->Text(), QStringLiteral("02/03/2026"));
    // The constructor uses up the note range, so the next opening does not start from it.
    EXPECT_EQ(DesdeAlbaranListaEmpaque, 0);
    EXPECT_EQ(HastaAlbaranListaEmpaque, 0);
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("LE1"));
    EXPECT_TRUE(f.VisualizacionPrevia->Checked());
    // Grouping by note line excludes the linear layout.
    EXPECT_TRUE(f.AgruparPorLineaAlbaran->Checked());
    EXPECT_FALSE(f.EnFormatoLineal->isEnabled());
    f.AgruparPorLineaAlbaran->SetChecked(false);
    EXPECT_TRUE(f.EnFormatoLineal->isEnabled());
    f.EnFormatoLineal->SetChecked(true);
    // Ticking the grouping again must clear the linear option as well as disable it.
    f.AgruparPorLineaAlbaran->SetChecked(true);
    EXPECT_FALSE(f.EnFormatoLineal->Checked());
    EXPECT_FALSE(f.EnFormatoLineal->isEnabled());
}

TEST_F(ListadoListaEmpaque, AgrupadasPorArticuloYEnvaseOUnaLineaPorFila)
{
    Fila(1, 1, 1, 1, 10, 5.5);
    Fila(2, 1, 2, 2, 2.5, 1.25);
    TfFACTLPAQ &f = Abrir();
    Rellenar(f);
    // The gross weight in the lines below is 27.25 + 23 = 50.25. The quantity per package is 10,
    // that of the first row, not the average of 6.25.
    EXPECT_EQ(Leer(motor->Temporal, "NumeroAlbaran,CodigoImpreso,CIF,CodigoProveedor,ObservacionesEmpaque,SuPedido,TotalContenedores,"
                                    "TotalEnvases,TotalCantidad"),
              QStringList{QStringLiteral("70|LE2|B55|P-77|Frágil|SP-1|2|2|12,5")});
    // 12,5 x 12,5 = 156,25 less 2,5 % = 152,34.
    EXPECT_EQ(Leer(motor->LTemporal, "Linea,CodigoArticulo,Cantidad,CantidadEnvases,ContenedorInicial,ContenedorFinal,PesoNeto,PesoBruto,"
                                     "Importe,CantidadPorEnvase,CodigoAlternativo,SuPedido,DescripcionEnvase,LineaPacking"),
              QStringList{QStringLiteral("1|A|12,5|2|1|2|6,75|50,25|152,34|10|ALT-A|SP-1|Caja|1")});

    f.AgruparPorLineaAlbaran->SetChecked(false);
    Rellenar(f);
    // Each row rounds by itself: 125 less 2.5 % is 121.88 and 31.25 less 2.5 % is 30.47. They add
    // up to 152.35, a cent more than the merged line.
    EXPECT_EQ(Leer(motor->LTemporal, "Linea,Cantidad,CantidadEnvases,ContenedorInicial,ContenedorFinal,PesoNeto,Importe,PrecioNeto"),
              (QStringList{QStringLiteral("1|10|1|1|1|5,5|121,88|12,188"), QStringLiteral("2|2,5|1|2|2|1,25|30,47|12,188")}));
}

TEST_F(ListadoListaEmpaque, CadaContenedorYEnvaseEnSuPrimeraLinea)
{
    // Container 1 holds packages 1 (two rows) and 2; a row of a note line that does not exist
    // is left out. A number left empty reads 0, the engine tables' default, which the formats
    // print blank.
    Fila(1, 1, 1, 1, 5, 2.5);
    Fila(2, 2, 1, 1, 2, 10.5);
    Fila(3, 1, 1, 2, 5, 2.5);
    Fila(4, 9, 1, 3, 1, 1);
    TfFACTLPAQ &f = Abrir();
    f.AgruparPorLineaAlbaran->SetChecked(false);
    Rellenar(f);
    EXPECT_EQ(Leer(motor->LTemporal, "LineaAlbaran,NumeroEnvaseContenedor,DescripcionContenedor,PesoNetoContenedor,NumeroEnvase,"
                                     "DescripcionEnvase,PesoNetoEnvase,MedidasEnvase"),
              (QStringList{QStringLiteral("1|1|Palet|16,5|1|Caja|13|40x30x20"), QStringLiteral("2|0||0|0||0|"),
                           QStringLiteral("1|0||0|2|Caja|2,5|40x30x20")}));
    EXPECT_EQ(Leer(motor->Temporal, "TotalEnvases,TotalCantidad"), QStringList{QStringLiteral("3|12")});

    // The linear layout keeps every line's container and package, without the sums.
    f.EnFormatoLineal->SetChecked(true);
    Rellenar(f);
    EXPECT_EQ(Leer(motor->LTemporal, "NumeroEnvaseContenedor,DescripcionContenedor,PesoNetoContenedor,NumeroEnvase,PesoNetoEnvase"),
              (QStringList{QStringLiteral("1|Palet|0|1|0"), QStringLiteral("1|Palet|0|1|0"), QStringLiteral("1|Palet|0|2|0")}));
}

TEST_F(ListadoListaEmpaque, NotaSinFilasImprimeSuCabeceraConLosImpuestos)
{
    TfFACTLPAQ &f = Abrir();
    Rellenar(f);
    // Both note lines carry 21 %, so only the first tax slot is filled and the second stays blank.
    EXPECT_EQ(Leer(motor->Temporal, "NumeroAlbaran,TotalContenedores,TotalEnvases,TotalCantidad,NumeroFactura,PorcentajeIVA1,"
                                    "PorcentajeIVA2,ImporteIVA2,AbreviaturaMoneda,NombreTransporte"),
              QStringList{QStringLiteral("70|0|0|0|0|21%||0|EUR|")});
    EXPECT_TRUE(Leer(motor->LTemporal, "Linea").isEmpty());
}

TEST_F(ListadoListaEmpaque, ComprobacionesDeLaSeleccion)
{
    TfFACTLPAQ &f = Abrir();
    const struct
    {
        TEdit *edit;
        const char *valor;
    } casos[] = {{f.DesdeAlbaran, "a"}, {f.HastaCliente, "1 OR 1=1"}, {f.DesdeFecha, "31/02/2026"}};
    // Each wrong value is put back before the next, so every refusal and its single message come
    // from one field alone.
    for (const auto &c : casos) {
        const QString antes = c.edit->Text();
        c.edit->SetText(QString::fromLatin1(c.valor));
        dialogos.clear();
        EXPECT_FALSE(f.ValidarCriteriosListaEmpaque()) << c.valor;
        EXPECT_EQ(dialogos.size(), 1) << c.valor;
        c.edit->SetText(antes);
    }
    dialogos.clear();
    // The invoice range is not checked: it selects nothing.
    f.DesdeFactura->SetText(QStringLiteral("x"));
    EXPECT_TRUE(f.ValidarCriteriosListaEmpaque());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
