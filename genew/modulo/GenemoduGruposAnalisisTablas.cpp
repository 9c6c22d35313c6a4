// Analysis groups for many records at once: the groups selected in a record's grid of GRANTAB
// rows copied to every other record of its table, or removed from every record.
//
// A record's key in GRANTAB is the text of its first N fields, N the fields of the table's
// current index, joined by ";". Table names, keys, codes and categories reach the statements
// only as quoted literals (inner quotes doubled). Each operation is one unit of work on the
// company database: a statement that fails undoes the whole operation.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

using namespace genemodu;

namespace {

struct GrupoSeleccionado
{
    QString codigo, categoria;
};

// The (code, category) of the grid's selected rows; the grid's data set keeps its place.
QList<GrupoSeleccionado> GruposSeleccionados(TKRMDBGrid *grid)
{
    QList<GrupoSeleccionado> grupos;
    TDataSource *fuente = grid ? grid->DataSource() : nullptr;
    TDataSet *datos = fuente ? fuente->DataSet() : nullptr;
    if (!datos || !datos->Active()) return grupos;
    TBookmarkList &seleccion = grid->SelectedRows();
    if (seleccion.Count() == 0) return grupos;
    const TBookmark actual = datos->GetBookmark();
    for (int i = 0; i < seleccion.Count(); ++i) {
        datos->GotoBookmark(seleccion.Items(i));
        const TField *codigo = datos->FindField(QStringLiteral("GrupoAnalisis"));
        const TField *categoria = datos->FindField(QStringLiteral("CategoriaGA"));
        if (!codigo || codigo->AsString().isEmpty()) continue;
        grupos << GrupoSeleccionado{codigo->AsString(), categoria ? categoria->AsString() : QString()};
    }
    datos->GotoBookmark(actual);
    return grupos;
}

QString ClaveRegistro(TKRMTable *tabla)
{
    QStringList valores;
    for (int i = 0; i < tabla->IndexFieldCount() && i < tabla->FieldCount(); ++i) valores << tabla->Fields()[i]->AsString();
    return valores.join(u';');
}

// Runs one statement on the company database; false when it reported an error.
bool Sentencia(const QString &sql, QString *resultado = nullptr)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString());
    if (resultado) *resultado = r;
    return !EsTextoError(r);
}

QString CondicionRegistro(const QString &tabla, const QString &clave)
{
    return QStringLiteral(" WHERE NombreTabla = ") + Entrecomillar(tabla) + QStringLiteral("   AND ClaveTabla = ") + Entrecomillar(clave);
}

QString CondicionCategoria(const QString &categoria)
{
    return QStringLiteral("   AND GrupoAnalisis IN (SELECT Codigo FROM GRANALIS WHERE CategoriaGrupo = ") + Entrecomillar(categoria) + u')';
}

// Visits every record of the table, from the first to the last, with the hourglass, in one
// unit of work that `visita` ends early by returning false; then the table goes back to the
// record that was current and is refreshed.
void RecorrerTabla(TKRMTable *tabla, const std::function<bool(const QString &clave, bool actual)> &visita)
{
    CursorEspera cursor;
    const TBookmark marca = tabla->GetBookmark();
    const QString claveActual = ClaveRegistro(tabla);
    bool completo = true;
    {
        UnidadTrabajo unidad;
        tabla->DisableControls();
        try {
            for (tabla->First(); !tabla->Eof(); tabla->Next()) {
                const QString clave = ClaveRegistro(tabla);
                if (!visita(clave, clave == claveActual)) {
                    completo = false;
                    break;
                }
            }
        } catch (...) {
            tabla->EnableControls();
            tabla->GotoBookmark(marca);
            throw;
        }
        if (completo) unidad.Confirmar();
    }
    tabla->EnableControls();
    tabla->GotoBookmark(marca);
    tabla->Refresh();
}

bool ConfirmadoGrupo(const QString &texto)
{
    QString respuesta;
    ConfirmacionSegunSilencio(texto, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

} // namespace

void TModuloDatos::CopiarGAEnTabla(TKRMTable *Tabla, TKRMDBGrid *ElGrid)
{
    if (!Tabla || !Tabla->Active()) return;
    const QList<GrupoSeleccionado> grupos = GruposSeleccionados(ElGrid);
    if (grupos.isEmpty()) return;
    if (!ConfirmadoGrupo(QStringLiteral("¡Esta opción copia los GA seleccionados en todos los registros activos de la tabla!. "
                                   "Puede utilizar previamente la opción Filtrar Registros del Menú Ficha para limitar los "
                                   "registros a insertar. ¿Desea continuar?")))
        return;
    const bool sobreescribir = ConfirmadoGrupo(QStringLiteral("¿Desea sobreescribir los grupos de análisis en aquellos registros que ya existan?"));
    const QString tabla = NombreTablaOriginal(Tabla->TableName());
    RecorrerTabla(Tabla, [&](const QString &clave, bool actual) {
        if (actual) return true;
        for (const GrupoSeleccionado &g : grupos) {
            const QString condicion = CondicionRegistro(tabla, clave) + CondicionCategoria(g.categoria);
            if (sobreescribir) {
                if (!Sentencia(QStringLiteral("DELETE FROM GRANTAB") + condicion)) return false;
            } else {
                QString existentes;
                if (!Sentencia(QStringLiteral("SELECT GrupoAnalisis FROM GRANTAB") + condicion, &existentes)) return false;
                if (!existentes.isEmpty()) continue;
            }
            if (!Sentencia(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES (") + Entrecomillar(tabla)
                           + u',' + Entrecomillar(clave) + u',' + Entrecomillar(g.codigo) + u')'))
                return false;
        }
        return true;
    });
}

void TModuloDatos::EliminarGADeTabla(TKRMTable *Tabla, TKRMDBGrid *ElGrid)
{
    if (!Tabla || !Tabla->Active()) return;
    const QList<GrupoSeleccionado> grupos = GruposSeleccionados(ElGrid);
    if (grupos.isEmpty()) return;
    if (!ConfirmadoGrupo(QStringLiteral("¡Esta opción elimina los GA seleccionados en todos los registros activos de la tabla!. "
                                   "Puede utilizar previamente la opción Filtrar Registros del Menú Ficha para limitar los "
                                   "registros a eliminar. ¿Desea continuar?")))
        return;
    const bool todos = ConfirmadoGrupo(QStringLiteral("¿Desea eliminar todos los valores de los grupos seleccionados (Pulse \"No\" si "
                                                 "sólo desea eliminar los valores seleccionados)?"));
    const QString tabla = NombreTablaOriginal(Tabla->TableName());
    RecorrerTabla(Tabla, [&](const QString &clave, bool) {
        for (const GrupoSeleccionado &g : grupos) {
            const QString condicion = todos ? CondicionCategoria(g.categoria)
                                            : QStringLiteral("   AND GrupoAnalisis = ") + Entrecomillar(g.codigo);
            if (!Sentencia(QStringLiteral("DELETE FROM GRANTAB") + CondicionRegistro(tabla, clave) + condicion)) return false;
        }
        return true;
    });
}
