// TfCCOMHFAC: the checks of the invoice (date, bank branch and account, rectified invoices)
// and of the due date being edited (date, amount, situation), and the list of rectified
// invoices.
#include "purchasing/CCOMHFAC.h"

#include "accounting/Contmodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/modulo/CuentaBancaria.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QRegularExpression>

// An empty Campo runs all the checks and a field name just its own. The first one that fails gives
// its message and returns false; with no bill being edited there is nothing to object to.
bool TfCCOMHFAC::ValidarEfecto(const QString &Campo)
{
    TKRMTable *t = Efecto();
    // EfectoNewRecord writes NumeroOrden last, so a bill without it has not finished receiving its
    // defaults and is not judged yet.
    if (!EnEdicion(t->State()) || t->FieldByName(QStringLiteral("NumeroOrden"))->AsString().isEmpty()) return true;
    const bool todo = Campo.isEmpty();
    const TField *vencimiento = t->FieldByName(QStringLiteral("FechaVencimiento"));
    // A date of 0 counts as missing, just like a null.
    if ((todo || Campo == QLatin1String("FechaVencimiento")) && (vencimiento->IsNull() || vencimiento->AsDateTime() == 0)) {
        MensajeSegunSilencio(QStringLiteral("¡ Debe introducir la fecha vencimiento !"));
        return false;
    }
    // Only zero is refused; a negative amount passes.
    if ((todo || Campo == QLatin1String("Importe")) && t->FieldByName(QStringLiteral("Importe"))->AsFloat() == 0) {
        MensajeSegunSilencio(QStringLiteral("¡ El importe no puede ser cero !"));
        return false;
    }
    // The text is compared untrimmed with the list that AbrirEfectos gave the grid, so a stray
    // blank or a difference in case is refused.
    if ((todo || Campo == QLatin1String("Situacion"))
        && !(m_cobros ? SituacionesCobro() : SituacionesPago()).contains(t->FieldByName(QStringLiteral("Situacion"))->AsString())) {
        MensajeSegunSilencio(QStringLiteral("El dato introducido en el campo Situacion es incorrecto"));
        return false;
    }
    return true;
}

// A bill being edited takes precedence: its result is returned at once and the bank and
// rectification checks wait. Past that point Table1 is sure to be in edit state, because the first
// test lets through just the edit of the invoice or of a bill. The writes to its fields further
// down rely on this.
bool TfCCOMHFAC::ValidarDatosFactura(QObject *Control)
{
    // 1.
    const bool factura = EnEdicion(Table1->State());
    // Focus on the cancel button means the changes are about to be dropped, so a wrong value must
    // not keep the user from leaving.
    if ((!factura && !EnEdicion(Efecto()->State())) || pbCancelar->hasFocus()) return true;
    const bool todo = Control == nullptr;
    // 2.
    if ((todo || Control == EditFecha) && factura) {
        const TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
        if (fecha->IsNull() || fecha->AsDateTime() == 0) MensajeSegunSilencio(QStringLiteral("¡ Debe introducir una fecha valida!"));
    }
    // 3.
    if (EnEdicion(Efecto()->State())) return ValidarEfecto(QString());
    // 4.
    const auto texto = [this](const char *c) { return Table1->FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
    // The branch is created on the spot through the kernel's record dialog.
    if ((todo || Control == EditCodigoSucursal) && !EntidadSucursalBancariaOK(texto("CodigoEntidad"), texto("CodigoSucursal"))) return false;
    // This step gives notice about the account and its outcome does not stop the action, unlike
    // the branch check before it.
    if (todo || Control == EditNumeroCuenta)
        AvisarCuentaBancaria(texto("CodigoEntidad"), texto("CodigoSucursal"), texto("DigitosControl"), texto("NumeroCuenta"));
    // Read outside the condition because the final check of type and key needs it as well.
    const QString lista = texto("NumeroFacturaRectificada");
    if (todo || Control == EditNumeroFacturaRectificada) {
        // An invoice that rectifies no other may not keep a rectification type or key, so emptying
        // the list clears both.
        if (lista.isEmpty()) {
            Table1->FieldByName(QStringLiteral("TipoFacturaRectificativa"))->SetAsString(QString());
            Table1->FieldByName(QStringLiteral("ClaveTipoFactura"))->SetAsString(QString());
        } else {
            try {
                // Thrown inside the try on purpose: the handler below turns the missing module
                // into a message and a refusal, so the exception does not escape from a
                // validation.
                if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.ValidarNumeroFacturaRectificada"));
                if (!MDContabilidad->ValidarNumeroFacturaRectificada(QStringLiteral("FACTURAC"), lista, texto("Origen"),
                                                                     Table1->FieldByName(QStringLiteral("TotalFactura"))->AsFloat(), 0,
                                                                     Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsString()))
                    return false;
            } catch (const ENoDisponible &e) {
                MensajeSegunSilencio(e.Message());
                return false;
            }
        }
    }
    // Asked just when the whole record is checked. While moving from control to control the user
    // may have typed the list without having reached the type and the key yet.
    if (todo && !lista.isEmpty()) {
        if (texto("TipoFacturaRectificativa").isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡Debe seleccionar el Tipo de Factura Rectificativa!"));
            return false;
        }
        if (texto("ClaveTipoFactura").isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡Debe seleccionar la Clave del Tipo de Factura!"));
            return false;
        }
    }
    return true;
}

// Tidies the comma-separated list. Runs of commas are collapsed first, so that a single chop is
// enough at the end: "A1,,B2,," becomes "A1,B2," and then "A1,B2".
void TfCCOMHFAC::EditNumeroFacturaRectificadaExit()
{
    if (!EnEdicion(Table1->State())) return;
    TField *campo = Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"));
    QString lista = campo->AsString();
    lista.replace(QRegularExpression(QStringLiteral(",{2,}")), QStringLiteral(","));
    if (lista.endsWith(u',')) lista.chop(1);
    // Written back only if it differs, so leaving the control does not touch a list that was
    // already tidy.
    if (lista != campo->AsString()) campo->SetAsString(lista);
}

// The choice is limited to invoices of the same supplier. The current list is handed to the
// selection, and what comes back replaces it whole.
void TfCCOMHFAC::EditNumeroFacturaRectificadaDblClick()
{
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.SeleccionarNumeroFacturaRectificada"));
    const QString lista = MDContabilidad->SeleccionarNumeroFacturaRectificada(
        QStringLiteral("FACTURAC"), QStringLiteral("(CodigoProveedor = ") + Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsString() + u')',
        Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->AsString(), Table1->FieldByName(QStringLiteral("Origen"))->AsString());
    // Edit state is entered after the selection has returned, so an exception there does not leave
    // the invoice in edit.
    if (!EnEdicion(Table1->State())) Table1->Edit();
    Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->SetAsString(lista);
}
