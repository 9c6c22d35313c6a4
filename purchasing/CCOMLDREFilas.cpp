// TfCCOMLDRE: the rows of the print run: one Temporal row per receipt of the chosen ranges,
// followed by its lines in LTemporal, numbered from 1 in line order. Look-ups that find
// nothing leave their columns null; a value that does not fit its column is left out on its own.
#include "purchasing/CCOMLDRE.h"

#include "purchasing/CCOMLDOCValores.h"
#include "purchasing/CCOMLFAC.h"
#include "purchasing/CCommodu.h"
#include "purchasing/CCommoduEntradas.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <memory>

using ccomldoc::Copiar;
using ccomldoc::EnteroODefecto;
using ccomldoc::Escribir;
using ccomldoc::EscribirTexto;

namespace {

// Builds the text that defines one of the engine's tables: a title line, one "/C/n/" line per
// column and the primary index. Columns are numbered from 1 in list order, so "Fecha/ftDateTime/0"
// in third place becomes "/C/3/Fecha/ftDateTime/0/". The number is filled in before the column
// text is joined, so a percent sign in a column text would not be taken for a placeholder.
QString DefinicionTabla(const QString &Titulo, const QStringList &Columnas, const QString &Indice)
{
    QString script = Titulo + kCRLF;
    int n = 1;
    for (const QString &c : Columnas) script += QStringLiteral("/C/%1/").arg(n++) + c + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/") + Indice + kCRLF;
}

// Element i of a look-up's array, empty when there is none.
QString ElementoBusqueda(const Variant &Valores, int i)
{
    // The bounds test covers an answer shorter than the columns asked for, and the array test a
    // look-up that found nothing. Both give empty text, so callers need no test of their own.
    return Valores.isArray() && i < Valores.count() ? Valores[i].toString() : QString();
}

// Writes the elements of a look-up into the named columns, in order; nothing when the look-up
// found no row.
void EscribirBusqueda(TDataSet *Tabla, const Variant &Valores, std::initializer_list<const char *> Columnas)
{
    // Columns pair with elements by position alone, so the column list must keep the order of the
    // field list given to the look-up. Elements beyond the last column are ignored, which lets a
    // caller ask for an extra field and read it itself.
    if (!Valores.isArray()) return;
    int i = 0;
    for (const char *c : Columnas) EscribirTexto(Tabla, QString::fromLatin1(c), ElementoBusqueda(Valores, i++));
}

// The control plan of a line's article: of the operation for an "OF:" reference (its order and
// sequence must be integers), else of the article.
QString GamaControlArticulo(const QString &Articulo)
{
    // Without the data module there is nothing to look in, and the line is described without a
    // control plan.
    if (!ModuloDatos) return QString();
    if (EsReferenciaOF(Articulo)) {
        // Both parts are converted to integers and written back as text, so the key holds nothing
        // but two numbers and the separator. Order 120 with sequence 10 looks up "120;10" in
        // OORDEN; a part that is not an integer ends the search with empty text.
        int orden = 0, secuencia = 0;
        if (!TryStrToInt(ObtenerParteReferencia(QStringLiteral("OF"), Articulo), orden)
            || !TryStrToInt(ObtenerParteReferencia(QStringLiteral("SEC"), Articulo), secuencia))
            return QString();
        return ElementoBusqueda(ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OORDEN"),
                                                           QString::number(orden) + u';' + QString::number(secuencia),
                                                           QStringLiteral("CodigoGama")),
                        0);
    }
    return ElementoBusqueda(ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), Articulo, QStringLiteral("CodigoGama")), 0);
}

} // namespace

QString TfCCOMLDRE::ScriptTemporal()
{
    // The legal names take the size of their source columns (PROVEEDR, DIRRECEP).
    QStringList c;
    for (const char *d :
         {"NumeroRegistro/ftInteger/0/*", "NumeroCopias/ftSmallInt/0", "Fecha/ftDateTime/0", "CodigoProveedor/ftInteger/0",
          "NombreProveedor/ftString/40", "RazonSocialProveedor/ftString/100", "DireccionProveedor/ftString/100",
          "CodigoPostalProveedor/ftString/20", "PoblacionProveedor/ftString/40", "ProvinciaProveedor/ftString/40",
          "PaisProveedor/ftString/40", "CIFProveedor/ftString/30", "CodigoDireccionRecepcion/ftString/10",
          "NombreRecepcion/ftString/40", "RazonSocialRecepcion/ftString/100", "DireccionRecepcion/ftString/100",
          "CodigoPostalRecepcion/ftString/20", "PoblacionRecepcion/ftString/40", "ProvinciaRecepcion/ftString/40",
          "PaisRecepcion/ftString/40", "TelefonoRecepcion/ftString/30", "FaxRecepcion/ftString/30",
          "PersonaContactoRecepcion/ftString/40", "NuestroPedido/ftString/30", "NumeroAlbaran/ftString/20",
          "CodigoFPago/ftSmallInt/0", "DescripcionFPago/ftString/40", "CodigoMoneda/ftSmallInt/0",
          "DescripcionMoneda/ftString/40", "AbreviaturaMoneda/ftString/5", "Cambio/ftFloat/0", "CodigoTransporte/ftFloat/0",
          "NombreTransporte/ftString/40", "TipoPortes/ftString/10", "TipoEmbalaje/ftString/30", "NumeroBultos/ftFloat/0",
          "PesoNeto/ftFloat/0", "PesoBruto/ftFloat/0", "DtoPPago/ftFloat/0", "ImporteDtoPPago/ftFloat/0",
          "RgoFinanciacion/ftFloat/0", "ImporteRgoFinanciacion/ftFloat/0", "DtoComercial/ftFloat/0",
          "ImporteDtoComercial/ftFloat/0", "DtoEspecial/ftFloat/0", "ImporteDtoEspecial/ftFloat/0", "Subtotal/ftFloat/0",
          "BaseImponible/ftFloat/0", "Impuestos/ftFloat/0", "TotalRegistro/ftFloat/0", "Observaciones/ftMemo/10",
          "RealizadoPor/ftSmallint/0", "FechaRealizacion/ftDateTime/0", "AprobadoPor/ftSmallint/0",
          "FechaAprobacion/ftDateTime/0", "NombreRealizadoPor/ftString/40", "NombreAprobadoPor/ftString/40"})
        c << QString::fromLatin1(d);
    return DefinicionTabla(QStringLiteral("Tabla Temporal"), c, QStringLiteral("NumeroRegistro"));
}

QString TfCCOMLDRE::ScriptLTemporal()
{
    // NumeroFactura takes the size of LENTRADA's column: a shorter one would cut invoice numbers.
    QStringList c;
    // The three starred columns are the ones of the primary index below. LineaMemo belongs to the
    // key although GenerarLineasRegistro writes 0 in it, and LineaRegistro keeps the receipt's own
    // line number because Linea is renumbered.
    for (const char *d :
         {"NumeroRegistro/ftInteger/0/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*", "CodigoAlmacenEntrada/ftString/8",
          "CodigoArticulo/ftString/30", "CodigoAlternativo/ftString/30", "Descripcion/ftMemo/10",
          "DescripcionAmpliada/ftMemo/10", "Cantidad/ftFloat/0", "Precio/ftFloat/0", "Dto1/ftFloat/0", "Dto2/ftFloat/0",
          "Dto3/ftFloat/0", "Importe/ftFloat/0", "PrecioNeto/ftFloat/0", "PorcentajeIVA/ftFloat/0", "PorcentajeRgo/ftFloat/0",
          "Destino/ftString/50", "LineaRegistro/ftSmallint/0", "NumeroLote/ftString/20", "Version/ftString/20",
          "NumeroPedido/ftInteger/0", "LineaPedido/ftSmallint/0", "CodigoProveedor/ftInteger/0",
          "NumeroFactura/ftString/60", "Cantidad2/ftFloat/0", "NumeroMovimiento/ftInteger/0"})
        c << QString::fromLatin1(d);
    return DefinicionTabla(QStringLiteral("Tabla Temporal 1"), c, QStringLiteral("NumeroRegistro;Linea;LineaMemo"));
}

QString TfCCOMLDRE::DescripcionLinea(const QString &Configuracion, const QString &Descripcion,
                                     const QString &DescripcionAmpliada, const QString &GamaControl)
{
    // The receipt's lines compose their description as the invoice's lines do.
    return TfCCOMLFAC::DescripcionLinea(Configuracion, Descripcion, DescripcionAmpliada, GamaControl);
}

// Fills both engine tables from scratch in one pass over the selected receipts. The selection must
// have passed DatosListadoOK first, because the date conversion below raises an exception on text
// that is not a date.
void TfCCOMLDRE::GenerarRegistros(TfGENELIMP &Motor)
{
    TKRMTable *cab = Motor.Temporal;
    // 1. The ranges were checked: they reach the statement as the numbers and dates they are.
    const auto fecha = [](const TEdit *e) {
        // The typed text is parsed to a date and written out again from that value, so the
        // statement never contains what was typed.
        return ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(e->Text().trimmed())), QString());
    };
    // All bounds are inclusive and must hold together: a receipt inside the number range is still
    // left out when its supplier or date lies outside. The order by number makes the header rows
    // follow the receipt numbers.
    auto registros = almacen::Abrir(
        nullptr, QStringLiteral("SELECT * FROM ENTRADA WHERE NumeroRegistro >= ") + QString::number(EnteroDe(DesdeNumeroRegistro))
                     + QStringLiteral(" AND NumeroRegistro <= ") + QString::number(EnteroDe(HastaNumeroRegistro))
                     + QStringLiteral(" AND CodigoProveedor >= ") + QString::number(EnteroDe(DesdeProveedor))
                     + QStringLiteral(" AND CodigoProveedor <= ") + QString::number(EnteroDe(HastaProveedor))
                     + QStringLiteral(" AND Fecha >= ") + fecha(DesdeFecha) + QStringLiteral(" AND Fecha <= ")
                     + fecha(HastaFecha) + QStringLiteral(" ORDER BY NumeroRegistro"));
    // 2.
    cab->EmptyTable();
    // Both tables are emptied before the result of the query is tested, so a query that gives no
    // result leaves an empty document and not the rows of an earlier run.
    Motor.LTemporal->EmptyTable();
    // The flag is shared and may still be set from a cancelled listing; without this reset the
    // loop would stop before its first receipt.
    ListadoCancelado = false;
    if (!registros) return;
    // The copies and the valued option are read once, ahead of the loop. The loop processes
    // pending events, so a control could change halfway, and the receipts of one run must be
    // treated alike.
    const QString copias = NumeroCopias->Text();
    const bool valorado = ListarRegistrosEntradaValorados->Checked();
    // 3.
    for (registros->First(); !registros->Eof(); registros->Next()) {
        // Gives a pending cancel the chance to arrive just before it is tested. The test stands
        // between receipts, before the append, so a cancelled run holds no half-filled header and
        // no header whose lines were skipped.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const TKRMQuery *r = registros.get();
        // 3.1
        const int numero = r->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        const int proveedor = r->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        cab->Append();
        Escribir(cab, QStringLiteral("NumeroRegistro"), Variant(numero));
        // A first value, which the supplier may replace in 3.2. The text "Por Proveedor" is not a
        // number and gives 1 here, and that 1 stays when the supplier is not found.
        Escribir(cab, QStringLiteral("NumeroCopias"), Variant(EnteroODefecto(copias, 1)));
        Copiar(cab, registros.get(), {"Fecha", "CodigoProveedor"});
        // 3.2
        if (ModuloDatos) {
            // Nine fields are asked for but eight go to columns. The ninth, NumeroCopias, has
            // index 8 and is read separately below, so a field added to this list must not move
            // it.
            const Variant p = ModuloDatos->MirarRegistroSinTabla(
                QStringLiteral("PROVEEDR"), QString::number(proveedor),
                QStringLiteral("Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;Pais;CIF;NumeroCopias"));
            EscribirBusqueda(cab, p,
                             {"NombreProveedor", "RazonSocialProveedor", "DireccionProveedor", "CodigoPostalProveedor",
                              "PoblacionProveedor", "ProvinciaProveedor", "PaisProveedor", "CIFProveedor"});
            // The supplier's number counts only when the user chose it. With "3" in the box the
            // row keeps 3; with "Por Proveedor" and a supplier set to 2 the earlier 1 becomes 2,
            // and an empty supplier value falls back to 1.
            if (p.isArray() && copias == QLatin1String("Por Proveedor"))
                Escribir(cab, QStringLiteral("NumeroCopias"), Variant(EnteroODefecto(ElementoBusqueda(p, 8), 1)));
        }
        // 3.3
        const QString recepcion = TextoCampo(r, QStringLiteral("CodigoDireccionRecepcion"));
        // The code is written even if the address has no row in DIRRECEP. The look-up is skipped
        // for an empty code, which leaves the address columns null.
        EscribirTexto(cab, QStringLiteral("CodigoDireccionRecepcion"), recepcion);
        if (ModuloDatos && !recepcion.isEmpty())
            EscribirBusqueda(cab,
                             ModuloDatos->MirarRegistroSinTabla(
                                 QStringLiteral("DIRRECEP"), recepcion,
                                 QStringLiteral("Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;Pais;Telefono;"
                                                "Fax;PersonaContacto")),
                             {"NombreRecepcion", "RazonSocialRecepcion", "DireccionRecepcion", "CodigoPostalRecepcion",
                              "PoblacionRecepcion", "ProvinciaRecepcion", "PaisRecepcion", "TelefonoRecepcion",
                              "FaxRecepcion", "PersonaContactoRecepcion"});
        // 3.4
        Copiar(cab, registros.get(), {"NuestroPedido", "NumeroAlbaran", "CodigoFPago", "CodigoMoneda", "Cambio",
                                      "CodigoTransporte", "TipoPortes", "TipoEmbalaje", "NumeroBultos", "PesoNeto",
                                      "PesoBruto", "Observaciones"});
        if (ModuloDatos) {
            // Gives a code of the receipt as look-up key text. Going through AsInteger matters for
            // CodigoTransporte, which Temporal holds as a float: carrier 12 is looked up as "12".
            const auto codigo = [&](const char *c) {
                return QString::number(r->FieldByName(QString::fromLatin1(c))->AsInteger());
            };
            EscribirBusqueda(cab, ModuloDatos->MirarRegistroSinTabla(QStringLiteral("FPAGO"), codigo("CodigoFPago"),
                                                                     QStringLiteral("Descripcion")),
                             {"DescripcionFPago"});
            EscribirBusqueda(cab, ModuloDatos->MirarRegistroSinTabla(QStringLiteral("MONEDA"), codigo("CodigoMoneda"),
                                                                     QStringLiteral("Descripcion;Abreviatura")),
                             {"DescripcionMoneda", "AbreviaturaMoneda"});
            EscribirBusqueda(cab, ModuloDatos->MirarRegistroSinTabla(QStringLiteral("TRANSPRT"), codigo("CodigoTransporte"),
                                                                     QStringLiteral("Nombre")),
                             {"NombreTransporte"});
        }
        // 3.5
        if (valorado) {
            // This whole step is skipped for an unvalued listing, so its discount and total
            // columns stay null, not zero.
            Copiar(cab, registros.get(), {"DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial"});
            if (MDCompras) {
                TTotalesRegEntrada t;
                // The totals are worked out from the receipt number by the purchasing module,
                // which fills the structure passed to it; nothing is added up here.
                MDCompras->CalculaTotalesRegEntrada(numero, t, QString());
                // Pairs each column with its total, because the names do not match throughout:
                // TotalRegistro takes TotalRegEntrada. A new total needs its column in
                // ScriptTemporal too.
                const struct
                {
                    const char *columna;
                    double valor;
                } totales[] = {{"ImporteDtoComercial", t.ImporteDtoComercial},
                               {"ImporteDtoEspecial", t.ImporteDtoEspecial},
                               {"ImporteDtoPPago", t.ImporteDtoPPago},
                               {"ImporteRgoFinanciacion", t.ImporteRgoFinanciacion},
                               {"Subtotal", t.Subtotal},
                               {"BaseImponible", t.BaseImponible},
                               {"Impuestos", t.Impuestos},
                               {"TotalRegistro", t.TotalRegEntrada}};
                for (const auto &x : totales) Escribir(cab, QString::fromLatin1(x.columna), Variant(x.valor));
            }
        }
        // 3.6
        if (ModuloDatos) {
            // The same list is the request and the set of target columns: the answer's element at
            // a position goes to the column named at that position. The names must therefore exist
            // in Temporal as well.
            const QString campos =
                QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor");
            // The responsibility record is found by table name and key text, the key being the
            // number followed by a bar: receipt 1205 asks for "1205|".
            const Variant resp =
                ModuloDatos->MirarRegistroResponsabilidad(QStringLiteral("ENTRADA"), QString::number(numero) + u'|', campos);
            if (resp.isArray())
                for (int i = 0; i < resp.count(); ++i) {
                    const QString valor = resp[i].toString();
                    // Empty elements are passed over so that the date and number columns stay null
                    // and are not given empty text to convert.
                    if (valor.isEmpty()) continue;
                    // The guard surrounds a single value: if one date cannot be converted, that
                    // column is left out and the loop goes on with the next name.
                    try {
                        cab->FieldByName(ObtenerElemento(i, campos, QStringLiteral(";")))->SetAsString(valor);
                    } catch (const std::exception &) {
                    }
                }
        }
        // 3.7
        cab->Post();
        // The lines come after the header's Post and before the next receipt is read, so the two
        // tables advance together.
        GenerarLineasRegistro(Motor, numero, proveedor, valorado);
    }
}

void TfCCOMLDRE::GenerarLineasRegistro(TfGENELIMP &Motor, int NumeroRegistro, int CodigoProveedor, bool Valorado)
{
    auto lineas = almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM LENTRADA WHERE NumeroRegistro = ")
                                              + QString::number(NumeroRegistro) + QStringLiteral(" ORDER BY Linea"));
    // The header is already posted at this point, so the receipt is still printed, without lines.
    if (!lineas) return;
    // Read once per receipt, as it is the same for all its lines. If the module or its parameter
    // table is missing or closed, the description is composed from an empty configuration.
    const QString configuracion = MDCompras && MDCompras->Parametros && MDCompras->Parametros->Active()
                                      ? MDCompras->Parametros->FieldByName(QStringLiteral("CfgDescripcionEntrada"))->AsString()
                                      : QString();
    TKRMTable *lin = Motor.LTemporal;
    int contador = 1;
    for (lineas->First(); !lineas->Eof(); lineas->Next(), ++contador) {
        const TKRMQuery *linea = lineas.get();
        const QString articulo = TextoCampo(linea, QStringLiteral("CodigoArticulo"));
        // 1.
        lin->Append();
        // This general copy must come first, because the writes below replace what it may have put
        // in the same columns, Linea and Descripcion among them. Cantidad, Precio and Importe have
        // no write of their own for a valued line and depend on this call.
        if (ModuloDatos) ModuloDatos->CopiaCamposCoincidentes(lineas.get(), lin, QString(), QString());
        Escribir(lin, QStringLiteral("NumeroRegistro"), Variant(NumeroRegistro));
        Escribir(lin, QStringLiteral("Linea"), Variant(contador));
        Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
        // 2-4.
        Escribir(lin, QStringLiteral("Descripcion"),
                 Variant(DescripcionLinea(configuracion, TextoCampo(linea, QStringLiteral("Descripcion")),
                                          TextoCampo(linea, QStringLiteral("DescripcionAmpliada")), GamaControlArticulo(articulo))));
        // 5.
        Copiar(lin, lineas.get(), {"DescripcionAmpliada"});
        if (MDAlmacen) {
            // The answer may be an array or a single value, and the next statement accepts both
            // forms.
            const Variant e = MDAlmacen->MirarEspecificacionProveedor(CodigoProveedor, articulo,
                                                                      QStringLiteral("CodigoAlternativo"), 1);
            EscribirTexto(lin, QStringLiteral("CodigoAlternativo"), e.isArray() ? ElementoBusqueda(e, 0) : e.toString());
        }
        // 6.
        if (Valorado) {
            // Net price per unit, from the line's amount after it was stored: an Importe of 90 for
            // a Cantidad of 4 gives 22.5. A quantity of 0 makes the division infinite or not a
            // number, and the test below turns that into 0.
            const double neto = linea->FieldByName(QStringLiteral("Importe"))->AsFloat()
                                / linea->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
            Escribir(lin, QStringLiteral("PrecioNeto"), Variant(std::isfinite(neto) ? neto : 0.0));
        } else {
            // Nulls the prices, discounts and percentages that the general copy may have brought
            // in. Without this an unvalued listing could print them, so a new price column in
            // LTemporal belongs in this list.
            for (const char *c : {"Precio", "Dto1", "Dto2", "Dto3", "Importe", "PrecioNeto", "PorcentajeIVA", "PorcentajeRgo"})
                Escribir(lin, QString::fromLatin1(c), Variant::null());
        }
        // 7.
        Copiar(lin, lineas.get(), {"NumeroLote"});
        // Copied from the source row, not from the counter, so a printed line can be traced to its
        // line in LENTRADA.
        Escribir(lin, QStringLiteral("LineaRegistro"), linea->FieldByName(QStringLiteral("Linea"))->Value());
        lin->Post();
    }
}
