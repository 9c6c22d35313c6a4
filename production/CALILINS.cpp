// TfCALILINS: the controls, the presets, the format list, the checks of the selection, the
// selection of reports and the listing run.
#include "production/CALILINS.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_CALILINS.h"

#include <QRadioButton>

// Lets the user choose a range of inspection reports and a print format, and runs the listing.
// ListarInformesDocumento leaves a selection in these globals and has ModuloDatos open the
// program; FormCreate then puts it over the defaults the constructor set. The two radio buttons
// decide which formats are offered. pbListarClick hands the checks, the table scripts and a
// filling callback to the common listing code, and the callback, GenerarInformes, takes its report
// numbers from InformesSeleccionados.
QString InformeDesdeListado;
QString InformeHastaListado;
QString DocumentoDesdeListado;
QString DocumentoHastaListado;
QString TipoInformeListado;

// Also the name under which ListarInformesDocumento checks the user's access, so a new wording
// changes the right that is asked for.
QString TfCALILINS::TituloPrograma()
{
    return QStringLiteral("Listado de Informes de Inspección");
}

// Twenty z, the width of NumeroDocumento in ScriptTemporal, sort after codes made of digits and
// plain letters. InformesSeleccionados also tests for this exact text to tell that the user left
// the limit alone.
QString TfCALILINS::HastaDocumentoPorDefecto()
{
    return QString(20, u'z');
}

// The right is checked before the presets are touched, so a refused call leaves nothing behind for
// the next opening. The presets in turn must be set before LlamarPrograma, as the new window reads
// them while it is created.
void TfCALILINS::ListarInformesDocumento(const QString &Documento, const QString &Tipo)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TituloPrograma())) return;
    InformeDesdeListado = QStringLiteral("0");
    InformeHastaListado = QStringLiteral("999999999");
    // The limits are compared as text: for A12, "A12/0010" lies inside, while "A123/0010" falls
    // outside because 3 sorts after the slash. A bare "A12" sorts below the lower limit and is
    // left out too.
    DocumentoDesdeListado = Documento + QStringLiteral("/0000");
    DocumentoHastaListado = Documento + QStringLiteral("/9999");
    TipoInformeListado = Tipo;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCALILINS"), QStringLiteral("fCALILINS"), QStringLiteral("Create"));
}

TfCALILINS::TfCALILINS(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCALILINS)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeInforme = ui->DesdeInforme;
    HastaInforme = ui->HastaInforme;
    DesdeDocumento = ui->DesdeDocumento;
    HastaDocumento = ui->HastaDocumento;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    InspeccionRecepcion = ui->InspeccionRecepcion;
    InspeccionOF = ui->InspeccionOF;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DataSourceImpreso"),
                                                      DataSourceImpreso);
    DesdeInforme->setText(QStringLiteral("0"));
    HastaInforme->setText(QStringLiteral("999999999"));
    DesdeDocumento->setText(QString());
    HastaDocumento->setText(HastaDocumentoPorDefecto());
    VisualizacionPrevia->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    // clicked is emitted for the user's clicks but not by setChecked, which is why FormCreate
    // calls the handler itself after it checks a button.
    connect(InspeccionRecepcion, &QRadioButton::clicked, this, [this] { InspeccionRecepcionClick(InspeccionRecepcion); });
    connect(InspeccionOF, &QRadioButton::clicked, this, [this] { InspeccionRecepcionClick(InspeccionOF); });
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    // Enter moves to the next control when IntroComoTabulador is set; clearing k keeps the key
    // from being handled again as a character.
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    Create();
}

TfCALILINS::~TfCALILINS()
{
    delete ui;
}

void TfCALILINS::FormCreate(QObject *)
{
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    CrearTablasQueFaltan({"IMPRESO", "INSPECC", "LINSPECC", "LGCNTROL"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Anything but "Recepcion", the empty text included, selects the manufacturing kind.
    QRadioButton *tipo = TipoInformeListado == QLatin1String("Recepcion") ? InspeccionRecepcion : InspeccionOF;
    tipo->setChecked(true);
    InspeccionRecepcionClick(tipo);
    // A report number must be preset for any of this to happen; a document range alone is ignored.
    // All four texts are then copied, empty ones too, and cleared so that the next plain opening
    // shows the defaults.
    if (!InformeDesdeListado.isEmpty() || !InformeHastaListado.isEmpty()) {
        DesdeInforme->setText(InformeDesdeListado);
        HastaInforme->setText(InformeHastaListado);
        DesdeDocumento->setText(DocumentoDesdeListado);
        HastaDocumento->setText(DocumentoHastaListado);
        InformeDesdeListado.clear();
        InformeHastaListado.clear();
        DocumentoDesdeListado.clear();
        DocumentoHastaListado.clear();
    }
    Listando = false;
}

void TfCALILINS::InspeccionRecepcionClick(QObject *Sender)
{
    const QString tipo = Sender == InspeccionRecepcion ? QStringLiteral("Inspeccion Recepcion") : QStringLiteral("Inspeccion OF");
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + almacen::Literal(tipo);
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
}

void TfCALILINS::pbSalirClick(QObject *)
{
    Close();
}

// Only the report numbers are passed on to be checked, since the document limits may be empty and
// serve purely as text.
bool TfCALILINS::ValidacionListadoOK()
{
    return listado_documento::ValidarSeleccion(EditFormatoImpreso, {{DesdeInforme, "Desde Informe"}, {HastaInforme, "Hasta Informe"}},
                                               {});
}

QList<int> TfCALILINS::InformesSeleccionados() const
{
    const QString desdeDocumento = DesdeDocumento->text();
    const QString hastaDocumento = HastaDocumento->text();
    const bool porDocumento = !desdeDocumento.isEmpty() || hastaDocumento != HastaDocumentoPorDefecto();
    QList<int> informes;
    // Each limit goes through toLongLong and back, so only digits and a sign reach the statement;
    // text that is no number would count as 0.
    auto q = produccion::Consulta(QStringLiteral("SELECT NumeroInforme, NumeroDocumento FROM INSPECC WHERE NumeroInforme >= ")
                                      + QString::number(DesdeInforme->text().trimmed().toLongLong())
                                      + QStringLiteral(" AND NumeroInforme <= ")
                                      + QString::number(HastaInforme->text().trimmed().toLongLong())
                                      + (porDocumento ? QStringLiteral(" ORDER BY NumeroDocumento, NumeroInforme")
                                                      : QStringLiteral(" ORDER BY NumeroInforme")),
                                  QStringLiteral("Open,Silencio"));
    if (!q) return informes;
    QList<std::pair<QString, int>> filas;
    for (; !q->Eof(); q->Next()) {
        const QString documento = produccion::TextoCampo(q.get(), "NumeroDocumento");
        // The document range compares texts as they are, letter case counting.
        if (QString::compare(documento, desdeDocumento, Qt::CaseSensitive) < 0
            || QString::compare(documento, hastaDocumento, Qt::CaseSensitive) > 0)
            continue;
        filas.append({documento, q->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger()});
    }
    // The database may order texts by other rules than QString::compare, so the rows are sorted
    // again here. The sort has to be stable to keep the reports of one document in the number
    // order that the query gave them.
    if (porDocumento)
        std::stable_sort(filas.begin(), filas.end(), [](const auto &a, const auto &b) { return QString::compare(a.first, b.first) < 0; });
    for (const auto &f : filas) informes << f.second;
    return informes;
}

void TfCALILINS::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionListadoOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    // The column list repeats the primary key declared in ScriptLTemporal and has to change with
    // it.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("NumeroInforme;Linea;LineaMemo"), QStringLiteral("NumeroInforme"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarInformes(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}
