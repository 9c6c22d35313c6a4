// The offer document form: its dialog from the menu, the rows it hands the print engine, the
// ranges, the checks and the run that cannot be started twice or closed.
#include "DocumentosPrueba.h"

#include "platform/rtl/DateTime.h"
#include "platform/ui/DBLookupComboBox.h"

namespace {

// Tests store offers with Oferta and Linea, open the form with Abrir and run it with Listar. They
// then read capturas, which gains one entry per run that reaches the print engine. An entry holds
// the header rows and line rows as maps from column name to text, so numbers are compared as
// strings.
class DocumentoOferta : public DocumentosOfertas
{
protected:
    // The date is ISO text for the database, unlike the day/month/year texts typed in the dialog.
    // The fixed values (empty RazonSocial, doubled apostrophes, codes 2, 3 and 4, R1, revision B)
    // are what FilasDeCabeceraYLineasDeLaOferta expects back, so changing one here breaks that
    // test. The date and state go between quotes unescaped and must hold no apostrophe.
    void Oferta(int numero, const QString &fecha, int proveedor = 56, const QString &estado = QStringLiteral("Ofertada"))
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, Nombre, RazonSocial, Direccion, "
                                "CodigoPostal, Poblacion, Provincia, Pais, CodigoMoneda, Cambio, CodigoTransporte, CodigoFPago, "
                                "EstadoGlobal, NuestraReferencia, CodigoDireccionRecepcion, Revision) VALUES (%1, '%2', %3, "
                                "'Aceros O''Neil', '', 'Calle \"Mayor\" 1', '28001', 'Madrid', 'Madrid', 'España', 2, 1.1, 3, 4, "
                                "'%4', 'OBRA''7', 'R1', 'B')")
                     .arg(numero)
                     .arg(fecha)
                     .arg(proveedor)
                     .arg(estado));
    }
    // Unlike in Oferta, the markers for article and description stand without quotes, because
    // Entrecomillar supplies them; descriptions with apostrophes can therefore be stored. The
    // quantity 10 at 2.5 gives the 25 that the rows must show.
    void Linea(int numero, int linea, const QString &articulo, const QString &descripcion)
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "Estado) VALUES (%1, %2, %3, %4, 10, 2.5, 25, 'Ofertada')")
                     .arg(numero)
                     .arg(linea)
                     .arg(Entrecomillar(articulo), Entrecomillar(descripcion)));
    }
    // A second call only redirects the pointer and does not delete the earlier form, so a test
    // that wants a fresh dialog deletes the old one first.
    TfOPROLDOF &Abrir()
    {
        forma = new TfOPROLDOF(QCoreApplication::instance());
        return *forma;
    }
    // A preview run from the dialog with the ranges given.
    void Listar(TfOPROLDOF &f, const QString &desde, const QString &hasta, const QString &desdeFecha = QString(),
                const QString &hastaFecha = QString())
    {
        f.DesdeOferta->setText(desde);
        f.HastaOferta->setText(hasta);
        // An empty argument leaves the edit untouched. The first run on a form therefore uses the
        // form's initial dates, and a later run keeps the dates of the run before.
        if (!desdeFecha.isEmpty()) f.DesdeFecha->setText(desdeFecha);
        if (!hastaFecha.isEmpty()) f.HastaFecha->setText(hastaFecha);
        f.VisualizacionPrevia->setChecked(true);
        f.pbListarClick(f.pbListar);
    }
    // A QPointer turns null by itself when the form is destroyed, so deleting the form inside a
    // test leaves no dangling pointer here.
    QPointer<TfOPROLDOF> forma;
};

TEST_F(DocumentoOferta, DesdeElMenuRangosCompletosDelAnioYPrimerFormatoDelTipo)
{
    // A format of another type sorts first; the chooser offers only the offer formats.
    FormatoDocumento(QStringLiteral("AA"), QStringLiteral("Pedido Proveedor"), QStringLiteral("PEDIDO"));
    // A second offer format makes the choice ambiguous: AA sorts first but has the wrong type, and
    // of FO and FO2 the first one, FO, must be selected.
    FormatoDocumento(QStringLiteral("FO2"), QStringLiteral("Oferta Proveedor"), QStringLiteral("OFERTA 2"));
    TfOPROLDOF &f = Abrir();
    // The date edits show the year with two digits, so in 2026 the initial range reads 1/1/26 to
    // 31/12/26.
    const QString anio = QString::number(YearOf(Date()) % 100);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Documento de Oferta"));
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("FO"));
    EXPECT_EQ(f.DesdeOferta->text(), QStringLiteral("0"));
    EXPECT_EQ(f.HastaOferta->text(), QStringLiteral("999999999"));
    EXPECT_EQ(f.DesdeProveedor->text(), QStringLiteral("0"));
    EXPECT_EQ(f.HastaProveedor->text(), QStringLiteral("999999999"));
    EXPECT_EQ(f.DesdeFecha->text(), QStringLiteral("1/1/") + anio);
    EXPECT_EQ(f.HastaFecha->text(), QStringLiteral("31/12/") + anio);
    EXPECT_TRUE(f.VisualizacionPrevia->isChecked());
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(f.ImpresoraIncondicional.isEmpty());
}

TEST_F(DocumentoOferta, FilasDeCabeceraYLineasDeLaOferta)
{
    Oferta(7, QStringLiteral("2025-03-10"));
    // The supplier's instructions name the format, and the header row is expected to carry that
    // code in CodigoImpreso.
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Instrucciones = 'ImpresoOfertaProveedor=FO' WHERE Codigo = 56"));
    // The stored numbers have gaps so that two columns can be told apart: Linea is renumbered 1,
    // 2, 3 while LineaRegistro keeps 1, 5, 9. The quotes in the description must come through
    // unchanged.
    for (int l : {1, 5, 9}) Linea(7, l, QStringLiteral("T-%1").arg(l), QStringLiteral("Tornillo '%1'").arg(l));
    TfOPROLDOF &f = Abrir();
    // The offer is dated in 2025, so the dates are given explicitly; the form's initial range
    // covers only the current year.
    Listar(f, QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("1/1/25"), QStringLiteral("31/12/25"));
    ASSERT_EQ(capturas.size(), 1) << dialogos.join(u'\n').toStdString();
    ASSERT_EQ(capturas[0].cabeceras.size(), 1);
    const auto &c = capturas[0].cabeceras[0];
    EXPECT_EQ(c.value(QStringLiteral("NumeroOferta")), QStringLiteral("7"));
    EXPECT_EQ(c.value(QStringLiteral("NumeroCopias")), QStringLiteral("1"));
    EXPECT_EQ(c.value(QStringLiteral("Revision")), QStringLiteral("B"));
    EXPECT_EQ(c.value(QStringLiteral("CodigoImpreso")), QStringLiteral("FO"));
    // No empty line for the empty company name; quotes kept.
    EXPECT_EQ(c.value(QStringLiteral("Membrete")),
              QStringLiteral("Aceros O'Neil\r\nCalle \"Mayor\" 1\r\n28001 Madrid\r\nMadrid España"));
    EXPECT_EQ(c.value(QStringLiteral("NuestraReferencia")), QStringLiteral("OBRA'7"));
    EXPECT_EQ(c.value(QStringLiteral("PersonaContacto")), QStringLiteral("Luis"));
    EXPECT_EQ(c.value(QStringLiteral("CIF")), QStringLiteral("B123"));
    // Oferta stores just the codes for payment, currency and carrier, so the descriptive texts
    // checked here have to be looked up from other tables.
    EXPECT_EQ(c.value(QStringLiteral("DescripcionFPago")), QStringLiteral("Contado"));
    EXPECT_EQ(c.value(QStringLiteral("DescripcionMoneda")), QStringLiteral("Dólar"));
    EXPECT_EQ(c.value(QStringLiteral("AbreviaturaMoneda")), QStringLiteral("USD"));
    EXPECT_EQ(c.value(QStringLiteral("NombreTransporte")), QStringLiteral("Transportes Sur"));
    // The currency and carrier codes reach the formats and the engine too.
    EXPECT_EQ(c.value(QStringLiteral("CodigoMoneda")), QStringLiteral("2"));
    EXPECT_EQ(c.value(QStringLiteral("CodigoTransporte")), QStringLiteral("3"));
    EXPECT_EQ(c.value(QStringLiteral("CodigoDirRecepcion")), QStringLiteral("R1"));
    EXPECT_EQ(c.value(QStringLiteral("Telefono")), QStringLiteral("910"));

    const auto &l = capturas[0].lineas;
    ASSERT_EQ(l.size(), 3);
    // Stored line numbers in the order expected, so index 1 has Linea 2 and LineaRegistro 5.
    const char *registro[] = {"1", "5", "9"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].value(QStringLiteral("Linea")), QString::number(i + 1));
        EXPECT_EQ(l[i].value(QStringLiteral("LineaMemo")), QStringLiteral("0"));
        EXPECT_EQ(l[i].value(QStringLiteral("LineaRegistro")), QString::fromLatin1(registro[i]));
        // The default composition: the description and one line break.
        EXPECT_EQ(l[i].value(QStringLiteral("Descripcion")), QStringLiteral("Tornillo '%1'\r\n").arg(registro[i]));
        EXPECT_EQ(l[i].value(QStringLiteral("Importe")), QStringLiteral("25"));
    }
    // The work tables carry the documented columns.
    const QStringList columnas = capturas[0].lineas[0].keys();
    for (const char *c : {"NumeroOferta", "Linea", "LineaMemo", "CodigoArticulo", "Descripcion", "DescripcionAmpliada", "Cantidad",
                          "TextoCantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo",
                          "FechaEntrega", "Estado", "Version", "NumeroSolicitud", "LineaSolicitud", "LineaRegistro",
                          "CodigoAlternativo", "CodigoAlternativo2", "Cantidad2"})
        EXPECT_TRUE(columnas.contains(QString::fromLatin1(c))) << c;
    // Together with the 24 names above, this count pins the exact set of line columns: adding a
    // column fails here, and renaming one fails in the loop. For the header only the number of
    // columns is fixed.
    EXPECT_EQ(columnas.size(), 24);
    EXPECT_EQ(capturas[0].cabeceras[0].size(), 49);
    EXPECT_TRUE(SufijoImpresoOferta.isEmpty());
}

TEST_F(DocumentoOferta, RangosDeNumeroYFechaInclusivos)
{
    // Offers 3 and 4 lie on either side of the upper bound: 31 December 2025 must be included and
    // the next day left out. Offer 5 falls inside the range.
    Oferta(3, QStringLiteral("2025-12-31"));
    Oferta(4, QStringLiteral("2026-01-01"));
    Oferta(5, QStringLiteral("2025-06-01"));
    TfOPROLDOF &f = Abrir();
    Listar(f, QStringLiteral("0"), QStringLiteral("999999999"), QStringLiteral("1/1/25"), QStringLiteral("31/12/25"));
    ASSERT_EQ(capturas.size(), 1);
    QStringList numeros;
    for (const auto &c : capturas[0].cabeceras) numeros << c.value(QStringLiteral("NumeroOferta"));
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("3"), QStringLiteral("5")}));

    // "5" to "3" selects nothing: the engine has nothing to print.
    capturas.clear();
    // Results of the first run are dropped so that the checks below see only the second one.
    dialogos.clear();
    // No dates are passed, so the 2025 range stays in force. Offers 3 and 5 both satisfy it, which
    // leaves the reversed number range as the reason for the empty result.
    Listar(f, QStringLiteral("5"), QStringLiteral("3"));
    EXPECT_TRUE(capturas.isEmpty());
    EXPECT_TRUE(trabajos.empty());
    // The running flag must also be lowered when nothing was printed, or the next click on the
    // same form would be taken as a repeat.
    EXPECT_FALSE(f.Listando);
}

TEST_F(DocumentoOferta, ValidacionDelDialogo)
{
    Oferta(3, QStringLiteral("2025-12-31"));
    // The formats are removed before the form is opened because the chooser takes its initial
    // value on opening; with none left its key is empty.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    TfOPROLDOF &f = Abrir();
    EXPECT_TRUE(f.EditFormatoImpreso->KeyValue().toString().isEmpty());
    f.pbListarClick(f.pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
    EXPECT_TRUE(capturas.isEmpty());

    FormatoDocumento(QStringLiteral("FO"), QStringLiteral("Oferta Proveedor"), QStringLiteral("OFERTA"));
    // The chooser has to be filled again with the new format, so the form is replaced. From here
    // on the reference f is dead and only g may be used.
    delete forma.data();
    TfOPROLDOF &g = Abrir();
    struct Caso
    {
        QLineEdit *edit;
        const char *texto, *mensaje;
    };
    // One case per kind of rejection: text that is not a number, a number that is not whole, and a
    // day that does not exist. The message names the field at fault.
    const Caso casos[] = {
        {g.HastaOferta, "x", "A|¡El valor de Hasta Oferta es incorrecto! Repita por favor."},
        {g.DesdeProveedor, "1.5", "A|¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
        {g.HastaFecha, "32/12/25", "A|¡La fecha de Hasta Fecha es incorrecta! Repita por favor."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Kept so that the field can be restored after the check. Each case then has exactly one
        // wrong field, and the message cannot come from an earlier case.
        const QString anterior = c.edit->text();
        c.edit->setText(QString::fromLatin1(c.texto));
        dialogos.clear();
        g.pbListarClick(g.pbListar);
        // Comparing the whole list also proves that a single message appeared.
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.mensaje)});
        // The rejected text stays in the edit for the user to correct; it is not reset to the
        // previous value.
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.texto));
        c.edit->setText(anterior);
    }
    EXPECT_TRUE(capturas.isEmpty());
}

TEST_F(DocumentoOferta, DuranteLaEjecucionNiSeRepiteNiSeCierra)
{
    Oferta(3, QStringLiteral("2025-12-31"));
    TfOPROLDOF &f = Abrir();
    // Starts as true so that the false expected below can only come from the callback having run
    // and Close having refused.
    bool cerrada = true;
    // Runs while the preview is open. A second click that was let through would add another
    // capture and break the size check below. The lambda refers to locals of this test, so it must
    // not be called after the test body ends.
    durantePrevisualizacion = [&] {
        f.pbListarClick(f.pbListar);
        cerrada = f.Close();
    };
    Listar(f, QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("1/1/25"), QStringLiteral("31/12/25"));
    ASSERT_EQ(capturas.size(), 1);
    // This text was captured during the run; by the time Listar returns the status bar is empty
    // again, as checked below.
    EXPECT_EQ(capturas[0].barraEstado, QStringLiteral("Creando informe..."));
    EXPECT_FALSE(cerrada);
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    // Once the run is over the form closes.
    EXPECT_TRUE(f.Close());
}

} // namespace
