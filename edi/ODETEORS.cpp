// TfODETEORS: the controls, the presets, the customer, the file name, the checks and the
// generation run.
#include "edi/ODETEORS.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_ODETEORS.h"

#include <QRadioButton>

// Writes one order-response file for each order of a customer that falls within the typed register
// and date ranges. FormCreate fills in the defaults or the preset, the customer and register
// handlers compose the file name, and pbGenerarClick checks the edits, collects the order numbers
// and passes them one at a time to GenerarMensajePedido. The base class keeps the run going
// through IniciarRun, FicheroRun and ResultadoEscritura. MDOdette does the actual writing, so
// choosing a customer's configuration and generating both throw ENoDisponible without it.
TPresetEDIRespuestaPedidos PresetEDIRespuestaPedidos;

TfODETEORS::TfODETEORS(QObject *Owner) : TFormularioExportacionEDI(Owner), ui(new Ui::TfODETEORS)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETEORS"));
    // The pointers from here to StatusBar1 are inherited; the base class reaches this form's
    // widgets through them, so they are filled before PrepararExportacion runs.
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    EditCIFCliente = ui->EditCIFCliente;
    EditNombreFicheroMensajeEDI = ui->EditNombreFicheroMensajeEDI;
    EditCodigoConfiguracionMensaje = ui->EditCodigoConfiguracionMensaje;
    pbExaminar = ui->pbExaminar;
    pbEnviar_TeskaNet = ui->pbEnviar_TeskaNet;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    DesdeNumeroRegistro = ui->DesdeNumeroRegistro;
    HastaNumeroRegistro = ui->HastaNumeroRegistro;
    DesdeFechaPedido = ui->DesdeFechaPedido;
    HastaFechaPedido = ui->HastaFechaPedido;
    rbEDIFACT = ui->rbEDIFACT;
    pbExportar = ui->pbExportar;

    PrepararExportacion(QStringLiteral("Archivos EDI (*.SND)|*.SND|Archivos de Datos (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*"));
    QryPedido = new TKRMQuery(this);
    QryPedido->setObjectName(QStringLiteral("QryPedido"));
    // The widest range is the default. DesdeNumeroRegistroExit relies on the "0" to recognise a
    // lower bound that nobody has filled in.
    DesdeNumeroRegistro->SetText(QStringLiteral("0"));
    HastaNumeroRegistro->SetText(QStringLiteral("999999999"));
    rbEDIFACT->setChecked(true);
    connect(rbEDIFACT, &QRadioButton::clicked, this, [this] { rbEDIFACTClick(rbEDIFACT); });
    DesdeNumeroRegistro->OnExit = [this](QObject *s) { DesdeNumeroRegistroExit(s); };
    pbExportar->OnClick = [this](QObject *s) { pbGenerarClick(s); };
    // Assigned before Create, so that FormCreate is in place when the form is created and finds
    // the edits and QryPedido ready.
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

TfODETEORS::~TfODETEORS()
{
    delete ui;
}

void TfODETEORS::FormCreate()
{
    setWindowTitle(TituloPrograma());
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    rbEDIFACTClick(rbEDIFACT);
    // The default range is the current calendar year: in 2024 it runs from 1/1/2024 to 31/12/2024.
    // It is set before the preset is looked at, so that the preset's dates replace it.
    const QString anio = QString::number(YearOf(Date()));
    DesdeFechaPedido->SetText(QStringLiteral("1/1/") + anio);
    HastaFechaPedido->SetText(QStringLiteral("31/12/") + anio);
    if (PresetEDIRespuestaPedidos.CodigoCliente != 0) {
        // The copy is needed because the next line zeroes the code that is still used below. With
        // the reset done first, the selection is spent even if a later step throws.
        const TPresetEDIRespuestaPedidos p = PresetEDIRespuestaPedidos;
        PresetEDIRespuestaPedidos.CodigoCliente = 0;
        // The register range goes in before the customer because EditCodigoClienteChange builds
        // the file name from DesdeNumeroRegistro.
        DesdeNumeroRegistro->SetText(QString::number(p.DesdeNumeroRegistro));
        HastaNumeroRegistro->SetText(QString::number(p.HastaNumeroRegistro));
        EditCodigoCliente->SetText(QString::number(p.CodigoCliente));
        DesdeFechaPedido->SetText(DateToStr(p.DesdeFecha));
        HastaFechaPedido->SetText(DateToStr(p.HastaFecha));
    }
    pbEnviar_TeskaNet->setEnabled(true);
}

void TfODETEORS::rbEDIFACTClick(QObject *)
{
    ElegirConfiguraciones(QStringLiteral("ORDRSP"));
}

QString TfODETEORS::CarpetaORDRSP()
{
    // The folder is read from PARAODET on each call, so a changed parameter takes effect in the
    // next file name composed.
    return CarpetaFicheros(TMDOdette::PrimerValorEDI(QStringLiteral("SELECT UbicacionORDRSP FROM PARAODET")).trimmed());
}

void TfODETEORS::EditCodigoClienteChange(QObject *)
{
    // When LeerCliente returns false, the configuration and the file name stay as they were.
    if (!LeerCliente()) return;
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.GetNormaEDIConfigClienteRespuestaPedidos"));
    const QString codigo = EditCodigoCliente->Text().trimmed();
    const QString norma = MDOdette->GetNormaEDIConfigClienteRespuestaPedidos(codigo.toInt());
    rbEDIFACT->setChecked(true);
    // The norm found for the customer narrows the search for the configuration, whose code
    // pbGenerarClick later hands to the writer through GenerarMensajePedido.
    EditCodigoConfiguracionMensaje->SetKeyValue(
        MDOdette->GetCodigoConfiguracionEDI(QString(), QStringLiteral("RespuestaPedidos"), norma, codigo, QString()));
    EditNombreFicheroMensajeEDI->SetText(CarpetaORDRSP() + QStringLiteral("ORDRSP_") + DesdeNumeroRegistro->Text() + u'_'
                                         + EditCIFCliente->Text() + u'_' + SelloFichero(TimeToStr(Time()))
                                         + QStringLiteral(".EDI"));
}

void TfODETEORS::DesdeNumeroRegistroExit(QObject *)
{
    // A typed lower bound is copied to the upper one, so 1500 selects just register 1500; a wider
    // range needs the upper bound typed afterwards. "0" leaves the upper bound alone.
    if (DesdeNumeroRegistro->Text() != QLatin1String("0")) HastaNumeroRegistro->SetText(DesdeNumeroRegistro->Text());
    EditNombreFicheroMensajeEDI->SetText(CarpetaORDRSP() + QStringLiteral("ORDRSP_") + DesdeNumeroRegistro->Text() + u'_'
                                         + SelloFichero(TimeToStr(Time())) + QStringLiteral(".EDI"));
}

// The checks stop at the first one that fails. pbGenerarClick depends on them, since toInt would
// turn text that is not a number into 0 without any notice.
bool TfODETEORS::ValidacionDatosOK()
{
    // The customer and the register range go into the selection as numbers only.
    return ValidarFecha(DesdeFechaPedido->Text(), QStringLiteral("Desde Fecha Pedido"))
           && ValidarFecha(HastaFechaPedido->Text(), QStringLiteral("Hasta Fecha Pedido"))
           && ValidarEntero(EditCodigoCliente->Text().trimmed(), QStringLiteral("Cliente"))
           && ValidarEntero(DesdeNumeroRegistro->Text().trimmed(), QStringLiteral("Desde Nº Registro"))
           && ValidarEntero(HastaNumeroRegistro->Text().trimmed(), QStringLiteral("Hasta Nº Registro"));
}

void TfODETEORS::GenerarMensajePedido(int NumeroRegistro)
{
    // The path is worked out once and given to both the writer and ResultadoEscritura, so the
    // result is recorded for the very file that was written.
    const QString path = FicheroRun(NumeroRegistro);
    ResultadoEscritura(path, MDOdette->GenerarRespuestaPedidoEDI(NumeroRegistro, path,
                                                                 EditCodigoConfiguracionMensaje->KeyValue().toString(),
                                                                 QStringLiteral("ORDRSP"), true));
}

void TfODETEORS::pbGenerarClick(QObject *)
{
    if (!ValidacionDatosOK()) return;
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.GenerarRespuestaPedidoEDI"));
    MensajeEstado(QStringLiteral("Inicio de Proceso de Generación"));
    CursorEspera reloj;
    QryPedido->Close();
    // Typed values reach the statement as numbers and SQL-format dates only.
    QryPedido->SetSQLText(QStringLiteral("SELECT * FROM PEDIDO WHERE CodigoCliente = ")
                          + QString::number(EditCodigoCliente->Text().trimmed().toInt())
                          + QStringLiteral("   AND NumeroRegistro >= ") + QString::number(DesdeNumeroRegistro->Text().trimmed().toInt())
                          + QStringLiteral("   AND NumeroRegistro <= ") + QString::number(HastaNumeroRegistro->Text().trimmed().toInt())
                          + QStringLiteral("   AND Fecha >= ")
                          + Entrecomillar(generuti::FechaEnFormatoSQL(StrToDate(DesdeFechaPedido->Text()), false))
                          + QStringLiteral("   AND Fecha <= ")
                          + Entrecomillar(generuti::FechaEnFormatoSQL(StrToDate(HastaFechaPedido->Text()), false))
                          + QStringLiteral(" ORDER BY Fecha"));
    // The numbers are gathered before anything is written, so the writer's own work does not run
    // in the middle of the walk through QryPedido.
    QList<int> pedidos;
    if (TModuloDatos::EjecutarQuery(QryPedido, QStringLiteral("Open")))
        for (QryPedido->First(); !QryPedido->Eof(); QryPedido->Next())
            pedidos << QryPedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    // A query that does not open also leaves the list empty and ends here.
    if (pedidos.isEmpty()) {
        MensajeInformacionSegunSilencio(QStringLiteral("No existen pedidos para exportar"));
        return;
    }
    // The count covers the orders selected, not the files to be written: with 5 orders of which 2
    // already have a response, it is 5 and 3 are written.
    IniciarRun(DesdeNumeroRegistro->Text(), int(pedidos.size()));
    for (const int numero : pedidos) {
        MensajeEstado(QStringLiteral("Procesando Pedido ") + QString::number(numero));
        if (!MDOdette->FicheroEDIPreviamenteGenerado(QStringLiteral("ORDRSP"), numero)) GenerarMensajePedido(numero);
    }
    MensajeEstado(QStringLiteral("Proceso Generación Terminado"));
    pbEnviar_TeskaNet->setEnabled(true);
}
