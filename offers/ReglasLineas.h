#pragma once
// The line rules the request and offer entry forms share: the production references a line may
// name instead of an article ("RU:" route operations, "OF:" manufacturing-order operations,
// "UC:" and "UE:" work-order units), the pick-list check of the grid's current column, the
// article's version list, and the copy of looked-up values into a line.
//
// A reference comes from what the user typed: its numbers reach SQL only once they read as
// whole numbers, and its texts only quoted. A reference whose numbers do not read so names no
// operation or unit and gets the same message as a missing one.
#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;
class TField;
class TKRMDBGrid;
class Variant;

// "RU:" + article + "/" + route + "/" + operation number: the text after the first three
// characters, split by "/".
struct TOperacionRuta
{
    QString Articulo;
    QString Ruta;
    QString Operacion;
    // The operation number reads as a whole number.
    bool Valida() const;
    // "CodigoArticulo = 'a' AND CodigoRuta = 'r' AND NumeroOperacion = n".
    QString Condicion() const;
    // OPERCION holds the operation (its key read quoted).
    bool Existe() const;
};
TOperacionRuta LeerOperacionRuta(const QString &Referencia);

// Empty when the reference is acceptable, else the warning for it.
// "RU:": the route operation must exist and be "Externa".
QString ComprobarOperacionRuta(const QString &Referencia);
// "OF:": the order's operation (parts "OF" and "SEC") must be "Externa".
QString ComprobarOperacionOrden(const QString &Referencia);
// "UC:" and "UE:": the work order's commercial (external) unit must exist.
QString ComprobarUnidadComercial(const QString &Referencia);
QString ComprobarUnidadExterna(const QString &Referencia);

// The description of an existing route operation into Descripcion and, when IncorporarDAmpliada
// is set, its extended description into DescripcionAmpliada; both read silently, and a value
// that cannot be read leaves the field as it was. False when the operation does not exist.
bool CopiarDescripcionesOperacion(const TOperacionRuta &Operacion, TField *Descripcion, TField *DescripcionAmpliada,
                                  bool IncorporarDAmpliada);

// The "UC"/"UE" unit key: work order + ";" + unit.
QString ClaveUnidadOrden(const QString &Referencia, const QString &Parte);

// The article's version followed by its other versions not already listed (silent reads).
QStringList VersionesArticulo(const QString &CodigoArticulo);

// True when the field's column is not the grid's current column, or has no pick list, or
// holds one of the list's items (compared with the field's display text); otherwise warns
// "¡ El valor "x" de la columna "t" no es correcto !".
bool ValidacionColumnaPickList(TKRMDBGrid *Grid, const QString &Campo);
// The same for every pick-list column of the grid (only the one of Campo when given) over its
// data set's current row: the first value outside its list is warned and gives false. An
// empty value passes when VacioValido.
bool ValidacionPickListsFila(TKRMDBGrid *Grid, const QString &Campo, bool VacioValido);

// Copies a looked-up value into a field; nothing for a missing (null or unassigned) value,
// and a value the field cannot take leaves it as it was. True when assigned.
bool AsignarValorLeido(TField *Campo, const Variant &Valor);

// Calls AlCambiar with the field's name whenever one of the named fields of the lines is
// written (its change event); kept across reopenings, which make the fields anew.
void VigilarCamposLinea(TDataSet *Lineas, const QStringList &Campos, const std::function<void(const QString &)> &AlCambiar);

// A looked-up date (a date, or a text in the regional settings' format) as its TDateTime; 0
// when it is empty or does not read as a date.
double FechaLeida(const Variant &Valor);

// A yes/no setting reads as yes only when it is "SI".
bool EsSI(const QString &Valor);
