#pragma once
// The bracketed notation of TbcExcel::CrearDocumento_2's texts (styles, cells, options):
//
//   object  { name: value, name: value }     names are bare words
//   value   "text" | whole number | true | object | [ value, value ]
//
// Blanks between tokens carry no meaning. Inside a text a double quote is written \" and a
// backslash \\; any other backslash stands for itself.
#include <QString>

#include <utility>
#include <vector>

namespace notacionexcel {

struct Valor
{
    enum class Tipo { Texto, Numero, Verdadero, Objeto, Lista };
    Tipo tipo = Tipo::Objeto;
    QString texto;
    qint64 numero = 0;
    std::vector<std::pair<QString, Valor>> miembros; // an object's members, in their order
    std::vector<Valor> elementos;                     // a list's values

    // The member of that name; none when the value is not an object or has no such member.
    const Valor *Miembro(const QString &Nombre) const;
};

// Reads one object filling the whole text; false and the reason (with the position, counted
// from 1) when it does not read.
bool Leer(const QString &Texto, Valor &Resultado, QString &msgError);

// A text as it is written between the double quotes of a text value.
QString Escapar(const QString &Texto);

} // namespace notacionexcel
