// TfFACTLEEN: the controls and presets, the checks of the selection, and the label rows of the
// selected notes or lines with their look-ups.
#include "sales/Factleen.h"

#include "sales/FilasImpresionVenta.h"
#include "sales/ListadoDocumentoVenta.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_Factleen.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <cmath>
#include <iterator>
#include <memory>

// A range left here before the form is created replaces its presets. FormCreate takes both values
// as soon as either is not 0, so they have to be set together: 5 and 0 would ask for notes from 5
// to 0 and select none. They are cleared once taken.
int DesdeAlbaranEtiquetasEnvio = 0;
int HastaAlbaranEtiquetasEnvio = 0;
// Handed to the listing each time it is run, and emptied when the form really closes.
QString EtiquetasEnvioImpresora;

namespace {

// A missing column and a null both give an empty text, so callers can copy any column without
// checking it first.
QString TextoEnvio(const TKRMQuery &q, const QString &Campo)
{
    const TField *f = q.FindField(Campo);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A missing or null value gives 0. Callers that need to tell a null from a real 0, as the label
// count by quantity does, look at the field themselves.
double NumeroEnvio(const TKRMQuery &q, const QString &Campo)
{
    const TField *f = q.FindField(Campo);
    if (!f || f->IsNull()) return 0;
    return ConvertirVariantEnReal(f->Value());
}

// A number rounded to the nearest integer.
int RedondeadoEnvio(double v)
{
    // Halves go away from zero: 2.5 gives 3 and 0.4 gives 0.
    return int(std::lround(v));
}

} // namespace

// The order matters: controls are bound first, then the format query and the presets, then the
// handlers. FormCreate comes last because it may start the listing at once, and that needs all the
// rest in place.
TfFACTLEEN::TfFACTLEEN(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfFACTLEEN)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTLEEN"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeAlbaran = ui->DesdeAlbaran;
    HastaAlbaran = ui->HastaAlbaran;
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    CantidadEtiquetas = ui->CantidadEtiquetas;
    PorBultosAlbaran = ui->PorBultosAlbaran;
    PorBultosLinea = ui->PorBultosLinea;
    PorCantidad = ui->PorCantidad;
    PorCantidadFija = ui->PorCantidadFija;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    // These are the tables the form's queries read. A table added to the look-ups of
    // CrearEtiquetas belongs in this list too.
    CrearTablasQueFaltan({"IMPRESO", "ALBARAN", "LALBARAN", "CLIENTE", "DIRCCION", "ARTICULO", "TRANSPRT", "PEDIDO", "LPEDIDO"});
    Impreso = new TKRMQuery(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    DesdeAlbaran->SetText(QStringLiteral("0"));
    HastaAlbaran->SetText(QStringLiteral("999999999"));
    DesdeCliente->SetText(QStringLiteral("0"));
    HastaCliente->SetText(QStringLiteral("999999999"));
    CantidadEtiquetas->SetText(QStringLiteral("1"));
    PorBultosAlbaran->setChecked(true);
    VisualizacionPrevia->SetChecked(true);
    // A change of choice raises toggled twice, for the button going off and for the one going on.
    // The handler ignores which one sent it and reads the state afresh, so the last run leaves the
    // right result.
    for (QRadioButton *r : {PorBultosAlbaran, PorBultosLinea, PorCantidad, PorCantidadFija})
        connect(r, &QRadioButton::toggled, this, [this] { PorBultosAlbaranClick(nullptr); });
    // The default button was checked before the signals were connected, so the first state of the
    // quantity box has to be set by hand.
    PorBultosAlbaranClick(nullptr);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    SetKeyPreview(true);
    OnActivate = [this](QObject *) { update(); };
    OnClose = [this](QObject *, TCloseAction &a) {
        // The action is looked at after CerrarListado has had its say. With caNone the form stays
        // open and its listing may still need the value, so it is kept.
        listado_documento::CerrarListado(Listando, a);
        if (a != TCloseAction::caNone) EtiquetasEnvioImpresora.clear();
    };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) { listado_documento::TeclaAbajoEstandar(s, k, m); };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    FormCreate();
}

TfFACTLEEN::~TfFACTLEEN()
{
    delete ui;
}

// Loads the print formats and the date presets, takes over a range left by the caller and, as the
// last step, may list directly.
void TfFACTLEEN::FormCreate()
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    try {
        listadoventa::CargarFormatos(Impreso, QString(), QStringLiteral("Envio"), QStringLiteral("Envio"));
        listadoventa::ElegirFormato(EditFormatoImpreso, Impreso, QString());
    } catch (const std::exception &) {
        // When the formats cannot be loaded the form still opens, with no format chosen.
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    const int anio = YearOf(Date());
    // The year is cut to two digits and padded with a zero, so 2005 gives "05" and the range goes
    // from 1/1/05 to 31/12/05.
    const QString corto = QStringLiteral("%1").arg(anio % 100, 2, 10, QLatin1Char('0'));
    DesdeFecha->SetText(QStringLiteral("1/1/") + corto);
    HastaFecha->SetText(QStringLiteral("31/12/") + corto);
    if (DesdeAlbaranEtiquetasEnvio != 0 || HastaAlbaranEtiquetasEnvio != 0) {
        DesdeAlbaran->SetText(QString::number(DesdeAlbaranEtiquetasEnvio));
        HastaAlbaran->SetText(QString::number(HastaAlbaranEtiquetasEnvio));
        // Cleared after use, so that the next form opened without a range shows its normal
        // presets.
        DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = 0;
    }
    // Has to be set before the next call, which may run pbListarClick and with it the listing that
    // uses this flag.
    Listando = false;
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfFACTLEEN::pbSalirClick(QObject *)
{
    Close();
}

// The one handler of the four choices. The quantity can be typed only with PorCantidadFija;
// otherwise the box is disabled and takes the button colour. Both colours come from the form's
// palette, because the box's own has already been changed by earlier calls.
void TfFACTLEEN::PorBultosAlbaranClick(QObject *)
{
    const bool fija = PorCantidadFija->isChecked();
    CantidadEtiquetas->setEnabled(fija);
    QPalette paleta = CantidadEtiquetas->palette();
    paleta.setColor(QPalette::Base, fija ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    CantidadEtiquetas->setPalette(paleta);
}

// A missing format is reported but does not end the checks, so a wrong number or date is reported
// in the same pass. The first wrong number or date does end them. CrearEtiquetas converts these
// texts without checking them again and depends on this having run.
bool TfFACTLEEN::ValidarCriterios()
{
    bool correcto = true;
    if (listadoventa::FormatoElegido(EditFormatoImpreso).isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        correcto = false;
    }
    const struct
    {
        const TEdit *edit;
        const char *nombre;
    } enteros[] = {{DesdeAlbaran, "Desde Albaran"},
                   {HastaAlbaran, "Hasta Albaran"},
                   {DesdeCliente, "Desde Cliente"},
                   {HastaCliente, "Hasta Cliente"},
                   {CantidadEtiquetas, "Cantidad de Etiquetas"}};
    // All five are checked whatever the choice of labels, so CantidadEtiquetas needs a whole
    // number even while its box is disabled.
    for (const auto &e : enteros)
        if (!ValidarEntero(e.edit->Text(), QString::fromLatin1(e.nombre))) return false;
    if (!ValidarFecha(DesdeFecha->Text(), QStringLiteral("Desde Fecha"))) return false;
    if (!ValidarFecha(HastaFecha->Text(), QStringLiteral("Hasta Fecha"))) return false;
    return correcto;
}

// One row is one printed label, numbered by NumeroEtiqueta, the only key column. CodigoTransporte
// and the two package columns are floats, which is why CrearEtiquetas turns its integers into
// double before writing them.
QString TfFACTLEEN::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroEtiqueta/ftInteger/0/*", "CodigoImpreso/ftString/20", "EstacionDestino/ftString/40", "Consignatario/ftString/40",
        "RazonSocial/ftString/100", "Direccion/ftString/100", "CodigoPostal/ftString/20", "Poblacion/ftString/40",
        "Provincia/ftString/40", "Pais/ftString/40", "Membrete/ftMemo/10", "CodigoArticulo/ftString/30",
        "CodigoAlternativo/ftString/30", "Descripcion/ftMemo/10", "Cantidad/ftFloat/0", "NumeroPlano/ftString/30",
        "Version/ftString/20", "NumeroLote/ftString/30", "ContadorBultos/ftFloat/0", "NumeroBultos/ftFloat/0", "PesoNeto/ftFloat/0",
        "PesoBruto/ftFloat/0", "TipoPortes/ftString/10", "NumeroAlbaran/ftInteger/0", "LineaAlbaran/ftSmallint/0",
        "FechaAlbaran/ftDateTime/0", "CodigoCliente/ftInteger/0", "CodigoTransporte/ftFloat/0", "NombreTransporte/ftString/40",
        "SuPedido/ftString/30", "SuLineaPedido/ftString/20", "FechaPedido/ftDateTime/0", "NumeroOrden/ftInteger/0",
        "CodigoProveedor/ftString/20", "NumeroRegistro/ftInteger/0", "LineaRegistro/ftSmallint/0", "CodigoEAN/ftString/20",
        "Telefono/ftString/40"};
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroEtiqueta"));
}

void TfFACTLEEN::pbListarClick(QObject *)
{
    // The listing gets the table scripts and two callbacks, one to check the selection and one to
    // fill the rows. The table of lines is only a placeholder here, with the same key as the
    // labels, since each label holds all its data in its own row.
    listado_documento::TListado listado =
        listadoventa::Listado(VisualizacionPrevia, EditFormatoImpreso, EtiquetasEnvioImpresora, Motor, ScriptTemporal(),
                              listadoventa::ScriptLineasVacias(QStringLiteral("NumeroEtiqueta")), QStringLiteral("NumeroEtiqueta"));
    listado.Validar = [this] { return ValidarCriterios(); };
    listado.Rellenar = [this](TfGENELIMP &) { CrearEtiquetas(); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

void TfFACTLEEN::CrearEtiquetas()
{
    TKRMTable *t = Motor->Temporal;
    // Numbering starts again at 1 on each run, so rows left from an earlier one would clash with
    // the new keys.
    t->EmptyTable();
    // These two choices give one query row per note line. The other two give one per note, with
    // the line data taken from its first line.
    const bool porLinea = PorBultosLinea->isChecked() || PorCantidad->isChecked();
    // Both ends of each range are included. The columns carry the alias A in both statements,
    // because with the join names such as NumeroAlbaran exist in the two tables.
    const QString condicion =
        QStringLiteral(" WHERE A.NumeroAlbaran >= ") + QString::number(DesdeAlbaran->Text().trimmed().toInt())
        + QStringLiteral(" AND A.NumeroAlbaran <= ") + QString::number(HastaAlbaran->Text().trimmed().toInt())
        + QStringLiteral(" AND A.Fecha >= ") + almacen::LiteralFecha(StrToDate(DesdeFecha->Text().trimmed()))
        + QStringLiteral(" AND A.Fecha <= ") + almacen::LiteralFecha(StrToDate(HastaFecha->Text().trimmed()))
        + QStringLiteral(" AND A.CodigoCliente >= ") + QString::number(DesdeCliente->Text().trimmed().toInt())
        + QStringLiteral(" AND A.CodigoCliente <= ") + QString::number(HastaCliente->Text().trimmed().toInt());
    // The line's columns carry names of their own: the note has columns of the same names.
    const QString sql =
        porLinea ? QStringLiteral("SELECT A.*, L.Linea AS LLinea, L.CodigoArticulo AS LCodigoArticulo, L.Descripcion AS LDescripcion, "
                                  "L.DescripcionAmpliada AS LDescripcionAmpliada, L.Cantidad AS LCantidad, L.NumeroLote AS LNumeroLote, "
                                  "L.Version AS LVersion, L.NumeroRegistro AS LNumeroRegistro, L.LineaRegistro AS LLineaRegistro, "
                                  "L.NumeroBultos AS LBultos FROM ALBARAN A JOIN LALBARAN L ON A.NumeroAlbaran = L.NumeroAlbaran")
                       + condicion + QStringLiteral(" ORDER BY A.NumeroAlbaran, L.Linea")
                 : QStringLiteral("SELECT * FROM ALBARAN A") + condicion + QStringLiteral(" ORDER BY A.NumeroAlbaran");
    std::unique_ptr<TKRMQuery> q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(sql);
    try {
        TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"));
    } catch (const std::exception &) {
    }
    // A query that could not be opened leaves the label table empty.
    if (!q->Active()) return;
    const QString formato = listadoventa::FormatoElegido(EditFormatoImpreso);
    int numeroEtiqueta = 1;
    // Reset before the loop, or a cancel from an earlier run would stop this one at its first row.
    ListadoCancelado = false;
    for (q->First(); !q->Eof(); q->Next()) {
        // Lets the window handle its events during the loop, which is the moment a cancel can
        // arrive. The flag is read right after, once per query row, so the labels of a note or
        // line are not cut halfway, and those already posted stay in the table.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int nota = q->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
        const int cliente = q->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
        // The line data of the labels: the joined line, or the note's first line.
        struct
        {
            QString articulo, descripcion, descripcionAmpliada, lote, version;
            double cantidad = 0;
            int registro = 0, lineaRegistro = 0, linea = 0;
            // They tell a real 0 from a value that was never read. While false, Cantidad and
            // LineaAlbaran stay unset in the label instead of showing 0.
            bool conCantidad = false, conLinea = false;
        } l;
        int n = 1;
        if (porLinea) {
            l.articulo = TextoEnvio(*q, QStringLiteral("LCodigoArticulo"));
            l.descripcion = TextoEnvio(*q, QStringLiteral("LDescripcion"));
            l.descripcionAmpliada = TextoEnvio(*q, QStringLiteral("LDescripcionAmpliada"));
            l.cantidad = NumeroEnvio(*q, QStringLiteral("LCantidad"));
            l.lote = TextoEnvio(*q, QStringLiteral("LNumeroLote"));
            l.version = TextoEnvio(*q, QStringLiteral("LVersion"));
            l.registro = int(NumeroEnvio(*q, QStringLiteral("LNumeroRegistro")));
            l.lineaRegistro = int(NumeroEnvio(*q, QStringLiteral("LLineaRegistro")));
            l.linea = int(NumeroEnvio(*q, QStringLiteral("LLinea")));
            l.conCantidad = l.conLinea = true;
            if (PorBultosLinea->isChecked()) {
                n = RedondeadoEnvio(NumeroEnvio(*q, QStringLiteral("LBultos")));
                // A line without packages gets no label at all: 0.4 rounds to 0 and is skipped,
                // while 0.5 gives one. The other choices give at least one.
                if (n < 1) continue;
            } else {
                const TField *c = q->FindField(QStringLiteral("LCantidad"));
                // One label per unit, rounded: 2.6 gives 3. A null, zero or negative quantity
                // gives one.
                n = c && !c->IsNull() ? qMax(1, RedondeadoEnvio(l.cantidad)) : 1;
            }
        } else {
            // The lowest line number speaks for the whole note. A note without lines keeps the
            // empty values and still gets its labels, with no article on them.
            if (auto p = almacen::Abrir(nullptr, QStringLiteral("SELECT CodigoArticulo, Descripcion, DescripcionAmpliada, NumeroRegistro, "
                                                                 "Cantidad, NumeroLote, Version, LineaRegistro, Linea FROM LALBARAN "
                                                                 "WHERE NumeroAlbaran = ")
                                                      + QString::number(nota) + QStringLiteral(" ORDER BY Linea"));
                p && !p->Eof()) {
                l.articulo = TextoEnvio(*p, QStringLiteral("CodigoArticulo"));
                l.descripcion = TextoEnvio(*p, QStringLiteral("Descripcion"));
                l.descripcionAmpliada = TextoEnvio(*p, QStringLiteral("DescripcionAmpliada"));
                // Read for both choices, since the order's reference and date are looked up with
                // it. Quantity, lot and version are taken only with a fixed number of labels.
                l.registro = int(NumeroEnvio(*p, QStringLiteral("NumeroRegistro")));
                if (PorCantidadFija->isChecked()) {
                    l.cantidad = NumeroEnvio(*p, QStringLiteral("Cantidad"));
                    l.lote = TextoEnvio(*p, QStringLiteral("NumeroLote"));
                    l.version = TextoEnvio(*p, QStringLiteral("Version"));
                    l.lineaRegistro = int(NumeroEnvio(*p, QStringLiteral("LineaRegistro")));
                    l.linea = int(NumeroEnvio(*p, QStringLiteral("Linea")));
                    l.conCantidad = l.conLinea = true;
                }
            }
            if (PorCantidadFija->isChecked()) {
                bool ok = false;
                const int fija = CantidadEtiquetas->Text().trimmed().toInt(&ok);
                // A text that is not a number, a zero or a negative number all end as one label.
                n = ok ? qMax(1, fija) : 1;
            } else {
                // A note with no package count gets one label, and 3 packages give three.
                n = qMax(1, RedondeadoEnvio(NumeroEnvio(*q, QStringLiteral("NumeroBultos"))));
            }
        }
        // What every label of the row takes from the note and its look-ups.
        QString telefono;
        if (auto d = almacen::Abrir(nullptr, QStringLiteral("SELECT Telefono FROM DIRCCION WHERE CodigoCliente = ") + QString::number(cliente)
                                                 + QStringLiteral(" AND Tipo = 'Envio' AND CodigoDireccion = ")
                                                 + almacen::Literal(TextoEnvio(*q, QStringLiteral("CodigoDireccionEnvio"))));
            d && !d->Eof())
            telefono = TextoEnvio(*d, QStringLiteral("Telefono"));
        // The phone of the delivery address comes first. The customer's own is used when that
        // address is not found or has a blank phone.
        if (telefono.trimmed().isEmpty())
            telefono = almacen::PrimerValor(QStringLiteral("SELECT Telefono FROM CLIENTE WHERE Codigo = ") + QString::number(cliente));
        QString nombreTransporte, impreso = formato;
        const int transporte = int(NumeroEnvio(*q, QStringLiteral("CodigoTransporte")));
        if (auto tr = almacen::Abrir(nullptr, QStringLiteral("SELECT Nombre, Instrucciones FROM TRANSPRT WHERE Codigo = ") + QString::number(transporte));
            tr && !tr->Eof()) {
            nombreTransporte = TextoEnvio(*tr, QStringLiteral("Nombre"));
            // A carrier can have a print format of its own, kept as a parameter in its
            // Instrucciones. It replaces the one chosen in the form for these labels only, as
            // impreso starts again from formato on the next row.
            const QString propio = ObtenerValorParametro(QStringLiteral("ImpresoEtiquetaEnvio"), TextoEnvio(*tr, QStringLiteral("Instrucciones"))).trimmed();
            if (!propio.isEmpty()) impreso = propio;
        }
        QString suPedido, suLineaPedido, proveedor;
        // Left empty unless a value is found. The writes below test for that, so the label's date
        // and order number stay null rather than zero.
        Variant fechaPedido, numeroOrden;
        if (auto p = almacen::Abrir(nullptr, QStringLiteral("SELECT SuPedido, Fecha FROM PEDIDO WHERE NumeroRegistro = ") + QString::number(l.registro));
            p && !p->Eof()) {
            suPedido = TextoEnvio(*p, QStringLiteral("SuPedido"));
            if (const TField *f = p->FindField(QStringLiteral("Fecha")); f && !f->IsNull()) fechaPedido = f->Value();
        }
        QString alternativo;
        if (MDAlmacen && !l.articulo.isEmpty()) {
            try {
                const Variant e = MDAlmacen->MirarEspecificacionCliente(cliente, l.articulo, QStringLiteral("CodigoAlternativo"));
                // The answer counts only when it is an array with a first element that is not
                // empty. Any other answer, or an exception, leaves the code blank and the label is
                // still made.
                if (e.isArray() && e.count() > 0 && !e[0].isNullOrEmpty()) alternativo = e[0].toString();
            } catch (const std::exception &) {
            }
        }
        // A label per package of the note does not stand for one article, so it carries no EAN
        // even though the first line's article is known.
        const QString ean = PorBultosAlbaran->isChecked()
                                ? QString()
                                : almacen::PrimerValor(QStringLiteral("SELECT CodigoEAN FROM ARTICULO WHERE Codigo = ") + almacen::Literal(l.articulo));
        // These look-ups run only for labels by the packages of a line. With the other choices the
        // customer's line reference, the order number and the supplier code stay empty.
        if (PorBultosLinea->isChecked()) {
            if (auto lp = almacen::Abrir(nullptr, QStringLiteral("SELECT SuLineaPedido, NumeroOrden FROM LPEDIDO WHERE NumeroRegistro = ")
                                                      + QString::number(l.registro) + QStringLiteral(" AND Linea = ")
                                                      + QString::number(l.lineaRegistro));
                lp && !lp->Eof()) {
                suLineaPedido = TextoEnvio(*lp, QStringLiteral("SuLineaPedido"));
                if (const TField *f = lp->FindField(QStringLiteral("NumeroOrden")); f && !f->IsNull()) numeroOrden = f->Value();
            }
            proveedor = almacen::PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM CLIENTE WHERE Codigo = ") + QString::number(cliente));
        }
        const double bultosNota = NumeroEnvio(*q, QStringLiteral("NumeroBultos"));
        // The look-ups above are done once per query row and shared by its n labels, which differ
        // only in NumeroEtiqueta and ContadorBultos.
        for (int i = 1; i <= n; ++i) {
            try {
                using listado_documento::EscribirColumna;
                using listado_documento::EscribirTexto;
                t->Append();
                t->FieldByName(QStringLiteral("NumeroEtiqueta"))->SetAsInteger(numeroEtiqueta);
                EscribirTexto(t, QStringLiteral("CodigoImpreso"), impreso);
                // Copies a column of the note to a label column that may have another name, as
                // text. A null in the note arrives as an empty text.
                const auto nota_ = [&](const char *origen, const char *destino) {
                    EscribirTexto(t, QString::fromLatin1(destino), TextoEnvio(*q, QString::fromLatin1(origen)));
                };
                // The town is written twice, here as the destination station and below under its
                // own name.
                nota_("Poblacion", "EstacionDestino");
                nota_("Nombre", "Consignatario");
                for (const char *c : {"RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "TipoPortes"}) nota_(c, c);
                EscribirTexto(t, QStringLiteral("Membrete"),
                              filasimpresion::Membrete(TextoEnvio(*q, QStringLiteral("Nombre")), TextoEnvio(*q, QStringLiteral("RazonSocial")),
                                                       TextoEnvio(*q, QStringLiteral("Direccion")), TextoEnvio(*q, QStringLiteral("CodigoPostal")),
                                                       TextoEnvio(*q, QStringLiteral("Poblacion")), TextoEnvio(*q, QStringLiteral("Provincia")),
                                                       TextoEnvio(*q, QStringLiteral("Pais"))));
                EscribirTexto(t, QStringLiteral("CodigoArticulo"), l.articulo);
                EscribirTexto(t, QStringLiteral("CodigoAlternativo"), alternativo);
                EscribirTexto(t, QStringLiteral("Descripcion"), l.descripcion + QStringLiteral("\r\n") + l.descripcionAmpliada);
                // Each label shows the full quantity of the line, not a share of it: a line of 12
                // units in 3 packages prints 12 on all three.
                if (l.conCantidad) EscribirColumna(t, QStringLiteral("Cantidad"), Variant(l.cantidad));
                EscribirTexto(t, QStringLiteral("Version"), l.version);
                EscribirTexto(t, QStringLiteral("NumeroLote"), l.lote);
                EscribirColumna(t, QStringLiteral("ContadorBultos"), Variant(double(i)));
                // Together with ContadorBultos this gives the count on the label: 3 packages print
                // 1 of 3, 2 of 3 and 3 of 3. With a fixed number of labels the total is the note's
                // own, so 2 labels for a note of 5 packages print 1 of 5 and 2 of 5.
                EscribirColumna(t, QStringLiteral("NumeroBultos"), Variant(PorCantidadFija->isChecked() ? bultosNota : double(n)));
                // The weights are those of the whole note and are repeated unchanged on each of
                // its labels.
                EscribirColumna(t, QStringLiteral("PesoNeto"), Variant(NumeroEnvio(*q, QStringLiteral("PesoNeto"))));
                EscribirColumna(t, QStringLiteral("PesoBruto"), Variant(NumeroEnvio(*q, QStringLiteral("PesoBruto"))));
                EscribirColumna(t, QStringLiteral("NumeroAlbaran"), Variant(nota));
                if (l.conLinea) EscribirColumna(t, QStringLiteral("LineaAlbaran"), Variant(l.linea));
                if (const TField *f = q->FindField(QStringLiteral("Fecha")); f && !f->IsNull())
                    EscribirColumna(t, QStringLiteral("FechaAlbaran"), f->Value());
                EscribirColumna(t, QStringLiteral("CodigoCliente"), Variant(cliente));
                EscribirColumna(t, QStringLiteral("CodigoTransporte"), Variant(double(transporte)));
                EscribirTexto(t, QStringLiteral("NombreTransporte"), nombreTransporte);
                EscribirTexto(t, QStringLiteral("SuPedido"), suPedido);
                if (!fechaPedido.isNullOrEmpty()) EscribirColumna(t, QStringLiteral("FechaPedido"), fechaPedido);
                EscribirTexto(t, QStringLiteral("SuLineaPedido"), suLineaPedido);
                if (!numeroOrden.isNullOrEmpty()) EscribirColumna(t, QStringLiteral("NumeroOrden"), numeroOrden);
                EscribirTexto(t, QStringLiteral("CodigoProveedor"), proveedor);
                // With labels per note the order was found through the first line only, so its
                // number and line are not printed as if they held for the whole note.
                if (porLinea) {
                    EscribirColumna(t, QStringLiteral("NumeroRegistro"), Variant(l.registro));
                    EscribirColumna(t, QStringLiteral("LineaRegistro"), Variant(l.lineaRegistro));
                }
                EscribirTexto(t, QStringLiteral("CodigoEAN"), ean);
                EscribirTexto(t, QStringLiteral("Telefono"), telefono);
                t->Post();
                // Advances only after the Post, so a label that fails leaves no gap in the keys.
                // Its ContadorBultos is not reused: if the second of three fails, the others still
                // read 1 and 3.
                ++numeroEtiqueta;
            } catch (const std::exception &) {
                // A label that cannot be written is left out; the others go on.
                if (t->State() != TDataSetState::dsBrowse) t->Cancel();
            }
        }
    }
}
