// The installation diagnosis: the backup check of the database engine's topic through the
// kernel, the registry topics on a Windows platform text (and their absence elsewhere), the
// client/server checks, the switches and the report in the detail viewer.
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Genedeta.h"
#include "genew/dialogos/Genediag.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/rtl/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

const QString kTodos = QStringLiteral("DiagnosticoConfiguracionRegistro=SI\r\nDiagnosticoComprobacionDLLs=SI\r\n"
                                      "DiagnosticoRealizacionBackupBD=SI\r\nDiagnosticoAgenteMSSQL=SI\r\n"
                                      "DiagnosticoPswMSSQL=SI");
const QString kNinguno = QStringLiteral("DiagnosticoConfiguracionRegistro=NO\r\nDiagnosticoComprobacionDLLs=NO\r\n"
                                        "DiagnosticoRealizacionBackupBD=NO\r\nDiagnosticoAgenteMSSQL=NO\r\n"
                                        "DiagnosticoPswMSSQL=NO");
const QString kWindows95 = QStringLiteral("PlataformaBase=Windows 95\r\nPlataforma=Windows 95");
const QString kWindows8 = QStringLiteral("PlataformaBase=Windows 95\r\nPlataforma=Windows 8");
const QString kWindowsXP = QStringLiteral("PlataformaBase=Windows 95\r\nPlataforma=Windows XP");
const QString kLinux = QStringLiteral("PlataformaBase=Linux\r\nPlataforma=Debian GNU/Linux 13");
const QString kItss = QStringLiteral("\\SOFTWARE\\Microsoft\\HTMLHelp\\1.x\\ItssRestrictions");
const QString kRaiz = QStringLiteral("HKEY_LOCAL_MACHINE");

class Diagnostico : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        copias = dir.filePath(QStringLiteral("copias"));
        ASSERT_TRUE(QDir().mkpath(copias + QStringLiteral("/2026")));
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        ArchivoRegistro = dir.filePath(QStringLiteral("registro.ini"));
        // The two keys are read from whichever section holds them.
        TIniFile ini(ArchivoINI);
        ini.WriteString(QStringLiteral("Copias"), QStringLiteral("UbicacionArchivosCopia"), copias);
        ini.WriteString(QStringLiteral("Bases"), QStringLiteral("BasesDatos"), QStringLiteral("EMP7·GENERAL"));
        OpcionesDiagnostico = QStringLiteral("DiagnosticoConfiguracionRegistro=SI\r\nDiagnosticoRealizacionBackupBD=SI");
        // Every report shown is kept as "caption|text".
        Contestar<TfGENEDETA>([this](TfGENEDETA &d) {
            // Line ends as the viewer shows them.
            informes << d.Caption() + u'|' + d.MemoDetalle->toPlainText().remove(u'\r');
            d.SetModalResult(TModalResult::mrOk);
        });
        TfGENEDIAG::PreguntaReparacion() = [this](const QString &t) {
            preguntas << t;
            return reparar;
        };
    }
    void TearDown() override
    {
        TfGENEDIAG::PreguntaReparacion() = nullptr;
        DialogosPrueba::TearDown();
    }

    // A backup file written at the given moment.
    void Copia(const QString &ruta, const QDateTime &momento)
    {
        QFile f(copias + u'/' + ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copia");
        ASSERT_TRUE(f.flush()); // nothing written after the date is set
        ASSERT_TRUE(f.setFileTime(momento, QFileDevice::FileModificationTime));
    }
    static QDateTime Hace(int dias, int hora)
    {
        return QDateTime(QDate::currentDate().addDays(-dias), QTime(hora, 0));
    }
    // The number of days of the line of a database, read with the regional separator.
    static double Dias(const QString &informe, const QString &base)
    {
        const QString prefijo = QStringLiteral("- La base de datos ") + base + QStringLiteral(" no tiene copia de seguridad desde hace ");
        const qsizetype i = informe.indexOf(prefijo);
        if (i < 0) return -1;
        QString dias = informe.mid(i + prefijo.size());
        dias = dias.left(dias.indexOf(u' ')).replace(u',', u'.');
        bool ok = false;
        const double n = dias.toDouble(&ok);
        return ok ? n : -1;
    }
    bool Diagnosticar(const QString &plataforma, const QString &tema)
    {
        TfGENEDIAG diagnostico;
        diagnostico.VersionWindows = plataforma;
        return diagnostico.DiagnosticoInstalacionOK(tema);
    }

    QTemporaryDir dir;
    QString copias;
    QStringList informes;
    QStringList preguntas;
    bool reparar = false;
};

const QString kCabeceraSQL = QStringLiteral("Diagnóstico de la Instalación|Las siguientes anomalías han sido detectadas en "
                                            "Microsoft SQL Server y deben ser reconfiguradas manualmente: \n\n");

} // namespace

TEST_F(Diagnostico, CopiaDeHaceDosDiasSeInformaConSusFraccionesDeDia)
{
    Copia(QStringLiteral("2026/EMP7_lunes.bak"), Hace(2, 15));
    Copia(QStringLiteral("EMP7.bak"), QDateTime::currentDateTime()); // not "EMP7_*.bak": does not count
    Copia(QStringLiteral("GENERAL_anoche.bak"), Hace(1, 23));         // last night: nothing to say

    EXPECT_FALSE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));
    ASSERT_EQ(informes.size(), 1);
    const QString informe = informes.first();
    EXPECT_TRUE(informe.startsWith(kCabeceraSQL)) << informe.toStdString();
    EXPECT_TRUE(informe.endsWith(QStringLiteral(" días.\n"))) << informe.toStdString();
    EXPECT_FALSE(informe.contains(QLatin1String("GENERAL")));
    // Two days ago at 15:00, counted from today's midnight: 1.375 days.
    const double n = Dias(informe, QStringLiteral("EMP7"));
    EXPECT_GT(n, 1.0);
    EXPECT_LT(n, 2.0);
    EXPECT_NE(n, 1.0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Diagnostico, SinCopiaOSinCarpetaCuentaDesdeElDiaCero)
{
    Copia(QStringLiteral("EMP7_anoche.bak"), Hace(1, 22));
    Copia(QStringLiteral("2026/GENERAL_hoy.bak"), QDateTime::currentDateTime());
    EXPECT_TRUE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));
    EXPECT_TRUE(informes.isEmpty());

    // A database that never had a copy, or a folder that does not exist, counts from
    // 30/12/1899.
    const double desdeCero = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Bases"), QStringLiteral("BasesDatos"), QStringLiteral("OTRA"));
    EXPECT_FALSE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Copias"), QStringLiteral("UbicacionArchivosCopia"),
                                     dir.filePath(QStringLiteral("no_existe")));
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Bases"), QStringLiteral("BasesDatos"), QStringLiteral("EMP7"));
    EXPECT_FALSE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));
    ASSERT_EQ(informes.size(), 2);
    EXPECT_EQ(Dias(informes[0], QStringLiteral("OTRA")), desdeCero);
    EXPECT_EQ(Dias(informes[1], QStringLiteral("EMP7")), desdeCero);

    // Without a backup folder there is nothing to check.
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Copias"), QStringLiteral("UbicacionArchivosCopia"), QString());
    EXPECT_TRUE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")));
}

TEST_F(Diagnostico, ConTodosLosInterruptoresEnNONoHayNadaQueInformar)
{
    OpcionesDiagnostico = kNinguno;
    ProviderMSSQL = QStringLiteral("PostgreSQL");
    for (const QString &plataforma : {kWindows95, kWindows8, kLinux})
        for (const char *tema : {"Configuracion", "RegistroDLL", "MotorBaseDatos"})
            EXPECT_TRUE(Diagnosticar(plataforma, QString::fromLatin1(tema))) << tema;
    EXPECT_TRUE(informes.isEmpty());
    EXPECT_TRUE(preguntas.isEmpty());
    // No topic named: nothing to check either.
    OpcionesDiagnostico = kTodos;
    EXPECT_TRUE(Diagnosticar(kWindows95, QString()));
}

TEST_F(Diagnostico, FueraDeWindowsElRegistroNoTieneNadaQueComprobar)
{
    OpcionesDiagnostico = kTodos;
    EXPECT_TRUE(Diagnosticar(kLinux, QStringLiteral("Configuracion")));
    EXPECT_TRUE(Diagnosticar(kLinux, QStringLiteral("RegistroDLL")));
    // The host the kernel creates reads the platform it runs on.
    EXPECT_TRUE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("Configuracion")));
    EXPECT_TRUE(nucleo->DiagnosticoInstalacionOK(QStringLiteral("RegistroDLL")));
    EXPECT_TRUE(informes.isEmpty());
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_FALSE(QFile::exists(ArchivoRegistro));
}

TEST_F(Diagnostico, ComprobacionDeValoresDelRegistro)
{
    GrabarValorRegistro(kRaiz, QStringLiteral("\\Prueba"), QStringLiteral("Cero"), QStringLiteral("dword"), QStringLiteral("0"));
    GrabarValorRegistro(kRaiz, QStringLiteral("\\Prueba"), QStringLiteral("Dos"), QStringLiteral("dword"), QStringLiteral("2"));
    GrabarValorRegistro(kRaiz, QStringLiteral("\\Prueba"), QStringLiteral("Texto"), QStringLiteral("string"), QStringLiteral("abc"));
    GrabarValorRegistro(kRaiz, QStringLiteral("\\Prueba"), QStringLiteral("Byte"), QStringLiteral("binary"), QStringLiteral("1"));
    TfGENEDIAG d;
    const struct
    {
        const char *nombre, *tipo, *esperado, *anomalia;
    } casos[] = {
        {"Cero", "dword", ">=1", "Cero=0 no es un valor correcto en \\Prueba."},
        {"Dos", "dword", ">=1", ""},
        {"Dos", "dword", "2", ""},
        {"Dos", "dword", "3", "Dos=2 no es un valor correcto en \\Prueba."},
        {"Cero", "dword", "x", ""}, // a text that is not a number counts as 0
        {"Texto", "string", "abc", ""},
        {"Texto", "string", "ABC", "Texto=abc no es un valor correcto en \\Prueba."},
        {"Byte", "binary", "1", ""},
        {"Byte", "binary", "0", "Byte=1 no es un valor correcto en \\Prueba."},
        {"Falta", "dword", "0", "Falta en \\Prueba, presenta el siguiente error: El valor no existe."},
        {"Texto", "dword", "0", "Texto en \\Prueba, presenta el siguiente error: Tipo de dato incorrecto."},
    };
    for (const auto &c : casos)
        EXPECT_EQ(d.ComprobarValorRegistro(QStringLiteral("\\Prueba"), QString::fromLatin1(c.nombre), QString::fromLatin1(c.tipo),
                                           QString::fromLatin1(c.esperado)),
                  QString::fromUtf8(c.anomalia))
            << c.nombre << ' ' << c.esperado;
    EXPECT_EQ(d.ComprobarValorRegistro(QStringLiteral("\\NoHay"), QStringLiteral("V"), QStringLiteral("string"), QString()),
              QStringLiteral("V en \\NoHay, presenta el siguiente error: La clave no existe."));
    EXPECT_EQ(d.ComprobarClaveRegistro(QStringLiteral("\\Prueba")), QString());
    EXPECT_EQ(d.ComprobarClaveRegistro(QStringLiteral("\\NoHay")), QStringLiteral("\\NoHay, no se encuentra en el registro"));
    EXPECT_TRUE(d.EscribirValorRegistro(QStringLiteral("\\Nueva\\Clave"), QStringLiteral("V"), QStringLiteral("dword"), QStringLiteral("7")));
    EXPECT_EQ(d.ComprobarValorRegistro(QStringLiteral("\\Nueva\\Clave"), QStringLiteral("V"), QStringLiteral("dword"), QStringLiteral("7")),
              QString());
    EXPECT_TRUE(simples.isEmpty()) << simples.join(u'\n').toStdString();
}

TEST_F(Diagnostico, ConfiguracionEnWindowsInformaYSoloReparaSiSeAcepta)
{
    OpcionesDiagnostico = kTodos;
    GrabarValorRegistro(kRaiz, kItss, QStringLiteral("MaxAllowedZone"), QStringLiteral("dword"), QStringLiteral("0"));
    const QByteArray antes = [&] {
        QFile f(ArchivoRegistro);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // "No": the registry stays as it was and the result is false.
    EXPECT_FALSE(Diagnosticar(kWindows95, QStringLiteral("Configuracion")));
    ASSERT_EQ(informes.size(), 1);
    const QString cabecera = QStringLiteral("Diagnóstico de la Instalación|Las siguientes anomalías han sido detectadas en "
                                            "el Registro de Windows:\n\n");
    EXPECT_EQ(informes[0],
              cabecera
                  + QStringLiteral(" - DiscardCacheonOpen en \\SYSTEM\\CurrentcontrolSet\\Services\\VxD\\Vredir, presenta el "
                                   "siguiente error: La clave no existe.\n")
                  + QStringLiteral(" - DriveWriteBehind en \\SYSTEM\\CurrentcontrolSet\\Control\\FileSystem, presenta el "
                                   "siguiente error: La clave no existe.\n")
                  + QStringLiteral(" - MaxAllowedZone=0 no es un valor correcto en ") + kItss + QStringLiteral(".\n"));
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(preguntas[0], QStringLiteral("¿Desea que la aplicación reconfigure la instalación \r\nintentando subsanar las "
                                           "anomalías detectadas?"));
    QFile f(ArchivoRegistro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();

    // "Yes": the values are written; the result is still false, and the next check is clean.
    reparar = true;
    EXPECT_FALSE(Diagnosticar(kWindows95, QStringLiteral("Configuracion")));
    reparar = false;
    EXPECT_TRUE(Diagnosticar(kWindows95, QStringLiteral("Configuracion")));
    EXPECT_EQ(informes.size(), 2);

    // On "Windows 8" the help key is the 32-bit one.
    informes.clear();
    EXPECT_FALSE(Diagnosticar(kWindows8, QStringLiteral("Configuracion")));
    ASSERT_EQ(informes.size(), 1);
    EXPECT_TRUE(informes[0].contains(QStringLiteral(" - MaxAllowedZone en \\SOFTWARE\\Wow6432Node\\Microsoft\\HTMLHelp\\1.x\\"
                                                    "HHRestrictions, presenta el siguiente error: La clave no existe.")))
        << informes[0].toStdString();
    EXPECT_FALSE(informes[0].contains(QLatin1String("DiscardCacheonOpen")));
}

TEST_F(Diagnostico, LibreriasSinRegistrarSeInformanYSuRegistroNoEstaDisponible)
{
    OpcionesDiagnostico = kTodos;
    EXPECT_FALSE(Diagnosticar(kWindows95, QStringLiteral("RegistroDLL")));
    ASSERT_EQ(informes.size(), 1);
    EXPECT_EQ(informes[0], QStringLiteral("Diagnóstico de la Instalación|Las siguientes anomalías han sido detectadas en el "
                                          "Registro de Windows:\n\n - La librería CAPICOM no está registrada en este equipo.\n"
                                          " - La librería Dorvantixnet26 DeCA no está registrada en este equipo.\n"));

    // One of the two class keys is enough; the repair reports that registering is not
    // available here and leaves the result false.
    GrabarValorRegistro(kRaiz, QStringLiteral("\\SOFTWARE\\Classes\\CLSID\\{6C2E9A41-D7B3-4F05-9E8A-31B4C7D02F96}"),
                        QStringLiteral("Version"), QStringLiteral("string"), QStringLiteral("27"));
    reparar = true;
    EXPECT_FALSE(Diagnosticar(kWindows95, QStringLiteral("RegistroDLL")));
    ASSERT_EQ(informes.size(), 2);
    EXPECT_FALSE(informes[1].contains(QLatin1String("Dorvantixnet")));
    ASSERT_EQ(simples.size(), 1);
    EXPECT_EQ(simples[0], QStringLiteral("No se ha podido registrar la DLL. Pongase en contacto con soporte de Pralix ERP. "
                                         "¡La operación RegistrarLibreriaCAPICOM no está disponible!"));

    // "Windows XP" is not checked.
    EXPECT_TRUE(Diagnosticar(kWindowsXP, QStringLiteral("RegistroDLL")));
}

// On a PostgreSQL site the report names PostgreSQL: there is no agent to check (its copies are
// the site's pg_dump) and the password is the role's; the embedded server has neither. The
// kernel of this fixture has no connection open, so the INI file's empty password is what
// counts here (the login the site really took is checked where the program starts on a site).
TEST_F(Diagnostico, EnPostgreSQLSoloLaContrasenaDelRolYNingunAgente)
{
    const QString clave = QStringLiteral("- No hay definida una contraseña para PostgreSQL. Una contraseña evitará accesos "
                                         "no deseados a los datos del sistema desde una aplicación externa.\n");
    const QString cabeceraPostgreSQL = QStringLiteral("Diagnóstico de la Instalación|Las siguientes anomalías han sido "
                                                      "detectadas en PostgreSQL y deben ser reconfiguradas manualmente: \n\n");
    const QString copia = QStringLiteral("- La base de datos EMP7 no tiene copia de seguridad desde hace ");
    const struct
    {
        const char *proveedor, *version, *opciones, *clave;
        bool lineaClave;
    } casos[] = {
        // The embedded server has neither an agent nor server logins.
        {"SQLOLEDB.1", "", "DiagnosticoAgenteMSSQL=SI\r\nDiagnosticoPswMSSQL=SI", "", false},
        {"PostgreSQL", "PostgreSQL 15.10", "DiagnosticoAgenteMSSQL=SI\r\nDiagnosticoPswMSSQL=SI", "", true},
        {"postgresql", "PostgreSQL 15.10", "DiagnosticoAgenteMSSQL=SI\r\nDiagnosticoPswMSSQL=SI", "", true},
        // A password kept in the INI file is the role's.
        {"PostgreSQL", "PostgreSQL 15.10", "DiagnosticoAgenteMSSQL=SI\r\nDiagnosticoPswMSSQL=SI", "secreta", false},
        // An empty or unknown password switch still checks.
        {"PostgreSQL", "", "DiagnosticoAgenteMSSQL=NO", "", true},
        {"PostgreSQL", "", "DiagnosticoAgenteMSSQL=NO\r\nDiagnosticoPswMSSQL=quizá", "", true},
        {"PostgreSQL", "", "DiagnosticoAgenteMSSQL=SI\r\nDiagnosticoPswMSSQL=NO", "", false},
    };
    for (const auto &c : casos) {
        informes.clear();
        ProviderMSSQL = QString::fromLatin1(c.proveedor);
        VersionSQLServer = QString::fromLatin1(c.version);
        OpcionesDiagnostico = QString::fromUtf8(c.opciones);
        ClaveUsuarioSQL = QString::fromLatin1(c.clave);
        EXPECT_EQ(Diagnosticar(kLinux, QStringLiteral("MotorBaseDatos")), !c.lineaClave) << c.opciones;
        EXPECT_EQ(informes.value(0), c.lineaClave ? cabeceraPostgreSQL + clave : QString()) << c.opciones;
    }

    // The backups' lines go under the same heading, the password's after them; the embedded
    // server keeps its heading.
    OpcionesDiagnostico = QStringLiteral("DiagnosticoRealizacionBackupBD=SI\r\nDiagnosticoAgenteMSSQL=SI");
    ClaveUsuarioSQL.clear();
    informes.clear();
    EXPECT_FALSE(Diagnosticar(kLinux, QStringLiteral("MotorBaseDatos")));
    ASSERT_EQ(informes.size(), 1);
    EXPECT_TRUE(informes[0].startsWith(cabeceraPostgreSQL + copia)) << informes[0].toStdString();
    EXPECT_TRUE(informes[0].endsWith(QStringLiteral(" días.\n") + clave)) << informes[0].toStdString();
    EXPECT_FALSE(informes[0].contains(QLatin1String("Agente"))) << informes[0].toStdString();
    ProviderMSSQL = QStringLiteral("SQLOLEDB.1");
    EXPECT_FALSE(Diagnosticar(kLinux, QStringLiteral("MotorBaseDatos")));
    ASSERT_EQ(informes.size(), 2);
    EXPECT_TRUE(informes[1].startsWith(kCabeceraSQL + copia)) << informes[1].toStdString();
    EXPECT_FALSE(informes[1].contains(QLatin1String("contraseña"))) << informes[1].toStdString();
}
