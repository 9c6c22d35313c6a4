// TfALMAARTI: deleting an article with the rows that hang on it. The article's own delete
// (which runs the kernel's printed-document check and removes its associated records first)
// and the deletion of its detail rows form one unit of work: a refused or failed step leaves
// the article and every row of it in place.
#include "warehouse/Almaarti.h"

#include <initializer_list>

#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

namespace {

const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// Deletes the article's rows of the detail tables, each statement reported by the core data
// module when it fails; false when any failed.
bool EliminarFilasDetalle(const QString &NombreTabla, const QString &Codigo)
{
    const QString codigo = Entrecomillar(Codigo);
    const QString sentencias[] = {
        QStringLiteral("DELETE FROM GRANTAB   WHERE NombreTabla = ") + Entrecomillar(TModuloDatos::NombreTablaOriginal(NombreTabla))
            + QStringLiteral("  AND ClaveTabla = ") + codigo,
        QStringLiteral("DELETE FROM ALMACEN   WHERE CodigoArticulo = ") + codigo,
        QStringLiteral("DELETE FROM TARIFA   WHERE CodigoArticulo = ") + codigo,
        QStringLiteral("DELETE FROM DESARTIC   WHERE CodigoArticulo = ") + codigo,
        // Equivalents, eco-tax articles and technical data go too: a new article of the same
        // code must not inherit them.
        QStringLiteral("DELETE FROM EQVARTIC   WHERE CodigoArticulo = ") + codigo,
        QStringLiteral("DELETE FROM ECOARTIC   WHERE CodigoArticulo = ") + codigo,
        QStringLiteral("DELETE FROM SPECTECD   WHERE NombreTabla = 'ARTICULO'  AND ClaveTabla = ") + codigo,
    };
    bool correcto = true;
    for (const QString &sql : sentencias) {
        bool fallida = false;
        TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString(), fallida);
        if (fallida) correcto = false;
    }
    return correcto;
}

} // namespace

void TfALMAARTI::EliminarDatosAsociados()
{
    if (!Table1) return;
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    bool correcto = EliminarFilasDetalle(Table1->TableName(), codigo);
    if (ModuloDatos && !ModuloDatos->EliminarRegistrosAsociados(Table1)) correcto = false;
    if (!correcto && TransaccionEnCurso) ErrorEnTransaccion = true;
}

void TfALMAARTI::EliminarRegistroActual()
{
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    // Inside a unit of work the caller opened, everything goes with it.
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC;
    if (propia && !fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        Abort();
    }
    const auto deshacer = [&] {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table1);
        Table1->FindKey({Variant(codigo)});
    };
    try {
        // The kernel's before-delete check comes first: a printed article under print control
        // is refused (or confirmed) before anything is deleted.
        Table1->Delete();
    } catch (...) {
        if (propia) deshacer();
        throw;
    }
    if (!EliminarFilasDetalle(Table1->TableName(), codigo) || ErrorEnTransaccion) {
        if (propia) {
            deshacer();
            MensajeSegunSilencio(kTransaccionIncompleta);
        } else {
            // The caller's unit of work cannot end whole any more.
            ErrorEnTransaccion = TransaccionEnCurso;
        }
        Abort();
    }
    if (propia && !fGENEINIC->FinalizarTransaccion()) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table1);
        Table1->FindKey({Variant(codigo)});
    }
    // The detail grids forget the rows the cascade removed: an article created again under the
    // same code must not show them.
    for (TKRMTable *t : std::initializer_list<TKRMTable *>{Almacen, Tarifa, DescArticulo, EqArticulo, EcoArticulo, GATablas,
                                                           Especificaciones})
        if (t && t->Active()) TModuloDatos::RefrescarTabla(t);
    LimitarDetalles();
}
