#pragma once
// The key of a work report (PARTE: operator, date, time, report number) as posting uses it: the
// key of the report a table stands on, the link a successor report keeps to the report whose
// posting wrote it (the columns OperarioParteAnterior, FechaParteAnterior, HoraParteAnterior
// and NumeroParteAnterior, empty on reports written before the link was kept), and the writing
// of a report at a key that another workstation may take first.
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamoduSQL.h"

#include <QString>

#include <functional>

class TDataSet;

namespace partes {

// How many keys a work report that posting writes is tried at (one second later each time, or
// the next report number) before the posting fails with the server's key violation.
constexpr int kIntentosSiguiente = 10;

struct ClaveParte
{
    int operario = 0;
    TDateTime fecha = 0;
    TDateTime hora = 0;
    int numero = 0;
};

// The key of the report on which the dataset stands.
ClaveParte ClaveDe(const TDataSet &Parte);

// The WHERE condition of the report of the key.
QString CondicionClave(const ClaveParte &Clave);

// The WHERE condition of the report whose link names the report of the key.
QString CondicionEnlace(const ClaveParte &Anterior);
// The link columns, for an INSERT; their values naming the report of the key, in that order;
// and the same as assignments for an UPDATE ... SET.
QString ColumnasEnlace();
QString ValoresEnlace(const ClaveParte &Anterior);
QString AsignacionesEnlace(const ClaveParte &Anterior);

// The time a number of seconds later, to the second; and one second later.
TDateTime SegundosDespues(TDateTime Hora, int Segundos);
TDateTime SegundoSiguiente(TDateTime Hora);

// Writes a work report at a free key: Insertar writes the row at the time and report number it
// is given and answers the server's reply. A key the server finds taken is tried again one
// second later, or, when Numerado, with the next report number (the highest of PARTE plus one,
// read for every try, the first included), at most kIntentosSiguiente tries in all; any other
// failure ends the tries. Hora and Numero start as the first key tried (Numero is ignored when
// Numerado) and end as the key of the last try; the answer is that try's reply.
almacen::Respuesta InsertarEnClaveLibre(TDateTime &Hora, int &Numero, bool Numerado,
                                        const std::function<almacen::Respuesta(TDateTime, int)> &Insertar);

} // namespace partes
