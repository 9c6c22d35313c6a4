// TKRMTable: data model, index discovery, key properties, opening, closing, loading windows
// and refreshing.
#include "genew/datos/KRMTable.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/CacheMetadatos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/server/NamedLock.h"
#include "platform/server/Session.h"
#include <QRegularExpression>

#include <algorithm>
#include <list>
#include <optional>

namespace {

// Lines of a CR LF separated text, empty lines left out.
QStringList LineasNoVacias(const QString &texto)
{
    QStringList out;
    for (const QString &l : texto.split(QStringLiteral("\r\n")))
        if (!l.isEmpty()) out << l;
    return out;
}

// Restores a data source's flag when it goes out of scope.
class BanderaTemporal
{
public:
    BanderaTemporal(bool *bandera, bool valor) : m_bandera(bandera)
    {
        if (m_bandera) {
            m_anterior = *m_bandera;
            *m_bandera = valor;
        }
    }
    ~BanderaTemporal()
    {
        if (m_bandera) *m_bandera = m_anterior;
    }
    BanderaTemporal(const BanderaTemporal &) = delete;
    BanderaTemporal &operator=(const BanderaTemporal &) = delete;

private:
    bool *m_bandera;
    bool m_anterior = false;
};

} // namespace

struct TKRMTable::PosicionDetalle
{
    QPointer<TKRMTable> Tabla;
    QString Claves;
};

TKRMTable::TKRMTable(QObject *owner) : TADOQuery(owner, false)
{
    SetParamCheck(false);
    NumRegistrosBloqueInicial = QStringLiteral("50");
    ADOQueryAux = new TADOQuery(this, false);
    ADOQueryAux->SetParamCheck(false);
    TDataSet::SetOnFilterRecord([this](TDataSet *ds, bool &accept) { FiltrarRegistro(ds, accept); });
}

TKRMTable::~TKRMTable() = default;

// ---------------------------------------------------------------- connection

void TKRMTable::SetDatabaseName(const QString &name)
{
    fDatabaseName = name;
    try {
        ResolverConexion();
    } catch (const std::exception &e) {
        MostrarErrorDatabaseName(QStringLiteral("TKRMTable"), objectName(), ExceptionMessage(e));
    }
}

void TKRMTable::ResolverConexion()
{
    const ResultadoResolucion r = ResolverBaseDatos(this, fDatabaseName);
    // A table shares the matching connection, else the candidate (the company connection for
    // a catalog no kernel connection carries); only without either it builds its own.
    TKRMDatabase *compartida = r.Coincidencia ? r.Coincidencia : r.Candidato;
    if (compartida) {
        if (Connection() != compartida || !ConnectionString().isEmpty()) {
            SetConnectionString(QString());
            SetConnection(compartida);
        }
    } else if (r.Plantilla) {
        SetConnectionString(CadenaConexionCatalogo(r.Plantilla, fDatabaseName));
    } else {
        return;
    }
    if (ADOQueryAux) ADOQueryAux->SetConnection(Connection());
}

bool TKRMTable::TieneConexion() const
{
    return Connection() != nullptr;
}

TADOQuery *TKRMTable::Auxiliar()
{
    if (!ADOQueryAux) {
        ADOQueryAux = new TADOQuery(this, false);
        ADOQueryAux->SetParamCheck(false);
    }
    // The auxiliary query always works on the table's own connection object, so that the
    // window it hands over keeps that connection.
    if (ADOQueryAux->Connection() != Connection()) ADOQueryAux->SetConnection(Connection());
    ADOQueryAux->SetLockType(LockType());
    ADOQueryAux->SetCommandTimeout(0);
    return ADOQueryAux;
}

void TKRMTable::Registrar(const QString &sentencia)
{
    if (!fRegistrando) return;
    // A copy without the spare room the statement was written with.
    fRegistro.append(QString(sentencia.constData(), sentencia.size()));
    while (fRegistro.size() > kMaxRegistro) fRegistro.removeFirst();
}

void TKRMTable::AbrirAuxiliar(const QString &sentencia)
{
    TADOQuery *aux = Auxiliar();
    aux->Close();
    aux->SetSQLText(sentencia);
    Registrar(sentencia);
    try {
        aux->Open();
    } catch (...) {
        aux->Close();
        throw;
    }
}

void TKRMTable::CerrarAuxiliar()
{
    if (ADOQueryAux) ADOQueryAux->Close();
}

// A catalogue statement on the table's connection, its answer kept while the schema stays the
// same (CacheMetadatos.h).
QString TKRMTable::EjecutarMetadatos(const QString &sentencia)
{
    TADOConnection *c = Connection();
    if (c && c->Connected()) {
        Registrar(sentencia);
        return RespuestaCatalogo(*c, sentencia, [&] { return EjecutarSQLTexto(sentencia, c, QString()); });
    }
    if (!ConnectionString().isEmpty()) {
        Registrar(sentencia);
        return EjecutarSQLTexto(sentencia, nullptr, ConnectionString());
    }
    return QString();
}

// ---------------------------------------------------------------- indexes and key

namespace {

const QString kConsultaIndicesTabla =
    QStringLiteral("SELECT I.Name, C.Name FROM SYSINDEXES I      JOIN SYSINDEXKEYS K ON I.id = K.id AND "
                   "I.indid = K.indid      JOIN SYSCOLUMNS C ON I.id = C.id AND K.colid = C.colid");
const QString kOrdenIndicesTabla = QStringLiteral(" ORDER BY I.name, K.KeyNo");

// A name without its accents, as the catalogue's collation compares them.
QString SinAcentosIndice(const QString &texto)
{
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}

// The index names the catalogue's LIKE patron + "_%" answers (letter case and accents aside):
// "_" stands for one character, "%" for any run of them.
QRegularExpression PatronIndicesTabla(const QString &patron)
{
    QString re;
    for (const QChar c : SinAcentosIndice(patron)) {
        if (c == u'_') re += u'.';
        else if (c == u'%') re += QStringLiteral(".*");
        else re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re + QStringLiteral("..*")),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// The whole database's index list as one catalogue answer gave it, split once: every table
// opened while the answer stays the same takes its own indexes from these lines, and a table
// asked for again takes the entries it had.
struct IndicesBaseDatos
{
    struct Linea
    {
        QString indice, comparable, columna; // comparable: without accents, case folded
        bool basico = true;                  // no character outside the basic plane
    };
    QString respuesta;
    QList<Linea> lineas;
    QHash<QString, QStringList> porTabla; // the entries of ListaCamposIndices, by table name
};

bool TodoPlanoBasico(const QString &texto)
{
    return std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSurrogate(); });
}

// At most this many tables' entries are kept for one answer.
constexpr qsizetype kMaximoTablasIndices = 4096;

// At most this many databases' answers are kept split, the latest used first.
constexpr qsizetype kMaximoRespuestasIndices = 4;

// The split lines of an answer. A data module opens tables of more than one database (the
// company's and the general one): the answer of each stays split while another is asked for.
IndicesBaseDatos &IndicesDeLaRespuesta(const QString &respuesta)
{
    thread_local std::list<IndicesBaseDatos> guardadas;
    for (auto it = guardadas.begin(); it != guardadas.end(); ++it) {
        const bool mismoTexto = it->respuesta.constData() == respuesta.constData() && it->respuesta.size() == respuesta.size();
        if (!mismoTexto && it->respuesta != respuesta) continue;
        guardadas.splice(guardadas.begin(), guardadas, it);
        // Keeping the caller's text lets its next call match by the text's data alone.
        if (!mismoTexto) guardadas.front().respuesta = respuesta;
        return guardadas.front();
    }
    if (qsizetype(guardadas.size()) >= kMaximoRespuestasIndices) guardadas.pop_back();
    IndicesBaseDatos &indices = guardadas.emplace_front();
    indices.respuesta = respuesta;
    for (const QString &linea : LineasNoVacias(respuesta)) {
        const QString indice = ObtenerToken(0, linea, QStringLiteral("|"));
        const QString comparable = SinAcentosIndice(indice).toCaseFolded();
        indices.lineas.append({indice, comparable, ObtenerToken(1, linea, QStringLiteral("|")), TodoPlanoBasico(comparable)});
    }
    return indices;
}

// The lines of a catalogue answer about one table, split once while the answer stays the same.
QStringList LineasDeRespuesta(const QString &tabla, const QString &respuesta)
{
    struct Lineas
    {
        QString respuesta;
        QStringList lineas;
    };
    thread_local QHash<QString, Lineas> porTabla;
    auto it = porTabla.find(tabla);
    if (it != porTabla.end() && it->respuesta.size() == respuesta.size()
        && (it->respuesta.constData() == respuesta.constData() || it->respuesta == respuesta))
        return it->lineas;
    if (it == porTabla.end()) {
        if (porTabla.size() >= kMaximoTablasIndices) porTabla.clear();
        it = porTabla.insert(tabla, {});
    }
    it->respuesta = respuesta;
    it->lineas = LineasNoVacias(respuesta);
    return it->lineas;
}

// Whether an index name (without accents, case folded) is one the catalogue's LIKE
// table + "_%" answers: the table's name, each "_" of it standing for any one character, and at
// least one character more. Both are without accents and case folded, neither has characters
// outside the basic plane and `tabla` has no "%" (PatronIndicesTabla matches the others).
bool EsIndiceDeTabla(const QString &indice, const QString &tabla)
{
    if (indice.size() <= tabla.size()) return false;
    for (qsizetype i = 0; i < tabla.size(); ++i)
        if (tabla.at(i) != u'_' && tabla.at(i) != indice.at(i)) return false;
    return true;
}

// Index entries "name=column|column…" in the order of the lines.
void AgregarColumnaIndice(QStringList &entradas, QString &anterior, const QString &indice, const QString &columna)
{
    if (entradas.isEmpty() || indice != anterior) {
        entradas.append(indice + u'=' + columna);
        anterior = indice;
    } else {
        entradas.last() += u'|' + columna;
    }
}

// What the openings of a table on one connection read of its key under one version of the
// schema: its index entries and, per index asked for, the key's columns, their types and
// whether it is unique. Another table of the same name on the connection (the next module's)
// takes them back while the connection reads the same version; a table, column or index
// altered, made or dropped is read again, and nothing is kept or taken inside a transaction.
struct LecturaClave
{
    struct Indice
    {
        QStringList columnas, tipos;
        bool unico = false;
    };
    QPointer<TADOConnection> conexion;
    VersionEsquema version;
    QStringList entradas;
    QHash<QString, Indice> indices;
};

// At most this many tables' readings are kept; past it they start again.
constexpr qsizetype kMaximoLecturasClave = 4096;

using ClaveLectura = std::pair<quintptr, QString>; // the connection and the table's name

QHash<ClaveLectura, LecturaClave> &LecturasClave()
{
    thread_local QHash<ClaveLectura, LecturaClave> lecturas;
    return lecturas;
}

// The reading of `tabla` on `conexion` valid under `version`, or null.
LecturaClave *LecturaVigente(TADOConnection *conexion, const QString &tabla, const VersionEsquema &version)
{
    const auto it = LecturasClave().find(ClaveLectura(quintptr(conexion), tabla));
    if (it == LecturasClave().end() || it->conexion != conexion || !(it->version == version)) return nullptr;
    return &*it;
}

// The openings without rows of the tables on one connection, each kept as a data set with the
// columns the opening's statement gave and no rows, under the version of the schema it ran in:
// another table opening without rows by the same statement (the next module's) takes its
// columns from it instead of running the statement again. A table altered, made or dropped
// since runs it again; nothing is kept or taken inside a transaction. A child of the
// connection, so that they go with it.
class AperturasSinFilas : public QObject
{
public:
    explicit AperturasSinFilas(TADOConnection *conexion) : QObject(conexion) {}

    struct Apertura
    {
        VersionEsquema version;
        TADOQuery *columnas = nullptr; // a child of this object
    };
    QHash<QString, Apertura> aperturas;
};

// At most this many statements' openings are kept a connection; past it they start again.
constexpr qsizetype kMaximoAperturasSinFilas = 256;

AperturasSinFilas &AperturasDe(TADOConnection &conexion)
{
    thread_local QHash<quintptr, QPointer<AperturasSinFilas>> porConexion;
    QPointer<AperturasSinFilas> &aperturas = porConexion[quintptr(&conexion)];
    if (!aperturas || aperturas->parent() != &conexion) aperturas = new AperturasSinFilas(&conexion);
    return *aperturas;
}

// Opens `tabla` (closed, with its statement) without rows: from the opening kept for its
// statement when the schema is the same, else by running the statement, then kept.
void AbrirSinFilasDesdeApertura(TKRMTable &tabla, TADOConnection *conexion)
{
    VersionEsquema version;
    if (!conexion || !VersionEsquemaActual(*conexion, version)) {
        tabla.TDataSet::Open();
        return;
    }
    AperturasSinFilas &aperturas = AperturasDe(*conexion);
    const QString sentencia = tabla.SQLText();
    const auto it = aperturas.aperturas.find(sentencia);
    if (it != aperturas.aperturas.end()) {
        if (it->version == version && it->columnas->Active() && it->columnas->Connection() == conexion) {
            tabla.Clone(it->columnas, tabla.LockType());
            return;
        }
        delete it->columnas;
        aperturas.aperturas.erase(it);
    }
    tabla.TDataSet::Open();
    if (!tabla.TDataSet::Active() || !tabla.IsEmpty()) return;
    if (aperturas.aperturas.size() >= kMaximoAperturasSinFilas) {
        for (const AperturasSinFilas::Apertura &a : std::as_const(aperturas.aperturas)) delete a.columnas;
        aperturas.aperturas.clear();
    }
    auto *columnas = new TADOQuery(&aperturas, false);
    columnas->Clone(&tabla);
    aperturas.aperturas.insert(sentencia, {version, columnas});
}

bool MismasEntradas(const TStringList &lista, const QStringList &entradas)
{
    if (lista.Count() != entradas.size()) return false;
    for (int i = 0; i < lista.Count(); ++i)
        if (lista.Strings(i) != entradas.at(i)) return false;
    return true;
}

} // namespace

void TKRMTable::LeerBloquesPequenos()
{
    NumRegistrosBloqueInicial = QStringLiteral("5");
}

void TKRMTable::AbrirSinFilas()
{
    fAbrirSinFilas = true;
}

void TKRMTable::CargarListaIndices()
{
    ListaCamposIndices.Clear();
    if (fTableName.isEmpty()) return;
    // A table not yet given its database has no catalogue to ask (a module's tables, named
    // before they are opened): its indexes are read when it has one.
    TADOConnection *c = Connection();
    if ((!c || !c->Connected()) && ConnectionString().isEmpty()) return;
    QString nombre = fTableName;
    const int p = nombre.indexOf(QLatin1String("dbo."));
    if (p >= 0) nombre.remove(p, 4);
    // Where the catalogue's answers are kept, the indexes of the whole database are read once
    // and each table takes its own from them; elsewhere (no open connection, or inside a
    // transaction) the catalogue is asked for the table's alone.
    const bool todas = c && c->Connected() && !c->InTransaction();
    VersionEsquema version;
    const bool guardable = todas && !fRegistrando && VersionEsquemaActual(*c, version);
    if (guardable)
        if (const LecturaClave *lectura = LecturaVigente(c, fTableName, version)) {
            ListaCamposIndices.AddStrings(lectura->entradas);
            return;
        }
    const QString resultado = EjecutarMetadatos(
        todas ? kConsultaIndicesTabla + kOrdenIndicesTabla
              : kConsultaIndicesTabla + QStringLiteral(" WHERE I.Name LIKE ") + Entrecomillar(nombre + QStringLiteral("_%"))
                  + kOrdenIndicesTabla);
    QStringList entradas;
    QString anterior;
    if (todas) {
        IndicesBaseDatos &indices = IndicesDeLaRespuesta(resultado);
        if (const auto it = indices.porTabla.constFind(nombre); it != indices.porTabla.cend()) {
            entradas = *it;
        } else {
            const QString tabla = SinAcentosIndice(nombre).toCaseFolded();
            const bool sencillo = !tabla.contains(u'%') && TodoPlanoBasico(tabla);
            std::optional<QRegularExpression> propios;
            for (const IndicesBaseDatos::Linea &l : std::as_const(indices.lineas)) {
                bool propio;
                if (sencillo && l.basico) {
                    propio = EsIndiceDeTabla(l.comparable, tabla);
                } else {
                    if (!propios) propios = PatronIndicesTabla(nombre);
                    propio = propios->match(l.comparable).hasMatch();
                }
                if (propio) AgregarColumnaIndice(entradas, anterior, l.indice, l.columna);
            }
            if (indices.porTabla.size() >= kMaximoTablasIndices) indices.porTabla.clear();
            indices.porTabla.insert(nombre, entradas);
        }
    } else {
        for (const QString &linea : LineasNoVacias(resultado))
            AgregarColumnaIndice(entradas, anterior, ObtenerToken(0, linea, QStringLiteral("|")),
                                 ObtenerToken(1, linea, QStringLiteral("|")));
    }
    for (const QString &e : std::as_const(entradas)) ListaCamposIndices.Add(e);
    if (guardable) {
        QHash<ClaveLectura, LecturaClave> &lecturas = LecturasClave();
        if (lecturas.size() >= kMaximoLecturasClave) lecturas.clear();
        lecturas.insert(ClaveLectura(quintptr(c), fTableName), {c, version, entradas, {}});
    }
}

QStringList TKRMTable::CargarCamposIndice(const QString &tabla, const QString &indice)
{
    const RetencionEsquema retencion(Connection());
    // The key read by an earlier opening of the same table under the same schema, while the
    // index entries are the ones read with it.
    TADOConnection *c = Connection();
    VersionEsquema version;
    LecturaClave *lectura = nullptr;
    if (c && !fRegistrando && tabla == fTableName && VersionEsquemaActual(*c, version))
        lectura = LecturaVigente(c, tabla, version);
    if (ListaCamposIndices.isEmpty()) {
        if (lectura) ListaCamposIndices.AddStrings(lectura->entradas);
        else CargarListaIndices();
    } else if (lectura && !MismasEntradas(ListaCamposIndices, lectura->entradas)) {
        lectura = nullptr;
    }
    if (lectura)
        if (const auto it = lectura->indices.constFind(indice); it != lectura->indices.cend()) {
            TiposCamposIndice = it->tipos;
            fEsIndiceUnico = it->unico;
            return it->columnas;
        }
    QString nombre = indice;
    if (!nombre.contains(u'_'))
        nombre = QuitarPropietario(tabla)
            + (indice.isEmpty() ? QStringLiteral("_Clave1") : QStringLiteral("_") + indice);
    QStringList columnas;
    const int i = ListaCamposIndices.IndexOfName(nombre);
    if (i >= 0)
        for (const QString &c : ListaCamposIndices.ValueFromIndex(i).split(u'|'))
            if (!c.isEmpty()) columnas << c;
    TiposCamposIndice = ObtenerTiposCampos(tabla, columnas);
    CalcularIndiceUnico(tabla, indice, columnas.join(u'|'));
    if (lectura) lectura->indices.insert(indice, {columnas, TiposCamposIndice, fEsIndiceUnico});
    return columnas;
}

QStringList TKRMTable::ObtenerTiposCampos(const QString &tabla, const QStringList &columnas)
{
    if (columnas.isEmpty()) return {};
    const QString nombre = QuitarPropietario(tabla);
    const QStringList lineas = LineasDeRespuesta(
        nombre, EjecutarMetadatos(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns WHERE table_name = ")
                                  + Entrecomillar(nombre)));
    QStringList tipos;
    for (const QString &columna : columnas) {
        // The exact spelling first; column names are case-insensitive on the server, so a key
        // typed in other letters still finds its type.
        QString tipo;
        bool encontrado = false;
        for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            for (const QString &l : lineas)
                if (ObtenerToken(0, l, QStringLiteral("|")).compare(columna, cs) == 0) {
                    tipo = ObtenerToken(1, l, QStringLiteral("|"));
                    encontrado = true;
                    break;
                }
            if (encontrado) break;
        }
        if (encontrado) tipos << tipo;
    }
    return tipos;
}

void TKRMTable::CalcularIndiceUnico(const QString &tabla, const QString &indice, const QString &columnas)
{
    fEsIndiceUnico = false;
    if (indice.contains(QLatin1String("_Clave1"))) {
        fEsIndiceUnico = true;
        return;
    }
    const QString primaria = ListaCamposIndices.Values(QuitarPropietario(tabla) + QStringLiteral("_Clave1"));
    if (primaria.isEmpty()) return;
    fEsIndiceUnico = true;
    const QString clave = u'|' + columnas + u'|';
    for (const QString &c : primaria.split(u'|'))
        if (!clave.contains(u'|' + c + u'|')) {
            fEsIndiceUnico = false;
            return;
        }
}

void TKRMTable::AsegurarClave()
{
    if (NombresCamposIndice.isEmpty())
        NombresCamposIndice = CargarCamposIndice(fTableName, fIndexName);
    else if (TiposCamposIndice.isEmpty())
        TiposCamposIndice = ObtenerTiposCampos(fTableName, NombresCamposIndice);
}

void TKRMTable::SetTableName(const QString &value)
{
    if (value == fTableName) return;
    fTableName = value;
    // The indexes and the key's types are read under one version of the schema.
    const RetencionEsquema retencion(Connection());
    CargarListaIndices();
    SetSQLText(QString());
    SetIndexName(QString());
}

void TKRMTable::SetIndexName(const QString &value)
{
    if (value.isEmpty() && fIndexName.isEmpty() && !fIndexFieldNames.isEmpty()) return;
    fIndexName = value;
    const QStringList anteriores = NombresCamposIndice;
    NombresCamposIndice = CargarCamposIndice(fTableName, fIndexName);
    if (fActive && !SQLText().isEmpty() && anteriores != NombresCamposIndice) {
        if (!fRange.isEmpty()) {
            CancelRange();
        } else {
            CargarVentanaModo(QStringLiteral("first"));
            fBOF = true;
            fEOF = TDataSet::IsEmpty();
        }
    }
}

void TKRMTable::SetIndexFieldNames(const QString &value)
{
    if (value.isEmpty() && fIndexFieldNames.isEmpty() && !fIndexName.isEmpty()) return;
    fIndexFieldNames = value;
    const QStringList anteriores = NombresCamposIndice;
    if (!value.isEmpty()) {
        QString columnas = value;
        columnas.replace(u';', u'|');
        CalcularIndiceUnico(fTableName, QString(), columnas);
        NombresCamposIndice.clear();
        for (const QString &c : value.split(u';'))
            if (!c.isEmpty()) NombresCamposIndice << c;
        // The types of the new key are read now on an active table, at the next open otherwise.
        if (fActive) TiposCamposIndice = ObtenerTiposCampos(fTableName, NombresCamposIndice);
        else TiposCamposIndice.clear();
    } else {
        NombresCamposIndice = CargarCamposIndice(fTableName, fIndexName);
    }
    if (fActive && !SQLText().isEmpty() && anteriores != NombresCamposIndice) {
        CargarVentanaModo(QStringLiteral("first"));
        fBOF = true;
        fEOF = TDataSet::IsEmpty();
    }
}

void TKRMTable::SetDescendingFields(const QString &value)
{
    if (value == fDescendingFields) return;
    fDescendingFields = value;
    if (fActive && !SQLText().isEmpty()) {
        CargarVentanaModo(QStringLiteral("first"));
        fBOF = true;
        fEOF = TDataSet::IsEmpty();
    }
}

// ---------------------------------------------------------------- opening and closing

void TKRMTable::SetActive(bool on)
{
    if (on) {
        fActive = true;
        try {
            Open();
        } catch (...) {
            fActive = TDataSet::Active();
            throw;
        }
    } else {
        fActive = false;
        Close();
    }
}

void TKRMTable::Open()
{
    if (auto *db = qobject_cast<TKRMDatabase *>(Connection())) FormatoFechaValorSQL = db->FormatoFechaSQL;
    if (fEliminando) return;
    SetCommandTimeout(0);
    AsegurarClave();
    QString sinFilas;
    if (SQLText().isEmpty()) {
        SetSQLText(ConstruyeSentenciaSQL(QStringLiteral("first"), {}, fAbrirSinFilas ? QStringLiteral("0") : QString()));
        if (fAbrirSinFilas) sinFilas = SQLText();
    }
    TDataSet *maestro = fMasterSource ? fMasterSource->DataSet() : nullptr;
    if (fMasterSource && maestro && !maestro->Active()) return; // waits for its master
    if (!TDataSet::Active()) {
        Registrar(SQLText());
        if (fAbrirSinFilas && !fRegistrando && !fMasterSource && SQLText() == sinFilas)
            AbrirSinFilasDesdeApertura(*this, Connection());
        else
            TDataSet::Open();
    }
    fActive = true;
    fBOF = true;
    fEOF = TDataSet::IsEmpty();
    RestaurarPropiedadesCampos();
}

void TKRMTable::Close()
{
    if (fEliminando) return;
    GuardarPropiedadesCampos();
    SetSQLText(QString());
    TDataSet::Close();
    OlvidarIds();
    fActive = false;
    fBOF = true;
    fEOF = true;
}

// ---------------------------------------------------------------- windows

void TKRMTable::CargarVentana(TADOQuery *origen)
{
    // A new window is the same table: fields a caller holds stay valid.
    const TKeepDefaultFields mismosCampos(this);
    GuardarPropiedadesCampos();
    Clone(origen);
    RestaurarPropiedadesCampos();
}

void TKRMTable::CargarPrimeraVentana()
{
    const TKeepDefaultFields mismosCampos(this);
    GuardarPropiedadesCampos();
    SetSQLText(ConstruyeSentenciaSQL(QStringLiteral("first"), {}, QString()));
    Open();
}

void TKRMTable::CargarVentanaModo(const QString &modo, const QStringList &valores, const QString &bloque)
{
    CargarVentanaDeModo(modo, valores, bloque, false);
}

bool TKRMTable::CargarVentanaModoConFilas(const QString &modo, const QStringList &valores)
{
    return CargarVentanaDeModo(modo, valores, QString(), true);
}

bool TKRMTable::CargarVentanaDeModo(const QString &modo, const QStringList &valores, const QString &bloque,
                                    bool soloConFilas)
{
    const QString bloqueAnterior = fNumRegistrosBloque;
    const QString sentencia = ConstruyeSentenciaSQL(modo, valores, bloque);
    TADOQuery *aux = Auxiliar();
    aux->Close();
    aux->SetSQLText(sentencia);
    Registrar(sentencia);
    // The window takes the rows of the auxiliary query's statement straight from the server:
    // the same rows, columns and statement as opening the query and cloning it, without
    // building them twice. The query stays closed, as after a window is handed over.
    const TKeepDefaultFields mismosCampos(this);
    GuardarPropiedadesCampos();
    bool cargada = true;
    if (soloConFilas)
        cargada = CloneResultOf(aux, [](const TFieldDefs &, const QList<QList<Variant>> &filas) { return !filas.isEmpty(); });
    else
        CloneResultOf(aux);
    // Without rows the window, and the size of block it was read with, stay as they were.
    if (!cargada) fNumRegistrosBloque = bloqueAnterior;
    RestaurarPropiedadesCampos();
    // A last window ends where the rows end; a window read forwards does when it is shorter
    // than asked for.
    if (cargada
        && (modo == QLatin1String("last")
            || ((modo == QLatin1String("first") || modo == QLatin1String("range") || modo == QLatin1String("next"))
                && !VentanaLlena())))
        fVentanaHastaElFinal = RowsReleased();
    return cargada;
}

bool TKRMTable::VentanaHastaElFinal() const
{
    return fVentanaHastaElFinal != 0 && fVentanaHastaElFinal == RowsReleased();
}

bool TKRMTable::VentanaLlena() const
{
    bool numero = false;
    const int pedidas = fNumRegistrosBloque.toInt(&numero);
    return numero && pedidas > 0 && qsizetype(Records().size()) >= pedidas;
}

void TKRMTable::CambiarConNuevaVentana(const std::function<void()> &aplicar,
                                       const std::function<void()> &deshacer)
{
    aplicar();
    if (!fActive || !TDataSet::Active()) return;
    const QString bloque = fNumRegistrosBloque;
    try {
        AbrirAuxiliar(ConstruyeSentenciaSQL(QStringLiteral("first"), {}, QString()));
    } catch (...) {
        // The new condition does not run: the table keeps its window and its position.
        fNumRegistrosBloque = bloque;
        deshacer();
        throw;
    }
    try {
        CargarVentana(ADOQueryAux);
    } catch (...) {
        CerrarAuxiliar();
        throw;
    }
    CerrarAuxiliar();
    fBOF = true;
    fEOF = TDataSet::IsEmpty();
}

// ---------------------------------------------------------------- field properties

void TKRMTable::GuardarPropiedadesCampos()
{
    if (!TDataSet::Active() || FieldCount() == 0) return;
    const auto describe = [](const PropiedadesCampo &p, const TField *f) {
        return p.Nombre == f->FieldName() && p.Tag == f->Tag() && p.Ancho == f->DisplayWidth()
            && p.SoloLectura == f->ReadOnly();
    };
    // Properties that already say what they would be saved again are kept: a table moving from
    // window to window saves the same properties each time.
    if (PropiedadesTFields.size() == FieldCount() && TablaPropiedades == fTableName) {
        bool iguales = true;
        for (int i = 0; iguales && i < FieldCount(); ++i) iguales = describe(PropiedadesTFields[i], Fields().at(i));
        if (iguales) return;
    }
    QList<PropiedadesCampo> lista;
    lista.reserve(FieldCount());
    for (const TField *f : Fields()) lista.append({f->FieldName(), f->Tag(), f->DisplayWidth(), f->ReadOnly()});
    PropiedadesTFields = std::move(lista);
    TablaPropiedades = fTableName;
}

void TKRMTable::RestaurarPropiedadesCampos()
{
    if (PropiedadesTFields.isEmpty() || TablaPropiedades != fTableName) return;
    for (int i = 0; i < PropiedadesTFields.size(); ++i) {
        const PropiedadesCampo &p = PropiedadesTFields[i];
        // The properties follow the fields' order (GuardarPropiedadesCampos): the field in the
        // same place is the one named, unless the fields changed since.
        TField *f = i < FieldCount() ? Fields().at(i) : nullptr;
        if (!f || f->FieldName() != p.Nombre) f = FindField(p.Nombre);
        if (!f) continue;
        if (p.SoloLectura) f->SetReadOnly(true);
        f->SetTag(p.Tag);
        if (f->DisplayWidth() != p.Ancho) {
            BanderaTemporal bandera(fMyDataSource ? &fMyDataSource->AsignandoDisplayWidth : nullptr, true);
            f->SetDisplayWidth(p.Ancho);
        }
    }
}

// ---------------------------------------------------------------- refreshing

QList<TKRMTable::PosicionDetalle> TKRMTable::GuardarPosicionDetalles() const
{
    QList<PosicionDetalle> out;
    if (!parent() || !fMyDataSource) return out;
    for (QObject *o : parent()->children()) {
        auto *t = qobject_cast<TKRMTable *>(o);
        if (t && t->fActive && t->fMasterSource && t->fMasterSource == fMyDataSource)
            out.append({t, t->ValoresClaveTexto()});
    }
    return out;
}

void TKRMTable::RestaurarPosicionDetalles(const QList<PosicionDetalle> &posiciones)
{
    for (const PosicionDetalle &p : posiciones) {
        if (!p.Tabla || !p.Tabla->fActive) continue;
        try {
            const QString &t = p.Claves;
            p.Tabla->GotoBookmark(QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2));
        } catch (...) {
        }
    }
}

void TKRMTable::Refresh()
{
    if (fEliminando || !fActive || !TDataSet::Active()) return;
    const bool grid = GridVisible();
    if (grid) DisableControls();
    QPointer<TKRMDataSource> origen;
    try {
        // A table that held no row has no place to go back to: it stands on its first row read.
        const bool situada = !TDataSet::IsEmpty();
        const QList<Variant> claves = situada ? ValoresClave() : QList<Variant>();
        QList<PosicionDetalle> detalles;
        if (fMyDataSource && fMyDataSource->DataSet() == this) {
            detalles = GuardarPosicionDetalles();
            origen = fMyDataSource;
            origen->SetDataSet(nullptr);
        }
        Registrar(SQLText());
        Requery();
        if (situada && RecordCount() > 1) {
            try {
                FindKey(claves);
            } catch (...) {
            }
        }
        if (origen) {
            origen->SetDataSet(this);
            origen = nullptr;
            RestaurarPosicionDetalles(detalles);
        }
    } catch (...) {
    }
    if (origen) origen->SetDataSet(this);
    if (grid) EnableControls();
}

bool TKRMTable::RefrescarRegistro()
{
    if (fEliminando || !fActive || !TDataSet::Active() || State() != TDataSetState::dsBrowse) return false;
    const TRecord *actual = CurrentRecord();
    TADOConnection *conexion = Connection();
    const int k = int(NombresCamposIndice.size());
    if (!actual || !conexion || k == 0) return false;
    const QStringList valores = ValoresClaveLista();
    if (valores.size() != k) return false;
    const QStringList literales = LiteralesClave(k, valores);
    QString sentencia = QStringLiteral("SELECT TOP 1 ") + ListaCampos() + QStringLiteral(" FROM ") + fTableName
        + QStringLiteral(" WHERE ");
    for (int i = 0; i < k; ++i) {
        if (i > 0) sentencia += QStringLiteral(" AND ");
        sentencia += NombresCamposIndice[i] + QStringLiteral(" = ") + literales[i];
    }
    const QString W = CalculaRangoFiltro();
    if (!W.isEmpty()) sentencia += QStringLiteral(" AND ") + W;
    Registrar(sentencia);
    server::ResultSet resultado;
    RunOnServer([&] { resultado = conexion->Session().query(sentencia); });
    if (resultado.rows.isEmpty()) return false;
    // The columns answered take the places of the row's fields of the same names.
    TRecord *registro = RecordById(actual->Id);
    if (!registro) return false;
    QList<Variant> nuevos = registro->Values;
    const QList<Variant> &fila = resultado.rows.first();
    const TFieldDefs &definiciones = FieldDefs();
    for (int c = 0; c < resultado.columns.size() && c < fila.size(); ++c) {
        // The columns come in the order the field list names them: the same place is tried first.
        const QString &nombre = resultado.columns[c].name;
        const int col = c < definiciones.Count() && definiciones[c].Name == nombre ? c : definiciones.IndexOf(nombre);
        if (col < 0 || col >= nuevos.size()) return false;
        nuevos[col] = NormalizeValue(col, fila[c]);
    }
    // A row that the calculated filter now leaves out goes as a whole reading would drop it.
    TRecord prueba = *registro;
    prueba.Values = nuevos;
    if (Filtered() && !RecordPassesFilter(prueba)) return false;
    registro->Values = std::move(nuevos);
    // The current buffer reads the row again (its calculated fields too): the view keeps its
    // rows and order. The controls are told; the details stay, the key being the same.
    ReorderView();
    BanderaTemporal bandera(fMyDataSource ? &fMyDataSource->RefrescandoRegistro : nullptr, true);
    DataEvent(TDataEvent::deRecordChange);
    return true;
}
