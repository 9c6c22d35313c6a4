// Look-ups through table objects: positioning a table on the record whose fields hold given
// values, and reading a record by its key (or the one before it) through a second table object,
// so that the caller's table keeps its place.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"

#include <memory>

using namespace genemodu;

namespace {

// The name is compared in upper case, so HoraInicio counts as well. For these fields only the time
// of day is read and written.
bool EsCampoHora(const TField *f)
{
    return f->DataType() == TFieldType::ftDateTime && f->FieldName().toUpper().contains(QLatin1String("HORA"));
}

// A time text read and written back in the regional time format; other texts unchanged.
QString HoraNormalizada(const QString &texto)
{
    TDateTime hora = 0;
    return TryStrToTime(texto, hora) ? TimeToStr(hora) : texto;
}

// Locate on `Campos` with the position's items, one per field (the whole position for one
// field); false on any error.
bool Localizar(TKRMTable *tabla, const QString &Posicion, const QString &Campos)
{
    try {
        // With a single field the position is not split, so a value that itself contains ";" is
        // searched whole.
        if (!Campos.contains(u';')) return tabla->Locate(Campos, Variant(Posicion));
        QList<Variant> valores;
        // Empty names are skipped in the count, so "A;B;" asks for two values and not three.
        const qsizetype n = Campos.split(u';', Qt::SkipEmptyParts).size();
        for (qsizetype i = 0; i < n; ++i) valores << Variant(ObtenerElemento(int(i), Posicion, QStringLiteral(";")));
        return tabla->Locate(Campos, Variant::fromArray(valores));
    } catch (...) {
        return false;
    }
}

} // namespace

// This moves the caller's own table to the record found, unlike MirarRegistro, which works on a
// second one.
bool TModuloDatos::LocalizarRegistro(TKRMTable *Tabla, const QString &Posicion, const QString &Campos)
{
    return Tabla && Localizar(Tabla, Posicion, Campos);
}

// The table opened here is destroyed on return, so the position found is lost and the result
// serves only as a test that such a record exists. An error while opening or searching reads as
// false.
bool TModuloDatos::LocalizarRegistroSinTabla(const QString &NombreTabla, const QString &Posicion,
                                             const QString &Campos)
{
    if (NombreTabla.isEmpty()) return false;
    std::unique_ptr<TKRMTable> tabla(new TKRMTable(this));
    tabla->SetDatabaseName(DatabaseQuery(DatabaseDeTabla(NombreTabla)));
    tabla->SetTableName(NombreTablaReal(NombreTabla));
    tabla->Loaded();
    try {
        return AbrirEIniciarTablaOK(tabla.get()) && Localizar(tabla.get(), Posicion, Campos);
    } catch (...) {
        return false;
    }
}

// The result is an array of texts in the order of Campos, or null when the table cannot be opened,
// no record matches or anything raises; the caller cannot tell these cases apart.
Variant TModuloDatos::MirarRegistro(TKRMTable *Tabla, const QString &Posicion, const QString &Campos)
{
    if (!Tabla) return Variant::null();
    try {
        std::unique_ptr<TKRMTable> segunda(SegundaTabla(this, Tabla));
        if (!AbrirEIniciarTablaOK(segunda.get())) return Variant::null();
        // The first k fields of the table are taken to be the index fields, in index order; the
        // time normalization and the comparison after Prior both rely on it.
        const int k = segunda->IndexFieldCount();
        const QList<TField *> &todos = segunda->Fields();
        QStringList valores;
        for (int i = 0; i < k; ++i) {
            const QString v = ObtenerElemento(i, Posicion, QStringLiteral(";"));
            valores << (i < todos.size() && EsCampoHora(todos[i]) ? HoraNormalizada(v) : v);
        }
        bool previo = false;
        // "Ant:" before the last key item asks for the record before that key. With two key
        // fields, "A1;Ant:7" looks for (A1, 7) and then steps back one record.
        if (k > 0 && valores.last().startsWith(QLatin1String("Ant:"))) {
            valores.last().remove(0, 4);
            previo = true;
            // The time is normalized again because with the prefix still on it the text could not
            // be read as a time.
            if (EsCampoHora(todos[k - 1])) valores.last() = HoraNormalizada(valores.last());
        }
        QStringList campos = Campos.split(u';');
        // Splitting an empty text gives one empty name, which would end the reading loop at once;
        // no names means all the fields.
        if (Campos.isEmpty()) {
            campos.clear();
            for (const TField *f : todos) campos << f->FieldName();
        }

        bool encontrado = false;
        try {
            // Without index fields there is no key to search by, so the first record answers.
            if (k == 0) {
                segunda->First();
                encontrado = true;
            } else if (k <= 4) {
                // Keys of one to four fields are searched; a longer one skips this branch and
                // encontrado stays false.
                QList<Variant> clave;
                for (const QString &v : std::as_const(valores)) clave << Variant(v);
                encontrado = segunda->FindKey(clave);
            }
        } catch (...) {
            return Variant::null();
        }
        // The outcome of FindKey is replaced here: what counts is that a previous record exists
        // and belongs to the same group.
        if (previo) {
            segunda->Prior();
            encontrado = !segunda->Bof();
            // All key fields but the last must still match. After "A1;Ant:7", stepping back to
            // (A1, 5) is accepted, but landing on (A0, 9) gives null.
            for (int i = 0; encontrado && i + 1 < k; ++i) {
                const TField *f = todos[i];
                // The field is written in the same time format as the normalized item, or equal
                // times could differ as text.
                const QString actual = EsCampoHora(f) ? TimeToStr(f->AsDateTime()) : f->AsString();
                encontrado = actual == valores[i];
            }
        }
        if (!encontrado) return Variant::null();

        QList<Variant> resultado;
        for (const QString &campo : std::as_const(campos)) {
            // The first empty name ends the list, so "A;;B" returns only A.
            if (campo.isEmpty()) break;
            QString texto;
            // A field that cannot be read leaves an empty text in its place, so that the later
            // values keep their positions in the array.
            try {
                const TField *f = segunda->FieldByName(campo);
                texto = EsCampoHora(f) ? TimeToStr(f->AsDateTime()) : f->AsString();
            } catch (...) {
            }
            resultado << Variant(texto);
        }
        return Variant::fromArray(resultado);
    } catch (...) {
        return Variant::null();
    }
}
