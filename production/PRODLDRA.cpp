// TfPRODLDRA: the controls, the presets, the kind of the chosen format, the run (by the print
// engine or by the report form) and the header rows, one per auxiliary route.
#include "production/PRODLDRA.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/Geneprev.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/PRODLDOFInterno.h"
#include "production/PRQRLDR2.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_PRODLDRA.h"

#include <QEventLoop>

#include <memory>

using documentos_of::Numero;
using documentos_of::Texto;
using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;

// These six are static so that they can be filled before any form object exists. FormCreate copies
// them into the six range edits and then empties them.
QString TfPRODLDRA::DesdeDocumentoInicial;
QString TfPRODLDRA::HastaDocumentoInicial;
QString TfPRODLDRA::DesdeArticuloInicial;
QString TfPRODLDRA::HastaArticuloInicial;
QString TfPRODLDRA::DesdeRutaInicial;
QString TfPRODLDRA::HastaRutaInicial;

namespace {

// Builds a table script as one text: the title, one entry per column and the index, each closed by
// CRLF. A table with 3 columns therefore gives 5 lines, with the index always last.
QString Script(const char *Titulo, std::initializer_list<const char *> Columnas, const char *Indice)
{
    QString script = QString::fromLatin1(Titulo) + kCRLF;
    for (const char *c : Columnas) script += QString::fromLatin1(c) + kCRLF;
    return script + QString::fromLatin1(Indice) + kCRLF;
}

// The offer line of a document "offer/line"; null when the document names none.
std::unique_ptr<TKRMQuery> LineaOferta(int Oferta, int Linea, bool Existe)
{
    // Oferta and Linea only hold usable numbers when both parts of the document were converted,
    // which is what Existe reports. Without them no query is sent.
    if (!Existe) return nullptr;
    auto q = produccion::Consulta(QStringLiteral("SELECT Cantidad, PorcentajeBeneficio, Precio FROM LOFERTA WHERE NumeroOferta = %1 AND "
                                                 "Linea = %2")
                                      .arg(Oferta)
                                      .arg(Linea),
                                  QStringLiteral("Open,Silencio"));
    // A query without rows is dropped as well, so a caller tests only the pointer: when it is not
    // null, the cursor stands on the offer line and its fields can be read.
    if (q && q->Eof()) q.reset();
    return q;
}

} // namespace

// The order matters here: first the widgets, then the member pointers to them, the format list,
// the default values and the handlers, and Create() at the end.
TfPRODLDRA::TfPRODLDRA(QObject *Owner) : TForm(Owner), ui(new Ui::TfPRODLDRA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fPRODLDRA"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeDocumento = ui->DesdeDocumento;
    HastaDocumento = ui->HastaDocumento;
    DesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = ui->HastaArticulo;
    DesdeRuta = ui->DesdeRuta;
    HastaRuta = ui->HastaRuta;
    PanelListado1 = ui->PanelListado1;
    PanelListado2 = ui->PanelListado2;
    PanelPrevia = ui->PanelPrevia;
    PanelControl = ui->PanelControl;
    ListadoValorado = ui->ListadoValorado;
    ListarDescripcionProceso = ui->ListarDescripcionProceso;
    DetalleOperacionesInternas = ui->DetalleOperacionesInternas;
    DetalleOperacionesExternas = ui->DetalleOperacionesExternas;
    DetalleComponentes = ui->DetalleComponentes;
    DetalleMargenes = ui->DetalleMargenes;
    TotalesFinales = ui->TotalesFinales;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);

    // Thirty z characters as upper ends let a range that nobody has typed in reach every code that
    // sorts before them. Thirty is also the declared size of CodigoArticulo, the widest of the
    // three keys in ScriptTemporal.
    for (QLineEdit *e : {HastaDocumento, HastaArticulo, HastaRuta}) e->setText(QString(30, u'z'));
    // Every option starts switched on, so a run from an untouched form is valued, detailed and
    // previewed.
    for (QCheckBox *c : {ListadoValorado, ListarDescripcionProceso, DetalleOperacionesInternas, DetalleOperacionesExternas,
                         DetalleComponentes, DetalleMargenes, TotalesFinales, VisualizacionPrevia})
        c->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    // Choosing another format in the combo recalculates the kind of listing and the layout of the
    // panels, so EsListadoConfigurable is already up to date when the run starts.
    connect(EditFormatoImpreso, &QComboBox::currentIndexChanged, this, [this] { DSImpresoDataChange(DSImpreso); });
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    // Closing is refused while a listing runs, because GenerarTemporal and the line methods keep
    // reading this form's edits and check boxes until the last route is written.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    // Comes last because FormCreate works with Impreso, the edits and the panels, and needs
    // OnCreate to be assigned already.
    Create();
}

TfPRODLDRA::~TfPRODLDRA()
{
    // Only the structure of pointers is released here. The widgets themselves are children of the
    // form, and Qt destroys them with it.
    delete ui;
}

void TfPRODLDRA::FormCreate(QObject *)
{
    // These are the ten tables named in the queries of this form and its line rows. A query on a
    // further table needs its name added here.
    CrearTablasQueFaltan({"IMPRESO", "RUTAAUX", "OPERAUX", "OPALTAUX", "COMPOAUX", "OFERTA", "LOFERTA", "ARTICULO", "PROCESO",
                          "PROVEEDR"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Restricts the combo to the formats whose document type is the one returned by TipoDocumento.
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + almacen::Literal(TipoDocumento());
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    // Only the two document presets trigger the copy; article or route presets set on their own
    // are neither used nor cleared. Once triggered, all six edits are overwritten, even by empty
    // presets, so the default upper end of z characters is lost for any preset left empty. A
    // caller that sets a document range must therefore set all six.
    if (!DesdeDocumentoInicial.isEmpty() || !HastaDocumentoInicial.isEmpty()) {
        const QString *presets[] = {&DesdeDocumentoInicial, &HastaDocumentoInicial, &DesdeArticuloInicial,
                                    &HastaArticuloInicial,  &DesdeRutaInicial,      &HastaRutaInicial};
        QLineEdit *edits[] = {DesdeDocumento, HastaDocumento, DesdeArticulo, HastaArticulo, DesdeRuta, HastaRuta};
        for (int i = 0; i < 6; ++i) edits[i]->setText(*presets[i]);
        // Emptied after use so that the next opening of the form starts from its own defaults and
        // not from the ranges of this one.
        for (QString *p : {&DesdeDocumentoInicial, &HastaDocumentoInicial, &DesdeArticuloInicial, &HastaArticuloInicial,
                           &DesdeRutaInicial, &HastaRutaInicial})
            p->clear();
    }
    Listando = false;
    // Called directly so that the panels are laid out even if loading the formats did not change
    // the index of the combo.
    DSImpresoDataChange(DSImpreso);
}

void TfPRODLDRA::DSImpresoDataChange(QObject *)
{
    // The format's instructions decide which kind of listing it is. With no format chosen the
    // instructions count as empty, no query is sent, and the form shows the options of an ordinary
    // listing.
    const QString codigo = EditFormatoImpreso->KeyValue().toString();
    const QString instrucciones =
        codigo.isEmpty() ? QString()
                         : almacen::Ejecutar(QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = ") + almacen::Literal(codigo)).texto;
    // Reset first, since the previous format may have been a configurable one. A single marker
    // from [LINEAS2] to [LINEAS5] is enough to set it; the comparison is case-sensitive and
    // includes the brackets.
    EsListadoConfigurable = false;
    for (const char *s : {"[LINEAS2]", "[LINEAS3]", "[LINEAS4]", "[LINEAS5]"})
        if (instrucciones.contains(QLatin1String(s))) EsListadoConfigurable = true;
    PanelListado1->setVisible(!EsListadoConfigurable);
    PanelListado2->setVisible(EsListadoConfigurable);
    TPanel *visible = EsListadoConfigurable ? PanelListado2 : PanelListado1;
    // The panels are stacked from top to bottom, each placed under one that has already been
    // moved, so these three lines cannot be reordered. With PanelRangos at 40 and 120 high, the
    // option panel goes to 160; if that is 50 high, PanelPrevia goes to 210.
    visible->move(visible->x(), ui->PanelRangos->y() + ui->PanelRangos->height());
    PanelPrevia->move(PanelPrevia->x(), visible->y() + visible->height());
    PanelControl->move(PanelControl->x(), PanelPrevia->y() + PanelPrevia->height());
    // The height is the sum of the stacked panels, counting only the visible option panel, plus
    // AlturaExtraVentana and the status bar. The width is kept.
    resize(width(), ui->PanelFormato->y() + ui->PanelFormato->height() + ui->PanelRangos->height() + visible->height()
                        + PanelPrevia->height() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
}

void TfPRODLDRA::pbSalirClick(QObject *)
{
    Close();
}

bool TfPRODLDRA::FormatoImpresoDefinidoOK()
{
    return listado_documento::FormatoImpresoDefinido(EditFormatoImpreso);
}

void TfPRODLDRA::MensajeEstado(const QString &Texto)
{
    listado_documento::MensajeEstado(StatusBar1, Texto);
}

void TfPRODLDRA::pbListarClick(QObject *)
{
    // The two kinds of format share the busy flag, the status bar and the check for a chosen
    // format, but a configurable one is printed by its own report and fills no temporary tables.
    if (EsListadoConfigurable) {
        listado_documento::EjecutarListado(this, Listando, StatusBar1, [this] { return FormatoImpresoDefinidoOK(); },
                                           [this] { ListadoConfigurable(); });
        return;
    }
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, QString());
    listado.Validar = [this] { return FormatoImpresoDefinidoOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    // The first list repeats the primary index of ScriptLTemporal and the second that of
    // ScriptTemporal, whose three fields tie the lines to their header. A change to either index
    // has to be made here too.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("NumeroDocumento;CodigoArticulo;CodigoRuta;Linea;LineaMemo"),
                   QStringLiteral("NumeroDocumento;CodigoArticulo;CodigoRuta"));
    // The rows are produced by this callback, which receives the engine whose Temporal and
    // LTemporal tables it fills.
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarTemporal(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

QString TfPRODLDRA::ScriptTemporal()
{
    // Each column entry gives its position, name, type and size, and a final asterisk marks the
    // fields of the primary index. GenerarTemporal writes these columns by name, so a renamed
    // column must be changed there as well.
    return Script("Tabla Temporal",
                  {"/C/1/NumeroDocumento/ftString/20/*", "/C/2/CodigoArticulo/ftString/30/*", "/C/3/CodigoRuta/ftString/10/*",
                   "/C/4/NumeroDocumentoOrg/ftInteger/0/", "/C/5/LineaDocumentoOrg/ftSmallint/0/", "/C/6/NumeroCopias/ftSmallint/0/",
                   "/C/7/DescripcionArticulo/ftString/40/", "/C/8/Descripcion/ftString/40/", "/C/9/Version/ftString/20/",
                   "/C/10/RealizadoPor/ftInteger/0/", "/C/11/NombreRealizadoPor/ftString/40/", "/C/12/FechaRealizacion/ftDateTime/0/",
                   "/C/13/AprobadoPor/ftInteger/0/", "/C/14/NombreAprobadoPor/ftString/40/", "/C/15/FechaAprobacion/ftDateTime/0/",
                   "/C/16/Cantidad/ftFloat/0/", "/C/17/CodigoCliente/ftInteger/0/", "/C/18/PrecioCosto/ftFloat/0/",
                   "/C/19/PrecioOperaciones/ftFloat/0/", "/C/20/PrecioComponentes/ftFloat/0/", "/C/21/PorcentajeBeneficio/ftFloat/0/",
                   "/C/22/ImporteBeneficio/ftFloat/0/", "/C/23/PrecioNeto/ftFloat/0/"},
                  "/I/1/<Primary>/NumeroDocumento;CodigoArticulo;CodigoRuta");
}

QString TfPRODLDRA::ScriptLTemporal()
{
    // The key is that of the header plus Linea and LineaMemo. Linea is a 16-bit integer, so a
    // single route can number up to 32767 lines; the count starts again with each route.
    // Descriptions and observations are memos, which leaves room for the several lines of text
    // that GenerarLineaOperacion joins with CRLF.
    return Script("Tabla Temporal 2",
                  {"/C/1/NumeroDocumento/ftString/20/*", "/C/2/CodigoArticulo/ftString/30/*", "/C/3/CodigoRuta/ftString/10/*",
                   "/C/4/Linea/ftSmallint/0/*", "/C/5/LineaMemo/ftSmallint/0/*", "/C/6/NumeroOperacion/ftString/6/",
                   "/C/7/NumeroOperacionDescuento/ftInteger/0/", "/C/8/NumeroOperacionBar/ftString/8/",
                   "/C/9/CodigoProceso/ftString/8/", "/C/10/Descripcion/ftMemo/10/", "/C/11/Cantidad/ftFloat/0/",
                   "/C/12/Precio/ftFloat/0/", "/C/13/Importe/ftFloat/0/", "/C/14/TiempoPreparacionPrev/ftFloat/0/",
                   "/C/15/TiempoEjecucionPrev/ftFloat/0/", "/C/16/ProduccionHoraPrev/ftFloat/0/", "/C/17/TiempoTotal/ftFloat/0/",
                   "/C/18/PrecioUnitario/ftFloat/0/", "/C/19/TipoOperacion/ftString/10/", "/C/20/UnidadTiempo/ftString/10/",
                   "/C/21/PorcentajeDefectuosas/ftFloat/0/", "/C/22/CodigoGama/ftMemo/10/", "/C/23/ModalidadGama/ftMemo/10/",
                   "/C/24/CodigoUtillaje/ftMemo/10/", "/C/25/OperacionCronometrada/ftString/2/", "/C/26/CodigoOperario/ftSmallint/0/",
                   "/C/27/Valoracion/ftFloat/0/", "/C/28/Observaciones/ftMemo/10/", "/C/29/DescuentoManual/ftString/2/",
                   "/C/30/CodigoOperacion/ftString/8/"},
                  "/I/1/<Primary>/NumeroDocumento;CodigoArticulo;CodigoRuta;Linea;LineaMemo");
}

void TfPRODLDRA::ListadoConfigurable()
{
    MensajeEstado(QStringLiteral("Creando informe..."));
    CursorEspera reloj;
    // TfPRQRLDR2 is built without arguments, so the ranges, the format code and the detail options
    // are left in these shared variables. They must be filled before the report is created below.
    RangoDesdeDocumento = DesdeDocumento->text();
    RangoHastaDocumento = HastaDocumento->text();
    RangoDesdeArticulo = DesdeArticulo->text();
    RangoHastaArticulo = HastaArticulo->text();
    RangoDesdeRuta = DesdeRuta->text();
    RangoHastaRuta = HastaRuta->text();
    CodigoImpresoRutaAux = EditFormatoImpreso->KeyValue().toString();
    ListarOperacionesInternas = DetalleOperacionesInternas->isChecked();
    ListarOperacionesExternas = DetalleOperacionesExternas->isChecked();
    ListarComponentes = DetalleComponentes->isChecked();
    ListarMargenes = DetalleMargenes->isChecked();
    ListarTotalesFinales = TotalesFinales->isChecked();
    const std::unique_ptr<TfPRQRLDR2> informe = std::make_unique<TfPRQRLDR2>();
    if (VisualizacionPrevia->isChecked()) {
        informe->QuickReport->Preview();
        // The preview shows the report's pages: the report lives until its window closes.
        if (informe->VentanaPrevia) {
            // This local loop keeps handling events while the method waits, and the destruction of
            // the preview window ends it. Without a window nothing would ever end the loop, hence
            // the test before it.
            QEventLoop espera;
            connect(informe->VentanaPrevia.data(), &QObject::destroyed, &espera, &QEventLoop::quit);
            espera.exec();
        }
    } else if (ModuloDatos) {
        ModuloDatos->ImprimirQR(informe->QuickReport, QString());
    }
    MensajeEstado(QString());
}

void TfPRODLDRA::GenerarTemporal(TfGENELIMP &Motor)
{
    TKRMTable *cab = Motor.Temporal;
    // Both tables are emptied first; rows left from an earlier run would be printed again and
    // would clash with the primary keys of the same routes.
    cab->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // The ranges are compared as text, not as numbers: "100/1" sorts before "99/1", so a range
    // from 99/1 to 100/1 selects nothing. Both ends are included.
    auto rutas = produccion::Consulta(QStringLiteral("SELECT * FROM RUTAAUX WHERE NumeroDocumento >= ") + almacen::Literal(DesdeDocumento->text())
                                      + QStringLiteral(" AND NumeroDocumento <= ") + almacen::Literal(HastaDocumento->text())
                                      + QStringLiteral(" AND CodigoArticulo >= ") + almacen::Literal(DesdeArticulo->text())
                                      + QStringLiteral(" AND CodigoArticulo <= ") + almacen::Literal(HastaArticulo->text())
                                      + QStringLiteral(" AND CodigoRuta >= ") + almacen::Literal(DesdeRuta->text())
                                      + QStringLiteral(" AND CodigoRuta <= ") + almacen::Literal(HastaRuta->text()));
    for (; rutas && !rutas->Eof(); rutas->Next()) {
        const QString documento = Texto(rutas.get(), "NumeroDocumento");
        const QString articulo = Texto(rutas.get(), "CodigoArticulo");
        const QString ruta = Texto(rutas.get(), "CodigoRuta");
        int oferta = 0, linea = 0;
        const bool conOferta = produccion::EnteroDe(documento.section(u'/', 0, 0), oferta);
        const bool conLinea = produccion::EnteroDe(documento.section(u'/', 1, 1), linea);
        cab->Append();
        EscribirColumna(cab, QStringLiteral("NumeroDocumento"), Variant(documento));
        EscribirColumna(cab, QStringLiteral("CodigoArticulo"), Variant(articulo));
        EscribirColumna(cab, QStringLiteral("CodigoRuta"), Variant(ruta));
        EscribirTexto(cab, QStringLiteral("Descripcion"), Texto(rutas.get(), "Descripcion"));
        EscribirTexto(cab, QStringLiteral("Version"), Texto(rutas.get(), "Version"));
        // A part that could not be converted leaves its column unwritten instead of showing a 0
        // that looks like a real number.
        if (conOferta) EscribirColumna(cab, QStringLiteral("NumeroDocumentoOrg"), Variant(oferta));
        if (conLinea) EscribirColumna(cab, QStringLiteral("LineaDocumentoOrg"), Variant(linea));
        EscribirTexto(cab, QStringLiteral("DescripcionArticulo"),
                      almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo)));
        if (conOferta) {
            const QString cliente = almacen::PrimerValor(QStringLiteral("SELECT CodigoCliente FROM OFERTA WHERE NumeroOferta = ")
                                                         + QString::number(oferta));
            // PrimerValor delivers text, while the column is an integer, hence the conversion. An
            // offer without a customer leaves the column unwritten.
            if (!cliente.isEmpty()) EscribirColumna(cab, QStringLiteral("CodigoCliente"), Variant(qint64(produccion::NumeroDe(Variant(cliente)))));
        }
        if (ModuloDatos) {
            // Who made and who approved the route is additional information: an exception here is
            // absorbed, and the route is listed with whatever columns were written before it.
            try {
                // The key joins article and route with a bar after each one, so article A100 with
                // route R1 is looked up as "A100|R1|".
                const Variant r = ModuloDatos->MirarRegistroResponsabilidad(
                    QStringLiteral("RUTA"), articulo + u'|' + ruta + u'|',
                    QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor"));
                // These names must keep the order of the field list requested above, because the
                // values are matched by position. A result that is not an array writes nothing, a
                // shorter one fills only its own positions, and empty values are skipped.
                const char *columnas[] = {"RealizadoPor", "FechaRealizacion", "AprobadoPor", "FechaAprobacion",
                                          "NombreRealizadoPor", "NombreAprobadoPor"};
                for (int i = 0; r.isArray() && i < 6 && i < r.count(); ++i)
                    if (!r[i].isNullOrEmpty()) EscribirColumna(cab, QString::fromLatin1(columnas[i]), r[i]);
            } catch (const std::exception &) {
            }
        }
        // Kept open for the rest of this header: the quantity is read from it now, and the margin
        // and net price further down if the listing is valued.
        const auto lineaOferta = LineaOferta(oferta, linea, conOferta && conLinea);
        if (lineaOferta) EscribirColumna(cab, QStringLiteral("Cantidad"), Variant(Numero(lineaOferta.get(), "Cantidad")));
        EscribirColumna(cab, QStringLiteral("NumeroCopias"), Variant(1));
        if (ListadoValorado->isChecked()) {
            // Only a valued listing needs the warehouse module, and without it the run stops with
            // this exception. An unvalued listing does not reach this point.
            if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.PrecioCostoUnitario"));
            double materiales = 0, internas = 0, externas = 0;
            const double costo = MDAlmacen->PrecioCostoUnitario(documento, 0, materiales, internas, externas);
            EscribirColumna(cab, QStringLiteral("PrecioCosto"), Variant(costo));
            EscribirColumna(cab, QStringLiteral("PrecioComponentes"), Variant(materiales));
            EscribirColumna(cab, QStringLiteral("PrecioOperaciones"), Variant(internas));
            if (lineaOferta) {
                const double beneficio = Numero(lineaOferta.get(), "PorcentajeBeneficio");
                EscribirColumna(cab, QStringLiteral("PorcentajeBeneficio"), Variant(beneficio));
                EscribirColumna(cab, QStringLiteral("PrecioNeto"), Variant(Numero(lineaOferta.get(), "Precio")));
                // The margin amount is a percentage of the calculated cost: 25 % on a cost of 80
                // gives 20. PrecioNeto is the price stored in the offer line, so it need not equal
                // cost plus margin, which would be 100 here.
                EscribirColumna(cab, QStringLiteral("ImporteBeneficio"), Variant(beneficio * costo / 100));
            }
        }
        // The header row is completed before its lines are added to the other table under the same
        // three key values.
        cab->Post();
        GenerarLineasRuta(Motor, documento, articulo, ruta);
    }
}
