// TMDProduccion: the situation of an operation of a manufacturing order, recomputed from its
// work reports (PARTE) on every call: its progress grade, the sums of its quantities, times and
// costs up to a date, what subcontracting purchase orders still owe it, the operations before
// and after it within its component, and the good quantity made of a component.
//
// Quantities count only the reports whose parts count (PiezasContables "SI"); times and costs
// count every report. Operations of one component run in ascending sequence.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QStringList>

using almacen::Literal;

namespace {

// What one name of the field list reads: the expression added to the statement and the kind
// of value its element holds.
enum class Clase { Numero, Texto, Fecha, Pendiente };

struct Columna
{
    const char *nombre;
    const char *expresion; // null: not read from the reports
    Clase clase;
};

const QString kSI = QStringLiteral("'SI'");

QString SumaContable(const char *Campo)
{
    const QString campo = QString::fromLatin1(Campo);
    return QStringLiteral(" SUM(CASE WHEN PiezasContables = ") + kSI + QStringLiteral(" THEN ") + campo
           + QStringLiteral(" ELSE 0 END) AS ") + campo + u',';
}

// The expression of a name of the list; empty for a name the reports do not give. A name ending
// in "Parte" reads the column of its short form.
QString Expresion(const QString &Nombre, Clase &Tipo)
{
    Tipo = Clase::Numero;
    if (Nombre == QLatin1String("CantidadTerminada") || Nombre == QLatin1String("CantidadTerminadaParte"))
        return SumaContable("CantidadTerminada");
    if (Nombre == QLatin1String("CantidadDefectuosas") || Nombre == QLatin1String("CantidadDefectuosasParte"))
        return SumaContable("CantidadDefectuosas");
    if (Nombre == QLatin1String("CantidadRecuperable") || Nombre == QLatin1String("CantidadRecuperableParte"))
        return SumaContable("CantidadRecuperable");
    if (Nombre == QLatin1String("TiempoPreparacion")) return QStringLiteral(" SUM(TiempoPreparacion) AS TiempoPreparacion,");
    if (Nombre == QLatin1String("TiempoEjecucion")) return QStringLiteral(" SUM(TiempoEjecucion) AS TiempoEjecucion,");
    if (Nombre == QLatin1String("TiempoOperario")) return QStringLiteral(" SUM(TiempoOperario) AS TiempoOperario,");
    if (Nombre == QLatin1String("CostePreparacion"))
        return QStringLiteral(" SUM(TiempoPreparacion * Tarifa) AS CostePreparacion,");
    if (Nombre == QLatin1String("CosteEjecucion"))
        // A report that an inspection wrote carries only its amount.
        return QStringLiteral(" SUM(CASE WHEN NumeroInformeInspeccion = 0 THEN (TiempoEjecucion * Tarifa) + Importe ELSE "
                              "Importe END) AS CosteEjecucion,");
    if (Nombre == QLatin1String("CosteOperario"))
        return QStringLiteral(" SUM(TiempoOperario * TarifaOperario) AS CosteOperario,");
    if (Nombre == QLatin1String("GradoAvance")) {
        Tipo = Clase::Texto;
        return QStringLiteral(" MAX(GradoAvance) AS GradoAvance,");
    }
    if (Nombre == QLatin1String("FechaFinalizacion")) {
        Tipo = Clase::Fecha;
        return QStringLiteral(" MAX(Fecha) AS FechaFinalizacion,");
    }
    if (Nombre == QLatin1String("CantidadPendienteRecibir")) Tipo = Clase::Pendiente;
    return QString();
}

// The names of the list up to its first empty one.
QStringList Nombres(const QString &Campos)
{
    QStringList nombres;
    for (const QString &nombre : Campos.split(u';')) {
        if (nombre.isEmpty()) break;
        nombres << nombre;
    }
    return nombres;
}

QString Numero(int Valor)
{
    return QString::number(Valor);
}

// The greatest sequence of the order's operations that make the component; 0 when none does.
int UltimaSecuencia(int NumeroOrden, const QString &Componente)
{
    return int(produccion::NumeroDe(produccion::PrimerDato(
        QStringLiteral("SELECT MAX(NumeroSecuencia) FROM OORDEN   WHERE NumeroOrden = ") + Numero(NumeroOrden)
        + QStringLiteral("  AND CodigoComponente = ") + Literal(Componente))));
}

QString ArticuloOrden(int NumeroOrden)
{
    return produccion::PrimerDato(QStringLiteral("SELECT CodigoArticulo FROM ORDEN WHERE Numero = ") + Numero(NumeroOrden))
        .toString();
}

// The component an operation makes; false when the operation does not exist.
bool ComponenteOperacion(int NumeroOrden, int NumeroSecuencia, QString &Componente)
{
    const Variant valor = produccion::PrimerDato(QStringLiteral("SELECT CodigoComponente FROM OORDEN   WHERE NumeroOrden = ")
                                                 + Numero(NumeroOrden) + QStringLiteral("  AND NumeroSecuencia = ")
                                                 + Numero(NumeroSecuencia));
    if (valor.isEmpty()) return false;
    if (valor.isNull()) {
        // No row, or a row without component: told apart by counting.
        if (produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT COUNT(*) FROM OORDEN WHERE NumeroOrden = ")
                                                        + Numero(NumeroOrden) + QStringLiteral(" AND NumeroSecuencia = ")
                                                        + Numero(NumeroSecuencia)))
            == 0)
            return false;
    }
    Componente = valor.toString();
    return true;
}

// Whether an operation of the order makes the same component after (Comparacion ">") or
// before ("<") the sequence.
bool HayOtraOperacion(int NumeroOrden, int NumeroSecuencia, const char *Comparacion)
{
    const QString n = Numero(NumeroOrden);
    const QString s = Numero(NumeroSecuencia);
    return produccion::NumeroDe(produccion::PrimerDato(
               QStringLiteral("SELECT COUNT(*) FROM OORDEN WHERE NumeroOrden = ") + n
               + QStringLiteral(" AND CodigoComponente = (SELECT CodigoComponente FROM OORDEN WHERE NumeroOrden = ") + n
               + QStringLiteral(" AND NumeroSecuencia = ") + s + QStringLiteral(") AND NumeroSecuencia ")
               + QLatin1String(Comparacion) + u' ' + s))
           > 0;
}

} // namespace

QString TMDProduccion::GradoAvanceOperacion(int NumeroOrden, int NumeroSecuencia)
{
    if (NumeroOrden == 0) return QStringLiteral("0");
    const QString grado = produccion::PrimerDato(QStringLiteral("SELECT MAX(GradoAvance) FROM PARTE   WHERE NumeroOrden = ")
                                                 + Numero(NumeroOrden) + QStringLiteral("  AND NumeroSecuencia = ")
                                                 + Numero(NumeroSecuencia))
                              .toString();
    return grado.isEmpty() ? QStringLiteral("0") : grado;
}

Variant TMDProduccion::SituacionOperacionVar(int NumeroOrden, int NumeroSecuencia, const QString &Campos, TDateTime Fecha)
{
    QList<Variant> elementos{Variant()};
    if (MetodoExtImplementado(QStringLiteral("SituacionOperacionVar"))) return Variant::fromArray(elementos);
    if (NumeroOrden == 0 || Campos.isEmpty()) return Variant::fromArray(elementos);

    // Sequence 0: the last operation of the order's article.
    if (NumeroSecuencia == 0) NumeroSecuencia = UltimaSecuencia(NumeroOrden, ArticuloOrden(NumeroOrden));

    const QStringList nombres = Nombres(Campos);
    // The statement's column of each name; -1 for a name the reports do not give.
    QList<int> columnas;
    QString lista;
    int siguiente = 0;
    bool hayPendiente = false;
    for (const QString &nombre : nombres) {
        Clase tipo = Clase::Numero;
        const QString expresion = Expresion(nombre, tipo);
        if (tipo == Clase::Pendiente) hayPendiente = true;
        columnas << (expresion.isEmpty() ? -1 : siguiente);
        if (expresion.isEmpty()) continue;
        lista += expresion;
        ++siguiente;
    }
    std::unique_ptr<TKRMQuery> partes;
    if (!lista.isEmpty()) {
        lista.chop(1);
        QString sentencia = QStringLiteral("SELECT") + lista + QStringLiteral(" FROM PARTE  WHERE NumeroOrden = ")
                            + Numero(NumeroOrden) + QStringLiteral(" AND NumeroSecuencia = ") + Numero(NumeroSecuencia);
        if (Fecha > 0) sentencia += QStringLiteral(" AND Fecha <= ") + ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString());
        partes = produccion::Consulta(sentencia);
        if (partes && partes->Eof()) partes.reset();
    }
    // What subcontracting purchase orders still have to deliver for this operation.
    double pendiente = 0;
    if (hayPendiente) {
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteRecibir"));
        pendiente = MDAlmacen->CantidadPteRecibir(QStringLiteral("OF:") + Numero(NumeroOrden) + u'/' + Numero(NumeroSecuencia),
                                                  QString(), QString());
    }

    for (int i = 0; i < nombres.size(); ++i) {
        Clase tipo = Clase::Numero;
        Expresion(nombres[i], tipo);
        Variant valor;
        if (tipo == Clase::Pendiente) {
            valor = Variant(pendiente);
        } else {
            if (columnas[i] < 0) continue;
            const TField *campo = partes ? partes->Fields().value(columnas[i]) : nullptr;
            if (!campo) continue;
            if (tipo == Clase::Numero) valor = Variant(produccion::NumeroDe(campo->Value()));
            else if (tipo == Clase::Texto) valor = Variant(campo->AsString());
            else valor = Variant::fromDateTime(campo->IsNull() ? 0 : campo->AsDateTime());
        }
        while (elementos.size() <= i) elementos << Variant();
        elementos[i] = valor;
    }
    return Variant::fromArray(elementos);
}

Variant TMDProduccion::SituacionOperacionAnteriorVar(int NumeroOrden, int NumeroSecuencia, const QString &Campos)
{
    if (NumeroOrden == 0) return Variant::null();
    QString componente;
    if (!ComponenteOperacion(NumeroOrden, NumeroSecuencia, componente)) return Variant::null();
    const int anterior = int(produccion::NumeroDe(produccion::PrimerDato(
        QStringLiteral("SELECT MAX(NumeroSecuencia) FROM OORDEN   WHERE NumeroOrden = ") + Numero(NumeroOrden)
        + QStringLiteral("  AND CodigoComponente = ") + Literal(componente) + QStringLiteral("  AND NumeroSecuencia < ")
        + Numero(NumeroSecuencia))));
    if (anterior == 0) return Variant::null();
    return SituacionOperacionVar(NumeroOrden, anterior, Campos, 0);
}

Variant TMDProduccion::SituacionOperacionSiguienteVar(int NumeroOrden, int NumeroSecuencia, const QString &Campos,
                                                      TDateTime Fecha)
{
    if (NumeroOrden == 0) return Variant::null();
    const std::unique_ptr<TKRMQuery> operacion =
        produccion::Consulta(QStringLiteral("SELECT NumeroOrden, CodigoComponente, NumeroOperacion FROM OORDEN WHERE NumeroOrden = ")
                             + Numero(NumeroOrden) + QStringLiteral(" AND NumeroSecuencia = ") + Numero(NumeroSecuencia));
    if (!operacion || operacion->Eof()) return Variant::null();
    const QString componente = operacion->FieldByName(QStringLiteral("CodigoComponente"))->AsString();
    const int numeroOperacion = int(produccion::NumeroDe(operacion->FieldByName(QStringLiteral("NumeroOperacion"))->Value()));
    // The first later operation of the component, by operation number, with progress.
    const int proxima = int(produccion::NumeroDe(produccion::PrimerDato(
        QStringLiteral("SELECT MIN(NumeroSecuencia) FROM PARTE   WHERE NumeroOrden = ") + Numero(NumeroOrden)
        + QStringLiteral("  AND CodigoComponente = ") + Literal(componente) + QStringLiteral("  AND NumeroOperacion > ")
        + Numero(numeroOperacion) + QStringLiteral("  AND GradoAvance <> ") + Literal(QStringLiteral("0")))));
    if (proxima != 0 && proxima != NumeroSecuencia) return SituacionOperacionVar(NumeroOrden, proxima, Campos, Fecha);
    return SituacionOperacionVar(NumeroOrden, 0, Campos, Fecha);
}

bool TMDProduccion::EsUltimaOperacion(int NumeroOrden, int NumeroSecuencia)
{
    return NumeroOrden != 0 && !HayOtraOperacion(NumeroOrden, NumeroSecuencia, ">");
}

bool TMDProduccion::EsPrimeraOperacion(int NumeroOrden, int NumeroSecuencia)
{
    return NumeroOrden != 0 && !HayOtraOperacion(NumeroOrden, NumeroSecuencia, "<");
}

double TMDProduccion::CantidadRealizada(int NumeroOrden, const QString &CodigoComponente, TDateTime Fecha)
{
    const QString componente = CodigoComponente.isEmpty() ? ArticuloOrden(NumeroOrden) : CodigoComponente;
    const int ultima = UltimaSecuencia(NumeroOrden, componente);
    if (ultima == 0) return 0;
    return produccion::NumeroDe(
        SituacionOperacionVar(NumeroOrden, ultima, QStringLiteral("CantidadTerminada"), Fecha)[0]);
}
