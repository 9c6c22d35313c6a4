// TfNOMILNOM: the controls, the presets, the format list, the checks of the selection, the
// filter of the payslips and the listing run.
#include "personnel/Nomilnom.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "personnel/Nomimodu.h"
#include "personnel/NomimoduSQL.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_Nomilnom.h"

#include <QCoreApplication>

#include <stdexcept>

TPreseleccionListadoNominas PreseleccionListadoNominas;
TEstadoListadoNominas EstadoListadoNominas;
TfNOMILNOM *fNOMILNOM = nullptr;

namespace {

QString Script(const char *Titulo, std::initializer_list<const char *> Columnas, const char *Indice)
{
    QString script = QString::fromLatin1(Titulo) + kCRLF;
    int n = 0;
    for (const char *c : Columnas) script += QStringLiteral("/C/%1/").arg(++n) + QString::fromLatin1(c) + kCRLF;
    return script + QString::fromLatin1(Indice) + kCRLF;
}

TKRMQuery *NuevaConsulta(QObject *Owner, const char *Nombre)
{
    auto *q = new TKRMQuery(Owner);
    q->setObjectName(QString::fromLatin1(Nombre));
    return q;
}

} // namespace

QString TfNOMILNOM::TituloPrograma()
{
    return QStringLiteral("Listado de Nóminas");
}

TfNOMILNOM::TfNOMILNOM(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfNOMILNOM)
{
    ui->setupUi(this);
    fNOMILNOM = this;
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeOperario = ui->DesdeOperario;
    HastaOperario = ui->HastaOperario;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    DesdeCentroTrabajo = ui->DesdeCentroTrabajo;
    HastaCentroTrabajo = ui->HastaCentroTrabajo;
    DesdeSeccion = ui->DesdeSeccion;
    HastaSeccion = ui->HastaSeccion;
    DesdeGrupoCotizacion = ui->DesdeGrupoCotizacion;
    HastaGrupoCotizacion = ui->HastaGrupoCotizacion;
    FechaNomina = ui->FechaNomina;
    TipoNomina = ui->TipoNomina;
    NumeroCopias = ui->NumeroCopias;
    EmisionNormal = ui->EmisionNormal;
    EmisionEMail = ui->EmisionEMail;
    ListarPorNombre = ui->ListarPorNombre;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DataSourceImpreso"),
                                                      DataSourceImpreso);
    Nomina = NuevaConsulta(this, "Nomina");
    Nomina2 = NuevaConsulta(this, "Nomina2");
    LNomina = NuevaConsulta(this, "LNomina");
    Personal = NuevaConsulta(this, "Personal");

    DesdeOperario->setText(QStringLiteral("0"));
    HastaOperario->setText(QStringLiteral("9999"));
    DesdeCentroTrabajo->setText(QStringLiteral("0"));
    HastaCentroTrabajo->setText(QStringLiteral("9999"));
    HastaSeccion->setText(QStringLiteral("zzzzzz"));
    DesdeGrupoCotizacion->setText(QStringLiteral("0"));
    HastaGrupoCotizacion->setText(QStringLiteral("11"));
    NumeroCopias->setText(QStringLiteral("2"));
    TipoNomina->SetItems({QStringLiteral("1"), QStringLiteral("Extra"), QStringLiteral("Atrasos"), QStringLiteral("Finiquito"),
                          QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                          QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    EmisionNormal->setChecked(true);
    VisualizacionPrevia->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    ui->DesdeFecha->OnExit = [this](QObject *s) { DesdeFechaExit(s); };
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    Create();
}

TfNOMILNOM::~TfNOMILNOM()
{
    if (fNOMILNOM == this) fNOMILNOM = nullptr;
    delete ui;
}

void TfNOMILNOM::FormCreate(QObject *)
{
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    CrearTablasQueFaltan({"IMPRESO", "NOMINA", "LNOMINA", "PERSONAL", "CATEGORI", "SECCION", "ENTIDAD", "LBONIFIC", "OCUPACION"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);

    TPreseleccionListadoNominas &p = PreseleccionListadoNominas;
    const auto tipo = [](const char *t) { return QStringLiteral("   WHERE TipoDocumento = ") + Entrecomillar(QString::fromLatin1(t)); };
    const QString porDefecto = tipo("Nomina") + QStringLiteral("     OR TipoDocumento = ") + Entrecomillar(QStringLiteral("Nomina E-Mail"));
    const QString filtro = p.TipoDocumento.isEmpty() ? porDefecto
                                                     : QStringLiteral("   WHERE TipoDocumento = ") + Entrecomillar(p.TipoDocumento);
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, porDefecto, p.CodigoImpreso);

    int ano = 0, mes = 0, dia = 0;
    DecodeDate(Date(), ano, mes, dia);
    DesdeFecha->setText(DateToStr(EncodeDate(ano, mes, 1)));
    HastaFecha->setText(DateToStr(EncodeDate(ano, mes, DaysInAMonth(ano, mes))));
    FechaNomina->setText(DateToStr(Date()));
    TipoNomina->clearSelection();
    TipoNomina->item(0)->setSelected(true);

    if (p.DesdeOperario != 0 || p.HastaOperario != 0) {
        DesdeOperario->setText(QString::number(p.DesdeOperario));
        HastaOperario->setText(QString::number(p.HastaOperario));
        DesdeFecha->setText(p.DesdeFecha);
        HastaFecha->setText(p.HastaFecha);
        DesdeCentroTrabajo->setText(QString::number(p.DesdeCentroTrabajo));
        HastaCentroTrabajo->setText(QString::number(p.HastaCentroTrabajo));
        DesdeSeccion->setText(p.DesdeSeccion);
        HastaSeccion->setText(p.HastaSeccion);
        DesdeGrupoCotizacion->setText(QString::number(p.DesdeGrupoCotizacion));
        HastaGrupoCotizacion->setText(QString::number(p.HastaGrupoCotizacion));
        FechaNomina->setText(p.FechaNomina);
        NumeroCopias->setText(QStringLiteral("2"));
        TipoNomina->item(0)->setSelected(false);
        for (int i = 0; i < TipoNomina->count(); ++i)
            if (TipoNomina->item(i)->text() == p.TipoNomina.left(9)) TipoNomina->item(i)->setSelected(true);
        p.DesdeOperario = p.HastaOperario = 0;
    }
    ImpresoraIncondicional.clear();
    Listando = false;
}

void TfNOMILNOM::pbSalirClick(QObject *)
{
    Close();
}

bool TfNOMILNOM::TipoSeleccionado(const QString &Tipo) const
{
    for (int i = 0; i < TipoNomina->count(); ++i)
        if (TipoNomina->item(i)->text() == Tipo) return TipoNomina->item(i)->isSelected();
    return false;
}

void TfNOMILNOM::DesdeFechaExit(QObject *)
{
    if (!TipoSeleccionado(QStringLiteral("Atrasos"))) HastaFecha->setText(DesdeFecha->text());
}

void TfNOMILNOM::TipoNomina2Change(QObject *)
{
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(Date(), ano, mes, dia);
    DesdeFecha->setText(DateToStr(EncodeDate(ano, TipoSeleccionado(QStringLiteral("Atrasos")) ? 1 : mes, 1)));
    HastaFecha->setText(DateToStr(EncodeDate(ano, mes, DaysInAMonth(ano, mes))));
}

bool TfNOMILNOM::ValidacionDatosOK()
{
    const auto entero = [](const QLineEdit *e, const char *n) { return ValidarEntero(e->text(), QString::fromUtf8(n)); };
    const auto fecha = [](const QLineEdit *e, const char *n) { return ValidarFecha(e->text(), QString::fromUtf8(n)); };
    const bool datos = entero(DesdeOperario, "Desde Operario") && entero(HastaOperario, "Hasta Operario")
        && fecha(DesdeFecha, "Desde Fecha") && fecha(HastaFecha, "Hasta Fecha")
        && entero(DesdeCentroTrabajo, "Desde Centro Trabajo") && entero(HastaCentroTrabajo, "Hasta Centro Trabajo")
        && entero(DesdeGrupoCotizacion, "Desde Grupo Cotizacion") && entero(HastaGrupoCotizacion, "Hasta Grupo Cotizacion")
        && fecha(FechaNomina, "Fecha Nomina");
    if (!EmisionNormal->isChecked() && !EmisionEMail->isChecked()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe especificar algún Tipo de Emisión!"));
        return false;
    }
    return datos;
}

void TfNOMILNOM::MostrarEstado(const QString &Texto)
{
    try {
        StatusBar1->SetSimpleText(Texto);
        StatusBar1->repaint();
        QCoreApplication::processEvents();
    } catch (const std::exception &) {
    }
}

QString TfNOMILNOM::CampoClasificacion() const
{
    const QString nombre = nominas::TextoCampo(Personal, "Nombre");
    return ListarPorNombre->isChecked() && !nombre.isEmpty() ? nombre : QStringLiteral("X");
}

bool TfNOMILNOM::EsNominaImprimible(TKRMQuery *Consulta, int CodigoOperario)
{
    if (!MDNominas) throw std::runtime_error("MDNominas");
    const QString v = MDNominas->GetValorInstruccionOperario(nominas::EnteroCampo(Consulta, "CodigoOperario"),
                                                             QStringLiteral("TipoEmisionNomina"));
    const bool normal = v.isEmpty() || v == QLatin1String("Normal") || v == QLatin1String("Ambas");
    const bool correo = v == QLatin1String("E-Mail") || v == QLatin1String("Ambas");
    if (!((EmisionNormal->isChecked() && normal) || (EmisionEMail->isChecked() && correo))) return false;
    Personal->Close();
    Personal->SetSQLText(QStringLiteral("SELECT * FROM PERSONAL WHERE CodigoOperario = ") + QString::number(CodigoOperario));
    if (!TModuloDatos::EjecutarQuery(Personal, QString()) || Personal->IsEmpty()) return false;
    const int centro = nominas::EnteroCampo(Personal, "CentroTrabajo");
    if (centro < ConvertirTextoEnEntero(DesdeCentroTrabajo->text()) || centro > ConvertirTextoEnEntero(HastaCentroTrabajo->text()))
        return false;
    // By character codes, letter case included: "ñ" and accented letters sort above "z".
    const QString seccion = nominas::TextoCampo(Personal, "CodigoSeccion");
    if (QString::compare(seccion, DesdeSeccion->text(), Qt::CaseSensitive) < 0
        || QString::compare(seccion, HastaSeccion->text(), Qt::CaseSensitive) > 0)
        return false;
    if (!MDNominas->AccesoAutorizado(QString::number(CodigoUsuarioActual), CodigoOperario, QString())) return false;
    StatusBar1->SetSimpleText(QStringLiteral("Imprimiendo Operario ... ") + QString::number(CodigoOperario) + QStringLiteral(" - ")
                              + nominas::TextoCampo(Personal, "Nombre"));
    StatusBar1->repaint();
    return true;
}

void TfNOMILNOM::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionDatosOK(); };
    listado.HayDatos = [this] {
        bool algunTipo = false;
        for (int i = 0; i < TipoNomina->count(); ++i) algunTipo = algunTipo || TipoNomina->item(i)->isSelected();
        if (!algunTipo) {
            MensajeSegunSilencio(QStringLiteral("¡Debe seleccionar algún Tipo de Nómina!"));
            return false;
        }
        StatusBar1->SetSimpleText(QStringLiteral("Creando Temporales ..."));
        return true;
    };
    listado.SinDialogos = false;
    listado.ScriptTemporal = ScriptTemporal();
    listado.Lineas(ScriptLTemporal(), QStringLiteral("CampoClasificacion;CodigoOperario;Ano;Mes;TipoNomina;ConceptoSalarial;Linea"),
                   QStringLiteral("CampoClasificacion;CodigoOperario;Ano;Mes;TipoNomina"));
    listado.Rellenar = [this](TfGENELIMP &Motor) {
        StatusBar1->SetSimpleText(QStringLiteral("Calculado datos ..."));
        if (TipoSeleccionado(QStringLiteral("Atrasos"))) GenerarDatosAtrasos(Motor);
        else GenerarDatosNominas(Motor);
        StatusBar1->SetSimpleText(QStringLiteral("Listando ..."));
    };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

QString TfNOMILNOM::ScriptTemporal()
{
    return Script("Tabla Temporal",
                  {"CampoClasificacion/ftString/40/*", "CodigoOperario/ftInteger/0/*", "Ano/ftInteger/0/*", "Mes/ftInteger/0/*",
                   "TipoNomina/ftString/10/*", "RazonSocial/ftString/100/", "Domicilio/ftString/40/", "CodigoPostal/ftString/20/",
                   "Poblacion/ftString/40/", "Provincia/ftString/40/", "NumeroAfiliacionEmpresa/ftString/12/", "NIF/ftString/9/",
                   "NumeroCopias/ftSmallint/0/", "Nombre/ftString/40/", "CodigoCategoria/ftInteger/0/",
                   "NombreCategoria/ftString/40/", "PuestoTrabajo/ftString/40/", "FechaAntiguedad/ftDateTime/0/",
                   "NumeroMatricula/ftInteger/0/", "NumeroAfiliacion/ftString/12/", "GrupoCotizacion/ftInteger/0/",
                   "DNI/ftString/15/", "PeriodoLiquidacion/ftString/40/", "DiasDeAlta/ftInteger/0/", "CodigoEpigrafe/ftInteger/0/",
                   "CodigoEpigrafeSecundario/ftInteger/0/", "RemuneracionTotal/ftFloat/0/", "ProrrataPE/ftFloat/0/",
                   "BaseTotalCotizacion/ftFloat/0/", "BaseTarifa/ftFloat/0/", "BaseHEE/ftFloat/0/", "BaseATEP/ftFloat/0/",
                   "BaseIRPF/ftFloat/0/", "BaseEspecie/ftFloat/0/", "BaseHENE/ftFloat/0/", "TotalDevengado/ftFloat/0/",
                   "TotalDeducir/ftFloat/0/", "Liquido/ftFloat/0/", "FechaNomina/ftDateTime/0/", "CodigoSeccion/ftString/6/",
                   "NombreSeccion/ftString/30/", "NombreEntidad/ftString/40/", "NombreSucursal/ftString/40/",
                   "PoblacionSucursal/ftString/40/", "CodigoEntidad/ftString/4/", "CodigoSucursal/ftString/4/",
                   "DigitosControl/ftString/2/", "NumeroCuenta/ftString/10/", "CodigoOcupacion/ftString/2/",
                   "PorcentajeReduccionJornada/ftFloat/0/", "BaseBajaCC/ftFloat/0/", "PorcentajeCCEmpresa/ftFloat/0/",
                   "PorcentajeDesempleoEmpresa/ftFloat/0/", "PorcentajeFPEmpresa/ftFloat/0/", "PorcentajeFogasaEmpresa/ftFloat/0/",
                   "PorcentajeHEEEmpresa/ftFloat/0/", "PorcentajeHENEEmpresa/ftFloat/0/", "PorcentajePSVEmpresa/ftFloat/0/",
                   "AportacionCCEmpresa/ftFloat/0/", "AportacionDesempleoEmpresa/ftFloat/0/", "AportacionFPEmpresa/ftFloat/0/",
                   "AportacionFogasaEmpresa/ftFloat/0/", "AportacionHEEEmpresa/ftFloat/0/", "AportacionHENEEmpresa/ftFloat/0/",
                   "AportacionPSVEmpresa/ftFloat/0/", "PorcentajeDesempleoOperario/ftFloat/0/", "PorcentajeFPOperario/ftFloat/0/",
                   "PorcentajeFogasaOperario/ftFloat/0/", "BasePSV/ftFloat/0/", "AportacionDesempleoOperario/ftFloat/0/",
                   "AportacionFPOperario/ftFloat/0/", "FechaNominaEnLetras/ftString/100/", "PorcentajeITIMS/ftFloat/0/",
                   "AportacionITIMS/ftFloat/0/", "IncContratoInferior7Dias/ftFloat/0/", "ImporteIncInferior7Dias/ftFloat/0/",
                   "CIF/ftString/30/", "CotizacionAdicionalSolidaridadEmp/ftFloat/0/"},
                  "/I/1/<Primary>/CampoClasificacion;CodigoOperario;Ano;Mes;TipoNomina");
}

QString TfNOMILNOM::ScriptLTemporal()
{
    return Script("Tabla Temporal 2",
                  {"CampoClasificacion/ftString/40/*", "CodigoOperario/ftInteger/0/*", "Ano/ftInteger/0/*", "Mes/ftInteger/0/*",
                   "TipoNomina/ftString/10/*", "ConceptoSalarial/ftString/2/*", "Linea/ftSmallint/0/*",
                   "Descripcion/ftString/100/", "Cantidad/ftFloat/0/", "Precio/ftFloat/0/", "Devengos/ftFloat/0/",
                   "Deducciones/ftFloat/0/", "Totales/ftFloat/0/"},
                  "/I/1/<Primary>/CampoClasificacion;CodigoOperario;Ano;Mes;TipoNomina;ConceptoSalarial;Linea");
}
