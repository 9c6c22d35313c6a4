#pragma once
// What the two listings of stored customer messages (the message document and the comparison
// with pending order lines) share: the header row of each message of a range with the
// customer's letterhead, the queries and row helpers their lines use, and the run of one
// listing through the print engine.
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QCheckBox;
class TDataSet;
class TDBLookupComboBox;
class TKRMQuery;
class TfGENELIMP;

namespace listadomensaje {

// An open query of the company database, or none when it fails.
std::unique_ptr<TKRMQuery> Consulta(const QString &Sql);
// A column of a row as text; empty when the row has no such column.
QString Texto(TDataSet *Fila, const char *Campo);
// Copies the named columns of Origen that are not null into the row of Destino.
void CopiarCampos(TDataSet *Destino, TDataSet *Origen, std::initializer_list<const char *> Campos);
// The description of an article; empty when it cannot be read.
QString DescripcionArticulo(const QString &CodigoArticulo);

// The pending quantity to send of the order lines a query gives (NumeroRegistro, Linea); 0 when
// it fails or gives none.
double SumaPendiente(const QString &Sql);

// The header table's definition; NumeroCopias of the given field type ("ftSmallint", "ftInteger").
QString ScriptTemporal(const char *TipoNumeroCopias);

// The header rows of the messages from Desde to Hasta (text order), each followed by the call
// that adds its lines. Both tables are emptied first; a raised ListadoCancelado ends the run.
void RellenarCabeceras(TfGENELIMP &Motor, const QString &Desde, const QString &Hasta,
                       const std::function<void(const QString &Numero, int Cliente, TDateTime Fecha)> &Lineas);

// The run of one of these listings (listado_documento::Listar) with the options on screen:
// without any stored message, "No existen datos para listar."; otherwise both tables made from
// the scripts, the lines tied to their header by message; the rows are the form's.
listado_documento::TListado Listado(const QCheckBox *VisualizacionPrevia, const TDBLookupComboBox *Formato,
                                    const QString &Impresora, const QString &ScriptTemporal, const QString &ScriptLTemporal);

} // namespace listadomensaje
