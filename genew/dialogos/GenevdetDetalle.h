#pragma once
// The detail viewer shown modally over the rows of one statement on the company database:
// its caption, the grid's columns (title, field and width) and the fields to total. When the
// statement cannot be opened the user is warned "¡Imposible ejecutar la sentencia SQL!" and
// nothing is shown.
#include <QList>
#include <QString>

#include <initializer_list>

struct TColumnaDetalle
{
    const char *Titulo; // UTF-8
    const char *Campo;
    int Ancho;
};

void MostrarDetalleSentencia(const QString &Titulo, std::initializer_list<TColumnaDetalle> Columnas, const QString &Sentencia,
                             const QString &CamposTotalizadores = QString());

// The same with columns chosen at run time; with ConMotivo the warning also gives the
// server's reason (". Motivo: " and its message).
void MostrarDetalleSentencia(const QString &Titulo, const QList<TColumnaDetalle> &Columnas, const QString &Sentencia,
                             const QString &CamposTotalizadores, bool ConMotivo);
