// The invoicing run's module: its preset, its work tables, the one-note run as far as this
// system goes, the negative-invoice warning and the views of the selection.
#include "FactFac3Prueba.h"

#include "genew/dialogos/Genedeta.h"
#include "platform/ui/SpeedButton.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/ADOConnection.h"

#include <QSet>

#include <memory>

namespace {

// Drives the one-note invoicing run against a real database and checks what it writes. The tests
// insert customers, notes and lines with SQL, call FacturacionAutomatica, then read the tables
// back. A run copies the note's pending lines into the selection table, prepares a header and its
// lines in two more work tables, and writes the invoice, putting its number on the lines. The
// result is that number, or 0 when nothing is invoiced. The work tables and the fFACTFAC3 global
// are shared state, so a new module is assigned to the global before its ModuloDatosCreate is
// called.
class RunFacturacion : public FacturacionRun
{
protected:
    // Names are lowered so that two tables compare equal whatever case their definitions use.
    // Their order is kept, so a comparison of two lists also checks the column order.
    QStringList Columnas(TKRMTable *t)
    {
        QStringList nombres;
        for (const QString &n : t->FieldNames()) nombres << n.toLower();
        return nombres;
    }
    // The name may come qualified, and the catalogue stores it bare, so only the part after the
    // last dot is looked up; a name without dots passes whole. An empty result reads as false,
    // since value(0) then gives an empty string.
    bool ExisteEnGeneral(const QString &tabla)
    {
        return Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = '")
                                                  + tabla.section(u'.', -1) + u'\'')
                   .value(0)
            == QLatin1String("1");
    }
    // The text is appended as it is, so a caller may add a condition after the table name, as in
    // "FACTURA WHERE NumeroFactura = 1".
    int Contar(const QString &tabla)
    {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
    }
};

TEST_F(RunFacturacion, PresetInicial)
{
    // Each value set here differs from the expected preset, so every expectation below proves that
    // the reset wrote that field.
    CodigoSerieFacturacion = 4;
    FuncionSerieFacturacion = QStringLiteral("Facturas Rectificativas");
    ModalidadIVASerieFacturacion = QStringLiteral("IVA Incluido");
    FacturacionAnticipo = true;
    InicializarParametrosFacturacion();
    EXPECT_EQ(CodigoSerieFacturacion, -1);
    EXPECT_TRUE(FuncionSerieFacturacion.isEmpty());
    EXPECT_TRUE(ModalidadIVASerieFacturacion.isEmpty());
    EXPECT_FALSE(FacturacionAnticipo);
}

TEST_F(RunFacturacion, TablasDeTrabajoConLasColumnasDeLasDefiniciones)
{
    TKRMTable factura, lineas;
    factura.SetTableName(QStringLiteral("FACTURA"));
    lineas.SetTableName(QStringLiteral("LALBARAN"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&factura));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&lineas));
    QStringList esperadas = Columnas(&factura);
    // The prepared header has the columns of FACTURA in their order and one more at the end, which
    // keeps the written number apart from the temporary one.
    esperadas << QStringLiteral("numerofacturareal");
    EXPECT_EQ(Columnas(modulo->TMPFactura), esperadas);
    EXPECT_EQ(Columnas(modulo->TMPLAlbaran), Columnas(&lineas));
    // The selection is compared with a literal list because no table definition opened here has
    // its columns. Adding or moving a column means changing this list too.
    EXPECT_EQ(Columnas(modulo->Temporal),
              (QStringList{"controldeshacer", "numerofactura", "codigocliente", "supedido", "numeroalbaran", "linea",
                           "descripcion", "cantidad", "precio", "dto1", "dto2", "dto3", "importe", "seleccionado",
                           "codigoclientefactura"}));
    // The work tables outlive the module: the next module of the process takes them empty,
    // whatever the last one left in them.
    const QStringList nombres{modulo->Temporal->TableName(), modulo->TMPFactura->TableName(), modulo->TMPLAlbaran->TableName()};
    // The set drops repeated names, so a size of 3 proves that no two work tables share one.
    EXPECT_EQ(QSet<QString>(nombres.begin(), nombres.end()).size(), 3);
    for (const QString &n : nombres) EXPECT_TRUE(ExisteEnGeneral(n)) << n.toStdString();
    // One row goes into each work table, so that finding them empty later shows they were emptied
    // and not just unused.
    FilaTemporal(1, 0, 0);
    LineaPreparada(1, 10, 1, 12.5, 21, 0);
    FacturaPreparada(1);
    delete modulo;
    // The fixture's pointer is cleared while no module exists, so a failure before the next one is
    // made leaves no dangling pointer behind.
    modulo = nullptr;
    for (const QString &n : nombres) EXPECT_TRUE(ExisteEnGeneral(n)) << n.toStdString();
    modulo = new TfFACTFAC3(QCoreApplication::instance());
    fFACTFAC3 = modulo;
    modulo->ModuloDatosCreate(modulo);
    // The names must match the earlier ones in the same order: the new module takes over the
    // existing tables and does not make a second set.
    EXPECT_EQ((QStringList{modulo->Temporal->TableName(), modulo->TMPFactura->TableName(), modulo->TMPLAlbaran->TableName()}),
              nombres);
    for (TKRMTable *t : {modulo->Temporal, modulo->TMPFactura, modulo->TMPLAlbaran}) {
        ASSERT_TRUE(t->Active()) << t->objectName().toStdString();
        EXPECT_TRUE(t->IsEmpty()) << t->objectName().toStdString();
        // The component's view could be empty while rows remain in the database, so the count is
        // also asked of the server.
        EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM ") + t->TableName()).value(0), QStringLiteral("0"));
    }

    // A kept table that is gone is made again.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DROP TABLE ") + nombres.value(1));
    delete modulo;
    modulo = new TfFACTFAC3(QCoreApplication::instance());
    fFACTFAC3 = modulo;
    modulo->ModuloDatosCreate(modulo);
    EXPECT_TRUE(ExisteEnGeneral(nombres.value(1)));
    EXPECT_TRUE(modulo->TMPFactura->Active());
    EXPECT_EQ(Columnas(modulo->TMPFactura), esperadas);
}

TEST_F(RunFacturacion, FacturacionAutomaticaEscribeOSeDetieneEnLasValidaciones)
{
    // Doubled quotes in SQL stand for one, so the stored name is O'Brien "y" cía. Both kinds of
    // quote then travel through the statements the run makes from these texts.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'O''Brien \"y\" cía')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre) VALUES (5, '2024-10-01', 1, 'O''Brien')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                            "VALUES (5, 1, 'A''1', 'Tornillo ''M8''', 100)"));
    // The validation reports are shown in the detail viewer, which the user closes.
    QStringList informes;
    // The hook receives each modal form, and the cast lets only the detail viewer be recorded and
    // closed. It holds a reference to the local list, so it must be removed before this test ends.
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *v = qobject_cast<TfGENEDETA *>(&d)) {
            informes << v->Caption();
            v->pbConforme->Click();
        }
    };
    // Validated, its series chosen and numbered, the invoice is written; without a payment
    // form it gets no due dates (the user is told).
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CIF = '12345678Z' WHERE NumeroAlbaran = 5"));
    // The message starts with old text, so finding it empty after the run proves that the run
    // cleared it.
    QString msg = QStringLiteral("anterior");
    // The result is the number of the invoice written: 1, as FACTURA was empty.
    EXPECT_EQ(modulo->FacturacionAutomatica(5, msg), 1) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
    EXPECT_TRUE(informes.isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("FACTURA")), 1);
    EXPECT_EQ(Contar(QStringLiteral("FACTURA2")), 0);
    // The line now carries the invoice number. That mark is what keeps it out of a later run.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroFactura FROM LALBARAN")).toInt(), 1);
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    // Each entry is the dialog's type letter, a bar and its text. Comparing the whole list also
    // proves that no other dialog was shown.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No es posible calcular los vencimientos porque no existe la forma de pago!")});
    dialogos.clear();
    // The invoice is removed and the line set back to pending. With the line still marked, the
    // next run would return 0 for lack of lines and prove nothing about the tax identifier.
    Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 0"));

    // A note without a tax identifier stops at the provisional validation with its report.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CIF = '' WHERE NumeroAlbaran = 5"));
    msg = QStringLiteral("anterior");
    EXPECT_EQ(modulo->FacturacionAutomatica(5, msg), 0);
    // The hook is removed as soon as the last run that needs it is over, while the list it refers
    // to still exists.
    TForm::AlMostrarModal() = nullptr;
    // One caption for the two runs: the valid note showed no report, and the refused one showed
    // just this one.
    EXPECT_EQ(informes, QStringList{QStringLiteral("Validación previa de Facturación Provisional")});
    // The refused value is printed between the brackets, which are empty here because the CIF is
    // an empty text.
    EXPECT_TRUE(msg.contains(QStringLiteral("El valor del campo <font color=\"blue\">CIF ()</font> es incorrecto."))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("FACTURA")), 0);
    // A refused run must close the lock table just as a completed one does.
    EXPECT_FALSE(ModuloDatos->LockTable->Active());

    // A delivery note that does not exist: 0 and an empty message, nothing shown.
    msg = QStringLiteral("anterior");
    // Only note 5 was inserted, so 6 matches nothing. The hook is already gone, and the empty
    // dialog list shows that the run ends silently.
    EXPECT_EQ(modulo->FacturacionAutomatica(6, msg), 0);
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The selection the run makes of a note, as the provisional validation that stops it leaves
// it: the customer's and the note's rows without amounts, then each line not yet invoiced with
// its quantities and discounts and its amount at the note's rate, rounded to the base
// currency's decimals (none here); texts with quotes as typed.
TEST_F(RunFacturacion, LaSeleccionDelAlbaranConSusTextosEImportesAlCambio)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'O''Brien \"y\" cía')"));
    // The empty CIF is deliberate: it stops the run after the selection is made and before an
    // invoice is written. The rate of 1.25 makes converted amounts differ from the stored ones.
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF, Cambio) "
                            "VALUES (5, '2024-10-01', 3, 'O''Brien', '', 1.25)"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Dto2, "
                            "Importe, NumeroFactura) VALUES (5, 1, 'A''1', 'Tornillo ''M8''', 12.5, 3.35, 2.5, 0, 40.83, 0), "
                            "(5, 2, 'B', 'Facturada', 1, 1, 0, 0, 1, 77), "
                            "(5, 3, 'C', 'Arandela', -2, 90.75, 0, 1.5, -181.5, 0)"));
    TForm::AlMostrarModal() = [](TForm &d) {
        if (auto *v = qobject_cast<TfGENEDETA *>(&d)) v->pbConforme->Click();
    };
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(5, msg), 0);
    TForm::AlMostrarModal() = nullptr;
    EXPECT_TRUE(msg.contains(QStringLiteral("CIF ()"))) << msg.toStdString();
    EXPECT_EQ(Filas(modulo->Temporal->Connection(),
                    QStringLiteral("SELECT ControlDeshacer, NumeroFactura, CodigoCliente, SuPedido, NumeroAlbaran, Linea, Descripcion, "
                                   "Cantidad, Precio, Dto1, Dto2, Dto3, Importe, Seleccionado, CodigoClienteFactura FROM ")
                        + modulo->Temporal->TableName() + QStringLiteral(" ORDER BY NumeroAlbaran, Linea")),
              (QStringList{QStringLiteral("*|1|3||0|0|Cliente: 3 - O'Brien \"y\" cía|0|0|0|0|0|0|*|3"),
                           QStringLiteral("*|1|3||5|0|Albarán Nº 5 de Fecha 01/10/2024|0|0|0|0|0|0|*|3"),
                           QStringLiteral("*|1|3||5|1|A'1 - Tornillo 'M8'|12,5|3,35|2,5|0|0|51|*|3"),
                           QStringLiteral("*|1|3||5|3|C - Arandela|-2|90,75|0|1,5|0|-227|*|3")}));
    // The table shows the rows it holds.
    EXPECT_EQ(modulo->Temporal->RecordCount(), 4);
}

// Rows the work tables hold when a run begins, written there behind the module's tables (their
// windows empty) or through them, are emptied before the note is prepared: only the note is
// invoiced, and the other note stays as it was.
TEST_F(RunFacturacion, LoQueGuardanLasTablasDeTrabajoNoSeFactura)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    // Both notes are valid for invoicing, so note 6 stays out only if the run keeps to the note it
    // was given.
    for (int albaran : {5, 6}) {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF) "
                                "VALUES (%1, '2024-10-01', 1, 'Cliente', '12345678Z')")
                     .arg(albaran));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                                "VALUES (%1, 1, 'A', 'Tornillo', 12.5)")
                     .arg(albaran));
    }
    // The insert goes straight to the server over the table's own connection, so the component is
    // not told of the new row and its loaded view stays empty.
    const auto enServidor = [&](TKRMTable *t, const QString &columnas, const QString &valores) {
        t->Connection()->Execute(QStringLiteral("INSERT INTO ") + t->TableName() + QStringLiteral(" (") + columnas
                                 + QStringLiteral(") VALUES (") + valores + u')');
    };
    // Cases 0 to 2 leave a row on the server in the selection, the header table and the line table
    // in turn; case 3 posts a header through the component itself.
    for (int caso = 0; caso < 4; ++caso) {
        // Each pass begins without invoices and with both lines pending, so the number expected is
        // 1 every time.
        Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 0"));
        // A module for the note, as the run's callers make one.
        auto nuevo = std::make_unique<TfFACTFAC3>(QCoreApplication::instance());
        // The global follows the module of this pass, as the fixture's own module is not the one
        // that runs here.
        fFACTFAC3 = nuevo.get();
        nuevo->ModuloDatosCreate(nuevo.get());
        // The leftover row names note 6 and invoice 78. If it survived, a second invoice would
        // appear or note 6 would be marked.
        if (caso == 0)
            enServidor(nuevo->Temporal, QStringLiteral("ControlDeshacer, NumeroFactura, CodigoCliente, SuPedido, NumeroAlbaran, Linea, Importe"),
                       QStringLiteral("'*', 78, 1, '', 6, 1, 12.5"));
        if (caso == 1)
            enServidor(nuevo->TMPFactura, QStringLiteral("NumeroFactura, CodigoCliente, TotalFactura, NumeroFacturaReal"),
                       QStringLiteral("78, 1, 12.5, 0"));
        if (caso == 2)
            enServidor(nuevo->TMPLAlbaran, QStringLiteral("NumeroAlbaran, Linea, NumeroFactura, Importe"), QStringLiteral("6, 1, 78, 12.5"));
        if (caso == 3) {
            nuevo->TMPFactura->Append();
            nuevo->TMPFactura->FieldByName(QStringLiteral("NumeroFactura"))->SetAsInteger(78);
            nuevo->TMPFactura->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(1);
            nuevo->TMPFactura->Post();
        }
        QString msg;
        EXPECT_EQ(nuevo->FacturacionAutomatica(5, msg), 1) << caso << ' ' << msg.toStdString();
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura FROM FACTURA")), QStringList{QStringLiteral("1")}) << caso;
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, NumeroFactura FROM LALBARAN ORDER BY NumeroAlbaran")),
                  (QStringList{QStringLiteral("5|1"), QStringLiteral("6|0")}))
            << caso;
        // One header and one line remain prepared, those of note 5, so the leftover row is really
        // gone and not merely skipped when writing.
        EXPECT_EQ(nuevo->TMPFactura->RecordCount(), 1) << caso;
        EXPECT_EQ(nuevo->TMPLAlbaran->RecordCount(), 1) << caso;
        // The global goes back to the fixture's module before the end of the pass destroys this
        // one; otherwise it would point to a deleted object.
        fFACTFAC3 = modulo;
    }
}

// A module that runs twice writes each note under its own number: nothing the first run
// prepared is written again by the second.
TEST_F(RunFacturacion, DosFacturacionesConElMismoModulo)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    for (int albaran : {5, 6}) {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF) "
                                "VALUES (%1, '2024-10-01', 1, 'Cliente', '12345678Z')")
                     .arg(albaran));
        // The two amounts differ, so the checks by amount show which note each invoice came from.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                                "VALUES (%1, 1, 'A', 'Tornillo', %2)")
                     .arg(albaran)
                     .arg(albaran == 5 ? QStringLiteral("100.50") : QStringLiteral("12.50")));
    }
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(5, msg), 1) << msg.toStdString();
    // The work tables still hold note 5 when this run starts. The result must be 2, with invoice 1
    // left as it was.
    EXPECT_EQ(modulo->FacturacionAutomatica(6, msg), 2) << msg.toStdString();
    EXPECT_FALSE(msg.startsWith(QLatin1String("Error:"))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("FACTURA")), 2);
    EXPECT_EQ(Contar(QStringLiteral("FACTURA WHERE NumeroFactura = 1 AND ImporteBruto = 100.5")), 1);
    EXPECT_EQ(Contar(QStringLiteral("FACTURA WHERE NumeroFactura = 2 AND ImporteBruto = 12.5")), 1);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, NumeroFactura FROM LALBARAN ORDER BY NumeroAlbaran")),
              (QStringList{QStringLiteral("5|1"), QStringLiteral("6|2")}));
    // The work tables hold the last run only: a count of 2 would mean that the first note had
    // stayed in them.
    EXPECT_EQ(modulo->TMPFactura->RecordCount(), 1);
    EXPECT_EQ(modulo->TMPLAlbaran->RecordCount(), 1);
}

// The notes, customers and invoices the run finds by key lie past the few rows its tables
// read at a time: each note is invoiced to its own customer, under the next number.
TEST_F(RunFacturacion, LasFilasBuscadasMasAllaDelPrimerBloque)
{
    // The recursive query yields 1 to 12: it starts at 1 and adds one while the last number is
    // below 12. Customer, note and name share the number, so a row taken from the wrong place
    // shows at once.
    Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 12) "
                            "INSERT INTO CLIENTE (Codigo, Nombre) SELECT i, 'Cliente ' + CAST(i AS VARCHAR(3)) FROM N"));
    Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 12) "
                            "INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF) "
                            "SELECT i, '2024-10-01', i, 'Cliente ' + CAST(i AS VARCHAR(3)), '12345678Z' FROM N"));
    // The amount also identifies its note: note 12 has 12.25 and note 9 has 9.25.
    Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 12) "
                            "INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                            "SELECT i, 1, 'A', 'Tornillo', i + 0.25 FROM N"));
    QString msg;
    // The notes go in falling order, so the invoice numbers must follow the order of the runs and
    // not that of the notes. Note 12 becomes invoice 1 and note 3 invoice 3.
    EXPECT_EQ(modulo->FacturacionAutomatica(12, msg), 1) << msg.toStdString();
    EXPECT_EQ(modulo->FacturacionAutomatica(9, msg), 2) << msg.toStdString();
    EXPECT_EQ(modulo->FacturacionAutomatica(3, msg), 3) << msg.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura, CodigoCliente, Nombre, ImporteBruto FROM FACTURA "
                                                     "ORDER BY NumeroFactura")),
              (QStringList{QStringLiteral("1|12|Cliente 12|12,25"), QStringLiteral("2|9|Cliente 9|9,25"),
                           QStringLiteral("3|3|Cliente 3|3,25")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, NumeroFactura FROM LALBARAN "
                                                     "WHERE NumeroFactura <> 0 ORDER BY NumeroAlbaran")),
              (QStringList{QStringLiteral("3|3"), QStringLiteral("9|2"), QStringLiteral("12|1")}));
}

// A note of more lines than one insert of the selection takes: every line is selected, with
// its own values, and invoiced once.
TEST_F(RunFacturacion, UnAlbaranDeMuchasLineasSeSeleccionaYFacturaEntero)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente 1')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF) "
                            "VALUES (4, '2024-10-01', 1, 'Cliente 1', '12345678Z')"));
    Ejecutar(QStringLiteral("WITH N (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 70) "
                            "INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Importe) "
                            "SELECT 4, i, 'A', 'Tornillo ' + CAST(i AS VARCHAR(3)), 12.5, 3.35, 2.5, i + 0.25 FROM N"));
    QString msg;
    ASSERT_EQ(modulo->FacturacionAutomatica(4, msg), 1) << msg.toStdString();
    const QString seleccion = QStringLiteral("SELECT NumeroAlbaran, Linea, Descripcion, Cantidad, Precio, Dto1, Importe FROM ")
        + modulo->Temporal->TableName();
    // 72 rows are the 70 lines plus the customer's and the note's. The sum is 70 x 71 / 2 = 2485
    // plus 70 x 0.25 = 17.5, that is 2502.5, as the two heading rows add nothing.
    EXPECT_EQ(Filas(modulo->Temporal->Connection(), QStringLiteral("SELECT COUNT(*), SUM(Importe) FROM ") + modulo->Temporal->TableName()),
              QStringList{QStringLiteral("72|2502,5")});
    for (const auto &[linea, fila] : {std::pair{0, "4|0|Albarán Nº 4 de Fecha 01/10/2024|0|0|0|0"},
                                      std::pair{1, "4|1|A - Tornillo 1|12,5|3,35|2,5|1,25"},
                                      std::pair{31, "4|31|A - Tornillo 31|12,5|3,35|2,5|31,25"},
                                      std::pair{62, "4|62|A - Tornillo 62|12,5|3,35|2,5|62,25"},
                                      std::pair{70, "4|70|A - Tornillo 70|12,5|3,35|2,5|70,25"}}) {
        SCOPED_TRACE(linea);
        EXPECT_EQ(Filas(modulo->Temporal->Connection(),
                        seleccion + QStringLiteral(" WHERE NumeroAlbaran = 4 AND Linea = ") + QString::number(linea)),
                  QStringList{QString::fromUtf8(fila)});
    }
    // The total repeats the sum of the selection, so no line was lost or counted twice between the
    // selection and the invoice.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura, ImporteBruto FROM FACTURA")),
              QStringList{QStringLiteral("1|2502,5")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 4 AND NumeroFactura = 1")),
              QStringList{QStringLiteral("70")});
}

// The module keeps the delivery-note lines of its last note in range between runs: lines
// another step adds to that note afterwards go into the next run's invoice, and only they.
TEST_F(RunFacturacion, LasLineasDelAlbaranSeLeenDeNuevoEnCadaFacturacion)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF) "
                            "VALUES (5, '2024-10-01', 1, 'Cliente', '12345678Z')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                            "VALUES (5, 1, 'A', 'Tornillo', 100.50)"));
    QString msg;
    EXPECT_EQ(modulo->FacturacionAutomatica(5, msg), 1) << msg.toStdString();
    // The only line already carries invoice 1, so the same note gives 0 and no second invoice.
    EXPECT_EQ(modulo->FacturacionAutomatica(5, msg), 0) << msg.toStdString();
    // These lines are inserted with SQL and not through the module, whose line table still stands
    // on this note from the run before.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                            "VALUES (5, 2, 'B', 'Tuerca', 7.25)"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                            "VALUES (5, 3, 'C', 'Arandela', 1.5)"));
    EXPECT_EQ(modulo->FacturacionAutomatica(5, msg), 2) << msg.toStdString();
    EXPECT_FALSE(msg.startsWith(QLatin1String("Error:"))) << msg.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("FACTURA WHERE NumeroFactura = 1 AND ImporteBruto = 100.5")), 1);
    EXPECT_EQ(Contar(QStringLiteral("FACTURA WHERE NumeroFactura = 2 AND ImporteBruto = 8.75")), 1);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, NumeroFactura FROM LALBARAN ORDER BY Linea")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|2"), QStringLiteral("3|2")}));
    EXPECT_EQ(modulo->TMPLAlbaran->RecordCount(), 2);
}

// The invoicing keeps the payment-form and customer tables open from one invoice to the next:
// what another workstation changes in them between two invoices is what the second invoice's
// due dates follow.
TEST_F(RunFacturacion, LaFormaDePagoYElClienteCambiadosEnOtroPuestoRigenEnLaFacturaSiguiente)
{
    CrearTablas({QStringLiteral("FPAGO"), QStringLiteral("COBRO"), QStringLiteral("PAGO"), QStringLiteral("VENCIMTO")});
    // Two instalments, the first after 30 days and the next 30 days later, counted in calendar
    // days from the invoice date.
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                            "SituacionEfecto, TipoFechaBase) VALUES (1, 'Giro', 2, 30, 30, 'SI', 'Remesable', '')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    for (int albaran : {5, 6}) {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF, CodigoFPago, CodigoMoneda, Cambio) "
                                "VALUES (%1, '2024-10-01', 1, 'Cliente', '12345678Z', 1, 1, 1)")
                     .arg(albaran));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                                "VALUES (%1, 1, 'A', 'Tornillo', %2)")
                     .arg(albaran)
                     .arg(albaran == 5 ? QStringLiteral("100.50") : QStringLiteral("12.50")));
    }
    // The placeholder takes the invoice number. The date is turned into text as year, month and
    // day, so the expected values do not depend on regional settings.
    const QString vencimientos = QStringLiteral("SELECT NumeroOrden, CONVERT(VARCHAR(10), FechaVencimiento, 121), Importe "
                                                "FROM COBRO WHERE NumeroEfecto = %1 ORDER BY NumeroOrden");
    QString msg;
    ASSERT_EQ(modulo->FacturacionAutomatica(5, msg), 1) << msg.toStdString();
    // From 1 October, 30 days give 31 October and 30 more give 30 November. The 100.50 splits
    // evenly into 50.25 and 50.25.
    EXPECT_EQ(Filas(nucleo->Database, vencimientos.arg(1)),
              (QStringList{QStringLiteral("1|2024-10-31|50,25"), QStringLiteral("2|2024-11-30|50,25")}));

    // A second connection to the same database stands for the other workstation: the module's open
    // tables get no notice of what it changes. With the login prompt off, opening it raises no
    // dialog.
    TADOConnection otroPuesto;
    otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
    otroPuesto.SetLoginPrompt(false);
    otroPuesto.Open();
    // The changes come after the first invoice on purpose, when the module has already read both
    // tables. Made earlier, they would not show whether the rows are read again.
    otroPuesto.Execute(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 3, DiasPrimero = 15 WHERE Codigo = 1"));
    otroPuesto.Execute(QStringLiteral("UPDATE CLIENTE SET DiaPago1 = 25 WHERE Codigo = 1"));

    ASSERT_EQ(modulo->FacturacionAutomatica(6, msg), 2) << msg.toStdString();
    EXPECT_FALSE(msg.startsWith(QLatin1String("Error:"))) << msg.toStdString();
    // Three instalments from day 16, each moved forward to the customer's payment day 25.
    EXPECT_EQ(Filas(nucleo->Database, vencimientos.arg(2)),
              (QStringList{QStringLiteral("1|2024-10-25|4,17"), QStringLiteral("2|2024-11-25|4,17"),
                           QStringLiteral("3|2024-12-25|4,16")}));
    otroPuesto.Close();
}

// Each invoice rounds with the decimals its currency has when its turn comes: a change made
// on another workstation after an invoice is written holds for the next one.
TEST_F(RunFacturacion, LosDecimalesDeLaMonedaCambiadosEnOtroPuestoRigenEnLaFacturaSiguiente)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Cliente')"));
    for (int albaran : {5, 6}) {
        // The packing amount of 2.375 gives a different result for each setting: 2.38 with two
        // decimals and 2 with none.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF, CodigoMoneda, Cambio, "
                                "ImporteEmbalaje) VALUES (%1, '2024-10-01', 1, 'Cliente', '12345678Z', 1, 1, 2.375)")
                     .arg(albaran));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Importe) "
                                "VALUES (%1, 1, 'A', 'Tornillo', 12.5)")
                     .arg(albaran));
    }
    const QString embalaje = QStringLiteral("SELECT ImporteEmbalaje FROM FACTURA WHERE NumeroFactura = %1");
    QString msg;
    ASSERT_EQ(modulo->FacturacionAutomatica(5, msg), 1) << msg.toStdString();
    EXPECT_EQ(Valor(embalaje.arg(1)), QStringLiteral("2,38"));

    TADOConnection otroPuesto;
    otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
    otroPuesto.SetLoginPrompt(false);
    otroPuesto.Open();
    // The currency changes between the two runs, so a number of decimals kept from the first
    // invoice would give 2.38 again on the second.
    otroPuesto.Execute(QStringLiteral("UPDATE MONEDA SET Decimales = 0 WHERE Codigo = 1"));

    ASSERT_EQ(modulo->FacturacionAutomatica(6, msg), 2) << msg.toStdString();
    EXPECT_EQ(Valor(embalaje.arg(2)), QStringLiteral("2"));
    otroPuesto.Close();
}

TEST_F(RunFacturacion, AvisoDeFacturaNegativa)
{
    // Invoice 1 comes out negative, invoice 2 positive.
    FilaTemporal(1, 0, 0);
    // The last argument is the amount. Invoice 1 adds up to 50 - 80 = -30 and invoice 2 to 30, so
    // the sign must be judged on each invoice's total: together they come to 0.
    FilaTemporal(1, 10, 1, 1, 1, 50);
    FilaTemporal(1, 10, 2, 1, 1, -80);
    FilaTemporal(2, 0, 0);
    FilaTemporal(2, 20, 1, 1, 1, 30);
    struct Caso
    {
        const char *aviso, *funcion;
        bool avisa;
    };
    // The warning needs the parameter at SI and a series that is not for corrective invoices,
    // where negative totals are expected. An empty parameter counts as NO.
    const Caso casos[] = {
        {"SI", "", true},
        {"SI", "Facturas Rectificativas", false},
        {"NO", "", false},
        {"", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.aviso) + "/" + c.funcion);
        ParametrosFacturacion(QStringLiteral("AvisoPorFacturaNeg=") + QString::fromLatin1(c.aviso));
        FuncionSerieFacturacion = QString::fromLatin1(c.funcion);
        EXPECT_EQ(modulo->AvisarFacturasImporteNegativo(), c.avisa);
    }
    // Once no invoice is negative there is nothing to warn of.
    ParametrosFacturacion(QStringLiteral("AvisoPorFacturaNeg=SI"));
    // The parameter and the series are put back to the combination that warns. The loop ended on
    // one that does not, and the check below would then pass whatever the amounts were.
    FuncionSerieFacturacion.clear();
    // The -80 row becomes 60, so invoice 1 now adds up to 110 and no total is below zero.
    ASSERT_TRUE(modulo->Temporal->Locate(QStringLiteral("Importe"), Variant(-80.0)));
    modulo->Temporal->Edit();
    modulo->Temporal->FieldByName(QStringLiteral("Importe"))->SetAsFloat(60);
    modulo->Temporal->Post();
    EXPECT_FALSE(modulo->AvisarFacturasImporteNegativo());
    // The method only answers whether to warn; it opens no dialog of its own in any of these
    // cases.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(RunFacturacion, VistasDeLaSeleccion)
{
    FilaTemporal(3, 0, 0);
    FilaTemporal(3, 30, 0);
    FilaTemporal(3, 30, 1);
    FilaTemporal(3, 30, 2);
    FilaTemporal(4, 0, 0);
    // The filtered view lists invoices and delivery notes without lines.
    modulo->Temporal->SetFiltered(true);
    EXPECT_EQ(modulo->Temporal->RecordCount(), 3);
    modulo->Temporal->SetFiltered(false);
    EXPECT_EQ(modulo->Temporal->RecordCount(), 5);

    // Descriptions of invoice rows show the written number, the temporary one, or that it was
    // not processed.
    struct Caso
    {
        int factura, real;
        const char *descripcion;
    };
    // Invoice 3 was written as number 1234. Invoice 4 has -1 as its real number, which must read
    // as not processed.
    const Caso casos[] = {{3, 1234, "Factura: 1234 - Cliente 1"}, {4, -1, "Factura: NO PROCESADA - Cliente 1"}};
    for (const Caso &c : casos) {
        ASSERT_TRUE(modulo->Temporal->FindKey({Variant(QStringLiteral("*")), Variant(c.factura), Variant(1), Variant(QString()),
                                               Variant(0), Variant(0)}));
        modulo->Temporal->Edit();
        // The description starts with the temporary number, so the final text can only come from
        // the refresh.
        modulo->Temporal->FieldByName(QStringLiteral("Descripcion"))
            ->SetAsString(QStringLiteral("Factura: %1 - Cliente 1").arg(c.factura));
        modulo->Temporal->Post();
        FacturaPreparada(c.factura, {{QStringLiteral("NumeroFacturaReal"), Variant(c.real)}});
    }
    // Invoice 5 has a prepared header and no row in the selection; the refresh must get past it
    // and still correct the others.
    FacturaPreparada(5);
    modulo->RefrescaDescripcionTemporal();
    for (const Caso &c : casos) {
        // The row is looked up again, so the check does not depend on where the refresh leaves the
        // table's cursor.
        ASSERT_TRUE(modulo->Temporal->FindKey({Variant(QStringLiteral("*")), Variant(c.factura), Variant(1), Variant(QString()),
                                               Variant(0), Variant(0)}));
        EXPECT_EQ(modulo->Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString(), QString::fromLatin1(c.descripcion));
    }
}

} // namespace
