// TfCCOMHFAC: what follows the current invoice: the due-date table it uses (payment bills, or
// collection bills of a negative invoice, in its accounting company's database), the bank data
// written into every due date, the recomputation on a new payment form, the defaults of a new
// due date, the warning on editing a grouped bill and the eco-tax panel.
#include "purchasing/CCOMHFAC.h"

#include "accounting/Efecmodu.h"
#include "purchasing/CCommodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGridColumns.h"

#include <QLabel>

namespace {

// The order matters: DataSource1DataChange builds its list of values by splitting this same text,
// so names and values pair up by position in the call to EditarRegistro.
const QString kCamposBanco = QStringLiteral("CodigoEntidad;CodigoSucursal;DigitosControl;NumeroCuenta");

// Takes the first column of the first row from the text a statement returns, where rows end in CR
// LF and columns are split by "|": "12|A" followed by a second row gives "12". An error text comes
// back as an empty string, the same as no value.
QString EfectosPrimerValor(const QString &Sentencia, const QString &BaseDatos)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, BaseDatos, QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return QString();
    return r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

} // namespace

// Company 0 and the active company both mean the plain "Database". AbrirEfectos makes the same
// choice for the due-date table, and the two must agree: the statements that number and delete
// bills have to reach the database whose bills the grid shows.
QString TfCCOMHFAC::BaseDatosEmpresaContable() const
{
    const int empresa = Table1->FieldByName(QStringLiteral("EmpresaContable"))->AsInteger();
    if (empresa == 0 || empresa == CodigoEmpresaActual || !fGENEINIC) return QStringLiteral("Database");
    return fGENEINIC->DatabaseNameEmpresa(empresa);
}

// A null Field means the record as a whole changed, for instance by moving to another invoice;
// otherwise it is the one field edited. The due dates are reopened in the first case and also when
// TotalFactura changes, since its sign helps choose PAGO or COBRO, or EmpresaContable, which
// decides the database.
void TfCCOMHFAC::DataSource1DataChange(TField *Field)
{
    if (!Table1->Active()) return;
    // 1.
    EditOrigenImputacion->SetReadOnly(Table1->FieldByName(QStringLiteral("Contabilizada"))->AsString().trimmed()
                                      == QLatin1String("SI"));
    // Stays empty for a null Field, and an empty name is not among the bank fields, so moving
    // between invoices never rewrites their due dates.
    const QString campo = Field ? Field->FieldName() : QString();
    // 2.
    if (!Field || campo == QLatin1String("TotalFactura") || campo == QLatin1String("EmpresaContable")) AbrirEfectos();
    // 3. The bank data of the invoice go into every due date.
    if (kCamposBanco.split(u';').contains(campo) && ModuloDatos && Efecto()->Active()) {
        // The keys are gathered before the first edit, so the walk with Next does not depend on
        // where EditarRegistro leaves the cursor. A bill of 2024, number 153, order 2 is kept as
        // "2024;153;2".
        QStringList posiciones;
        for (Efecto()->First(); !Efecto()->Eof(); Efecto()->Next())
            posiciones << Efecto()->FieldByName(QStringLiteral("Ejercicio"))->AsString() + u';'
                              + Efecto()->FieldByName(QStringLiteral("NumeroEfecto"))->AsString() + u';'
                              + Efecto()->FieldByName(QStringLiteral("NumeroOrden"))->AsString();
        // One list serves all the bills. An empty bank field still keeps its place between
        // separators, so the later values do not shift. A bill that cannot be changed is reported
        // and the loop goes on to the next one.
        QStringList valores;
        for (const QString &c : kCamposBanco.split(u';')) valores << Table1->FieldByName(c)->AsString();
        for (const QString &posicion : posiciones)
            if (!ModuloDatos->EditarRegistro(Efecto(), posicion, kCamposBanco, valores.join(u';')))
                MensajeSegunSilencio(QStringLiteral("¡Imposible modificar el efecto!"));
    }
    // 4.
    if (!Field) {
        // Both panels depend on which invoice is current, so they are renewed on a change of
        // record and not while single fields are typed.
        MostrarImpuestoEcologico();
        RefrescarEntradas();
    }
}

// Decides m_cobros, then closes, redirects, reopens and ranges the matching table. The flag is
// also read by ValidarEfecto, by the recomputation and by the deletion, so it has to be settled
// here before any of them picks a table, a situation list or an order range.
void TfCCOMHFAC::AbrirEfectos()
{
    // Without an invoice there is no key to range on: the grid is simply attached to Pago.
    if (TModuloDatos::EsTablaVacia(Table1)) {
        DSEfecto->SetDataSet(Pago);
        return;
    }
    const double total = Table1->FieldByName(QStringLiteral("TotalFactura"))->AsFloat();
    QString gestion;
    if (MDEfectos) {
        // The parameters are read again on each call, so a changed setting counts from the next
        // invoice shown. Without MDEfectos the setting stays empty, which has the same effect as
        // not being "SI".
        TModuloDatos::RefrescarTabla(MDEfectos->Parametros);
        gestion = TextoCampoSiExiste(MDEfectos->Parametros, QStringLiteral("GestionEfectosNegativos")).trimmed();
    }
    // A total of -50 uses COBRO unless the setting is "SI", in which case it uses PAGO. A total of
    // 0 or more uses PAGO whatever the setting.
    m_cobros = total < 0 && gestion != QLatin1String("SI");
    TKRMTable *tabla = Efecto();
    // The normal colour is taken from the form and not from the grid, whose own palette may still
    // be red from the previous invoice.
    QPalette paleta = DBGridEfectos->palette();
    paleta.setColor(QPalette::Text, m_cobros ? QColor(Qt::red) : palette().color(QPalette::Text));
    DBGridEfectos->setPalette(paleta);
    // The column is addressed by position, so the fourth column of the grid must remain the
    // situation. ValidarEfecto accepts a value only if it is in this same list.
    DBGridEfectos->Columns()[3]->SetPickList(m_cobros ? SituacionesCobro() : SituacionesPago());
    const int empresa = Table1->FieldByName(QStringLiteral("EmpresaContable"))->AsInteger();
    // Closed before its database is changed; both branches below open it again.
    tabla->Close();
    if (empresa != 0 && empresa != CodigoEmpresaActual) {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AsignarDatabaseNameAlternativo"));
        // If the other company's table does not open, the method ends before the range is set and
        // before DSEfecto is moved to it.
        fGENEINIC->AsignarDatabaseNameAlternativo(tabla, empresa);
        if (!fGENEINIC->AperturaTablaOK(tabla)) return;
    } else {
        // Puts back the usual database, since an earlier invoice may have pointed this table at
        // another company.
        tabla->SetDatabaseName(m_baseDatosEfectos);
        if (!TModuloDatosBase::AbrirEIniciarTabla(tabla)) return;
    }
    const int ejercicio = Table1->FieldByName(QStringLiteral("Ejercicio"))->AsInteger();
    const int documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger();
    // NumeroOrden keeps the two kinds of bill apart: 0 to 99 for payments, 100 and above for
    // collections. The same border appears in the deletes, in the count of managed bills and in
    // the numbering of EfectoNewRecord, so it must be changed in all of them together.
    if (m_cobros)
        tabla->SetRange({TVarRec(ejercicio), TVarRec(documento), TVarRec(100)}, {TVarRec(ejercicio), TVarRec(documento), TVarRec(32767)});
    else
        tabla->SetRange({TVarRec(ejercicio), TVarRec(documento), TVarRec(0)}, {TVarRec(ejercicio), TVarRec(documento), TVarRec(99)});
    tabla->First();
    DSEfecto->SetDataSet(tabla);
}

// The label is cleared when there is no invoice, so that the amount of the previous one does not
// linger. Otherwise the sum takes just the receipt lines numbered 9000 or higher.
void TfCCOMHFAC::MostrarImpuestoEcologico()
{
    if (TModuloDatos::EsTablaVacia(Table1)) {
        LabelImpuestoEcologico->clear();
        return;
    }
    // The invoice is its number and its supplier: another supplier's invoice may bear the same
    // number.
    const double eco = almacen::PrimerNumero(
        QStringLiteral("SELECT SUM(Importe) AS ImporteEco FROM LENTRADA WHERE NumeroFactura = ")
        + almacen::Literal(Table1->FieldByName(QStringLiteral("NumeroFactura"))->AsString()) + QStringLiteral(" AND CodigoProveedor = ")
        + QString::number(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()) + QStringLiteral(" AND Linea >= 9000"));
    LabelImpuestoEcologico->setText(FormatFloat(QStringLiteral("#,###.##"), eco) + u' ');
}

// Fills a new bill either from the kept copy of the last one or from the invoice and its supplier;
// both ways then share the numbering and the starting situation. Abort leaves by exception, before
// a number is worked out.
void TfCCOMHFAC::EfectoNewRecord(TKRMTable *Tabla)
{
    const auto asignar = [Tabla](const char *c, const Variant &v) { Tabla->FieldByName(QString::fromLatin1(c))->SetValue(v); };
    const auto factura = [this](const char *c) { return Table1->FieldByName(QString::fromLatin1(c))->Value(); };
    const int ejercicio = Table1->FieldByName(QStringLiteral("Ejercicio"))->AsInteger();
    const int documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger();
    // The flag serves for a single insert and is cleared before pasting, so a failure in the paste
    // does not make the next new bill reuse the copy.
    if (m_efectoEnBuffer && ModuloDatos) {
        // A new due date like the last one: the copy kept before the insert.
        m_efectoEnBuffer = false;
        // The copy brings the source bill's order number and situation too; both are overwritten
        // further down, which keeps the new bill from repeating the source's key.
        ModuloDatos->PegarRegistroDelBuffer(Tabla, QString());
    } else {
        const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        // Existence is asked separately from the account, because an empty account could not tell
        // a missing supplier from one without an account: the first stops silently, the second
        // with a message.
        const QString existe = almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor));
        if (existe.isEmpty()) Abort();
        const QString cuenta = almacen::PrimerValor(QStringLiteral("SELECT CuentaContable FROM PROVEEDR WHERE Codigo = ")
                                                    + QString::number(proveedor))
                                   .trimmed();
        // Having a code in the supplier row is not enough: the account must also exist in CUENTA.
        if (cuenta.isEmpty()
            || almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM CUENTA WHERE Codigo = ") + almacen::Literal(cuenta)).isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡El proveedor no tiene asignada la cuenta contable!"));
            Abort();
        }
        asignar("Ejercicio", Variant(ejercicio));
        asignar("NumeroEfecto", Variant(documento));
        asignar("CodigoCuenta", Variant(cuenta));
        asignar("FechaFactura", factura("Fecha"));
        for (const char *c : {"CodigoFPago", "CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta", "CodigoIBAN"})
            asignar(c, factura(c));
        if (Tabla == Pago) asignar("CodigoSWIFT", factura("CodigoSWIFT"));
        bool esEntero = false;
        // When the supplier's bank is not a whole number, an empty text included, the conversion
        // fails and CodigoBanco is left unset instead of becoming 0.
        const int banco = almacen::PrimerValor(QStringLiteral("SELECT CodigoBancoPago FROM PROVEEDR WHERE Codigo = ")
                                               + QString::number(proveedor))
                              .toInt(&esEntero);
        if (esEntero) asignar("CodigoBanco", Variant(banco));
    }
    const QString nombreTabla = Tabla == Pago ? QStringLiteral("PAGO") : QStringLiteral("COBRO");
    // The highest number is asked of the database and not of the ranged table. With no bills,
    // ISNULL gives 0 and the result is 1.
    int orden = EfectosPrimerValor(QStringLiteral("SELECT ISNULL(MAX(NumeroOrden), 0) FROM ") + nombreTabla
                                       + QStringLiteral(" WHERE Ejercicio = ") + QString::number(ejercicio)
                                       + QStringLiteral(" AND NumeroEfecto = ") + QString::number(documento),
                                   BaseDatosEmpresaContable())
                    .toInt()
                + 1;
    if (Tabla == Pago) {
        asignar("Situacion", Variant(QStringLiteral("Iniciativa Propia")));
        // Currency and exchange rate come from the invoice even when the bill was pasted from a
        // copy.
        asignar("CodigoMoneda", factura("CodigoMoneda"));
        asignar("Cambio", factura("Cambio"));
    } else {
        asignar("Situacion", Variant(QStringLiteral("Pendiente Aceptar")));
        // Lifts a first collection bill into its range: no bills gives 1, then 101. With 101
        // already there the result is 102 and stays as it is.
        if (orden < 100) orden += 100;
    }
    asignar("NumeroOrden", Variant(orden));
}

// Applies to payment bills with a reference that MDEfectos recognises as a grouping. The answer is
// not read: the message is a warning and the edit goes on.
void TfCCOMHFAC::PagoBeforeEdit()
{
    const QString referencia = Pago->FieldByName(QStringLiteral("Referencia"))->AsString().trimmed();
    if (referencia.isEmpty() || !MDEfectos) return;
    if (!MDEfectos->EsEfectoAgrupacion(QStringLiteral("Pago"), referencia)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¡El efecto: ") + Pago->FieldByName(QStringLiteral("Ejercicio"))->AsString() + u'/'
                                  + Pago->FieldByName(QStringLiteral("NumeroEfecto"))->AsString()
                                  + QStringLiteral(" pertenece a una agrupación!. Deberá ajustarla manualmente."),
                              QStringLiteral("NO"), respuesta);
}

// The order is post, delete, recalculate, reopen. CalcularVencimientosFactura receives just the
// key and the company, so the new payment form has to be stored in the invoice row before the
// call.
void TfCCOMHFAC::EditCodigoFPagoClick()
{
    if (TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Desea recalcular los vencimientos con la nueva forma de pago ?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.CalcularVencimientosFactura"));
    // A failed post returns here, while the old due dates are still untouched.
    try {
        if (EnEdicion(Table1->State())) Table1->Post();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ No ha sido posible cambiar la forma de pago !"));
        return;
    }
    const int ejercicio = Table1->FieldByName(QStringLiteral("Ejercicio"))->AsInteger();
    const int documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger();
    const int empresa = Table1->FieldByName(QStringLiteral("EmpresaContable"))->AsInteger();
    // Removes the same order range that AbrirEfectos shows, in the accounting company's database,
    // so that the recalculated bills do not join the old ones.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM ") + (m_cobros ? QStringLiteral("COBRO") : QStringLiteral("PAGO"))
                                           + QStringLiteral(" WHERE Ejercicio = ") + QString::number(ejercicio)
                                           + QStringLiteral(" AND NumeroEfecto = ") + QString::number(documento)
                                           + (m_cobros ? QStringLiteral(" AND NumeroOrden >= 100") : QStringLiteral(" AND NumeroOrden <= 99")),
                                       BaseDatosEmpresaContable(), QString());
    MDCompras->CalcularVencimientosFactura(ejercicio, documento, empresa);
    // The bills were changed by statements and not through the open table, so it is reopened to
    // show them.
    AbrirEfectos();
}
