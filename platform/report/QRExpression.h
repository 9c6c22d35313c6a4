#pragma once
// TQRExpresion: the expressions of report elements and group bands. An expression is read
// once into a small tree and evaluated against the current record of a data set:
//   expr   := term (("+" | "-") term)*
//   term   := factor (("*" | "/") factor)*
//   factor := number | 'text' | field | Sum "(" expr ")" | "(" expr ")"
// A field is named as in the data set (an owner prefix "Tabla." is ignored). "+" adds numbers
// and joins anything else as text. "Sum(" keeps a running total that Acumular adds the current
// record to and Reiniciar clears. A text that does not follow the grammar raises
// EQRExpresion when read; a field the data set does not have raises it when evaluated.
#include "platform/rtl/Variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class TDataSet;

class EQRExpresion : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TQRExpresion
{
public:
    explicit TQRExpresion(const QString &Texto);
    ~TQRExpresion();
    TQRExpresion(const TQRExpresion &) = delete;
    TQRExpresion &operator=(const TQRExpresion &) = delete;

    QString Texto() const { return m_texto; }
    // The value for the data set's current record (sums: their running totals).
    Variant Evaluar(const TDataSet *Datos) const;
    // What groups compare: the values of the expression's fields and literals, in order, so
    // that "A+B" tells 1,2 from 2,1.
    QStringList Clave(const TDataSet *Datos) const;
    bool TieneSumas() const;
    // Adds the current record to every "Sum(" of the expression.
    void Acumular(const TDataSet *Datos);
    void Reiniciar();

    struct Nodo;

private:
    QString m_texto;
    std::unique_ptr<Nodo> m_raiz;
};
