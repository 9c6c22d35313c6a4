// TfCCOMLETI: the label rows of the print run: one Temporal row per receipt line of each
// range, with its copies, the article's EAN and alternative codes, the DataMatrix pictures of
// both codes, the receipt's document responsibility, its inspection report and the sale price.
#include "purchasing/CCOMLETI.h"

#include "purchasing/CCOMLDOCValores.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/report/CodigosMatriz.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <cmath>
#include <memory>

using ccomldoc::EnteroODefecto;
using ccomldoc::Escribir;
using ccomldoc::EscribirTexto;

namespace {

// The line columns a label row copies by name.
const char *const kColumnasLineaEtiqueta[] = {"NumeroRegistro", "Linea", "CodigoAlmacenEntrada", "Descripcion", "DescripcionAmpliada",
                                      "Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA",
                                      "PorcentajeRgo", "NumeroLote", "NumeroPedido", "LineaPedido", "CodigoProveedor",
                                      "NumeroFactura", "Version", "Destino", "NumeroMovimiento", "Cantidad2"};

// Used twice: as the list of fields asked of the responsibility record and, by position, as the
// names of the Temporal fields that take the answer. Element 4 goes to NombreRealizadoPor, so the
// order matters and each name must also stand in ScriptTemporal.
const char *const kResponsabilidadEtiqueta = "RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor";

} // namespace

QString TfCCOMLETI::ScriptTemporal()
{
    QString script = QStringLiteral("Tabla Temporal") + kCRLF;
    int n = 1;
    for (const char *c :
         {"Prefijo/ftString/30/*", "NumeroRegistro/ftInteger/0/*", "Linea/ftSmallint/0/*", "LineaRegistro/ftSmallint/0",
          "NumeroCopias/ftSmallint/0", "CodigoAlmacenEntrada/ftString/8", "CodigoArticulo/ftString/30", "Descripcion/ftMemo/10",
          "DescripcionAmpliada/ftMemo/10", "CodigoEAN/ftString/20", "Cantidad/ftFloat/0", "Precio/ftFloat/0", "Dto1/ftFloat/0",
          "Dto2/ftFloat/0", "Dto3/ftFloat/0", "Importe/ftFloat/0", "PorcentajeIVA/ftFloat/0", "PorcentajeRgo/ftFloat/0",
          "NumeroLote/ftString/20", "NumeroPedido/ftInteger/0", "LineaPedido/ftSmallint/0", "CodigoProveedor/ftInteger/0",
          // The receipt line's invoice number is 60 characters long: 20 would cut it.
          "NumeroFactura/ftString/60", "Version/ftString/20", "Destino/ftString/50", "NumeroMovimiento/ftInteger/0",
          "Cantidad2/ftFloat/0", "RealizadoPor/ftInteger/0", "NombreRealizadoPor/ftString/40", "FechaRealizacion/ftDateTime/0",
          "AprobadoPor/ftInteger/0", "NombreAprobadoPor/ftString/40", "FechaAprobacion/ftDateTime/0",
          "NumeroInformeInspeccion/ftInteger/0", "CodigoAlternativo/ftString/30", "Datamatrix/ftBlob/0",
          "DatamatrixAlt/ftBlob/0", "PrecioVenta/ftFloat/0"})
        script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/Prefijo;NumeroRegistro;Linea") + kCRLF;
}

// With Por Cantidad a received quantity of 12 gives 12 labels. With Por Cantidad Unitaria,
// quantities 12 and 3 give 3, and 12 and 0 give 12. A quantity of 0 is a valid count here and
// comes back as 0, not 1.
int TfCCOMLETI::CopiasLinea(const QString &Copias, double Cantidad, double Cantidad2)
{
    double copias = 0;
    if (Copias == CopiasPorCantidad()) {
        copias = Cantidad;
    } else if (Copias == CopiasPorCantidadUnitaria()) {
        copias = Cantidad2 != 0 ? Cantidad2 : Cantidad;
    } else {
        int n = 0;
        if (!TryStrToInt(Copias.trimmed(), n)) return 1;
        copias = n;
    }
    // Tested before rounding, because a NaN would pass both range comparisons below and then reach
    // the conversion to int.
    if (!std::isfinite(copias)) return 1;
    const long double entero = RedondearEntero(copias);
    // A label row keeps its count in a small integer.
    if (entero < -32768 || entero > 32767) return 1;
    return int(entero);
}

// The comparison goes by character, not by number or language: A10 comes before A9, and B before
// a. An empty lower limit lets every code through, while an empty upper limit admits only an empty
// code.
bool TfCCOMLETI::ArticuloEnRango(const QString &Codigo, const QString &Desde, const QString &Hasta)
{
    return QString::compare(Codigo, Desde, Qt::CaseSensitive) >= 0 && QString::compare(Codigo, Hasta, Qt::CaseSensitive) <= 0;
}

QByteArray TfCCOMLETI::DataMatrixBMP(const QString &Codigo)
{
    // Also covers a receipt line without an article: it still gets its label, only without the
    // picture.
    if (Codigo.isEmpty()) return {};
    const QImage imagen = codigosmatriz::ImagenDataMatrix(Codigo.toUtf8());
    if (imagen.isNull()) return {};
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    // RGB32 gives a plain colour bitmap without a palette, whatever format the symbol was drawn
    // in. A failed save returns nothing rather than a partly written picture.
    if (!imagen.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) return {};
    return datos;
}

void TfCCOMLETI::GenerarEtiquetas(TfGENELIMP &Motor)
{
    // 1.
    Motor.Temporal->EmptyTable();
    // Reset before the first range, since a flag left set by a cancelled run would stop this one
    // at its first line.
    ListadoCancelado = false;
    // 2.
    if (EtiquetasListaRangos.trimmed().isEmpty()) {
        EtiquetarRango(Motor,
                       {DesdeRegistro->Text(), HastaRegistro->Text(), DesdeLinea->Text(), HastaLinea->Text(),
                        DesdeArticulo->Text(), HastaArticulo->Text()},
                       NumeroCopias->Text());
        return;
    }
    for (QString rango : EtiquetasListaRangos.split(u'\n')) {
        // EtiquetarRango also returns normally when cancelled, so the flag has to be tested again
        // here or the next range would be started.
        if (ListadoCancelado) break;
        // Splitting at the line feed leaves the carriage return on the last item, where it would
        // become part of an article limit if the line ended there.
        rango.remove(u'\r');
        if (rango.trimmed().isEmpty()) continue;
        const QStringList items = rango.split(u'|');
        // A range's own count counts only when it is a whole number.
        const QString copias = items.value(6).trimmed();
        // Any other text in the seventh item falls back to the copies box, which may hold a word
        // such as Por Cantidad.
        EtiquetarRango(Motor, items.mid(0, 6), ValidarEntero(copias, QString()) ? copias : NumeroCopias->Text());
    }
}

void TfCCOMLETI::EtiquetarRango(TfGENELIMP &Motor, const QStringList &Limites, const QString &Copias)
{
    // 1. The receipts reach the statement only as the integers they are; a range whose
    // receipt limits are not numbers labels nothing.
    int desdeRegistro = 0, hastaRegistro = 0;
    // value() gives an empty text for a missing item, so a line with too few items cannot read
    // past the end of the list.
    if (!TryStrToInt(Limites.value(0).trimmed(), desdeRegistro) || !TryStrToInt(Limites.value(1).trimmed(), hastaRegistro))
        return;
    const int desdeLinea = EnteroODefecto(Limites.value(2), 0);
    const int hastaLinea = EnteroODefecto(Limites.value(3), 9999);
    const QString desdeArticulo = Limites.value(4), hastaArticulo = Limites.value(5);
    // Only the receipt limits go into the statement. Line and article limits are applied in the
    // loop, so that articles follow the character order of ArticuloEnRango and not the database's
    // collation. The pointer frees the query on every way out.
    const std::unique_ptr<TKRMQuery> lineas =
        almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM LENTRADA WHERE NumeroRegistro >= ") + QString::number(desdeRegistro)
                                    + QStringLiteral(" AND NumeroRegistro <= ") + QString::number(hastaRegistro)
                                    + QStringLiteral(" ORDER BY NumeroRegistro, Linea"));
    if (!lineas) return;
    TKRMTable *t = Motor.Temporal;
    // Order and tariff are read once, before events are processed, so that a click during the run
    // cannot change them halfway through a range.
    const bool porArticulo = ClasificadoPorArticulo->Checked();
    const int tarifa = ConvertirTextoEnEntero(NumeroTarifa->Text().trimmed());
    const bool hayTarifa = NumeroTarifa->ItemIndex() >= 0 && !NumeroTarifa->Text().trimmed().isEmpty();
    for (; !lineas->Eof(); lineas->Next()) {
        // 2.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int linea = lineas->FieldByName(QStringLiteral("Linea"))->AsInteger();
        const QString articulo = lineas->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
        // Lines are skipped before Append, so a rejected line leaves no half-made row behind.
        if (linea < desdeLinea || linea > hastaLinea || !ArticuloEnRango(articulo, desdeArticulo, hastaArticulo)) continue;
        const int registro = lineas->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        // The article is free text, so it enters the statements below as a literal; numbers are
        // written with QString::number.
        const QString codigo = almacen::Literal(articulo);
        try {
            // 3.
            t->Append();
            // Prefijo leads the primary index. With the article in it labels are ordered by
            // article, then receipt and line; with the constant word only receipt and line decide.
            // Either way a receipt line found by two ranges has the same key both times, and a
            // primary key takes it once.
            const QString prefijo = porArticulo ? articulo : QStringLiteral("Prefijo");
            // A line without an article gets a blank, so this key field is never empty.
            t->FieldByName(QStringLiteral("Prefijo"))->SetAsString(prefijo.isEmpty() ? QStringLiteral(" ") : prefijo);
            t->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(articulo);
            EscribirTexto(t, QStringLiteral("CodigoEAN"), almacen::PrimerValor(QStringLiteral("SELECT CodigoEAN FROM ARTICULO WHERE Codigo = ") + codigo));
            // The same name is used on both sides, so a column added to the list needs a field of
            // that name in LENTRADA and in ScriptTemporal.
            for (const char *c : kColumnasLineaEtiqueta) {
                const QString nombre = QString::fromLatin1(c);
                t->FieldByName(nombre)->SetValue(lineas->FieldByName(nombre)->Value());
            }
            t->FieldByName(QStringLiteral("LineaRegistro"))->SetAsInteger(linea);
            // 4.
            t->FieldByName(QStringLiteral("NumeroCopias"))
                ->SetAsInteger(CopiasLinea(Copias, lineas->FieldByName(QStringLiteral("Cantidad"))->AsFloat(),
                                           lineas->FieldByName(QStringLiteral("Cantidad2"))->AsFloat()));
            // 5.
            if (ModuloDatos) {
                const QString campos = QString::fromLatin1(kResponsabilidadEtiqueta);
                const Variant resp =
                    ModuloDatos->MirarRegistroResponsabilidad(QStringLiteral("ENTRADA"), QString::number(registro) + u'|', campos);
                // An answer that is not an array leaves the responsibility fields empty, and an
                // empty element leaves just its own field so.
                if (resp.isArray())
                    for (int i = 0; i < resp.count(); ++i)
                        if (!resp[i].isNullOrEmpty()) Escribir(t, ObtenerElemento(i, campos, QStringLiteral(";")), resp[i]);
            }
            // 6.
            QString informe = almacen::PrimerValor(QStringLiteral("SELECT NumeroInforme FROM INSPECC WHERE NumeroDocumento = ")
                                           + almacen::Literal(QString::number(registro)) + QStringLiteral(" ORDER BY NumeroInforme"));
            // A report for the whole receipt, filed under 125, comes before one for the single
            // line, filed under 125/3. Where several match, the first in NumeroInforme order is
            // taken.
            if (informe.isEmpty())
                informe = almacen::PrimerValor(QStringLiteral("SELECT NumeroInforme FROM INSPECC WHERE NumeroDocumento = ")
                                       + almacen::Literal(QString::number(registro) + u'/' + QString::number(linea))
                                       + QStringLiteral(" ORDER BY NumeroInforme"));
            // Without a report the field stays empty instead of showing 0.
            if (!informe.isEmpty()) Escribir(t, QStringLiteral("NumeroInformeInspeccion"), Variant(ConvertirTextoEnEntero(informe)));
            // 7.
            QString alternativo = almacen::PrimerValor(
                QStringLiteral("SELECT CodigoAlternativo FROM PROVARTI WHERE CodigoProveedor = ")
                + QString::number(lineas->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger())
                + QStringLiteral(" AND CodigoArticulo = ") + codigo);
            // The code this supplier uses for the article has priority; the article's own
            // alternative code only fills in when that one is missing or blank.
            if (alternativo.trimmed().isEmpty())
                alternativo = almacen::PrimerValor(QStringLiteral("SELECT CodigoAlternativo FROM ARTICULO WHERE Codigo = ") + codigo);
            // A code made only of blanks becomes empty, so that the test further down does not
            // draw a picture of blanks.
            if (alternativo.trimmed().isEmpty()) alternativo.clear();
            EscribirTexto(t, QStringLiteral("CodigoAlternativo"), alternativo);
            // 8. A code that cannot be drawn leaves its picture empty.
            const QByteArray dm = DataMatrixBMP(articulo);
            if (!dm.isEmpty()) t->FieldByName(QStringLiteral("Datamatrix"))->SetAsBytes(dm);
            if (!alternativo.isEmpty()) {
                const QByteArray dmAlt = DataMatrixBMP(alternativo);
                if (!dmAlt.isEmpty()) t->FieldByName(QStringLiteral("DatamatrixAlt"))->SetAsBytes(dmAlt);
            }
            // 9.
            double precio = 0;
            // Without a chosen tariff no price is looked up and the label carries 0.
            if (hayTarifa)
                precio = almacen::PrimerNumero(QStringLiteral("SELECT Precio FROM TARIFA WHERE CodigoArticulo = ") + codigo
                                               + QStringLiteral(" AND NumeroTarifa = ") + QString::number(tarifa));
            // An infinite or undefined number is stored as 0, so the price field holds a printable
            // value.
            t->FieldByName(QStringLiteral("PrecioVenta"))->SetAsFloat(std::isfinite(precio) ? precio : 0.0);
            // 10.
            t->Post();
        } catch (const std::exception &) {
            // The row is dropped; the next line follows.
            try {
                // Takes the table out of insert mode, so the next Append does not meet the
                // unfinished row. Cancel can fail as well, for instance when Append itself was the
                // call that failed, and that must not end the loop.
                t->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
}
