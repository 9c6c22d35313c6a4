#pragma once
// The kernel form started on a temporary data folder: the general database "GENERAL" and the
// model company database "EMP" connected, the definition files read from a folder the test
// chooses (by default the project's schema folder), incidents collected.
#include "CarpetaEsquemaPrueba.h"
#include "GeneinicPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/rtl/IniFile.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


// The data folder "datos" made in the test's folder, and beside it the INI file of a start on
// it: the general database "GENERAL", the model "EMP", the definition files of the project.
inline QString PrepararCarpetaDePrueba(const QTemporaryDir &dir)
{
    const QString datos = dir.filePath(QStringLiteral("datos"));
    QDir().mkpath(datos);
    TIniFile ini(dir.filePath(QStringLiteral("KRMVEX.INI")));
    const QString seccion = QStringLiteral("Microsoft SQL Server");
    ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"), datos);
    ini.WriteString(seccion, QStringLiteral("AliasBaseDatosGeneral"), QStringLiteral("GENERAL"));
    ini.WriteString(seccion, QStringLiteral("AliasBaseDatosModelo"), QStringLiteral("EMP"));
    ini.WriteString(seccion, QStringLiteral("PathBaseDatosGeneral"), CarpetaEsquema());
    return datos;
}

// The INI file of a start on the PostgreSQL site `baseDatos` of the cluster the tests run under
// (scripts/pg_cluster: PGHOST, PGPORT, PGUSER) instead of the data folder. The site has no
// agent set up and no password: the diagnoses at start would report them in a window that
// nobody closes here.
inline void ConfigurarSitioPostgreSQL(const QString &archivoINI, const QString &baseDatos)
{
    const QString port = qEnvironmentVariable("PGPORT");
    TIniFile ini(archivoINI);
    const QString seccion = QStringLiteral("Microsoft SQL Server");
    ini.WriteString(seccion, QStringLiteral("ProviderMSSQL"), QStringLiteral("PostgreSQL"));
    ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"),
                    qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + baseDatos);
    ini.WriteString(seccion, QStringLiteral("CodigoUsuarioSQL"), qEnvironmentVariable("PGUSER"));
    ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("DesactivarDiagnostico"), QStringLiteral("SI"));
}

// The process a test start runs as: the program in the test's folder, these arguments.
inline TEntornoProceso EntornoDePrueba(const QTemporaryDir &dir, const QStringList &argumentos)
{
    TEntornoProceso e;
    e.Argumentos = QStringList{QStringLiteral("programa")} + argumentos;
    e.CarpetaActual = e.CarpetaEjecutable = dir.path();
    e.NombreUsuario = QStringLiteral("prueba");
    return e;
}

class BaseDatosDefiniciones : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        datos = PrepararCarpetaDePrueba(dir);
        const QString archivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        const QByteArray configuracionComun = ContenidoArchivo(archivoINI);
        PrepararConfiguracion(archivoINI);
        if (HasFatalFailure()) return;
        // A start on the embedded server of the test's own data folder, or on the PostgreSQL
        // site of its own the fixture names, as every case of the fixture makes it, may begin
        // from data kept by an earlier case.
        if (ContenidoArchivo(archivoINI) == ConfiguracionComun(configuracionComun)) PrepararDatos();
        CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"),
                                      EntornoDePrueba(dir, {QStringLiteral("U=1")}));
        try {
            nucleo->FormCreate(nucleo.get());
        } catch (const std::exception &e) {
            FAIL() << "the kernel form did not start: " << dialogos.join(u'\n').toStdString();
        }
        AsignarRegistroIncidencia([this](const QString &d, const QString &c, QObject *) {
            incidencias << d + QStringLiteral(" || ") + c;
        });
    }
    void TearDown() override
    {
        AsignarRegistroIncidencia(TRegistroIncidencia());
        NucleoGeneinic::TearDown();
    }

    // Changes the INI file of the start before it is read (another server, other names).
    virtual void PrepararConfiguracion(const QString &archivoINI) { Q_UNUSED(archivoINI); }

    // Fills the data folder (or the site SitioDatos names) before the kernel opens it, when
    // the start is the common one (the INI file as PrepararCarpetaDePrueba wrote it, with
    // only that site named in it); it starts empty by default.
    virtual void PrepararDatos() {}

    // The PostgreSQL site database of its own the fixture's PrepararConfiguracion names with
    // ConfigurarSitioPostgreSQL instead of the data folder; empty on the embedded server.
    virtual QString SitioDatos() const { return QString(); }

    // The common start's INI file, `comun`, with the fixture's site named in it.
    QByteArray ConfiguracionComun(const QByteArray &comun)
    {
        const QString sitio = SitioDatos();
        if (sitio.isEmpty()) return comun;
        const QString ruta = dir.filePath(QStringLiteral("COMUN.INI"));
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(comun) != comun.size()) return QByteArray();
        archivo.close();
        ConfigurarSitioPostgreSQL(ruta, sitio);
        const QByteArray contenido = ContenidoArchivo(ruta);
        QFile::remove(ruta);
        return contenido;
    }

    // Points the kernel at another folder of definition files.
    void UsarCarpetaDefiniciones(const QString &carpeta) { PathBaseDatosGeneral = carpeta; }

    // Rows of a statement on a connection, each row's columns joined by "|".
    static QStringList Filas(TADOConnection *db, const QString &sql)
    {
        QStringList filas;
        RunOnServer([&] {
            for (const server::ResultSet &rs : db->Session().execute(sql).resultSets)
                for (const auto &fila : rs.rows) {
                    QStringList columnas;
                    for (const auto &v : fila) columnas << v.toString();
                    filas << columnas.join(u'|');
                }
        });
        return filas;
    }
    bool Existe(TADOConnection *db, const QString &tabla)
    {
        return !Filas(db, QStringLiteral("SELECT name FROM SYSOBJECTS WHERE name = '") + tabla + u'\'').isEmpty();
    }

    static QByteArray ContenidoArchivo(const QString &ruta)
    {
        QFile archivo(ruta);
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString datos;
    QStringList incidencias;
};
