#pragma once
// What the goods-receipt line steps share: the parameters they read, the silent reads of
// single values, the document number of a line towards inspections, and the ending of a
// line's own unit of work.
#include <QString>
#include <QStringList>

class TDataSet;
class TKRMTable;
class TMDAlmacen;
class Variant;

namespace recepcion {

// "¡ La transacción no ha sido completada ! Inténtelo de nuevo."
extern const QString kTransaccionIncompleta;
// "¡No es posible agregar más líneas al registro de entrada (máximo 8999)!"
extern const QString kMaximoLineas;
// Entered lines are numbered 1 to kUltimaLineaOrdinaria; from kPrimeraLineaEco on the lines
// are the automatic eco-tax lines.
constexpr int kUltimaLineaOrdinaria = 8999;
constexpr int kPrimeraLineaEco = 9000;

// A parameter of the warehouse (PARAALMA), purchasing (PARACCOM), accounting (PARACONT),
// quality (PARACALI) or general (PARAGENE) parameters; empty when its module, its table or the
// field is missing.
QString ParametroAlmacen(const char *Campo);
QString ParametroCompras(const char *Campo);
QString ParametroContabilidad(const char *Campo);
QString ParametroCalidad(const char *Campo);
QString ParametroGeneral(const char *Campo);

// The warehouse module, ENoDisponible without it.
TMDAlmacen &Almacen();

// The rows of a silent statement on the company database, each split into its columns;
// nothing for a failure. Fallida, when given, tells a failure from no rows.
QList<QStringList> Filas(const QString &Sentencia, bool *Fallida = nullptr);
// The whole answer of a one-column statement (line breaks of a memo kept); empty for no row or
// a failure.
QString Valor(const QString &Sentencia);
// A number of an answer ("." or the regional separator); 0 when it is not one.
double Numero(const QString &Texto);
// A part of a typed reference ("OF", "SEC", "OT" …) as a whole number; 0 when it is not one,
// which names nothing.
int ParteEntera(const QString &Parte, const QString &Referencia);
// Element i of a looked-up array, Null when there is none.
Variant Elemento(const Variant &Fila, int i);

// The line named towards inspections and messages: receipt "/" line.
QString DocumentoLinea(const TDataSet *Lineas);
// The line's inspection reports that are already filled in ("Terminado").
bool TieneInspeccionesTerminadas(const QString &Documento);

// Ends the unit of work the line's own post or deletion opened (nothing when Propia is false):
// failed, with kTransaccionIncompleta and without its changes; otherwise with them (without
// them when the commit fails). Propia is cleared. True when the changes stand.
bool TerminarUnidadLinea(bool &Propia);
// Marks the open unit of work failed.
void MarcarUnidadFallida();

} // namespace recepcion
