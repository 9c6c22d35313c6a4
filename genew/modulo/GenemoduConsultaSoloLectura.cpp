// A query written by someone other than the user (the AI assistant): it runs only when it is
// one plain SELECT (or WITH … SELECT), as the server layer's own parser reads it, and then on a
// read-only connection of its own to the same database, so that nothing it could hide writes.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/datos/KRMDatabase.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DbError.h"
#include "platform/server/SentenciaSelect.h"

using namespace genemodu;

const QString TModuloDatos::kConsultaNoPermitida =
    QStringLiteral("Error. Solo se admite una única consulta SELECT de lectura; la sentencia no se ha ejecutado.");

QString TModuloDatos::EjecutarConsultaSoloLectura(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                  const QString &Opciones)
{
    if (SentenciaSQL.trimmed().isEmpty()) return QString();
    if (!server::EsSentenciaSelectUnica(SentenciaSQL)) return kConsultaNoPermitida;
    TKRMDatabase *base = ConexionKernel(QStringLiteral("Database"));
    const QString nombre = DatabaseReal(NombreDatabase);
    if (!base || nombre.isEmpty()) return QStringLiteral("Error. No hay conexión con la base de datos.");
    try {
        TADOConnection conexion;
        conexion.SetConnectionString(base->ConnectionString());
        conexion.SetDefaultDatabase(nombre);
        conexion.SetLoginPrompt(false);
        conexion.SetReadOnly(true);
        conexion.Open();
        TADOQuery consulta;
        consulta.SetConnection(&conexion);
        consulta.SetSQLText(SentenciaSQL);
        consulta.Open();
        const QString texto = TextoResultado(consulta, OpcionesResultado::DeOpciones(Opciones));
        consulta.Close();
        return texto;
    } catch (const std::exception &e) {
        return QStringLiteral("Error. No es posible ejecutar la sentencia SQL. Motivo: ") + ExceptionMessage(e);
    }
}
