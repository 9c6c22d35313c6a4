// The purchase-invoice history: the pages of an invoice, its due dates (payment or collection
// bills), the bank and payment-form changes, the checks of rectified invoices, and the deletion
// of an invoice with everything that hangs on it in one unit of work.
#include "FacturacionComprasPrueba.h"

#include "purchasing/CCOMCFAC.h"
#include "purchasing/CCOMHFAC.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/ClientDataSet.h"
#include "purchasing/CCOMLFAC.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Form.h"
#include "platform/ui/StringGrid.h"

#include <memory>
#include "platform/ui/Edit.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

namespace {

// The record dialog answered at once: accepted with the names filled in, or cancelled.
class VisorCamposFalso : public TVisorCamposModulo
{
public:
    // The answer is fixed when the dialog is built. A test that wants another answer gets it from
    // the next dialog its factory makes.
    explicit VisorCamposFalso(bool acepta) : m_acepta(acepta) {}
    TStringGrid *StringGrid() override { return &m_grid; }
    QStringList &ListaTablasConexion() override { return m_conexiones; }
    void SetCaption(const QString &) override {}
    TModalResult ShowModal() override
    {
        // Cancelling returns before the grid is touched, so the caller finds its own values
        // unchanged.
        if (!m_acepta) return TModalResult::mrCancel;
        // Row 0 is left out, and in the other rows only blank cells of column 1 are filled, so a
        // value the caller has already placed there (a code, for instance) survives.
        for (int fila = 1; fila < m_grid.RowCount(); ++fila)
            if (m_grid.Cells(1, fila).isEmpty()) m_grid.SetCells(1, fila, QStringLiteral("Banco Nuevo"));
        return TModalResult::mrOk;
    }

private:
    bool m_acepta;
    TStringGrid m_grid;
    QStringList m_conexiones;
};

// Each test starts from invoice F-2 of supplier 7, made of two lines of 600 and 400, with three
// payment bills and two Intrastat items of its own. A third line invoiced as F-1 and an Intrastat
// item of document 1/3 are there to show that work on F-2 leaves its neighbours alone.
class HistoricoFacturas : public FacturacionCompras
{
protected:
    void SetUp() override
    {
        FacturacionCompras::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it must be
        // checked here; otherwise the statements below would run on a half-prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"ENTIDAD", "DOCUTRON", "RESPDOC"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            // A table that cannot be opened ends the setup here with its name in the message,
            // rather than later in an unrelated check.
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        Ejecutar(QStringLiteral("UPDATE PARACONT SET ContabilAutoRecepciones = 'NO'"));
        Ejecutar(QStringLiteral("INSERT INTO ENTIDAD (CodigoEntidad, CodigoSucursal, NombreEntidad, NombreSucursal) VALUES "
                                "('2100', '0001', 'Caixabank', 'Oficina Principal')"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET ValidarEntidadSucursal = 'NO'"));
        // This has no WHERE, so it must run before payment form 2 is inserted: the forms already
        // there get three bills, while form 2 keeps its own two.
        Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 3, DomiciliacionFactura = 'SI'"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "AFavorLibrado, DomiciliacionFactura, SituacionEfectoPago) "
                                "VALUES (2, 'Dos plazos', 2, 60, 30, 'SI', 'NO', 'NO', 'Iniciativa Propia')"));
        Parametro("IntrastatActivado", "SI");
        // Also without WHERE, and before the invoicing, so F-2 belongs to an intra-community
        // supplier. A test that needs a national invoice changes Origen in FACTURAC itself.
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Origen = 'Intracomunitario'"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoMercancia, MasaNeta) VALUES ('M', 'Motor', '84713000', 2)"));
        Entrada(1, "2026-03-15");
        Linea(1, 1, "M", 600, 21);
        Linea(1, 2, "M", 400, 21);
        // This line already carries invoice F-1, so F-2 takes only the first two: 600 + 400 =
        // 1000.
        Linea(1, 3, "M", 50, 21, 0, "F-1");
        ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
        // An item of another document stays.
        Ejecutar(QStringLiteral("INSERT INTO INTRSTAT (NumeroPartida, TipoTransaccion, DocumentoOrigen) VALUES (99, 'Importacion', '1/3')"));
        // Messages shown while preparing the data would otherwise appear in the exact lists the
        // tests compare.
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form goes before the base class takes down what it set up. If the test has already
        // deleted it, the QPointer is null and the delete does nothing.
        delete forma.data();
        FacturacionCompras::TearDown();
    }

    // Opens the history on one invoice of supplier 7. The fixture holds a single form, so a test
    // that opens a second one deletes the first beforehand.
    TfCCOMHFAC &Abrir(const QString &numero = QStringLiteral("F-2"))
    {
        forma = new TfCCOMHFAC(QCoreApplication::instance());
        EXPECT_TRUE(forma->Table1->FindKey({Variant(7), Variant(numero)}));
        // The handler is called directly so that the panels and the bills are those of the invoice
        // just found, without relying on a notification.
        forma->DataSource1DataChange(nullptr);
        dialogos.clear();
        return *forma;
    }

    // The result comes back as text, with "|" between columns and a line break between rows, so it
    // serves for single values as well as for counts.
    QString Cuenta(const char *sql) { return Valores(QString::fromLatin1(sql)); }

    // What the deletion touches: invoices, book rows, bills, Intrastat items, invoiced lines.
    QString Estado()
    {
        // For F-2 as prepared this gives "1|1|3|3|2": one invoice, one book row, three bills,
        // three Intrastat items (two of F-2 and the one numbered 99) and two lines. After a
        // deletion it is "0|0|0|1|0", where the 1 is item 99.
        return QStringList{Cuenta("SELECT COUNT(*) FROM FACTURAC"), Cuenta("SELECT COUNT(*) FROM RECIBIDA"),
                           Cuenta("SELECT COUNT(*) FROM PAGO"), Cuenta("SELECT COUNT(*) FROM INTRSTAT"),
                           Cuenta("SELECT COUNT(*) FROM LENTRADA WHERE NumeroFactura = 'F-2'")}
            .join(u'|');
    }

    void Eliminar(const QStringList &r)
    {
        // The answers must be in place before the click, because the questions are asked while the
        // handler runs. They are given in the order of the list.
        respuestas = r;
        forma->Eliminar1Click(forma->Eliminar1);
    }

    // A QPointer becomes null when the form is destroyed, which lets tests and TearDown both
    // delete it.
    QPointer<TfCCOMHFAC> forma;
};

TEST_F(HistoricoFacturas, CuatroPaginasDeLaFactura)
{
    Abrir();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Histórico de Facturas de Compras"));
    EXPECT_FALSE(forma->pbAgregar->isEnabled());
    // The total is positive, so the due dates are shown from the payment bills and not from the
    // collection ones.
    EXPECT_EQ(forma->DSEfecto->DataSet(), forma->Pago);
    EXPECT_EQ(forma->Pago->RecordCount(), 3);
    // Two lines and not three: the one invoiced as F-1 comes from the same receipt but must not
    // show here.
    EXPECT_EQ(forma->LEntrada->RecordCount(), 2);
    // A fixed size keeps the captured pages equal in dimensions.
    forma->resize(900, 600);
    const char *nombres[] = {"General", "Importes", "Entradas", "Vencimientos"};
    for (int i = 0; i < 4; ++i) {
        forma->PageControl1->setCurrentIndex(i);
        EXPECT_EQ(forma->PageControl1->tabText(i), QLatin1String(nombres[i]));
        // The page is drawn into an image without the form being shown on screen, so an error
        // while painting a page also comes out here.
        const QImage imagen = forma->grab().toImage();
        EXPECT_FALSE(imagen.isNull());
        // Pictures are written only when KRM_CAPTURAS names a folder; a normal run leaves no files
        // behind.
        if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty())
            imagen.save(carpeta + QStringLiteral("/fCCOMHFAC-%1.png").arg(QLatin1String(nombres[i])));
    }
}

// Two suppliers' invoices numbered "F-1": each panel adds its own supplier's eco-tax lines.
TEST_F(HistoricoFacturas, ElImpuestoEcologicoEsDelProveedorDeLaFactura)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CuentaContable, Origen) VALUES (8, 'Otro', '4000000008', 'Nacional')"));
    // Both invoices share the number and differ only in supplier, so a sum filtered by number
    // alone would give 2.5 + 1.25 + 12.75 = 16.5 on both panels.
    Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, Ejercicio, NumeroDocumento, TotalFactura, "
                            "EmpresaContable) VALUES (7, 'F-1', '2026-03-20', 2026, 50, 100.5, 1), "
                            "(8, 'F-1', '2026-03-20', 2026, 51, 200.75, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Importe, NumeroFactura) "
                            "VALUES (5, 9000, 7, 'ECO', 2.5, 'F-1'), (5, 9001, 7, 'ECO', 1.25, 'F-1'), "
                            "(6, 9000, 8, 'ECO', 12.75, 'F-1')"));
    // Each call builds a new form, so the second figure cannot be a remainder of the first
    // supplier's panel.
    const auto panel = [this](int proveedor) {
        delete forma.data();
        forma = new TfCCOMHFAC(QCoreApplication::instance());
        EXPECT_TRUE(forma->Table1->FindKey({Variant(proveedor), Variant(QStringLiteral("F-1"))}));
        forma->DataSource1DataChange(nullptr);
        return forma->LabelImpuestoEcologico->text();
    };
    // The expected text goes through FormatFloat, as the decimal sign may depend on the settings,
    // and ends with the blank the label carries.
    const auto cifra = [](double v) { return FormatFloat(QStringLiteral("#,###.##"), v) + u' '; };
    EXPECT_EQ(panel(7), cifra(3.75));
    EXPECT_EQ(panel(8), cifra(12.75));
}

TEST_F(HistoricoFacturas, ConEfectosGestionadosNoSeElimina)
{
    // One managed bill out of three is enough to block the deletion of the whole invoice.
    Ejecutar(QStringLiteral("UPDATE PAGO SET Situacion = 'Remesado' WHERE NumeroOrden = 2"));
    Abrir();
    // The state is taken after the update and before the attempt, so the comparison below sees
    // only what the deletion did.
    const QString antes = Estado();
    Eliminar({QStringLiteral("SI")});
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡No se puede eliminar la factura 7/F-2 porque hay efectos ya gestionados.")});
    EXPECT_EQ(Estado(), antes);
    // Fixing the figures shows that there was something to delete; two equal but empty states
    // would prove nothing.
    EXPECT_EQ(antes, QLatin1String("1|1|3|3|2"));
}

TEST_F(HistoricoFacturas, EliminaLaFacturaYLoQueCuelgaDeElla)
{
    Abrir();
    Eliminar({QStringLiteral("SI")});
    EXPECT_EQ(Dialogos("A"), QStringList());
    EXPECT_EQ(Estado(), QLatin1String("0|0|0|1|0"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT DocumentoOrigen FROM INTRSTAT")), QLatin1String("1/3"));
    EXPECT_EQ(Valores(QStringLiteral("SELECT Linea, ISNULL(NumeroFactura, '') FROM LENTRADA ORDER BY Linea")),
              QLatin1String("1|\n2|\n3|F-1"));
    // The deletion opened its own transaction, so it must also have closed it.
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(HistoricoFacturas, UnFalloLoConservaTodo)
{
    // The Intrastat items cannot be removed (a view stands for their table): every step before
    // is undone.
    motor.reset();
    Ejecutar(QStringLiteral("DROP TABLE INTRSTAT"));
    // The view keeps the name and the columns used by the deletion, so reading still works:
    // receipt 1 appears as an item with DocumentoOrigen '1/1'.
    Ejecutar(QStringLiteral("CREATE VIEW INTRSTAT AS SELECT NumeroRegistro AS NumeroPartida, 'Importacion' AS TipoTransaccion, "
                            "'1/1' AS DocumentoOrigen FROM ENTRADA"));
    Abrir();
    Eliminar({QStringLiteral("SI")});
    // The statement's own error, as the SQL service reports it, then the deletion's.
    ASSERT_EQ(Dialogos("A").size(), 3);
    // Only the beginning is compared, because the rest of this message is not fixed by the test.
    EXPECT_TRUE(Dialogos("A").value(0).startsWith(QLatin1String("Error. No es posible ejecutar la sentencia SQL.")));
    EXPECT_EQ(Dialogos("A").mid(1), (QStringList{QStringLiteral("¡Se ha producido un error eliminando las partidas de Intrastat asociadas a "
                                                         "la factura: 7/F-2!"),
                                          QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.")}));
    // Estado is not used here: its fourth figure would count the rows of the view, that is, the
    // receipts. The other four figures must be those from before the deletion.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM FACTURAC") + u'|' + Cuenta("SELECT COUNT(*) FROM RECIBIDA") + u'|'
                  + Cuenta("SELECT COUNT(*) FROM PAGO") + u'|' + Cuenta("SELECT COUNT(*) FROM LENTRADA WHERE NumeroFactura = 'F-2'"),
              QLatin1String("1|1|3|2"));
    EXPECT_FALSE(TransaccionEnCurso);
    // A flag left on would make the next unit of work start as already failed.
    EXPECT_FALSE(ErrorEnTransaccion);
}

// When the caller has already opened a transaction, the deletion joins it and leaves its end to
// the caller, who may still confirm or undo everything.
TEST_F(HistoricoFacturas, DentroDeUnaUnidadDeTrabajoAbierta)
{
    // The undone pass goes first because it gives F-2 back for the second one; in the other order
    // there would be no invoice left to open.
    for (bool confirmar : {false, true}) {
        SCOPED_TRACE(confirmar);
        Abrir();
        ASSERT_TRUE(nucleo->IniciarTransaccion());
        Eliminar({QStringLiteral("SI")});
        // Still open after the deletion: closing it inside would take the decision away from the
        // caller.
        EXPECT_TRUE(TransaccionEnCurso);
        EXPECT_FALSE(ErrorEnTransaccion);
        if (confirmar) {
            EXPECT_TRUE(nucleo->FinalizarTransaccion());
            EXPECT_EQ(Estado(), QLatin1String("0|0|0|1|0"));
        } else {
            // Undoing the outer transaction brings back the invoice, its bills, its Intrastat
            // items and the invoice number on its lines.
            nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
            EXPECT_EQ(Estado(), QLatin1String("1|1|3|3|2"));
        }
        // The next pass needs a form that reads the restored data.
        delete forma.data();
    }
}

// An invoice already in the accounts asks a second question, and a "NO" to it must leave
// everything as it was.
TEST_F(HistoricoFacturas, FacturaContabilizada)
{
    Ejecutar(QStringLiteral("UPDATE FACTURAC SET Contabilizada = 'SI'"));
    Abrir();
    EXPECT_TRUE(forma->EditOrigenImputacion->ReadOnly());
    Eliminar({QStringLiteral("SI"), QStringLiteral("NO")});
    EXPECT_EQ(Dialogos("C"), (QStringList{QStringLiteral("¿ Está seguro de querer eliminar el registro ?"),
                                          QStringLiteral("¡ ATENCION !. La Factura está contabilizada.  Si contesta \"SI\" deberá "
                                                         "ajustar el asiento correspondiente. ¿Desea Continuar?.")}));
    EXPECT_EQ(Estado(), QLatin1String("1|1|3|3|2"));
    // The same form is used again, so the refused attempt must also have left it on the invoice
    // and ready to delete.
    Eliminar({QStringLiteral("SI"), QStringLiteral("SI")});
    EXPECT_EQ(Estado(), QLatin1String("0|0|0|1|0"));
}

TEST_F(HistoricoFacturas, FacturaNegativaEnCobros)
{
    Entrada(2, "2026-03-16");
    // A line of -300 makes the total negative, which is what sends the bills to collections.
    Linea(2, 1, "A", -300, 0);
    ASSERT_EQ(Facturar(QStringLiteral("A-1"), QStringLiteral("20/03/2026"), 2), QLatin1String("A-1"));
    Abrir(QStringLiteral("A-1"));
    EXPECT_TRUE(forma->EfectosEnCobros());
    EXPECT_EQ(forma->DSEfecto->DataSet(), forma->Cobro);
    EXPECT_EQ(forma->DBGridEfectos->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(forma->Cobro->RecordCount(), 3);
    // A new bill starts as a copy of the last one, with the next order.
    forma->Cobro->Last();
    // The values are read before Append, since from then on the fields belong to the new row.
    const double ultimo = forma->Cobro->FieldByName(QStringLiteral("Importe"))->AsFloat();
    const QString vencimiento = forma->Cobro->FieldByName(QStringLiteral("FechaVencimiento"))->AsString();
    forma->Cobro->Append();
    EXPECT_DOUBLE_EQ(forma->Cobro->FieldByName(QStringLiteral("Importe"))->AsFloat(), ultimo);
    EXPECT_EQ(forma->Cobro->FieldByName(QStringLiteral("FechaVencimiento"))->AsString(), vencimiento);
    // Collection bills of a negative invoice are numbered from 101: three exist (101 to 103), so
    // the next is 104.
    EXPECT_EQ(forma->Cobro->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger(), 104);
    EXPECT_EQ(forma->Cobro->FieldByName(QStringLiteral("Situacion"))->AsString(), QStringLiteral("Pendiente Aceptar"));
    forma->Cobro->Cancel();
    // The form is rebuilt after the parameter changes, so that the choice between payments and
    // collections is made again.
    delete forma.data();
    // Negative bills managed as payments: the same invoice shows payment bills.
    Ejecutar(QStringLiteral("UPDATE PARAEFEC SET GestionEfectosNegativos = 'SI'"));
    // The collection bills are copied as payments with the sign reversed and the order lowered by
    // 100, so 101, 102 and 103 become 1, 2 and 3 and the next new one is 4.
    Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) "
                            "SELECT Ejercicio, NumeroEfecto, NumeroOrden - 100, -Importe FROM COBRO"));
    Abrir(QStringLiteral("A-1"));
    EXPECT_FALSE(forma->EfectosEnCobros());
    EXPECT_EQ(forma->Pago->RecordCount(), 3);
    forma->Pago->Append();
    EXPECT_EQ(forma->Pago->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger(), 4);
    EXPECT_EQ(forma->Pago->FieldByName(QStringLiteral("Situacion"))->AsString(), QStringLiteral("Iniciativa Propia"));
    forma->Pago->Cancel();
}

TEST_F(HistoricoFacturas, CambioDeCuentaBancariaEnTodosLosEfectos)
{
    Abrir();
    forma->Table1->Edit();
    forma->Table1->FieldByName(QStringLiteral("CodigoEntidad"))->SetAsString(QStringLiteral("3000"));
    forma->Table1->FieldByName(QStringLiteral("NumeroCuenta"))->SetAsString(QStringLiteral("9999999999"));
    // The bills are read while the invoice is still being edited: the change of the field alone
    // writes them, without waiting for Post. DISTINCT giving a single row shows that the three
    // bills hold the same account.
    EXPECT_EQ(Valores(QStringLiteral("SELECT DISTINCT CodigoEntidad, NumeroCuenta FROM PAGO")), QLatin1String("3000|9999999999"));
    forma->Table1->Cancel();
}

TEST_F(HistoricoFacturas, NuevaFormaDePagoRecalculaLosVencimientos)
{
    Abrir();
    forma->Table1->Edit();
    forma->Table1->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(2);
    // With "NO" the three bills stay, even though the edited invoice already carries the new
    // payment form.
    respuestas = {QStringLiteral("NO")};
    forma->EditCodigoFPagoClick();
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM PAGO"), QLatin1String("3"));
    respuestas = {QStringLiteral("SI")};
    forma->EditCodigoFPagoClick();
    // Payment form 2 has two bills, so the total of 1000 is split into 500 and 500.
    EXPECT_EQ(Valores(QStringLiteral("SELECT NumeroOrden, Importe FROM PAGO ORDER BY NumeroOrden")),
              QLatin1String("1|500\n2|500"));
    // The test never posts the invoice, so it is the accepted recalculation that saves the new
    // payment form.
    EXPECT_EQ(Cuenta("SELECT CodigoFPago FROM FACTURAC"), QLatin1String("2"));
    EXPECT_EQ(forma->Pago->RecordCount(), 2);
}

TEST_F(HistoricoFacturas, FacturasRectificadas)
{
    Abrir();
    forma->Table1->Edit();
    // The doubled and the final comma leave blank entries; leaving the field removes them, and
    // "F-1,,F-0," becomes "F-1,F-0".
    forma->Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->SetAsString(QStringLiteral("F-1,,F-0,"));
    forma->EditNumeroFacturaRectificadaExit();
    EXPECT_EQ(forma->Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->AsString(), QStringLiteral("F-1,F-0"));
    // The supplier is intra-community: each reference needs its amount, and they must add up to
    // the total.
    EXPECT_FALSE(forma->ValidarDatosFactura());
    // Both checks report in one call: the missing invoices do not stop the comparison of the
    // amounts. F-1 exists here only as a number on a receipt line, not as an invoice.
    EXPECT_EQ(Dialogos("A"), (QStringList{QStringLiteral("¡El Número de Factura Rectificada F-1,F-0 no existe!"),
                                          QStringLiteral("¡La suma de los Importes a Rectificar no coincide con el Total del documento!")}));
    // An empty list clears the type and key of the rectification.
    forma->Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->SetAsString(QString());
    // Both fields are filled on purpose, so that finding them empty afterwards is the work of the
    // validation.
    forma->Table1->FieldByName(QStringLiteral("TipoFacturaRectificativa"))->SetAsString(QStringLiteral("Sustitucion"));
    forma->Table1->FieldByName(QStringLiteral("ClaveTipoFactura"))->SetAsString(QStringLiteral("R1"));
    EXPECT_TRUE(forma->ValidarDatosFactura());
    EXPECT_EQ(forma->Table1->FieldByName(QStringLiteral("TipoFacturaRectificativa"))->AsString()
                  + forma->Table1->FieldByName(QStringLiteral("ClaveTipoFactura"))->AsString(),
              QString());
    forma->Table1->Cancel();
}

// A national invoice that corrects another invoice of the same supplier is saved with its list.
TEST_F(HistoricoFacturas, UnaFacturaRectificativaSeGraba)
{
    Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, Ejercicio, NumeroDocumento, TotalFactura, "
                            "EmpresaContable) VALUES (7, '2023/45', '2023-05-20', 2023, 45, 100.5, 1)"));
    // As a national invoice F-2 needs no amount for each reference, so the list can be saved with
    // the numbers alone.
    Ejecutar(QStringLiteral("UPDATE FACTURAC SET Origen = 'Nacional' WHERE NumeroFactura = 'F-2'"));
    Abrir();
    forma->Table1->Edit();
    forma->Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->SetAsString(QStringLiteral("2023/46"));
    // The number 2023/46 differs from the existing invoice in one digit, and the only message is
    // about the missing invoice, not about amounts.
    EXPECT_FALSE(forma->ValidarDatosFactura());
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡El Número de Factura Rectificada 2023/46 no existe!")});
    forma->Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->SetAsString(QStringLiteral("2023/45"));
    forma->Table1->FieldByName(QStringLiteral("TipoFacturaRectificativa"))->SetAsString(QStringLiteral("Diferencias"));
    forma->Table1->FieldByName(QStringLiteral("ClaveTipoFactura"))->SetAsString(QStringLiteral("R1"));
    forma->Table1->Post();
    // The value is read back with SQL, which shows that Post stored it and not only that the form
    // holds it.
    EXPECT_EQ(Cuenta("SELECT NumeroFacturaRectificada FROM FACTURAC WHERE NumeroFactura = 'F-2'"), QLatin1String("2023/45"));
}

} // namespace

namespace {

TEST_F(HistoricoFacturas, EfectoDeUnaAgrupacion)
{
    Ejecutar(QStringLiteral("UPDATE PARAEFEC SET RangoAgrupacionPagos = '9000-9999'"));
    // Only bill 2 gets a grouped reference: its 9001 lies within 9000-9999. Bills 1 and 3 stay
    // outside the grouping.
    Ejecutar(QStringLiteral("UPDATE PAGO SET Referencia = '2026/9001/1' WHERE NumeroOrden = 2"));
    Abrir();
    forma->Pago->First();
    forma->Pago->Edit();
    forma->Pago->Cancel();
    // Editing bill 1, which is not grouped, asks nothing.
    EXPECT_TRUE(Dialogos("C").isEmpty());
    forma->Pago->Next();
    respuestas = {QStringLiteral("NO")};
    forma->Pago->Edit();
    EXPECT_EQ(Dialogos("C"), QStringList{QStringLiteral("¡El efecto: 2026/1 pertenece a una agrupación!. Deberá ajustarla manualmente.")});
    // The answer does not stop the edit.
    EXPECT_EQ(forma->Pago->State(), TDataSetState::dsEdit);
    forma->Pago->Cancel();
}

TEST_F(HistoricoFacturas, ImprimirLaFacturaActual)
{
    Abrir();
    forma->pbImprimirClick();
    TfCCOMLFAC *listado = nullptr;
    // The click returns nothing, so the listing it opened is looked for among the widgets of the
    // application.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TfCCOMLFAC *>(w)) listado = l;
    ASSERT_NE(listado, nullptr);
    // Both ends of the invoice range are F-2 and the supplier is 7, so the listing is limited to
    // the invoice on screen.
    EXPECT_EQ(listado->DesdeFactura->Text() + u'|' + listado->HastaFactura->Text() + u'|' + listado->DesdeProveedor->Text() + u'|'
                  + listado->HastaFecha->Text(),
              QStringLiteral("F-2|F-2|7|20/03/2026"));
    // The fixture only looks after its own form; the listing would otherwise stay among the
    // widgets seen by later tests.
    delete listado;
}

TEST_F(HistoricoFacturas, SucursalBancariaInexistente)
{
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET ValidarEntidadSucursal = 'SI'"));
    // The parameter was changed with SQL behind the open table, so the table must be refreshed for
    // the form to see "SI".
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    Abrir();
    forma->Table1->Edit();
    forma->Table1->FieldByName(QStringLiteral("CodigoSucursal"))->SetAsString(QStringLiteral("0002"));
    respuestas = {QStringLiteral("NO")};
    EXPECT_FALSE(forma->ValidarDatosFactura(forma->EditCodigoSucursal));
    EXPECT_EQ(Dialogos("C"), QStringList{QStringLiteral("No existe la Entidad/Sucursal Bancaria. ¿Desea crearla ahora?")});
    // "SI" creates the branch through the record dialog, whose answer decides.
    bool acepta = true;
    // The factory takes acepta by reference, so changing the variable later changes the answer of
    // the next dialog without setting the factory again.
    DialogosModulo().crearVisorCampos = [&acepta](const QString &) -> std::unique_ptr<TVisorCamposModulo> {
        return std::make_unique<VisorCamposFalso>(acepta);
    };
    respuestas = {QStringLiteral("SI")};
    EXPECT_TRUE(forma->ValidarDatosFactura(forma->EditCodigoSucursal));
    forma->Table1->FieldByName(QStringLiteral("CodigoSucursal"))->SetAsString(QStringLiteral("0003"));
    acepta = false;
    respuestas = {QStringLiteral("SI")};
    // The user agreed to create the branch but cancelled the dialog, so 0003 still does not exist
    // and the validation fails.
    EXPECT_FALSE(forma->ValidarDatosFactura(forma->EditCodigoSucursal));
    // The factory is shared by the program and refers to a local variable of this test, so it must
    // not outlive it.
    DialogosModulo().crearVisorCampos = nullptr;
    // Only the accepted dialog left a row: 0002 is there and 0003 is not.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoSucursal FROM ENTIDAD WHERE CodigoSucursal IN ('0002', '0003')"),
                                                 QStringLiteral("Database"), QString()),
              QStringLiteral("0002"));
    forma->Table1->FieldByName(QStringLiteral("CodigoSucursal"))->SetAsString(QStringLiteral("0001"));
    EXPECT_TRUE(forma->ValidarDatosFactura(forma->EditCodigoSucursal));
    // A wrong control digit only warns.
    forma->Table1->FieldByName(QStringLiteral("DigitosControl"))->SetAsString(QStringLiteral("99"));
    dialogos.clear();
    EXPECT_TRUE(forma->ValidarDatosFactura(forma->EditNumeroCuenta));
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡La CCC (Entidad-Sucursal-DC-Numero de Cuenta) no es válida!")});
    forma->Table1->Cancel();
}

// The purchase-invoice consultation opens the history on the consulted invoice for a user with
// the right to "Histórico de Facturas"; without it the refusal shows and nothing opens.
TEST_F(HistoricoFacturas, AbiertoDesdeLaConsultaSegunElDerecho)
{
    // The consultation reaches the history through its registered class name, so it has to be
    // registered before the button is pressed.
    RegistrarClaseFormulario<TfCCOMHFAC>(QStringLiteral("TfCCOMHFAC"));
    // The widgets are searched afresh on each call, so the result can be compared before and after
    // a click.
    const auto abiertos = [] {
        QList<TfCCOMHFAC *> l;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *h = qobject_cast<TfCCOMHFAC *>(w)) l << h;
        return l;
    };
    QPointer<TfCCOMCFAC> consulta = new TfCCOMCFAC(QCoreApplication::instance());
    consulta->EditDesdeFFactura->setText(QStringLiteral("01/01/2000"));
    consulta->EditHastaFFactura->setText(QStringLiteral("31/12/2099"));
    consulta->pbAplicarClick(nullptr);
    // The button works on the current row of the consultation, so F-2 must be the selected one.
    ASSERT_TRUE(consulta->ClientDataSet1->Locate(QStringLiteral("NumeroFactura"), Variant(QStringLiteral("F-2"))));
    dialogos.clear();
    consulta->pbAccederA_HistoricoFacturaClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    QList<TfCCOMHFAC *> historico = abiertos();
    ASSERT_EQ(historico.size(), 1);
    EXPECT_EQ(historico.first()->windowTitle(), QStringLiteral("Histórico de Facturas de Compras"));
    EXPECT_EQ(historico.first()->Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), 7);
    EXPECT_EQ(historico.first()->Table1->FieldByName(QStringLiteral("NumeroFactura"))->AsString(), QStringLiteral("F-2"));
    // The first history must be gone, or the check that nothing opens would find it.
    delete historico.first();

    // The right is removed by writing the name of the program in the user's list of programs
    // without access. The same consultation is used again, so the right is looked up at each
    // click.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"),
                                            QStringLiteral("Histórico de Facturas"));
    dialogos.clear();
    consulta->pbAccederA_HistoricoFacturaClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Histórico de Facturas")});
    EXPECT_TRUE(abiertos().isEmpty());
    delete consulta.data();
    // An empty factory takes the place of the registered one, so later tests do not inherit it.
    RegistrarClaseFormulario(QStringLiteral("TfCCOMHFAC"), TFabricaFormulario());
}

} // namespace
