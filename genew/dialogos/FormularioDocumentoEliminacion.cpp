// TFormularioDocumento: deleting a whole document: the question, its lines one by one through
// their own rules, and the unit of work the lines and the header go in, this deletion's own or
// the one its caller opened.
#include "genew/dialogos/FormularioDocumento.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"

void TFormularioDocumento::Eliminar1Click(QObject *)
{
    if (EnEdicionAlguna() || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    EliminarDocumento();
}

void TFormularioDocumento::EliminarFilas(TKRMTable *Tabla)
{
    DBGrid1->setUpdatesEnabled(false);
    try {
        if (EnEdicion(Tabla)) Tabla->Cancel();
        Tabla->First();
        while (!TModuloDatos::EsTablaVacia(Tabla)) Tabla->Delete();
    } catch (...) {
        DBGrid1->setUpdatesEnabled(true);
        throw;
    }
    DBGrid1->setUpdatesEnabled(true);
}

bool TFormularioDocumento::IniciarUnidadEliminacion(bool &Propia)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    Propia = false;
    // A unit of work that has already failed deletes nothing more.
    if (ErrorEnTransaccion) return false;
    Propia = !TransaccionEnCurso && fGENEINIC->IniciarTransaccion();
    return Propia || TransaccionEnCurso;
}

void TFormularioDocumento::DeshacerUnidadEliminacion(bool Propia)
{
    if (Propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    else if (TransaccionEnCurso) ErrorEnTransaccion = true;
    // What the unit of work took back is read again.
    TModuloDatos::RefrescarTabla(Table2);
}

void TFormularioDocumento::CerrarUnidadConEliminacion(bool Propia)
{
    if (!Propia) return;
    Table1->OnDeleteEnded = [this](bool eliminado) {
        if (!eliminado || !fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table2);
    };
}
