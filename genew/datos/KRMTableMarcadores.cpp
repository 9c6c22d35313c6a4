// TKRMTable: the platform data set's bookmarks (record ids) across window loads. Every window
// the table reads gives each row the id that row had in an earlier window, recognised by its
// key values, so a bookmark taken through TDataSet (a grid's selected rows, say) keeps naming
// the same row after First, Last, block moves, searches and refreshes. A bookmark of a row that
// is not in the loaded window is reached by a key search, which reads the window holding it.
// A row is recognised by its index key values and, where the index is not unique, by its
// primary key too; for each id the table keeps the key values (to search for the row) followed
// by that identity. The ids are remembered while the table, its index and its range and
// filters stay the same, and forgotten when the table is closed; a row deleted through the
// table loses its id.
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

void TKRMTable::ConservarIdsVentana()
{
    if (NombresCamposIndice.isEmpty()) return;
    const QString condicion = fTableName + QLatin1Char('\x1f') + NombresCamposIndice.join(u';')
                              + QLatin1Char('\x1f') + CalculaRangoFiltro();
    if (condicion != fCondicionIds) {
        OlvidarIds();
        fCondicionIds = condicion;
    }
    const QList<const TField *> campos = CamposClave();
    QList<QStringList> claves;
    QList<qint64> ids;
    claves.reserve(qsizetype(Records().size()));
    ids.reserve(qsizetype(Records().size()));
    QStringList identidades;
    identidades.reserve(qsizetype(Records().size()));
    for (const auto &registro : Records()) {
        claves << ClaveDeRegistro(*registro, campos);
        identidades << Identidad(claves.last(), FieldDefs(), *registro);
        ids << fIdPorClave.value(identidades.last(), 0);
    }
    // Rows seen for the first time get new ids.
    ReassignRecordIds(ids);
    for (qsizetype i = 0; i < claves.size(); ++i) {
        const qint64 id = Records()[size_t(i)]->Id;
        const QString &texto = identidades[i];
        if (!fIdPorClave.contains(texto)) fIdPorClave.insert(texto, id);
        if (!fClavePorId.contains(id)) fClavePorId.insert(id, claves[i] << texto);
    }
}

void TKRMTable::RecordarIdActual()
{
    const TRecord *registro = CurrentRecord();
    if (!registro || NombresCamposIndice.isEmpty()) return;
    OlvidarId(registro->Id);
    const QStringList clave = ClaveDeRegistro(*registro, CamposClave());
    const QString texto = Identidad(clave, FieldDefs(), *registro);
    if (!fIdPorClave.contains(texto)) fIdPorClave.insert(texto, registro->Id);
    fClavePorId.insert(registro->Id, clave + QStringList{texto});
}

void TKRMTable::OlvidarId(qint64 id)
{
    const auto it = fClavePorId.constFind(id);
    if (it == fClavePorId.constEnd()) return;
    const QString texto = it.value().last();
    if (fIdPorClave.value(texto, 0) == id) fIdPorClave.remove(texto);
    fClavePorId.remove(id);
}

void TKRMTable::OlvidarIds()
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
