// The result text of a statement's rows: the contract every caller splits with the shared text
// routines.
#include "genew/modulo/GenemoduInterno.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace genemodu {

// Options are found anywhere in the text. A value runs up to the next comma, so
// "DelimitadorStd=;,FieldNamesON" sets ";" and asks for the header, and a delimiter cannot itself
// contain a comma. An empty value keeps the default.
OpcionesResultado OpcionesResultado::DeOpciones(const QString &opciones)
{
    OpcionesResultado r;
    if (opciones.contains(QLatin1String("DelimitadorStd="))) {
        const QString d = ValorOpcion(opciones, QStringLiteral("DelimitadorStd="));
        if (!d.isEmpty()) r.delimitador = d;
    }
    if (opciones.contains(QLatin1String("DelimitadorCRLFMemo="))) {
        const QString m = ValorOpcion(opciones, QStringLiteral("DelimitadorCRLFMemo="));
        if (!m.isEmpty()) r.reemplazoMemo = m;
    }
    r.nombresCampos = opciones.contains(QLatin1String("FieldNamesON"));
    r.sinRowguid = opciones.contains(QLatin1String("rowguidOFF"));
    r.formatoINI = opciones.contains(QLatin1String("FormatoINI"));
    r.puntoDecimal = opciones.contains(QLatin1String("PuntoDecimal"));
    r.conUltimoCRLF = opciones.contains(QLatin1String("NoEliminarUltimoCRLF"));
    return r;
}

namespace {

bool EsMemo(const TField *f)
{
    switch (f->DataType()) {
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftFmtMemo:
        return true;
    default:
        return false;
    }
}

bool EsReal(const TField *f)
{
    switch (f->DataType()) {
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return true;
    default:
        return false;
    }
}

bool EsRowguid(const TField *f)
{
    return f->FieldName() == QLatin1String("rowguid");
}

QString Celda(const TField *f, const OpcionesResultado &o)
{
    // The cell is emptied but not removed, so the columns after it keep their positions when the
    // rowguid was not left out.
    if (EsRowguid(f)) return QString();
    if (EsMemo(f)) {
        QString texto;
        try {
            texto = f->AsString();
        } catch (...) {
            // A memo that cannot be read gives an empty cell, and the rest of the rows still come
            // out.
            return QString();
        }
        // The pair must go first: with "#" as replacement "a\r\nb" gives "a#b", while replacing
        // the single characters first would give "a##b".
        texto.replace(QLatin1String("\r\n"), o.reemplazoMemo);
        texto.replace(u'\n', o.reemplazoMemo);
        texto.replace(u'\r', o.reemplazoMemo);
        return texto;
    }
    QString texto = f->AsString();
    // Turns "1,5" into "1.5"; commas in text fields are left alone.
    if (o.puntoDecimal && EsReal(f)) texto.replace(u',', u'.');
    return texto;
}

} // namespace

// Walks the dataset from its first row and leaves it at the end, so a caller that needs the
// current row must move back to it.
QString TextoResultado(TDataSet &datos, const OpcionesResultado &o)
{
    const QList<TField *> &campos = datos.Fields();
    const qsizetype n = campos.size();
    QString resultado;
    if (!datos.Active() || n == 0) return resultado;
    datos.First();
    // No rows means an empty text even when the field names were asked for, so empty always reads
    // as "nothing found".
    if (datos.Eof()) return resultado;

    if (o.nombresCampos) {
        QString linea;
        for (qsizetype i = 0; i < n; ++i) {
            if (o.sinRowguid && EsRowguid(campos[i])) continue;
            linea += campos[i]->FieldName();
            if (i != n - 1) linea += o.delimitador;
        }
        resultado += linea + QStringLiteral("\r\n");
    }
    while (!datos.Eof()) {
        QString linea;
        // Tested before the single-column case, so one column also comes out as "name=value".
        if (o.formatoINI) {
            QStringList pares;
            for (const TField *f : campos) {
                if (o.sinRowguid && EsRowguid(f)) continue;
                pares << f->FieldName() + u'=' + Celda(f, o);
            }
            linea = pares.join(QStringLiteral("·"));
        } else if (n == 1) {
            // A lone column bypasses Celda: its line breaks and decimal comma stay as they are,
            // and a lone rowguid keeps its value.
            linea = campos[0]->AsString();
        } else {
            for (qsizetype i = 0; i < n; ++i) {
                if (o.sinRowguid && EsRowguid(campos[i])) continue;
                linea += Celda(campos[i], o);
                if (i != n - 1) linea += o.delimitador;
            }
        }
        resultado += linea + QStringLiteral("\r\n");
        datos.Next();
    }
    // At least one row was written by now, so the two characters removed are the closing "\r\n".
    if (!o.conUltimoCRLF) resultado.chop(2);
    return resultado;
}

} // namespace genemodu
