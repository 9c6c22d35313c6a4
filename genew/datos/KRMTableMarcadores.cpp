// TKRMTable: the platform data set's bookmarks (record ids) across window loads. A bookmark
// handed out through TDataSet (a grid's selected rows, say) keeps naming the same row after
// First, Last, block moves, searches and refreshes: when it is handed out the table remembers
// the row's identity with its id, and every window read later gives that row the same id
// again. A bookmark of a row that is not in the loaded window is reached by a key search,
// which reads the window holding it. A row is recognised by its index key values and, where
// the index is not unique, by its primary key too; for each remembered id the table keeps the
// key values (to search for the row) followed by that identity.
//
// Only rows whose bookmarks were handed out are remembered: walking through the table keeps
// nothing of the rows it passed, and while no bookmark is held a new window costs nothing
// here. The ids are remembered while the table, its index and its range and filters stay the
// same, and forgotten when the table is closed; a row deleted through the table loses its id.
#include "genew/datos/KRMTable.h"

#include "platform/db/Field.h"

namespace {

const QString kSeparadorClave = QStringLiteral("\r\n");

// What tells a row from the others: its key values and, for an index that is not unique, the
// base table's primary key (rows of one index key then keep ids of their own).
QString Identidad(const QStringList &clave, const TFieldDefs &definiciones, const TRecord &registro)
{
    QString texto = clave.join(kSeparadorClave);
    for (int i = 0; i < definiciones.Count(); ++i)
        if (definiciones[i].IsKey) texto += QLatin1Char('\x1f') + registro.Values.value(i).debugText();
    return texto;
}

} // namespace

QList<const TField *> TKRMTable::CamposClave() const
{
    QList<const TField *> campos;
    campos.reserve(NombresCamposIndice.size());
    for (const QString &c : NombresCamposIndice) campos << FindField(c);
    return campos;
}

// The key values as ValoresClave reads them, of any row held.
QStringList TKRMTable::ClaveDeRegistro(const TRecord &registro, const QList<const TField *> &campos) const
{
    QStringList clave;
    clave.reserve(campos.size());
    for (const TField *f : campos) clave << (f ? f->AsStringOf(RecordFieldValue(registro, f)) : QString());
    return clave;
}

QString TKRMTable::CondicionIds() const
{
    return fTableName + QLatin1Char('\x1f') + NombresCamposIndice.join(u';') + QLatin1Char('\x1f')
        + CalculaRangoFiltro();
}

void TKRMTable::ConservarIdsVentana()
{
    if (fClavePorId.isEmpty()) return;
    if (NombresCamposIndice.isEmpty() || CondicionIds() != fCondicionIds) {
        OlvidarIds();
        return;
    }
    const QList<const TField *> campos = CamposClave();
    QList<qint64> ids;
    ids.reserve(qsizetype(Records().size()));
    bool recordadas = false;
    for (const auto &registro : Records()) {
        const qint64 id = fIdPorClave.value(Identidad(ClaveDeRegistro(*registro, campos), FieldDefs(), *registro), 0);
        recordadas = recordadas || id != 0;
        // A row not remembered keeps the id it has, unless that id names a remembered row.
        ids << (id != 0 || fClavePorId.contains(registro->Id) ? id : registro->Id);
    }
    if (recordadas) ReassignRecordIds(ids);
}

void TKRMTable::Recordar(const TRecord &registro) const
{
    const QStringList clave = ClaveDeRegistro(registro, CamposClave());
    const QString texto = Identidad(clave, FieldDefs(), registro);
    if (!fIdPorClave.contains(texto)) fIdPorClave.insert(texto, registro.Id);
    fClavePorId.insert(registro.Id, clave + QStringList{texto});
}

void TKRMTable::BookmarkTaken(const TRecord &registro) const
{
    if (NombresCamposIndice.isEmpty() || fClavePorId.contains(registro.Id)) return;
    const QString condicion = CondicionIds();
    if (condicion != fCondicionIds) {
        OlvidarIds();
        fCondicionIds = condicion;
    }
    Recordar(registro);
}

void TKRMTable::RecordarIdActual()
{
    // A remembered row whose key was just posted is remembered by its new key.
    const TRecord *registro = CurrentRecord();
    if (!registro || !fClavePorId.contains(registro->Id)) return;
    OlvidarId(registro->Id);
    Recordar(*registro);
}

void TKRMTable::OlvidarId(qint64 id)
{
    const auto it = fClavePorId.constFind(id);
    if (it == fClavePorId.constEnd()) return;
    const QString texto = it.value().last();
    if (fIdPorClave.value(texto, 0) == id) fIdPorClave.remove(texto);
    fClavePorId.remove(id);
}

void TKRMTable::OlvidarIds() const
{
    fIdPorClave.clear();
    fClavePorId.clear();
    fCondicionIds.clear();
}

void TKRMTable::FieldsBound()
{
    TADOQuery::FieldsBound();
    ConservarIdsVentana();
}

void TKRMTable::RowsReloaded()
{
    TADOQuery::RowsReloaded();
    ConservarIdsVentana();
}

bool TKRMTable::InternalBookmarkValid(qint64 id) const
{
    return fActive && !fEliminando && fClavePorId.contains(id);
}

bool TKRMTable::InternalGotoBookmark(qint64 id)
{
    if (!fActive || fEliminando) return false;
    const auto it = fClavePorId.constFind(id);
    if (it == fClavePorId.constEnd()) return false;
    // the key values, without the row's identity that follows them
    QList<Variant> clave;
    for (qsizetype i = 0; i + 1 < it.value().size(); ++i) clave << Variant(it.value()[i]);
    return FindKey(clave);
}
