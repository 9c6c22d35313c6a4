// TfCCOMLDSO: the selection and its checks, the engine's two tables and their rows, and the
// run of the print engine.
#include "purchasing/CCOMLDSO.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_CCOMLDSO.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/rtl/Crlf.h"

// FormCreate copies these six values into the boxes when either number is not 0. It then resets
// just the two numbers; the dates and operators keep their last values, so whoever sets a number
// must set the other four as well.
int ListadoSolicitudDesdeNumero = 0;
int ListadoSolicitudHastaNumero = 0;
TDateTime ListadoSolicitudDesdeFecha = 0;
TDateTime ListadoSolicitudHastaFecha = 0;
int ListadoSolicitudDesdeOperario = 0;
int ListadoSolicitudHastaOperario = 0;

namespace {

// The date a box holds, 0 when it holds none.
TDateTime FechaCaja(const TEdit *Caja)
{
    // The time part is dropped so that the filter compares whole days.
    TDateTime fecha = 0;
    return TryStrToDate(Caja->Text().trimmed(), fecha) ? DateOf(fecha) : 0;
}

// Text that is not an integer counts as 0. During a listing the boxes have passed DatosListadoOK,
// so the default is not expected to decide which rows are printed.
int EnteroCaja(const TEdit *Caja)
{
    return StrToIntDef(Caja->Text().trimmed(), 0);
}

// Copies one field as a variant, without passing through text. An empty CampoOrigen means that
// both tables use the same name; LineaRegistro, filled from Linea, is the case that needs two. The
// destination must be in insert or edit state.
void Copiar(TKRMTable *Destino, const TKRMTable *Origen, const QString &Campo, const QString &CampoOrigen = QString())
{
    Destino->FieldByName(Campo)->SetValue(Origen->FieldByName(CampoOrigen.isEmpty() ? Campo : CampoOrigen)->Value());
}

} // namespace

// Builds the form in a fixed order: controls, tables, list source, event handlers and last Create.
// FormCreate uses the tables and the boxes, so anything it needs has to be set up before that
// final call.
TfCCOMLDSO::TfCCOMLDSO(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCCOMLDSO)
{
    ui->setupUi(this);
    // The members are shortcuts to the widgets made by setupUi, which belong to the form; they
    // must not be deleted through these pointers.
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeSolicitud = ui->DesdeSolicitud;
    HastaSolicitud = ui->HastaSolicitud;
    DesdeOperario = ui->DesdeOperario;
    HastaOperario = ui->HastaOperario;
    DesdeFechaSolicitud = ui->DesdeFechaSolicitud;
    HastaFechaSolicitud = ui->HastaFechaSolicitud;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    // Makes a table owned by the form, with an object name that may differ from the name of the
    // database table: "Solicitud" reads SOLIMAT.
    const auto tabla = [this](const char *nombre, const char *tablaReal) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetDatabaseName(QStringLiteral("KRMPDX"));
        t->SetTableName(QString::fromLatin1(tablaReal));
        return t;
    };
    Solicitud = tabla("Solicitud", "SOLIMAT");
    // The filter is only attached here. It has no effect until GenerarCabecerasSolicitudes
    // switches filtering on.
    Solicitud->SetOnFilterRecord([this](TDataSet *d, bool &a) { SolicitudFilterRecord(d, a); });
    LSolicitud = tabla("LSolicitud", "LSOLIMAT");
    Impreso = tabla("Impreso", "IMPRESO");
    Proveedor = tabla("Proveedor", "PROVEEDR");
    Articulo = tabla("Articulo", "ARTICULO");
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    // The combo lists the rows of Impreso, showing Descripcion and holding Codigo as its key
    // value, which is what DatosListadoOK tests.
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));
    // Called by hand because these components are created in code, and only after their properties
    // are set. The tables go first, since the data source depends on one of them.
    for (TKRMTable *t : {Solicitud, LSolicitud, Impreso, Proveedor, Articulo}) t->Loaded();
    DSImpreso->Loaded();

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    // Lets the form see keys before the focused control does, so that FormKeyDown and FormKeyPress
    // work from any box.
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfCCOMLDSO::~TfCCOMLDSO()
{
    // Frees the structure of pointers; the widgets themselves go with the form that owns them.
    delete ui;
}

// Gives the first and last day of the year of Hoy as text with a two-digit year: any day of 2031
// gives "1/1/31" and "31/12/31". The day is a parameter, so the result does not depend on the
// clock.
void TfCCOMLDSO::FechasPorDefecto(TDateTime Hoy, QString &Desde, QString &Hasta)
{
    const QString anio = QString::number(YearOf(Hoy) % 100);
    Desde = QStringLiteral("1/1/") + anio;
    Hasta = QStringLiteral("31/12/") + anio;
}

void TfCCOMLDSO::FormCreate(QObject *)
{
    // bottom() is the last pixel row inside the panel, hence the 1 added. A panel of height 200 at
    // the top ends at 199, so with a status bar of 20 the form gets 220 plus AlturaExtraVentana.
    resize(width(), PanelControl->geometry().bottom() + 1 + StatusBar1->height() + AlturaExtraVentana);
    // Has to run before Impreso is used below. If the main form does not exist the tables may be
    // closed, which is why Active is tested next.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);

    if (Impreso->Active()) {
        // The index is chosen before the range because a range applies to the fields of the
        // current index. Equal start and end values keep just the formats of this document kind.
        Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
        Impreso->SetRange({TVarRec(QStringLiteral("Solicitud Material"))}, {TVarRec(QStringLiteral("Solicitud Material"))});
        Impreso->First();
        // Preselects the first format. With no format of this kind the box stays empty and
        // DatosListadoOK refuses to list.
        if (!Impreso->Eof()) EditFormatoImpreso->SetKeyValue(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString());
    }

    QString desde, hasta;
    FechasPorDefecto(Date(), desde, hasta);
    DesdeFechaSolicitud->SetText(desde);
    HastaFechaSolicitud->SetText(hasta);

    // One number different from 0 is enough, so a range from 0 to 15 counts as a preset. This
    // comes after the default dates because it replaces them.
    if (ListadoSolicitudDesdeNumero != 0 || ListadoSolicitudHastaNumero != 0) {
        DesdeSolicitud->SetText(QString::number(ListadoSolicitudDesdeNumero));
        HastaSolicitud->SetText(QString::number(ListadoSolicitudHastaNumero));
        DesdeFechaSolicitud->SetText(DateToStr(ListadoSolicitudDesdeFecha));
        HastaFechaSolicitud->SetText(DateToStr(ListadoSolicitudHastaFecha));
        DesdeOperario->SetText(QString::number(ListadoSolicitudDesdeOperario));
        HastaOperario->SetText(QString::number(ListadoSolicitudHastaOperario));
        // Uses the preset up, so that the next form opened without one starts with the default
        // dates.
        ListadoSolicitudDesdeNumero = 0;
        ListadoSolicitudHastaNumero = 0;
    }
    // Creation clears the device, so a caller that wants a fixed one must set it after the form
    // has been created.
    ImpresoraIncondicional.clear();
    Listando = false;
}

void TfCCOMLDSO::FormActivate(QObject *)
{
    update();
}

void TfCCOMLDSO::FormClose(QObject *, TCloseAction &Action)
{
    // The row loop processes events, so a close can arrive in the middle of a run. It is refused
    // while Listando is set, because freeing the form would take away the tables being read.
    Action = Listando ? TCloseAction::caNone : TCloseAction::caFree;
}

void TfCCOMLDSO::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfCCOMLDSO::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfCCOMLDSO::pbSalirClick(QObject *)
{
    Close();
}

// The checks run in order and stop at the first that fails, so the user gets one warning at a
// time. The row methods convert the boxes without warning and rely on this having passed.
bool TfCCOMLDSO::DatosListadoOK()
{
    if (EditFormatoImpreso->KeyValue().toString().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        return false;
    }
    return ValidarEntero(DesdeSolicitud->Text(), QStringLiteral("Desde Solicitud"))
           && ValidarEntero(HastaSolicitud->Text(), QStringLiteral("Hasta Solicitud"))
           && ValidarEntero(DesdeOperario->Text(), QStringLiteral("Desde Operario"))
           && ValidarEntero(HastaOperario->Text(), QStringLiteral("Hasta Operario"))
           && ValidarFecha(DesdeFechaSolicitud->Text(), QStringLiteral("Desde Fecha Solicitud"))
           && ValidarFecha(HastaFechaSolicitud->Text(), QStringLiteral("Hasta Fecha Solicitud"));
}

// Decides on operator and date, both bounds included; the number is already limited by the range.
// A request dated the last day at 14:30 is accepted because its time is dropped. The boxes are
// read again for each record.
void TfCCOMLDSO::SolicitudFilterRecord(TDataSet *DataSet, bool &Accept)
{
    const int operario = DataSet->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger();
    const TDateTime fecha = DateOf(DataSet->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
    Accept = EnteroCaja(DesdeOperario) <= operario && operario <= EnteroCaja(HastaOperario)
             && FechaCaja(DesdeFechaSolicitud) <= fecha && fecha <= FechaCaja(HastaFechaSolicitud);
}

// Each column line is number, name, type and size, with "*" on the key column. The names are those
// written by GenerarCabecerasSolicitudes and AsignarResponsabilidad, so both sides must change
// together.
QString TfCCOMLDSO::DefinicionTablaCabeceras()
{
    return QStringLiteral("Tabla Temporal 1") + kCRLF
        + QStringLiteral("/C/1/NumeroSolicitud/ftInteger/0/*/") + kCRLF
        + QStringLiteral("/C/2/NumeroCopias/ftSmallint/0/") + kCRLF
        + QStringLiteral("/C/3/CodigoImpreso/ftString/20/") + kCRLF
        + QStringLiteral("/C/4/Fecha/ftDateTime/0/") + kCRLF
        + QStringLiteral("/C/5/CodigoOperario/ftSmallint/0/") + kCRLF
        + QStringLiteral("/C/6/Nombre/ftString/40/") + kCRLF
        + QStringLiteral("/C/7/RealizadoPor/ftInteger/0/") + kCRLF
        + QStringLiteral("/C/8/NombreRealizadoPor/ftString/40/") + kCRLF
        + QStringLiteral("/C/9/FechaRealizacion/ftDateTime/0/") + kCRLF
        + QStringLiteral("/C/10/AprobadoPor/ftInteger/0/") + kCRLF
        + QStringLiteral("/C/11/NombreAprobadoPor/ftString/40/") + kCRLF
        + QStringLiteral("/C/12/FechaAprobacion/ftDateTime/0/") + kCRLF
        + QStringLiteral("/C/13/EstadoGlobal/ftString/10/") + kCRLF
        + QStringLiteral("/C/14/Observaciones/ftMemo/10/") + kCRLF
        + QStringLiteral("/C/15/PlazoEntrega/ftString/30/") + kCRLF
        + QStringLiteral("/I/1/<Primary>/NumeroSolicitud") + kCRLF;
}

// The key has three parts, so Linea must be unique within a request as long as LineaMemo is 0; the
// counter in GenerarLineasSolicitud sees to that.
QString TfCCOMLDSO::DefinicionTablaLineas()
{
    return QStringLiteral("Tabla Temporal 2") + kCRLF
        + QStringLiteral("/C/1/NumeroSolicitud/ftInteger/0/*/") + kCRLF
        + QStringLiteral("/C/2/Linea/ftSmallint/0/*/") + kCRLF
        + QStringLiteral("/C/3/LineaMemo/ftSmallint/0/*/") + kCRLF
        + QStringLiteral("/C/4/CodigoArticulo/ftString/30/") + kCRLF
        + QStringLiteral("/C/5/Descripcion/ftMemo/10/") + kCRLF
        + QStringLiteral("/C/6/DescripcionAmpliada/ftMemo/10/") + kCRLF
        + QStringLiteral("/C/7/Cantidad/ftFloat/0/") + kCRLF
        + QStringLiteral("/C/8/FechaEntrega/ftDateTime/0/") + kCRLF
        + QStringLiteral("/C/9/Estado/ftString/10/") + kCRLF
        + QStringLiteral("/C/10/Version/ftString/20/") + kCRLF
        + QStringLiteral("/C/11/LineaRegistro/ftSmallint/0/") + kCRLF
        + QStringLiteral("/C/12/UnidadMedida/ftString/10/") + kCRLF
        + QStringLiteral("/I/1/<Primary>/NumeroSolicitud;Linea;LineaMemo") + kCRLF;
}

// Describes the listing and hands it to Listar, which is given the checks and the filling as
// callbacks. The callbacks capture this form, so it must outlive the call.
void TfCCOMLDSO::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] {
        if (!DatosListadoOK()) return false;
        // Looks at the request table as a whole, not at the selection. A selection that matches no
        // request passes this test and produces empty tables.
        if (!TModuloDatos::EsTablaVacia(Solicitud)) return true;
        MensajeInformacionSegunSilencio(QStringLiteral("No existen datos para listar"));
        return false;
    };
    listado.SinDialogos = false;
    listado.ScriptTemporal = DefinicionTablaCabeceras();
    // The field list repeats the primary index of DefinicionTablaLineas; a change to one needs the
    // same change in the other.
    listado.Lineas(DefinicionTablaLineas(), QStringLiteral("NumeroSolicitud;Linea;LineaMemo"), QStringLiteral("NumeroSolicitud"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarCabecerasSolicitudes(Motor); };
    // Listando is the same flag that FormClose tests to refuse a close.
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

// Selects in two stages: an index range on the request number, then the record filter for operator
// and date. Each accepted request gives one header row followed by its lines.
void TfCCOMLDSO::GenerarCabecerasSolicitudes(TfGENELIMP &Motor)
{
    TKRMTable *temporal = Motor.Temporal;
    // An empty index name selects the primary index, on which the number range below works.
    Solicitud->SetIndexName(QString());
    Solicitud->SetRange({TVarRec(EnteroCaja(DesdeSolicitud))}, {TVarRec(EnteroCaja(HastaSolicitud))});
    Solicitud->SetFiltered(true);
    temporal->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // Range and filter must be undone on every way out, because the same table is tested for
    // emptiness at the next click. A cancel leaves by break and reaches the clean-up after the
    // block; an exception is cleaned up in the handler and passed on.
    try {
        ListadoCancelado = false;
        for (Solicitud->First(); !Solicitud->Eof(); Solicitud->Next()) {
            QCoreApplication::processEvents();
            if (ListadoCancelado) break;
            const int numero = Solicitud->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
            temporal->Append();
            Copiar(temporal, Solicitud, QStringLiteral("NumeroSolicitud"));
            temporal->FieldByName(QStringLiteral("NumeroCopias"))->SetAsInteger(1);
            for (const char *campo : {"Fecha", "CodigoOperario", "Nombre", "PlazoEntrega", "EstadoGlobal", "Observaciones"})
                Copiar(temporal, Solicitud, QString::fromLatin1(campo));
            // Must come before Post, while the new row can still be written.
            AsignarResponsabilidad(temporal, numero);
            temporal->Post();
            GenerarLineasSolicitud(Motor, numero);
        }
    } catch (...) {
        Solicitud->SetFiltered(false);
        Solicitud->CancelRange();
        throw;
    }
    Solicitud->SetFiltered(false);
    Solicitud->CancelRange();
}

// Adds who made and who approved the request, with names and dates, to the row being inserted. If
// no record is found the columns stay null and the header is printed without them.
void TfCCOMLDSO::AsignarResponsabilidad(TKRMTable *Temporal, int NumeroSolicitud)
{
    if (!ModuloDatos) return;
    static const QStringList campos = {QStringLiteral("RealizadoPor"),       QStringLiteral("FechaRealizacion"),
                                       QStringLiteral("AprobadoPor"),        QStringLiteral("FechaAprobacion"),
                                       QStringLiteral("NombreRealizadoPor"), QStringLiteral("NombreAprobadoPor")};
    // The key is the number followed by a bar: request 87 asks for "87|". The values are matched
    // by position with the names in campos, so their order must not differ.
    const Variant valores = ModuloDatos->MirarRegistroResponsabilidad(
        QStringLiteral("SOLIMAT"), QString::number(NumeroSolicitud) + u'|', campos.join(u';'));
    if (!valores.isArray()) return;
    // Stops at the shorter of the two lists, so a short answer is not read past its end.
    for (int i = 0; i < campos.size() && i < valores.count(); ++i) {
        const QString valor = valores[i].toString();
        if (valor.isEmpty()) continue;
        try {
            Temporal->FieldByName(campos.at(i))->SetAsString(valor);
        } catch (const std::exception &) {
            // A value the column cannot take is left out.
        }
    }
}

// Writes the lines of one request. It moves LSolicitud, not Solicitud, so the caller's loop keeps
// its place.
void TfCCOMLDSO::GenerarLineasSolicitud(TfGENELIMP &Motor, int NumeroSolicitud)
{
    TKRMTable *lineas = Motor.LTemporal;
    LSolicitud->SetIndexName(QString());
    // The range fixes the first key field alone, so it covers all the lines of the request
    // whatever their number.
    LSolicitud->SetRange({TVarRec(NumeroSolicitud)}, {TVarRec(NumeroSolicitud)});
    int numero = 0;
    for (LSolicitud->First(); !LSolicitud->Eof(); LSolicitud->Next()) {
        lineas->Append();
        lineas->FieldByName(QStringLiteral("NumeroSolicitud"))->SetAsInteger(NumeroSolicitud);
        lineas->FieldByName(QStringLiteral("Linea"))->SetAsInteger(++numero);
        lineas->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
        Copiar(lineas, LSolicitud, QStringLiteral("CodigoArticulo"));
        QString descripcion = LSolicitud->FieldByName(QStringLiteral("Descripcion"))->AsString() + kCRLF
            + LSolicitud->FieldByName(QStringLiteral("DescripcionAmpliada"))->AsString() + kCRLF;
        // Takes off the final line break only. "Tornillo" and "M8" end up on two lines with
        // nothing after "M8"; with an empty second text the break after the first one remains.
        descripcion.chop(kCRLF.size());
        lineas->FieldByName(QStringLiteral("Descripcion"))->SetAsString(descripcion);
        for (const char *campo : {"DescripcionAmpliada", "Cantidad", "FechaEntrega", "UnidadMedida", "Estado", "Version"})
            Copiar(lineas, LSolicitud, QString::fromLatin1(campo));
        Copiar(lineas, LSolicitud, QStringLiteral("LineaRegistro"), QStringLiteral("Linea"));
        lineas->Post();
    }
    LSolicitud->CancelRange();
}
