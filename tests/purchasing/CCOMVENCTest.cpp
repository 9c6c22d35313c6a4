// The computed due dates of a purchase invoice: the bills of the invoice alone, a new bill's
// defaults, the key range and the checks of date, amount and situation.
#include "FacturacionComprasPrueba.h"

#include "purchasing/CCOMVENC.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/SpeedButton.h"

#include <QImage>
#include <QPointer>

namespace {

class VencimientosCalculados : public FacturacionCompras
{
protected:
    void SetUp() override
    {
        FacturacionCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE FPAGO SET NumeroEfectos = 3, DomiciliacionFactura = 'SI'"));
        Entrada(1, "2026-03-15");
        Linea(1, 1, "A", 1000, 21);
        ASSERT_EQ(Facturar(QStringLiteral("F-2")), QLatin1String("F-2"));
        // Bills of another document stay out of the window.
        Ejecutar(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2026, 99, 1, 5)"));
        dialogos.clear();
    }

    TfCCOMVENC *Abrir()
    {
        auto *f = new TfCCOMVENC();
        f->NumeroFactura = QStringLiteral("F-2");
        f->CodigoProveedor = QStringLiteral("7");
        f->EmpresaContable = 1;
        f->FiltrarPagos();
        return f;
    }

    static QStringList Filas(TfCCOMVENC &f)
    {
        QStringList filas;
        for (f.Pago->First(); !f.Pago->Eof(); f.Pago->Next())
            filas << f.Pago->FieldByName(QStringLiteral("NumeroOrden"))->AsString() + u'|'
                         + f.Pago->FieldByName(QStringLiteral("Importe"))->AsString();
        return filas;
    }

    static void SalirDeColumna(TfCCOMVENC &f, int columna)
    {
        f.DBGrid1->SetSelectedIndex(columna);
        f.DBGrid1->OnColExit(f.DBGrid1);
    }
};

TEST_F(VencimientosCalculados, MuestraLosEfectosDeLaFactura)
{
    QPointer<TfCCOMVENC> f = Abrir();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vencimientos Calculados"));
    EXPECT_EQ(Filas(*f), (QStringList{"1|403,33", "2|403,33", "3|403,34"}));
    EXPECT_EQ(f->DBGrid1->Columns()[3]->PickList(), TfCCOMVENC::Situaciones());
    f->resize(900, 260);
    const QImage imagen = f->grab().toImage();
    EXPECT_FALSE(imagen.isNull());
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty())
        imagen.save(carpeta + QStringLiteral("/fCCOMVENC.png"));
    delete f.data();
}

TEST_F(VencimientosCalculados, NuevoEfectoConLosDatosDeLaFactura)
{
    QPointer<TfCCOMVENC> f = Abrir();
    f->AgregarClick(f->pbAgregar);
    ASSERT_EQ(f->Pago->State(), TDataSetState::dsInsert);
    const auto campo = [&](const char *c) { return f->Pago->FieldByName(QString::fromLatin1(c))->AsString(); };
    EXPECT_EQ(campo("NumeroOrden"), QLatin1String("4"));
    EXPECT_EQ(campo("Situacion"), QLatin1String("Iniciativa Propia"));
    EXPECT_EQ(campo("CodigoEntidad") + u'|' + campo("CodigoSucursal") + u'|' + campo("DigitosControl") + u'|' + campo("NumeroCuenta"),
              QLatin1String("2100|0001|01|0123456789"));
    EXPECT_EQ(campo("CodigoCuenta"), QLatin1String("4000000007"));
    EXPECT_EQ(campo("Ejercicio") + u'|' + campo("NumeroEfecto"), QLatin1String("2026|1"));

    // Without date or amount, or with a situation outside the list, the bill is not posted.
    f->Pago->FieldByName(QStringLiteral("FechaVencimiento"))->SetValue(Variant::null());
    f->Pago->FieldByName(QStringLiteral("Importe"))->SetAsFloat(0);
    f->pbConformeClick(f->pbConforme);
    f->Pago->FieldByName(QStringLiteral("FechaVencimiento"))->SetAsDateTime(EncodeDate(2026, 9, 1));
    f->pbConformeClick(f->pbConforme);
    f->Pago->FieldByName(QStringLiteral("Importe"))->SetAsFloat(12.5);
    f->Pago->FieldByName(QStringLiteral("Situacion"))->SetAsString(QStringLiteral("Cobrado"));
    f->pbConformeClick(f->pbConforme);
    EXPECT_EQ(Dialogos("A"), (QStringList{QStringLiteral("¡ Debe introducir la fecha vencimiento !"),
                                          QStringLiteral("¡ El importe no puede ser cero !"),
                                          QStringLiteral("El dato introducido en el campo Situacion es incorrecto")}));
    f->Pago->FieldByName(QStringLiteral("Situacion"))->SetAsString(QStringLiteral("Iniciativa Proveedor"));
    f->pbConformeClick(f->pbConforme);
    EXPECT_EQ(Valores(QStringLiteral("SELECT Importe, Situacion FROM PAGO WHERE NumeroEfecto = 1 AND NumeroOrden = 4")),
              QLatin1String("12,5|Iniciativa Proveedor"));
    if (EnEdicion(f->Pago->State())) f->Pago->Cancel();
    delete f.data();
}

TEST_F(VencimientosCalculados, NumeroDeOrdenFueraDeRango)
{
    QPointer<TfCCOMVENC> f = Abrir();
    for (int orden : {0, 10000}) {
        dialogos.clear();
        f->AgregarClick(f->pbAgregar);
        f->Pago->FieldByName(QStringLiteral("NumeroOrden"))->SetAsInteger(orden);
        SalirDeColumna(*f, 0);
        EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡ El valor debe estar entre 1 y 9999 !")}) << orden;
        f->Pago->Cancel();
    }
    delete f.data();
}

TEST_F(VencimientosCalculados, ProveedorConCuentaInexistente)
{
    Ejecutar(QStringLiteral("DELETE FROM CUENTA"));
    QPointer<TfCCOMVENC> f = Abrir();
    try {
        f->AgregarClick(f->pbAgregar);
    } catch (const EAbort &) {
    }
    EXPECT_EQ(Dialogos("A"), QStringList{QStringLiteral("¡El proveedor no tiene asignada la cuenta contable!")});
    EXPECT_EQ(f->Pago->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Filas(*f).size(), 3);
    delete f.data();
}

} // namespace

namespace {

TEST_F(VencimientosCalculados, EfectosEnLaBaseDeDatosDeOtraEmpresaContable)
{
    if (!nucleo->DatabaseGeneral->Session().server().databaseExists(AliasBaseDatosModelo + QStringLiteral("2"))) {
        ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(2));
    }
    {
        TKRMTable pagos;
        pagos.SetTableName(QStringLiteral("PAGO"));
        nucleo->AsignarDatabaseNameAlternativo(&pagos, 2);
        ASSERT_TRUE(nucleo->AperturaTablaOK(&pagos));
        pagos.Append();
        pagos.FieldByName(QStringLiteral("Ejercicio"))->SetAsInteger(2026);
        pagos.FieldByName(QStringLiteral("NumeroEfecto"))->SetAsInteger(1);
        pagos.FieldByName(QStringLiteral("NumeroOrden"))->SetAsInteger(7);
        pagos.FieldByName(QStringLiteral("Importe"))->SetAsFloat(77);
        pagos.Post();
    }
    QPointer<TfCCOMVENC> f = new TfCCOMVENC();
    f->NumeroFactura = QStringLiteral("F-2");
    f->CodigoProveedor = QStringLiteral("7");
    f->EmpresaContable = 2;
    f->FiltrarPagos();
    EXPECT_EQ(Filas(*f), QStringList{QStringLiteral("7|77")});
    f->AgregarClick(f->pbAgregar);
    EXPECT_EQ(f->Pago->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger(), 8);
    f->Pago->Cancel();
    delete f.data();
}

} // namespace
