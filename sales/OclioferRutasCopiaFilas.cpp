// A row copied between tables through the columns both have, and the component articles the
// offer routes create in the article master.
#include "sales/OclioferRutasCopiaFilas.h"

#include "genew/datos/KRMQuery.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

namespace rutasprod {

namespace {

// Builds SQL statements as text from pairs of column name and literal, so that a row read through
// a dataset can be written to another table without parameters. The pieces chain: the target's
// column names come from an empty select, those the source row also holds become pairs, Fijar
// overrides single values, and the list goes to an insert or an update. The statement builders
// join literals as they stand, so a pair added by hand must already be quoted or formatted as SQL.
// A failed statement comes back as false.
QString LiteralCampo(TField *f)
{
    if (f->IsNull()) return QStringLiteral("NULL");
    switch (f->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        return QString::number(f->AsInteger());
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return almacen::LiteralNumero(f->AsFloat());
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return almacen::LiteralFecha(f->AsDateTime());
    default:
        return almacen::Literal(f->AsString());
    }
}

} // namespace

QStringList ColumnasTabla(QObject *Owner, const QString &Tabla)
{
    QStringList columnas;
    // The condition 1 = 0 matches no row, so only the column layout is fetched, however large the
    // table is.
    const std::unique_ptr<TKRMQuery> q = almacen::Abrir(Owner, QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" WHERE 1 = 0"));
    if (!q) return columnas;
    for (TField *f : q->Fields()) columnas << f->FieldName();
    return columnas;
}

Valores ValoresCoincidentes(TDataSet *Origen, const QStringList &Columnas, const QStringList &Excluir)
{
    Valores v;
    for (const QString &c : Columnas) {
        if (Excluir.contains(c, Qt::CaseInsensitive)) continue;
        TField *f = Origen->FindField(c);
        // A column skipped here is missing from the statement, so an insert leaves it to the
        // table's default and an update keeps its present value.
        if (!f || f->FieldKind() != TFieldKind::fkData) continue;
        v << qMakePair(c, LiteralCampo(f));
    }
    return v;
}

void Fijar(Valores &v, const QString &Columna, const QString &Literal)
{
    // Ignoring case keeps one column from being listed twice, which an INSERT would reject: fixing
    // "codigo" replaces the literal of "Codigo" and keeps its place and spelling.
    for (auto &p : v)
        if (p.first.compare(Columna, Qt::CaseInsensitive) == 0) {
            p.second = Literal;
            return;
        }
    v << qMakePair(Columna, Literal);
}

bool Insertar(const QString &Tabla, const Valores &v)
{
    QStringList nombres, literales;
    for (const auto &p : v) {
        nombres << p.first;
        literales << p.second;
    }
    return !almacen::EsFallo(almacen::Ejecutar(QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" (") + nombres.join(QStringLiteral(", "))
                                                   + QStringLiteral(") VALUES (") + literales.join(QStringLiteral(", ")) + u')',
                                               QStringLiteral("Silenciosa")));
}

bool Actualizar(const QString &Tabla, const Valores &v, const QString &Condicion)
{
    QStringList asignaciones;
    for (const auto &p : v) asignaciones << p.first + QStringLiteral(" = ") + p.second;
    // An UPDATE without assignments is not valid SQL; having nothing to set counts as success.
    if (asignaciones.isEmpty()) return true;
    return !almacen::EsFallo(almacen::Ejecutar(QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + asignaciones.join(QStringLiteral(", "))
                                                   + QStringLiteral(" WHERE ") + Condicion,
                                               QStringLiteral("Silenciosa")));
}

bool ExisteArticulo(const QString &Codigo)
{
    return almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM ARTICULO WHERE Codigo = ") + almacen::Literal(Codigo)) > 0;
}

bool CrearArticulo(const QString &Codigo, const QString &Descripcion)
{
    return Insertar(QStringLiteral("ARTICULO"), {qMakePair(QStringLiteral("Codigo"), almacen::Literal(Codigo)),
                                                qMakePair(QStringLiteral("Descripcion"), almacen::Literal(Descripcion))});
}

bool OfertaYLinea(const QString &Documento, int &Oferta, int &Linea)
{
    const QStringList partes = Documento.split(u'/');
    if (partes.size() != 2) return false;
    bool ok1 = false, ok2 = false;
    // Both outputs are written before the result is known: "12/x" gives 12, 0 and false, so test
    // the result first. "12/3/4" has already left above with both untouched.
    Oferta = partes[0].trimmed().toInt(&ok1);
    Linea = partes[1].trimmed().toInt(&ok2);
    return ok1 && ok2;
}

} // namespace rutasprod
