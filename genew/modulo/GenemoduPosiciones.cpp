// Record positions of keyed tables: the position of the last line of a document, key positions
// and position marks that bring a table back to an index, a key span and a record, the index
// change by suffix, and stepping a one-record query through its main table.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"

#include <memory>

using namespace genemodu;

namespace {

// Half a second, in days.
constexpr double kMedioSegundo = 0.5 / 86400.0;

QStringList Items(const QString &texto)
{
    // Empty parts are dropped, so "A;B;" gives two names and an empty text gives none.
    return texto.split(u';', Qt::SkipEmptyParts);
}

// A date-time field counts as a time of day only when its name contains "HORA", in any letter
// case. IrAPosicion relies on this to choose between widening by half a second and completing a
// date with its hours.
bool EsCampoHoraPosicion(const TField *f)
{
    return f->DataType() == TFieldType::ftTime
        || (f->DataType() == TFieldType::ftDateTime && f->FieldName().toUpper().contains(QLatin1String("HORA")));
}

// The value a key position keeps of a field: date-times as date-time values.
Variant ValorClave(const TField *f)
{
    // A null date stays null here instead of being read as a date-time value.
    if (f->DataType() == TFieldType::ftDateTime || f->DataType() == TFieldType::ftDate
        || f->DataType() == TFieldType::ftTime)
        return f->IsNull() ? Variant::null() : Variant::fromDateTime(f->AsDateTime());
    return f->Value();
}

// The current record's values of the fields, each by the time rule and followed by ";".
QString ValoresCampos(TDataSet *tabla, const QStringList &campos)
{
    QString texto;
    for (const QString &campo : campos) {
        const TField *f = tabla->FindField(campo);
        // A missing field still writes its ";", so the values after it keep their element numbers.
        // With the second of three fields missing the text is "x;;z;".
        texto += (f ? TextoPosicion(f) : QString()) + u';';
    }
    return texto;
}

QList<TVarRec> Textos(const QStringList &valores)
{
    QList<TVarRec> r;
    for (const QString &v : valores) r << TVarRec(v);
    return r;
}

} // namespace

// Works on a second table, so the caller's cursor does not move. It fixes all the key values of
// the current record but the last and goes to the last record of that span. While nothing is found
// there, it frees one more key field and tries again.
QString TModuloDatos::PosicionUltima(TKRMTable *Tabla)
{
    if (!Tabla) return QString();
    QString resultado;
    try {
        const QString posicion = PosicionActual(Tabla);
        std::unique_ptr<TKRMTable> segunda(SegundaTabla(this, Tabla));
        if (!AbrirEIniciarTablaOK(segunda.get())) return QString();
        const int k = segunda->IndexFieldCount();
        QStringList valores;
        // With three key fields holding A, 2024 and 7, the first pass ranges over A and 2024, the
        // second over A alone, and the third over the whole table.
        for (int i = 0; i < k; ++i) valores << ObtenerElemento(i, posicion, QStringLiteral(";"));
        for (int m = k; m > 0; --m) {
            // At m == 1 no key value is left to fix, so the range of the previous pass has to be
            // removed.
            if (m == 1) segunda->CancelRange();
            else if (m <= 5) segunda->SetRange(Textos(valores.mid(0, m - 1)), Textos(valores.mid(0, m - 1)));
            segunda->Last();
            const QList<TField *> &campos = segunda->Fields();
            // A first field that reads as empty text is taken to mean that the span has no record,
            // and the loop goes on with a shorter prefix.
            if (campos.isEmpty() || !campos.first()->AsString().isEmpty()) break;
        }
        resultado = PosicionActual(segunda.get());
    } catch (...) {
        // Any failure on the way gives the same empty text as a null table, so callers cannot tell
        // the two apart.
        return QString();
    }
    return resultado;
}

// The field list comes from the same call that GotoPosicion makes, so the values and the names
// searched there match in number and order.
Variant TModuloDatos::GetPosicion(TKRMTable *Tabla)
{
    if (!Tabla) return Variant::null();
    QList<Variant> valores;
    for (const QString &campo : Items(NombreCamposIndice(Tabla, QString()))) {
        const TField *f = Tabla->FindField(campo);
        // A key field the table lacks holds its place with a null.
        valores << (f ? ValorClave(f) : Variant::null());
    }
    // One key field still gives an array of one element; GotoPosicion unwraps it. Without key
    // fields the result is null, which GotoPosicion answers with false.
    return valores.isEmpty() ? Variant::null() : Variant::fromArray(valores);
}

bool TModuloDatos::GotoPosicion(TKRMTable *Tabla, const Variant &Posicion)
{
    if (!Tabla || Posicion.isNullOrEmpty()) return false;
    const QString campos = NombreCamposIndice(Tabla, QString());
    // A single key field is searched by the value itself.
    const Variant valores = Posicion.isArray() && Posicion.items().size() == 1 ? Posicion.items().first() : Posicion;
    return Tabla->Locate(campos, valores);
}

// The mark is an array: element 0 is the index name, 1 and 2 are the key texts of the first and
// last records in view, and from 3 on come the key values of the current record. IrAPosicion reads
// it by these positions, so both methods must change together.
Variant TModuloDatos::MarcarPosicion(TKRMTable *Tabla)
{
    if (!Tabla) return Variant();
    QList<Variant> marca{Variant(Tabla->IndexName()), Variant(QString()), Variant(QString())};
    TBookmark actual = Tabla->GetBookmark();
    const QStringList claves = Items(NombreCamposIndice(Tabla, Tabla->IndexName()));
    // First and last are taken within the range in force, so the two texts describe the ends of
    // that range and not of the whole table.
    Tabla->First();
    marca[1] = Variant(ValoresCampos(Tabla, claves));
    SituarCursorEnUltimoRegistro(Tabla);
    marca[2] = Variant(ValoresCampos(Tabla, claves));
    // The cursor must be back on the original record before the loop below reads its key values;
    // otherwise the mark would point to the last record.
    Tabla->GotoBookmark(actual);
    Tabla->FreeBookmark(actual);
    for (const QString &campo : Items(NombreCamposIndice(Tabla, QString()))) {
        const TField *f = Tabla->FindField(campo);
        marca << (f ? ValorClave(f) : Variant::null());
    }
    return Variant::fromArray(marca);
}

// Rebuilds the view in the order index, range, record. The result tells whether the record was
// found; the index and the range stay changed even when it was not.
bool TModuloDatos::IrAPosicion(TKRMTable *Tabla, const Variant &Marca)
{
    // Four elements are the least a usable mark has: the three fixed ones and one key value.
    if (!Tabla || !Marca.isArray() || Marca.items().size() < 4) return false;
    const QList<Variant> &marca = Marca.items();
    if (!Tabla->Active()) Tabla->Open();
    const QString indice = marca[0].toString();
    // The index goes first because IndexFieldCount and the range bounds below refer to the index
    // in use.
    Tabla->SetIndexName(indice);
    Tabla->CancelRange();
    const QStringList claves = Items(NombreCamposIndice(Tabla, indice));
    const QString primero = marca[1].toString();
    const QString ultimo = marca[2].toString();
    QStringList inicio, fin;
    for (int r = 0; r < Tabla->IndexFieldCount(); ++r) {
        const QString a = ObtenerElemento(r, primero, QStringLiteral(";"));
        const QString b = ObtenerElemento(r, ultimo, QStringLiteral(";"));
        // Where the index counts more fields than there are names, the extra bounds are used as
        // plain text.
        const TField *f = r < claves.size() ? Tabla->FindField(claves[r]) : nullptr;
        if (f && EsCampoHoraPosicion(f)) {
            const TDateTime desde = StrToTime(a); // a start that is no time ends the method
            // A start within the first half second of the day, midnight included, stays as it is,
            // because the subtraction would give a negative time.
            inicio << (desde >= kMedioSegundo ? TimeToStr(desde - kMedioSegundo) : a);
            TDateTime hasta = 0;
            // Unlike the start, an end that is no time does not raise; its bound becomes empty
            // text.
            fin << (TryStrToTime(b, hasta) ? TimeToStr(hasta + kMedioSegundo) : QString());
        } else if (f && (f->DataType() == TFieldType::ftDateTime || f->DataType() == TFieldType::ftDate)) {
            // A value that already carries its time of day is a bound as it stands.
            inicio << (a.contains(u':') ? a : a + QStringLiteral(" 00:00:00"));
            // A plain date thus covers its whole day: 01/02/2024 at both ends runs from 00:00:00
            // to 23:59:59.
            fin << (b.contains(u':') ? b : b + QStringLiteral(" 23:59:59"));
        } else {
            inicio << a;
            fin << b;
        }
    }
    // For a longer key the range stays cancelled, and the search below runs over the whole table.
    if (Tabla->IndexFieldCount() >= 1 && Tabla->IndexFieldCount() <= 5) Tabla->SetRange(Textos(inicio), Textos(fin));
    // A single key value is passed bare, as in GotoPosicion; several go as an array in key order.
    const Variant valores = marca.size() == 4 ? marca[3] : Variant::fromArray(marca.mid(3));
    return Tabla->Locate(NombreCamposIndice(Tabla, QString()), valores);
}

void TModuloDatos::SituarCursorEnUltimoRegistro(TKRMTable *Tabla)
{
    // The last record of the current order and range. A search past the highest key value
    // cannot stand in for it: under the server's dictionary order no character sorts after
    // every letter (a search for "{" lands on the first text key), and a date written in the
    // regional format is no date literal for the server.
    if (Tabla) Tabla->Last();
}

// The name is resolved before it is compared, so asking for the index already in use returns true
// without setting it again.
bool TModuloDatos::CambiarIndiceTabla(TKRMTable *Tabla, const QString &Indice)
{
    if (!Tabla) return false;
    const QString nombre = IndexNameReal(Tabla, Indice);
    if (nombre == Tabla->IndexName()) return true;
    const QString anterior = Tabla->IndexName();
    try {
        Tabla->SetIndexName(nombre);
        return true;
    } catch (...) {
        // The previous index is put back after a failure. An error while doing so is swallowed
        // too, so the caller sees only false.
        try {
            Tabla->SetIndexName(anterior);
        } catch (...) {
        }
        return false;
    }
}

// The first field of the query acts as the key. The method finds the key value of the target
// record in the main table, then rewrites the query to select that one record. The result is empty
// for a normal move, or a word telling that an end was hit or nothing was found.
QString TModuloDatos::NavegarDataSet(TKRMQuery *Query, const QString &Accion, const QString &Opciones)
{
    if (!Query || Query->Fields().isEmpty()) return QString();
    const bool silenciosa = Opciones.contains(QLatin1String("Silenciosa"));
    const bool vivo = Query->RequestLive();
    // Key name, table and current value must be read now, while the query still has its old text
    // and its record; both are replaced further down.
    const QString k = Query->Fields().first()->FieldName();
    const QString t = ObtenerTablaPrincipalSQL(Query->SQLText());
    const QString v = Query->Fields().first()->DisplayText();
    auto valor = [&](const QString &sentencia) {
        const QString r = EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QString());
        // A failed statement gives empty text, so it is handled just like a search that finds no
        // record.
        return EsTextoError(r) ? QString() : r;
    };
    auto minimo = [&] { return valor(QStringLiteral("SELECT MIN(") + k + QStringLiteral(") FROM ") + t); };
    auto maximo = [&] { return valor(QStringLiteral("SELECT MAX(") + k + QStringLiteral(") FROM ") + t); };
    auto anterior = [&](const QString &x) {
        // The descending order makes TOP 1 the nearest lower key: among 3, 5 and 9, stepping back
        // from 9 gives 5.
        return valor(QStringLiteral("SELECT TOP 1 ") + k + QStringLiteral(" FROM ") + t + QStringLiteral("  WHERE ") + k
                     + QStringLiteral(" < ") + Entrecomillar(x) + QStringLiteral("  ORDER BY 1 DESC"));
    };
    auto actual = [&](const QString &x) {
        return valor(QStringLiteral("SELECT TOP 1 ") + k + QStringLiteral(" FROM ") + t + QStringLiteral("  WHERE ") + k
                     + QStringLiteral(" = ") + Entrecomillar(x));
    };

    QString w, direccion;
    if (Accion == QLatin1String("Primero")) {
        w = minimo();
        direccion = QStringLiteral("<<");
    } else if (Accion == QLatin1String("Ultimo")) {
        w = maximo();
        direccion = QStringLiteral(">>");
    } else if (Accion == QLatin1String("Siguiente")) {
        w = valor(QStringLiteral("SELECT TOP 1 ") + k + QStringLiteral(" FROM ") + t + QStringLiteral("  WHERE ") + k
                  + QStringLiteral(" > ") + Entrecomillar(v) + QStringLiteral("  ORDER BY 1"));
        // The direction is used only when no key was found; it selects the end of the table to
        // fall back to.
        direccion = QStringLiteral(">>");
    } else if (Accion == QLatin1String("Anterior")) {
        w = anterior(v);
        direccion = QStringLiteral("<<");
    } else if (Accion == QLatin1String("Actual")) {
        w = actual(v);
    } else if (Accion.contains(QLatin1String("Anterior"))) {
        // Reached by actions such as "Anterior=15", which step from the value after the "=" and
        // not from the current record. The exact names have to be tested first, since they contain
        // the same words.
        w = anterior(ObtenerElemento(1, Accion, QStringLiteral("=")));
        direccion = QStringLiteral("<<");
    } else if (Accion.contains(QLatin1String("Actual"))) {
        w = actual(ObtenerElemento(1, Accion, QStringLiteral("=")));
    }

    QString resultado;
    if (w.isEmpty()) {
        // Stepping forward from the last key, say 9, finds nothing, so the highest key is loaded
        // again and the result reports the end.
        if (direccion == QLatin1String(">>")) {
            w = maximo();
            resultado = QStringLiteral("Ultimo_Registro");
        } else if (direccion == QLatin1String("<<")) {
            w = minimo();
            resultado = QStringLiteral("Primer_Registro");
        } else {
            if (!silenciosa) MensajeInformacionSegunSilencio(QStringLiteral("¡El registro no existe!"));
            // Returning before Close leaves the query open on its present record. An unknown
            // action also ends here, as it sets neither a key nor a direction.
            return QStringLiteral("Registro_No_Encontrado");
        }
    }
    Query->Close();
    Query->SetRequestLive(vivo);
    Query->SetSQLText(QStringLiteral("SELECT ") + NombreCamposTabla(t, QString()).replace(u';', u',')
                      + QStringLiteral(" FROM ") + t + QStringLiteral("  WHERE ") + k + QStringLiteral(" = ")
                      + Entrecomillar(w));
    EjecutarQuery(Query, QString());
    if (!silenciosa) {
        if (resultado == QLatin1String("Primer_Registro"))
            MensajeInformacionSegunSilencio(QStringLiteral("Está Vd. en el primer registro"));
        else if (resultado == QLatin1String("Ultimo_Registro"))
            MensajeInformacionSegunSilencio(QStringLiteral("Está Vd. en el último registro"));
    }
    // Empty text also covers "Primero" and "Ultimo" when they find their record; the two end words
    // only report a step that had nowhere to go.
    return resultado;
}

// Parametros holds the table name and then the conditions, separated by "|": "T|A=1|B=2" looks in
// T for A equal to 1 and B equal to 2. Without conditions the whole table is selected.
bool TModuloDatos::BuscarEnQuery(TKRMQuery *Query, const QString &Parametros, const QString &Opciones)
{
    if (!Query) return false;
    Query->Close();
    if (Opciones.contains(QLatin1String("RequestLive"))) Query->SetRequestLive(true);
    const QStringList items = Parametros.split(u'|');
    const QString tabla = items.value(0);
    QString condicion;
    // The first empty item ends the list, so conditions after a "||" are ignored.
    for (qsizetype i = 1; i < items.size() && !items[i].isEmpty(); ++i)
        condicion += ObtenerElemento(0, items[i], QStringLiteral("=")) + QStringLiteral(" = ")
            + Entrecomillar(ObtenerElemento(1, items[i], QStringLiteral("="))) + QStringLiteral(" AND ");
    // The five characters removed are the " AND " left after the last condition.
    if (!condicion.isEmpty()) condicion = QStringLiteral(" WHERE ") + condicion.chopped(5);
    if (Opciones.contains(QLatin1String("SinMemos")))
        Query->SetSQLText(QStringLiteral("SELECT ") + GetClausulaSELECTTabla(tabla, QStringLiteral("SinMemos"))
                          + QStringLiteral("  FROM ") + tabla + u' ' + condicion);
    else
        Query->SetSQLText(QStringLiteral("SELECT * FROM ") + tabla + u' ' + condicion);
    // True needs all three: the statement ran, the query is open and it holds at least one record.
    return EjecutarQuery(Query, QString()) && Query->Active() && !Query->IsEmpty();
}
