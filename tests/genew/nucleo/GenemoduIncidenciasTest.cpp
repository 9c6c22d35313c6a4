// Application incidents in INCAPLIC, from an exception that no operation handles to the row.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/nucleo/GeneinicAplicacion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMDatabase.h"
#include "platform/db/DbError.h"
#include "platform/rtl/IniFile.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Every test here starts a kernel from a throwaway INI file, so the incident travels the real path
// from the exception to the INCAPLIC row. INCAPLIC is reached through DatabaseGeneral, while
// ARTICULO lives in Database and exists to provoke a genuine database error.
class Incidencias : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // rest would run without the conditions the base asked for.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        const QString datos = dir.filePath(QStringLiteral("datos"));
        ASSERT_TRUE(QDir().mkpath(datos));
        TIniFile ini(dir.filePath(QStringLiteral("KRMVEX.INI")));
        ini.WriteString(QStringLiteral("Microsoft SQL Server"), QStringLiteral("NombreServidorSQL"), datos);
        ini.WriteString(QStringLiteral("Microsoft SQL Server"), QStringLiteral("PathBaseDatosGeneral"), CarpetaEsquema());
        ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("DesactivarDiagnostico"), QStringLiteral("SI"));
        TEntornoProceso e;
        e.Argumentos = {QStringLiteral("programa")};
        // Both folders point at the temporary directory because that is where KRMVEX.INI has just
        // been written.
        e.CarpetaActual = e.CarpetaEjecutable = dir.path();
        e.NombreUsuario = QStringLiteral("prueba");
        CargarConfiguracionAplicacion(QStringLiteral("AnularModalidadCoat=NO"), e);
        // The configuration must be loaded before this call; the statements below then use the
        // databases of the started kernel.
        nucleo->FormCreate(nucleo.get());
        // Without its definition's last column, no incident can be written.
        if (!conSistemaOperativo)
            nucleo->DatabaseGeneral->Execute(QStringLiteral(
                "CREATE TABLE INCAPLIC (NumeroIncidencia INTEGER DEFAULT 0, Fecha DATETIME, Hora DATETIME, "
                "CodigoUsuario VARCHAR(10) DEFAULT '', CodigoEmpresa INTEGER DEFAULT 0, Descripcion TEXT DEFAULT '', "
                "Condiciones TEXT DEFAULT '', Aplicacion VARCHAR(60) DEFAULT '', Programa VARCHAR(100) DEFAULT '', "
                "CONSTRAINT INCAPLIC_Clave1 PRIMARY KEY (NumeroIncidencia))"));
        // The primary key together with the row inserted next makes any later insert of code 1
        // fail.
        nucleo->Database->Execute(QStringLiteral("CREATE TABLE ARTICULO (Codigo INTEGER CONSTRAINT ARTICULO_Clave1 PRIMARY KEY)"));
        nucleo->Database->Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo) VALUES (1)"));
    }

    // The same article again, its error handed to the kernel as the application object does
    // with an exception that escapes an event handler.
    void ArticuloDuplicado(QObject *sender)
    {
        // FAIL needs a function that returns void and ends this helper alone: the calling test
        // goes on to its own expectations.
        try {
            nucleo->Database->Execute(QStringLiteral("INSERT INTO ARTICULO (Codigo) VALUES (1)"));
            FAIL() << "the duplicate key was accepted";
        } catch (const EOleException &e) {
            EntregarExcepcionAlNucleo(sender, e);
        }
    }

    // Returns the rows as text in incident order, joined by "\r\n": two incidents give "1\r\n2". A
    // row whose single column is empty still keeps its place between the breaks. The column list
    // goes into the statement as it stands.
    QString Registradas(const QString &columnas)
    {
        return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ") + columnas
                                                      + QStringLiteral(" FROM INCAPLIC ORDER BY NumeroIncidencia"),
                                                  QStringLiteral("DatabaseGeneral"), QString());
    }

    QTemporaryDir dir;
    // SetUp reads this flag, so a derived fixture has to change it before calling the base SetUp.
    // While it is true, SetUp creates no INCAPLIC of its own.
    bool conSistemaOperativo = true;
};

class IncidenciasSinColumna : public Incidencias
{
protected:
    void SetUp() override
    {
        conSistemaOperativo = false;
        Incidencias::SetUp();
    }
};

} // namespace

TEST_F(Incidencias, ClaveDuplicadaSinGestionarAvisaYQuedaRegistrada)
{
    // At this level even the duplicate key, which is just a warning to the user, leaves a row.
    NivelCapturaIncidencias = QStringLiteral("Maximo");
    ArticuloDuplicado(nucleo.get());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Ya existe el registro!")});
    ASSERT_EQ(Registradas(QStringLiteral("NumeroIncidencia")), QStringLiteral("1"));
    // Two columns, so that the line breaks inside the description come back as blanks.
    const QString descripcion = Registradas(QStringLiteral("NumeroIncidencia, Descripcion"));
    EXPECT_TRUE(descripcion.contains(QLatin1String("PRIMARY KEY"))) << descripcion.toStdString();
    // The blank before "Sender" was a line break in the stored text. The kernel's form is
    // described by object name and class, with no Parent or Owner after it.
    EXPECT_TRUE(descripcion.endsWith(QStringLiteral(" Sender: fGENEINIC = TfGENEINIC"))) << descripcion.toStdString();
    EXPECT_EQ(Registradas(QStringLiteral("Programa")), QStringLiteral("Inicialización (General)"));
    EXPECT_FALSE(Registradas(QStringLiteral("Aplicacion")).isEmpty());

    // A control on a form: its parent and owner follow; the next number is taken.
    QWidget formulario;
    formulario.setObjectName(QStringLiteral("fPRUEBA"));
    formulario.setWindowTitle(QStringLiteral("Prueba"));
    // Declared after its parent so that it is destroyed first and leaves the parent's child list;
    // in the opposite order the form would delete an object on the stack.
    QWidget boton(&formulario);
    boton.setObjectName(QStringLiteral("pbGrabar"));
    ArticuloDuplicado(&boton);
    EXPECT_EQ(Registradas(QStringLiteral("NumeroIncidencia")), QStringLiteral("1\r\n2"));
    // Section -1 takes the last row, which works because breaks inside a description do not come
    // back as "\r\n" here.
    const QString segunda = Registradas(QStringLiteral("NumeroIncidencia, Descripcion")).section(QStringLiteral("\r\n"), -1);
    EXPECT_TRUE(segunda.endsWith(QStringLiteral(" Sender: pbGrabar = QWidget Parent: fPRUEBA = QWidget Owner: fPRUEBA")))
        << segunda.toStdString();

    // With the usual level a warning is not recorded; with none, not even an error is.
    NivelCapturaIncidencias = QStringLiteral("Minimo");
    ArticuloDuplicado(nucleo.get());
    NivelCapturaIncidencias = QStringLiteral("Ninguno");
    EntregarExcepcionAlNucleo(nullptr, EOleException(QStringLiteral("Table does not exist")));
    EXPECT_EQ(Registradas(QStringLiteral("NumeroIncidencia")), QStringLiteral("1\r\n2"));
    NivelCapturaIncidencias = QStringLiteral("Minimo");
    // The same error that left no row at "Ninguno" is now stored, and it gets number 3: the two
    // discarded incidents used up no number.
    EntregarExcepcionAlNucleo(nullptr, EOleException(QStringLiteral("Table does not exist")));
    EXPECT_EQ(Registradas(QStringLiteral("NumeroIncidencia")), QStringLiteral("1\r\n2\r\n3"));
    // Only a form gives its caption as the program.
    EXPECT_EQ(Registradas(QStringLiteral("Programa")), QStringLiteral("Inicialización (General)\r\n\r\n"));
}

TEST_F(IncidenciasSinColumna, RegistroImposibleAvisaYNoDejaFila)
{
    // Called directly, without any exception, so that the failing write is the sole source of the
    // dialog expected next.
    nucleo->GeneracionIncidenciaAplicacion(QStringLiteral("Prueba"), QStringLiteral("Condiciones"), nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Imposible grabar la incidencia de la aplicación!")});
    EXPECT_TRUE(Registradas(QStringLiteral("NumeroIncidencia")).isEmpty());
}
