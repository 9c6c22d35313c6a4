#pragma once
// The pieces of a print format's text. A line runs after its separator substitution: every
// "|" becomes the format's free character and every ";" then "|", so that "|" separates the
// parameters and a "|" written by the user reaches the elements as the free character. The
// parameters stand between the first and the second "=" of the line.
#include <QChar>
#include <QString>
#include <QStringList>

namespace genelimp {

// The line with "|" turned into the free character and ";" into "|".
QString SustituirSeparadores(const QString &Linea, QChar Libre);
// The key of a line: the text before its first "=" (the whole line when it has none).
QString Clave(const QString &Linea);
// The parameters of a substituted line: the text between the first and the second "=".
QString TextoParametros(const QString &Linea);
// Parameter n (from 1) of a "|"-separated text; empty when missing.
QString Parametro(const QString &Parametros, int n);
// The first n ";"-separated parts of a line joined again (lines rebuilt after a change).
QString Reconstruir(const QStringList &Partes, int n);
// A number with the regional settings; 0 when it does not read.
double Numero(const QString &Texto);
// An integer; 0 when it does not read.
int Entero(const QString &Texto);
// The value after "=" of the first line whose text before its "=" is Nombre; empty when none.
QString ValorNombre(const QStringList &Lineas, const QString &Nombre);
// Split a format text into its lines (CR LF, LF or CR).
QStringList Lineas(const QString &Texto);
// A simulation run of the print-format maintenance form: fields print their names.
bool EsSimulacion();

} // namespace genelimp
