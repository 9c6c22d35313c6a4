#pragma once
// The auxiliary documents of a DeCA as the entry form reads them: the three types with their
// tables, a document's header values, the nature of its goods, the company's place and
// identity, the places composed for a line and a carrier's data. Every number reaches SQL as
// an integer and every text as a quoted literal.
#include <QString>

class TKRMTable;

inline const QString kTipoAlbaran = QStringLiteral("Albaran");
inline const QString kTipoConsignacion = QStringLiteral("Consignacion");
inline const QString kTipoCompras = QStringLiteral("Compras");

struct TipoDocumentoAux
{
    QString tipo;  // "Albaran", "Consignacion" or "Compras"
    QString tabla; // its header table; the lines' table is "L" + tabla
    QString clave; // the key column
    QString extra; // further columns read (", PesoBruto, NumeroBultos"), or empty
};

// The first type that Modo names, in the order "Albaran", "Consignacion", "Compras"; nullptr
// when it names none.
const TipoDocumentoAux *TipoDeModo(const QString &Modo);
// The type of that exact name; nullptr for any other text.
const TipoDocumentoAux *TipoPorNombre(const QString &Tipo);

// The document's values as name=value lines (CR LF), empty when there is no such document or
// it cannot be read.
QString LeerDocumentoAux(const TipoDocumentoAux &Tipo, int Numero);
// A non-empty line description of the document, empty when it has none.
QString NaturalezaMercancia(const TipoDocumentoAux &Tipo, int Numero);
// The document place: "Nombre, Direccion, CodigoPostal - Poblacion (Provincia)".
QString LugarDocumento(const QString &Documento);
// The gross weight and the packages of a document's values (0 when missing or not numbers).
double PesoDocumento(const QString &Documento);
int BultosDocumento(const QString &Documento);

struct LugarEmpresa
{
    QString razonSocial, direccion, codigoPostal, poblacion, provincia, cif;
};
// The company's data of the general parameters (empty without the core data module).
LugarEmpresa DatosEmpresa();
// "RazonSocial, Direccion, CodigoPostal - Poblacion (Provincia)".
QString LugarOrigen(const LugarEmpresa &Empresa);
// "Direccion" CR LF "CodigoPostal - Poblacion", then " (Provincia)" when there is a province.
QString DireccionCargador(const LugarEmpresa &Empresa);

// The carrier's DeCA data as name=value lines (CR LF): Nombre, CIF, MatriculaVehiculo,
// PermisoCirculacionEspecial, CanalNotificacion, DireccionNotificacion, NombreNotificacion;
// empty when there is no such carrier.
QString DatosTransportista(const QString &Codigo);
// The carrier's data copied into a DeCA header being edited ("0" for an empty channel).
void AsignarTransportista(TKRMTable *Cabecera, const QString &Transportista);

// The record search of the kernel on a table: the chosen key as a number, 0 when the search is
// cancelled or the key is not a number. ConFiltro: through the search with a condition (none)
// and a value to start at (none).
int NumeroBuscado(const QString &Tabla, bool ConFiltro = false);
