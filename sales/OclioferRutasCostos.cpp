// TfOCLIOFER: the costing of auxiliary routes: the amounts of operations and components, the
// computed fields of the route, the margin lines and their evaluation, the simulator and the
// cost price carried back to the offer line.
//
// Margin lines are replaced in one unit of work: when any statement fails the old lines stay.
// Document keys and codes reach SQL only as quoted literals; the offer and line parts of a
// document only as validated integers.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Geneexpr.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiExpresiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

namespace {

// Prices an auxiliary route and carries the result back to its offer line. The warehouse module
// gives a document's unit cost with its materials, internal and external parts; each margin line's
// expression is evaluated against those parts and stored as Resultado, and the sum of the results
// is the route's margin. New margin lines follow a fixed order: replace the rows by SQL, reload
// Table15, evaluate every line, then compare the route's cost with the offer line's.
// RecalculandoMargenesRuta and ImportandoRutaAux hold back that last step while they are set.
const QString kMargenesNoActualizados = QStringLiteral("No ha sido posible actualizar los márgenes.");
const QString kPreguntaMargenes = QStringLiteral("¿Desea actualizar los márgenes de la ruta auxiliar?");

// Throws when the module is missing, so that an unavailable warehouse shows up as ENoDisponible
// and not as a cost of 0.
TMDAlmacen &AlmacenCostos()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

// A missing table, a missing field and a null all read as 0, which lets the formulas below go
// without checks; the caller cannot tell them from a stored 0.
double RealDe(const TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// A dataset that lacks the field is left alone, so the calculations work with whichever of these
// fields it defines.
void AsignarCalculado(TDataSet *Tabla, const char *Campo, const Variant &Valor)
{
    if (TField *f = Tabla->FindField(QString::fromLatin1(Campo))) f->SetValue(Valor);
}

// The unit cost of a document and its three parts.
struct CosteRuta
{
    double materiales = 0, internas = 0, externas = 0, total = 0;
};

CosteRuta CosteDocumento(const QString &Documento)
{
    CosteRuta c;
    // The three parts are filled through the arguments while the result becomes the total. The
    // total is not added up here, so do not count on it being the sum of the parts.
    c.total = AlmacenCostos().PrecioCostoUnitario(Documento, 0, c.materiales, c.internas, c.externas);
    return c;
}

// The expression of a margin line evaluated with its own value and the route's prices; 0 when
// it cannot be evaluated.
double EvaluarLineaMargen(const TDataSet *Linea, const CosteRuta &Coste)
{
    // One name=value pair per line. The names are the ones DBGrid5EditButtonClick offers when an
    // expression is composed, so a name added in one place must be added in the other. With
    // VARIABLE=10 and PrecioComponentes=200, the expression PrecioComponentes*VARIABLE/100 gives
    // 20.
    const QString variables = QStringLiteral("VARIABLE=") + FloatToStr(RealDe(Linea, "Variable")) + QStringLiteral("\r\n")
                              + QStringLiteral("PrecioOperacionesInternas=") + FloatToStr(Coste.internas) + QStringLiteral("\r\n")
                              + QStringLiteral("PrecioOperacionesExternas=") + FloatToStr(Coste.externas) + QStringLiteral("\r\n")
                              + QStringLiteral("PrecioComponentes=") + FloatToStr(Coste.materiales) + QStringLiteral("\r\n");
    try {
        const double r = EvaluarExpresion(TextoCampo(Linea, QStringLiteral("Expresion")), variables);
        // An infinite or undefined result, as from a division by a price of 0, would carry into
        // the route's margin total, so it becomes 0.
        return std::isfinite(r) ? r : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

// The offer and line numbers of a route document ("offer/line"); false when either is not a
// whole number.
bool PartesDocumento(const QString &Documento, int &Oferta, int &Linea)
{
    // "1024/3" gives 1024 and 3. The outputs are written even when the result is false ("1024/x"
    // leaves 1024 and 0), so they count only after a true result.
    bool ofertaOk = false, lineaOk = false;
    Oferta = Documento.section(u'/', 0, 0).trimmed().toInt(&ofertaOk);
    Linea = Documento.section(u'/', 1).trimmed().toInt(&lineaOk);
    return Documento.count(u'/') == 1 && ofertaOk && lineaOk;
}

} // namespace

// ---- Amounts -------------------------------------------------------------------------------------

double TfOCLIOFER::ImporteOperacionRutaAuxiliar(TDataSet *Tabla)
{
    if (!Tabla) return 0;
    const double preparacion = RealDe(Tabla, "TiempoPreparacionPrev");
    const double ejecucion = RealDe(Tabla, "TiempoEjecucionPrev");
    const double precio = RealDe(Tabla, "Precio");
    const double margen = RealDe(Tabla, "PorcentajeMargen");
    // A batch of 0 is not tested for: the floating-point division below then gives infinity or
    // NaN, and SustituirValorNoFinito puts the undivided amount in its place.
    const double lote = Table11 && Table11->Active() && !TModuloDatos::EsTablaVacia(Table11) ? RealDe(Table11, "CantidadLote") : 0;
    // The preparation spread over the batch; without a batch, all of it.
    double importe = SustituirValorNoFinito(preparacion * precio / lote, preparacion * precio);
    // Any type other than the exact text "Interna", an empty one included, adds its price once and
    // ignores the execution time.
    if (TextoCampo(Tabla, QStringLiteral("TipoOperacion")) != QLatin1String("Interna")) {
        importe += precio;
    } else if (TextoCampo(Tabla, QStringLiteral("UnidadTiempo")) == QLatin1String("P/Hora")) {
        // Here the execution value divides the price: 30 at 60 adds 0.5, and a value of 0 adds
        // nothing. In any other unit it multiplies: 0.25 at 30 adds 7.5.
        if (ejecucion != 0) importe += precio / ejecucion;
    } else if (precio != 0) {
        importe += ejecucion * precio;
    }
    // The margin covers preparation and execution alike, and nothing is rounded. Preparation 2,
    // price 30, batch 10, execution 0.25 and margin 10 give (6 + 7.5) * 1.1 = 14.85 for an
    // internal operation not in P/Hora.
    return importe * (1 + margen / 100);
}

// Rounded to two decimals, unlike the amount of an operation: 3 units at 1.115 with a margin of 10
// make 3.6795, which becomes 3.68.
double TfOCLIOFER::ImporteComponenteRutaAuxiliar(double Cantidad, double Precio, double PorcentajeMargen)
{
    return RedondearDecimales(2, static_cast<long double>(Cantidad) * Precio * (1 + PorcentajeMargen / 100));
}

// TipoPrecio picks the source: the last purchase, the article's standard price, the conditions of
// the customer or supplier named in the article, or the average price for any other text. A
// missing warehouse module goes on as ENoDisponible, while other failures give 0, so a 0 can mean
// either no price or a failed lookup.
double TfOCLIOFER::PrecioComponenteRutaAuxiliar(const QString &CodigoComponente, const QString &TipoPrecio)
{
    const QString articulo = almacen::Literal(CodigoComponente);
    // The quantity is not passed in but read from Table13's current row, so that table must stand
    // on the component being priced for the conditions to be looked up with the right quantity.
    const double cantidad = Table13 && Table13->Active() ? RealDe(Table13, "Cantidad") : 0;
    try {
        if (TipoPrecio == QLatin1String("Ult.Compra"))
            return AlmacenCostos().UltimoPrecioCompra(CodigoComponente, QStringLiteral("PrecioBruto"));
        if (TipoPrecio == QLatin1String("Standard"))
            return almacen::PrimerNumero(QStringLiteral("SELECT PrecioStandard FROM ARTICULO WHERE Codigo = ") + articulo);
        if (TipoPrecio == QLatin1String("Tarifa") || TipoPrecio == QLatin1String("Proveedor")) {
            const bool cliente = TipoPrecio == QLatin1String("Tarifa");
            const int tercero = ConvertirTextoEnEntero(
                almacen::PrimerValor(QStringLiteral("SELECT ") + (cliente ? QStringLiteral("CodigoCliente") : QStringLiteral("CodigoProveedor"))
                                     + QStringLiteral(" FROM ARTICULO WHERE Codigo = ") + articulo)
                    .trimmed());
            const Variant condiciones = cliente
                                            ? AlmacenCostos().MirarEspecificacionRangoCliente(tercero, CodigoComponente, Date(), cantidad, 1)
                                            : AlmacenCostos().MirarEspecificacionRangoProveedor(tercero, CodigoComponente, Date(), cantidad, 1);
            // The price is the first value of the answer; an empty answer, or one that is not an
            // array, gives 0.
            return condiciones.isArray() && condiciones.count() > 0 ? condiciones[0].toDouble() : 0;
        }
        return AlmacenCostos().PrecioMedio(CodigoComponente);
    } catch (const ENoDisponible &) {
        throw;
    } catch (const std::exception &) {
        return 0;
    }
}

// ---- Computed fields -------------------------------------------------------------------------------

void TfOCLIOFER::Table11CalcFields()
{
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    const QString documento = TextoCampo(Table11, QStringLiteral("NumeroDocumento"));
    AsignarCalculado(Table11, "DescripcionArticulo",
                     Variant(almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                  + almacen::Literal(TextoCampo(Table11, QStringLiteral("CodigoArticulo"))))
                                 .trimmed()));
    // Without the warehouse module the cost fields stay unset and the rest of the row is still
    // calculated; CosteDocumento would throw in the middle of the calculation.
    if (MDAlmacen) {
        const CosteRuta coste = CosteDocumento(documento);
        AsignarCalculado(Table11, "PrecioCosto", Variant(coste.total));
        AsignarCalculado(Table11, "PrecioComponentes", Variant(coste.materiales));
        AsignarCalculado(Table11, "PrecioOperacionesInt", Variant(coste.internas));
        AsignarCalculado(Table11, "PrecioOperacionesExt", Variant(coste.externas));
        AsignarCalculado(Table11, "PrecioOperaciones", Variant(coste.internas + coste.externas));
    }
    int oferta = 0, linea = 0;
    if (PartesDocumento(documento, oferta, linea)) {
        // The margin code belongs to the offer line, not to the route, hence the join through
        // LOFERTA. The answer is text with its columns separated by a bar; with no row, value(0)
        // is an empty string and the split yields a single part.
        const QStringList margen = almacen::Lineas(TModuloDatos::EjecutarSentenciaSQL(
                                                       QStringLiteral("SELECT m.CodigoMargen, m.Descripcion FROM MARGEN m "
                                                                      "JOIN LOFERTA lo ON m.CodigoMargen = lo.CodigoMargen AND lo.NumeroOferta = ")
                                                           + QString::number(oferta) + QStringLiteral(" AND lo.Linea = ") + QString::number(linea),
                                                       QStringLiteral("Database"), QStringLiteral("Silenciosa")))
                                       .value(0)
                                       .split(u'|');
        // An error also arrives as text, so it is told apart by its beginning before anything is
        // shown as a margin code.
        if (margen.size() >= 2 && !margen[0].startsWith(QLatin1String("Error"))) {
            AsignarCalculado(Table11, "CodigoMargen", Variant(margen[0].trimmed()));
            AsignarCalculado(Table11, "DescripcionMargen", Variant(margen[1].trimmed()));
        }
    }
    AsignarCalculado(Table11, "PrecioMargenes", Variant(TotalMargenesRutaAuxiliar()));
}

void TfOCLIOFER::Table12CalcFields()
{
    CalcularCamposOperacionRuta(Table12);
}

void TfOCLIOFER::Table14CalcFields()
{
    CalcularCamposOperacionRuta(Table14);
}

// Shared by Table12 and Table14. CodigoProceso is read according to TipoOperacion: for an internal
// operation it is looked up in PROCESO, otherwise as a supplier number in PROVEEDR. Nothing is set
// unless Table11 has a row, since the amount depends on that row's document and batch.
void TfOCLIOFER::CalcularCamposOperacionRuta(TKRMTable *Tabla)
{
    if (!Tabla->Active() || !Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    const QString proceso = almacen::Literal(TextoCampo(Tabla, QStringLiteral("CodigoProceso")));
    const bool interna = TextoCampo(Tabla, QStringLiteral("TipoOperacion")) == QLatin1String("Interna");
    QString descripcion;
    if (interna) {
        descripcion = almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM PROCESO WHERE Codigo = ") + proceso);
    } else {
        // The supplier's code is a whole number; anything else names no supplier.
        bool entero = false;
        const int proveedor = TextoCampo(Tabla, QStringLiteral("CodigoProceso")).trimmed().toInt(&entero);
        if (entero)
            descripcion = almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor));
    }
    AsignarCalculado(Tabla, "DescripcionProceso", Variant(descripcion.trimmed()));
    // A null operator is caught here because read as an integer it would pass for operator 0; the
    // name becomes empty instead.
    const TField *operario = Tabla->FindField(QStringLiteral("CodigoOperario"));
    AsignarCalculado(Tabla, "NombreOperario",
                     Variant(operario && !operario->IsNull()
                                 ? almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM OPERARIO WHERE Codigo = ")
                                                        + QString::number(operario->AsInteger()))
                                       .trimmed()
                                 : QString()));
    // The amount only for the route of an existing offer line.
    int oferta = 0, linea = 0;
    // The query asks for Linea only to learn whether the row exists. When it does not, Importe is
    // set to an empty Variant and not to 0, so an amount that was not calculated does not look
    // like a free operation.
    const bool lineaExiste = PartesDocumento(TextoCampo(Table11, QStringLiteral("NumeroDocumento")), oferta, linea)
                             && !almacen::PrimerValor(QStringLiteral("SELECT Linea FROM LOFERTA WHERE NumeroOferta = ") + QString::number(oferta)
                                                      + QStringLiteral(" AND Linea = ") + QString::number(linea))
                                     .trimmed()
                                     .isEmpty();
    AsignarCalculado(Tabla, "Importe", lineaExiste ? Variant(ImporteOperacionRutaAuxiliar(Tabla)) : Variant());
}

// ---- Margin lines --------------------------------------------------------------------------------

QString TfOCLIOFER::DocumentoRutaActual() const
{
    // The route row's own document comes first; without a route row the offer line's document is
    // used, so costs and margins can still be looked up.
    if (Table11 && Table11->Active() && !TModuloDatos::EsTablaVacia(Table11))
        return TextoCampo(Table11, QStringLiteral("NumeroDocumento"));
    return DocumentoLinea();
}

// Summed in the database and not over Table15, so the grid's position does not matter and an edit
// not yet posted is not counted.
double TfOCLIOFER::TotalMargenesRutaAuxiliar()
{
    return almacen::PrimerNumero(QStringLiteral("SELECT SUM(Resultado) FROM MARGNAUX   WHERE NumeroDocumento = ")
                                 + almacen::Literal(DocumentoRutaActual()));
}

// Replaces a document's margin lines with those of a margin code, or with three fixed lines for
// the code "Simple". The new lines carry a Resultado of 0, so the caller must reload Table15 and
// run RecalcularMargenesRutaAuxiliar afterwards, as ActualizarMargenesRutaAuxiliar does. A blank
// code returns before the delete and keeps the present lines.
void TfOCLIOFER::CargarMargenesRutaAuxiliar(const QString &CodigoMargen, const QString &NumeroDocumento)
{
    if (CodigoMargen.trimmed().isEmpty()) return;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    const QString documento = almacen::Literal(NumeroDocumento);
    // The lines go and come back in one unit of work; inside another one, that one answers.
    const bool propia = !TransaccionEnCurso && !fGENEINIC->Database->InTransaction();
    // Nothing has been deleted at this point, so leaving here keeps the old lines.
    if (propia && !fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kMargenesNoActualizados);
        return;
    }
    // The old lines go first, otherwise they would stand beside the new ones and be summed with
    // them. From here on a failure in correcto stops the later steps.
    bool correcto = !almacen::EsFallo(
        almacen::Ejecutar(QStringLiteral("DELETE FROM MARGNAUX WHERE NumeroDocumento = ") + documento, QStringLiteral("Silenciosa")));
    if (correcto && CodigoMargen != QLatin1String("Simple")) {
        // The expression is copied as text, to be evaluated later. Variable starts at 0 for the
        // user to fill in, so an expression that uses it works with 0 until then. A code without
        // rows in LMARGEN inserts nothing.
        correcto = !almacen::EsFallo(almacen::Ejecutar(
            QStringLiteral("INSERT INTO MARGNAUX(NumeroDocumento, Linea, Descripcion, Variable, Expresion, Resultado) SELECT ") + documento
                + QStringLiteral(", Linea, Descripcion, 0, Expresion, 0 FROM LMARGEN WHERE CodigoMargen = ") + almacen::Literal(CodigoMargen),
            QStringLiteral("Silenciosa")));
    } else if (correcto) {
        struct Simple
        {
            // variable is the price name that opens the expression; parametro names the general
            // parameter whose value becomes its percentage.
            const char *linea, *descripcion, *variable, *parametro;
        };
        const Simple lineas[] = {{"1", "Operaciones internas", "PrecioOperacionesInternas", "MargenBeneficioManoObra"},
                                 {"2", "Operaciones externas", "PrecioOperacionesExternas", "MargenBeneficioExternos"},
                                 {"3", "Materiales", "PrecioComponentes", "MargenBeneficioMaterial"}};
        for (const Simple &l : lineas) {
            // InsertSQL takes the table name on the first line and one column=value pair on each
            // following line. The percentage is written into the expression as a number: a
            // parameter of 15 makes the third line PrecioComponentes*15/100, and a later change of
            // the parameter reaches the route only when its lines are loaded again.
            const QString lista = QStringLiteral("MARGNAUX\r\nNumeroDocumento=") + NumeroDocumento + QStringLiteral("\r\nLinea=")
                                  + QString::fromLatin1(l.linea) + QStringLiteral("\r\nDescripcion=") + QString::fromUtf8(l.descripcion)
                                  + QStringLiteral("\r\nVariable=0\r\nExpresion=") + QString::fromLatin1(l.variable) + u'*'
                                  + ParametroGeneral(l.parametro) + QStringLiteral("/100\r\nResultado=0");
            if (!TModuloDatos::InsertSQL(lista, QStringLiteral("Database"), QStringLiteral("Silenciosa"))) {
                correcto = false;
                break;
            }
        }
    }
    // Only a unit of work started here is closed here. A failed commit also turns correcto false,
    // so the user gets the same message as for a failed statement. Inside another unit of work the
    // failure is only marked, and ending it is left to its owner.
    if (propia) {
        if (correcto) correcto = fGENEINIC->FinalizarTransaccion();
        else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!correcto) {
        ErrorEnTransaccion = true;
    }
    if (!correcto) MensajeSegunSilencio(kMargenesNoActualizados);
}

// Evaluates every margin line against one reading of the route's cost, so all the results rest on
// the same prices. While the loop posts, RecalculandoMargenesRuta makes
// ActualizarPrecioCostoLineaDesdeRuta return at once; it then runs a single time after the loop.
void TfOCLIOFER::RecalcularMargenesRutaAuxiliar()
{
    if (!Table15->Active()) return;
    // Read before the controls are disabled and the flag is set, so an exception from a missing
    // warehouse module leaves neither of them changed.
    const CosteRuta coste = CosteDocumento(DocumentoRutaActual());
    Table15->DisableControls();
    RecalculandoMargenesRuta = true;
    try {
        for (Table15->First(); !Table15->Eof(); Table15->Next()) {
            // A line that cannot be edited or posted is cancelled and keeps its old result, and
            // the loop goes on with the next one.
            try {
                Table15->Edit();
                Table15->FieldByName(QStringLiteral("Resultado"))->SetAsFloat(EvaluarLineaMargen(Table15, coste));
                Table15->Post();
            } catch (const std::exception &) {
                Table15->Cancel();
            }
        }
    } catch (...) {
        // Without this the grid would stay frozen and later cost updates would go on being skipped
        // after an exception.
        RecalculandoMargenesRuta = false;
        Table15->EnableControls();
        throw;
    }
    // The flag must be down before the call below, which does nothing while it is set.
    RecalculandoMargenesRuta = false;
    Table15->EnableControls();
    // The route's prices and the line's cost follow the new results once.
    ActualizarPrecioCostoLineaDesdeRuta();
    // The grid stands on the last line.
    Table15->Last();
}

// Recomputes Resultado from the line's current expression and variable, so the stored result
// follows them and a value typed into that field is overwritten. It only fills the field; the post
// already under way stores it.
void TfOCLIOFER::Table15BeforePost()
{
    Table15->FieldByName(QStringLiteral("Resultado"))->SetAsFloat(EvaluarLineaMargen(Table15, CosteDocumento(DocumentoRutaActual())));
}

void TfOCLIOFER::ActualizarMargenesRutaAuxiliar(const QString &CodigoMargen)
{
    QString respuesta;
    ConfirmacionSegunSilencio(kPreguntaMargenes, QStringLiteral("NO"), respuesta);
    // Loading replaces the lines, and with them expressions and variables the user has changed, so
    // anything but the exact answer SI leaves them alone.
    if (respuesta != QLatin1String("SI")) return;
    CargarMargenesRutaAuxiliar(CodigoMargen, TextoCampo(Table11, QStringLiteral("NumeroDocumento")));
    // The lines were replaced by direct SQL, so Table15 still holds the old rows; recalculating
    // before this reload would edit rows that are gone.
    TModuloDatos::RefrescarTabla(Table15);
    RecalcularMargenesRutaAuxiliar();
}

void TfOCLIOFER::pbRefrescar_MargenesClick(QObject *)
{
    const QString codigo = TextoCampo(Table2, QStringLiteral("CodigoMargen")).trimmed();
    // An offer line without a margin code has nothing to load, so the route keeps its present
    // margins.
    if (codigo.isEmpty() || !Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    ActualizarMargenesRutaAuxiliar(codigo);
}

void TfOCLIOFER::pbRefrescar_MargenesSimpleClick(QObject *)
{
    // Margin lines belong to a route.
    if (!Table11->Active() || TModuloDatos::EsTablaVacia(Table11)) return;
    ActualizarMargenesRutaAuxiliar(QStringLiteral("Simple"));
}

void TfOCLIOFER::DBGrid5EditButtonClick(QObject *)
{
    if (!Table15->Active() || TModuloDatos::EsTablaVacia(Table15)) return;
    const QString expresion =
        GenerarExpresion({QStringLiteral("VARIABLE"), QStringLiteral("PrecioOperacionesInternas"),
                          QStringLiteral("PrecioOperacionesExternas"), QStringLiteral("PrecioComponentes")});
    // An empty expression counts as no change, and the line keeps the one it has.
    if (expresion.isEmpty()) return;
    try {
        // A row already being edited or inserted stays in that state. The change is not posted
        // here; Resultado follows when Table15BeforePost runs.
        if (!EnEdicion(Table15)) Table15->Edit();
        Table15->FieldByName(QStringLiteral("Expresion"))->SetAsString(expresion);
    } catch (const std::exception &) {
        // This drops the whole edit of the row, including other changes not yet posted.
        if (EnEdicion(Table15)) Table15->Cancel();
    }
}

// ---- Simulator -------------------------------------------------------------------------------------

void TfOCLIOFER::pbAplicar_SimularClick(QObject *)
{
    // Both arrays and valores below share one order: internal, external, components, subtotal,
    // margin, total. Moving an entry in one of them alone would put amounts in the wrong boxes.
    TEdit *unidad[] = {editOperacionesIntUni, editOperacionesExtUni, editComponentesUni,
                       editSubtotalUni,       editMargenUni,         editTotalUni};
    TEdit *total[] = {editOperacionesIntTot, editOperacionesExtTot, editComponentesTot,
                      editSubtotalTot,       editMargenTot,         editTotalTot};
    const QString texto = editCantidadSimulador->text().trimmed();
    if (!ValidarReal(texto, QStringLiteral("Cantidad"))) {
        // All twelve boxes are emptied so that figures of an earlier quantity do not stand beside
        // one that is not valid.
        for (int i = 0; i < 6; ++i) {
            unidad[i]->setText(QString());
            total[i]->setText(QString());
        }
        return;
    }
    // The margin total below is read from stored results, so they are brought up to date first.
    // This step writes: it posts the margin lines and can change the offer line's cost price.
    RecalcularMargenesRutaAuxiliar();
    const double cantidad = ConvertirTextoEnReal(texto, QString());
    const CosteRuta coste = CosteDocumento(DocumentoRutaActual());
    const QString formato = fGENEINIC ? fGENEINIC->ReasignaPlantilla(QStringLiteral("Precio")) : QStringLiteral("#,##0.00");
    const double subtotal = coste.internas + coste.externas + coste.materiales;
    // The margin of every line of the document, whatever line the grid shows.
    const double margen = TotalMargenesRutaAuxiliar();
    const double valores[] = {coste.internas, coste.externas, coste.materiales, subtotal, margen, subtotal + margen};
    for (int i = 0; i < 6; ++i) {
        unidad[i]->setText(FormatFloat(formato, valores[i]));
        // The total is taken from the full value, not from the rounded text: a unit value of 0.126
        // shows as 0.13 with two decimals, and a quantity of 1000 gives 126.00, not 130.00.
        total[i]->setText(FormatFloat(formato, valores[i] * cantidad));
    }
}

// ---- Cost price back to the line ---------------------------------------------------------------

void TfOCLIOFER::PonerPrecioCostoRutaEnLinea()
{
    if (TModuloDatos::EsTablaVacia(Table2)) return;
    // The cost price column is the one the update changes (the grid counts visible columns).
    for (int i = 0, visible = 0; i < DBGrid1->Columns().Count(); ++i) {
        // With a visible column, a hidden one and then PrecioCosto, the index to select is 1 and
        // not 2.
        if (!DBGrid1->Columns()[i]->Visible()) continue;
        if (DBGrid1->Columns()[i]->FieldName() == QLatin1String("PrecioCosto")) {
            DBGrid1->SetSelectedIndex(visible);
            break;
        }
        ++visible;
    }
    // Runs the menu command's own handler, so the price is set by the same code as when the user
    // chooses it. If that leaves Table2 in edit, the line is saved straight after.
    ActualizarelPrecioCostodelaLnea1Click(ActualizarelPrecioCostodelaLnea1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

// Brings the offer line's cost price level with the route's. It writes only when the line is
// priced by "Costo" and the two costs really differ.
void TfOCLIOFER::ActualizarPrecioCostoLineaDesdeRuta()
{
    // A line the user is editing is left alone, because the update ends by saving Table2 and would
    // post half-made changes.
    if (ImportandoRutaAux || RecalculandoMargenesRuta || !Table2->Active() || TModuloDatos::EsTablaVacia(Table2)
        || EnEdicion(Table2))
        return;
    // The route header read again; its operations, components and margin lines keep their rows.
    if (Table11->Active() && Table11->State() == TDataSetState::dsBrowse) Table11->Refresh();
    // Tested after the refresh, so the route header shows its new prices even when the offer line
    // is not priced by cost.
    if (TextoCampo(Table2, QStringLiteral("TipoPrecio")) != QLatin1String("Costo")) return;
    // The route row's calculated cost is used when there is one; otherwise the cost is asked for
    // with the offer line's document.
    const double ruta = Table11->Active() && !TModuloDatos::EsTablaVacia(Table11) ? RealDe(Table11, "PrecioCosto")
                                                                                  : CosteDocumento(DocumentoLinea()).total;
    // The tolerance keeps a difference that is only floating-point noise from opening and saving
    // the line again.
    if (std::fabs(ruta - RealDe(Table2, "PrecioCosto")) < 1e-9) return;
    PonerPrecioCostoRutaEnLinea();
}

// Carries a new batch size to the offer line's cost price; other changes to the route header do
// not touch the line.
void TfOCLIOFER::Table11AfterPost()
{
    // DatosAnteriores11 must still hold the values from before the post for the comparison to
    // work. Without the data module there is nothing to compare with, so the batch counts as
    // changed.
    const bool loteCambiado = !ModuloDatos || ModuloDatos->HaCambiadoValorCampo(Table11, QStringLiteral("CantidadLote"), DatosAnteriores11);
    if (!loteCambiado || ImportandoRutaAux || !Table2->Active() || TModuloDatos::EsTablaVacia(Table2) || EnEdicion(Table2)) return;
    if (TextoCampo(Table2, QStringLiteral("TipoPrecio")) != QLatin1String("Costo")) return;
    // The batch only shares out preparation times.
    if (almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroOperacion FROM OPERAUX WHERE NumeroDocumento = ")
                             + almacen::Literal(TextoCampo(Table11, QStringLiteral("NumeroDocumento")))
                             + QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(TextoCampo(Table11, QStringLiteral("CodigoArticulo")))
                             + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(TextoCampo(Table11, QStringLiteral("CodigoRuta")))
                             + QStringLiteral(" AND TiempoPreparacionPrev > 0"))
            .trimmed()
            .isEmpty())
        return;
    // Some operation has preparation time, so the unit cost depends on the batch: preparation 2 at
    // price 30 adds 6 with a batch of 10 and 3 with a batch of 20.
    PonerPrecioCostoRutaEnLinea();
}
