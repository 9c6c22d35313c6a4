// Statements and their result text: the road every area's SQL takes to the server.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/modulo/GenemoduSentenciaValores.h"

#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QGuiApplication>
#include <QCursor>

#include <QHash>
#include <QSet>

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace {

const QString kErrorEjecucion = QStringLiteral("Error. No es posible ejecutar la sentencia SQL. Motivo: ");
const QString kErrorSentencia = QStringLiteral("Error. ¡Se ha producido un error en la Sentencia SQL!. Motivo: ");
const QString kAvisoSentencia = QStringLiteral("Hay un error en la siguiente Sentencia SQL: \r\n");
const QString kAvisoQuery = QStringLiteral("¡No es posible ejecutar la sentencia SQL. Motivo: ");
// How often an ADO query runs again when the provider answers E_FAIL.
constexpr int kReintentosEFail = 3;

// The statement with its comparisons to an empty text widened to NULL, rewritten once per
// text: a run prepares the same few statements for every document it goes through. The
// rewriting depends on the text alone; the texts kept are few and dropped together when more
// arrive, so that statements with their values written in do not pile up.
QString ComparacionesVaciasAjustadas(const QString &texto)
{
    constexpr qsizetype kTextosGuardados = 256;
    static std::mutex cerrojo;
    static QHash<QString, QString> ajustadas;
    {
        std::lock_guard bloqueo(cerrojo);
        const auto it = ajustadas.constFind(texto);
        if (it != ajustadas.constEnd()) return it.value();
    }
    QString ajustada = AjustarComparacionesVacias(texto);
    std::lock_guard bloqueo(cerrojo);
    if (ajustadas.size() >= kTextosGuardados) ajustadas.clear();
    ajustadas.insert(texto, ajustada);
    return ajustada;
}

bool Tiene(const QString &opciones, const char *palabra)
{
    return opciones.contains(QLatin1String(palabra));
}

// A failed statement in the general log. The statement's own report follows whatever the log
// does: a log file that cannot be written does not hide the failure.
void RegistrarFallo(const QString &mensaje, const QString &sentencia)
{
    try {
        TModuloDatos::RegistrarLog(kAvisoQuery + mensaje + QStringLiteral(" Sentencia SQL: ") + sentencia);
    } catch (const std::exception &) {
    }
}

// "SELECT 1" → "SELECT"; the whole statement when it has no blank.
QString PrimeraPalabra(const QString &sentencia)
{
    const qsizetype blanco = sentencia.indexOf(u' ');
    return blanco < 0 ? sentencia : sentencia.left(blanco);
}

QString ReemplazarNulos(QString texto, bool forzarNulos)
{
    texto.replace(QLatin1String("=NULL"), QLatin1String(" IS NULL "));
    texto.replace(QLatin1String("= NULL"), QLatin1String(" IS NULL "));
    if (forzarNulos) {
        texto.replace(QLatin1String(" = ''"), QLatin1String(" IS NULL "));
        texto.replace(QLatin1String(" = \"\""), QLatin1String(" IS NULL "));
    }
    return texto;
}

bool TransaccionEnCurso()
{
    const auto &h = HooksGenemodu();
    return h.transaccionEnCurso && h.transaccionEnCurso();
}

void MarcarErrorEnTransaccion()
{
    const auto &h = HooksGenemodu();
    if (h.marcarErrorEnTransaccion && TransaccionEnCurso()) h.marcarErrorEnTransaccion();
}

} // namespace

namespace genemodu {

TKRMDatabase *ConexionKernel(const QString &nombre)
{
    for (TKRMDatabase *c : ConexionesKernel(nullptr))
        if (c && c->objectName() == nombre) return c;
    return nullptr;
}

QString DatabaseQuery(const QString &nombreDatabase)
{
    // "master" is a database of its own: a statement for it never runs on (nor switches) the
    // company connection, which may not even exist yet while databases are being created.
    if (nombreDatabase.isEmpty() || nombreDatabase == QLatin1String("Database"))
        return QString();
    if (nombreDatabase == QLatin1String("DatabaseGeneral")
        || nombreDatabase == QLatin1String("DatabaseAlt")) {
        TKRMDatabase *c = ConexionKernel(nombreDatabase);
        return c ? c->DatabaseName() : nombreDatabase;
    }
    return nombreDatabase;
}

QString DatabaseReal(const QString &nombreDatabase)
{
    QString nombre = DatabaseQuery(nombreDatabase);
    if (nombre.startsWith(u'?')) nombre.remove(0, 1);
    if (nombre.isEmpty()) {
        TKRMDatabase *c = ConexionKernel(QStringLiteral("Database"));
        return c ? c->DatabaseName() : QString();
    }
    return nombre;
}

QString ValorOpcion(const QString &opciones, const QString &nombre)
{
    const qsizetype p = opciones.indexOf(nombre);
    if (p < 0) return QString();
    const qsizetype inicio = p + nombre.size();
    const qsizetype fin = opciones.indexOf(u',', inicio);
    return fin < 0 ? opciones.mid(inicio) : opciones.mid(inicio, fin - inicio);
}

bool EsErrorTablaInexistente(const QString &mensaje)
{
    const auto &h = HooksGenemodu();
    if (h.esErrorTablaInexistente) return h.esErrorTablaInexistente(mensaje);
    const QString m = mensaje.toLower();
    return m.contains(QLatin1String("table does not exist"))
        || (m.contains(QLatin1String("el nombre de objeto")) && m.contains(QLatin1String("no es válido")))
        || m.contains(QLatin1String("table unknown"))
        || m.contains(QLatin1String("invalid object name"));
}

bool EsTextoError(const QString &resultado)
{
    return resultado.startsWith(QLatin1String("Error."));
}

} // namespace genemodu

using namespace genemodu;

QString TModuloDatos::EjecutarSentenciaSQL(const QString &SentenciaSQL,
                                           const QString &NombreDatabase, const QString &Opciones)
{
    bool fallida = false;
    return EjecutarSentenciaSQL(SentenciaSQL, NombreDatabase, Opciones, fallida);
}

QString TModuloDatos::EjecutarSentenciaSQL(const QString &SentenciaSQL, const QString &NombreDatabase,
                                           const QString &Opciones, bool &Fallida)
{
    return EjecutarSentenciaSQLConValores(SentenciaSQL, NombreDatabase, Opciones, {}, Fallida);
}

QList<Variant> TModuloDatos::EjecutarSentenciaSQLFila(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                     const QString &Opciones, bool &Fallida)
{
    Fallida = false;
    if (SentenciaSQL.isEmpty()) return {};
    return EjecutarSentenciaSQLFilaConValores(SentenciaSQL, NombreDatabase, Opciones, {}, Fallida);
}

QList<Variant> TModuloDatos::EjecutarSentenciaSQLFila(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                     const QString &Opciones)
{
    bool fallida = false;
    return EjecutarSentenciaSQLFila(SentenciaSQL, NombreDatabase, Opciones, fallida);
}

Variant TModuloDatos::EjecutarSentenciaSQLValor(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                const QString &Opciones, bool &Fallida)
{
    const QList<Variant> fila = EjecutarSentenciaSQLFila(SentenciaSQL, NombreDatabase, Opciones, Fallida);
    return fila.isEmpty() ? Variant() : fila.first();
}

Variant TModuloDatos::EjecutarSentenciaSQLValor(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                const QString &Opciones)
{
    bool fallida = false;
    return EjecutarSentenciaSQLValor(SentenciaSQL, NombreDatabase, Opciones, fallida);
}

namespace {

// The query of a statement run many times: closed and opened again with the same columns, it
// takes its fields back instead of making them again (columns that changed get new ones).
class TConsultaRepetida : public TKRMQuery
{
public:
    TConsultaRepetida() : TKRMQuery(nullptr) {}

    class TConservarCampos
    {
    public:
        explicit TConservarCampos(TConsultaRepetida &Consulta) : m_conservar(&Consulta) {}

    private:
        TKeepDefaultFields m_conservar;
    };
};

} // namespace

struct TSentenciaRepetida::Datos
{
    QString SentenciaSQL, NombreDatabase, Opciones;
    bool silenciosa = false, consulta = false, exec = false;
    // The query's text has its comparisons with NULL rewritten (done at the first run: the
    // rewrite gives the same text again).
    bool nulosReemplazados = false;
    std::unique_ptr<TConsultaRepetida> query;
    std::optional<TConexionSentencia> conexion;
    QString errorPreparacion; // why the query could not be made, reported by each run
    bool preparada = false;

    std::function<void()> alFallar;
    // A one-off statement kept for its text: every value is unset before a run binds its own,
    // and the rows are let go when the run ends, the fields kept for the next run.
    bool guardada = false;
    std::optional<TConsultaRepetida::TConservarCampos> camposGuardados;

    // The statement runs on the kernel connection its database name finds now.
    bool EnSuConexion() const
    {
        if (!preparada || !query || (conexion && conexion->Conexion()) || !query->ConnectionString().isEmpty())
            return false;
        const TADOConnection *actual = query->Connection();
        return actual && ResolverBaseDatos(query.get(), DatabaseQuery(NombreDatabase)).Coincidencia == actual;
    }

    void Guardar()
    {
        guardada = true;
        camposGuardados.emplace(*query);
    }

    // Runs the statement with the values. A query's rows are read by Leer before a kept
    // connection is handed back, and its answer is the result; a failure to run or to read
    // answers the error text with Fallida set.
    QString Correr(const QHash<QString, Variant> &Valores, bool &Fallida, const std::function<QString(TKRMQuery &)> &Leer);

    QString ErrorSentencia(const QString &mensaje, bool &Fallida) const
    {
        Fallida = true;
        if (alFallar) alFallar();
        const QString resultado = kErrorSentencia + mensaje;
        if (!silenciosa) {
            generuti::MostrarMensajeSimple(QStringLiteral("La siguiente sentencia SQL es errónea:\r\n") + SentenciaSQL);
            MensajeErrorSegunSilencio(resultado);
        }
        return resultado;
    }
};

TSentenciaRepetida::TSentenciaRepetida(const QString &SentenciaSQL, const QString &NombreDatabase, const QString &Opciones)
    : d(std::make_unique<Datos>())
{
    d->SentenciaSQL = SentenciaSQL;
    d->NombreDatabase = NombreDatabase;
    d->Opciones = Opciones;
    d->silenciosa = Tiene(Opciones, "Silenciosa");
    const QString primera = Tiene(Opciones, "Query") ? QStringLiteral("Query") : PrimeraPalabra(SentenciaSQL);
    d->consulta = primera == QLatin1String("SELECT") || primera == QLatin1String("WITH")
        || primera == QLatin1String("Query");
    d->exec = primera == QLatin1String("EXEC");
    if (SentenciaSQL.isEmpty()) return;
    const bool xml = Tiene(Opciones, "XML");
    QString texto = SentenciaSQL;
    try {
        d->query = std::make_unique<TConsultaRepetida>();
        d->query->SetDatabaseName(DatabaseQuery(NombreDatabase));
        d->conexion.emplace(*d->query);
        if (xml) texto.replace(u'"', QLatin1String("_DOBLESCOMILLAS_"));
        texto = ComparacionesVaciasAjustadas(texto);
        if (xml) texto.replace(QLatin1String("_DOBLESCOMILLAS_"), QLatin1String("\""));
        d->query->SetSQLText(texto);
        d->preparada = true;
    } catch (const std::exception &e) {
        d->errorPreparacion = ExceptionMessage(e);
    }
}

TSentenciaRepetida::~TSentenciaRepetida()
{
    // The kept connection is handed back before the query that runs on it goes.
    if (d) d->conexion.reset();
}

TADOConnection *TSentenciaRepetida::Conexion() const
{
    if (!d->query || (d->conexion && d->conexion->Conexion())) return nullptr;
    return d->query->Connection();
}

void TSentenciaRepetida::AlFallar(std::function<void()> antesDeAvisar)
{
    d->alFallar = std::move(antesDeAvisar);
}

QString TSentenciaRepetida::Datos::Correr(const QHash<QString, Variant> &Valores, bool &Fallida,
                                         const std::function<QString(TKRMQuery &)> &Leer)
{
    Fallida = false;
    if (SentenciaSQL.isEmpty()) return QString();
    if (!preparada) return ErrorSentencia(errorPreparacion, Fallida);
    TKRMQuery *query = this->query.get();
    const TConsultaRepetida::TConservarCampos conservar(*this->query);
    // What the run leaves on a kept connection is looked at when it ends, as for a statement
    // of its own.
    struct Devolucion
    {
        std::optional<TConexionSentencia> &conexion;
        ~Devolucion()
        {
            if (conexion) conexion->Devolver();
        }
    } devolucion{conexion};
    struct Cierre
    {
        TKRMQuery *query;
        bool cerrar;
        ~Cierre()
        {
            if (!cerrar) return;
            try {
                query->Close();
            } catch (const std::exception &) {
            }
        }
    } cierre{query, guardada};
    try {
        query->Close();
        if (guardada)
            for (int i = 0; i < query->Parameters().Count(); ++i) query->Parameters()[i].Value = Variant();
        for (auto it = Valores.cbegin(); it != Valores.cend(); ++it) query->Parameters().SetValue(it.key(), it.value());
    } catch (const std::exception &e) {
        return ErrorSentencia(ExceptionMessage(e), Fallida);
    }

    auto ejecutar = [&]() {
        if (consulta) {
            if (!nulosReemplazados) {
                query->SetSQLText(ReemplazarNulos(query->SQLText(), Tiene(Opciones, "ForzarNULL")));
                nulosReemplazados = true;
            }
            query->Open();
        } else if (exec) {
            query->Open();
        } else {
            query->ExecSQL();
        }
    };

    try {
        ejecutar();
    } catch (const std::exception &e) {
        const QString mensaje = ExceptionMessage(e);
        bool repetida = false;
        if (!Tiene(Opciones, "No Crear Tabla") && !exec && EsErrorTablaInexistente(mensaje)
            && TModuloDatos::CreacionTablasSentenciaSQL(query->SQLText(), NombreDatabase)) {
            try {
                query->Close();
                ejecutar();
                repetida = true;
            } catch (const std::exception &e2) {
                return ErrorSentencia(ExceptionMessage(e2), Fallida);
            }
        }
        if (!repetida) {
            Fallida = true;
            if (alFallar) alFallar();
            const QString resultado = kErrorEjecucion + mensaje;
            RegistrarFallo(mensaje, query->SQLText());
            if (!silenciosa) {
                MensajeSegunSilencio(resultado);
                generuti::MostrarMensajeSimple(kAvisoSentencia + query->SQLText());
            }
            return resultado;
        }
    }

    if (!consulta && !exec) return QString();
    try {
        return Leer(*query);
    } catch (const std::exception &e) {
        return ErrorSentencia(ExceptionMessage(e), Fallida);
    }
}

QString TSentenciaRepetida::Ejecutar(const QHash<QString, Variant> &Valores, bool &Fallida)
{
    const OpcionesResultado opciones = OpcionesResultado::DeOpciones(d->Opciones);
    return d->Correr(Valores, Fallida, [&](TKRMQuery &q) { return TextoResultado(q, opciones); });
}

QList<Variant> TSentenciaRepetida::EjecutarFila(const QHash<QString, Variant> &Valores, bool &Fallida)
{
    QList<Variant> fila;
    d->Correr(Valores, Fallida, [&](TKRMQuery &q) {
        if (!q.Active()) return QString();
        q.First();
        if (!q.Eof())
            for (const TField *campo : q.Fields()) fila << campo->Value();
        return QString();
    });
    if (Fallida) fila.clear();
    return fila;
}

// The one-off statements of a thread, by database, options and text. A text is kept from its
// second run on, so that texts with their values written in, run once each, neither stay nor
// push the others out. The least recently run goes when there is no room, never one whose run
// has not ended.
struct TSentenciaRepetida::Guardadas
{
    static constexpr qsizetype kGuardadas = 128;
    static constexpr qsizetype kVistas = 4096;

    struct Entrada
    {
        std::unique_ptr<TSentenciaRepetida> sentencia;
        bool enUso = false;
        quint64 uso = 0;
    };

    std::unordered_map<QString, std::unique_ptr<Entrada>> entradas;
    // The texts run once and not kept, by their hash.
    QSet<size_t> vistas;
    quint64 reloj = 0;

    static Guardadas &DelHilo()
    {
        thread_local Guardadas guardadas;
        return guardadas;
    }

    void HacerSitio()
    {
        while (entradas.size() >= kGuardadas) {
            auto vieja = entradas.end();
            for (auto it = entradas.begin(); it != entradas.end(); ++it)
                if (!it->second->enUso && (vieja == entradas.end() || it->second->uso < vieja->second->uso)) vieja = it;
            if (vieja == entradas.end()) return;
            entradas.erase(vieja);
        }
    }

    // Runs `correr` on the statement kept for the text, made (and kept when it can be) if
    // there is none fit for this run, or on one of its own while the kept one is running.
    template <typename Resultado>
    Resultado Correr(const QString &SentenciaSQL, const QString &NombreDatabase, const QString &Opciones,
                     const std::function<Resultado(TSentenciaRepetida &)> &correr)
    {
        QString clave;
        clave.reserve(NombreDatabase.size() + Opciones.size() + SentenciaSQL.size() + 2);
        clave += NombreDatabase;
        clave += QChar(0x1f);
        clave += Opciones;
        clave += QChar(0x1f);
        clave += SentenciaSQL;
        Entrada *entrada = nullptr;
        const auto hallada = entradas.find(clave);
        if (hallada != entradas.end()) {
            if (hallada->second->enUso) {
                TSentenciaRepetida propia(SentenciaSQL, NombreDatabase, Opciones);
                return correr(propia);
            }
            if (hallada->second->sentencia->d->EnSuConexion()) entrada = hallada->second.get();
            else entradas.erase(hallada);
        }
        if (!entrada) {
            const size_t huella = qHash(clave);
            if (!vistas.contains(huella)) {
                if (vistas.size() >= kVistas) vistas.clear();
                vistas.insert(huella);
                TSentenciaRepetida propia(SentenciaSQL, NombreDatabase, Opciones);
                return correr(propia);
            }
            vistas.remove(huella);
            auto nueva = std::make_unique<TSentenciaRepetida>(SentenciaSQL, NombreDatabase, Opciones);
            if (!nueva->d->EnSuConexion()) return correr(*nueva);
            nueva->d->Guardar();
            HacerSitio();
            auto hecha = std::make_unique<Entrada>();
            hecha->sentencia = std::move(nueva);
            entrada = hecha.get();
            entradas.emplace(std::move(clave), std::move(hecha));
        }
        entrada->uso = ++reloj;
        entrada->enUso = true;
        struct Liberar
        {
            Entrada *entrada;
            ~Liberar() { entrada->enUso = false; }
        } liberar{entrada};
        return correr(*entrada->sentencia);
    }
};

QString EjecutarSentenciaSQLConValores(const QString &SentenciaSQL, const QString &NombreDatabase, const QString &Opciones,
                                       const QHash<QString, Variant> &Valores, bool &Fallida)
{
    Fallida = false;
    if (SentenciaSQL.isEmpty()) return QString();
    return TSentenciaRepetida::Guardadas::DelHilo().Correr<QString>(
        SentenciaSQL, NombreDatabase, Opciones, [&](TSentenciaRepetida &s) { return s.Ejecutar(Valores, Fallida); });
}

QList<Variant> EjecutarSentenciaSQLFilaConValores(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                  const QString &Opciones, const QHash<QString, Variant> &Valores,
                                                  bool &Fallida)
{
    Fallida = false;
    if (SentenciaSQL.isEmpty()) return {};
    return TSentenciaRepetida::Guardadas::DelHilo().Correr<QList<Variant>>(
        SentenciaSQL, NombreDatabase, Opciones, [&](TSentenciaRepetida &s) { return s.EjecutarFila(Valores, Fallida); });
}

QString TModuloDatos::EjecutarSentenciaSQLBuffer(const QString &SentenciaSQL, TStringList &Buffer,
                                                 const QString &NombreDatabase,
                                                 const QString &Opciones)
{
    if (!BufferActivado && !Tiene(Opciones, "BufferActivado"))
        return EjecutarSentenciaSQL(SentenciaSQL, NombreDatabase, Opciones);
    while (Buffer.Count() > 20000) Buffer.Delete(0);
    QString clave = NombreDatabase + SentenciaSQL;
    clave.replace(u'=', QLatin1String("$IGUAL$"));
    // Keys compare without regard to case: look the name up by hand, since the list's own
    // look-up follows its case setting. A line holds this key when its separator stands right
    // after the key's length, so that other lines are passed over without copying their names.
    const QChar separador = Buffer.NameValueSeparator();
    const qsizetype largo = clave.size();
    for (int i = 0; i < Buffer.Count(); ++i) {
        const QString &linea = Buffer.Strings(i);
        if (linea.size() <= largo || linea.at(largo) != separador) continue;
        if (QStringView(linea).left(largo).compare(clave, Qt::CaseInsensitive) != 0) continue;
        if (linea.indexOf(separador) != largo) continue;
        QString valor = linea.mid(largo + 1);
        if (valor == QLatin1String("Conjunto_Vacio")) return QString();
        valor.replace(QLatin1String("$CRLF$"), QLatin1String("\r\n"));
        valor.replace(QLatin1String("$IGUAL$"), QLatin1String("="));
        return valor;
    }
    const QString resultado = EjecutarSentenciaSQL(SentenciaSQL, NombreDatabase, Opciones);
    QString guardado = resultado;
    guardado.replace(u'=', QLatin1String("$IGUAL$"));
    guardado.replace(QLatin1String("\r\n"), QLatin1String("$CRLF$"));
    if (guardado.isEmpty()) guardado = QStringLiteral("Conjunto_Vacio");
    Buffer.Add(clave + u'=' + guardado);
    return resultado;
}

QString TModuloDatos::EjecutarSentenciaADOSQL(const QString &SentenciaSQL,
                                              const QString &NombreDatabase,
                                              const QString &Opciones)
{
    return EjecutarSentenciaSQL(SentenciaSQL, NombreDatabase, Opciones);
}

bool TModuloDatos::CreacionTablasSentenciaSQL(const QString &SentenciaSQL,
                                              const QString &NombreDatabase)
{
    const auto &h = HooksGenemodu();
    const QString marca = ObtenerCaracterLibre(SentenciaSQL);
    if (marca.isEmpty()) return false;
    QString texto = SentenciaSQL;
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(u'\n', u' ');
    texto.replace(u'\r', u' ');
    for (const char *palabra : {"DELETE FROM ", "FROM ", "JOIN ", "UPDATE ", " INTO "})
        texto.replace(QLatin1String(palabra), marca);

    bool resultado = true;
    const QStringList piezas = texto.split(marca);
    for (qsizetype i = 1; i < piezas.size(); ++i) {
        QString nombre = piezas[i].trimmed();
        nombre = nombre.left(nombre.indexOf(u' ') < 0 ? nombre.size() : nombre.indexOf(u' '));
        // "INSERT INTO T(a, b)" and "FROM T;" name the table T.
        for (QChar fin : {u'(', u';', u')', u','})
            if (nombre.contains(fin)) nombre = nombre.left(nombre.indexOf(fin));
        if (nombre.isEmpty()) break;
        // The catalogue holds bare names; a statement may write dbo.T or DB.dbo.T.
        const auto existe = [&] {
            return EjecutarSentenciaSQL(QStringLiteral("SELECT T.name FROM SYSOBJECTS T   WHERE T.name = ")
                                            + Entrecomillar(NombreTablaOriginal(nombre)),
                                        NombreDatabase, QStringLiteral("Silenciosa,No Crear Tabla"));
        };
        const QString antes = existe();
        if (EsTextoError(antes)) return false; // cannot tell: create nothing
        if (!antes.isEmpty()) continue;
        if (!h.crearTabla) return false;
        if (h.crearTabla(nombre, u'?' + DatabaseReal(NombreDatabase))) continue;
        // A creation that found the table already there: another workstation made it since it
        // was found missing, and the statement runs on that one.
        const QString despues = existe();
        if (EsTextoError(despues) || despues.isEmpty()) resultado = false;
    }
    return resultado;
}

bool TModuloDatos::EjecutarQuery(TKRMQuery *Query, const QString &Modo)
{
    if (!Query) return false;
    QString modo = Modo;
    QString database;
    try {
        Query->Close();
        database = Query->DatabaseName();
        if (database.startsWith(u'?')) database.remove(0, 1);
        if (database == QLatin1String("DatabaseGeneral") || database.isEmpty()) {
            TKRMDatabase *c = ConexionKernel(database.isEmpty() ? QStringLiteral("Database") : database);
            if (c) database = c->DatabaseName();
        }
        Query->SetDatabaseName(database);
        if (!modo.contains(QLatin1String("Open")) && !modo.contains(QLatin1String("ExecSQL"))) {
            const QString mayus = Query->SQLText().trimmed().toUpper();
            const bool abrir = mayus.startsWith(QLatin1String("SELECT")) || mayus.startsWith(QLatin1String("(SELECT"))
                || mayus.startsWith(QLatin1String("WITH")) || mayus.startsWith(QLatin1String("(WITH"));
            modo += abrir ? QStringLiteral(",Open") : QStringLiteral(",ExecSQL");
        }
    } catch (const std::exception &e) {
        if (!modo.contains(QLatin1String("Silencio"))) MensajeSegunSilencio(kAvisoQuery + ExceptionMessage(e));
        return false;
    }
    const bool abrir = modo.contains(QLatin1String("Open"));
    auto ejecutar = [&]() {
        if (abrir) {
            QString texto = ReemplazarNulos(Query->SQLText(), false);
            texto.replace(QLatin1String("='NULL'"), QLatin1String(" IS NULL "));
            texto.replace(QLatin1String("= 'NULL'"), QLatin1String(" IS NULL "));
            // Setting the text parses the parameters anew: the ones given keep theirs unless
            // the text changed.
            if (texto != Query->SQLText()) Query->SetSQLText(texto);
            Query->Open();
        } else {
            Query->ExecSQL();
        }
    };
    const bool temporal = abrir && modo.contains(QLatin1String("Temporal"));
    try {
        ejecutar();
        return !temporal || CopiarQueryATemporal(Query);
    } catch (const std::exception &e) {
        const QString mensaje = ExceptionMessage(e);
        if (EsErrorTablaInexistente(mensaje)
            && CreacionTablasSentenciaSQL(Query->SQLText(), database)) {
            Query->Close();
            ejecutar(); // an error of this second run reaches the caller
            return !temporal || CopiarQueryATemporal(Query);
        }
        RegistrarFallo(mensaje, Query->SQLText());
        if (!modo.contains(QLatin1String("Silencio"))) {
            MensajeSegunSilencio(kAvisoQuery + mensaje);
            generuti::MostrarMensajeSimple(kAvisoSentencia + Query->SQLText());
        }
        MarcarErrorEnTransaccion();
        return false;
    }
}

bool TModuloDatos::EjecutarQuery(TADOQuery *Query, const QString &Modo)
{
    if (!Query) return false;
    QString modo = Modo;
    // Each further run goes without time limit; the E_FAIL answer is retried a few times only.
    for (int intento = 0; intento <= kReintentosEFail; ++intento) {
        try {
            Query->Close();
            if (Query->ConnectionString().startsWith(u'?'))
                Query->SetConnectionString(Query->ConnectionString().mid(1));
            if (!Query->Connection() && Query->ConnectionString().isEmpty()) {
                TKRMDatabase *c = ConexionKernel(QStringLiteral("Database"));
                if (c) Query->SetConnection(c);
            }
            if (!modo.contains(QLatin1String("Open")) && !modo.contains(QLatin1String("ExecSQL"))) {
                const QString primera = PrimeraPalabra(Query->SQLText()).toUpper();
                modo += primera == QLatin1String("SELECT") || primera == QLatin1String("(SELECT")
                    ? QStringLiteral(",Open") : QStringLiteral(",ExecSQL");
            }
            bool ok = false;
            const int limite = ValorOpcion(modo, QStringLiteral("TimeOut=")).toInt(&ok);
            Query->SetCommandTimeout(ok ? limite : 0);
        } catch (const std::exception &e) {
            if (!modo.contains(QLatin1String("Silencio"))) MensajeSegunSilencio(kAvisoQuery + ExceptionMessage(e));
            return false;
        }
        try {
            if (modo.contains(QLatin1String("Open"))) Query->Open();
            else Query->ExecSQL();
            return true;
        } catch (const std::exception &e) {
            const QString mensaje = ExceptionMessage(e);
            const QString limite = ValorOpcion(modo, QStringLiteral("TimeOut="));
            // The tables are looked for and created in the query's own database.
            const QString database = Query->Connection() ? Query->Connection()->DatabaseName()
                                                         : TConnectionString(Query->ConnectionString()).Value(QStringLiteral("Initial Catalog"));
            if (EsErrorTablaInexistente(mensaje)
                && CreacionTablasSentenciaSQL(Query->SQLText(), database)) {
                Query->Close();
                if (modo.contains(QLatin1String("Open"))) Query->Open();
                else Query->ExecSQL();
                return true;
            }
            if (mensaje.toLower().contains(QLatin1String("tiempo de espera"))
                && modo.contains(QLatin1String("TimeOut="))) {
                if (modo.contains(QLatin1String("Silencio"))) return false;
                QString respuesta;
                ConfirmacionSegunSilencio(QStringLiteral("El tiempo de espera para la consulta se ha agotado. "
                                                         "¿Desea continuar en cualquier caso con el proceso?. "
                                                         "Puede llevar un tiempo."),
                                          QStringLiteral("NO"), respuesta);
                if (respuesta != QLatin1String("SI")) return false;
                CursorEspera cursor;
                modo.replace(QStringLiteral("TimeOut=") + limite, QStringLiteral("TimeOut=0"));
                return EjecutarQuery(Query, modo);
            }
            if ((mensaje.contains(QLatin1String("E_FAIL")) || mensaje.contains(QLatin1String("Error no especificado")))
                && intento < kReintentosEFail) {
                CursorEspera cursor;
                if (modo.contains(QLatin1String("TimeOut=")))
                    modo.replace(QStringLiteral("TimeOut=") + limite, QStringLiteral("TimeOut=0"));
                continue;
            }
            if (!modo.contains(QLatin1String("Silencio"))) {
                MensajeSegunSilencio(kAvisoQuery + mensaje);
                generuti::MostrarMensajeSimple(kAvisoSentencia + Query->SQLText());
            }
            MarcarErrorEnTransaccion();
            return false;
        }
    }
    return false;
}

