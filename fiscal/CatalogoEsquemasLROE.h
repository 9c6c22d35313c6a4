#pragma once
// The request schemas of the LROE books: for a model and its book (model "_" book, such as
// "240_FE_CSG"), the file name of the published schema of that book's request, which is the
// name of the request's binding unit followed by ".xsd".
#include <QString>

class TCatalogoEsquemasLROE
{
public:
    // The schema's file name; empty for a model or book that has none.
    QString Esquema(const QString &Modelo, const QString &ModeloLibro) const;
};
