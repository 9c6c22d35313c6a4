// Creation of missing tables from the database definition files (with the user-defined fields
// of CAMPOUSR) and of temporary work tables from a "Tabla Temporal" script.
//
// Every name put into a statement is checked (table names) or written as a safe SQL name
// (fields); the statements of one creation run in one unit of work on the connection that
// serves the table's database, which is undone when a statement fails. A shared table that
// several workstations find missing at once is made by one of them; the others go on with it.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDefiniciones.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <memory>
#include <optional>

using namespace definiciones;

namespace {

const QString kTablaTemporal = QStringLiteral("Tabla Temporal");

// The kernel connection whose database is `nombre`, or none.
TKRMDatabase *ConexionDeBaseDatos(TfGENEINIC &n, const QString &nombre)
{
    for (TKRMDatabase *c : {n.Database, n.DatabaseGeneral, n.DatabaseAlt})
        if (c && !nombre.isEmpty() && c->DatabaseName().compare(nombre, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

// The real database name behind a table's DatabaseName (logical names resolved, no "?").
QString BaseDatosReal(TfGENEINIC &n, const QString &databaseName, const QString &tabla)
{
    QString nombre = databaseName;
    if (nombre.startsWith(u'?')) nombre.remove(0, 1);
    if (nombre == QLatin1String("DatabaseGeneral")) return n.DatabaseGeneral->DatabaseName();
    if (nombre == QLatin1String("DatabaseAlt")) return n.DatabaseAlt->DatabaseName();
    if (nombre.isEmpty() || nombre == QLatin1String("Database") || nombre == QLatin1String("KRMPDX"))
        return EsTablaGeneral(tabla) ? n.DatabaseGeneral->DatabaseName() : n.Database->DatabaseName();
    return nombre;
}

bool ExisteTabla(const QString &tabla, const QString &database)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT name FROM SYSOBJECTS   WHERE name = ") + Entrecomillar(tabla)
            + QStringLiteral(" AND xtype = 'U'"),
        database, QStringLiteral("Silenciosa,No Crear Tabla"));
    return !r.startsWith(QLatin1String("Error.")) && !r.trimmed().isEmpty();
}

// The user-defined fields of a table (rows of CAMPOUSR, through the kernel's table
// CamposUsuario) as column lines numbered from 1000. A missing CAMPOUSR is created first. A
// field of an unknown type is left out: its column could not be defined. An error ends the
// reading with a warning; the fields read so far are kept.
QStringList CamposUsuarioTabla(TfGENEINIC &n, const QString &tabla)
{
    QStringList lineas;
    TKRMTable *cu = n.CamposUsuario;
    try {
        cu->Close();
        cu->SetTableName(QStringLiteral("CAMPOUSR"));
        cu->SetDatabaseName(n.DatabaseGeneral->DatabaseName());
        try {
            cu->Open();
        } catch (const std::exception &e) {
            if (!EsErrorTablaInexistente(TextoExcepcion(e))) throw;
            if (!n.CreacionTablaOK(cu)) throw;
            cu->SetTableName(QStringLiteral("CAMPOUSR"));
            cu->SetDatabaseName(n.DatabaseGeneral->DatabaseName());
            cu->Open();
        }
        const QString real = TModuloDatos::NombreTablaReal(tabla);
        int numero = 1000;
        for (cu->First(); !cu->Eof(); cu->Next()) {
            if (TModuloDatos::NombreTablaReal(cu->FieldByName(QStringLiteral("NombreTabla"))->AsString()) != real)
                continue;
            const QString tipo = TipoCampoUsuario(cu->FieldByName(QStringLiteral("TipoCampo"))->AsString());
            if (tipo.isEmpty()) continue;
            lineas << tabla + QStringLiteral("/C/") + QString::number(numero++) + u'/'
                          + cu->FieldByName(QStringLiteral("NombreCampo"))->AsString() + u'/' + tipo + u'/'
                          + cu->FieldByName(QStringLiteral("LongitudCampo"))->AsString() + QStringLiteral("/NO");
        }
        cu->Close();
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error al incorporar los Campos de Usuario en la tabla: ")
                             + tabla + QStringLiteral(". ") + QStringLiteral("Motivo: ") + TextoExcepcion(e));
        try {
            cu->Close();
        } catch (const std::exception &) {
        }
    }
    return lineas;
}

// Runs the statements of one creation as one unit of work on a connection; an open unit of
// work of the caller is joined and left to the caller.
class UnidadCreacion
{
public:
    explicit UnidadCreacion(TKRMDatabase *c) : m_conexion(c)
    {
        if (m_conexion && m_conexion->Connected() && !m_conexion->InTransaction()) {
            m_conexion->StartTransaction();
            m_propia = true;
        }
    }
    ~UnidadCreacion()
    {
        if (!m_propia) return;
        try {
            m_conexion->Rollback();
        } catch (const std::exception &) {
        }
    }
    void Confirmar()
    {
        if (!m_propia) return;
        m_propia = false;
        m_conexion->Commit();
    }
    UnidadCreacion(const UnidadCreacion &) = delete;
    UnidadCreacion &operator=(const UnidadCreacion &) = delete;

private:
    TKRMDatabase *m_conexion;
    bool m_propia = false;
};

// The definition lines of the creation: a temporary script's own lines, the definition file
// named in `archivo` (optionally followed by ";" and its special file), or the standard
// definition files. None when they cannot be read: the user is told.
std::optional<QStringList> LeerLineasDefinicion(TfGENEINIC &n, const QString &archivo, bool temporal)
{
    try {
        if (temporal)
            return Lineas(archivo);
        if (!archivo.isEmpty())
            return LineasArchivoCfg(n.GetArchivoCfg(ObtenerElemento(0, archivo, QStringLiteral(";")),
                                          ObtenerElemento(1, archivo, QStringLiteral(";")), QString()));
        return LineasArchivoCfg(n.GetArchivoCfg(RutaDefiniciones(QStringLiteral(".TXT")),
                                                RutaDefiniciones(QStringLiteral(".ESP")),
                                                RutaDefiniciones(QStringLiteral(".VRT"))));
    } catch (const std::exception &) {
        MensajeErrorSegunSilencio(QStringLiteral("¡ Imposible abrir el fichero de estructuras de la Base de Datos !"));
        return std::nullopt;
    }
}

// Names a temporary table by the register of work tables (the instance follows "Tabla
// Temporal" on the script's first line, which is taken off) and puts it on the temporary
// database; false, with the reason shown, when the register gives no name.
bool NombrarTablaTemporal(TKRMTable *Tabla, QStringList &lineas)
{
    const QString primera = lineas.isEmpty() ? QString() : lineas.takeFirst();
    QString resto = primera;
    resto.remove(kTablaTemporal + u' ');
    const int instancia = resto.trimmed().toInt();
    QString motivo;
    const QString nombre = TModuloDatos::NombreTablaTemporal(Tabla->parent(), instancia, &motivo);
    if (nombre.isEmpty()) {
        MensajeErrorSegunSilencio(QStringLiteral("¡Imposible crear la tabla temporal! Motivo: ") + motivo);
        return false;
    }
    Tabla->SetDatabaseName(BaseDatosTemporales);
    Tabla->SetTableName(TModuloDatos::NombreTablaReal(nombre));
    return true;
}

// The connection that serves the database: a kernel connection, else the second company
// connection pointed at it; none without a database.
TKRMDatabase *ConexionCreacion(TfGENEINIC &n, const QString &baseDatos)
{
    TKRMDatabase *conexion = ConexionDeBaseDatos(n, baseDatos);
    if (!conexion && !baseDatos.isEmpty()) {
        n.ActivarBaseDatosAltEmpresa(-1, baseDatos);
        conexion = n.DatabaseAlt;
    }
    return conexion;
}

// The table's column and index lines.
struct DefinicionTabla
{
    QStringList columnas;
    QStringList indices;
};

// Columns: the table's first block (a temporary script: all its lines), then the user fields;
// indices after them.
DefinicionTabla SepararColumnasEIndices(TfGENEINIC &n, const QStringList &lineas, const QString &tabla,
                                        bool temporal)
{
    const QStringList bloque = temporal ? lineas : BloqueTabla(lineas, tabla, Qt::CaseInsensitive);
    DefinicionTabla d;
    for (const QString &linea : bloque) {
        if (Elemento(linea, 1) == QLatin1String("C")) d.columnas << linea;
        else if (Elemento(linea, 1) == QLatin1String("I")) d.indices << linea;
    }
    if (!temporal
        && TModuloDatos::NombreTablaReal(tabla.toUpper()) != TModuloDatos::NombreTablaReal(QStringLiteral("CAMPOUSR")))
        d.columnas << CamposUsuarioTabla(n, tabla);
    return d;
}

// The CREATE TABLE statement of the columns, with the primary key of the key columns ("*").
QString SentenciaCreacionTabla(TfGENEINIC &n, const QString &tabla, const QStringList &columnas,
                               bool temporal)
{
    QString definiciones;
    QString clave;
    for (const QString &linea : columnas) {
        const QString definicion = n.GetSQLColumnDefinition(linea);
        if (Elemento(linea, 6) == QLatin1String("*")) {
            definiciones += definicion + QStringLiteral(", ");
            clave += NombreSQL(NormalizarNombreCampoSQL(Elemento(linea, 3))) + QStringLiteral(", ");
        } else {
            definiciones += definicion + QStringLiteral(" NULL, ");
        }
    }
    QString sentencia = QStringLiteral("CREATE TABLE dbo.") + NombreSQL(tabla) + QStringLiteral(" (") + definiciones;
    if (!clave.isEmpty())
        sentencia += QStringLiteral("CONSTRAINT ") + NombreSQL(tabla + QStringLiteral("_Clave1"))
            + QStringLiteral(" PRIMARY KEY (") + clave + QStringLiteral("))");
    else
        sentencia += u')';
    if (temporal && AutenticacionWindows != QLatin1String("SI")) sentencia.remove(QStringLiteral("dbo."));
    sentencia.replace(QLatin1String(", )"), QLatin1String(")"));
    return sentencia;
}

// Creates the table and its indices in one unit of work (a temporary table replaces an earlier
// one of its name). A failing statement is reported, the unit undone and EAbort raised; but a
// shared table that another workstation made meanwhile (both found it missing at once) is no
// failure: the unit is undone and false answered, and the caller goes on with that table.
bool EjecutarCreacionTabla(TfGENEINIC &n, TKRMDatabase *conexion, TKRMTable *Tabla,
                           const QString &tabla, const QString &baseDatos, const QString &sentencia,
                           const QStringList &indices, bool temporal)
{
    std::optional<UnidadCreacion> unidad(std::in_place, conexion);
    if (temporal) {
        try {
            conexion->Execute(QStringLiteral("IF OBJECT_ID(") + Entrecomillar(tabla) + QStringLiteral(", 'U') IS NOT NULL DROP TABLE ")
                              + NombreSQL(tabla));
        } catch (const std::exception &) {
            // An earlier table that cannot be dropped makes the creation below fail and report.
        }
    }
    try {
        conexion->Execute(sentencia);
    } catch (const std::exception &e) {
        if (!temporal) {
            unidad.reset();
            if (ExisteTabla(tabla, baseDatos)) {
                Tabla->SetExclusive(false);
                return false;
            }
        }
        MensajeSegunSilencio(QStringLiteral("¡No es posible crear la tabla SQL (Paso 1)!. Motivo: ") + TextoExcepcion(e));
        n.ShowMessage(sentencia);
        Tabla->SetExclusive(false);
        throw EAbort();
    }
    for (const QString &linea : indices) {
        QString indice = NormalizarNombreCampoSQL(Elemento(linea, 3));
        if (indice == QLatin1String("<Primary>")) continue;
        try {
            conexion->Execute(QStringLiteral("CREATE INDEX ") + NombreSQL(tabla + u'_' + indice) + QStringLiteral(" ON ")
                              + NombreSQL(tabla) + QStringLiteral(" (") + CamposIndiceSQL(Elemento(linea, 4))
                              + QStringLiteral(") "));
        } catch (const std::exception &e) {
            MensajeSegunSilencio(QStringLiteral("No es posible crear el índice en SQL. Mensaje: ") + TextoExcepcion(e));
            Tabla->SetExclusive(false);
            throw EAbort();
        }
    }
    unidad->Confirmar();
    return true;
}

// Opens a new temporary table exclusively (under Windows authentication, as the user's own
// table when the plain name fails); a failure is reported.
void AbrirTablaTemporal(TKRMTable *Tabla, const QString &tabla)
{
    Tabla->SetExclusive(true);
    try {
        Tabla->Open();
    } catch (const std::exception &e) {
        bool abierta = false;
        if (AutenticacionWindows == QLatin1String("SI")) {
            try {
                Tabla->SetTableName(QString::number(CodigoUsuarioActual) + u'.' + tabla);
                Tabla->Open();
                abierta = true;
            } catch (const std::exception &) {
            }
        }
        if (!abierta) {
            MensajeErrorSegunSilencio(QStringLiteral("¡Imposible crear la tabla temporal! Motivo: ") + TextoExcepcion(e));
            try {
                Tabla->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
}

// The company table, created for the first time (not by the update form), receives the first
// company and its database.
void AgregarPrimeraEmpresa(TfGENEINIC &n, TKRMTable *Tabla, const QString &tabla)
{
    const QObject *dueno = Tabla->parent();
    if (!tabla.toUpper().contains(QLatin1String("EMPRESA"))
        || (dueno && dueno->objectName() == QLatin1String("fGENEACTU")))
        return;
    try {
        Tabla->Open();
        Tabla->Append();
        Tabla->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(1);
        Tabla->FieldByName(QStringLiteral("Nombre"))->SetAsString(NombreEmpresaPorDefecto());
        Tabla->FieldByName(QStringLiteral("Abreviatura"))->SetAsString(NombreEmpresaPorDefecto());
        Tabla->Post();
        n.CreacionBDEmpresaOK(1);
    } catch (const std::exception &) {
        MensajeErrorSegunSilencio(QStringLiteral("¡ Imposible crear el registro de la empresa 1 !"));
        try {
            Tabla->Cancel();
        } catch (const std::exception &) {
        }
    }
}

} // namespace

bool TfGENEINIC::CreacionTablaOK(TKRMTable *Tabla, const QString &ArchivoDATABASETXT, int CodEmpresa)
{
    if (!Tabla) return false;
    Tabla->Close();
    const bool temporal = ArchivoDATABASETXT.contains(kTablaTemporal);

    std::optional<QStringList> lineas = LeerLineasDefinicion(*this, ArchivoDATABASETXT, temporal);
    if (!lineas) return false;
    if (temporal && !NombrarTablaTemporal(Tabla, *lineas)) return false;

    const bool alternativa = Tabla->DatabaseName().startsWith(u'?');
    const QString tabla = TModuloDatos::NombreTablaOriginal(Tabla->TableName());
    Tabla->SetTableName(tabla);
    if (!EsNombreObjetoSQLValido(tabla)) return false;

    // The database of the table and the connection that serves it, whatever company
    // `CodEmpresa` is.
    const QString baseDatos = BaseDatosReal(*this, Tabla->DatabaseName(), tabla);
    Q_UNUSED(CodEmpresa);
    TKRMDatabase *conexion = ConexionCreacion(*this, baseDatos);
    if (!conexion) return false;
    if (!temporal && ExisteTabla(tabla, baseDatos)) return false;
    if (alternativa) Tabla->SetDatabaseName(baseDatos);

    CursorEspera reloj;
    Tabla->SetExclusive(true);

    const DefinicionTabla definicion = SepararColumnasEIndices(*this, *lineas, tabla, temporal);
    if (definicion.columnas.isEmpty()) {
        Tabla->SetExclusive(false);
        return false;
    }
    const QString sentencia = SentenciaCreacionTabla(*this, tabla, definicion.columnas, temporal);
    const bool creada =
        EjecutarCreacionTabla(*this, conexion, Tabla, tabla, baseDatos, sentencia, definicion.indices, temporal);

    Tabla->SetTableName(TModuloDatos::NombreTablaReal(tabla));
    Tabla->SetExclusive(false);
    // Made by another workstation meanwhile: the caller opens it as it found it.
    if (!creada) return true;

    if (temporal) AbrirTablaTemporal(Tabla, tabla);
    else AgregarPrimeraEmpresa(*this, Tabla, tabla);
    return true;
}

bool TfGENEINIC::CreacionTablaSQLOk(const QString &NombreTabla, const QString &NombreDataBase,
                                    const QString &ArchivoCfg)
{
    auto tabla = std::make_unique<TKRMTable>(this);
    tabla->SetTableName(NombreTabla);
    QString database;
    if (NombreDataBase.startsWith(u'?')) database = NombreDataBase.mid(1);
    else if (NombreDataBase == QLatin1String("DatabaseGeneral")) database = DatabaseGeneral->DatabaseName();
    else if (NombreDataBase == QLatin1String("DatabaseAlt")) database = DatabaseAlt->DatabaseName();
    else if (!NombreDataBase.isEmpty() && NombreDataBase != QLatin1String("Database")) database = NombreDataBase;
    else database = Database->DatabaseName();
    tabla->SetDatabaseName(u'?' + database);
    return CreacionTablaOK(tabla.get(), ArchivoCfg, CodigoEmpresaActual);
}
