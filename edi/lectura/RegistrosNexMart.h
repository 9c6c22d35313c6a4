#pragma once
// NexMart order files as their reader sees them: ";"-separated records, several a line
// parted by "'", and the instructions that locate a record's field by its tag and number.
#include <QList>
#include <QString>
#include <QStringList>

struct TRegistroNexMart
{
    QString Texto;
    qsizetype Linea = 0; // the file line it stands on
};

struct TInstruccionNexMart
{
    QString Seccion, Campo, Etiqueta;
    int Numero = 0;
};

// The records of the file's lines: every line cut at "'", its pieces taken until an empty
// one, each without the characters before its first letter or digit.
QList<TRegistroNexMart> RegistrosNexMart(const QStringList &Lineas);
// The instructions of a configuration's text, under the section where each stands.
QList<TInstruccionNexMart> InstruccionesNexMart(const QString &Texto);
// The value an instruction locates in a record; empty when the record is not of its tag.
QString ValorNexMart(const QString &Registro, const TInstruccionNexMart &Instruccion);
