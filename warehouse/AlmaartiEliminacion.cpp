// TfALMAARTI: deleting an article with the rows that hang on it. An article that stock
// movements or document lines use is not deleted: they would keep a code that no longer
// exists. The article's own delete (which runs the kernel's printed-document check and removes
// its associated records first) and the deletion of its detail rows form one unit of work: a
// refused or failed step leaves the article and every row of it in place.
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

// The tables whose rows use an article by its code, with what their rows are called.
struct UsoArticulo
{
    const char *tabla;
    const char *nombre;
};
constexpr UsoArticulo kUsosArticulo[] = {
    {"MOVIMTO", "movimientos de almacén"},   {"LALBARAN", "albaranes"},
    {"LALBACOP", "albaranes de consigna"},   {"LENTRADA", "registros de entrada"},
    {"LINVENT", "inventarios"},              {"LOFERTA", "ofertas de clientes"},
    {"LOFERTAP", "ofertas de proveedores"},  {"LPEDIDO", "pedidos de clientes"},
    {"LPEDIDOC", "pedidos de compra"},       {"LPEDIWEB", "pedidos web"},
    {"LSOLICTD", "solicitudes de oferta"},   {"LSOLIMAT", "solicitudes de material"},
};

// Where the article is used, by the names above; a table the company does not have uses
// nothing. A check that cannot be made leaves its error in Error.
QStringList UsosArticulo(const QString &Codigo, QString &Error)
{
    QStringList usos;
    for (const UsoArticulo &uso : kUsosArticulo) {
        bool fallida = false;
        const QString texto = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT TOP 1 CodigoArticulo FROM ") + QLatin1String(uso.tabla) + QStringLiteral(" WHERE CodigoArticulo = ")
                + Entrecomillar(Codigo),
            QStringLiteral("Database"), QStringLiteral("Silenciosa,No Crear Tabla"), fallida);
        if (fallida) {
            if (!EsErrorTablaInexistente(texto)) Error = texto;
            continue;
        }
        if (!texto.trimmed().isEmpty()) usos << QString::fromUtf8(uso.nombre);
    }
    return usos;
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
    // A used article stays; so does one whose uses cannot be told.
    QString errorUsos;
    const QStringList usos = UsosArticulo(codigo, errorUsos);
    if (!usos.isEmpty() || !errorUsos.isEmpty()) {
        if (propia) deshacer();
        MensajeSegunSilencio(usos.isEmpty() ? errorUsos
                                            : QStringLiteral("¡El artículo ") + codigo.trimmed()
                                                  + QStringLiteral(" no puede eliminarse porque está utilizado en: ") + usos.join(QStringLiteral(", "))
                                                  + QStringLiteral("!"));
        Abort();
    }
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
