// TKRMTable: the SQL filters of the window statements (Filter, FiltroWHERE, FiltroUsuario) and
// the row-by-row filters (the form's record-filter handler and FiltroCalculado, a small
// language of "field operator value" conditions joined by " AND " or " OR ").
#include "genew/datos/KRMTable.h"

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

namespace {

const QStringList kOperadores{QStringLiteral(">="), QStringLiteral("<="), QStringLiteral(">"),
                              QStringLiteral("<"), QStringLiteral("="), QStringLiteral("<>")};

struct Condiciones
{
    bool ConAnd = false;
    QStringList Lista;
};

Condiciones Partir(const QString &texto)
{
    Condiciones c;
    c.ConAnd = texto.contains(QLatin1String(" AND "));
    c.Lista = texto.split(c.ConAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    return c;
}

bool Cumple(const QString &op, int comparacion)
{
    if (op == QLatin1String(">=")) return comparacion >= 0;
    if (op == QLatin1String("<=")) return comparacion <= 0;
    if (op == QLatin1String(">")) return comparacion > 0;
    if (op == QLatin1String("<")) return comparacion < 0;
    if (op == QLatin1String("=")) return comparacion == 0;
    return comparacion != 0; // "<>"
}

template <typename T>
int Comparar(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

QString SinComillas(const QString &valor)
{
    QString v = valor;
    v.remove(u'\'');
    return v;
}

} // namespace

// ---------------------------------------------------------------- writers

void TKRMTable::SetFilter(const QString &text)
{
    if (fActive && TDataSet::Filtered()) {
        const QString filtro = fFilter, usuario = fFiltroUsuario;
        CambiarConNuevaVentana(
            [&] {
                fFilter = text;
                if (text.isEmpty()) fFiltroUsuario.clear();
            },
            [&] {
                fFilter = filtro;
                fFiltroUsuario = usuario;
            });
        return;
    }
    fFilter = text;
    if (text.isEmpty()) fFiltroUsuario.clear();
}

void TKRMTable::SetFiltered(bool on)
{
    if (on == TDataSet::Filtered()) return;
    if (fActive) {
        CambiarConNuevaVentana([&] { TDataSet::SetFiltered(on); }, [&] { TDataSet::SetFiltered(!on); });
        return;
    }
    TDataSet::SetFiltered(on);
}

void TKRMTable::SetFiltroWHERE(const QString &text)
{
    const QString anterior = fFiltroWHERE;
    if (fActive && TDataSet::Filtered())
        CambiarConNuevaVentana([&] { fFiltroWHERE = text; }, [&] { fFiltroWHERE = anterior; });
    else
        fFiltroWHERE = text;
}

void TKRMTable::SetFiltroUsuario(const QString &text)
{
    const QString anterior = fFiltroUsuario;
    if (fActive && TDataSet::Filtered())
        CambiarConNuevaVentana([&] { fFiltroUsuario = text; }, [&] { fFiltroUsuario = anterior; });
    else
        fFiltroUsuario = text;
}

void TKRMTable::SetFiltroCalculado(const QString &text)
{
    ComprobarFiltroCalculado(text);
    const QString anterior = fFiltroCalculado;
    if (fActive && TDataSet::Filtered())
        CambiarConNuevaVentana([&] { fFiltroCalculado = text; }, [&] { fFiltroCalculado = anterior; });
    else
        fFiltroCalculado = text;
}

void TKRMTable::SetOnFilterRecord(const TFilterRecordEvent &handler)
{
    FExtOnFilterRecord = handler;
    TDataSet::SetOnFilterRecord([this](TDataSet *ds, bool &accept) { FiltrarRegistro(ds, accept); });
}

// A condition without its three words, or on a field the open table does not have, cannot be
// evaluated: it is refused before it replaces the filter in force.
void TKRMTable::ComprobarFiltroCalculado(const QString &texto) const
{
    if (texto.trimmed().isEmpty()) return;
    for (const QString &parte : Partir(texto).Lista) {
        const QString condicion = parte.trimmed();
        const QString campo = ObtenerToken(0, condicion, QStringLiteral(" "));
        const QString op = ObtenerToken(1, condicion, QStringLiteral(" "));
        const QString valor = ObtenerToken(2, condicion, QStringLiteral(" "));
        if (campo.isEmpty() || op.isEmpty() || valor.isEmpty())
            DatabaseError(QStringLiteral("Condición incompleta en FiltroCalculado de %1: \"%2\"")
                              .arg(objectName(), condicion));
        if (TDataSet::Active() && !FindField(campo))
            DatabaseError(QStringLiteral("FiltroCalculado de %1: el campo %2 no existe").arg(objectName(), campo));
    }
}

// ---------------------------------------------------------------- row filters

void TKRMTable::FiltrarRegistro(TDataSet *dataSet, bool &accept)
{
    accept = true;
    if (FExtOnFilterRecord) FExtOnFilterRecord(dataSet, accept);
    if (accept && !fFiltroCalculado.isEmpty()) EvaluarFiltroCalculado(accept);
}

void TKRMTable::EvaluarFiltroCalculado(bool &accept)
{
    const Condiciones condiciones = Partir(fFiltroCalculado);
    for (const QString &parte : condiciones.Lista) {
        const QString condicion = parte.trimmed();
        const QString campo = ObtenerToken(0, condicion, QStringLiteral(" "));
        const QString op = ObtenerToken(1, condicion, QStringLiteral(" "));
        const QString valor = ObtenerToken(2, condicion, QStringLiteral(" "));
        const TField *f = FindField(campo);
        if (f && kOperadores.contains(op)) {
            const TFieldType t = f->DataType();
            if (t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftWideString) {
                QString texto = f->AsString();
                texto.replace(u'\'', QStringLiteral("''"));
                accept = Cumple(op, Comparar(QString(u'\'' + texto + u'\''), valor));
            } else if (t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime) {
                accept = Cumple(op, Comparar(f->AsDateTime(), StrToDateTime(SinComillas(valor))));
            } else if (t == TFieldType::ftInteger || t == TFieldType::ftSmallint || t == TFieldType::ftWord
                       || t == TFieldType::ftAutoInc) {
                accept = Cumple(op, Comparar(f->AsInteger(), StrToIntDef(SinComillas(valor), 0)));
            } else if (t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD
                       || t == TFieldType::ftFMTBcd) {
                accept = Cumple(op, Comparar(f->AsFloat(), StrToFloatDef(SinComillas(valor), 0)));
            }
        }
        if (condiciones.ConAnd && !accept) break;
        if (!condiciones.ConAnd && accept) break;
    }
}
