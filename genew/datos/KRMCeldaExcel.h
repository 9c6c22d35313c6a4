#pragma once
// One field's value as a spreadsheet cell, as every export to a workbook writes it: a
// date-time whose name holds "Hora" as a time "hh:nn:ss", another date-time as a date
// "dd/mm/yyyy" (a zero date leaves the cell empty), a memo as text with LF line breaks and
// without "<ULTIMALINEA>", floating-point and decimal fields as decimals with ".", integer
// fields as integers, anything else as its displayed text.
#include <QString>

class TbcExcel;
class TField;

namespace krmexcel {

bool EsMemo(const TField *Campo);
bool EsDecimal(const TField *Campo);
bool EsEntero(const TField *Campo);
// A date-time field whose name holds "Hora".
bool EsHora(const TField *Campo);
// The memo's text as a cell holds it.
QString TextoMemo(const TField *Campo);

// Writes the cell; false with the writer's reason when it refuses it.
bool EscribirCelda(TbcExcel &Excel, int Fila, int Columna, const TField *Campo, QString &msgError);

} // namespace krmexcel
