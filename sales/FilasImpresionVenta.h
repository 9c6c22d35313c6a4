#pragma once
// What the invoice and delivery-note listings do alike when they fill the print engine's
// tables: the address block, the serial-number control of an article, the customer's codes of
// an article and its goods code, the route components of a delivery-note line, the customer
// order behind a line and the translation of a heading into the customer's language.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

class TDataSet;
class TKRMTable;

namespace filasimpresion {

// The definition text of one of the engine's tables: the heading line, one "/C/n/" line per
// column ("Name/type/size", "/*" after a key column) and the index line.
QString DefinicionTabla(const QString &Cabecera, const char *const *Columnas, int Total, const QString &Indice);

// The address block: name, company name, address, postcode + " " + town, province + " " +
// country, one per line; the company's separator character of PARAGENE.CaracterSeparadorCRLF
// becomes a line break, then each pair of consecutive line breaks becomes one (one pass), so
// an empty part leaves no empty line.
QString Membrete(const QString &Nombre, const QString &RazonSocial, const QString &Direccion, const QString &CodigoPostal,
                 const QString &Poblacion, const QString &Provincia, const QString &Pais);

// A tax rate of a note's totals as printed: the number in general format with the regional
// decimal separator, followed by "%"; empty for 0.
QString PorcentajeImpreso(double Valor);

// Whether the article is under serial-number control (a failing statement: not).
bool ControlSerieArticulo(const QString &Articulo);

// The customer's codes of an article that exists in ARTICULO, written into the print line:
// NumeroPlano, CodigoAlternativo, CodigoEAN and VersionAlternativa of the customer's own
// record of the article (MirarEspecificacionCliente), then the article's own CodigoAlternativo when the customer has none, and
// CodigoAlternativo2 (that code, or the article). A non-empty goods code of the article joins
// Mercancias once. Nothing is written for an article that does not exist.
void EscribirCodigosArticulo(TDataSet *Linea, int CodigoCliente, const QString &Articulo, QStringList &Mercancias);

// The goods codes, sorted, one per line, into the current document row; an edit that fails
// is dropped.
void EscribirCodigosMercancia(TKRMTable *Documento, QStringList Mercancias);

// A route component of a delivery-note line and its quantity per unit.
struct TComponente
{
    QString Articulo;
    double Cantidad = 0;
};

// The components of a delivery-note line: those of the work order when the extended
// description holds an "OT:" reference; else those of the auxiliary route of the offer line
// behind its order line, or, when there are none, those of the article's route for the line's
// version. A statement that fails gives none.
QList<TComponente> ComponentesLinea(int NumeroAlbaran, int Linea, const QString &Articulo, const QString &Version,
                                    const QString &DescripcionAmpliada);

// The description of a component; empty when the article does not exist.
QString DescripcionComponente(const QString &Articulo);

// The customer order of a line: its reference, date and web basket; Existe false when PEDIDO
// has no row with that number (or the number is 0).
struct TPedidoLinea
{
    bool Existe = false;
    QString SuPedido;
    TDateTime Fecha = 0;
    int NumeroRegistroWeb = 0;
};
TPedidoLinea LeerPedido(int NumeroRegistro);

// The items of a "+" configuration up to the first empty one.
QStringList ElementosConfiguracion(const QString &Configuracion);

// A heading text without its leading blanks, in the language of the customer (the text itself
// when there is no translation).
QString TraducidoCliente(const QString &Texto, int CodigoCliente);

} // namespace filasimpresion
