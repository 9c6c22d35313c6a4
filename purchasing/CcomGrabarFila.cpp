// The rows a purchasing run writes: one bound insert each, or a post where handlers hook the
// table.
#include "purchasing/CcomGrabarFila.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Field.h"

namespace {

// The values a multi-row insert binds at most, well within what either server takes.
constexpr qsizetype kValoresPorSentencia = 999;

} // namespace

namespace compras {

bool AltaSinManejadores(const TKRMTable *Tabla)
{
    // A new row's own handler (kept by the table once loaded) fills it on an append.
    return !(Tabla->BeforeInsert || Tabla->AfterInsert || Tabla->BeforePost || Tabla->AfterPost || Tabla->FOldOnNewRecord
             || Tabla->MasterSource());
}

void GrabarFila(TKRMTable *Tabla, const FilaNueva &Fila)
{
    if (AltaSinManejadores(Tabla)) {
        Tabla->InsertarFila([&Fila](const TField *campo) { return Fila.value(campo, Variant::null()); });
        return;
    }
    Tabla->Append();
    try {
        for (auto v = Fila.cbegin(); v != Fila.cend(); ++v) Tabla->FieldByName(v.key()->FieldName())->SetValue(v.value());
        Tabla->Post();
    } catch (...) {
        Tabla->Cancel();
        throw;
    }
}

void GrabarFilas(TKRMTable *Tabla, const QList<FilaNueva> &Filas)
{
    QList<const TField *> campos;
    for (const TField *f : Tabla->Fields())
        if (f->FieldKind() == TFieldKind::fkData) campos << f;
    // Every column given, converted as a post converts it: nothing is left for a post to
    // complete.
    bool enSentencias = Filas.size() > 1 && !campos.isEmpty() && Tabla->Active() && Tabla->Connection() && AltaSinManejadores(Tabla);
    QList<QList<Variant>> valores;
    for (const FilaNueva &fila : Filas) {
        if (!enSentencias) break;
        QList<Variant> columnas;
        columnas.reserve(campos.size());
        for (const TField *campo : campos) {
            Variant valor = campo->ConvertValue(fila.value(campo, Variant::null()));
            if (valor.isNullOrEmpty()) {
                enSentencias = false;
                break;
            }
            columnas << std::move(valor);
        }
        valores << std::move(columnas);
    }
    if (!enSentencias) {
        for (const FilaNueva &fila : Filas) GrabarFila(Tabla, fila);
        return;
    }
    QString cabecera = QStringLiteral("INSERT INTO ") + Tabla->TableName() + QStringLiteral(" (");
    for (const TField *campo : campos) cabecera += (campo == campos.first() ? QString() : QStringLiteral(", ")) + campo->FieldName();
    cabecera += QStringLiteral(") VALUES ");
    const qsizetype porSentencia = qMax<qsizetype>(1, kValoresPorSentencia / campos.size());
    for (qsizetype desde = 0; desde < valores.size(); desde += porSentencia) {
        const qsizetype hasta = qMin(valores.size(), desde + porSentencia);
        // Each value under its own name.
        QString texto = cabecera;
        texto.reserve(cabecera.size() + (hasta - desde) * (campos.size() * 10 + 4));
        QHash<QString, Variant> parametros;
        parametros.reserve((hasta - desde) * campos.size());
        for (qsizetype i = desde; i < hasta; ++i) {
            texto += i == desde ? QStringLiteral("(") : QStringLiteral(", (");
            const QString fila = u'F' + QString::number(i - desde) + u'_';
            for (qsizetype c = 0; c < campos.size(); ++c) {
                QString nombre = fila + QString::number(c);
                texto += (c == 0 ? QStringLiteral(":") : QStringLiteral(", :")) + nombre;
                parametros.insert(std::move(nombre), valores[i][c]);
            }
            texto += u')';
        }
        Tabla->Connection()->Execute(texto, parametros);
    }
}

Variant ValorFila(const FilaNueva &Fila, const TField *Campo)
{
    return Campo->ConvertValue(Fila.value(Campo, Variant::null()));
}

} // namespace compras
