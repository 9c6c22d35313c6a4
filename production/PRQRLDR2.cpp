// TfPRQRLDR2: the report's bands, the columns laid out from the print format's sections, the
// band events of a run and the preview.
#include "production/PRQRLDR2.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Geneprev.h"
#include "genew/dialogos/RestriccionesListado.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "platform/db/Field.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRGroup.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"
#include "production/PRODLDOFInterno.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

namespace {

// The most fields one section shows.
constexpr int kMaxCamposSeccion = 201;

// Builds a report element in the two steps the form needs: Owner receives it as a QObject, and
// Sobre is the band or report it prints on. The column labels pass an empty name because they are
// rebuilt on each run; QuickReport passes a null Sobre because it is the top of the tree.
template<typename T> T *Crear(QObject *Owner, const QString &Nombre, TQRPrintable *Sobre)
{
    auto *p = new T(Owner);
    p->setObjectName(Nombre);
    p->SetParent(Sobre);
    return p;
}

// Returns the text colour shared by the column titles and data. The number holds red in its low
// byte and blue in its high one, so 0xFF0000 becomes QColor(0, 0, 255).
QColor ColorTexto()
{
    int color = 0;
    try {
        if (fGENEINIC) color = fGENEINIC->GetStyleSystemColor(int(0x80000008));
    } catch (const std::exception &) {
    }
    // A negative number or one above 24 bits falls back to 0, which is black. Black is also the
    // result when there is no fGENEINIC or when the call throws.
    if (color < 0 || color > 0xFFFFFF) color = 0;
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

TfPRQRLDR2::TfPRQRLDR2(QObject *Owner) : TForm(Owner)
{
    setObjectName(QStringLiteral("fPRQRLDR2"));
    setWindowTitle(QStringLiteral("QuickReport Master/Detail"));
    const auto tabla = [this](const char *nombre) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        return t;
    };
    TemporalRutaAux = tabla("TemporalRutaAux");
    TemporalOperaciones = tabla("TemporalOperaciones");
    TemporalComponentes = tabla("TemporalComponentes");
    TemporalMargenes = tabla("TemporalMargenes");
    TemporalPieRutaAux = tabla("TemporalPieRutaAux");
    Impreso = tabla("Impreso");
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    RutaAux = new TKRMQuery(this);
    RutaAux->setObjectName(QStringLiteral("RutaAux"));

    QuickReport = Crear<TQuickRep>(this, QStringLiteral("QuickReport"), nullptr);
    QuickReport->SetOrientation(TPrinterOrientation::poLandscape);
    QuickReport->SetPaperSize(TQRPaperSize::A4);
    QuickReport->SetFirstPageHeader(true);
    QuickReport->SetLastPageFooter(true);
    QuickReport->SetPrintIfEmpty(false);
    // The run advances over TemporalRutaAux, so BandaDetalle prints once per collected route, and
    // the band events below can read the route from that table's current row.
    QuickReport->SetDataSet(TemporalRutaAux);
    QuickReport->Font().Name = QStringLiteral("Arial");
    QuickReport->BeforePrint = [this](QObject *s, bool &p) { QuickReportBeforePrint(s, p); };
    QuickReport->OnPreview = [this](QObject *s) { QuickReportPreview(s); };

    const int ancho = 1029;
    const auto banda = [this, ancho](const char *nombre, TQRBandType tipo, int alto) {
        auto *b = Crear<TQRBand>(this, QString::fromLatin1(nombre), QuickReport);
        b->SetBandType(tipo);
        b->SetHeight(alto);
        b->SetWidth(ancho);
        return b;
    };
    // A sub-detail walks its own table under the current route. Its title band is made first
    // because it is handed over here as the header band.
    const auto subdetalle = [this, ancho](const char *nombre, TDataSet *datos, TQRBand *titulo, int alto) {
        auto *s = Crear<TQRSubDetail>(this, QString::fromLatin1(nombre), QuickReport);
        s->SetDataSet(datos);
        s->SetHeaderBand(titulo);
        s->SetPrintIfEmpty(true);
        s->SetHeight(alto);
        s->SetWidth(ancho);
        return s;
    };

    PageHeader = banda("PageHeader", TQRBandType::rbPageHeader, 99);
    TituloLogotipoEmpresa = Crear<TQRImage>(this, QStringLiteral("TituloLogotipoEmpresa"), PageHeader);
    TituloLogotipoEmpresa->SetBounds(0, 2, 100, 75);
    QRSysData1 = Crear<TQRSysData>(this, QStringLiteral("QRSysData1"), PageHeader);
    QRSysData1->SetData(TQRSysDataType::qrsReportTitle);
    QRSysData1->SetAlignment(Qt::AlignHCenter);
    QRSysData1->SetAutoSize(false);
    QRSysData1->SetBounds(0, 20, 1046, 21);
    QRSysData1->Font().Bold = true;
    QRSysData1->Font().Color = QColor(0, 128, 128);
    QRSysData1->Font().Size = 12;
    TituloNombreEmpresa = Crear<TQRLabel>(this, QStringLiteral("TituloNombreEmpresa"), PageHeader);
    TituloNombreEmpresa->SetAutoSize(false);
    TituloNombreEmpresa->SetAlignment(Qt::AlignHCenter);
    TituloNombreEmpresa->SetBounds(0, 40, 1046, 17);
    TituloNombreEmpresa->Font().Bold = true;

    BandaGrupoRutaAux = Crear<TQRGroup>(this, QStringLiteral("BandaGrupoRutaAux"), QuickReport);
    BandaGrupoRutaAux->SetBandType(TQRBandType::rbGroupHeader);
    // The three key columns of a route form the expression, so a change of route closes one group
    // with its footer and opens the next.
    BandaGrupoRutaAux->SetExpression(
        QStringLiteral("TemporalRutaAux.NumeroDocumento + TemporalRutaAux.CodigoArticulo + TemporalRutaAux.CodigoRuta"));
    BandaGrupoRutaAux->SetHeight(1);
    BandaGrupoRutaAux->SetWidth(ancho);
    BandaDetalle = banda("BandaDetalle", TQRBandType::rbDetail, 22);
    TituloSubDetalleOperacionesInternas = banda("TituloSubDetalleOperacionesInternas", TQRBandType::rbGroupHeader, 22);
    BandaDetalleOperacionesInternas =
        subdetalle("BandaDetalleOperacionesInternas", TemporalOperaciones, TituloSubDetalleOperacionesInternas, 18);
    TituloSubDetalleOperacionesExternas = banda("TituloSubDetalleOperacionesExternas", TQRBandType::rbGroupHeader, 21);
    BandaDetalleOperacionesExternas =
        subdetalle("BandaDetalleOperacionesExternas", TemporalOperaciones, TituloSubDetalleOperacionesExternas, 19);
    TituloSubDetalleComponentes = banda("TituloSubDetalleComponentes", TQRBandType::rbGroupHeader, 21);
    BandaDetalleComponentes = subdetalle("BandaDetalleComponentes", TemporalComponentes, TituloSubDetalleComponentes, 18);
    TituloSubDetalleMargenes = banda("TituloSubDetalleMargenes", TQRBandType::rbGroupHeader, 21);
    BandaDetalleMargenes = subdetalle("BandaDetalleMargenes", TemporalMargenes, TituloSubDetalleMargenes, 18);
    BandaPieGrupoRutaAux = banda("BandaPieGrupoRutaAux", TQRBandType::rbGroupFooter, 18);
    // The footer prints as a pair: this band carries the column titles, and the child band set up
    // below carries the values under them.
    BandaGrupoRutaAux->SetFooterBand(BandaPieGrupoRutaAux);
    BandaHijaPieGrupoRutaAux = Crear<TQRChildBand>(this, QStringLiteral("BandaHijaPieGrupoRutaAux"), QuickReport);
    BandaHijaPieGrupoRutaAux->SetParentBand(BandaPieGrupoRutaAux);
    BandaHijaPieGrupoRutaAux->SetHeight(18);
    BandaHijaPieGrupoRutaAux->SetWidth(ancho);

    PageFooter = banda("PageFooter", TQRBandType::rbPageFooter, 45);
    PageNumber = Crear<TQRSysData>(this, QStringLiteral("PageNumber"), PageFooter);
    PageNumber->SetData(TQRSysDataType::qrsPageNumber);
    PageNumber->SetText(QStringLiteral("Página"));
    PageNumber->SetAlignment(Qt::AlignHCenter);
    PageNumber->SetAutoSize(false);
    PageNumber->SetBounds(0, 8, ancho, 15);
    QRSysData2 = Crear<TQRSysData>(this, QStringLiteral("QRSysData2"), PageFooter);
    QRSysData2->SetData(TQRSysDataType::qrsDateTime);
    QRSysData2->SetText(QStringLiteral("Impreso el "));
    QRSysData2->SetAlignment(Qt::AlignRight);
    QRSysData2->SetAutoSize(false);
    QRSysData2->SetBounds(910, 24, 120, 15);

    // The switch of each block, and the rows of each sub-detail restricted to its route.
    const auto siempre = [](bool &interruptor) {
        // The switch is captured by reference, so its value is read when the band prints and not
        // when the form is created. This only works for variables that outlive the form, as the
        // global switches do.
        return [&interruptor](QObject *, bool &p) { p = interruptor; };
    };
    // Reads the route from the current row of TemporalRutaAux at each call. The order of the three
    // values must stay that of the leading index columns in ScriptTemporal, because Restringir
    // matches them by position.
    const auto clave = [this] {
        return QList<QString>{documentos_of::Texto(TemporalRutaAux, "NumeroDocumento"),
                              documentos_of::Texto(TemporalRutaAux, "CodigoArticulo"),
                              documentos_of::Texto(TemporalRutaAux, "CodigoRuta")};
    };
    // The range is set in the title's event so that it is in place before the sub-detail walks its
    // rows. The fourth value, the operation type, matches the fourth column of the index.
    TituloSubDetalleOperacionesInternas->BeforePrint = [this, clave](QObject *, bool &p) {
        Restringir(TemporalOperaciones, clave() << QStringLiteral("Interna"));
        p = ListarOperacionesInternas;
    };
    // Both operation blocks read the same table, so this range replaces the one left by the
    // internal block. Each title has to set its own range again for every route.
    TituloSubDetalleOperacionesExternas->BeforePrint = [this, clave](QObject *, bool &p) {
        Restringir(TemporalOperaciones, clave() << QStringLiteral("Externa"));
        p = ListarOperacionesExternas;
    };
    TituloSubDetalleComponentes->BeforePrint = [this, clave](QObject *, bool &p) {
        Restringir(TemporalComponentes, clave());
        p = ListarComponentes;
    };
    TituloSubDetalleMargenes->BeforePrint = [this, clave](QObject *, bool &p) {
        // Margin lines are keyed by document and line, with no article or route, so only the
        // document is kept from the key. Two routes of document 12/1 therefore both show the same
        // margin lines.
        Restringir(TemporalMargenes, clave().mid(0, 1));
        p = ListarMargenes;
    };
    BandaPieGrupoRutaAux->BeforePrint = siempre(ListarTotalesFinales);
    // This band has no switch: the print flag is left as it arrives and only the labels are
    // filled.
    BandaDetalle->BeforePrint = [this](QObject *, bool &) { RellenarDatos(m_cabecera); };
    // Runs for each row of the sub-detail. The switch is checked here as well as in the title's
    // event, since the title and the data are separate bands.
    BandaDetalleOperacionesInternas->BeforePrint = [this](QObject *, bool &p) {
        p = ListarOperacionesInternas;
        RellenarDatos(m_internas);
    };
    BandaDetalleOperacionesExternas->BeforePrint = [this](QObject *, bool &p) {
        p = ListarOperacionesExternas;
        RellenarDatos(m_externas);
    };
    BandaDetalleComponentes->BeforePrint = [this](QObject *, bool &p) {
        p = ListarComponentes;
        RellenarDatos(m_componentes);
    };
    BandaDetalleMargenes->BeforePrint = [this](QObject *, bool &p) {
        p = ListarMargenes;
        RellenarDatos(m_margenes);
    };
    // The footer values are not the data set of any band, so nothing else positions their table.
    // The range picks the current route's row and First moves onto it before the labels are
    // filled.
    BandaHijaPieGrupoRutaAux->BeforePrint = [this, clave](QObject *, bool &p) {
        p = ListarTotalesFinales;
        Restringir(TemporalPieRutaAux, clave());
        TemporalPieRutaAux->First();
        RellenarDatos(m_pie);
    };

    // Creation.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    QuickReport->PrinterSettings().OutputBin = QStringLiteral("Auto");
    ListadoCancelado = false;
    // With this option on, the loop turns off the footer elements whose text starts with the
    // print-date wording. QRSysData2 matches; PageNumber does not and keeps printing.
    if (DesactivarFechaHoraEnListados == QLatin1String("SI"))
        for (TQRPrintable *e : PageFooter->ControlList())
            if (auto *s = qobject_cast<TQRSysData *>(e); s && s->Text().startsWith(QLatin1String("Impreso el"))) s->SetEnabled(false);
    // The selection criteria of the listing window that started the run, under the header.
    CrearMemoRestriccionesListado(this, PageHeader, TituloLogotipoEmpresa, nullptr, RangoGruposAnalisisListado);
    if (fGENEINIC) fGENEINIC->AplicarParametrosQuickReport(this, QuickReport);
    // Only the text of the format is read here. The labels wait for QuickReportBeforePrint,
    // because they need the fields of the temporary tables.
    LeerSeccionesImpreso(CodigoImpresoRutaAux);
    // Throws ENoDisponible when there is no fGENEINIC, although the steps above merely skip their
    // work in that case. The form cannot be created without it.
    CrearTemporales();
}

TfPRQRLDR2::~TfPRQRLDR2()
{
    // Only the five temporary tables are deleted. Impreso must stay out of this list, since it
    // names the stored IMPRESO table. Each table has its own try, so a failure with one does not
    // keep the others from being removed and no std::exception leaves the destructor.
    for (TKRMTable *t : {TemporalRutaAux, TemporalOperaciones, TemporalComponentes, TemporalMargenes, TemporalPieRutaAux}) {
        try {
            t->Close();
            if (!t->TableName().isEmpty()) t->DeleteTable();
        } catch (const std::exception &) {
        }
    }
}

void TfPRQRLDR2::LeerSeccionesImpreso(const QString &Codigo)
{
    QString instrucciones;
    // Tries the requested code first and then the preset one; the first that exists in IMPRESO
    // wins. When neither exists the text stays empty, all six sections end up empty and no columns
    // are laid out.
    for (const QString &c : {Codigo, CodigoImpresoRutaAux}) {
        const QString fila = almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM IMPRESO WHERE Codigo = ") + almacen::Literal(c));
        if (fila.isEmpty()) continue;
        // Existence was checked on Codigo and not on the text, so a format with blank instructions
        // still counts as found and does not fall through to the next code.
        instrucciones = almacen::Ejecutar(QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = ") + almacen::Literal(c)).texto;
        break;
    }
    for (QStringList *l : {&InstrucCab, &InstrucLin, &InstrucLin2, &InstrucLin3, &InstrucLin4, &InstrucPie}) l->clear();
    QStringList *actual = nullptr;
    const QList<std::pair<QString, QStringList *>> secciones{
        {QStringLiteral("[CABECERA]"), &InstrucCab}, {QStringLiteral("[LINEAS]"), &InstrucLin},
        {QStringLiteral("[LINEAS2]"), &InstrucLin2}, {QStringLiteral("[LINEAS3]"), &InstrucLin3},
        {QStringLiteral("[LINEAS4]"), &InstrucLin4}, {QStringLiteral("[PIE]"), &InstrucPie}};
    // Splits the text into sections. Lines before the first known header are dropped. A header
    // switches the list before it is appended, so it becomes the first line of its own section. An
    // unknown header does not end the current section; it is added to it like any other line.
    for (QString linea : instrucciones.split(u'\n')) {
        // With CRLF line ends a carriage return would remain after the split, and a header such as
        // "[PIE]" would no longer compare equal.
        linea.remove(u'\r');
        // The part before the first equals sign is compared whole, so "[LINEAS2]" is not taken for
        // "[LINEAS]".
        const QString cabeza = linea.section(u'=', 0, 0);
        for (const auto &[nombre, lista] : secciones)
            if (cabeza == nombre) actual = lista;
        if (actual) *actual << linea;
    }
}

// The field name is the fourth part, separated by semicolons, of what follows the first equals
// sign: "Camp=a;b;c;Precio;d" gives "Precio". A line with fewer parts gives an empty name, which
// CrearColumnas then looks up like any other.
QStringList TfPRQRLDR2::CamposSeccion(const QStringList &Seccion)
{
    QStringList campos;
    for (const QString &linea : Seccion)
        if (linea.contains(QLatin1String("Camp="))) campos << linea.section(u'=', 1).section(u';', 3, 3).trimmed();
    return campos;
}

QString TfPRQRLDR2::TituloCampo(const QString &Nombre)
{
    return Nombre.contains(u' ') ? Nombre : AbreviarNombre(Nombre, 1);
}

// Shares the width of TituloNombreEmpresa among the section's fields in proportion to their
// display widths. With widths 20, 30 and 50 and a label 1046 wide, the first column gets 20 * 1046
// / 100 = 209.2, rounded to 209. Each column is rounded on its own, so the total can differ from
// the full width by a few units.
int TfPRQRLDR2::AnchoCampo(TDataSet *Tabla, const QStringList &Campos, const QString &Nombre) const
{
    double suma = 0;
    for (const QString &c : Campos)
        if (const TField *f = Tabla->FindField(c)) suma += f->DisplayWidth();
    const TField *campo = Tabla->FindField(Nombre);
    // A name that the table lacks borrows the width of the first field. CrearColumnas does not get
    // this far with such a name, because it looks the field up first.
    if (!campo && !Tabla->Fields().isEmpty()) campo = Tabla->Fields().first();
    if (!campo || suma <= 0) return 0;
    return int(std::lround(campo->DisplayWidth() * double(TituloNombreEmpresa->Width()) / suma));
}

void TfPRQRLDR2::CrearColumnas(Columnas &Destino, const QStringList &Seccion, TDataSet *Tabla, TQRCustomBand *BandaTitulos,
                               int ArribaTitulos, TQRCustomBand *BandaDatos, bool TitulosEnMarco)
{
    // The layout is rebuilt on each run, so the labels of the previous one are deleted first;
    // otherwise a second preview would print both sets on top of each other.
    for (TQRLabel *l : Destino.titulos) delete l;
    for (const auto &d : Destino.datos) delete d.first;
    Destino = Columnas{};
    const QStringList campos = CamposSeccion(Seccion).mid(0, kMaxCamposSeccion);
    const QColor texto = ColorTexto();
    int izquierda = 0;
    for (const QString &nombre : campos) {
        // A field the table does not have stops the layout before anything prints.
        TField *campo = Tabla->FieldByName(nombre);
        // The label is 2 units narrower than its column, which leaves a gap before the next: a
        // column of 209 has a label of 207. The lower limit keeps very narrow columns from getting
        // a negative width.
        const int ancho = std::max(0, AnchoCampo(Tabla, campos, nombre) - 2);
        // Title and data label come from the same lambda with the same left edge and width, so the
        // values line up under their titles although they are on different bands.
        const auto etiqueta = [&](TQRCustomBand *banda, int arriba) {
            auto *l = Crear<TQRLabel>(this, QString(), banda);
            l->SetAutoSize(false);
            l->SetAlignment(Qt::AlignLeft);
            l->SetBounds(izquierda, arriba, ancho, 15);
            l->Font().Name = QStringLiteral("Arial");
            l->Font().Size = 8;
            return l;
        };
        TQRLabel *titulo = etiqueta(BandaTitulos, ArribaTitulos);
        titulo->SetCaption(TituloCampo(nombre));
        titulo->Font().Bold = true;
        // Framed titles are dark text on white with a border, used for the route and footer
        // blocks. The others are white text on the text colour.
        if (TitulosEnMarco) {
            titulo->SetColor(Qt::white);
            titulo->Font().Color = texto;
            titulo->Frame().DrawTop = titulo->Frame().DrawBottom = titulo->Frame().DrawLeft = titulo->Frame().DrawRight = true;
        } else {
            titulo->SetColor(texto);
            titulo->Font().Color = Qt::white;
        }
        Destino.titulos.push_back(titulo);
        TQRLabel *dato = etiqueta(BandaDatos, 0);
        dato->SetColor(Qt::white);
        dato->Font().Color = texto;
        // The label is kept with its field so that RellenarDatos needs no lookup by name. The
        // pointer is valid only while the table keeps its field objects.
        Destino.datos.emplace_back(dato, campo);
        // Advances by the full column width, not by the reduced label width, so that the gap is
        // kept.
        izquierda += AnchoCampo(Tabla, campos, nombre);
    }
}

// Needs the temporary tables to have their fields, as the columns take names and widths from them.
// The route titles go on the page header at 79; with a height of 15 they end at 94, inside the
// band's 99, and so repeat on each page.
void TfPRQRLDR2::CrearEtiquetas()
{
    CrearColumnas(m_cabecera, InstrucCab, TemporalRutaAux, PageHeader, 79, BandaDetalle, true);
    CrearColumnas(m_internas, InstrucLin, TemporalOperaciones, TituloSubDetalleOperacionesInternas, 0,
                  BandaDetalleOperacionesInternas, false);
    CrearColumnas(m_externas, InstrucLin2, TemporalOperaciones, TituloSubDetalleOperacionesExternas, 0,
                  BandaDetalleOperacionesExternas, false);
    CrearColumnas(m_componentes, InstrucLin3, TemporalComponentes, TituloSubDetalleComponentes, 0, BandaDetalleComponentes, false);
    CrearColumnas(m_margenes, InstrucLin4, TemporalMargenes, TituloSubDetalleMargenes, 0, BandaDetalleMargenes, false);
    CrearColumnas(m_pie, InstrucPie, TemporalPieRutaAux, BandaPieGrupoRutaAux, 0, BandaHijaPieGrupoRutaAux, true);
    // The head of the run.
    TituloNombreEmpresa->SetCaption(NombreEmpresaActual);
    // The logo is optional: if it cannot be loaded, the report is printed without it.
    try {
        if (fGENEINIC && !LogotipoEmpresaActual.isEmpty()) fGENEINIC->AsignarLogoEmpresa(TituloLogotipoEmpresa, LogotipoEmpresaActual);
    } catch (const std::exception &) {
    }
    QuickReport->SetReportTitle(TituloInforme());
}

// Copies the current row into the labels. It does not move the table, so the caller's band event
// must run with the table already on the right row.
void TfPRQRLDR2::RellenarDatos(const Columnas &Origen)
{
    for (const auto &[etiqueta, campo] : Origen.datos) etiqueta->SetCaption(campo ? campo->AsString() : QString());
}

void TfPRQRLDR2::Restringir(TKRMTable *Tabla, const QList<QString> &Valores)
{
    try {
        QList<TVarRec> valores;
        for (const QString &v : Valores) valores << TVarRec(v);
        // The same values serve as both ends of the range, which makes it an equality test on the
        // leading index columns. Fewer values than index columns are enough: document, article,
        // route and type select all operations of that type.
        Tabla->SetRange(valores, valores);
    } catch (const std::exception &) {
    }
}

void TfPRQRLDR2::QuickReportPreview(QObject *)
{
    // A run that was stopped for lack of data has no pages, so no empty preview window opens.
    if (QuickReport->QRPrinter()->PageCount() == 0) return;
    auto *vista = new TfGENEPREV();
    // Kept in a QPointer, which becomes null by itself when the window is destroyed.
    VentanaPrevia = vista;
    vista->AsignarInforme(QuickReport);
    vista->Show();
}
