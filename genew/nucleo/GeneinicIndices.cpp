// The indexes that the definition files give to tables a company database already holds: a
// table is created with every index of its definition, but a database made before an index was
// defined lacks it. When the kernel activates a company, each index defined for one of the
// database's tables that the database does not have is created; one that cannot be created is
// reported and the others are still created.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDefiniciones.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QSet>

using namespace definiciones;

namespace {

// The names a catalogue statement gives on the company database, in upper case; none when it
// fails.
QSet<QString> GeneinicIndicesNombres(const QString &sentencia)
{
    bool fallida = false;
    const QString respuesta =
        TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa,No Crear Tabla"), fallida);
    QSet<QString> nombres;
    if (fallida) return nombres;
    for (const QString &linea : Lineas(respuesta))
        if (!linea.trimmed().isEmpty()) nombres.insert(linea.trimmed().toUpper());
    return nombres;
}

} // namespace

void TfGENEINIC::CompletarIndicesEmpresa()
{
    if (!Database || !Database->Connected()) return;
    QStringList lineas;
    try {
        lineas = LineasArchivoCfg(GetArchivoCfg(RutaDefiniciones(QStringLiteral(".TXT")), RutaDefiniciones(QStringLiteral(".ESP")),
                                                RutaDefiniciones(QStringLiteral(".VRT"))));
    } catch (const std::exception &) {
        return;
    }
    if (lineas.isEmpty()) return;
    const QSet<QString> tablas = GeneinicIndicesNombres(QStringLiteral("SELECT name FROM SYSOBJECTS WHERE xtype = 'U'"));
    if (tablas.isEmpty()) return;
    const QSet<QString> indices = GeneinicIndicesNombres(QStringLiteral("SELECT name FROM SYSINDEXES"));
    // Each table's first block of lines is its definition, as when it is created.
    QSet<QString> vistas;
    QString bloque;
    bool saltar = false;
    for (const QString &linea : lineas) {
        const QString tabla = Elemento(linea, 0);
        const QString clave = tabla.toUpper();
        if (clave != bloque) {
            bloque = clave;
            saltar = clave.isEmpty() || vistas.contains(clave);
            vistas.insert(clave);
        }
        if (saltar || !tablas.contains(clave) || Elemento(linea, 1) != QLatin1String("I")) continue;
        const QString indice = NormalizarNombreCampoSQL(Elemento(linea, 3));
        if (indice.isEmpty() || indice == QLatin1String("<Primary>") || !EsNombreObjetoSQLValido(tabla)) continue;
        const QString nombre = tabla + u'_' + indice;
        if (indices.contains(nombre.toUpper())) continue;
        try {
            Database->Execute(QStringLiteral("CREATE INDEX ") + NombreSQL(nombre) + QStringLiteral(" ON ") + NombreSQL(tabla)
                              + QStringLiteral(" (") + CamposIndiceSQL(Elemento(linea, 4)) + u')');
        } catch (const std::exception &e) {
            MensajeSegunSilencio(QStringLiteral("No es posible crear el índice en SQL. Mensaje: ") + TextoExcepcion(e));
        }
    }
}
