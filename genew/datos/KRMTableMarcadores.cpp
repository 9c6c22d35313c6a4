// TKRMTable: the platform data set's bookmarks (record ids) across window loads. Every window
// the table reads gives each row the id that row had in an earlier window, recognised by its
// key values, so a bookmark taken through TDataSet (a grid's selected rows, say) keeps naming
// the same row after First, Last, block moves, searches and refreshes. A bookmark of a row that
// is not in the loaded window is reached by a key search, which reads the window holding it.
// The ids are remembered while the table, its index and its range and filters stay the same,
// and forgotten when the table is closed; a row deleted through the table loses its id.
#include "genew/datos/KRMTable.h"

#include "platform/db/Field.h"

namespace {

const QString kSeparadorClave = QStringLiteral("\r\n");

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
    for (const auto &registro : Records()) {
        claves << ClaveDeRegistro(*registro, campos);
        ids << fIdPorClave.value(claves.last().join(kSeparadorClave), 0);
    }
    // Rows seen for the first time (and repeats of a key in a non-unique index) get new ids.
    ReassignRecordIds(ids);
    for (qsizetype i = 0; i < claves.size(); ++i) {
        const qint64 id = Records()[size_t(i)]->Id;
        const QString texto = claves[i].join(kSeparadorClave);
        if (!fIdPorClave.contains(texto)) fIdPorClave.insert(texto, id);
        if (!fClavePorId.contains(id)) fClavePorId.insert(id, claves[i]);
    }
}

void TKRMTable::RecordarIdActual()
{
    const TRecord *registro = CurrentRecord();
    if (!registro || NombresCamposIndice.isEmpty()) return;
    OlvidarId(registro->Id);
    const QStringList clave = ClaveDeRegistro(*registro, CamposClave());
    const QString texto = clave.join(kSeparadorClave);
    if (!fIdPorClave.contains(texto)) fIdPorClave.insert(texto, registro->Id);
    fClavePorId.insert(registro->Id, clave);
}

void TKRMTable::OlvidarId(qint64 id)
{
    const auto it = fClavePorId.constFind(id);
    if (it == fClavePorId.constEnd()) return;
    const QString texto = it.value().join(kSeparadorClave);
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
    QList<Variant> clave;
    for (const QString &valor : it.value()) clave << Variant(valor);
    return FindKey(clave);
}
