// TfODETLALB: the controls, the checks, the header row of a note and its lines grouped by
// article with the order reference and label ranges of its packing rows.
#include "edi/ODETLALB.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "sales/FilasImpresionVenta.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_ODETLALB.h"

#include <map>

// Builds the printed dispatch document on top of the inherited listing form, which gets its
// controls, title, format type and preset in the constructor. The two script methods define the
// temporary header and line tables, and their column names must match those written by
// RellenarCabecera and RellenarLineas. RellenarCabecera fills one header row from the note and
// from the plate and arrival typed on the form. RellenarLineas folds the note's packing rows into
// one group per article and then writes each group as a numbered line, using the static helpers
// for the order reference, the instruction date and the label ranges.
TPresetListadoAlbaran PresetListadoAlbaranEDI;

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
namespace lae = listado_albaran_edi;

// The inherited control pointers are copied from the ui object before Crear is called, so the
// shared form code has them, and the arrival controls already hold their starting values, by the
// time it runs.
TfODETLALB::TfODETLALB(QObject *Owner) : TListadoAlbaranEDI(Owner), ui(new Ui::TfODETLALB)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETLALB"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeAlbaran = ui->DesdeAlbaran;
    HastaAlbaran = ui->HastaAlbaran;
    EditMatricula = ui->EditMatricula;
    EditFechaLlegada = ui->EditFechaLlegada;
    EditHoraLlegada = ui->EditHoraLlegada;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    // The arrival date starts empty and has to be typed if it is to print, while the time starts
    // at the current hour.
    EditFechaLlegada->clear();
    EditHoraLlegada->setText(TimeToStr(Time()));
    Crear(QStringLiteral("Listado de Documento de Expedición EDI"), QStringLiteral("Albaran EDI"), PresetListadoAlbaranEDI);
}

// setupUi makes the widgets children of the form, and Qt destroys them with it; the ui object that
// holds the pointers has no parent and is freed here.
TfODETLALB::~TfODETLALB()
{
    delete ui;
}

QString TfODETLALB::ScriptTemporal()
{
    // An entry reads name, field type and size, parted by slashes; a trailing asterisk marks a
    // column that also belongs to the primary index named below.
    static const char *const columnas[] = {
        "NumeroAlbaran/ftInteger/0/*",         "NumeroCopias/ftSmallint/0",   "CodigoDestinatario/ftString/20",
        "PuntoDescarga/ftString/20",           "CodigoProveedorOdette/ftString/20", "Matricula/ftString/20",
        "NombreTransportista/ftString/40",     "CodigoCliente/ftInteger/0",   "CodigoTransporte/ftSmallint/0",
        "NumeroBultos/ftInteger/0",            "FechaLlegada/ftDateTime/0",   "HoraLlegada/ftDateTime/0"};
    // The note number alone is the key, so the table holds one header row per note.
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroAlbaran"));
}

QString TfODETLALB::ScriptLTemporal()
{
    static const char *const columnas[] = {
        "NumeroAlbaran/ftInteger/0/*",       "Linea/ftSmallint/0/*",          "LineaAlbaran/ftSmallint/0",
        "CodigoEnvase/ftString/30",          "DescripcionEnvase/ftString/40", "TipoEnvase/ftString/20",
        "CodigoArticulo/ftString/30",        "Descripcion/ftString/40",       "CantidadPorEnvase/ftFloat/0",
        "NumeroEtiquetaMaestra/ftMemo/10",   "NumeroEtiquetaEnvase/ftMemo/10", "CodigoAlternativo/ftString/30",
        "NumeroLote/ftString/20",            "Cantidad/ftFloat/0",            "UnidadMedida/ftString/5",
        "SuPedido/ftString/30",              "NumeroOrden/ftString/30",       "Pais/ftString/2",
        "CantidadTotal/ftFloat/0",           "NumeroEnvases/ftInteger/0",     "NumeroRegistro/ftInteger/0",
        "LineaRegistro/ftSmallint/0"};
    // The key pairs the note with Linea, so the numbers RellenarLineas gives must not repeat
    // within a note.
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal 1"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroAlbaran;Linea"));
}

bool TfODETLALB::ValidacionDatosOK()
{
    // The outcome of the format check is held until the end, so the range and the arrival are
    // still checked when no format is defined. Any other failed check ends the method at once with
    // false.
    bool correcto = listado_documento::FormatoImpresoDefinido(EditFormatoImpreso);
    if (!ValidarEntero(DesdeAlbaran->text(), QStringLiteral("Desde Albarán"))) return false;
    if (!ValidarEntero(HastaAlbaran->text(), QStringLiteral("Hasta Albarán"))) return false;
    // An arrival left empty prints empty; what is typed must be a date or a time.
    if (!EditFechaLlegada->text().trimmed().isEmpty() && !ValidarFecha(EditFechaLlegada->text(), QStringLiteral("Fecha Llegada"))) return false;
    if (!EditHoraLlegada->text().trimmed().isEmpty() && !ValidarHora(EditHoraLlegada->text(), QStringLiteral("Hora Llegada"))) return false;
    return correcto;
}

QString TfODETLALB::SuPedidoLinea(int NumeroRegistro, const QString &SuPedidoAlbaran)
{
    // A NumeroRegistro of 0 means there is no order to look up, so no query is made and the note's
    // reference is used. An order reference made only of blanks gives way too; one with text is
    // returned untrimmed.
    const QString pedido = NumeroRegistro == 0 ? QString()
                                               : almacen::PrimerValor(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = ")
                                                                      + QString::number(NumeroRegistro));
    return pedido.trimmed().isEmpty() ? SuPedidoAlbaran : pedido;
}

QString TfODETLALB::FechaUltimaInstruccion(int NumeroRegistro, int LineaRegistro)
{
    // The message date lies in DELINS, so the order line is sought in LDELINS and joined to its
    // messages by NumeroMensaje. MAX over no rows still yields one row, holding a null, and a zero
    // date is taken here as no instruction.
    const TDateTime fecha = almacen::PrimeraFecha(QStringLiteral("SELECT MAX(D.FechaMensaje) FROM LDELINS L JOIN DELINS D ON "
                                                                 "L.NumeroMensaje = D.NumeroMensaje  WHERE L.NumeroRegistro = ")
                                                  + QString::number(NumeroRegistro) + QStringLiteral(" AND L.LineaRegistro = ")
                                                  + QString::number(LineaRegistro));
    return fecha == 0 ? QString() : DateToStr(fecha);
}

// Starting from an empty range, the labels 100, 101 and 102 give "100", then "100..101", then
// "100..102". The numbers are not compared, so the ends are the first and last labels in the order
// of the calls.
QString TfODETLALB::RangoEtiquetas(const QString &Rango, const QString &Numero)
{
    // A package without a label number leaves the range as it is.
    if (Numero.isEmpty()) return Rango;
    if (Rango.isEmpty()) return Numero;
    // "first..last" keeps its first number.
    if (!Rango.section(u'.', 2, 2).isEmpty()) return Rango.section(u'.', 0, 0) + QStringLiteral("..") + Numero;
    // Reached while the range holds a single number. "100..101" splits at the dots into "100", an
    // empty piece and "101", so a filled third piece is what tells a two-ended range from a lone
    // number.
    return Rango + QStringLiteral("..") + Numero;
}

// Fills the current row of Cabecera without appending or posting it, and does not write its key
// NumeroAlbaran.
void TfODETLALB::RellenarCabecera(TKRMTable *Cabecera, TDataSet &Albaran)
{
    const int numero = Albaran.FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    // The unloading point is the note's delivery address code, copied as text into a string
    // column, so it need not be a number.
    EscribirTexto(Cabecera, QStringLiteral("PuntoDescarga"), Albaran.FieldByName(QStringLiteral("CodigoDireccionEnvio"))->AsString());
    EscribirColumna(Cabecera, QStringLiteral("CodigoCliente"), Variant(Albaran.FieldByName(QStringLiteral("CodigoCliente"))->AsInteger()));
    const int transporte = Albaran.FieldByName(QStringLiteral("CodigoTransporte"))->AsInteger();
    EscribirColumna(Cabecera, QStringLiteral("CodigoTransporte"), Variant(transporte));
    EscribirTexto(Cabecera, QStringLiteral("NombreTransportista"),
                  almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM TRANSPRT WHERE Codigo = ") + QString::number(transporte)));
    // The typed texts are passed on as they stand; ValidacionDatosOK accepts them only when they
    // are blank or a valid date or time.
    lae::EscribirFecha(Cabecera, QStringLiteral("FechaLlegada"), EditFechaLlegada->text());
    lae::EscribirHora(Cabecera, QStringLiteral("HoraLlegada"), EditHoraLlegada->text());
    EscribirTexto(Cabecera, QStringLiteral("Matricula"), EditMatricula->text());
    // One LPACKING row counts as one package, the same measure by which RellenarLineas counts
    // NumeroEnvases.
    EscribirColumna(Cabecera, QStringLiteral("NumeroBultos"),
                    Variant(int(almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM LPACKING WHERE NumeroAlbaran = ")
                                                      + QString::number(numero)))));
}

// Works in two passes, because rows of one article may be scattered through the packing list and
// its totals are known only after the last row has been read.
void TfODETLALB::RellenarLineas(TfGENELIMP &Motor, TDataSet &Albaran)
{
    // Running result for one article. The package count and CantidadTotal add up over its rows and
    // the label ranges grow, while description, packaging, batch, Cantidad and order data end up
    // as those of its last row.
    struct Grupo
    {
        QString CodigoArticulo, Descripcion, CodigoEnvase, CodigoAlternativo, UnidadMedida, SuPedido, NumeroOrden, NumeroLote,
            NumeroEtiquetaMaestra, NumeroEtiquetaEnvase;
        int NumeroEnvases = 0, NumeroRegistro = 0, LineaRegistro = 0;
        double Cantidad = 0, CantidadTotal = 0, CantidadPorEnvase = 0;
    };
    const int numero = Albaran.FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    const int cliente = Albaran.FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const QString suPedidoAlbaran = Albaran.FieldByName(QStringLiteral("SuPedido"))->AsString();
    // The comparator decides both which codes share a group and the order in which the lines are
    // numbered.
    std::map<QString, Grupo, lae::MenorArticulo> clasificacion;
    for (const lae::TFilaPacking &fila : lae::FilasPacking(numero)) {
        Grupo &g = clasificacion[fila.CodigoArticulo];
        // A count of zero shows that the map has just created the group, so the customer's
        // specification and the unit are looked up once per article and not once per package.
        if (g.NumeroEnvases == 0) {
            g.CodigoArticulo = fila.CodigoArticulo;
            const lae::TEspecificacionCliente e = lae::EspecificacionCliente(cliente, fila.CodigoArticulo);
            g.CantidadPorEnvase = e.CantidadPorEnvase;
            g.CodigoAlternativo = e.CodigoAlternativo;
            g.UnidadMedida = almacen::PrimerValor(QStringLiteral("SELECT UnidadMedida FROM ARTICULO WHERE Codigo = ")
                                                  + almacen::Literal(fila.CodigoArticulo))
                                 .trimmed();
            // The unit was trimmed first, so one made only of blanks also becomes PCE.
            if (g.UnidadMedida.isEmpty()) g.UnidadMedida = QStringLiteral("PCE");
        }
        // The quantity of the article's last packing row, and the order of that row's note line.
        g.Cantidad = fila.Cantidad;
        g.Descripcion = fila.Descripcion;
        ++g.NumeroEnvases;
        // Packages of 10, 10 and 4 units end with NumeroEnvases 3, CantidadTotal 24 and Cantidad
        // 4.
        g.CantidadTotal += fila.Cantidad;
        g.CodigoEnvase = fila.CodigoEnvase;
        g.NumeroLote = fila.NumeroLote;
        // Repeats the two queries only when the order line changes: rows of 7/1, 7/1 and 7/2 run
        // them for the first and third. The test for 1 relies on the increment above and covers a
        // first row with order 0/0, which equals the group's defaults and would otherwise never
        // get the note's reference.
        if (g.NumeroRegistro != fila.NumeroRegistro || g.LineaRegistro != fila.LineaRegistro || g.NumeroEnvases == 1) {
            g.NumeroRegistro = fila.NumeroRegistro;
            g.LineaRegistro = fila.LineaRegistro;
            g.SuPedido = SuPedidoLinea(fila.NumeroRegistro, suPedidoAlbaran);
            g.NumeroOrden = FechaUltimaInstruccion(fila.NumeroRegistro, fila.LineaRegistro);
        }
        g.NumeroEtiquetaMaestra = RangoEtiquetas(g.NumeroEtiquetaMaestra, fila.NumeroEtiquetaContenedor);
        g.NumeroEtiquetaEnvase = RangoEtiquetas(g.NumeroEtiquetaEnvase, fila.NumeroEtiquetaEnvase);
    }
    TKRMTable *lin = Motor.LTemporal;
    int linea = 1;
    for (const auto &[articulo, g] : clasificacion) {
        lin->Append();
        EscribirColumna(lin, QStringLiteral("NumeroAlbaran"), Variant(numero));
        EscribirColumna(lin, QStringLiteral("Linea"), Variant(linea++));
        EscribirTexto(lin, QStringLiteral("CodigoEnvase"), g.CodigoEnvase);
        // Packaging description and type follow the code left by the article's last row, even if
        // earlier packages used another.
        const lae::TDatosEnvase envase = lae::DatosEnvase(g.CodigoEnvase);
        EscribirTexto(lin, QStringLiteral("DescripcionEnvase"), envase.Descripcion);
        EscribirTexto(lin, QStringLiteral("TipoEnvase"), envase.TipoEnvase);
        EscribirTexto(lin, QStringLiteral("CodigoArticulo"), g.CodigoArticulo);
        EscribirTexto(lin, QStringLiteral("Descripcion"), g.Descripcion);
        EscribirTexto(lin, QStringLiteral("CodigoAlternativo"), g.CodigoAlternativo);
        EscribirTexto(lin, QStringLiteral("UnidadMedida"), g.UnidadMedida);
        EscribirColumna(lin, QStringLiteral("CantidadPorEnvase"), Variant(g.CantidadPorEnvase));
        EscribirColumna(lin, QStringLiteral("CantidadTotal"), Variant(g.CantidadTotal));
        EscribirColumna(lin, QStringLiteral("NumeroEnvases"), Variant(g.NumeroEnvases));
        EscribirTexto(lin, QStringLiteral("NumeroLote"), g.NumeroLote);
        EscribirColumna(lin, QStringLiteral("Cantidad"), Variant(g.Cantidad));
        EscribirTexto(lin, QStringLiteral("Pais"), QStringLiteral("ES"));
        EscribirTexto(lin, QStringLiteral("SuPedido"), g.SuPedido);
        EscribirTexto(lin, QStringLiteral("NumeroOrden"), g.NumeroOrden);
        EscribirTexto(lin, QStringLiteral("NumeroEtiquetaMaestra"), g.NumeroEtiquetaMaestra);
        EscribirTexto(lin, QStringLiteral("NumeroEtiquetaEnvase"), g.NumeroEtiquetaEnvase);
        // A line without an order leaves both order columns unwritten instead of storing zeros.
        if (g.NumeroRegistro != 0) {
            EscribirColumna(lin, QStringLiteral("NumeroRegistro"), Variant(g.NumeroRegistro));
            EscribirColumna(lin, QStringLiteral("LineaRegistro"), Variant(g.LineaRegistro));
        }
        lin->Post();
    }
}
