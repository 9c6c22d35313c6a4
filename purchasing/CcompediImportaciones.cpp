// TfCCOMPEDI: the order text file PEDIDOSC.TXT (export and import through the data module's
// record exchange), the numbering of orders made by imports, and the imports of customer-order
// lines and of work-order units and manufacturing operations.
//
// Every value typed by the user (a series, a work order) reaches SQL only as an integer, and
// every code taken from a found row, never from the edit it was typed in.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMIPEC.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {

// Shared by the export and the import, so a file written by one is found under the same name by
// the other.
const QString kFichero = QStringLiteral("PEDIDOSC.TXT");
const QString kFiltros = QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!");
const QString kEdicion = QStringLiteral("¡Debe grabar o cancelar la edición previamente!");
const QString kNoExisteSerie = QStringLiteral("¡ No existe la Serie !");
const QString kNoExisteProveedor = QStringLiteral("¡No existe el proveedor!");

// The preset answer is "NO" and the comparison is exact, so an empty, changed or lower-case answer
// counts as no. Callers can therefore put the step that writes more behind the "SI".
bool EsSiImportacion(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

// The rows of a statement on the company database (CR LF between rows, "|" between columns);
// empty for none or a failed statement.
QStringList Filas(const QString &Sql)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // The empty text has to be caught before the split: splitting an empty QString gives a list
    // with one empty string, and callers that test `isEmpty()` would take that for a found row.
    // Failure is recognised by the text the statement returns, not by an exception.
    if (r.isEmpty() || r.startsWith(QLatin1String("Error"))) return {};
    return r.split(kCRLF);
}

// A whole number typed or read as text; `Defecto` when it is none.
qint64 EnteroImportacion(const QString &Texto, qint64 Defecto = 0)
{
    bool ok = false;
    // The whole text must be a number: " 12 " gives 12, while "", "12a" and "1.5" give `Defecto`.
    // Callers pass -1 where 0 could be a real code, so that "no number" can be told from it.
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    return ok ? n : Defecto;
}

bool ExisteProveedorImportacion(qint64 Codigo)
{
    // A failed statement gives no rows either, so it reads as a supplier that does not exist and
    // the imports stop or ask for another one.
    return !Filas(QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo = ") + QString::number(Codigo)).isEmpty();
}

// Sets a flag for the life of the object, whatever ends the import.
class BanderaImportacion
{
public:
    // The object keeps a reference, so the flag must outlive it. The destructor writes false
    // rather than the earlier value; two of these on the same flag must not overlap, or the inner
    // one would clear it too soon.
    explicit BanderaImportacion(bool &b) : m_b(b) { m_b = true; }
    ~BanderaImportacion() { m_b = false; }
    // Not copyable: the end of a copy would clear the flag while the import is still running.
    BanderaImportacion(const BanderaImportacion &) = delete;
    BanderaImportacion &operator=(const BanderaImportacion &) = delete;

private:
    bool &m_b;
};

} // namespace

// ---- The text file -------------------------------------------------------------------------------

void TfCCOMPEDI::pbExportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExportarRegistros"));
    if (ModuloDatos->SaveDialog1)
        ModuloDatos->SaveDialog1->SetFilter(QStringLiteral("Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*"));
    {
        // The inner block limits the flag to the exchange itself; it is also cleared when the
        // exchange throws.
        BanderaImportacion exportando(Exportando);
        ModuloDatos->ExportarRegistros(Table1, Table2, kFichero, QString());
    }
}

void TfCCOMPEDI::pbImportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ImportarRegistros"));
    {
        // The block ends before the refreshes below, so both tables are read again with
        // `ImportandoTexto` already false. An exception from the exchange clears the flag too, but
        // skips the refreshes.
        BanderaImportacion importando(ImportandoTexto);
        ModuloDatos->ImportarRegistros(Table1, Table2, kFichero, QString());
    }
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}

// ---- Numbering and the new header ----------------------------------------------------------------

bool TfCCOMPEDI::FiltroActivoCabeceras()
{
    // True means "stop": the user has already been told to remove the filter and the caller just
    // returns. The import handlers that add headers call it before asking anything else.
    if (!Table1->Filtered()) return false;
    MensajeSegunSilencio(kFiltros);
    return true;
}

// Gives the number for an order about to be created, and in series mode also leaves the series'
// payment method and VAT mode in the form's fields for the header and lines that follow. `Numero`
// may be used only when the result is true: with an unknown series it holds -1.
bool TfCCOMPEDI::NumeroPedidoImportacion(int &Numero)
{
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.NuevoNumeroPedido"));
    // Without numbering by series nothing is asked and the number is requested for series 0.
    if (!NumeracionPorSeries()) {
        Numero = MDCompras->NuevoNumeroPedido(0);
        return true;
    }
    // A series code is proposed as the answer; with no series in the table the proposal is empty,
    // and leaving it so leads to series 0 below.
    QString serie = Filas(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE")).value(0);
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto:"), serie);
    // A non-number counts as series 0; only the number reaches the statement.
    const qint64 codigo = EnteroImportacion(serie);
    const QString fila =
        Filas(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(codigo)).value(0);
    // -1 stands for two cases handled alike: the series has no row, or the numbering itself
    // returned -1. The row is looked up first so that no number is requested for a series that
    // does not exist.
    Numero = fila.isEmpty() ? -1 : MDCompras->NuevoNumeroPedido(int(codigo));
    if (Numero == -1) {
        MensajeSegunSilencio(kNoExisteSerie);
        return false;
    }
    // Positions count from 0 in the order of the SELECT: for a row "3|15|X", 15 becomes the
    // payment method and "X" the VAT mode. An empty payment method converts to 0, which
    // `CrearCabeceraOferta` takes as "keep the offer's own".
    FormaPagoSerie = ObtenerElemento(1, fila, QStringLiteral("|")).toInt();
    ModalidadIVASerie = ObtenerElemento(2, fila, QStringLiteral("|"));
    return true;
}

bool TfCCOMPEDI::CrearCabeceraImportacion(int Numero, qint64 CodigoProveedor)
{
    Table1->Append();
    Table1->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(Numero);
    Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
    Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(CodigoProveedor);
    // Setting a field from code does not fire the edit's exit event, so its handler is called by
    // hand. It must run after the supplier code is in the field and before the header is saved.
    EditCodigoProveedorExit(EditCodigoProveedor);
    GrabarDatos(Table1);
    // Success is judged by where the table ends up, since the save gives no result here: it must
    // be back in browse and standing on the new number. Otherwise the caller stops before adding
    // lines, which would have no header of their own.
    return Table1->State() == TDataSetState::dsBrowse
           && Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger() == Numero;
}

// ---- Customer orders -----------------------------------------------------------------------------

QList<TfCCOMPEDI::LineaPedidoCliente> TfCCOMPEDI::LineasDesdePedidoCliente(qint64 NumeroRegistro, int Linea,
                                                                           const QString &CodigoArticulo,
                                                                           const QString &Version, double Cantidad)
{
    // The article code in the form the statements need: it is joined to the SQL as it comes, with
    // no quotes added. The plain `CodigoArticulo` is the one for fields and for the warehouse
    // calls.
    const QString articulo = ConvertirVariantEnTexto(Variant(CodigoArticulo), QString());
    // The quantity in the purchase unit.
    double q = Cantidad;
    {
        TKRMQuery datos(nullptr);
        datos.SetSQLText(QStringLiteral("SELECT Descripcion, DescripcionAmpliada, UnidadAlternativaCompra, FactorConversionCompra "
                                        "FROM ARTICULO WHERE Codigo = ")
                         + articulo);
        if (TModuloDatos::EjecutarQuery(&datos, QStringLiteral("Open,Silencio")) && !datos.IsEmpty()) {
            const double factor = datos.FieldByName(QStringLiteral("FactorConversionCompra"))->AsFloat();
            // Converted only when the article has both an alternative purchase unit and a factor
            // other than zero, which also keeps the division valid: 100 with a factor of 25 gives
            // 4. If the article is not found the quantity stays as ordered.
            if (!datos.FieldByName(QStringLiteral("UnidadAlternativaCompra"))->AsString().trimmed().isEmpty() && factor != 0)
                q = Cantidad / factor;
        }
    }
    const QString destino = QStringLiteral("PC:") + QString::number(NumeroRegistro) + u'/' + QString::number(Linea);
    // The components of the route the customer offer line defined for this order line.
    struct Componente
    {
        QString codigo;
        double cantidad;
    };
    // A failed statement and one without rows both give an empty list, which is what sends the
    // search on to the next source. Inside the lambda `q` is the query, not the quantity outside.
    const auto leer = [](const QString &Sql) {
        QList<Componente> c;
        TKRMQuery q(nullptr);
        q.SetSQLText(Sql);
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Silencio"))) return c;
        for (q.First(); !q.Eof(); q.Next())
            c.append({q.FieldByName(QStringLiteral("CodigoComponente"))->AsString(), q.FieldByName(QStringLiteral("Cantidad"))->AsFloat()});
        return c;
    };
    // First source: the route kept for the customer offer line, whose document key is offer and
    // line joined, such as "120/3". The route codes are compared with an explicit NULL test
    // because in SQL two NULLs are not equal, and a route without a code would lose its
    // components.
    QList<Componente> componentes = leer(
        QStringLiteral("SELECT C.CodigoComponente, C.Cantidad   FROM LPEDIDO P  JOIN LOFERTA O ON P.NumeroOferta = O.NumeroOferta AND "
                       "                    P.LineaOferta = O.Linea   JOIN RUTAAUX R ON CAST(O.NumeroOferta AS VARCHAR(8))+")
        + Entrecomillar(QStringLiteral("/"))
        + QStringLiteral("+                    CAST(O.Linea AS VARCHAR(8)) = R.NumeroDocumento   JOIN COMPOAUX C ON R.NumeroDocumento = "
                         "C.NumeroDocumento AND                      R.CodigoArticulo = C.CodigoArticulo AND                      "
                         "(R.CodigoRuta = C.CodigoRuta OR                       (R.CodigoRuta IS NULL AND C.CodigoRuta IS NULL))   "
                         "WHERE P.NumeroRegistro = ")
        + QString::number(NumeroRegistro) + QStringLiteral("    AND P.Linea = ") + QString::number(Linea)
        + QStringLiteral("    AND R.Version = ") + ConvertirVariantEnTexto(Variant(Version), QString()));
    // Stays empty when the components come from the offer's route; that is how the loop below
    // knows whether a component's version can be worked out.
    QString ruta;
    // Second source, tried only when the offer gave nothing: the article's standard components for
    // the route that matches the version. An empty article code skips it and ends in the single
    // line further down.
    if (componentes.isEmpty() && !CodigoArticulo.isEmpty()) {
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VersionARuta"));
        const QString rutaVersion = MDAlmacen->VersionARuta(CodigoArticulo, Version, QString());
        componentes = leer(QStringLiteral("SELECT CodigoComponente, Cantidad, CodigoRuta   FROM COMPONEN   WHERE CodigoArticulo = ")
                            + articulo + QStringLiteral("    AND CodigoRuta = ")
                            + ConvertirVariantEnTexto(Variant(rutaVersion), QString()));
        if (!componentes.isEmpty()) ruta = rutaVersion;
    }
    QList<LineaPedidoCliente> lineas;
    for (const Componente &c : componentes) {
        LineaPedidoCliente l;
        l.CodigoArticulo = c.codigo;
        // Only components of the article's standard route get a version, translated back from that
        // route for the component itself. Those from the customer offer go without one.
        l.Version = ruta.isEmpty() || !MDAlmacen ? QString() : MDAlmacen->RutaAVersion(l.CodigoArticulo, ruta);
        l.Cantidad = c.cantidad * q;
        l.Destino = destino;
        l.EsComponente = true;
        lineas << l;
    }
    // With no components the article itself is bought, so the list returned has at least one line.
    // `EsComponente` stays unset here, and the import then copies the customer line's texts as
    // well.
    if (lineas.isEmpty()) {
        LineaPedidoCliente l;
        l.CodigoArticulo = CodigoArticulo;
        l.Version = Version;
        l.Cantidad = q;
        l.Destino = destino;
        lineas << l;
    }
    return lineas;
}

// Settles the supplier first, then the lines in the picker, and writes only after both: giving up
// before that point leaves no header and uses no order number. Each selected customer line can
// become several order lines, one for each component.
void TfCCOMPEDI::pbImportar3_PedidoClick(QObject *)
{
    if (FiltroActivoCabeceras()) return;
    // A line being edited stops the import, but one being inserted does not: the first imported
    // line is written into it.
    if (Table2->State() == TDataSetState::dsEdit) {
        MensajeSegunSilencio(kEdicion);
        return;
    }
    // A pending new line belongs to the order on screen, so the question is skipped and the import
    // goes to that order.
    const bool nuevo = Table2->State() == TDataSetState::dsInsert ? false : EsSiImportacion(QStringLiteral("¿ Desea crear un nuevo pedido ?"));
    qint64 proveedor = 0;
    if (nuevo) {
        const Variant elegido = BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString());
        // Leaving the search without a choice gives no list of values, and the import ends
        // silently.
        if (!elegido.isArray() || elegido.count() == 0) return;
        proveedor = EnteroImportacion(elegido[0].toString(), -1);
        if (proveedor < 0 || !ExisteProveedorImportacion(proveedor)) return;
    } else {
        proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        if (Table1->IsEmpty() || !ExisteProveedorImportacion(proveedor)) {
            MensajeSegunSilencio(kNoExisteProveedor);
            return;
        }
    }
    auto picker = std::make_unique<TfCCOMIPEC>(this);
    picker->ImportacionPedidos();
    TKRMTable *elegidas = picker->LTemporal;
    if (!elegidas->Active() || elegidas->IsEmpty()) return;

    // Raised before the header is created, so it covers the header as well as the lines, and it
    // falls on the early returns below too.
    BanderaImportacion importando(ImportandoPedidosCliente);
    if (nuevo) {
        int numero = 0;
        if (!NumeroPedidoImportacion(numero)) return;
        if (!CrearCabeceraImportacion(numero, proveedor)) return;
    }
    const auto campo = [elegidas](const char *nombre) { return elegidas->FieldByName(QString::fromLatin1(nombre)); };
    for (; !elegidas->Eof(); elegidas->Next()) {
        // The picker's table also holds rows the buyer did not mark; they are passed over here.
        if (campo("VSeleccionado")->AsString() != QLatin1String("SI")) continue;
        const QString articulo = campo("CodigoArticulo")->AsString();
        const QList<LineaPedidoCliente> lineas =
            LineasDesdePedidoCliente(campo("NumeroRegistro")->AsInteger(), int(campo("Linea")->AsInteger()), articulo,
                                     campo("Version")->AsString(), campo("Cantidad")->AsFloat());
        for (const LineaPedidoCliente &l : lineas) {
            // An insertion already open is reused, whether the user left it or the previous save
            // did; appending again would start another line.
            if (Table2->State() != TDataSetState::dsInsert) Table2->Append();
            Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(l.CodigoArticulo);
            // The article's own line has its destination before the recalculations run, a
            // component gets it after both. Keep the two places apart when reordering these steps.
            if (!l.EsComponente) Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(l.Destino);
            // `RecalcularLinea` receives just the name of the field that changed, so the value
            // must be in the table beforehand. The version and the texts follow because they are
            // decided against, or put over, what this leaves in the line.
            RecalcularLinea(QStringLiteral("CodigoArticulo"));
            Table2->FieldByName(QStringLiteral("Version"))->SetAsString(l.Version);
            if (!l.EsComponente) {
                // A text the recalculation set from a supplier agreement stays.
                const auto texto = [&](const char *nombre, const QString &delArticulo) {
                    TField *f = Table2->FieldByName(QString::fromLatin1(nombre));
                    // The article's own text still in the line means the recalculation brought
                    // nothing special, and the customer line's text replaces it. If the article
                    // says "Tornillo" and the line now says "Tornillo M8", the latter stays.
                    // Without an article there is nothing to compare and the customer's text is
                    // copied.
                    if (articulo.isEmpty() || f->AsString() == delArticulo) f->SetValue(campo(nombre)->Value());
                };
                // An article that is not found gives empty texts, since `value()` returns an empty
                // string past the end of the list; the customer's text then replaces only an empty
                // one.
                const QStringList delArticulo =
                    articulo.isEmpty() ? QStringList()
                                       : Filas(QStringLiteral("SELECT Descripcion, DescripcionAmpliada FROM ARTICULO WHERE Codigo = ")
                                               + ConvertirVariantEnTexto(Variant(articulo), QString()))
                                             .value(0)
                                             .split(u'|');
                texto("Descripcion", delArticulo.value(0));
                texto("DescripcionAmpliada", delArticulo.value(1));
            }
            Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(l.Cantidad);
            RecalcularLinea(QStringLiteral("Cantidad"));
            Table2->FieldByName(QStringLiteral("FechaEntrega"))->SetValue(campo("FechaEntrega")->Value());
            if (l.EsComponente) Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(l.Destino);
            GrabarDatos(Table2);
        }
    }
    // The trailing empty line is dropped.
    if (Table2->State() == TDataSetState::dsInsert) Table2->Cancel();
}

// ---- Work orders and manufacturing operations ----------------------------------------------------

void TfCCOMPEDI::pbImportar2_OrdenClick(QObject *)
{
    if (FiltroActivoCabeceras()) return;
    // "OF" (operations of a work order) is what remains when the first question is answered no;
    // the second question is asked only after a yes, to choose between "UC" and "UE".
    QString modo = QStringLiteral("OF");
    if (EsSiImportacion(QStringLiteral("¿Desea importar datos desde Fabricación?")))
        modo = EsSiImportacion(QStringLiteral("¿Desea importar datos desde Unidades Comerciales?")) ? QStringLiteral("UC") : QStringLiteral("UE");
    ImportarDesdeOrden(modo);
}

// The two ways of selecting end in the same form: rows that start with "order|unit" or
// "order|sequence", plus one supplier code. From there on the header and the lines are made
// without regard to where the rows came from.
void TfCCOMPEDI::ImportarDesdeOrden(const QString &Modo)
{
    if (Table2->State() == TDataSetState::dsEdit) {
        MensajeSegunSilencio(kEdicion);
        return;
    }
    const bool nuevo = Table2->State() == TDataSetState::dsInsert ? false : EsSiImportacion(QStringLiteral("¿Desea crear un nuevo pedido?"));
    QStringList seleccion;
    QString proveedor;
    if (Modo == QLatin1String("UC") || Modo == QLatin1String("UE")) {
        QString resultado;
        // A new order has no supplier yet, so the units are narrowed by work order; the order on
        // screen narrows them by its own supplier, or by nothing when there is no order.
        if (nuevo) {
            QString orden;
            PreguntaSegunSilencio(QStringLiteral("Introduzca la Orden de Trabajo para el filtrado de Unidades:"), orden);
            // Only a number reaches the statement; anything else finds no units.
            resultado = SeleccionarUnidades(Modo, QString(), QString::number(EnteroImportacion(orden)));
        } else {
            resultado = SeleccionarUnidades(Modo, Table1->IsEmpty() ? QString() : QString::number(
                                                                        Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()));
        }
        for (const QString &fila : generuti::LeerLineas(resultado))
            if (!fila.trimmed().isEmpty()) seleccion << fila;
        // The supplier is the sixth column of the first selected row and stands for the whole
        // selection; suppliers of later rows are not compared.
        proveedor = ObtenerElemento(5, seleccion.value(0), QStringLiteral("|")).trimmed();
    } else {
        // The kernel's record search, restricted to external operations.
        if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
        const Variant elegido = fGENEINIC->BuscarRegistroConFiltro(
            QStringLiteral("OORDEN"), 0, QStringLiteral("TipoOperacion = ") + Entrecomillar(QStringLiteral("Externa")), QString());
        // An operation is identified by order and sequence together, so a result with fewer than
        // two values counts as nothing chosen.
        if (elegido.isArray() && elegido.count() >= 2) {
            const qint64 orden = EnteroImportacion(elegido[0].toString(), -1), secuencia = EnteroImportacion(elegido[1].toString(), -1);
            const QString fila = orden < 0 || secuencia < 0
                                     ? QString()
                                     : Filas(QStringLiteral("SELECT NumeroOrden, NumeroSecuencia, CodigoProceso FROM OORDEN "
                                                            "WHERE NumeroOrden = ")
                                             + QString::number(orden) + QStringLiteral(" AND NumeroSecuencia = ")
                                             + QString::number(secuencia))
                                           .value(0);
            // `CodigoProceso` is taken as the supplier code here. An operation that no longer has
            // a row leaves the selection empty, and the import ends below.
            if (!fila.isEmpty()) {
                seleccion << ObtenerElemento(0, fila, QStringLiteral("|")) + u'|' + ObtenerElemento(1, fila, QStringLiteral("|"));
                proveedor = ObtenerElemento(2, fila, QStringLiteral("|")).trimmed();
            }
        }
    }
    if (seleccion.isEmpty()) return;

    if (nuevo) {
        qint64 codigo = EnteroImportacion(proveedor, -1);
        // An empty or non-numeric code becomes -1 and is handled like a supplier that does not
        // exist: the buyer may pick another one, and refusing or leaving the search ends the
        // import before anything is written.
        if (codigo < 0 || !ExisteProveedorImportacion(codigo)) {
            if (!EsSiImportacion(QStringLiteral("¡No existe el proveedor ") + proveedor + QStringLiteral(" asociado!. ")
                      + QStringLiteral("¿Desea asignar uno nuevo?")))
                return;
            const Variant elegido = BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString());
            if (!elegido.isArray() || elegido.count() == 0) return;
            codigo = EnteroImportacion(elegido[0].toString(), -1);
            if (codigo < 0 || !ExisteProveedorImportacion(codigo)) return;
        }
        // Done before the number is taken and the header saved, so that a failed check does not
        // leave an order without lines.
        ComprobarLineasOrden(Modo);
        int numero = 0;
        if (!NumeroPedidoImportacion(numero)) return;
        if (!CrearCabeceraImportacion(numero, codigo)) return;
    } else {
        // An empty code or "0" means the selection has no supplier assigned, and it goes into the
        // current order without a question. This agrees with `SeleccionarUnidades`, which also
        // lists units with supplier 0.
        if (!proveedor.isEmpty() && proveedor != QLatin1String("0")) {
            const qint64 codigo = EnteroImportacion(proveedor, -1);
            if (codigo < 0 || !ExisteProveedorImportacion(codigo)) {
                MensajeSegunSilencio(kNoExisteProveedor);
                return;
            }
            // Another existing supplier is allowed, but only if the buyer confirms it; the order's
            // header keeps its own supplier.
            if (codigo != Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()
                && !EsSiImportacion(QStringLiteral("El Proveedor del Pedido actual no coincide con el de la selección.\r\n ¿Desea Continuar?")))
                return;
        }
    }
    // For the order on screen this is the check that comes before its first line.
    ComprobarLineasOrden(Modo);
    for (const QString &fila : seleccion) {
        if (Table2->State() != TDataSetState::dsInsert) Table2->Append();
        // The article field receives a reference rather than an article code, for example
        // "UC:1500/2" for unit 2 of order 1500. `SeleccionarUnidades` builds the same text to
        // recognise units already ordered, so both must change together.
        Table2->FieldByName(QStringLiteral("CodigoArticulo"))
            ->SetAsString(Modo + u':' + ObtenerElemento(0, fila, QStringLiteral("|")).trimmed() + u'/'
                          + ObtenerElemento(1, fila, QStringLiteral("|")).trimmed());
        GrabarDatos(Table2);
    }
}

// Returns nothing, so a check can stop the import only by throwing; the callers go straight on
// after it.
void TfCCOMPEDI::ComprobarLineasOrden(const QString &Modo)
{
    // The lines' posts would need these: checked before an order or a line is made for them.
    if (Modo == QLatin1String("OF")) ComprobarParteSubcontratacion();
    if (GenerarInformesLineas()) ComprobarInformesInspeccion();
}

// Lists the units of open work orders that have no purchase line yet and returns the rows picked,
// as text. An empty `CodigoProveedor` or `NumeroOrden` leaves out that condition.
QString TfCCOMPEDI::SeleccionarUnidades(const QString &Modo, const QString &CodigoProveedor, const QString &NumeroOrden)
{
    const bool comerciales = Modo == QLatin1String("UC");
    const QString tabla = comerciales ? QStringLiteral("UDADCOM") : QStringLiteral("UDADEXT");
    const QString columna = comerciales ? QStringLiteral("CodigoArticulo") : QStringLiteral("CodigoOperacion");
    const QString titulo = comerciales ? QStringLiteral("Selección de Unidades Comerciales") : QStringLiteral("Selección de Unidades Externas");
    // The column order is a contract: `ImportarDesdeOrden` reads order, unit and supplier at
    // positions 0, 1 and 5. A unit is left out when its reference, such as "UE:1500/2", already
    // appears as the destination of a purchase line.
    QString sql = QStringLiteral("SELECT U.NumeroOrden, U.Unidad, U.") + columna + QStringLiteral(", U.Descripcion, U.Cantidad, ")
                  + QStringLiteral("       U.CodigoProveedor ") + QStringLiteral("  FROM ") + tabla + QStringLiteral(" U")
                  + QStringLiteral("  JOIN ORDENF O ON O.NumeroOrden = U.NumeroOrden") + QStringLiteral("  WHERE O.Situacion = ")
                  + Entrecomillar(QStringLiteral("Abierta")) + QStringLiteral("    AND ") + Entrecomillar(Modo + u':')
                  + QStringLiteral("+CAST(U.NumeroOrden AS VARCHAR(9))+") + Entrecomillar(QStringLiteral("/"))
                  // The unit number joins the text as text, whatever the column's type.
                  + QStringLiteral("+CAST(U.Unidad AS VARCHAR(15))") + QStringLiteral(" NOT IN (SELECT Destino FROM LPEDIDOC)");
    // Both values are numbers by now; the range conditions quote nothing else.
    if (!CodigoProveedor.isEmpty()) {
        // A range with equal ends selects one value. Units with supplier 0 are offered along with
        // the supplier's own, and the brackets keep the OR from undoing the conditions before it.
        const QString p = QString::number(EnteroImportacion(CodigoProveedor));
        sql += QStringLiteral(" AND (") + ConstruirFiltroRango(QStringLiteral("U.CodigoProveedor"), p, p, QStringLiteral("ftInteger"))
               + QStringLiteral(" OR ")
               + ConstruirFiltroRango(QStringLiteral("U.CodigoProveedor"), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("ftInteger"))
               + u')';
    }
    if (!NumeroOrden.isEmpty()) {
        const QString o = QString::number(EnteroImportacion(NumeroOrden));
        sql += QStringLiteral(" AND ") + ConstruirFiltroRango(QStringLiteral("U.NumeroOrden"), o, o, QStringLiteral("ftInteger"));
    }
    sql += QStringLiteral(" ORDER BY U.NumeroOrden DESC, U.Unidad");
    // A failed statement gives no rows, so the list then opens empty, as it does when no unit is
    // pending.
    const QStringList filas = Filas(sql);
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    // The field count and the definitions must follow the SELECT's columns in number and order,
    // because the rows are handed over as plain text without names. The third field takes its name
    // from `columna`, as the query does.
    const QString parametros =
        QStringList{QStringLiteral("Titulo=") + titulo, QStringLiteral("Formato=0,0,900,500"), QStringLiteral("Modo=Consulta"),
                    QStringLiteral("NumeroCampos=6"),
                    QStringLiteral("DefinicionCampos=") + QStringLiteral("NumeroOrden,ftInteger,0,ReadOnly;")
                        + QStringLiteral("Unidad,ftString,15,ReadOnly;") + columna + QStringLiteral(",ftString,30,ReadOnly;")
                        + QStringLiteral("Descripcion,ftString,40,ReadOnly;") + QStringLiteral("Cantidad,ftFloat,0,ReadOnly;")
                        + QStringLiteral("CodigoProveedor,ftInteger,0,ReadOnly;"),
                    QStringLiteral("Opciones=NoRedimensionarGrid,Multiseleccion")}
            .join(kCRLF);
    return fGENEINIC->MantenimientoLista(parametros, filas.join(kCRLF));
}
