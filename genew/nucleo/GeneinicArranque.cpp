// The kernel form's creation: kernel values, the company and general connections with the
// login loop, the creation of a database that does not exist, the user fields' table, the
// installation diagnoses and the server's identity.
//
// Only a database that the server reports as missing is created, through master; any other
// connection failure stops the start-up with its reason. The login loop ends after a few
// refused passwords.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicEstilos.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/rtl/IniFile.h"
#include "platform/server/Session.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr int kIntentosClave = 3;

bool EsErrorDeLogin(const QString &texto)
{
    return texto.contains(QLatin1String("Unknown user name or password"))
        || texto.contains(QLatin1String("Login failed for user"))
        || texto.contains(QStringLiteral("Error de inicio de sesión del usuario"));
}

bool EsBaseDatosInexistente(const std::exception &e)
{
    if (const auto *ole = dynamic_cast<const EOleException *>(&e); ole && ole->ErrorCode() == 4060)
        return true;
    return TextoExcepcion(e).contains(QLatin1String("Cannot open database"));
}

// A database name that may go into a statement: a letter or "_" first, then letters, digits and
// "_", "@", "$", "#", at most 128 characters.
bool NombreBaseDatosValido(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_@$#]{0,127}$"));
    return patron.match(nombre).hasMatch();
}

void Preparar(TKRMDatabase *db, const QString &database)
{
    db->Close();
    db->SetAliasName(database);
    db->SetDatabaseName(database);
    db->SetTransIsolation(TTransIsolation::tiReadCommitted);
    db->FormatoFechaSQL = FormatoFechaSQL;
    db->SetServerName(NombreServidorSQL);
    db->SetParam(QStringLiteral("USER NAME"), CodigoUsuarioSQL);
    db->SetParam(QStringLiteral("HOST NAME"), CodigoUsuarioSQL);
    db->SetParam(QStringLiteral("PASSWORD"), ClaveUsuarioSQL);
    db->SetParam(QStringLiteral("DRIVER NAME"), ProviderMSSQL);
    db->SetParam(QStringLiteral("AUTENTICACION WINDOWS"),
                 AutenticacionWindows == QLatin1String("SI") ? QStringLiteral("SI") : QStringLiteral("NO"));
}

// The first column of the first row of a statement on a connection; empty without rows.
QString PrimerValor(TADOConnection &c, const QString &sql)
{
    QString valor;
    RunOnServer([&] {
        const server::ExecResult r = c.Session().execute(sql);
        for (const server::ResultSet &rs : r.resultSets)
            if (!rs.rows.isEmpty() && !rs.rows.first().isEmpty()) valor = rs.rows.first().first().toString();
    });
    return valor;
}

} // namespace

bool TfGENEINIC::CreacionBaseDatosOK(const QString &NombreBD)
{
    // The name reaches the statements only when it is a plain identifier, and then between
    // brackets.
    if (!NombreBaseDatosValido(NombreBD)) {
        MensajeErrorSegunSilencio(QStringLiteral("¡Imposible crear la base de datos ") + NombreBD
                                  + QStringLiteral("!. Motivo:") + QStringLiteral("El nombre de la base de datos no es válido."));
        return false;
    }
    const QString nombre = u'[' + NombreBD + u']';
    QString resultado = TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("USE master CREATE DATABASE ") + nombre + QStringLiteral("  COLLATE ")
            + NombreIntercalacionMSSQL,
        QStringLiteral("master"), QString());
    if (!resultado.isEmpty()) {
        MensajeErrorSegunSilencio(QStringLiteral("¡Imposible crear la base de datos ") + NombreBD
                                  + QStringLiteral("!. Motivo:") + resultado);
        return false;
    }
    // The compatibility level and the recovery model: the embedded server accepts both and
    // keeps its own (each database is a file in write-ahead-log mode); a server that honours
    // them applies them.
    const QString nivel = VersionSQLServer.contains(QLatin1String("Microsoft SQL Server 2000"))
        ? QStringLiteral("80")
        : QStringLiteral("90");
    const QString configuracion[] = {
        QStringLiteral("USE master EXEC sp_dbcmptlevel '") + NombreBD + QStringLiteral("', ") + nivel,
        QStringLiteral("USE master ALTER DATABASE ") + nombre + QStringLiteral(" SET RECOVERY SIMPLE"),
    };
    for (const QString &sentencia : configuracion) {
        resultado = TModuloDatos::EjecutarSentenciaADOSQL(sentencia, QStringLiteral("master"), QString());
        if (!resultado.isEmpty()) {
            MensajeErrorSegunSilencio(QStringLiteral("¡Error configurando la base de datos ") + NombreBD
                                      + QStringLiteral("!. Motivo:") + resultado);
            return false;
        }
    }
    return true;
}

bool TfGENEINIC::CreacionBDEmpresaOK(int CodEmpresa)
{
    return CreacionBaseDatosOK(AliasBaseDatosModelo + QString::number(CodEmpresa));
}

// Connects a kernel connection: a missing database is created first; a refused login asks for
// the SQL password (a few times at most) and keeps the accepted one scrambled in the INI file.
static void Conectar(TfGENEINIC &n, TKRMDatabase *db, bool preguntarClave)
{
    bool creada = false;
    for (int intento = 0;; ++intento) {
        try {
            db->Open();
            return;
        } catch (const std::exception &e) {
            const QString texto = TextoExcepcion(e);
            if (EsBaseDatosInexistente(e) && !creada) {
                if (!n.CreacionBaseDatosOK(db->DatabaseName())) throw;
                creada = true;
                continue;
            }
            if (!preguntarClave || !EsErrorDeLogin(texto) || intento >= kIntentosClave) throw;
        }
        ClaveUsuarioSQL.clear();
        QString clave;
        PreguntaSegunSilencio(QStringLiteral("La clave de inicio de sesión de SQL Server no coincide con la registrada. Puede introducirla ahora si lo desea: "),
                              clave);
        if (clave.isEmpty()) {
            QString respuesta;
            ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de que desea dejar la contraseña en blanco?"),
                                      QStringLiteral("NO"), respuesta);
            if (respuesta != QLatin1String("SI")) continue;
        }
        ClaveUsuarioSQL = clave;
        db->SetParam(QStringLiteral("PASSWORD"), clave);
        // An INI file that cannot be written leaves the password to this run.
        try {
            TIniFile(ArchivoINI).WriteString(QStringLiteral("Microsoft SQL Server"), QStringLiteral("ClaveUsuarioSQL"),
                                             EncriptarTextoKRM(clave, QString()));
        } catch (const EIniFileException &) {
        }
    }
}

void TfGENEINIC::FormCreate(QObject *)
{
    MainFormActivated = false;
    IntroComoTabulador = true;
    // The look's pictures and theme, and the look's colours of read-only controls.
    CargarImagenesEstandar();
    CargarConfiguracionTema();
    ColorFondoInfo = clInfoBk;
    ColorBarraDesplazamiento = clScrollBar;
    if (CapacidadesAplicacion.contains(QLatin1String("Coat"))) {
        ColorFondoInfo = GetStyleSystemColor(ColorFondoInfo);
        ColorBarraDesplazamiento = GetStyleSystemColor(ColorBarraDesplazamiento);
    }
    MomentoUltimaActividad = QDateTime::currentDateTime();
    AlturaExtraVentana = PlataformaWindows == QLatin1String("Windows XP") ? 32 : 35;
    AnchoPanelLateral = ModalidadInterfazOperativa == QLatin1String("Lateral")
        ? (PPIBase > 0 ? 100 * PPIAplicacion / PPIBase : 100)
        : 0;
    // The program's folder is the current one from here on: files named without a folder
    // (the definition files among them) are looked for beside the program.
    if (!CarpetaPrograma.isEmpty() && QDir(CarpetaPrograma).exists()) QDir::setCurrent(CarpetaPrograma);
    if (!CarpetaPrograma.isEmpty()) EliminarArchivos(CarpetaPrograma + QStringLiteral("_QS*.*"));
    if (!CarpetaTemporal.isEmpty()) {
        EliminarArchivos(CarpetaTemporal + QStringLiteral("QRP*.TMP"));
        EliminarArchivos(CarpetaTemporal + QStringLiteral("SB_*.TMP"));
    }

    CodigoEmpresaActual = 0;
    NombreEmpresaActual = NombreEmpresaPorDefecto();
    LogotipoEmpresaActual = QStringLiteral("LOGO.BMP");
    IdiomaInterfaz = ParametroIdioma;
    QString fuente = QStringLiteral("Segoe UI");
    if (ThemeFeatures.contains(QLatin1String("FontName=")))
        fuente = ThemeFeatures.section(QStringLiteral("FontName="), 1).section(u',', 0, 0);
    FuenteAplicacion = QFont(fuente, 8);
    ColorFondoEstilo = GetStyleSystemColor(clBtnFace);

    const bool diagnosticos = DesactivarDiagnostico != QLatin1String("SI");
    try {
        IdProcesoSQL = 0;
        if (diagnosticos) {
            DiagnosticoInstalacionOK(QStringLiteral("Configuracion"));
            DiagnosticoInstalacionOK(QStringLiteral("RegistroDLL"));
        }
        if (AutenticacionWindows == QLatin1String("SI")) {
            CodigoUsuarioSQL.clear();
            ClaveUsuarioSQL.clear();
        }
        Preparar(Database, AliasBaseDatosModelo);
        Conectar(*this, Database, true);
        Database->Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + NivelAislamientoTransaccionesMSSQL);
        Preparar(DatabaseGeneral, AliasBaseDatosGeneral);
        Conectar(*this, DatabaseGeneral, false);
        DatabaseGeneral->Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + NivelAislamientoTransaccionesMSSQL);
        IntercalacionTextos = PrimerValor(*DatabaseGeneral,
            QStringLiteral("SELECT TOP 1 collation_name   FROM information_schema.columns   WHERE table_name = 'TXIDIOMA'"));
        TransaccionEnCurso = false;
        ErrorEnTransaccion = false;
    } catch (const std::exception &e) {
        MensajeErrorSegunSilencio(QStringLiteral("¡Imposible iniciar la aplicación!. Motivo: ") + TextoExcepcion(e));
        throw EAbort();
    }

    CargarMapas();
    EmpresasAConsolidar.Clear();
    LineasLogGeneral.Clear();
    TimerAplicacion->setSingleShot(false);
    if (!TiempoForzarTerminacionAplicacion.isEmpty()) TimerAplicacion->start();
    AbrirCamposUsuario();
    VersionSQLServer = GetVersionSQLServer();
    if (URLAccesoMenuWebDistribuidor.isEmpty() || URLAccesoMenuWebDistribuidor == QLatin1String("Por Defecto"))
        URLAccesoMenuWebDistribuidor = QStringLiteral("https://www.dorvantix.com");
    else if (URLAccesoMenuWebDistribuidor == QLatin1String("Ninguna"))
        URLAccesoMenuWebDistribuidor.clear();
    CargarClavesForaneas();
    if (diagnosticos) DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos"));
    try {
        IdProcesoSQL = PrimerValor(*DatabaseGeneral, QStringLiteral("SELECT @@spid")).toInt();
    } catch (const std::exception &) {
        IdProcesoSQL = 0;
    }
}

// The user-defined fields' table, on the general database: opened once (and so created when it
// is missing) and closed again. A table that can be neither opened nor created ends the start;
// the opening service has given its message.
void TfGENEINIC::AbrirCamposUsuario()
{
    CamposUsuario->Close();
    CamposUsuario->SetDatabaseName(DatabaseGeneral->DatabaseName());
    CamposUsuario->SetTableName(QStringLiteral("CAMPOUSR"));
    bool abierta = false;
    try {
        abierta = AperturaTablaOK(CamposUsuario);
    } catch (const ENoDisponible &) {
        // A build without the table opening service starts without the user fields.
        return;
    }
    if (!abierta) throw EAbort();
    CamposUsuario->Close();
}

void TfGENEINIC::FormDestroy(QObject *)
{
    TimerAplicacion->stop();
    TimerKeyPad->stop();
    EmpresasAConsolidar.Clear();
    LineasLogGeneral.Clear();
}

QString TfGENEINIC::GetVersionSQLServer()
{
    // The version is the server's, whatever the database: the general database's open
    // connection (same server, same login) answers it without opening one on master.
    QString version;
    if (DatabaseGeneral && DatabaseGeneral->Connected()) {
        version = PrimerValor(*DatabaseGeneral, QStringLiteral("SELECT @@VERSION"));
    } else {
        TADOConnection master;
        master.SetLoginPrompt(false);
        master.SetConnectionString(GetADOConnectionString(QStringLiteral("master")));
        version = PrimerValor(master, QStringLiteral("SELECT @@VERSION"));
    }
    while (version.contains(QLatin1String("  "))) version.replace(QLatin1String("  "), QLatin1String(" "));
    return version;
}
