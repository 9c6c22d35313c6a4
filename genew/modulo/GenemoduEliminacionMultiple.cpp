// Deleting every record a data set shows, or the records of a query's main table within a range
// the user gives, and handing a record to the electronic-documentation form.
//
// While a deletion of the first kind runs, EsEliminacionMultiple is set (the areas' delete
// handlers skip their per-record questions) and the kernel's messages are collected instead of
// shown; both are undone on every path out, and the collected messages are offered at the end.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QSet>

namespace {

const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");

bool Confirmado(const QString &pregunta, const QString &porDefecto)
{
    QString respuesta;
    ConfirmacionSegunSilencio(pregunta, porDefecto, respuesta);
    return respuesta == kSi;
}

// The module's flag and the kernel's collecting of messages, for the length of the block.
class EliminacionEnCurso
{
public:
    explicit EliminacionEnCurso(TModuloDatos &modulo) : m_modulo(modulo)
    {
        m_modulo.EsEliminacionMultiple = true;
        ListaMensajesActiva = true;
        ListaMensajes.clear();
    }
    ~EliminacionEnCurso()
    {
        m_modulo.EsEliminacionMultiple = false;
        ListaMensajesActiva = false;
        ListaMensajes.clear();
    }
    void FinDeRecorrido() { m_modulo.EsEliminacionMultiple = false; }
    EliminacionEnCurso(const EliminacionEnCurso &) = delete;
    EliminacionEnCurso &operator=(const EliminacionEnCurso &) = delete;

private:
    TModuloDatos &m_modulo;
};

// The text of a failed deletion for the list of incidents; a silent abort has none (its
// handler said why, if anything).
QString TextoFallo(const std::exception &e)
{
    if (dynamic_cast<const EAbort *>(&e)) return QString();
    return QString::fromUtf8(e.what());
}

// Deletes the current record; false, with the reason collected, when it is refused.
template <class Conjunto>
bool EliminarActual(Conjunto &tabla)
{
    try {
        tabla.Delete();
        return true;
    } catch (const std::exception &e) {
        const QString texto = TextoFallo(e);
        if (!texto.isEmpty()) ListaMensajes += texto + QStringLiteral("\r\n");
        return false;
    }
}

// The values of the current record, to know it again.
QString ValoresFila(const TDataSet &tabla)
{
    QStringList valores;
    for (const TField *campo : tabla.Fields()) valores << campo->AsString();
    return valores.join(QChar(0x1f));
}

// From the first record, each record is deleted once; a refused one is passed over. A record
// met again (the cursor comes back to the previous record after the last one goes) is not
// tried again, so every record is tried once and the walk ends.
template <class Conjunto>
bool EliminarTodos(Conjunto &tabla)
{
    bool todos = true;
    QSet<QString> intentados;
    tabla.First();
    while (!tabla.Eof()) {
        const QString fila = ValoresFila(tabla);
        if (intentados.contains(fila)) {
            // Refused before, or still there after its deletion.
            todos = false;
            tabla.Next();
            continue;
        }
        intentados.insert(fila);
        if (EliminarActual(tabla)) continue;
        todos = false;
        tabla.Next();
    }
    return todos;
}

class ProgresoAbierto
{
public:
    ProgresoAbierto()
    {
        TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Eliminación Múltiple"),
                                      QStringLiteral("Eliminando..."), QString());
    }
    ~ProgresoAbierto()
    {
        try {
            TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        } catch (...) {
        }
    }
    ProgresoAbierto(const ProgresoAbierto &) = delete;
    ProgresoAbierto &operator=(const ProgresoAbierto &) = delete;
};

} // namespace

bool TModuloDatos::EliminacionMultipleRegistros(TDataSet *Tabla, const QString &MensajeConfirmacion)
{
    if (!Tabla) return true;
    if (!Confirmado(QStringLiteral("¡Esta opción elimina todos los registros activos de la tabla!. Puede utilizar "
                                   "previamente la opción Filtrar Registros del Menú Ficha para limitar los registros "
                                   "a eliminar. ¿Desea continuar?"),
                    kNo))
        return true;
    if (!Confirmado(QStringLiteral("¿Está Vd. realmente seguro de querer eliminar todos los registros activos de la tabla?"),
                    kNo))
        return true;
    if (!MensajeConfirmacion.isEmpty() && !Confirmado(MensajeConfirmacion, kNo)) return true;

    EliminacionEnCurso enCurso(*this);
    bool todos;
    {
        CursorEspera reloj;
        if (auto *tabla = qobject_cast<TKRMTable *>(Tabla))
            todos = EliminarTodos(*tabla);
        else
            todos = EliminarTodos(*Tabla);
        enCurso.FinDeRecorrido();
    }
    if (!ListaMensajes.isEmpty()
        && Confirmado(QStringLiteral("Han ocurrido incidencias en el proceso de eliminación.¿Desea ver el detalle de "
                                     "las mismas?"),
                      kSi)) {
        if (!VisorDetalle()) throw ENoDisponible(QStringLiteral("VisualizarDetalle"));
        VisorDetalle()(QStringLiteral("Incidencias en proceso de eliminación múltiple"), ListaMensajes);
    }
    return todos;
}

bool TModuloDatos::EliminacionMultipleRegistros(TKRMQuery *Tabla)
{
    if (!Tabla) return false;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está Vd.realmente seguro de querer realizar una eliminación múltiple?"),
                              kNo, respuesta);
    if (respuesta == kNo) return false;
    const QString tabla = ObtenerTablaPrincipalSQL(Tabla->SQLText());
    if (tabla.isEmpty()) return false;
    QString rangos;
    const QString condicion = GetClausulaWHERETabla(tabla, rangos, QString(), QString());
    if (condicion.isEmpty() || condicion == QLatin1String("Cancelar")) return false;

    const QString camposClave = NombreCamposIndice(tabla, QString());
    const int numeroClave = NumeroCamposIndice(tabla, QString());
    QStringList columnas = NombreCamposTabla(tabla, QString()).split(u';', Qt::SkipEmptyParts);
    if (numeroClave <= 0 || columnas.size() < numeroClave) return false;

    ProgresoAbierto progreso;
    TKRMQuery seleccion(this);
    seleccion.SetSQLText(QStringLiteral("SELECT ") + columnas.join(u',') + QStringLiteral(" FROM ") + tabla + u' '
                         + condicion);
    if (!EjecutarQuery(&seleccion, QStringLiteral("Open"))) return false;
    bool todos = true;
    for (seleccion.First(); !seleccion.Eof(); seleccion.Next()) {
        Variant clave;
        if (numeroClave == 1) {
            clave = seleccion.Fields()[0]->Value();
        } else {
            QList<Variant> valores;
            for (int i = 0; i < numeroClave; ++i) valores << seleccion.Fields()[i]->Value();
            clave = Variant::fromArray(valores);
        }
        if (!Tabla->Locate(camposClave, clave)) continue;
        MensajeProgreso(QString(), QString(), QStringLiteral("Eliminando..."), QString());
        try {
            Tabla->Delete();
        } catch (const std::exception &e) {
            todos = false;
            const QString texto = TextoFallo(e);
            if (!texto.isEmpty()) MensajeSegunSilencio(texto);
        }
    }
    return todos;
}

void TModuloDatos::DocumentacionElectronica(const QString &Tabla, const QString &Clave)
{
    const auto &tratamiento = HooksGenemodu().tratamientoDocumentacionElectronica;
    if (!tratamiento) throw ENoDisponible(QStringLiteral("TfGENEINIC.TratamientoDocumentacionElectronica"));
    tratamiento(Tabla, Clave);
}
