// TKRMTable: appending, posting without nulls and with the check for rows changed by another
// workstation, deleting while keeping the position, emptying and dropping the table, the
// read-only flag and the table's side of master-detail.
#include "genew/datos/KRMTable.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ADOUpdates.h"
#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/server/Session.h"

#include <limits>
#include <mutex>

namespace {

bool EsTexto(TFieldType t)
{
    return t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftWideString
        || t == TFieldType::ftMemo || t == TFieldType::ftWideMemo || t == TFieldType::ftFmtMemo;
}

bool EsEntero(TFieldType t)
{
    return t == TFieldType::ftInteger || t == TFieldType::ftSmallint || t == TFieldType::ftWord;
}

bool EsReal(TFieldType t)
{
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD
        || t == TFieldType::ftFMTBcd;
}

bool EsFecha(TFieldType t)
{
    return t == TFieldType::ftDateTime || t == TFieldType::ftDate || t == TFieldType::ftTime;
}

// The value a post writes in place of a data column's own: for a null, empty text, 0 or day
// zero by the column's type, and 0 for an infinite real; unassigned when the value stays.
Variant ValorCompletado(TFieldType t, bool nulo, double real)
{
    if (EsTexto(t)) return nulo ? Variant(QString()) : Variant();
    if (EsEntero(t)) return nulo ? Variant(0) : Variant();
    if (EsReal(t)) return nulo || real == std::numeric_limits<double>::infinity() ? Variant(0.0) : Variant();
    if (EsFecha(t)) return nulo ? Variant::fromDateTime(0.0) : Variant();
    return Variant();
}

// How two values of a key column compare where that is certain whatever the collation the
// server orders the column by (case-insensitive, accent-insensitive, binary, a locale's):
// numbers by value; texts (trailing blanks aside) when they are the same text, when one
// begins the other, or when they first differ in two digits, two capitals or two small
// letters after the same characters.
enum class Orden { Menor, Igual, Mayor, Incierto };

int ClaseCaracter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return 1;
    if (u >= u'A' && u <= u'Z') return 2;
    if (u >= u'a' && u <= u'z') return 3;
    return 0;
}

Orden CompararTextosClave(const QString &a, const QString &b)
{
    const auto largo = [](const QString &t) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == u' ') --n;
        return n;
    };
    const qsizetype na = largo(a), nb = largo(b);
    qsizetype i = 0;
    while (i < na && i < nb && a[i] == b[i]) ++i;
    if (i == na && i == nb) return Orden::Igual;
    if (i == na) return Orden::Menor;
    if (i == nb) return Orden::Mayor;
    const int clase = ClaseCaracter(a[i]);
    if (clase == 0 || clase != ClaseCaracter(b[i])) return Orden::Incierto;
    return a[i] < b[i] ? Orden::Menor : Orden::Mayor;
}

Orden CompararValorClave(const Variant &a, const Variant &b)
{
    if (a.isNullOrEmpty() && b.isNullOrEmpty()) return Orden::Igual;
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return Orden::Incierto;
    const auto entero = [](const Variant &v) {
        const VarType t = v.type();
        return t == VarType::Byte || t == VarType::SmallInt || t == VarType::Integer || t == VarType::Int64;
    };
    if (entero(a) && entero(b)) {
        const qint64 x = a.toInt64(), y = b.toInt64();
        return x < y ? Orden::Menor : (x > y ? Orden::Mayor : Orden::Igual);
    }
    if (a.isNumeric() && b.isNumeric()) {
        const int c = CompareNumbers(a, b);
        return c < 0 ? Orden::Menor : (c > 0 ? Orden::Mayor : Orden::Igual);
    }
    if (a.isText() && b.isText()) return CompararTextosClave(a.toString(), b.toString());
    return Orden::Incierto;
}

// The post failed because the row is no longer as it was read: another workstation changed
// or deleted it.
bool EsFilaCambiada(const QString &mensaje)
{
    return mensaje.startsWith(QString::fromUtf8(DbConsts::SRowNotLocated).left(40));
}

} // namespace

void TKRMTable::Loaded(bool designMode)
{
    if (designMode) return;
    FOldOnNewRecord = OnNewRecord;
    OnNewRecord = [this](TDataSet *ds) { TablaNewRecord(ds); };
    FOldAfterDelete = AfterDelete;
    AfterDelete = [this](TDataSet *ds) { TablaAfterDelete(ds); };
}

void TKRMTable::SetReadOnly(bool on)
{
    fReadOnly = on;
    try {
        // A pessimistic table made read-only is pessimistic again when it leaves read-only mode.
        if (on) {
            if (LockType() == TLockType::ltPessimistic) fPesimistaFueraDeLectura = true;
            SetLockType(TLockType::ltReadOnly);
        } else {
            SetLockType(fPesimistaFueraDeLectura ? TLockType::ltPessimistic : TLockType::ltOptimistic);
            fPesimistaFueraDeLectura = false;
        }
        if (ADOQueryAux) ADOQueryAux->SetLockType(LockType());
    } catch (...) {
    }
}

void TKRMTable::Append()
{
    // The new row goes after the last one. When the rows of a window held already reach the
    // table's end (read so and not let go since: the rows this table posted are among them)
    // the table moves to its last row without reading the last window again, while they are
    // fewer than two windows: a table that goes on appending reads the last window again
    // then, so that it holds no more rows than that. A table shown in a grid reads it, so that
    // the rows others added show. (A table held whole moves to its last row without reading.)
    bool numero = false;
    const int bloque = fNumRegistrosBloque.toInt(&numero);
    const bool pocas = numero && qsizetype(Records().size()) < 2 * qsizetype(bloque);
    if (pocas && VentanaHastaElFinal() && !GridVisible()) {
        PublicarEdicion();
        TDataSet::Last();
        fEOF = true;
    } else {
        Last();
    }
    TDataSet::Append();
}

void TKRMTable::CompletarNulos()
{
    for (TField *f : Fields()) {
        if (f->FieldKind() != TFieldKind::fkData) continue;
        try {
            const TFieldType t = f->DataType();
            const bool nulo = f->IsNull();
            const Variant completado = ValorCompletado(t, nulo, EsReal(t) && !nulo ? f->AsFloat() : 0);
            if (!completado.isEmpty()) f->SetValue(completado);
        } catch (...) {
            // a field that refuses the value keeps its own
        }
    }
}

// The INSERT of a set of columns, kept with the names of its parameters and what it was built
// for: the columns assigned, the rows the table held and the catalog.
struct TKRMTable::TInsercionFila
{
    QString Sql;
    QList<std::pair<int, QString>> Parametros;
    QList<bool> Asignados;
    quint64 Lecturas = 0;
    QString Base;
    // The rows it writes, each with the columns in Parametros in turn.
    qsizetype Filas = 1;
    // The columns it was built for.
    QList<TFieldDef> Definiciones;
};

namespace {

// Whether an insert built for the columns Antes writes the same columns of the same table as
// one built for Ahora.
bool MismasColumnasBase(const QList<TFieldDef> &Antes, const QList<TFieldDef> &Ahora)
{
    if (Antes.size() != Ahora.size()) return false;
    for (qsizetype i = 0; i < Ahora.size(); ++i) {
        const TFieldDef &a = Antes.at(i);
        const TFieldDef &b = Ahora[i];
        if (a.BaseColumn != b.BaseColumn || a.BaseTable != b.BaseTable || a.BaseDatabase != b.BaseDatabase
            || a.IsKey != b.IsKey || a.IsIdentity != b.IsIdentity)
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<const TKRMTable::TInsercionFila> TKRMTable::InsercionGuardada(qsizetype Filas, const QList<bool> &Asignados,
                                                                              const QString &Base,
                                                                              const TFieldDefs *Columnas) const
{
    for (const auto &guardada : fInserciones)
        if (guardada->Filas == Filas && guardada->Base == Base && guardada->Asignados == Asignados
            && (guardada->Lecturas == RowsReleased() || (Columnas && MismasColumnasBase(guardada->Definiciones, Columnas->Items()))))
            return guardada;
    return Columnas ? InsercionCompartida(Filas, Asignados, Base, *Columnas) : nullptr;
}

void TKRMTable::GuardarInsercion(TInsercionFila &&Insercion)
{
    // The statement built last comes first; one of the same shape built before it goes.
    constexpr qsizetype kInsercionesGuardadas = 16;
    fInserciones.removeIf([&](const std::shared_ptr<const TInsercionFila> &g) {
        return g->Filas == Insercion.Filas && g->Base == Insercion.Base && g->Asignados == Insercion.Asignados;
    });
    fInserciones.prepend(std::make_shared<const TInsercionFila>(std::move(Insercion)));
    if (fInserciones.size() > kInsercionesGuardadas) fInserciones.removeLast();
    if (!fInserciones.first()->Definiciones.isEmpty()) CompartirInsercion(fInserciones.first());
}

namespace {

std::mutex CerrojoInsercionesCompartidas;

} // namespace

// The statements kept for every table, the last built first: a statement's text is made of its
// table's and columns' names only, which MismasColumnasBase compares.
QList<std::shared_ptr<const TKRMTable::TInsercionFila>> &TKRMTable::InsercionesCompartidas()
{
    static QList<std::shared_ptr<const TInsercionFila>> compartidas;
    return compartidas;
}

std::shared_ptr<const TKRMTable::TInsercionFila> TKRMTable::InsercionCompartida(qsizetype Filas, const QList<bool> &Asignados,
                                                                                const QString &Base, const TFieldDefs &Columnas)
{
    const std::lock_guard cerrojo(CerrojoInsercionesCompartidas);
    auto &compartidas = InsercionesCompartidas();
    for (qsizetype i = 0; i < compartidas.size(); ++i) {
        const auto &g = compartidas.at(i);
        if (g->Filas == Filas && g->Base == Base && g->Asignados == Asignados && MismasColumnasBase(g->Definiciones, Columnas.Items())) {
            // Found again, it comes first.
            std::shared_ptr<const TInsercionFila> hallada = g;
            if (i > 0) compartidas.move(i, 0);
            return hallada;
        }
    }
    return nullptr;
}

void TKRMTable::CompartirInsercion(const std::shared_ptr<const TInsercionFila> &Insercion)
{
    constexpr qsizetype kInsercionesCompartidas = 64;
    const std::lock_guard cerrojo(CerrojoInsercionesCompartidas);
    auto &compartidas = InsercionesCompartidas();
    compartidas.removeIf([&](const std::shared_ptr<const TInsercionFila> &g) {
        return g->Filas == Insercion->Filas && g->Base == Insercion->Base && g->Asignados == Insercion->Asignados
            && MismasColumnasBase(g->Definiciones, Insercion->Definiciones);
    });
    compartidas.prepend(Insercion);
    if (compartidas.size() > kInsercionesCompartidas) compartidas.removeLast();
}

void TKRMTable::ValoresInsercion(const std::function<Variant(const TField *Campo)> &Valor, QList<Variant> &valores,
                                 QList<bool> &asignados)
{
    const int columnas = FieldDefs().Count();
    valores = QList<Variant>(columnas, Variant::null());
    asignados = QList<bool>(columnas, false);
    for (const TField *f : Fields()) {
        if (f->FieldKind() != TFieldKind::fkData) continue;
        const int c = f->FieldNo() - 1;
        if (c < 0 || c >= valores.size()) continue;
        Variant valor = f->ConvertValue(Valor(f));
        asignados[c] = !valor.isNull();
        try {
            const TFieldType t = f->DataType();
            const bool nulo = valor.isNull();
            const Variant completado = ValorCompletado(t, nulo, EsReal(t) && !nulo ? valor.toDouble() : 0);
            if (!completado.isEmpty()) {
                valor = f->ConvertValue(completado);
                asignados[c] = true;
            }
        } catch (...) {
            // a field that refuses the value keeps its own
        }
        valores[c] = std::move(valor);
    }
}

bool TKRMTable::AltaSinManejadores() const
{
    // A new row's own handler (kept by the table once loaded) fills it on an append.
    return !(BeforeInsert || AfterInsert || BeforePost || AfterPost || FOldOnNewRecord || MasterSource());
}

void TKRMTable::InsertarFila(const std::function<Variant(const TField *Campo)> &Valor)
{
    CheckActive();
    TADOConnection *conexion = Connection();
    if (!conexion) DatabaseError(QString::fromUtf8(DbConsts::SMissingConnection));
    const TFieldDefs &columnas = FieldDefs();
    QList<Variant> valores;
    QList<bool> asignados;
    ValoresInsercion(Valor, valores, asignados);
    RunOnServer([&] {
        server::Session &sesion = conexion->Session();
        const QString base = sesion.currentDatabase();
        // The statement of an earlier row with the same columns is bound again, also once the
        // table has read its rows again on the same columns.
        const auto previa = InsercionGuardada(1, asignados, base, &columnas);
        if (previa) {
            QHash<QString, Variant> parametros;
            parametros.reserve(previa->Parametros.size());
            for (const auto &[columna, nombre] : previa->Parametros)
                parametros.insert(nombre, valores[columna].isNullOrEmpty() ? Variant::null() : valores[columna]);
            sesion.execute(previa->Sql, parametros);
            return;
        }
        const TUpdateStatement insercion = TADOUpdateBuilder(columnas, base).Insert(valores, asignados);
        GuardarInsercion(TInsercionFila{insercion.Sql, insercion.ColumnParams, asignados, RowsReleased(), base, 1, columnas.Items()});
        sesion.execute(insercion.Sql, insercion.Params);
    });
}

void TKRMTable::InsertarFilas(qsizetype Filas, const std::function<Variant(qsizetype Fila, const TField *Campo)> &Valor,
                              qsizetype *Escritas)
{
    if (Escritas) *Escritas = 0;
    CheckActive();
    TADOConnection *conexion = Connection();
    if (!conexion) DatabaseError(QString::fromUtf8(DbConsts::SMissingConnection));
    // Every row's values first: a value its field refuses stops the rows before any is written.
    QList<QList<Variant>> valores(Filas);
    QList<QList<bool>> asignados(Filas);
    for (qsizetype i = 0; i < Filas; ++i)
        ValoresInsercion([&](const TField *campo) { return Valor(i, campo); }, valores[i], asignados[i]);
    // Few enough values for the bound-parameter limit of any server.
    constexpr qsizetype kValoresPorSentencia = 4000;
    const TFieldDefs &columnas = FieldDefs();
    for (qsizetype desde = 0; desde < Filas;) {
        // Rows without a column to write go one by one (DEFAULT VALUES).
        const qsizetype escritos = asignados[desde].count(true);
        const qsizetype maximo = escritos == 0 ? 1 : qMax<qsizetype>(1, kValoresPorSentencia / escritos);
        qsizetype hasta = desde + 1;
        while (hasta < Filas && hasta - desde < maximo && asignados[hasta] == asignados[desde]) ++hasta;
        const qsizetype filas = hasta - desde;
        RunOnServer([&] {
            server::Session &sesion = conexion->Session();
            const QString base = sesion.currentDatabase();
            // The statement of earlier rows as many and with the same columns is bound again,
            // also once the table has read its rows again on the same columns.
            const auto previa = InsercionGuardada(filas, asignados[desde], base, &columnas);
            if (previa) {
                const qsizetype porFila = previa->Parametros.size() / filas;
                QHash<QString, Variant> parametros;
                parametros.reserve(previa->Parametros.size());
                for (qsizetype k = 0; k < previa->Parametros.size(); ++k) {
                    const auto &[columna, nombre] = previa->Parametros.at(k);
                    const Variant &v = valores[desde + (porFila > 0 ? k / porFila : 0)][columna];
                    parametros.insert(nombre, v.isNullOrEmpty() ? Variant::null() : v);
                }
                sesion.execute(previa->Sql, parametros);
                return;
            }
            const TUpdateStatement insercion =
                TADOUpdateBuilder(columnas, base).InsertRows(valores.mid(desde, filas), asignados[desde]);
            // The columns as they are now, shared until the table's own change them.
            GuardarInsercion(TInsercionFila{
                insercion.Sql, insercion.ColumnParams, asignados[desde], RowsReleased(), base, filas, columnas.Items()});
            sesion.execute(insercion.Sql, insercion.Params);
        });
        desde = hasta;
        if (Escritas) *Escritas = desde;
    }
}

void TKRMTable::Post()
{
    if (!IsWriteState(State())) {
        TDataSet::Post();
        return;
    }
    // What the data-aware controls still hold goes into the record first, so that a box the
    // user emptied is completed like any other null (an emptied date box stores day zero).
    UpdateRecord();
    CompletarNulos();
    const bool editando = State() == TDataSetState::dsEdit;
    const QList<Variant> claves = ValoresClave();
    const bool hastaElFinal = VentanaHastaElFinal() && fDescendingFields.isEmpty();
    bool mismaClave = editando;
    if (hastaElFinal && editando)
        for (const QString &c : NombresCamposIndice) {
            const TField *f = FindField(c);
            if (!f || CompararValorClave(f->OldValue(), f->Value()) != Orden::Igual) mismaClave = false;
        }
    try {
        TDataSet::Post();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString mensaje = ExceptionMessage(e);
        if (!editando || mensaje == QLatin1String("Operation aborted") || !EsFilaCambiada(mensaje)) throw;
        // Someone else changed or deleted the row since it was read. Their change is not
        // overwritten: the table reads the row as it is now and the error reaches the user,
        // who sees the current values and may edit again.
        const std::exception_ptr primero = std::current_exception();
        const TKeepDefaultFields mismosCampos(this);
        TDataSet::Cancel();
        Close();
        const bool calculo = AutoCalcFields();
        SetAutoCalcFields(false);
        try {
            Open();
            FindKey(claves);
        } catch (...) {
        }
        SetAutoCalcFields(calculo);
        std::rethrow_exception(primero);
    }
    RecordarIdActual();
    // The rows held still reach the table's end in key order after an edit that kept the key,
    // and after a new row that went last with a key after the row before it.
    if (hastaElFinal) fVentanaHastaElFinal = (editando ? mismaClave : NuevaFilaAlFinal()) ? RowsReleased() : 0;
}

bool TKRMTable::NuevaFilaAlFinal() const
{
    const QList<TRecord *> &vista = View();
    const TRecord *nueva = CurrentRecord();
    if (!nueva || vista.isEmpty() || vista.last() != nueva) return false;
    if (vista.size() == 1) return true;
    const TRecord &anterior = *vista[vista.size() - 2];
    for (const QString &c : NombresCamposIndice) {
        const TField *f = FindField(c);
        if (!f) return false;
        switch (CompararValorClave(RecordFieldValue(anterior, f), RecordFieldValue(*nueva, f))) {
        case Orden::Menor:
            return true;
        case Orden::Igual:
            continue;
        default:
            return false;
        }
    }
    return false;
}

void TKRMTable::Delete()
{
    fEliminando = true;
    const QList<Variant> claves = ValoresClave();
    const TRecord *registro = CurrentRecord();
    const qint64 id = registro ? registro->Id : 0;
    try {
        TDataSet::Delete();
    } catch (...) {
        fEliminando = false;
        throw;
    }
    fEliminando = false;
    OlvidarId(id);
    if (fNumRegistrosBloque != QLatin1String("100 PERCENT")) FindNearest(claves);
    if (TDataSet::IsEmpty()) {
        fBOF = true;
        fEOF = true;
    }
}

void TKRMTable::EjecutarSentenciaPropia(const QString &sentencia)
{
    TADOQuery *aux = Auxiliar();
    aux->Close();
    aux->SetSQLText(sentencia);
    Registrar(sentencia);
    try {
        aux->ExecSQL();
    } catch (...) {
        aux->Close();
        throw;
    }
    aux->Close();
}

void TKRMTable::EmptyTable()
{
    EjecutarSentenciaPropia(QStringLiteral("DELETE FROM ") + fTableName);
    if (fActive) {
        Close();
        Open();
    }
}

void TKRMTable::DeleteTable()
{
    EjecutarSentenciaPropia(QStringLiteral("DROP TABLE ") + fTableName);
    if (fActive) Close();
}

// ---------------------------------------------------------------- master-detail, table side

void TKRMTable::SetMasterSource(TDataSource *source)
{
    fMasterSource = source;
    if (!source) {
        CancelRange();
        return;
    }
    TDataSet *maestro = source->DataSet();
    if (!maestro || !maestro->Active()) return;
    const bool desactivar = fActive && GridVisible();
    if (desactivar) maestro->DisableControls();
    try {
        if (auto *ds = qobject_cast<TKRMDataSource *>(source)) ds->actualizarTableDetail(this);
    } catch (...) {
        if (desactivar) maestro->EnableControls();
        throw;
    }
    if (desactivar) maestro->EnableControls();
}

void TKRMTable::TablaNewRecord(TDataSet *)
{
    try {
        CopiarCamposMaestro();
    } catch (...) {
    }
}

void TKRMTable::CopiarCamposMaestro()
{
    if (fMasterSource && fMasterSource->DataSet()) {
        TDataSet *maestro = fMasterSource->DataSet();
        for (int i = 0; i < NombresCamposIndice.size(); ++i) {
            const QString nombre = ObtenerToken(i, fMasterFields, QStringLiteral(";"));
            if (nombre.isEmpty()) break;
            FieldByName(NombresCamposIndice[i])->SetAsString(maestro->FieldByName(nombre)->AsString());
        }
    }
    if (FOldOnNewRecord) FOldOnNewRecord(this);
}

void TKRMTable::TablaAfterDelete(TDataSet *)
{
    try {
        FinEliminacion();
    } catch (...) {
    }
}

void TKRMTable::FinEliminacion()
{
    fEliminando = false;
    if (FOldAfterDelete) FOldAfterDelete(this);
}
