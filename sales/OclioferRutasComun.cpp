// What the units of the offer entry's auxiliary routes share: a route row made from another
// table's row, the unit-of-work frame of a cascading deletion, the return to a kept key.
#include "sales/OclioferRutasComun.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

namespace rutasaux {

bool AgregarFilaRuta(TKRMTable *Destino, TDataSet *Origen, const QString &Documento, const QString &Articulo,
                     const QString &CodigoRuta, const std::function<void()> &Completar)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CopiaCamposCoincidentes"));
    try {
        Destino->Append();
        ModuloDatos->CopiaCamposCoincidentes(Origen, Destino, QString(), QString());
        Destino->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(Documento);
        Destino->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(Articulo);
        Destino->FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(CodigoRuta);
        if (Completar) Completar();
        Destino->Post();
    } catch (const ENoDisponible &) {
        if (EnEdicion(Destino)) Destino->Cancel();
        throw;
    } catch (const std::exception &) {
        if (EnEdicion(Destino)) Destino->Cancel();
        return false;
    }
    if (Destino->State() == TDataSetState::dsInsert) Destino->Cancel();
    return true;
}

void EliminarConCascada(TKRMTable *Tabla, const QString &Oferta, const QStringList &Sentencias)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    CursorEspera espera;
    // A unit of work that has already failed takes nothing more: the row stays.
    if (ErrorEnTransaccion) Abort();
    const bool propia = !TransaccionEnCurso;
    if (propia && !fGENEINIC->IniciarTransaccion()) Abort();
    bool correcto = true;
    try {
        for (const QString &sentencia : Sentencias) {
            const almacen::Respuesta r = almacen::Ejecutar(sentencia, QStringLiteral("Silenciosa"));
            if (almacen::EsFallo(r)) throw EDatabaseError(r.texto.trimmed());
        }
        fGENEINIC->DataSetBeforeDeleteStandard(Tabla);
    } catch (const EAbort &) {
        correcto = false;
    } catch (const std::exception &e) {
        correcto = false;
        const QString motivo = ExceptionMessage(e);
        MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando la oferta Nº: ") + Oferta + u'!'
                             + (motivo.isEmpty() ? QString() : QStringLiteral(" Motivo: ") + motivo));
    }
    if (correcto && ErrorEnTransaccion) correcto = false;
    if (!correcto) {
        if (propia) {
            MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        } else {
            // The unit of work already open ends without its changes, told by its owner.
            ErrorEnTransaccion = true;
        }
        Abort();
    }
    if (!propia) return;
    // The row goes in the same unit of work as the rows it takes with it.
    Tabla->OnDeleteEnded = [](bool eliminado) {
        if (!eliminado || !fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    };
}

void IrACercana(TKRMTable *Tabla, const QString &CampoNumero, const Variant &Clave)
{
    if (!Tabla || !Tabla->Active() || !Clave.isArray() || Clave.count() == 0) return;
    // The table shows the rows of one route (or of one operation) in the order of their
    // numbers, the last value of the key.
    const double numero = Clave[Clave.count() - 1].toDouble();
    Tabla->First();
    while (!Tabla->Eof()) {
        if (Tabla->FieldByName(CampoNumero)->AsFloat() >= numero) return;
        Tabla->Next();
    }
    Tabla->Last();
}

} // namespace rutasaux
