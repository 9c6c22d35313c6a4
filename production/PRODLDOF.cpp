// TfPRODLDOF: the controls, the presets, the format list, the checks of the selection, the
// listing run and the printing of the orders' electronic documents.
#include "production/PRODLDOF.h"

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
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_PRODLDOF.h"

#include <QFileInfo>
#include <QRadioButton>

int OrdenDesdeListado = 0;
int OrdenHastaListado = 0;

QString TfPRODLDOF::TituloPrograma()
{
    return QStringLiteral("Listado de Documentos de Orden de Fabricación");
}

TfPRODLDOF::TfPRODLDOF(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPRODLDOF)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    ImpresoDocumentoOf = ui->ImpresoDocumentoOf;
    ImpresoEtiquetaAdjuntaOF = ui->ImpresoEtiquetaAdjuntaOF;
    DesdeOrden = ui->DesdeOrden;
    HastaOrden = ui->HastaOrden;
    DesdeSecuencia = ui->DesdeSecuencia;
    HastaSecuencia = ui->HastaSecuencia;
    ListarOrdenesValoradas = ui->ListarOrdenesValoradas;
    ListarDescripcionProceso = ui->ListarDescripcionProceso;
    SepararPorComponentes = ui->SepararPorComponentes;
    ImprimirOperacionesExternas = ui->ImprimirOperacionesExternas;
    ListarMateriales = ui->ListarMateriales;
    ImprimirDocElectronica = ui->ImprimirDocElectronica;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DataSourceImpreso"),
                                                      DataSourceImpreso);

    DesdeOrden->setText(QStringLiteral("0"));
    HastaOrden->setText(QStringLiteral("999999999"));
    DesdeSecuencia->setText(QStringLiteral("0"));
    HastaSecuencia->setText(QStringLiteral("9999"));
    for (QCheckBox *c : {ListarOrdenesValoradas, ListarDescripcionProceso, SepararPorComponentes, ImprimirOperacionesExternas,
                         ListarMateriales, ImprimirDocElectronica, VisualizacionPrevia})
        c->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    connect(ImpresoDocumentoOf, &QRadioButton::clicked, this, [this] { ImpresoDocumentoOfClick(ImpresoDocumentoOf); });
    connect(ImpresoEtiquetaAdjuntaOF, &QRadioButton::clicked, this,
            [this] { ImpresoDocumentoOfClick(ImpresoEtiquetaAdjuntaOF); });
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) {
        listado_documento::CerrarListado(Listando, a);
        if (!Listando) OrdenDesdeListado = OrdenHastaListado = 0;
    };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    Create();
}

TfPRODLDOF::~TfPRODLDOF()
{
    delete ui;
}

void TfPRODLDOF::FormCreate(QObject *)
{
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    CrearTablasQueFaltan({"IMPRESO", "ORDEN", "OORDEN", "OORDALT", "CORDEN", "ARTICULO"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    ImpresoDocumentoOfClick(ImpresoDocumentoOf);
    if (OrdenDesdeListado != 0 || OrdenHastaListado != 0) {
        DesdeOrden->setText(QString::number(OrdenDesdeListado));
        HastaOrden->setText(QString::number(OrdenHastaListado));
        OrdenDesdeListado = OrdenHastaListado = 0;
    }
    Listando = false;
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfPRODLDOF::ImpresoDocumentoOfClick(QObject *Sender)
{
    const QString tipo = Sender == ImpresoEtiquetaAdjuntaOF ? QStringLiteral("Etiqueta Adjunta OF")
                                                            : QStringLiteral("Orden Fabricacion");
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + almacen::Literal(tipo);
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
}

void TfPRODLDOF::pbSalirClick(QObject *)
{
    Close();
}

bool TfPRODLDOF::ValidacionListadoOK()
{
    return listado_documento::ValidarSeleccion(EditFormatoImpreso,
                                               {{DesdeOrden, "Desde Orden"},
                                                {HastaOrden, "Hasta Orden"},
                                                {DesdeSecuencia, "Desde Secuencia"},
                                                {HastaSecuencia, "Hasta Secuencia"}},
                                               {});
}

void TfPRODLDOF::MostrarEstado(const QString &Texto)
{
    listado_documento::MensajeEstado(StatusBar1, Texto);
}

void TfPRODLDOF::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionListadoOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    listado.Lineas(ScriptLTemporal(), QStringLiteral("NumeroOrden;CodigoComponente;Linea;LineaMemo"),
                   QStringLiteral("NumeroOrden;CodigoComponente"));
    listado.Rellenar = [this](TfGENELIMP &Motor) {
        if (SepararPorComponentes->isChecked()) GenerarTemporalPorComponentes(Motor);
        else GenerarTemporal(Motor);
    };
    listado.AlTerminar = [this] {
        if (ImprimirDocElectronica->isChecked()) ImprimirDocumentacionElectronica();
    };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

void TfPRODLDOF::ImprimirDocumentacionElectronica()
{
    // The stored key is a text; it is compared as the order number it holds, so that order 10
    // does not fall between 1 and 2, and a key that is no number names no order of the range.
    const qint64 desde = DesdeOrden->text().trimmed().toLongLong();
    const qint64 hasta = HastaOrden->text().trimmed().toLongLong();
    auto q = produccion::Consulta(QStringLiteral("SELECT ClaveTabla, Ubicacion FROM DOCUTRON WHERE NombreTabla = ")
                                      + almacen::Literal(QStringLiteral("ORDEN")),
                                  QStringLiteral("Open,Silencio"));
    if (!q) return;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.ImprimirDocumentoExt"));
    for (; !q->Eof(); q->Next()) {
        bool numero = false;
        const qint64 orden = produccion::TextoCampo(q.get(), "ClaveTabla").trimmed().toLongLong(&numero);
        if (!numero || orden < desde || orden > hasta) continue;
        const QString archivo = produccion::TextoCampo(q.get(), "Ubicacion").trimmed();
        if (archivo.isEmpty() || !QFileInfo(archivo).isFile()) continue;
        const QString tipo = archivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? QStringLiteral("PDF") : QStringLiteral("DOC");
        try {
            // The path is the document program's argument, never a command.
            fGENEINIC->ImprimirDocumentoExt(archivo, QString(), tipo);
        } catch (const std::exception &) {
            // A document that cannot be printed is skipped.
        }
    }
}
