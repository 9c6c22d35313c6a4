#pragma once
// TValoresDocumento: the values a document is filled with, read from lines of a name, "=" and
// a value. Names are found regardless of letter case (as Word's field names are); when a
// name occurs on several lines its first line counts. Lines without "=" are skipped.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class TValoresDocumento
{
public:
    TValoresDocumento() = default;
    explicit TValoresDocumento(const QStringList &Lineas);

    // A value added after the others (a name already there keeps its first value). The value
    // may hold line breaks, which lines cannot.
    void Agregar(const QString &Nombre, const QString &Valor);

    std::optional<QString> Valor(const QString &Nombre) const;
    bool Vacio() const { return m_valores.isEmpty(); }

private:
    QList<QPair<QString, QString>> m_valores;
};
