// TMDFacturacion: the receivables (COBRO) and payments (PAGO) of sales invoices: one row per
// instalment left by the due-date calculation, with the customer's bank and direct-debit
// mandate data; the removal of an invoice's instalments; the point-of-sale advances of a
// delivery note.
#include "sales/Factmodu.h"
#include "sales/FactmoduDatosVencimiento.h"

#include "accounting/Contmodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"

#include <QHash>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {

int EjercicioDe(TDateTime Fecha)
{
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.GetEjercicio"));
    return MDContabilidad->GetEjercicio(Fecha);
}

// The fiscal year of the date, asked only when the date is not the one kept.
int EjercicioDe(TDateTime Fecha, std::optional<std::pair<TDateTime, int>> &Leido)
{
    if (!Leido || Leido->first != Fecha) Leido.emplace(Fecha, EjercicioDe(Fecha));
    return Leido->second;
}

// The customer's ledger account, or its code when it has none.
QString CuentaCliente(const facturacion::DatosVencimiento &Datos)
{
    return Datos.CuentaContable.isEmpty() ? QString::number(qint64(Datos.Codigo)) : Datos.CuentaContable;
}

// A text bound as a value: never null, so that an empty text is compared as one.
Variant TextoLigado(const QString &Texto)
{
    return Variant(Texto.isNull() ? QStringLiteral("") : Texto);
}

// The rows of a statement on the company database, its ":Name" parameters bound to the values;
// nothing when it fails.
QStringList FilasEmpresa(const QString &Sentencia, const QHash<QString, Variant> &Valores)
{
    bool fallida = false;
    const QString texto = EjecutarSentenciaSQLConValores(Sentencia, QStringLiteral("Database"), QString(), Valores, fallida);
    if (fallida || texto.isEmpty()) return {};
    QStringList filas = texto.split(QStringLiteral("\r\n"));
    while (!filas.isEmpty() && filas.last().isEmpty()) filas.removeLast();
    return filas;
}

// The SEPA mandate fields of the ledger account: reference, date and kind of debit.
QStringList MandatoDe(const QString &Cuenta)
{
    return FilasEmpresa(QStringLiteral("SELECT ReferenciaMandato, FechaMandato, TipoAdeudo FROM CUENTA WHERE Codigo = :Cuenta"),
                        {{QStringLiteral("Cuenta"), TextoLigado(Cuenta)}})
        .value(0)
        .split(u'|');
}

// The columns of a new receivable or payment, by field of its table.
using ValoresEfecto = QHash<const TField *, Variant>;

// Writes the row (every other column as a post completes it) inside the caller's unit of work;
// on failure answers the reason.
QString GrabarEfecto(TKRMTable *Tabla, const ValoresEfecto &Valores, const QString &Que)
{
    try {
        Tabla->InsertarFila([&Valores](const TField *campo) { return Valores.value(campo, Variant::null()); });
        return QString();
    } catch (const std::exception &e) {
        return QStringLiteral("Error: No es posible grabar ") + Que + QStringLiteral(": ") + ExceptionMessage(e);
    }
}

} // namespace

// The fields COBRO and PAGO rows share, filled from the invoice, payment form and customer.
static void RellenarEfectoComun(TKRMTable *Efecto, ValoresEfecto &Valores, const facturacion::DatosVencimiento &Datos, int Orden,
                                TDateTime FechaVto, double Importe, const QString &Situacion,
                                std::optional<std::pair<TDateTime, int>> &Ejercicio)
{
    const auto poner = [Efecto, &Valores](const char *nombre, const Variant &valor) {
        Valores.insert(Efecto->FieldByName(QString::fromLatin1(nombre)), valor);
    };
    const TDateTime fecha = Datos.Fecha;
    poner("Ejercicio", Variant(Datos.Ejercicio ? *Datos.Ejercicio : EjercicioDe(fecha, Ejercicio)));
    poner("NumeroEfecto", Variant(int(Datos.NumeroFactura)));
    poner("NumeroOrden", Variant(Orden));
    poner("FechaVencimiento", Variant::fromDateTime(FechaVto));
    if (Efecto->FindField(QStringLiteral("FechaValor")) && Efecto->TableName().compare(QLatin1String("COBRO"), Qt::CaseInsensitive) == 0)
        poner("FechaValor", Variant::fromDateTime(FechaVto));
    poner("CodigoCuenta", Variant(CuentaCliente(Datos)));
    poner("Situacion", Variant(Situacion));
    poner("FechaFactura", Variant::fromDateTime(DateOf(fecha)));
    poner("Importe", Variant(Importe));
    poner("CodigoFPago", Variant(int(Datos.CodigoFPago)));
    poner("CodigoBanco", Variant(int(Datos.CodigoBancoCobro)));
    if (Datos.DomiciliacionFactura == QLatin1String("SI")) {
        for (size_t i = 0; i < facturacion::kCamposBanco.size(); ++i) poner(facturacion::kCamposBanco[i], Variant(Datos.Banco[i]));
    }
    poner("CodigoMoneda", Variant(int(Datos.CodigoMoneda)));
    poner("Cambio", Variant(Datos.Cambio));
}

QString TMDFacturacion::GrabarCobro()
{
    const facturacion::DatosVencimiento datos = facturacion::DatosEnUso(DatosVto, Factura, FPago, Cliente);
    ValoresEfecto valores;
    RellenarEfectoComun(Cobro, valores, datos, NumeroOrden, FechaVto, ImporteVto, datos.SituacionEfecto, EjercicioVto);
    const auto poner = [this, &valores](const char *nombre, const Variant &valor) {
        valores.insert(Cobro->FieldByName(QString::fromLatin1(nombre)), valor);
    };
    // The SEPA mandate of the customer's ledger account.
    const QString cuenta = datos.CuentaContable;
    if (!MandatoVto || MandatoVto->first != cuenta) MandatoVto.emplace(cuenta, MandatoDe(cuenta));
    const QStringList mandato = MandatoVto->second;
    if (mandato.size() >= 3) {
        const QString referencia = mandato.at(0).trimmed();
        if (!referencia.isEmpty()) poner("ReferenciaMandato", Variant(referencia));
        TDateTime fechaMandato = 0;
        if (!mandato.at(1).trimmed().isEmpty() && TryStrToDateTime(mandato.at(1).trimmed(), fechaMandato))
            poner("FechaMandato", Variant::fromDateTime(fechaMandato));
        QString secuencia = QStringLiteral("Recurrente");
        if (mandato.at(2).trimmed() == QLatin1String("Distintos Mandatos")) {
            const QString codigoCuenta = CuentaCliente(datos);
            if (!FilasEmpresa(QStringLiteral("SELECT NumeroEfecto FROM COBRO WHERE ReferenciaMandato = :Referencia AND "
                                             "CodigoCuenta = :Cuenta AND NumeroEfecto <> :Factura"),
                              {{QStringLiteral("Referencia"), TextoLigado(referencia)},
                               {QStringLiteral("Cuenta"), TextoLigado(codigoCuenta)},
                               {QStringLiteral("Factura"), Variant(int(datos.NumeroFactura))}})
                     .isEmpty())
                MensajeSegunSilencio(QStringLiteral("¡ Existen cobros que no son de esta factura y que tienen esta Referencia de Mandato '")
                                     + referencia + QStringLiteral("' !"));
            const int efectos = int(datos.NumeroEfectos);
            if (efectos == 1) secuencia = QStringLiteral("Pago Unico");
            else if (NumeroOrden == 1) secuencia = QStringLiteral("Primero");
            else if (NumeroOrden == efectos) secuencia = QStringLiteral("Ultimo");
        }
        poner("TipoSecuencia", Variant(secuencia));
    }
    return GrabarEfecto(Cobro, valores, QStringLiteral("el cobro ") + QString::number(NumeroOrden));
}

QString TMDFacturacion::GrabarPago()
{
    ValoresEfecto valores;
    RellenarEfectoComun(Pago, valores, facturacion::DatosEnUso(DatosVto, Factura, FPago, Cliente), NumeroOrden + 100, FechaVto,
                        -ImporteVto, QStringLiteral("Iniciativa Propia"), EjercicioVto);
    return GrabarEfecto(Pago, valores, QStringLiteral("el pago ") + QString::number(NumeroOrden + 100));
}

double TMDFacturacion::ImporteMovimientosAnticipoTPV(int NumeroAlbaran)
{
    const std::unique_ptr<TKRMQuery> q =
        almacen::Abrir(nullptr, QStringLiteral("SELECT SUM(e.Importe) FROM EFECTIVO e      JOIN ALBARAN a ON a.NumeroAlbaran = e.NumeroEfecto "
                                               "WHERE e.Tipo = 'Anticipo' AND       e.NumeroEfecto = ")
                                    + QString::number(NumeroAlbaran));
    if (!q || q->Eof()) return 0;
    return almacen::NumeroCampo(*q, 0);
}

bool TMDFacturacion::EliminarVencimientosFactura(int NumeroFactura, const QString &NombreTabla, int EmpresaContable)
{
    // Only the two bills tables: the name never reaches the database otherwise.
    const QString tabla = NombreTabla.trimmed().toUpper();
    if (tabla != QLatin1String("COBRO") && tabla != QLatin1String("PAGO")) return false;
    if (!AbrirEIniciarTabla(Factura) || !Factura->FindKey({Variant(NumeroFactura)})) return false;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AsignarDatabaseNameAlternativo"));
    const int ejercicio = EjercicioDe(Factura->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
    try {
        const auto efectos = std::make_unique<TKRMTable>();
        fGENEINIC->AsignarDatabaseNameAlternativo(efectos.get(), EmpresaContable);
        efectos->SetTableName(TModuloDatos::NombreTablaReal(tabla));
        if (!fGENEINIC->AperturaTablaOK(efectos.get())) return false;
        efectos->SetRange({TVarRec(ejercicio), TVarRec(NumeroFactura)}, {TVarRec(ejercicio), TVarRec(NumeroFactura)});
        efectos->First();
        const bool pagos = tabla == QLatin1String("PAGO");
        while (!efectos->Eof()) {
            if (!pagos || efectos->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger() >= 100)
                efectos->Delete();
            else
                efectos->Next();
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
