// Documentary responsibility of records: copying it from one record to another and reading it,
// and whether a record has electronic documents. Rows of RESPDOC exist with
// and without a final "|" after the key: a key given with it is looked for first without it and
// then with it; a key given without it only as it is.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"

#include <QHash>

using namespace genemodu;

namespace {

// This one list drives the SELECT, the INSERT and the UPDATE of the copy. The INSERT pairs columns
// and values by position, which holds because both are built by walking it in the same order.
const QStringList kCamposCopiados = {QStringLiteral("RealizadoPor"), QStringLiteral("FechaRealizacion"),
                                     QStringLiteral("AprobadoPor"), QStringLiteral("FechaAprobacion"),
                                     QStringLiteral("RegistradoPor")};

// Begins with a blank because callers append it straight after a table name or an assignment.
QString CondicionResponsabilidad(const QString &tabla, const QString &clave)
{
    return QStringLiteral(" WHERE NombreTabla = ") + Entrecomillar(tabla) + QStringLiteral(" AND ClaveTabla = ")
        + Entrecomillar(clave);
}

// The stored form of the record's key, or a null text when it has no row.
QString ClaveGuardada(const QString &tabla, const QString &clave)
{
    // For "45|" the forms are "45" and then "45|"; for "45" there is just "45".
    QStringList formas;
    if (clave.endsWith(u'|')) formas << clave.chopped(1);
    formas << clave;
    for (const QString &forma : formas) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ClaveTabla FROM RESPDOC")
                                                                 + CondicionResponsabilidad(tabla, forma),
                                                             QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        // A failed query is taken as no row in that form, and the search goes on with the next.
        // The form itself is returned so that later conditions match the row as it is stored.
        if (!r.isEmpty() && !EsTextoError(r)) return forma;
    }
    return QString();
}

// The callers write this text into the statement without adding quotes of their own, so a null
// field has to become the bare word NULL.
QString Literal(const TField *campo)
{
    return campo->IsNull() ? QStringLiteral("NULL") : ConvertirVariantEnTexto(campo->Value(), QString());
}

} // namespace

// Finds the origin row, reads its copied fields, then updates the destination's row or inserts one
// if it has none. The table names pass through NombreTablaOriginal first, so that reading and
// writing use the same form.
void TModuloDatos::AsignaResponsabilidadDocumental(const QString &NombreTablaOrigen, const QString &ClaveTablaOrigen,
                                                   const QString &NombreTablaDestino, const QString &ClaveTablaDestino)
{
    const QString origen = NombreTablaOriginal(NombreTablaOrigen);
    const QString destino = NombreTablaOriginal(NombreTablaDestino);
    const QString claveOrigen = ClaveGuardada(origen, ClaveTablaOrigen);
    // An origin without a row is no error: the destination is left untouched and no message is
    // given.
    if (claveOrigen.isNull()) return;
    TKRMQuery fila(this);
    fila.SetSQLText(QStringLiteral("SELECT ") + kCamposCopiados.join(QStringLiteral(", ")) + QStringLiteral(" FROM RESPDOC")
                    + CondicionResponsabilidad(origen, claveOrigen));
    QString resultado;
    if (EjecutarQuery(&fila, QStringLiteral("Open,Silencio")) && !fila.IsEmpty()) {
        const QString claveDestino = ClaveGuardada(destino, ClaveTablaDestino);
        QString sentencia;
        // A new row takes the key exactly as the caller gave it, with or without the final "|".
        if (claveDestino.isNull()) {
            QStringList valores;
            for (const QString &campo : kCamposCopiados) valores << Literal(fila.FieldByName(campo));
            sentencia = QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, ") + kCamposCopiados.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + Entrecomillar(destino) + QStringLiteral(", ") + Entrecomillar(ClaveTablaDestino)
                + QStringLiteral(", ") + valores.join(QStringLiteral(", ")) + u')';
        } else {
            // The key is rewritten too: if the row is stored as "45" and the caller gives "45|",
            // it becomes "45|". The condition must therefore use claveDestino, the stored form, to
            // find it.
            QStringList asignaciones{QStringLiteral("ClaveTabla = ") + Entrecomillar(ClaveTablaDestino)};
            for (const QString &campo : kCamposCopiados)
                asignaciones << campo + QStringLiteral(" = ") + Literal(fila.FieldByName(campo));
            sentencia = QStringLiteral("UPDATE RESPDOC SET ") + asignaciones.join(QStringLiteral(", "))
                + CondicionResponsabilidad(destino, claveDestino);
        }
        // An INSERT or UPDATE that succeeds answers an empty text, so below any text at all means
        // failure.
        resultado = EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    } else {
        // Only needs to be non-empty, to reach the same message as a failed write.
        resultado = QStringLiteral("Error");
    }
    if (!resultado.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡Error grabando el registro de responsabilidad!"));
}

// ---- Reading responsibility and electronic documents ----------------------------------------

namespace {

// The name items and the columns of the operators they name.
const QStringList kNombresOperarios = {QStringLiteral("NombreRealizadoPor"), QStringLiteral("NombreAprobadoPor"),
                                       QStringLiteral("NombreRegistradoPor")};
// Paired by position with kNombresOperarios: the name at index i belongs to the operator whose
// code is in the column at index i. Both lists must change together.
const QStringList kCodigosOperarios = {QStringLiteral("RealizadoPor"), QStringLiteral("AprobadoPor"),
                                       QStringLiteral("RegistradoPor")};

// Whether the statement gave a row: neither empty nor an error text.
bool HayRespuesta(const QString &sentencia)
{
    // Silent, so a table that cannot be read shows no message and simply counts as no row.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    return !r.isEmpty() && !EsTextoError(r);
}

} // namespace

// Answers an array with one value for each item of Campos, in the order asked. A record without a
// row, or an exception, gives null; a query that fails to open gives an array holding one unset
// value.
Variant TModuloDatos::MirarRegistroResponsabilidad(const QString &NombreTabla, const QString &ClaveTabla,
                                                   const QString &Campos)
{
    try {
        const QString tabla = NombreTablaOriginal(NombreTabla);
        const QString clave = ClaveGuardada(tabla, ClaveTabla);
        if (clave.isNull()) return Variant::null();
        TKRMQuery fila(this);
        fila.SetSQLText(QStringLiteral("SELECT * FROM RESPDOC") + CondicionResponsabilidad(tabla, clave));
        if (!EjecutarQuery(&fila, QStringLiteral("Open,Silencio"))) return Variant::fromArray({Variant()});

        QStringList campos = Campos.split(u';');
        // Splitting an empty text still yields one empty item, hence the clear. With no items
        // named, the answer has the row's own fields in table order and then the operators' names.
        if (Campos.isEmpty()) {
            campos.clear();
            for (const TField *f : fila.Fields()) campos << f->FieldName();
            campos << kNombresOperarios;
        }
        // The operators' names, read only when asked for.
        QHash<QString, QString> nombres;
        for (int i = 0; i < kNombresOperarios.size(); ++i) {
            if (!campos.contains(kNombresOperarios[i])) continue;
            const TField *codigo = fila.FindField(kCodigosOperarios[i]);
            // The row holds only the operator's code; the name is looked up in OPERARIO. A null
            // code skips that look-up.
            const Variant nombre = codigo && !codigo->IsNull()
                ? MirarRegistroSinTabla(QStringLiteral("OPERARIO"), codigo->AsString(), QStringLiteral("Nombre"))
                : Variant::null();
            // An operator not found is still inserted, with an empty text, so the item is answered
            // as a name below and not searched for as a column.
            nombres.insert(kNombresOperarios[i], nombre.isArray() ? nombre[0].toString() : QString());
        }
        QList<Variant> valores;
        for (const QString &campo : campos) {
            // An empty item ends the list: "A;B;" gives two values, and "A;;B" gives only A.
            if (campo.isEmpty()) break;
            if (nombres.contains(campo)) {
                valores << Variant(nombres.value(campo));
            } else {
                const TField *f = fila.FindField(campo);
                // A column that does not exist gives an unset value instead of being dropped, so
                // that callers can read the rest by position.
                valores << (f ? Variant(f->AsString()) : Variant());
            }
        }
        // Reached when the first item is empty, as in ";": the array still has an element 0 to
        // read.
        if (valores.isEmpty()) valores << Variant();
        return Variant::fromArray(valores);
    } catch (...) {
        // This also takes in the error EjecutarQuery lets through when its second run, after
        // creating a table, fails.
        return Variant::null();
    }
}

// The key is compared just as given; the two forms tried for RESPDOC are not tried here.
bool TModuloDatos::TieneDocumentacionElectronica(const QString &Tabla, const QString &Clave)
{
    const QString condicion = QStringLiteral("   WHERE NombreTabla = ") + Entrecomillar(NombreTablaOriginal(Tabla))
        + QStringLiteral("    AND ClaveTabla = ") + Entrecomillar(Clave);
    // BLOBTAB is queried only when DOCUTRON gave no row.
    return HayRespuesta(QStringLiteral("SELECT TOP 1 NombreTabla FROM DOCUTRON") + condicion)
        || HayRespuesta(QStringLiteral("SELECT TOP 1 NombreTabla FROM BLOBTAB") + condicion);
}
