// The exception handler: the message table, what is shown for each kind, incidents.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/nucleo/GeneinicAplicacion.h"
#include "genew/datos/KRMDatabase.h"
#include "platform/db/DbError.h"
#include "platform/server/Server.h"

#include <QTemporaryDir>

// Runs the translation on its own, with no kernel and no dialogs: original text in; displayed
// text, kind and rebuild flag out.
TEST(TablaExcepciones, TextosYTipos)
{
    // The kind steers the handler tested below: "Advertencia" warns, "Error" can end the program
    // and "IGNORAR" shows nothing. Matching differs by entry. One final full stop is enough to
    // leave the edit-mode message untranslated, while the primary key text is found in the middle
    // of a sentence and in lower case. Some entries carry a piece of the original across, such as
    // the field name or the token and its line number.
    struct Caso { const char *original; const char *mensaje; const char *tipo; bool reconstruir; };
    const Caso casos[] = {
        {"Unable to insert a line", "¡La cantidad de información es excesiva! Seleccione menos datos o segrégelos en varios bloques diferentes.", "Advertencia", false},
        {"Dataset not in edit or insert mode", "¡Debe estar en modo edición!", "Advertencia", false},
        {"Dataset not in edit or insert mode.", "Dataset not in edit or insert mode.", "Advertencia", false},
        {"Cannot modify a read-only dataset", "¡Ud. no tiene autorización para realizar modificaciones!", "Advertencia", false},
        {"Violation of PRIMARY KEY constraint 'X_Clave1'. Cannot insert duplicate key in object 'dbo.X'.", "¡Ya existe el registro!", "Advertencia", false},
        {"violation of primary key", "¡Ya existe el registro!", "Advertencia", false},
        {"Key violation.", "¡Ya existe el registro!", "Advertencia", false},
        {"record/key deleted.", "¡Este registro ya no está disponible en la vista actual! Para ver la nueva situación vuelva a seleccionar o filtrar los datos que desee.", "Advertencia", false},
        {"Transaction (Process ID 53) was deadlocked. A deadlock was detected", "¡El registro ha sido modificado por otro usuario! Debe cancelar la edición, salir e intentarlo de nuevo.", "Advertencia", false},
        {"'32/13/2020' is not a valid date", "¡La fecha (u hora) introducida no es válida! Repita por favor.", "Advertencia", false},
        {"'abc' is not a valid integer value", "¡El dato introducido no es válido! Repita por favor.", "Advertencia", false},
        {"Field 'Nombre' must have a value", "¡Debe introducir un valor en el campo 'Nombre' !", "Advertencia", false},
        {"Invalid use of keyword. Token: FROM. Line Number: 3", "¡La sentencia utilizada es incorrecta! Palabra: FROM en la línea número: 3", "Advertencia", false},
        {"Token not found. Token: X. Line Number: 1", "¡La sentencia utilizada es incorrecta! Palabra: X en la línea número: 1", "Advertencia", false},
        {"No index currently active", "No hay un índice activo en la tabla", "Advertencia", true},
        {"Cannot perform this operation on a closed dataset", "¡Es imposible realizar esta operación! La Tabla está cerrada.", "Error", false},
        {"Table does not exist.", "¡La tabla no existe¡ Compruebe la Base de Datos por favor.", "Error", false},
        {"Field 'X' is not of the expected type", "TRADUCIR: Field 'X' is not of the expected type", "Error", false},
        {"Index is out of date", "TRADUCIR: Index is out of date", "Error", true},
        {"Access violation at address 0", "¡Se ha producido un error indeterminado en el sistema! En estas condiciones es recomendable reiniciar la computadora.", "Error", false},
        {"Cannot focus a disabled or invisible window", "IGNORAR", "IGNORAR", false},
        {"Table is busy.", "IGNORAR", "IGNORAR", false},
        {"'0.0' is not a valid floating point value", "IGNORAR", "IGNORAR", false},
        {"Algo desconocido", "Algo desconocido", "Advertencia", false},
    };
    for (const Caso &c : casos) {
        const TTraduccionExcepcion t = TraducirMensajeExcepcion(QString::fromUtf8(c.original));
        // Both sides are compared as UTF-8 std::string, which also makes a mismatch readable in
        // the test output.
        EXPECT_EQ(t.Mensaje.toStdString(), std::string(c.mensaje)) << c.original;
        EXPECT_EQ(t.Tipo.toStdString(), std::string(c.tipo)) << c.original;
        EXPECT_EQ(t.Reconstruir, c.reconstruir) << c.original;
    }
}

namespace {

// Adds an incident list to the base fixture, so a test can tell what was shown to the user from
// what was recorded.
class ExcepcionesNucleo : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        // Incidents are kept as "first|second", the two texts the handler passes; the object it
        // also passes is dropped.
        AsignarRegistroIncidencia([this](const QString &d, const QString &c, QObject *) {
            incidencias << d + u'|' + c;
        });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it is withdrawn before the rest is torn down.
        AsignarRegistroIncidencia(nullptr);
        NucleoGeneinic::TearDown();
    }
    QStringList incidencias;
};

} // namespace

TEST_F(ExcepcionesNucleo, ClaveDuplicadaDelServidor)
{
    // Declared before the database so that it is destroyed after it, and the folder outlives the
    // open connection.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The database has to exist on the server before the connection below can open it.
    server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP1"));
    TKRMDatabase db;
    db.SetDatabaseName(QStringLiteral("EMP1"));
    db.SetServerName(dir.path());
    db.SetUserName(QStringLiteral("sa"));
    // The connection string is built from the name, server and user already set, so this line must
    // follow them.
    db.SetConnectionString(db.GetConnectionString());
    db.Open();
    db.Execute(QStringLiteral("CREATE TABLE T (C int NOT NULL, CONSTRAINT T_Clave1 PRIMARY KEY (C))"));
    db.Execute(QStringLiteral("INSERT INTO T (C) VALUES (1)"));
    // A duplicate key is a warning, and warnings are recorded at the maximum level but not at the
    // minimum.
    NivelCapturaIncidencias = QStringLiteral("Maximo");
    // The failure is a genuine one from the server, caught as std::exception, so the handler is
    // tested with the text the engine produces. FAIL guards against the second insert being
    // accepted.
    try {
        db.Execute(QStringLiteral("INSERT INTO T (C) VALUES (1)"));
        FAIL() << "a duplicate key must fail";
    } catch (const std::exception &e) {
        nucleo->GestionExcepciones(&db, e);
    }
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Ya existe el registro!")});
    ASSERT_EQ(incidencias.size(), 1);
    // The user sees the translated sentence while the incident keeps the engine's original
    // wording.
    EXPECT_TRUE(incidencias[0].contains(QLatin1String("PRIMARY KEY")));
    EXPECT_EQ(terminaciones, 0);
}

TEST_F(ExcepcionesNucleo, AvisoSoloSeRegistraConMaximo)
{
    // The same warning is sent twice with a different capture level. The dialog appears at the
    // minimum level too; just the record depends on it.
    NivelCapturaIncidencias = QStringLiteral("Minimo");
    nucleo->GestionExcepciones(nullptr, EDatabaseError(QStringLiteral("Algo desconocido")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Algo desconocido")});
    EXPECT_TRUE(incidencias.isEmpty());
    NivelCapturaIncidencias = QStringLiteral("Maximo");
    nucleo->GestionExcepciones(nullptr, EDatabaseError(QStringLiteral("Algo desconocido")));
    EXPECT_EQ(incidencias, QStringList{QStringLiteral("Algo desconocido|")});
}

TEST_F(ExcepcionesNucleo, ErrorTerminaSalvoEnSilencio)
{
    // One call tells the kinds apart: an error is recorded even at the minimum level, shows an "E"
    // dialog and asks the program to end.
    NivelCapturaIncidencias = QStringLiteral("Minimo");
    nucleo->GestionExcepciones(nullptr, EDatabaseError(QStringLiteral("Path not found")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("E|¡La dirección (path) de la Base de Datos es incorrecta!")});
    EXPECT_EQ(terminaciones, 1);
    EXPECT_EQ(incidencias.size(), 1);

    // In silent mode the dialog and the ending are both suppressed, so their counts stay at 1. The
    // text goes to MensajeProceso after a line break, and the incident count still rises to 2.
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    nucleo->GestionExcepciones(nullptr, EDatabaseError(QStringLiteral("Path not found")));
    EXPECT_EQ(terminaciones, 1);
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_EQ(nucleo->MensajeProceso, QStringLiteral("\r\n¡La dirección (path) de la Base de Datos es incorrecta!"));
    EXPECT_EQ(incidencias.size(), 2);

    // With capture off the count stays at 2, even though this is an error.
    NivelCapturaIncidencias = QStringLiteral("Ninguno");
    nucleo->GestionExcepciones(nullptr, EDatabaseError(QStringLiteral("Path not found")));
    EXPECT_EQ(incidencias.size(), 2);
}

TEST_F(ExcepcionesNucleo, TablaInexistenteAvisaYNoTermina)
{
    // A missing table is made again from its definition: a warning, an incident, no end.
    NivelCapturaIncidencias = QStringLiteral("Minimo");
    // The translation table classes this text as "Error", yet the handler shows it as a warning
    // and does not end the program. The incident at the minimum level shows that it is still
    // recorded as an error would be.
    nucleo->GestionExcepciones(nullptr, EDatabaseError(QStringLiteral("Table does not exist.")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La tabla no existe¡ Compruebe la Base de Datos por favor.")});
    EXPECT_EQ(terminaciones, 0);
    EXPECT_EQ(incidencias.size(), 1);
}

TEST_F(ExcepcionesNucleo, IgnoradosYAbortoSilencioso)
{
    // The highest level is set so that a missing record cannot be put down to filtering. The
    // ignored message leaves an incident without a dialog, and the abort leaves neither.
    NivelCapturaIncidencias = QStringLiteral("Maximo");
    nucleo->GestionExcepciones(nullptr, EDatabaseError(QStringLiteral("Cannot focus a disabled or invisible window")));
    nucleo->GestionExcepciones(nullptr, EAbort());
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(incidencias.size(), 1); // the ignored one, at the maximum level
}

TEST_F(ExcepcionesNucleo, DemasiadosMemos)
{
    // This error takes a path of its own: a plain message instead of a classified dialog, and no
    // incident.
    nucleo->GestionExcepciones(nullptr, EDatabaseError(QStringLiteral("Invalid BLOB handle in record buffer")));
    EXPECT_EQ(simples, QStringList{QStringLiteral("¡El número de campos Memo que se intenta manejar es excesivo!. Acote la consulta.")});
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(incidencias.isEmpty());
}

TEST_F(ExcepcionesNucleo, LaAplicacionEntregaLaExcepcionAlNucleo)
{
    // Goes in through the application's entry point and expects the same dialog as a direct call
    // to the kernel's handler.
    EntregarExcepcionAlNucleo(nullptr, EDatabaseError(QStringLiteral("Key violation.")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Ya existe el registro!")});
}

TEST(ErrorTablaInexistente, Textos)
{
    EXPECT_TRUE(EsErrorTablaInexistente(QStringLiteral("Table does not exist.")));
    EXPECT_TRUE(EsErrorTablaInexistente(QStringLiteral("TABLE UNKNOWN")));
    // The Spanish wording needs both its opening and its ending "no es válido"; the last case
    // below has just the opening and is rejected. The English "Invalid object name" is accepted,
    // while the similar sentence about a column is not.
    EXPECT_TRUE(EsErrorTablaInexistente(QStringLiteral("El nombre de objeto 'dbo.X' no es válido.")));
    EXPECT_TRUE(EsErrorTablaInexistente(QStringLiteral("Invalid object name 'PEDIDOC'.")));
    EXPECT_FALSE(EsErrorTablaInexistente(QStringLiteral("Invalid column name 'X'.")));
    EXPECT_FALSE(EsErrorTablaInexistente(QStringLiteral("El nombre de objeto 'X'")));
}
