// The packing rows of a delivery note with their note lines, and the masters the listings by
// packing list name: packages and the customers' article data.
#include "edi/ListadoAlbaranEDI.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <exception>

namespace listado_albaran_edi {

namespace {

// Reads the packing rows of a delivery note, the package master and a customer's article data into
// plain structs, and writes typed dates and times into columns. Column reads go through two
// helpers that turn an absent or null column into empty text or 0, so the code that fills the
// structs needs no tests of its own. A query that gives no data set, or a record that is not
// found, ends in an empty result.
QString TextoPackingEDI(const TDataSet &d, const char *Campo)
{
    const TField *f = d.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Whole numbers also pass through double and are cut back with int() by the caller. A double holds
// every 32-bit integer exactly, so 123456789 comes back as 123456789.
double NumeroPackingEDI(const TDataSet &d, const char *Campo)
{
    const TField *f = d.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace

// An empty result means either that the query gave no data set or that the note has no usable
// packing rows; the caller cannot tell the two apart.
std::vector<TFilaPacking> FilasPacking(int NumeroAlbaran)
{
    std::vector<TFilaPacking> filas;
    // The inner join leaves out the packing rows of note lines that no longer exist.
    auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT P.Linea, P.LineaAlbaran, P.Cantidad, P.PesoBrutoConEnvase, P.CodigoEnvase, "
                                                    "P.NumeroEtiquetaContenedor, P.NumeroEtiquetaEnvase, L.CodigoArticulo, L.Descripcion, "
                                                    "L.NumeroLote, L.NumeroRegistro, L.LineaRegistro "
                                                    "FROM LPACKING P INNER JOIN LALBARAN L ON L.NumeroAlbaran = P.NumeroAlbaran "
                                                    "AND L.Linea = P.LineaAlbaran WHERE P.NumeroAlbaran = ")
                                         + QString::number(NumeroAlbaran) + QStringLiteral(" ORDER BY P.NumeroAlbaran, P.Linea"));
    if (!q) return filas;
    for (; !q->Eof(); q->Next()) {
        TFilaPacking f;
        f.Linea = int(NumeroPackingEDI(*q, "Linea"));
        f.LineaAlbaran = int(NumeroPackingEDI(*q, "LineaAlbaran"));
        f.Cantidad = NumeroPackingEDI(*q, "Cantidad");
        f.PesoBrutoConEnvase = NumeroPackingEDI(*q, "PesoBrutoConEnvase");
        f.CodigoEnvase = TextoPackingEDI(*q, "CodigoEnvase");
        f.NumeroEtiquetaContenedor = TextoPackingEDI(*q, "NumeroEtiquetaContenedor");
        f.NumeroEtiquetaEnvase = TextoPackingEDI(*q, "NumeroEtiquetaEnvase");
        // Article, description, lot and register numbers belong to the note line, not to the
        // packing row. A line packed in three packages gives three entries that repeat them, each
        // with its own Cantidad and labels.
        f.CodigoArticulo = TextoPackingEDI(*q, "CodigoArticulo");
        f.Descripcion = TextoPackingEDI(*q, "Descripcion");
        f.NumeroLote = TextoPackingEDI(*q, "NumeroLote");
        f.NumeroRegistro = int(NumeroPackingEDI(*q, "NumeroRegistro"));
        f.LineaRegistro = int(NumeroPackingEDI(*q, "LineaRegistro"));
        filas.push_back(f);
    }
    return filas;
}

// An unknown code and a package with both columns blank look the same to the caller.
TDatosEnvase DatosEnvase(const QString &CodigoEnvase)
{
    TDatosEnvase d;
    if (CodigoEnvase.isEmpty()) return d;
    auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT Descripcion, TipoEnvase FROM ENVASE WHERE Codigo = ") + almacen::Literal(CodigoEnvase));
    if (!q || q->Eof()) return d;
    d.Descripcion = TextoPackingEDI(*q, "Descripcion");
    d.TipoEnvase = TextoPackingEDI(*q, "TipoEnvase");
    return d;
}

TEspecificacionCliente EspecificacionCliente(int CodigoCliente, const QString &CodigoArticulo)
{
    TEspecificacionCliente e;
    if (!MDAlmacen || CodigoArticulo.isEmpty()) return e;
    try {
        // The values are read by position in the order of this column list: v[0] is the code and
        // v[1] the quantity. A change to the list needs the same change to the indexes.
        const Variant v = MDAlmacen->MirarEspecificacionCliente(CodigoCliente, CodigoArticulo, QStringLiteral("CodigoAlternativo;CantidadPorEnvase"));
        if (!v.isArray() || v.count() < 2) return e;
        // Raised before the values are looked at: an article with neither value gives true, an
        // empty code and 0.
        e.Encontrada = true;
        if (!v[0].isNullOrEmpty()) e.CodigoAlternativo = v[0].toString();
        if (!v[1].isNullOrEmpty()) e.CantidadPorEnvase = ConvertirVariantEnReal(v[1]);
    } catch (const std::exception &) {
    }
    return e;
}

void EscribirFecha(TDataSet *Tabla, const QString &Columna, const QString &Texto)
{
    TDateTime valor = 0;
    if (!Texto.trimmed().isEmpty() && TryStrToDate(Texto.trimmed(), valor))
        listado_documento::EscribirColumna(Tabla, Columna, Variant::fromDateTime(valor));
}

// A TDateTime counts in days, so a time alone is a fraction: 18:00 is 0.75. Text that does not
// parse leaves the column as it was.
void EscribirHora(TDataSet *Tabla, const QString &Columna, const QString &Texto)
{
    TDateTime valor = 0;
    if (!Texto.trimmed().isEmpty() && TryStrToTime(Texto.trimmed(), valor))
        listado_documento::EscribirColumna(Tabla, Columna, Variant::fromDateTime(valor));
}

} // namespace listado_albaran_edi
