// The shipping labels listing: the label rows of each counting mode, the running label number
// and count, the carrier's own format, the telephone fallback, and the checks of the selection.
#include "VentasPrueba.h"

#include "sales/Factleen.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"

#include <QPointer>
#include <QRadioButton>

#include <memory>

namespace {

// Fixture for the label rows. The cases write notes and lines with Nota and Linea, open the form
// with Abrir, and read through Etiquetas what the form writes into a print engine's temporary
// table. Nothing is printed. The form only borrows the engine, so the two are always detached
// before the engine goes.
class EtiquetasEnvio : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so this body
        // has to stop by itself before touching a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("IMPRESO"), QStringLiteral("LPEDIDO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, CodigoProveedor) VALUES (5, 'O''Brien', '955 123 456', 'P-77')"));
        // E1 has a telephone of its own and E2 has none, so a note sent to E2 has to show the
        // customer's number, 955 123 456.
        Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, Telefono) VALUES "
                                "(5, 'E1', 'Envio', 'Nave', '600 000 001'), (5, 'E2', 'Envio', 'Almacén', '')"));
        // Carrier 3 names a label format among its instruction lines and carrier 4 has no
        // instructions. Nota uses carrier 4 by default, so its labels take the format chosen in
        // the form.
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, Instrucciones) VALUES (3, 'Rápido', 'Otro=1\r\nImpresoEtiquetaEnvio=ENV2'), "
                                "(4, 'Lento', '')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('A', 'Tornillo', '8412345678905')"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato) VALUES ('ENV1', 'Etiqueta', 'Envio', 'A4')"));
        // The cases count messages, so the ones raised during the preparation are dropped here.
        dialogos.clear();
    }

    void TearDown() override
    {
        // The engine belongs to the fixture, so the form lets go of it before either is destroyed.
        // If a case never opened the form the pointer is null, and the delete below does nothing.
        if (forma) forma->Motor = nullptr;
        delete forma.data();
        motor.reset();
        DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = 0;
        Ventas::TearDown();
    }

    // Writes a note for customer 5 dated 2026-03-02, inside the range Abrir sets. The package
    // count is what the cases vary; the weights are fixed.
    void Nota(int numero, double bultos, int transporte = 4, const char *direccion = "E1")
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, Poblacion, NumeroBultos, PesoNeto, "
                                "PesoBruto, CodigoTransporte, CodigoDireccionEnvio) VALUES (%1, '2026-03-02', 5, 'O''Brien', 'Sevilla', "
                                "%2, 12.5, 14.75, %3, '%4')")
                     .arg(numero)
                     .arg(bultos)
                     .arg(transporte)
                     .arg(QLatin1String(direccion)));
    }
    // Writes a line of article A. The amount is 100.5 whatever the quantity, so it must not be
    // used to check a calculation.
    void Linea(int nota, int linea, double cantidad, double bultos)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, NumeroBultos, Importe) "
                                "VALUES (%1, %2, 'A', 'Tornillo', %3, %4, 100.5)")
                     .arg(nota)
                     .arg(linea)
                     .arg(cantidad)
                     .arg(bultos));
    }

    // Opens the form over the whole of 2026 and forgets any message raised on opening, so a case
    // counts only its own. Call it once per case, because teardown deletes just the form held
    // last. Presets have to be set before the call.
    TfFACTLEEN &Abrir()
    {
        forma = new TfFACTLEEN(QCoreApplication::instance());
        forma->DesdeFecha->SetText(QStringLiteral("01/01/2026"));
        forma->HastaFecha->SetText(QStringLiteral("31/12/2026"));
        dialogos.clear();
        return *forma;
    }

    // The label rows the form writes, read back "column|column|..." per label.
    QStringList Etiquetas(TfFACTLEEN &f, const char *columnas)
    {
        // A new engine for each call, so the rows of one counting mode are not mixed with those of
        // the mode before.
        motor = std::make_unique<TfGENELIMP>();
        // The table is built from the form's own script, so a column missing from that script
        // shows up here.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfFACTLEEN::ScriptTemporal()));
        f.Motor = motor.get();
        f.CrearEtiquetas();
        QStringList filas;
        const QStringList nombres = QString::fromLatin1(columnas).split(u',');
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList valores;
            for (const QString &n : nombres) valores << t->FieldByName(n.trimmed())->AsString();
            filas << valores.join(u'|');
        }
        // The next call replaces the engine, and the form must not be left pointing at the old
        // one.
        f.Motor = nullptr;
        return filas;
    }

    // Turns null if the form is destroyed elsewhere, so teardown cannot delete it twice.
    QPointer<TfFACTLEEN> forma;
    std::unique_ptr<TfGENELIMP> motor;
};

} // namespace

TEST_F(EtiquetasEnvio, ValoresPorDefectoYPreset)
{
    DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = 70;
    TfFACTLEEN &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Etiquetas de Envío"));
    EXPECT_EQ(f.DesdeAlbaran->Text(), QStringLiteral("70"));
    EXPECT_EQ(f.HastaAlbaran->Text(), QStringLiteral("70"));
    // The preset serves once: opening the form copies it to the boxes and sets it back to 0.
    EXPECT_EQ(DesdeAlbaranEtiquetasEnvio, 0);
    EXPECT_EQ(f.HastaCliente->Text(), QStringLiteral("999999999"));
    EXPECT_TRUE(f.PorBultosAlbaran->isChecked());
    // The number of labels can be typed only in the fixed quantity mode, which is not the initial
    // one.
    EXPECT_FALSE(f.CantidadEtiquetas->isEnabled());
    f.PorCantidadFija->setChecked(true);
    EXPECT_TRUE(f.CantidadEtiquetas->isEnabled());
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ENV1"));
}

TEST_F(EtiquetasEnvio, DosAlbaranesDeTresBultos)
{
    Nota(70, 3);
    Nota(71, 3);
    // Only note 70 has a line, so the labels of 71 have an empty article. The line's 2 packages do
    // not count in this mode: each note gives its own 3 labels. The running number goes on from 3
    // to 4 across the notes, while the package counter starts again at 1.
    Linea(70, 1, 25, 2);
    TfFACTLEEN &f = Abrir();
    EXPECT_EQ(Etiquetas(f, "NumeroEtiqueta,NumeroAlbaran,ContadorBultos,NumeroBultos,CodigoArticulo,CodigoImpreso"),
              (QStringList{"1|70|1|3|A|ENV1", "2|70|2|3|A|ENV1", "3|70|3|3|A|ENV1", "4|71|1|3||ENV1", "5|71|2|3||ENV1",
                           "6|71|3|3||ENV1"}));
}

TEST_F(EtiquetasEnvio, ConteoSegunElModo)
{
    Nota(70, 0);
    Linea(70, 1, 7.6, 0);
    Linea(70, 2, 2.5, 2);
    TfFACTLEEN &f = Abrir();
    // No packages on the note: still one label.
    EXPECT_EQ(Etiquetas(f, "ContadorBultos,NumeroBultos"), QStringList{"1|1"});
    // By line packages: a line with 0 packages gives none.
    f.PorBultosLinea->setChecked(true);
    EXPECT_EQ(Etiquetas(f, "LineaAlbaran,ContadorBultos,NumeroBultos,CodigoEAN,CodigoProveedor"),
              (QStringList{"2|1|2|8412345678905|P-77", "2|2|2|8412345678905|P-77"}));
    // By quantity: 7.6 rounds to 8, 2.5 to at least 1.
    f.PorCantidad->setChecked(true);
    const QStringList porCantidad = Etiquetas(f, "LineaAlbaran");
    // One row is written per label, so counting a line number among the rows gives the labels of
    // that line.
    EXPECT_EQ(porCantidad.count(QStringLiteral("1")), 8);
    EXPECT_GE(porCantidad.count(QStringLiteral("2")), 1);
    // A fixed number: "0" gives one label per note, with the note's packages as the count.
    f.PorCantidadFija->setChecked(true);
    f.CantidadEtiquetas->SetText(QStringLiteral("0"));
    // The single label takes its line data from the note's first line, and the count shows the
    // note's 0 packages as stored. The quantity reads back with a decimal comma.
    EXPECT_EQ(Etiquetas(f, "ContadorBultos,NumeroBultos,LineaAlbaran,Cantidad"), QStringList{"1|0|1|7,6"});
}

TEST_F(EtiquetasEnvio, FormatoDelTransportistaYTelefono)
{
    // The two notes differ in carrier and address. Note 70 gets format ENV2 from carrier 3 and the
    // telephone of E1; note 71 keeps ENV1 and falls back to the customer's telephone.
    Nota(70, 1, 3, "E1");
    Nota(71, 1, 4, "E2");
    Linea(70, 1, 1, 1);
    TfFACTLEEN &f = Abrir();
    EXPECT_EQ(Etiquetas(f, "NumeroAlbaran,CodigoImpreso,NombreTransporte,Telefono,EstacionDestino,Consignatario"),
              (QStringList{"70|ENV2|Rápido|600 000 001|Sevilla|O'Brien", "71|ENV1|Lento|955 123 456|Sevilla|O'Brien"}));
}

TEST_F(EtiquetasEnvio, ComprobacionesDeLaSeleccion)
{
    TfFACTLEEN &f = Abrir();
    f.PorCantidadFija->setChecked(true);
    f.CantidadEtiquetas->SetText(QStringLiteral("abc"));
    EXPECT_FALSE(f.ValidarCriterios());
    // Each refusal gives exactly one message. The size is asserted before the message is read by
    // index.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].contains(QStringLiteral("Cantidad de Etiquetas"))) << dialogos[0].toStdString();
    dialogos.clear();
    // The earlier value is made valid again before the next one is broken, so each refusal comes
    // from a single field.
    f.CantidadEtiquetas->SetText(QStringLiteral("2"));
    f.DesdeAlbaran->SetText(QStringLiteral("1 OR 1=1"));
    EXPECT_FALSE(f.ValidarCriterios());
    EXPECT_EQ(dialogos.size(), 1);
    dialogos.clear();
    f.DesdeAlbaran->SetText(QStringLiteral("0"));
    // Well formed, but February has no day 31, so the date must be refused by the calendar and not
    // by its shape.
    f.HastaFecha->SetText(QStringLiteral("31/02/2026"));
    EXPECT_FALSE(f.ValidarCriterios());
    EXPECT_EQ(dialogos.size(), 1);
    dialogos.clear();
    f.HastaFecha->SetText(QStringLiteral("31/12/2026"));
    // With the same fields corrected the selection passes, which shows that the refusals came from
    // the values tried above.
    EXPECT_TRUE(f.ValidarCriterios());
    EXPECT_TRUE(dialogos.isEmpty());
}

// By line packages each label carries the customer's order line behind the note line.
TEST_F(EtiquetasEnvio, LineaDelPedidoDelCliente)
{
    Nota(70, 1);
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, SuPedido) VALUES (300, '2026-02-20', 5, 'SP-9')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, SuLineaPedido, NumeroOrden) VALUES "
                            "(300, 1, 'A', 'L-1', 7), (300, 2, 'A', 'L-2', 8)"));
    // Written out in full because Linea does not fill the two columns that link to the order.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, NumeroBultos, Importe, "
                            "NumeroRegistro, LineaRegistro) VALUES (70, 1, 'A', 'Tornillo', 2.5, 1, 100.5, 300, 2)"));
    TfFACTLEEN &f = Abrir();
    f.PorBultosLinea->setChecked(true);
    EXPECT_EQ(Etiquetas(f, "SuPedido,SuLineaPedido,NumeroOrden,NumeroRegistro,LineaRegistro"), QStringList{"SP-9|L-2|8|300|2"});
}
