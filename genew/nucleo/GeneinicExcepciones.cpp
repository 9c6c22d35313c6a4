// The exception handler: the table of known English messages of the database components and
// the platform's controls with their Spanish texts and kinds, and the incidents.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QRegularExpression>
#include <QCursor>
#include <QtDebug>

namespace {

// The holder is a function-local static, built at the first call, so it can be used whatever the
// order in which the program's statics are initialised. It comes back by reference:
// AsignarRegistroIncidencia writes through it and GeneracionIncidenciaAplicacion reads the same
// object.
TRegistroIncidencia &RegistroIncidencia()
{
    static TRegistroIncidencia registro;
    return registro;
}

// A row tests the original message and makes its text from that same original, not from what an
// earlier row produced.
struct Fila
{
    std::function<bool(const QString &)> prueba;
    std::function<QString(const QString &)> texto;
    bool reconstruir = false;
};

// The text is copied into the lambda, so the row does not depend on the pointer afterwards. The
// whole message must be equal, letter case included: "Type mismatch in expression." with a final
// full stop does not match its row.
auto Exacto(const char *t)
{
    return [s = QString::fromUtf8(t)](const QString &m) { return m == s; };
}
// Searches anywhere in the message, minding letter case, for messages that carry a name or a value
// around the fixed words.
auto ContieneExcepcion(const char *t)
{
    return [s = QString::fromUtf8(t)](const QString &m) { return m.contains(s); };
}
auto Texto(const char *t)
{
    return [s = QString::fromUtf8(t)](const QString &) { return s; };
}
// The English message stays readable behind the prefix: "Index is out of date" becomes "TRADUCIR:
// Index is out of date".
QString Marcado(const QString &m)
{
    return QStringLiteral("TRADUCIR: ") + m;
}
// Two separate searches, because the field's name stands between the two pieces.
bool CampoCon(const QString &m, const char *resto)
{
    return m.contains(QLatin1String("Field")) && m.contains(QString::fromUtf8(resto));
}

// Row 17: "Field " goes, then the 17 characters of "must have a value"; what remains (the quoted
// name and a blank) goes inside the text.
QString CampoObligatorio(const QString &m)
{
    // "Field 'Codigo' must have a value" becomes "'Codigo' must have a value", then "'Codigo' "
    // with its blank, and ends as "¡Debe introducir un valor en el campo 'Codigo' !".
    QString resto = m;
    resto.remove(0, 6);
    const qsizetype p = resto.indexOf(QLatin1String("must have a value"));
    if (p >= 0) resto.remove(p, 17);
    return QStringLiteral("¡Debe introducir un valor en el campo ") + resto + u'!';
}

QString SentenciaIncorrecta(QString m, const char *cabecera)
{
    // Works on its own copy of the message. "Token not found. Token: FROM. Line Number: 3" becomes
    // "¡La sentencia utilizada es incorrecta! Palabra: FROM en la línea número: 3"; a message
    // without the line number keeps its ending.
    m.replace(QString::fromUtf8(cabecera), QStringLiteral("¡La sentencia utilizada es incorrecta! Palabra: "));
    m.replace(QLatin1String(". Line Number: "), QStringLiteral(" en la línea número: "));
    return m;
}

const QList<Fila> &GrupoA()
{
    // Built once, at the first call. Where two rows match the same message the later one gives the
    // text, so moving a row can change what the user reads.
    static const QList<Fila> filas = {
        {Exacto("Unable to insert a line"), Texto("¡La cantidad de información es excesiva! Seleccione menos datos o segrégelos en varios bloques diferentes.")},
        {Exacto("Record already locked by this session"), Texto("¡El registro esta bloqueado en esta sesion!")},
        {Exacto("Dataset not in edit or insert mode"), Texto("¡Debe estar en modo edición!")},
        {Exacto("Cannot perform this operation on an empty dataset"), Texto("¡Es imposible realizar esta operación! La Tabla está vacía.")},
        {Exacto("Type mismatch in expression"), Texto("¡La sentencia tiene un error de sintaxis!")},
        {Exacto("No SQL statement available"), Texto("¡No hay ninguna sentencia SQL disponible!")},
        {[](const QString &m) { return m.contains(QLatin1String("Cannot modify a read-only dataset")) || m.contains(QLatin1String("Table is read only")); },
         Texto("¡Ud. no tiene autorización para realizar modificaciones!")},
        {[](const QString &m) { return m.toUpper().contains(QLatin1String("PRIMARY KEY")) || m.contains(QLatin1String("Key violation")); },
         Texto("¡Ya existe el registro!")},
        {[](const QString &m) { return m.toUpper().contains(QLatin1String("RECORD/KEY DELETED")); },
         Texto("¡Este registro ya no está disponible en la vista actual! Para ver la nueva situación vuelva a seleccionar o filtrar los datos que desee.")},
        {ContieneExcepcion("Record locked by another user"), Texto("¡El registro esta siendo bloqueado por otro usuario!")},
        {ContieneExcepcion("already has an active transaction"), Texto("¡Hay una transaccion activa en la Base de Datos!")},
        {ContieneExcepcion("A deadlock was detected"), Texto("¡El registro ha sido modificado por otro usuario! Debe cancelar la edición, salir e intentarlo de nuevo.")},
        {ContieneExcepcion("is not a valid date"), Texto("¡La fecha (u hora) introducida no es válida! Repita por favor.")},
        {ContieneExcepcion("is not a valid time"), Texto("¡La hora introducida no es válida! Repita por favor.")},
        {[](const QString &m) { return m.contains(QLatin1String("is not a valid value")) || m.contains(QLatin1String("is not a valid integer value")) || m.contains(QLatin1String("is not a valid floating point value")); },
         Texto("¡El dato introducido no es válido! Repita por favor.")},
        {ContieneExcepcion("No index currently active"), Texto("¡La tabla no está disponible. Cierre la ventana e inténtelo de nuevo.")},
        {[](const QString &m) { return CampoCon(m, "must have a value"); }, CampoObligatorio},
        {ContieneExcepcion("Invalid use of keyword"), [](const QString &m) { return SentenciaIncorrecta(m, "Invalid use of keyword. Token: "); }},
        {ContieneExcepcion("Token not found"), [](const QString &m) { return SentenciaIncorrecta(m, "Token not found. Token: "); }},
    };
    return filas;
}

const QList<Fila> &GrupoB()
{
    // A message matched here and not in GrupoA becomes an "Error". "No index currently active" is
    // matched in both: it keeps the "Advertencia" of GrupoA but takes the text of this group and
    // its rebuild mark.
    static const QList<Fila> filas = {
        {ContieneExcepcion("Cannot lock network file"), Texto("¡Es imposible iniciar la aplicación en este momento! Inténtelo de nuevo.")},
        {Exacto("Cannot perform this operation on a closed dataset"), Texto("¡Es imposible realizar esta operación! La Tabla está cerrada.")},
        {ContieneExcepcion("Table does not exist"), Texto("¡La tabla no existe¡ Compruebe la Base de Datos por favor.")},
        {ContieneExcepcion("Path not found"), Texto("¡La dirección (path) de la Base de Datos es incorrecta!")},
        {[](const QString &m) { return CampoCon(m, "is not of the expected type"); }, Marcado},
        {ContieneExcepcion("At beginning of table"), Texto("Al principio de la tabla.")},
        {ContieneExcepcion("Some internal limit"), Texto("¡Se ha producido un error de límite interno! Cierre alguna aplicación e inténtelo de nuevo.")},
        {ContieneExcepcion("Access violation"), Texto("¡Se ha producido un error indeterminado en el sistema! En estas condiciones es recomendable reiniciar la computadora.")},
        {ContieneExcepcion("Index is out of date"), Marcado, true},
        {Exacto("No index currently active"), Texto("No hay un índice activo en la tabla"), true},
    };
    return filas;
}

const QList<Fila> &GrupoC()
{
    // Applied last, so that it can silence a message already translated: "'0.0' is not a valid
    // floating point value" gets a warning text from GrupoA and ends here as "IGNORAR".
    static const QList<Fila> filas = {
        {Exacto("Cannot focus a disabled or invisible window"), Texto("IGNORAR")},
        {Exacto("Error creating cursor handle"), Texto("IGNORAR")},
        {ContieneExcepcion("Table is busy"), Texto("IGNORAR")},
        {ContieneExcepcion("Cursor unknown"), Texto("IGNORAR")},
        {ContieneExcepcion("'0.0' is not a valid"), Texto("IGNORAR")},
    };
    return filas;
}

// Applies one group; true when a row matched.
bool AplicarGrupo(const QList<Fila> &filas, const QString &original, TTraduccionExcepcion &t)
{
    // The loop does not stop at the first match: the last matching row leaves its text, while the
    // rebuild mark, once set by a row, stays set.
    bool alguna = false;
    for (const Fila &f : filas) {
        if (!f.prueba(original)) continue;
        t.Mensaje = f.texto(original);
        t.Reconstruir = t.Reconstruir || f.reconstruir;
        alguna = true;
    }
    return alguna;
}

} // namespace

// The kind is given after each group and only while it is still empty, so the first group that
// matches decides between "Advertencia" and "Error", whereas the text comes from the last one. The
// groups must therefore run in this order.
TTraduccionExcepcion TraducirMensajeExcepcion(const QString &original)
{
    TTraduccionExcepcion t;
    bool alguna = AplicarGrupo(GrupoA(), original, t);
    if (!t.Mensaje.isEmpty() && t.Tipo.isEmpty()) t.Tipo = QStringLiteral("Advertencia");
    // The call stands before "|| alguna" on purpose: the other way round, a match in GrupoA would
    // short-circuit the expression and this group would not be applied.
    alguna = AplicarGrupo(GrupoB(), original, t) || alguna;
    if (!t.Mensaje.isEmpty() && t.Tipo.isEmpty()) t.Tipo = QStringLiteral("Error");
    alguna = AplicarGrupo(GrupoC(), original, t) || alguna;
    // An ignored text overrides a kind set earlier. The second condition covers a text that came
    // from GrupoC alone, which has no kind yet.
    if (t.Mensaje == QLatin1String("IGNORAR") || (!t.Mensaje.isEmpty() && t.Tipo.isEmpty()))
        t.Tipo = QStringLiteral("IGNORAR");
    // A message no row knows is shown as it came, as a warning.
    if (!alguna) {
        t.Tipo = QStringLiteral("Advertencia");
        t.Mensaje = original;
    }
    return t;
}

QString TextoExcepcion(const std::exception &e)
{
    // Asked first because this class carries its text in its own Message(); the others go through
    // ExceptionMessage.
    if (const auto *n = dynamic_cast<const ENoDisponible *>(&e)) return n->Message();
    return ExceptionMessage(e);
}

// Replaces the previous handler; with an empty one, incidents go to TModuloDatos again.
void AsignarRegistroIncidencia(const TRegistroIncidencia &registro)
{
    RegistroIncidencia() = registro;
}

void TfGENEINIC::GestionExcepciones(QObject *Sender, const std::exception &E)
{
    if (dynamic_cast<const EAbort *>(&E)) return; // the silent abort shows nothing
    const QString original = TextoExcepcion(E);
    // Handled before the translation and left at once, so this message records no incident. If a
    // TKRMDBGrid raised it, the window holding the grid is closed as well.
    if (original.contains(QLatin1String("Invalid BLOB handle in record buffer"))) {
        ShowMessage(QStringLiteral("¡El número de campos Memo que se intenta manejar es excesivo!. Acote la consulta."));
        if (Sender && QString::fromLatin1(Sender->metaObject()->className()) == QLatin1String("TKRMDBGrid"))
            if (auto *grid = qobject_cast<QWidget *>(Sender); grid && grid->window())
                grid->window()->close();
        return;
    }
    TTraduccionExcepcion t = TraducirMensajeExcepcion(original);
    // A missing table is made again from its definition below: the user is warned, the
    // incident recorded, and the program goes on instead of ending on an error.
    const bool tablaInexistente = EsErrorTablaInexistente(original);
    if (tablaInexistente && t.Tipo == QLatin1String("Error")) t.Tipo = QStringLiteral("Advertencia");
    // Without a QApplication, as in a console process, there is no cursor to change, so the cursor
    // calls are skipped.
    const bool interfaz = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    // Nothing is shown, but an override cursor, such as a wait cursor left by the interrupted
    // work, is taken off.
    if (t.Tipo == QLatin1String("IGNORAR")) {
        if (interfaz) QApplication::restoreOverrideCursor();
    } else if (t.Tipo == QLatin1String("Advertencia")) {
        MensajeSegunSilencio(t.Mensaje);
    } else if (t.Tipo == QLatin1String("Error")) {
        if (interfaz) QApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
        MensajeErrorSegunSilencio(t.Mensaje);
    }
    // A rebuild mark from the table is enough to get here, yet the method called acts only on a
    // missing-table message.
    if (t.Reconstruir || tablaInexistente) RegistrarTablaPendienteDeReconstruir(nullptr, &E, Sender);
    // The incident keeps the original text, not the translation. A plain warning is recorded only
    // at level "Maximo".
    if (t.Tipo == QLatin1String("Error") || tablaInexistente
        || NivelCapturaIncidencias == QLatin1String("Maximo"))
        GeneracionIncidenciaAplicacion(original, QString(), Sender);
}

void TfGENEINIC::GeneracionIncidenciaAplicacion(const QString &Descripcion,
                                                const QString &Condiciones, QObject *Sender)
{
    // This level comes first, so it also silences an assigned handler.
    if (NivelCapturaIncidencias == QLatin1String("Ninguno")) return;
    if (RegistroIncidencia()) {
        RegistroIncidencia()(Descripcion, Condiciones, Sender);
        return;
    }
    TModuloDatos::GeneracionIncidenciaAplicacion(Descripcion, Condiciones, Sender);
}

// A table reported missing is made again from its definition: the table given, or else the
// one the server's message names ("Invalid object name 'X'."), in the database it names or in
// the general or company database by its class. Nothing else needs rebuilding here: the
// server keeps its own indexes. A creation that fails has given its own message.
void TfGENEINIC::RegistrarTablaPendienteDeReconstruir(TKRMTable *Tabla, const std::exception *E, QObject *)
{
    if (!E) return;
    const QString mensaje = TextoExcepcion(*E);
    if (!EsErrorTablaInexistente(mensaje)) return;
    try {
        if (Tabla) {
            CreacionTablaOK(Tabla);
            return;
        }
        static const QRegularExpression objeto(QStringLiteral("Invalid object name '([^']+)'"));
        const QRegularExpressionMatch m = objeto.match(mensaje);
        if (!m.hasMatch()) return;
        // "Clientes" and "dbo.Clientes" give only the table, and its class chooses the database;
        // "Empresa.dbo.Clientes" has three parts and names the database "Empresa" itself.
        const QStringList partes = m.captured(1).split(u'.');
        const QString tabla = partes.last();
        QString database = EsTablaGeneral(tabla) ? QStringLiteral("DatabaseGeneral") : QStringLiteral("Database");
        if (partes.size() == 3) {
            // A database name taken from a message is accepted only as a plain identifier of 1 to
            // 128 characters, starting with a letter or an underscore. With any other, nothing is
            // created.
            static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_@$#]{0,127}$"));
            if (!nombre.match(partes.first()).hasMatch()) return;
            database = partes.first();
        }
        CreacionTablaSQLOk(tabla, database, QString());
    } catch (const std::exception &) {
    }
}
