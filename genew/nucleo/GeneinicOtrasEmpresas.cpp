// Writes into the books of another company that belong to a unit of work of the company
// connection. On a PostgreSQL site every company is a database of the same server: the other
// company's database is bound to the company connection's unit of work, so that the
// connections that reach it run their statements inside that transaction and its commit or
// rollback takes them too. On the embedded engine the other company's database is reached on
// a connection of its own, outside that unit of work, so its rows are taken back by hand:
// before writing, the operation notes which rows of the table under a condition of its own are
// already there; when the unit of work ends without its changes (or its changes cannot be
// committed) the rows under that condition that were not there are removed, and those written
// before the note stay. A unit of work that ends with its changes forgets its notes; a new
// unit of work starts without any.
#include "genew/nucleo/Geneinic.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/server/Session.h"

#include <utility>

namespace {

// A key value as a literal of the condition: numbers bare, anything else quoted.
QString LiteralClave(const TField *Campo)
{
    const Variant valor = Campo->Value();
    return ConvertirVariantEnTexto(valor, valor.isNumeric() ? QStringLiteral("Desentrecomillar") : QString());
}

// The rows of the noted table under its condition in the other company's books, each as the
// condition on its key.
QStringList ClavesPresentes(TfGENEINIC &Nucleo, const TEscrituraOtraEmpresa &Nota)
{
    TKRMQuery q(nullptr);
    Nucleo.AsignarDatabaseNameAlternativo(&q, Nota.Empresa);
    q.SetSQLText(QStringLiteral("SELECT ") + Nota.Clave.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                 + TModuloDatos::NombreTablaReal(Nota.Tabla) + QStringLiteral(" WHERE ") + Nota.Condicion);
    q.Open();
    QStringList claves;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList partes;
        for (qsizetype i = 0; i < Nota.Clave.size(); ++i)
            partes << Nota.Clave.at(i) + QStringLiteral(" = ") + LiteralClave(q.Fields().at(i));
        claves << partes.join(QStringLiteral(" AND "));
    }
    return claves;
}

// Removes the rows under the note's condition that were not there when it was taken.
void EliminarAnadidas(TfGENEINIC &Nucleo, const TEscrituraOtraEmpresa &Nota)
{
    for (const QString &clave : ClavesPresentes(Nucleo, Nota)) {
        if (Nota.Previas.contains(clave)) continue;
        TKRMQuery q(nullptr);
        Nucleo.AsignarDatabaseNameAlternativo(&q, Nota.Empresa);
        q.SetSQLText(QStringLiteral("DELETE FROM ") + TModuloDatos::NombreTablaReal(Nota.Tabla) + QStringLiteral(" WHERE (")
                     + Nota.Condicion + QStringLiteral(") AND ") + clave);
        q.ExecSQL();
    }
}

} // namespace

QString TfGENEINIC::ComprobarEmpresaContable(int Empresa)
{
    if (Empresa == 0 || Empresa == CodigoEmpresaActual) return QString();
    try {
        ActivarBaseDatosAltEmpresa(Empresa, QString());
        return QString();
    } catch (const std::exception &e) {
        return QStringLiteral("Error: No es posible abrir la empresa contable ") + QString::number(Empresa)
               + QStringLiteral(". Motivo: ") + TextoExcepcion(e);
    }
}

void TfGENEINIC::AnotarEscrituraOtraEmpresa(int Empresa, const QString &Tabla, const QStringList &Clave, const QString &Condicion)
{
    if (Empresa == 0 || Empresa == CodigoEmpresaActual || !Database || !Database->InTransaction()) return;
    // Bound before the note is taken, so that it reads what the unit of work sees.
    server::Session &sesion = Database->Session();
    const QString baseDatos = DatabaseNameEmpresa(Empresa);
    QStringList ligadas = server::Session::boundDatabases(&sesion);
    if (!ligadas.contains(baseDatos.toLower())) server::Session::bindUnitOfWork(&sesion, ligadas << baseDatos);
    TEscrituraOtraEmpresa nota{Empresa, Tabla, Clave, Condicion, {}};
    nota.Previas = ClavesPresentes(*this, nota);
    EscriturasOtrasEmpresas << nota;
}

void TfGENEINIC::AnotarEfectosOtraEmpresa(int Empresa, const QString &Condicion)
{
    const QStringList clave = {QStringLiteral("Ejercicio"), QStringLiteral("NumeroEfecto"), QStringLiteral("NumeroOrden")};
    for (const QString &tabla : {QStringLiteral("COBRO"), QStringLiteral("PAGO")}) AnotarEscrituraOtraEmpresa(Empresa, tabla, clave, Condicion);
}

void TfGENEINIC::TerminarEscriturasOtrasEmpresas(bool Confirmada)
{
    const QList<TEscrituraOtraEmpresa> notas = std::exchange(EscriturasOtrasEmpresas, {});
    server::Session::bindUnitOfWork(nullptr, {});
    if (Confirmada) return;
    // Rows the rollback took back with the unit of work are no longer there to remove.
    // The latest writes first.
    for (auto nota = notas.crbegin(); nota != notas.crend(); ++nota) {
        try {
            EliminarAnadidas(*this, *nota);
        } catch (const std::exception &e) {
            MensajeSegunSilencio(QStringLiteral("¡No se han podido eliminar de la empresa contable ") + QString::number(nota->Empresa)
                                 + QStringLiteral(" los registros de ") + nota->Tabla + QStringLiteral(" escritos por el proceso! Mensaje: ")
                                 + TextoExcepcion(e));
        }
    }
}
