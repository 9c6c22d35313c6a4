#pragma once
// The rules the request and offer documents share when they fill the print engine's tables:
// copying a source column into a work-table column by the column's type, the address block,
// the supplier's own print format, the composed line description, the alternative codes of a
// line and the document responsibility. Look-ups that find nothing leave their columns empty;
// none of these rules raises for missing data.
#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;
class TField;

#include <initializer_list>

namespace relleno_documento {

// A work table's script: the first line (the "Tabla Temporal" line), one "/C/" line per
// column given as name, type, size and key mark ("Linea/ftSmallint/0/*"), numbered from 1,
// and the primary index line; CRLF between lines, none after the last.
QString ScriptTabla(const QString &Primera, const QList<const char *> &Columnas, const QString &Clave);

// Copies the source into the column: integer columns take it as an integer, float columns as
// a number, date columns as a date, text and memo columns as text cut to the column's size. A
// null source, or one that does not convert, leaves the column empty.
void Copiar(TDataSet *Destino, const QString &Columna, const TField *Origen);
void CopiarValor(TDataSet *Destino, const QString &Columna, const QString &Valor);

// The address block of the seven parts Nombre, RazonSocial, Direccion, CodigoPostal,
// Poblacion, Provincia and Pais: name, company name, street, postal code and town, province
// and country, one a line; the separator (the general parameter CaracterSeparadorCRLF) breaks
// a part over several lines, and an empty part leaves no empty line (two empty parts together
// leave one).
QString Membrete(const QStringList &Partes, const QString &SeparadorCRLF);
// The general parameter CaracterSeparadorCRLF (empty when there is none).
QString SeparadorCRLF();

// The supplier's own format for the document: the value of Clave in his instructions, then
// Clave + Sufijo when there is a suffix; for a PDF run ClaveEMail and ClaveEMail + Sufijo take
// its place. Each key that applies replaces the value, even with an empty one.
QString FormatoProveedor(const QString &Instrucciones, const QString &Clave, const QString &ClaveEMail,
                         const QString &Sufijo, bool Pdf);

// The line's description as the configuration (items joined by "+": "Descripcion",
// "DescripcionAmpliada", "GamaControl"; empty: "Descripcion+DescripcionAmpliada") composes it.
// Gama is the line's control documentation (ignored when the configuration does not ask for it).
QString DescripcionCompuesta(QString Configuracion, const QString &Descripcion, const QString &DescripcionAmpliada,
                             const QString &Gama);
// The control documentation of an article code: the gama of the manufacturing order an "OF:"
// reference names, else the article's; empty when there is none.
QString GamaArticulo(const QString &CodigoArticulo);

// Fills CodigoAlternativo and CodigoAlternativo2 of the current line row for the supplier
// when the article exists; both stay empty otherwise.
void CodigosAlternativos(TDataSet *Lineas, int CodigoProveedor, const QString &CodigoArticulo);

// Writes the six responsibility columns of the header row from the record's responsibility
// (table and key); each that is missing or does not convert stays empty.
void Responsabilidad(TDataSet *Cabecera, const QString &Tabla, const QString &Clave);

// The look-up of one record by its key: the values of the ";"-separated fields, or an empty
// text for each when there is no such record.
QString Mirar(const QString &Tabla, const QString &Clave, const QString &Campo);

} // namespace relleno_documento
