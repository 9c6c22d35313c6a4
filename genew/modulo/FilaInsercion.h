#pragma once
// A row to insert, column by column in the order given (TModuloDatos::InsertSQL). Each value
// is only ever the literal of its column: a line break, "=" or a quote inside it is data.
#include <QList>
#include <QPair>
#include <QString>

struct TFilaInsercion
{
    explicit TFilaInsercion(const QString &UnaTabla = QString()) : Tabla(UnaTabla) {}
    // Appends the column and its value.
    void Par(const QString &Columna, const QString &Valor) { Columnas.append({Columna, Valor}); }

    QString Tabla;
    QList<QPair<QString, QString>> Columnas;
};
