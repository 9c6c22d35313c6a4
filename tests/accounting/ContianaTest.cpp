// The analytic distribution dialog: the proposal from the account's rules in both modes (the
// rounding difference on the first cost centre), an earlier distribution of the same document,
// the checks of a row, the default of a new row, the buttons and the selection mode.
#include "ContabilidadMotoresPrueba.h"

#include "accounting/Contiana.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"

#include <memory>

namespace {

class DialogoReparto : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("ANALITIC"), QStringLiteral("CCOSTE"),
                     QStringLiteral("APUNTE"), QStringLiteral("RECIBIDA"), QStringLiteral("EMITIDA")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('6000000001', 'Compras'), "
                                "('9000000001', 'Taller'), ('9000000002', 'Oficina O''Neil'), ('9900000001', 'Refleja')"));
        Ejecutar(QStringLiteral("INSERT INTO CCOSTE (CodigoCentro, Descripcion) VALUES ('A', 'Centro A'), ('B', 'Centro B')"));
        MonedaConDosDecimales();
    }
    void TearDown() override
    {
        dialogo.reset();
        TForm::AlMostrarModal() = nullptr;
        ContabilidadMotores::TearDown();
    }

    TfCONTIANA &Abrir(const char *modo, double importe, const QString &tipo = QStringLiteral("Manual"))
    {
        Parametros(QStringLiteral("ContabilidadAnalitica = '%1'").arg(QLatin1String(modo)));
        dialogo = std::make_unique<TfCONTIANA>();
        dialogo->ImporteOrigen = importe;
        dialogo->EsDelDebe = true;
        dialogo->CodigoCuenta = QStringLiteral("6000000001");
        dialogo->TipoRepartoAnalitica = tipo;
        return *dialogo;
    }

    // The rows of the table: account, amount (two decimals), type and reflecting account.
    QStringList FilasReparto()
    {
        QStringList filas;
        TKRMTable *t = dialogo->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            filas << t->FieldByName(QStringLiteral("CuentaAnalitica"))->AsString().trimmed() + u'|'
                         + QString::number(t->FieldByName(QStringLiteral("Importe"))->AsFloat(), 'f', 2) + u'|'
                         + t->FieldByName(QStringLiteral("Tipo"))->AsString().trimmed() + u'|'
                         + t->FieldByName(QStringLiteral("CuentaRefleja"))->AsString().trimmed();
        return filas;
    }

    std::unique_ptr<TfCONTIANA> dialogo;
};

INSTANTIATE_TEST_SUITE_P(Motores, DialogoReparto, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(DialogoReparto, CentrosDeCosteConLaDiferenciaDeRedondeoEnElPrimero)
{
    Ejecutar(QStringLiteral("INSERT INTO ANALITIC (CodigoCuenta, CuentaAnalitica, Porcentaje, ImporteFijo) VALUES "
                            "('6000000001', 'A', 33.33, 0), ('6000000001', 'B', 66.66, 0)"));
    TfCONTIANA &d = Abrir("CC", 100);
    d.InicializaDatosCC();
    EXPECT_EQ(FilasReparto(), QStringList({"A|33.34||", "B|66.66||"}));
    EXPECT_EQ(d.windowTitle(), "Reparto de Analítica por Centros de Coste");
    EXPECT_EQ(d.DBGrid1->Columns()[0]->Title().Caption(), "C.Coste");
    EXPECT_FALSE(d.PanelTitulos->isVisibleTo(&d));
    d.Temporal->Last();
    d.Temporal->First();
    EXPECT_EQ(d.Temporal->FieldByName(QStringLiteral("DescripcionCCoste"))->AsString(), "Centro A");

    // A share changed so that the rows add up to 99: the dialog warns and stays.
    d.Temporal->First();
    d.Temporal->Edit();
    d.Temporal->FieldByName(QStringLiteral("Importe"))->SetAsFloat(32.34);
    d.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList({"A|¡La suma de importes no coincide con el importe a repartir!"}));
    EXPECT_EQ(d.ModalResult(), TModalResult::mrNone);
    // "&Cancelar" proposes the rules again; then "&Conforme" closes.
    d.pbCancelarClick(nullptr);
    EXPECT_EQ(FilasReparto(), QStringList({"A|33.34||", "B|66.66||"}));
    d.pbConformeClick(nullptr);
    EXPECT_EQ(d.ModalResult(), TModalResult::mrOk);
}

TEST_P(DialogoReparto, CentroDeCosteQueNoExiste)
{
    TfCONTIANA &d = Abrir("CC", 12.5);
    d.InicializaDatosCC();
    d.Temporal->Append();
    d.Temporal->FieldByName(QStringLiteral("CuentaAnalitica"))->SetAsString(QStringLiteral("Z'1"));
    EXPECT_THROW(d.Temporal->Post(), EAbort);
    EXPECT_EQ(dialogos, QStringList({"A|No existe el Centro de Coste"}));
}

TEST_P(DialogoReparto, PropuestaDeLasReglasEnLaAnalitica)
{
    Ejecutar(QStringLiteral("INSERT INTO ANALITIC (CodigoCuenta, CuentaAnalitica, Porcentaje, ImporteFijo, Tipo, CuentaRefleja) "
                            "VALUES ('6000000001', '9000000001', 60, 0, 'Directo', '9900000001'), "
                            "('6000000001', '9000000002', 0, 12.5, 'Inverso', ''), "
                            "('7000000001', '9000000001', 100, 0, 'Directo', '')"));
    TfCONTIANA &d = Abrir("SI", 100.5);
    d.InicializaDatos();
    EXPECT_EQ(FilasReparto(), QStringList({"9000000001|60.30|Directo|9900000001", "9000000002|12.50|Inverso|"}));
    EXPECT_EQ(d.windowTitle(), "Reparto de Contabilidad Analítica");
    EXPECT_TRUE(d.PanelTitulos->isVisibleTo(&d));
    d.Temporal->First();
    d.DSTemporalDataChange();
    EXPECT_EQ(d.TituloCuentaAnalitica->text(), "Taller");
    EXPECT_EQ(d.TituloCuentaRefleja->text(), "Refleja");
    d.Temporal->Last();
    EXPECT_EQ(d.Temporal->FieldByName(QStringLiteral("DescripcionCCoste"))->AsString(), "Oficina O'Neil");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(DialogoReparto, ComprobacionesDeUnaFila)
{
    TfCONTIANA &d = Abrir("SI", 100);
    d.InicializaDatos();
    struct Caso
    {
        const char *cuenta, *tipo, *refleja, *aviso;
    };
    const Caso casos[] = {
        {"9999999999", "Directo", "", "A|No existe la Cuenta Analítica"},
        {"90' OR '1'='1", "Directo", "", "A|No existe la Cuenta Analítica"},
        {"9000000001", "Directo", "9999", "A|No existe la Cuenta Refleja"},
        {"9000000001", "Mixto", "", "A|¡ El valor \"Mixto\" de la columna \"Tipo\" no es correcto !"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cuenta);
        dialogos.clear();
        d.Temporal->Append();
        d.Temporal->FieldByName(QStringLiteral("CuentaAnalitica"))->SetAsString(QLatin1String(c.cuenta));
        d.Temporal->FieldByName(QStringLiteral("Tipo"))->SetAsString(QLatin1String(c.tipo));
        d.Temporal->FieldByName(QStringLiteral("CuentaRefleja"))->SetAsString(QLatin1String(c.refleja));
        EXPECT_THROW(d.Temporal->Post(), EAbort);
        EXPECT_EQ(dialogos, QStringList({QString::fromUtf8(c.aviso)}));
        // "&Conforme" with the refused row: the row stays in edit and the dialog open.
        d.pbConformeClick(nullptr);
        EXPECT_EQ(d.ModalResult(), TModalResult::mrNone);
        d.Temporal->Cancel();
    }
    EXPECT_TRUE(d.Temporal->IsEmpty());
    // A letter in the amount is refused by the field itself.
    d.Temporal->Append();
    EXPECT_ANY_THROW(d.Temporal->FieldByName(QStringLiteral("Importe"))->SetAsString(QStringLiteral("12,5x")));
    d.Temporal->Cancel();
}

TEST_P(DialogoReparto, UnaFilaNuevaProponeElRestoDirecto)
{
    Ejecutar(QStringLiteral("INSERT INTO ANALITIC (CodigoCuenta, CuentaAnalitica, Porcentaje, ImporteFijo, Tipo) VALUES "
                            "('6000000001', '9000000001', 80, 0, 'Inverso')"));
    TfCONTIANA &d = Abrir("SI", 100);
    d.InicializaDatos();
    d.Temporal->Append();
    EXPECT_EQ(d.Temporal->FieldByName(QStringLiteral("Importe"))->AsFloat(), 20);
    EXPECT_EQ(d.Temporal->FieldByName(QStringLiteral("Tipo"))->AsString(), "Directo");
    d.Temporal->FieldByName(QStringLiteral("CuentaAnalitica"))->SetAsString(QStringLiteral("9000000002"));
    d.Temporal->Post();
    // Nothing left over: the new row's amount stays empty.
    d.Temporal->Append();
    EXPECT_EQ(d.Temporal->FieldByName(QStringLiteral("Importe"))->AsFloat(), 0);
    d.Temporal->Cancel();
    EXPECT_EQ(FilasReparto(), QStringList({"9000000001|80.00|Inverso|", "9000000002|20.00|Directo|"}));

    // "&Salir" after editing: nothing is left to post.
    d.pbSalirClick(nullptr);
    EXPECT_TRUE(d.Temporal->IsEmpty());
    EXPECT_EQ(d.ModalResult(), TModalResult::mrCancel);
}

TEST_P(DialogoReparto, RepartoAnteriorDelMismoDocumento)
{
    // Invoice 2025/7 received on account 4000000001, posted in entry 30; its purchase item was
    // distributed by analytic entry 900001 (70 and 30 of 100, and the reflecting items).
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, NumeroAsiento, CodigoCuenta) "
                            "VALUES (2025, 7, 30, '4000000001')"));
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta, ImporteDebe, ImporteHaber, "
                            "Destino) VALUES (2025, 30, 1, '6000000001', 100, 0, 'Asiento:900001'), "
                            "(2025, 30, 2, '4000000001', 0, 100, ''), "
                            "(2025, 900001, 1, '9000000001', 70, 0, ''), (2025, 900001, 2, '9900000001', 0, 70, ''), "
                            "(2025, 900001, 3, '9000000002', 0, 30, '')"));
    Ejecutar(QStringLiteral("INSERT INTO ANALITIC (CodigoCuenta, CuentaAnalitica, Porcentaje, Tipo, CuentaRefleja) VALUES "
                            "('6000000001', '9000000001', 50, 'Directo', '9900000001'), "
                            "('6000000001', '9000000002', 50, 'Inverso', '')"));
    TfCONTIANA &d = Abrir("SI", 250.5, QStringLiteral("Documento"));
    d.NumeroDocumento = QStringLiteral("2025/7");
    d.InicializaDatos();
    // The rows of the earlier entry with their rules' types; the reflecting item (credit of a
    // debit distribution, no rule) counts as a "Directo" row; amounts rescaled to 250,50
    // (70, 30 and 70 of 170).
    EXPECT_EQ(FilasReparto(), QStringList({"9000000001|103.15|Directo|9900000001", "9000000002|44.21|Inverso|",
                                           "9900000001|103.15|Directo|"}));

    // The popup switches between the earlier distribution and the rules.
    d.PopupMenu1Popup(nullptr);
    EXPECT_EQ(d.InicializarReparto->Caption(), "&Inicializar el Reparto Original");
    d.InicializarRepartoClick(nullptr);
    EXPECT_EQ(d.TipoRepartoAnalitica, "Manual");
    EXPECT_EQ(FilasReparto(), QStringList({"9000000001|125.25|Directo|9900000001", "9000000002|125.25|Inverso|"}));
    d.PopupMenu1Popup(nullptr);
    EXPECT_EQ(d.InicializarReparto->Caption(), "&Inicializar el Reparto por Documento");
    d.InicializarRepartoClick(nullptr);
    EXPECT_EQ(d.TipoRepartoAnalitica, "Documento");
    EXPECT_EQ(FilasReparto().size(), 3);

    // Without the document, the rules.
    d.NumeroDocumento = QStringLiteral("2025/8");
    d.InicializaDatos();
    EXPECT_EQ(FilasReparto().size(), 2);
}

TEST_P(DialogoReparto, SeleccionMultiple)
{
    TfCONTIANA &d = Abrir("SI", 100);
    d.InicializaDatos();
    EXPECT_FALSE(d.DBGrid1->ReadOnly());
    d.SeleccionMultipleClick(d.SeleccionMultiple);
    EXPECT_TRUE(d.SeleccionMultiple->Checked());
    EXPECT_TRUE(d.DBGrid1->ReadOnly());
    EXPECT_TRUE(d.DBGrid1->MultiSelect());
    // Refused while a row is being edited.
    d.SeleccionMultipleClick(d.SeleccionMultiple);
    d.Temporal->Append();
    d.SeleccionMultipleClick(d.SeleccionMultiple);
    EXPECT_EQ(dialogos, QStringList({"A|¡Debe grabar o cancelar la edición previamente!"}));
    EXPECT_FALSE(d.SeleccionMultiple->Checked());
    d.Temporal->Cancel();
}

} // namespace
