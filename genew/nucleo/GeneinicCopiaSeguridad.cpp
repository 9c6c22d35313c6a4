// Backup and restore of a database on the database server: BACKUP DATABASE into a new file of
// a folder, RESTORE DATABASE of a backup file over a database (its files keep their places and
// logical names). The statements run on a query of their own connected to "msdb", without
// time-out, while the progress window shows.
#include "genew/nucleo/Geneinic.h"

#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The most files of one database and one second that a folder takes before the backup
// gives up.
constexpr int kMaximoCopiasPorSegundo = 1000;

// The query of one call and the progress window: both end with the call, however it ends.
class SesionCopia
{
public:
    explicit SesionCopia(TfGENEINIC &nucleo) : m_nucleo(nucleo)
    {
        Query.SetConnectionString(nucleo.GetADOConnectionString(QStringLiteral("msdb")));
        Query.SetCommandTimeout(0);
        // The statements carry no parameters: a ":" in a path is part of the path.
        Query.SetParamCheck(false);
    }
    ~SesionCopia()
    {
        try {
            m_nucleo.MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        } catch (...) {
        }
    }
    SesionCopia(const SesionCopia &) = delete;
    SesionCopia &operator=(const SesionCopia &) = delete;

    void Ejecutar(const QString &Sentencia)
    {
        Query.Close();
        Query.SetSQLText(Sentencia);
        Query.ExecSQL();
    }
    void Abrir(const QString &Sentencia)
    {
        Query.Close();
        Query.SetSQLText(Sentencia);
        Query.Open();
    }
    QString Campo(const QString &Nombre) const { return Query.FieldByName(Nombre)->AsString(); }

    TADOQuery Query;

private:
    TfGENEINIC &m_nucleo;
};

// The database to act on (the active company's when none is given), refused unless it is a
// plain identifier: the name enters the statements without quotes.
QString BaseDatosComprobada(TfGENEINIC &nucleo, const QString &NombreBaseDatos)
{
    const QString nombre = NombreBaseDatos.isEmpty() ? nucleo.DatabaseNameEmpresa(CodigoEmpresaActual)
                                                     : NombreBaseDatos;
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    if (!identificador.match(nombre).hasMatch())
        throw std::runtime_error((QStringLiteral("El nombre de base de datos «") + nombre
                                  + QStringLiteral("» no es válido: sólo puede tener letras sin acentos, "
                                                   "dígitos y «_», y no empezar por un dígito."))
                                     .toStdString());
    return nombre;
}

// A new backup file of the database in the folder: "dbb_", the name, "_", the moment to the
// second and ".bak"; "_2", "_3" … before ".bak" when that file exists already.
QString ArchivoCopiaNuevo(const QString &Carpeta, const QString &NombreBaseDatos, const QDateTime &Momento)
{
    const QString base = generuti::UnirRuta(Carpeta, QStringLiteral("dbb_") + NombreBaseDatos + u'_'
                                                          + Momento.toString(QStringLiteral("yyyyMMddHHmmss")));
    QString archivo = base + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(generuti::RutaNativa(archivo)); ++n) {
        if (n > kMaximoCopiasPorSegundo)
            throw std::runtime_error((QStringLiteral("No es posible dar nombre a la copia de seguridad: ya existen ")
                                      + base + QStringLiteral(".bak y sus numeradas."))
                                         .toStdString());
        archivo = base + u'_' + QString::number(n) + QStringLiteral(".bak");
    }
    return archivo;
}

} // namespace

bool TfGENEINIC::DoBackupBaseDatos(const QString &NombreBaseDatos, const QString &Carpeta)
{
    SesionCopia sesion(*this);
    const QString baseDatos = BaseDatosComprobada(*this, NombreBaseDatos);
    QString carpeta = Carpeta;
    if (carpeta.isEmpty()
        && !DlgAbrirArchivo(QStringLiteral("Seleccione la carpeta destino para la Copia de Seguridad"), carpeta,
                            QStringLiteral("Carpetas")))
        return false;
    const QDateTime momento = MomentoCopiaSeguridad ? MomentoCopiaSeguridad() : QDateTime::currentDateTime();
    const QString archivo = ArchivoCopiaNuevo(carpeta, baseDatos, momento);
    MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Copia de Seguridad de la Base de Datos"),
                    QStringLiteral("Generando...") + archivo, QString());
    sesion.Ejecutar(QStringLiteral("BACKUP DATABASE ") + baseDatos + QStringLiteral("  TO DISK = ")
                    + Entrecomillar(archivo) + QStringLiteral("  WITH FORMAT"));
    return true;
}

bool TfGENEINIC::DoRestoreBaseDatos(const QString &NombreBaseDatos, const QString &NombreArchivoBackup)
{
    SesionCopia sesion(*this);
    const QString baseDatos = BaseDatosComprobada(*this, NombreBaseDatos);
    QString archivo = NombreArchivoBackup;
    if (archivo.isEmpty()
        && !DlgAbrirArchivo(QStringLiteral("Seleccione el archivo de backup para restaurar"), archivo,
                            QStringLiteral("Archivos")))
        return false;
    MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Restauración de la Copia de Seguridad de la Base de Datos"),
                    QStringLiteral("Restaurando...") + archivo, QString());

    // The files the database has now.
    QString rutaDatos, nombreDatos, rutaLog, nombreLog;
    sesion.Abrir(QStringLiteral("SELECT * FROM sys.sysaltfiles WHERE dbid = DB_ID(") + Entrecomillar(baseDatos)
                 + u')');
    for (; !sesion.Query.Eof(); sesion.Query.Next()) {
        if (sesion.Campo(QStringLiteral("fileid")) == QLatin1String("1")) {
            rutaDatos = sesion.Campo(QStringLiteral("filename")).trimmed();
            nombreDatos = sesion.Campo(QStringLiteral("name")).trimmed();
        } else {
            rutaLog = sesion.Campo(QStringLiteral("filename")).trimmed();
            nombreLog = sesion.Campo(QStringLiteral("name")).trimmed();
        }
    }
    // The files the backup holds.
    QString nombreDatosCopia, nombreLogCopia;
    sesion.Abrir(QStringLiteral("RESTORE FILELISTONLY FROM DISK=") + Entrecomillar(archivo));
    for (; !sesion.Query.Eof(); sesion.Query.Next()) {
        if (sesion.Campo(QStringLiteral("Type")) == QLatin1String("D"))
            nombreDatosCopia = sesion.Campo(QStringLiteral("LogicalName"));
        else
            nombreLogCopia = sesion.Campo(QStringLiteral("LogicalName"));
    }
    sesion.Query.Close();

    QString sentencia = QStringLiteral("RESTORE DATABASE ") + baseDatos + QStringLiteral("  FROM DISK = ")
        + Entrecomillar(archivo) + QStringLiteral("WITH REPLACE ");
    const bool renombrar = nombreDatosCopia != nombreDatos;
    if (renombrar)
        sentencia += QStringLiteral(", ") + QStringLiteral(" MOVE ") + Entrecomillar(nombreDatosCopia)
            + QStringLiteral(" TO ") + Entrecomillar(rutaDatos) + QStringLiteral(", ") + QStringLiteral(" MOVE ")
            + Entrecomillar(nombreLogCopia) + QStringLiteral(" TO ") + Entrecomillar(rutaLog);
    sesion.Ejecutar(sentencia);
    if (renombrar) {
        sesion.Ejecutar(QStringLiteral("ALTER DATABASE ") + baseDatos + QStringLiteral(" MODIFY FILE (NAME=")
                        + Entrecomillar(nombreDatosCopia) + QStringLiteral(", NEWNAME=") + Entrecomillar(nombreDatos)
                        + QStringLiteral(") "));
        sesion.Ejecutar(QStringLiteral("ALTER DATABASE ") + baseDatos + QStringLiteral(" MODIFY FILE (NAME=")
                        + Entrecomillar(nombreLogCopia) + QStringLiteral(", NEWNAME=") + Entrecomillar(nombreLog)
                        + QStringLiteral(") "));
    }
    return true;
}
