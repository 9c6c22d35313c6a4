// Analytic accounting: an item distributed by its account's rules into an entry of the analytic
// journal (each share mirrored on its reflecting account) or split over cost centres inside its
// own entry; the dialog shown for the kind "Manual"; all or nothing when a write fails; the
// removal of a linked analytic entry and the viewer of its items.
#include "ContabilidadMotoresPrueba.h"

#include "accounting/Contiana.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Label.h"
#include "tests/support/CapturaPrueba.h"

namespace {

// Fixture for the analytic cases. SetUp leaves accounts, rules and cost centres in place but no
// analytic mode, so a case calls Modo first, then posts through Apunte and reads the result back
// with Apuntes. Modal dialogs pass through a hook that counts them in mostrados and hands them to
// contestar.
class Analitica : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        // A skip or fatal failure in the base's SetUp ends just that function, so it has to be
        // looked for here; without the return the tables would be created with no usable engine
        // behind them.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ASIENTO"), QStringLiteral("APUNTE"),
                     QStringLiteral("SALDO"), QStringLiteral("ANALITIC"), QStringLiteral("CCOSTE")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        MonedaConDosDecimales();
        // The kind in TipoRepartoAnalitica decides what a posting does: 'Reglas' follows the rows
        // of ANALITIC, 'Manual' asks the user, 'Ninguno' distributes nothing. The 90... accounts
        // receive shares and the 99... accounts mirror them.
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, TipoRepartoAnalitica) VALUES "
                                "('6000000001', 'Compras', 'Reglas'), ('6000000002', 'Suministros', 'Manual'), "
                                "('6000000003', 'Sin reparto', 'Ninguno'), ('4000000001', 'Proveedor', ''), "
                                "('9000000001', 'Taller', ''), ('9000000002', 'Oficina', ''), "
                                "('9900000001', 'Refleja taller', ''), ('9900000002', 'Refleja general', '')"));
        // 'Directo' keeps the share on the side of the original item and 'Inverso' moves it to the
        // other side. The second rule has an empty CuentaRefleja, so its mirror falls back to the
        // CodigoCuentaRefleja of the parameters, 9900000002.
        Ejecutar(QStringLiteral("INSERT INTO ANALITIC (CodigoCuenta, CuentaAnalitica, Porcentaje, ImporteFijo, Tipo, CuentaRefleja) "
                                "VALUES ('6000000001', '9000000001', 60, 0, 'Directo', '9900000001'), "
                                "('6000000001', '9000000002', 40, 0, 'Inverso', '')"));
        // These codes matter to the cases in mode "CC", where a rule's CuentaAnalitica holds a
        // centre such as 'A' instead of an account.
        Ejecutar(QStringLiteral("INSERT INTO CCOSTE (CodigoCentro, Descripcion) VALUES ('A', 'Centro A'), ('B', 'Centro B')"));
        // No dialog unless a case expects one.
        TForm::AlMostrarModal() = [this](TForm &f) {
            // Counted before it is answered, so a dialog that nobody expected shows in the count
            // too.
            ++mostrados;
            if (contestar) contestar(f);
            // mrNone means that no handler closed the form: contestar was empty, or it returned
            // early on a failed assertion. The case is failed and the form cancelled, so that the
            // run goes on instead of waiting for a user.
            if (f.ModalResult() == TModalResult::mrNone) {
                ADD_FAILURE() << "a dialog was left unanswered: " << f.objectName().toStdString();
                f.SetModalResult(TModalResult::mrCancel);
            }
        };
    }
    void TearDown() override
    {
        // The hook is reached without an object and its lambda holds this fixture's pointer, so it
        // must be emptied before the fixture dies; a later dialog would otherwise call into a
        // destroyed object.
        TForm::AlMostrarModal() = nullptr;
        ContabilidadMotores::TearDown();
    }

    // Takes 'SI' for a separate entry in the analytic journal or 'CC' for a split inside the
    // item's own entry.
    void Modo(const char *modo)
    {
        // With ContadorAnalitica at 900000 the first analytic entry gets 900001, because 900000
        // itself is reserved. 'Por Defecto' makes the analytic items carry the distributed account
        // in Destino and links the original item to the new entry.
        Parametros(QStringLiteral("ContabilidadAnalitica = '%1', NumeroDiarioAnalitica = 9, ContadorAnalitica = 900000, "
                                  "CodigoCuentaRefleja = '9900000002', TipoDestinoAnalitica = 'Por Defecto'")
                       .arg(QLatin1String(modo)));
    }

    // Entry 10 of 2025 with its first item on the account (debit) and the counterpart.
    int Apunte(const QString &cuenta, double debe, const QString &reparto = QStringLiteral("Interactivo"))
    {
        const TDateTime fecha = EncodeDate(2025, 3, 15);
        // The header is made on the first call alone, so further calls in a case add items 2, 3
        // and so on to the same entry 10.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO WHERE Numero = 10")) == QLatin1String("0"))
            MDContabilidad->AgregarAsiento(2025, 10, fecha, 1, QStringLiteral("Normal"));
        // The item number 0 asks for the next free one, which is the value returned. "D1,D2" is
        // split at the comma into Destino and Destino2. The counterpart is just a code on the
        // item; no second item is posted for it, so entry 10 stays one-sided.
        const int n = MDContabilidad->AgregarApunteYAnalitica(2025, 10, 0, fecha, 1, QStringLiteral("Normal"), cuenta, 3,
                                                              QStringLiteral("Factura O'Neil"), QStringLiteral("2025/7"),
                                                              QStringLiteral("4000000001"), debe, 0, QStringLiteral("D1,D2"),
                                                              QStringLiteral("obs"), reparto, 0);
        return n;
    }

    // Gives one text per item with its fields joined by '|', and decimals written with a comma, as
    // in "60,3". The order by item number is needed because the cases compare the whole list by
    // position.
    QStringList Apuntes(int asiento)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT NumeroApunte, CodigoCuenta, ImporteDebe, ImporteHaber, CodigoContrapartida, Destino, Destino2 "
                                    "FROM APUNTE WHERE Ejercicio = 2025 AND NumeroAsiento = %1 ORDER BY NumeroApunte")
                         .arg(asiento));
    }

    // Must leave the form with a modal result. While it is empty, a dialog that appears fails the
    // case.
    std::function<void(TForm &)> contestar;
    // Lets a case prove that an unattended or rule-driven posting showed nothing.
    int mostrados = 0;
};

// Each case runs once per engine, so the expected texts have to hold for both SQLite and
// PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Motores, Analitica, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(Analitica, DiarioAnaliticoConLasReglasYSusReflejas)
{
    Modo("SI");
    ASSERT_EQ(Apunte(QStringLiteral("6000000001"), 100), 1);
    EXPECT_EQ(mostrados, 0);
    // The filter leaves out entry 10, so a single other header is expected, in journal 9.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Numero, NumeroDiario, Tipo FROM ASIENTO WHERE Numero <> 10")), "900001|9|Normal");
    // 60% of 100 gives 60 in debit on 9000000001 and its mirror in credit; 40% gives 40, which
    // 'Inverso' puts in credit with the mirror in debit. The two items of a pair name each other
    // as counterpart, and both sides add up to 100.
    EXPECT_EQ(Apuntes(900001), QStringList({"1|9000000001|60|0|9900000001|6000000001|D2",
                                            "2|9900000001|0|60|9000000001|6000000001|D2",
                                            "3|9000000002|0|40|9900000002|6000000001|D2",
                                            "4|9900000002|40|0|9000000002|6000000001|D2"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, NumeroDocumento, Observaciones FROM APUNTE WHERE NumeroAsiento = 900001")),
              "Factura O'Neil|2025/7|obs");
    // The distributed item is linked to its analytic entry.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino FROM APUNTE WHERE NumeroAsiento = 10 AND NumeroApunte = 1")), "Asiento:900001");
    // The 3 in the column names is the month of the item's date, March. Here the balance comes
    // from the mirror of the inverse share, hence 40 in debit.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoD3, SaldoH3 FROM SALDO WHERE CodigoCuenta = '9900000002'")), "40|0");
    double descuadre = 0;
    EXPECT_TRUE(MDContabilidad->CuadreAsientoOK(2025, 900001, descuadre));

    // The same account called unattended, on an amount with decimals.
    ASSERT_EQ(Apunte(QStringLiteral("6000000001"), 100.5, QStringLiteral("Auto")), 2);
    // 60% of 100.5 is 60.3 and 40% is 40.2. Since 900001 is taken by the first posting, this one
    // goes to 900002.
    EXPECT_EQ(Apuntes(900002), QStringList({"1|9000000001|60,3|0|9900000001|6000000001|D2",
                                            "2|9900000001|0|60,3|9000000001|6000000001|D2",
                                            "3|9000000002|0|40,2|9900000002|6000000001|D2",
                                            "4|9900000002|40,2|0|9000000002|6000000001|D2"}));
    // "Manual" without rules, unattended: nothing; "Ninguno": nothing.
    ASSERT_EQ(Apunte(QStringLiteral("6000000002"), 12.5, QStringLiteral("Auto")), 3);
    // The item itself is still posted and gets its number; an account that distributes nothing is
    // no error.
    ASSERT_EQ(Apunte(QStringLiteral("6000000003"), 12.5), 4);
    // Entry 10 plus the analytic entries 900001 and 900002.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "3");
    EXPECT_EQ(mostrados, 0);
    // The first analytic number of the year is kept for the opening, and the user told so.
    EXPECT_EQ(dialogos, QStringList({"I|Se reserva el asiento de analítica número 900000 para la apertura del ejercicio 2025"}));
}

TEST_P(Analitica, ProcedenciaComoDestino)
{
    Modo("SI");
    // Has to come after Modo, which writes 'Por Defecto' into the same column.
    Ejecutar(QStringLiteral("UPDATE PARACONT SET TipoDestinoAnalitica = 'Procedencia'"));
    ASSERT_EQ(Apunte(QStringLiteral("6000000001"), 100), 1);
    // In this mode the origin's own pair of destinations is copied to the analytic items, in place
    // of the distributed account.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino, Destino2 FROM APUNTE WHERE NumeroAsiento = 900001 AND NumeroApunte = 1")), "D1|D2");
    // No link written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino FROM APUNTE WHERE NumeroAsiento = 10")), "D1");
}

// The kind "Manual" shows the dialog: the user's rows are posted; "&Salir" posts nothing.
TEST_P(Analitica, ElRepartoManualMuestraElDialogo)
{
    Modo("SI");
    QString etiqueta;
    // The label is copied into a variable of the case because it is checked after the posting has
    // returned. A failed assertion leaves just the lambda; the form is then still unanswered and
    // the hook cancels it.
    contestar = [&etiqueta](TForm &f) {
        auto *d = qobject_cast<TfCONTIANA *>(&f);
        ASSERT_NE(d, nullptr);
        etiqueta = d->EtiquetaReparto->text();
        // The added row is given an account and nothing else, yet the items below show the whole
        // 12.5 on it.
        d->Temporal->Append();
        d->Temporal->FieldByName(QStringLiteral("CuentaAnalitica"))->SetAsString(QStringLiteral("9000000002"));
        d->Temporal->Post();
        // The dialog as the user sees it, with the proposal and the row added.
        EXPECT_FALSE(CapturarWidget(*d, QStringLiteral("TfCONTIANA")).isNull());
        d->pbConformeClick(nullptr);
    };
    ASSERT_EQ(Apunte(QStringLiteral("6000000002"), 12.5), 1);
    EXPECT_EQ(mostrados, 1);
    // The amount in the label has two decimals and a point, "12.50", unlike the comma in the
    // values read from the database.
    EXPECT_EQ(etiqueta, "Reparto procedente del Ejercicio 2025 asiento 10 apunte 1 realizado a la cuenta contable 6000000002 "
                        "por un importe de 12.50");
    // The row names no reflecting account, so the mirror goes to the general one of the
    // parameters, 9900000002.
    EXPECT_EQ(Apuntes(900001), QStringList({"1|9000000002|12,5|0|9900000002|6000000002|D2",
                                            "2|9900000002|0|12,5|9000000002|6000000002|D2"}));

    // Replaces the previous answer, so the second posting meets a user who leaves the dialog
    // without accepting.
    contestar = [](TForm &f) { qobject_cast<TfCONTIANA *>(&f)->pbSalirClick(nullptr); };
    ASSERT_EQ(Apunte(QStringLiteral("6000000002"), 2.5), 2);
    EXPECT_EQ(mostrados, 2);
    // Entry 10 and the 900001 of the accepted dialog; leaving the second dialog made no header.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "2");
    // Item 2 was posted all the same, and its Destino still holds the "D1" it came with instead of
    // a link.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino FROM APUNTE WHERE NumeroAsiento = 10 AND NumeroApunte = 2")), "D1");
}

// A refused item of the analytic entry: neither the entry, nor its items, nor their balances,
// nor the link remain.
TEST_P(Analitica, UnApunteRechazadoNoDejaNadaDelAsientoAnalitico)
{
    Modo("SI");
    // 40 is the debit of the fourth analytic item, the mirror of the 40% share. The header and
    // three items are therefore written before the refusal, which is what makes the undoing
    // visible.
    ApunteConRestriccion(QStringLiteral("ImporteDebe <> 40"));
    // The original item has a debit of 100 and passes the condition, so its number is returned
    // although its distribution fails.
    ASSERT_EQ(Apunte(QStringLiteral("6000000001"), 100), 1);
    // Repeats the distribution on the item already posted, this time to see the failure in the
    // return value.
    EXPECT_FALSE(MDContabilidad->ActualizarContabilidadAnalitica(2025, 10, 1, QStringLiteral("Auto")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE")), "1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino FROM APUNTE")), "D1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SALDO WHERE CodigoCuenta LIKE '9%' AND SaldoD13 + SaldoH13 <> 0")), "0");
    // No unit of work was open around the calls, so the failure must neither leave the mark set
    // nor a transaction open.
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(Analitica, CentrosDeCosteDentroDelMismoAsiento)
{
    Modo("CC");
    Ejecutar(QStringLiteral("INSERT INTO ANALITIC (CodigoCuenta, CuentaAnalitica, Porcentaje) VALUES "
                            "('6000000002', 'A', 70), ('6000000002', 'B', 30)"));
    // The account starts as 'Manual', which would bring up the dialog; as 'Reglas' it follows the
    // two rows just added.
    Ejecutar(QStringLiteral("UPDATE CUENTA SET TipoRepartoAnalitica = 'Reglas' WHERE Codigo = '6000000002'"));
    ASSERT_EQ(Apunte(QStringLiteral("6000000002"), 100.5), 1);
    // 70% of 100.5 is 70.35 and 30% is 30.15. The first share takes over item 1 and the second
    // becomes item 2; the centre replaces "D1" in Destino, while the counterpart and Destino2
    // stay.
    EXPECT_EQ(Apuntes(10), QStringList({"1|6000000002|70,35|0|4000000001|A|D2", "2|6000000002|30,15|0|4000000001|B|D2"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, NumeroDocumento, Observaciones FROM APUNTE WHERE NumeroApunte = 2")),
              "Factura O'Neil|2025/7|obs");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO")), "1");
    EXPECT_EQ(mostrados, 0);

    // A first share of 0: the item goes, the other share stays.
    Ejecutar(QStringLiteral("DELETE FROM APUNTE"));
    // With both percentage and fixed amount at 0 the share for 'A' comes to nothing.
    Ejecutar(QStringLiteral("UPDATE ANALITIC SET Porcentaje = 0, ImporteFijo = 0 WHERE CuentaAnalitica = 'A'"));
    Ejecutar(QStringLiteral("UPDATE ANALITIC SET Porcentaje = 100 WHERE CuentaAnalitica = 'B'"));
    ASSERT_EQ(Apunte(QStringLiteral("6000000002"), 12.5), 1);
    // The remaining share ends up as item 1 with the full 12.5, so no gap is left in the
    // numbering.
    EXPECT_EQ(Apuntes(10), QStringList({"1|6000000002|12,5|0|4000000001|B|D2"}));
}

// A refused part of the split: the item stays as it was and nothing is added.
TEST_P(Analitica, UnaParteRechazadaDeshaceElReparto)
{
    Modo("CC");
    Ejecutar(QStringLiteral("INSERT INTO ANALITIC (CodigoCuenta, CuentaAnalitica, Porcentaje) VALUES "
                            "('6000000002', 'A', 70), ('6000000002', 'B', 30)"));
    Ejecutar(QStringLiteral("UPDATE CUENTA SET TipoRepartoAnalitica = 'Reglas' WHERE Codigo = '6000000002'"));
    // The second share, 30% of 100, is the one refused, after the first has already been worked
    // out as 70.
    ApunteConRestriccion(QStringLiteral("ImporteDebe <> 30"));
    MDContabilidad->AgregarAsiento(2025, 10, EncodeDate(2025, 3, 15), 1, QStringLiteral("Normal"));
    // Posts the item without distributing it, so that the split below is the first one tried and
    // its result can be read directly.
    ASSERT_EQ(MDContabilidad->AgregarApunte(2025, 10, 0, EncodeDate(2025, 3, 15), 1, QStringLiteral("Normal"),
                                            QStringLiteral("6000000002"), 3, QStringLiteral("x"), QString(), QString(), 100, 0,
                                            QStringLiteral("D1"), QString(), 0),
              1);
    EXPECT_FALSE(MDContabilidad->ActualizarContabilidadAnalitica(2025, 10, 1, QStringLiteral("Auto")));
    // The full 100 and "D1" are back. Had the first share survived, the item would read 70 with
    // 'A' as its destination.
    EXPECT_EQ(Apuntes(10), QStringList({"1|6000000002|100|0||D1|"}));

    // Inside the caller's unit of work the failure marks it.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    // Called in its cost-centre form with a transaction already open. It cannot end a unit of work
    // that belongs to the caller, so it sets ErrorEnTransaccion and leaves the ending to the
    // caller.
    EXPECT_FALSE(MDContabilidad->ActualizarContabilidadAnaliticaCC(2025, 10, 1, QStringLiteral("Auto")));
    EXPECT_TRUE(ErrorEnTransaccion);
    // Ends the unit and drops its changes; the item must read the same afterwards as before it.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Apuntes(10), QStringList({"1|6000000002|100|0||D1|"}));
}

TEST_P(Analitica, EliminacionDelAsientoAnaliticoAsociado)
{
    Modo("SI");
    ASSERT_EQ(Apunte(QStringLiteral("6000000001"), 100), 1);
    // The 40% rule is 'Inverso', so its share sits on the credit side. Column 13 holds the total
    // of the year.
    ASSERT_EQ(Valor(QStringLiteral("SELECT SaldoH13 FROM SALDO WHERE CodigoCuenta = '9000000002'")), "40");
    // An item whose Destino is no analytic link: nothing removed.
    ASSERT_EQ(MDContabilidad->AgregarApunte(2025, 10, 0, EncodeDate(2025, 3, 15), 1, QStringLiteral("Normal"),
                                            QStringLiteral("4000000001"), 3, QStringLiteral("x"), QString(), QString(), 0, 100,
                                            QStringLiteral("A"), QString(), 0),
              2);
    // Having nothing to remove counts as success, both for an item without a link and for item 99,
    // which does not exist.
    EXPECT_TRUE(MDContabilidad->EliminarAsientoAnaliticaAsociado(2025, 10, 2));
    EXPECT_TRUE(MDContabilidad->EliminarAsientoAnaliticaAsociado(2025, 10, 99));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE WHERE NumeroAsiento = 900001")), "4");

    // The link "Asiento:900001" in the item's Destino leads to the entry to remove; its items,
    // header and balances go together.
    EXPECT_TRUE(MDContabilidad->EliminarAsientoAnaliticaAsociado(2025, 10, 1));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE WHERE NumeroAsiento = 900001")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ASIENTO WHERE Numero = 900001")), "0");
    // The balance row itself stays, with both totals back at zero.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SaldoD13, SaldoH13 FROM SALDO WHERE CodigoCuenta = '9000000002'")), "0|0");
    // The distributed item keeps its link.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino FROM APUNTE WHERE NumeroAsiento = 10 AND NumeroApunte = 1")), "Asiento:900001");
    // The header is gone: the second call finds no header.
    EXPECT_FALSE(MDContabilidad->EliminarAsientoAnaliticaAsociado(2025, 10, 1));
}

TEST_P(Analitica, VisorDelAsientoAnalitico)
{
    Modo("SI");
    ASSERT_EQ(Apunte(QStringLiteral("6000000001"), 100.5), 1);
    QString titulo;
    QStringList columnas;
    int filas = 0;
    // Everything needed is copied out while the form is on show; the checks run after the viewer
    // has returned.
    contestar = [&](TForm &f) {
        auto *v = qobject_cast<TfGENEVDET *>(&f);
        ASSERT_NE(v, nullptr);
        titulo = v->windowTitle();
        // Caption and width are joined as "Apunte:43", so one list comparison covers the order,
        // titles and widths of the columns.
        for (int i = 0; i < v->DBGrid1->Columns().Count(); ++i)
            columnas << v->DBGrid1->Columns()[i]->Title().Caption() + u':' + QString::number(v->DBGrid1->Columns()[i]->Width());
        filas = v->QueryDetalle->RecordCount();
        f.SetModalResult(TModalResult::mrOk);
    };
    MDContabilidad->VerAsientodeAnalitica(2025, 900001);
    EXPECT_EQ(titulo, "Detalle del asiento de Analítica : 2025/900001");
    EXPECT_EQ(columnas, QStringList({"Apunte:43", "Descripción:110", "Cuenta:67", "Título:180", "Debe:68", "Haber:68"}));
    // Two shares with a mirror each.
    EXPECT_EQ(filas, 4);
}

} // namespace
