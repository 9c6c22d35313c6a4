// TfCCOMVENC: the grid of an invoice's computed payment bills, the restriction to the invoice,
// the defaults of a new bill and the checks of a bill's date, amount and situation.
#include "purchasing/CCOMVENC.h"

#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/MaestroRejillaColumnas.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_CCOMVENC.h"

#include <QVBoxLayout>

#include <memory>

TfCCOMVENC::TfCCOMVENC(QObject *Owner)
    : TFormularioMaestro(Owner, TDisposicion::Rejilla, TFormStyle::fsNormal), ui(new Ui::TfCCOMVENC)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fCCOMVENC"));
    DBGrid1 = ui->DBGrid1;
    const TColumnaMaestro columnas[] = {{"NumeroOrden", "Nº Orden", 60},     {"FechaVencimiento", "Vencimiento", 80},
                                        {"Importe", "Importe", 90},          {"Situacion", "Situación", 120},
                                        {"CodigoEntidad", "Entidad", 50},    {"CodigoSucursal", "Sucursal", 50},
                                        {"DigitosControl", "DC", 30},        {"NumeroCuenta", "N.Cuenta", 100},
                                        {"CodigoSWIFT", "SWIFT", 90},        {"CodigoIBAN", "IBAN", 200}};
    AgregarColumnasMaestro(DBGrid1, columnas);
    DBGrid1->Columns()[3]->SetPickList(Situaciones());
    ui->LayoutPrincipal->addWidget(PanelControl);

    Pago = Table1;
    DataSource1->setObjectName(QStringLiteral("DSEfecto"));
    ColumnasClave = 1;
    AvisoValorIncorrecto = false;
    TextoErrorModificacion = QStringLiteral("¡ No se puede grabar el registro porque está bloqueado por otro usuario o "
                                            "porque el dato introducido no es válido !");
    TextoErrorAlta = QStringLiteral("¡ El registro no ha sido grabado !");
    IniciarMaestro(QStringLiteral("Vencimientos Calculados"), QStringLiteral("PAGO"));
    DBGrid1->Columns().BindFields(Table1);
    if (auto *importe = dynamic_cast<TNumericField *>(Table1->FindField(QStringLiteral("Importe"))))
        importe->SetDisplayFormat(QStringLiteral("#,###.##"));

    // The bill's own checks run before the template's: on leaving a column and before a post.
    const auto salidaColumna = DBGrid1->OnColExit;
    DBGrid1->OnColExit = [this, salidaColumna](QObject *s) {
        if (EnEdicion(Table1->State()) && DBGrid1->SelectedIndex() >= 0 && DBGrid1->SelectedIndex() < DBGrid1->Columns().Count()
            && !ValidarDatosVencimiento(DBGrid1->Columns()[DBGrid1->SelectedIndex()]->FieldName()))
            Abort();
        if (salidaColumna) salidaColumna(s);
    };
    const auto antesDeGrabar = Table1->BeforePost;
    Table1->BeforePost = [this, antesDeGrabar](TDataSet *d) {
        if (!ValidarDatosVencimiento()) Abort();
        if (antesDeGrabar) antesDeGrabar(d);
    };
    // The last bill goes to the kernel's record buffer before a new one is started.
    Table1->BeforeInsert = [this](TDataSet *) {
        if (ModuloDatos && !TModuloDatos::EsTablaVacia(Table1)) {
            Table1->Last();
            ModuloDatos->CopiarRegistroAlBuffer(Table1);
        }
    };
    CopiarRegistrosaOtrasEmpresas1->SetVisible(false);
    resize(860, 320);
}

TfCCOMVENC::~TfCCOMVENC()
{
    delete ui;
}

const QStringList &TfCCOMVENC::Situaciones()
{
    static const QStringList lista{QStringLiteral("Pendiente Aceptar"), QStringLiteral("Iniciativa Propia"),
                                   QStringLiteral("Iniciativa Proveedor")};
    return lista;
}

void TfCCOMVENC::FiltrarPagos()
{
    if (EmpresaContable != 0 && EmpresaContable != CodigoEmpresaActual) {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AsignarDatabaseNameAlternativo"));
        Table1->Close();
        fGENEINIC->AsignarDatabaseNameAlternativo(Table1, EmpresaContable);
        if (!fGENEINIC->AperturaTablaOK(Table1)) return;
    }
    const std::unique_ptr<TKRMQuery> factura = almacen::Abrir(
        nullptr, QStringLiteral("SELECT Ejercicio, NumeroDocumento FROM FACTURAC WHERE CodigoProveedor = ")
                     + almacen::Literal(CodigoProveedor) + QStringLiteral(" AND NumeroFactura = ") + almacen::Literal(NumeroFactura));
    const int ejercicio = factura && !factura->Eof() ? factura->FieldByName(QStringLiteral("Ejercicio"))->AsInteger() : 0;
    const int documento = factura && !factura->Eof() ? factura->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger() : 0;
    Table1->SetRange({TVarRec(ejercicio), TVarRec(documento)}, {TVarRec(ejercicio), TVarRec(documento)});
    Table1->First();
}

void TfCCOMVENC::ValoresPorDefecto()
{
    const std::unique_ptr<TKRMQuery> f = almacen::Abrir(
        nullptr, QStringLiteral("SELECT Ejercicio, NumeroDocumento, CodigoProveedor, Fecha, CodigoFPago, CodigoEntidad, CodigoSucursal, "
                                "DigitosControl, NumeroCuenta, CodigoSWIFT, CodigoIBAN, CodigoMoneda, Cambio FROM FACTURAC "
                                "WHERE CodigoProveedor = ")
                     + almacen::Literal(CodigoProveedor) + QStringLiteral(" AND NumeroFactura = ") + almacen::Literal(NumeroFactura));
    if (!f || f->Eof()) Abort();
    const auto valor = [&](const char *c) { return f->FieldByName(QString::fromLatin1(c))->Value(); };
    const auto asignar = [this](const char *c, const Variant &v) { Table1->FieldByName(QString::fromLatin1(c))->SetValue(v); };
    // The supplier's account, which must exist in the chart of accounts.
    const std::unique_ptr<TKRMQuery> p = almacen::Abrir(
        nullptr, QStringLiteral("SELECT CuentaContable, CodigoBancoPago FROM PROVEEDR WHERE Codigo = ")
                     + QString::number(f->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()));
    if (!p || p->Eof()) Abort();
    const QString cuenta = p->FieldByName(QStringLiteral("CuentaContable"))->AsString().trimmed();
    if (cuenta.isEmpty()
        || almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM CUENTA WHERE Codigo = ") + almacen::Literal(cuenta)).isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡El proveedor no tiene asignada la cuenta contable!"));
        Abort();
    }
    asignar("Ejercicio", valor("Ejercicio"));
    asignar("NumeroEfecto", valor("NumeroDocumento"));
    asignar("CodigoCuenta", Variant(cuenta));
    asignar("FechaFactura", valor("Fecha"));
    for (const char *c : {"CodigoFPago", "CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta", "CodigoSWIFT",
                          "CodigoIBAN", "CodigoMoneda", "Cambio"})
        asignar(c, valor(c));
    bool esEntero = false;
    const int banco = p->FieldByName(QStringLiteral("CodigoBancoPago"))->AsString().trimmed().toInt(&esEntero);
    if (esEntero) asignar("CodigoBanco", Variant(banco));
    asignar("Situacion", Variant(QStringLiteral("Iniciativa Propia")));
    // The next order of the invoice's bills, in the accounting company's database.
    const QString baseDatos = EmpresaContable != 0 && EmpresaContable != CodigoEmpresaActual && fGENEINIC
                                  ? fGENEINIC->DatabaseNameEmpresa(EmpresaContable)
                                  : QStringLiteral("Database");
    const QString siguiente = TModuloDatos::EjecutarSentenciaSQL(
                                  QStringLiteral("SELECT ISNULL(MAX(NumeroOrden), 0) + 1 FROM PAGO WHERE Ejercicio = ")
                                      + QString::number(f->FieldByName(QStringLiteral("Ejercicio"))->AsInteger())
                                      + QStringLiteral(" AND NumeroEfecto = ")
                                      + QString::number(f->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger()),
                                  baseDatos, QStringLiteral("Silenciosa"))
                                  .section(QStringLiteral("\r\n"), 0, 0)
                                  .section(u'|', 0, 0)
                                  .trimmed();
    asignar("NumeroOrden", Variant(siguiente.toInt()));
}

bool TfCCOMVENC::ValidarListaSeleccion(const QString &Campo)
{
    const TField *campo = Table1->FindField(Campo);
    if (!campo || Situaciones().contains(campo->AsString())) return true;
    MensajeSegunSilencio(QStringLiteral("El dato introducido en el campo ") + Campo + QStringLiteral(" es incorrecto"));
    return false;
}

bool TfCCOMVENC::ValidarDatosVencimiento(const QString &Campo)
{
    if (!EnEdicion(Table1->State())) return true;
    const TField *primero = DBGrid1->Columns().Count() > 0 ? DBGrid1->Columns()[0]->Field() : nullptr;
    if (!primero || primero->AsString().isEmpty() || pbCancelar->hasFocus()) return true;
    const bool todo = Campo.isEmpty();
    const TField *vencimiento = Table1->FieldByName(QStringLiteral("FechaVencimiento"));
    if ((todo || Campo == QLatin1String("FechaVencimiento")) && (vencimiento->IsNull() || vencimiento->AsDateTime() == 0)) {
        MensajeSegunSilencio(QStringLiteral("¡ Debe introducir la fecha vencimiento !"));
        return false;
    }
    if ((todo || Campo == QLatin1String("Importe")) && Table1->FieldByName(QStringLiteral("Importe"))->AsFloat() == 0) {
        MensajeSegunSilencio(QStringLiteral("¡ El importe no puede ser cero !"));
        return false;
    }
    if ((todo || Campo == QLatin1String("Situacion")) && !ValidarListaSeleccion(QStringLiteral("Situacion"))) return false;
    return true;
}
