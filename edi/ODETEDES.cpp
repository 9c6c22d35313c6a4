// TfODETEDES: the controls, the presets, the customer, the message type, the file name, the
// checks and the generation run.
#include "edi/ODETEDES.h"

#include "edi/ODETCFGM.h"
#include "edi/ODETMODU.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_ODETEDES.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>

// Generates EDI despatch messages for a range of one customer's delivery notes, note by note.
// FormCreate builds two working tables and fills the controls, taking the values of
// PresetEDIExpediciones when its customer is not 0. The customer then decides the norm, the radio
// button, the configuration and the file name. pbGenerarClick checks the controls, reads the notes
// into a list and hands each one to MDOdette with the emptied working tables, passing over notes
// without labels or with a message already generated. Without MDOdette, both the customer change
// and the run throw ENoDisponible.
TPresetEDIExpediciones PresetEDIExpediciones;

namespace {

// Closes the working table and drops it; errors are ignored, so that the form can always go.
void EliminarTablaTrabajo(TKRMTable *Tabla)
{
    // An empty name means the table was never created, so there is nothing to drop. This happens
    // when the form goes before FormCreate has got that far.
    if (!Tabla || Tabla->TableName().isEmpty()) return;
    try {
        Tabla->Close();
        Tabla->DeleteTable();
    } catch (const std::exception &) {
    }
}

} // namespace

TfODETEDES::TfODETEDES(QObject *Owner) : TFormularioExportacionEDI(Owner), ui(new Ui::TfODETEDES)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETEDES"));
    // The handlers work on these members and not on ui, so a control added to the form has to be
    // copied here before a handler can use it.
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    EditCIFCliente = ui->EditCIFCliente;
    EditNombreFicheroMensajeEDI = ui->EditNombreFicheroMensajeEDI;
    EditCodigoConfiguracionMensaje = ui->EditCodigoConfiguracionMensaje;
    pbExaminar = ui->pbExaminar;
    pbEnviar_TeskaNet = ui->pbEnviar_TeskaNet;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    DesdeAlbaran = ui->DesdeAlbaran;
    HastaAlbaran = ui->HastaAlbaran;
    DesdeFechaAlbaran = ui->DesdeFechaAlbaran;
    HastaFechaAlbaran = ui->HastaFechaAlbaran;
    EditFechaLlegada = ui->EditFechaLlegada;
    EditHoraLlegada = ui->EditHoraLlegada;
    EditMatricula = ui->EditMatricula;
    rbConListaEmpaque = ui->rbConListaEmpaque;
    rbSinListaEmpaque = ui->rbSinListaEmpaque;
    rbAVIEXP = ui->rbAVIEXP;
    rbDESADV = ui->rbDESADV;
    rbVDA = ui->rbVDA;
    RetornoDeCarro = ui->RetornoDeCarro;
    VisualizarFichero = ui->VisualizarFichero;
    pbAccederA_ConfMensaje = ui->pbAccederA_ConfMensaje;
    pbGenerar = ui->pbGenerar;

    PrepararExportacion(QStringLiteral("Archivos de Datos (*.TXT)|*.TXT|Archivos EDI (*.SND)|*.SND|Todos los Archivos (*.*)|*.*"));
    Albaran = new TKRMQuery(this);
    Albaran->setObjectName(QStringLiteral("Albaran"));
    LPacking = new TKRMQuery(this);
    LPacking->setObjectName(QStringLiteral("LPacking"));
    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    TemporalContenedores = new TKRMTable(this);
    TemporalContenedores->setObjectName(QStringLiteral("TemporalContenedores"));

    rbConListaEmpaque->setChecked(true);
    rbDESADV->setChecked(true);
    // Qt emits clicked for the user's click but not for setChecked, so code that checks a button
    // itself must also call rbDESADVClick, as FormCreate and EditCodigoClienteChange do.
    for (QRadioButton *rb : {rbAVIEXP, rbDESADV, rbVDA})
        connect(rb, &QRadioButton::clicked, this, [this, rb] { rbDESADVClick(rb); });
    DesdeAlbaran->OnExit = [this](QObject *s) { DesdeAlbaranExit(s); };
    pbGenerar->OnClick = [this](QObject *s) { pbGenerarClick(s); };
    pbAccederA_ConfMensaje->OnClick = [this](QObject *s) { pbAccederA_ConfMensajeClick(s); };
    // Assigned just before Create(), when the controls, the queries and the working tables that
    // FormCreate needs already exist.
    OnCreate = [this](QObject *) { FormCreate(); };
    Create();
}

// The tables are children of the form and are deleted by the QObject destructor after this body,
// so they are still alive here to be closed and dropped.
TfODETEDES::~TfODETEDES()
{
    EliminarTablaTrabajo(Temporal);
    EliminarTablaTrabajo(TemporalContenedores);
    delete ui;
}

// Describes the working table of articles: each /C/ row gives position, name, type and size of a
// column, and /I/ gives an index. The primary index is on CodigoArticulo alone, so an article has
// a single row, and rows left from one note would clash with the next; pbGenerarClick empties the
// table between notes.
QString TfODETEDES::ScriptTemporal()
{
    return QStringLiteral("Tabla Temporal\r\n"
                          "/C/1/CodigoArticulo/ftString/30/*\r\n"
                          "/C/2/Cantidad/ftInteger/0/\r\n"
                          "/C/3/NumeroEnvases/ftInteger/0/\r\n"
                          "/C/4/CantidadTotal/ftFloat/0/\r\n"
                          "/C/5/CodigoEnvase/ftString/30/\r\n"
                          "/C/6/TipoEnvase/ftString/20/\r\n"
                          "/C/7/DescripcionEnvase/ftString/40/\r\n"
                          "/C/8/CantidadPorEnvase/ftFloat/0/\r\n"
                          "/C/9/UnidadMedida/ftString/5/\r\n"
                          "/C/10/CodigoAlternativo/ftString/30/\r\n"
                          "/C/11/SuPedido/ftString/30/\r\n"
                          "/C/12/PesoNetoArticulo/ftFloat/0/\r\n"
                          "/C/13/NumeroMensaje/ftString/35/\r\n"
                          "/C/14/NumeroAlbaran/ftInteger/0/\r\n"
                          "/C/15/LineaAlbaran/ftSmallint/0/\r\n"
                          "/C/16/Version/ftString/20/\r\n"
                          "/C/17/CodigoEAN/ftString/20/\r\n"
                          "/C/18/DescripcionArticulo/ftString/40/\r\n"
                          "/C/19/FechaMensajePedido/ftDateTime/0/\r\n"
                          "/C/20/RegistroPedido/ftInteger/0/\r\n"
                          "/C/21/LineaRegistroPedido/ftSmallint/0/\r\n"
                          "/C/22/FechaRegistroPedido/ftDateTime/0/\r\n"
                          "/I/1/<Primary>/CodigoArticulo\r\n");
}

// Written in the same format as ScriptTemporal, with one row per container code and the number of
// containers in NumeroContenedores.
QString TfODETEDES::ScriptTemporalContenedores()
{
    return QStringLiteral("Tabla Temporal 2\r\n"
                          "/C/1/CodigoContenedor/ftString/30/*\r\n"
                          "/C/2/TipoContenedor/ftString/20/\r\n"
                          "/C/3/DescripcionContenedor/ftString/40/\r\n"
                          "/C/4/NumeroContenedores/ftInteger/0/\r\n"
                          "/I/1/<Primary>/CodigoContenedor\r\n");
}

void TfODETEDES::CrearTablaTemporal()
{
    // Stands before fGENEINIC is used. FormCreate accepts a null fGENEINIC when it opens the
    // form's tables, but a working table cannot be created without it.
    NucleoRequerido("TfGENEINIC.CreacionTablaOK");
    fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal(), -1);
}

void TfODETEDES::CrearTablaTemporalContenedores()
{
    NucleoRequerido("TfGENEINIC.CreacionTablaOK");
    fGENEINIC->CreacionTablaOK(TemporalContenedores, ScriptTemporalContenedores(), -1);
}

// The working tables come first and the configurations are chosen for the button checked in the
// constructor. The defaults cover the whole current year, and a waiting preset then overwrites
// part of them; the arrival time and the plate keep their defaults.
void TfODETEDES::FormCreate()
{
    setWindowTitle(TituloPrograma());
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    CrearTablaTemporal();
    CrearTablaTemporalContenedores();
    rbDESADVClick(rbDESADV);
    const QString anio = QString::number(YearOf(Date()));
    // Both limits are written day first, such as 1/1/2024 and 31/12/2024, and pbGenerarClick reads
    // them back with StrToDate.
    DesdeFechaAlbaran->SetText(QStringLiteral("1/1/") + anio);
    HastaFechaAlbaran->SetText(QStringLiteral("31/12/") + anio);
    EditFechaLlegada->SetText(DateToStr(Date()));
    EditHoraLlegada->SetText(TimeToStr(Time()));
    EditMatricula->SetText(QStringLiteral("0000-XXX"));
    if (PresetEDIExpediciones.CodigoCliente != 0) {
        // The preset is copied and its customer set to 0 before it is used, so it serves one
        // opening only, and the next form starts with the defaults.
        const TPresetEDIExpediciones p = PresetEDIExpediciones;
        PresetEDIExpediciones.CodigoCliente = 0;
        // The note range is filled in before the customer, because EditCodigoClienteChange builds
        // the file name from DesdeAlbaran.
        DesdeAlbaran->SetText(QString::number(p.DesdeAlbaran));
        HastaAlbaran->SetText(QString::number(p.HastaAlbaran));
        EditCodigoCliente->SetText(QString::number(p.CodigoCliente));
        DesdeFechaAlbaran->SetText(DateToStr(p.DesdeFecha));
        HastaFechaAlbaran->SetText(DateToStr(p.HastaFecha));
        EditFechaLlegada->SetText(DateToStr(p.FechaLlegada));
    }
    pbEnviar_TeskaNet->setEnabled(true);
}

// Gives the type that is passed to GenerarAlbaranEDI. It says "VDA", while the configurations and
// NormaMensaje use "VDA 4913", so the two texts are not interchangeable. DESADV is the answer when
// neither of the other buttons is checked.
QString TfODETEDES::TipoMensaje() const
{
    if (rbAVIEXP->isChecked()) return QStringLiteral("AVIEXP");
    if (rbVDA->isChecked()) return QStringLiteral("VDA");
    return QStringLiteral("DESADV");
}

// Reads the state of the buttons and ignores its argument, so a caller must check the button
// before calling.
void TfODETEDES::rbDESADVClick(QObject *)
{
    ElegirConfiguraciones(rbAVIEXP->isChecked() ? QStringLiteral("AVIEXP")
                          : rbVDA->isChecked()  ? QStringLiteral("VDA 4913")
                                                : QStringLiteral("DESADV"));
}

void TfODETEDES::EditCodigoClienteChange(QObject *)
{
    if (!LeerCliente()) return;
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.GetNormaEDIConfigClienteExpediciones"));
    const QString codigo = EditCodigoCliente->Text().trimmed();
    NormaMensaje = MDOdette->GetNormaEDIConfigClienteExpediciones(codigo.toInt());
    // A norm that is none of these three leaves boton null: the checked button and its list of
    // configurations stay as they were, while NormaMensaje keeps the new text.
    QRadioButton *boton = NormaMensaje == QLatin1String("AVIEXP")     ? rbAVIEXP
                          : NormaMensaje == QLatin1String("DESADV")   ? rbDESADV
                          : NormaMensaje == QLatin1String("VDA 4913") ? rbVDA
                                                                      : nullptr;
    if (boton) {
        boton->setChecked(true);
        rbDESADVClick(boton);
    }
    // Set after rbDESADVClick, which chooses the configurations for the norm, so the customer's
    // own configuration is the last value given to the combo.
    EditCodigoConfiguracionMensaje->SetKeyValue(
        MDOdette->GetCodigoConfiguracionEDI(QString(), QStringLiteral("Expediciones"), NormaMensaje, codigo, QString()));
    ConstruirNombreFichero();
}

// Joins folder, norm, first note and a stamp made from the arrival time: DESADV and note 1520 give
// "DESADV_1520_", then the stamp and ".EDI". The folder comes from UbicacionAVIEXP whatever the
// norm is.
void TfODETEDES::ConstruirNombreFichero()
{
    const QString carpeta = TMDOdette::PrimerValorEDI(QStringLiteral("SELECT UbicacionAVIEXP FROM PARAODET")).trimmed();
    EditNombreFicheroMensajeEDI->SetText(CarpetaFicheros(carpeta) + NormaMensaje + u'_' + DesdeAlbaran->Text() + u'_'
                                         + SelloFichero(EditHoraLlegada->Text()) + QStringLiteral(".EDI"));
}

void TfODETEDES::DesdeAlbaranExit(QObject *)
{
    // Leaving the first note at 1520 sets the last one to 1520 too, which selects a single note; a
    // wider range is entered by changing the last note afterwards. With "0" the upper limit is
    // kept.
    if (DesdeAlbaran->Text() != QLatin1String("0")) HastaAlbaran->SetText(DesdeAlbaran->Text());
    ConstruirNombreFichero();
}

// The chain stops at the first control that fails, so the later ones are not checked in that pass.
// The plate is looked at in any case, and may be empty only for VDA. Customer and notes are
// trimmed here just as pbGenerarClick trims them before the conversion.
bool TfODETEDES::ValidacionDatosOK()
{
    bool correcto = ValidarFecha(DesdeFechaAlbaran->Text(), QStringLiteral("Desde Fecha Albaran"))
                    && ValidarFecha(HastaFechaAlbaran->Text(), QStringLiteral("Hasta Fecha Albaran"))
                    && ValidarFecha(EditFechaLlegada->Text(), QStringLiteral("Llegada"))
                    && ValidarHora(EditHoraLlegada->Text(), QStringLiteral("Llegada"))
                    // The customer and the note range go into the selection as numbers only.
                    && ValidarEntero(EditCodigoCliente->Text().trimmed(), QStringLiteral("Cliente"))
                    && ValidarEntero(DesdeAlbaran->Text().trimmed(), QStringLiteral("Desde Albarán"))
                    && ValidarEntero(HastaAlbaran->Text().trimmed(), QStringLiteral("Hasta Albarán"));
    if (EditMatricula->Text().isEmpty() && !rbVDA->isChecked()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe rellenar el Número de Matrícula!"));
        correcto = false;
    }
    return correcto;
}

// Labels are required only with a packing list. Just the first packing row, the one with the
// lowest Linea, is examined, and a container label or a package label in it is enough. A note
// without packing rows is told to the user and refused.
bool TfODETEDES::EtiquetasGeneradasOK(int NumeroAlbaran)
{
    if (rbSinListaEmpaque->isChecked()) return true;
    LPacking->Close();
    LPacking->SetSQLText(QStringLiteral("SELECT TOP 1 NumeroEtiquetaContenedor, NumeroEtiquetaEnvase FROM LPACKING "
                                        "WHERE NumeroAlbaran = ")
                         + QString::number(NumeroAlbaran) + QStringLiteral(" ORDER BY NumeroAlbaran, Linea"));
    // The order of the tests matters: a query that did not open is not asked whether it is empty,
    // and no field is read unless there is a row.
    const bool hay = TModuloDatos::EjecutarQuery(LPacking, QStringLiteral("Open")) && !TModuloDatos::EsTablaVacia(LPacking);
    if (hay && (!LPacking->FieldByName(QStringLiteral("NumeroEtiquetaContenedor"))->AsString().isEmpty()
                || !LPacking->FieldByName(QStringLiteral("NumeroEtiquetaEnvase"))->AsString().isEmpty()))
        return true;
    MensajeSegunSilencio(QStringLiteral("¡ Debe generar previamente las etiquetas del albarán N. ") + QString::number(NumeroAlbaran)
                         + QStringLiteral(" !"));
    return false;
}

// Generates one note into the path that FicheroRun gives for it and passes the outcome to
// ResultadoEscritura. Both working tables must arrive empty, because MDOdette is given the same
// two objects for each note.
void TfODETEDES::GenerarMensajeAlbaran(int NumeroAlbaran)
{
    const QString path = FicheroRun(NumeroAlbaran);
    const QString resultado = MDOdette->GenerarAlbaranEDI(
        NumeroAlbaran, path, EditCodigoConfiguracionMensaje->KeyValue().toString(), TipoMensaje(), EditMatricula->Text(),
        EditHoraLlegada->Text(), EditFechaLlegada->Text(), rbConListaEmpaque->isChecked(), RetornoDeCarro->isChecked(), Temporal,
        TemporalContenedores);
    ResultadoEscritura(path, resultado);
}

void TfODETEDES::pbGenerarClick(QObject *)
{
    if (!ValidacionDatosOK()) return;
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.GenerarAlbaranEDI"));
    MensajeEstado(QStringLiteral("Inicio de Proceso de Generación"));
    CursorEspera reloj;
    Albaran->Close();
    Albaran->SetSQLText(QStringLiteral("SELECT NumeroAlbaran FROM ALBARAN WHERE CodigoCliente = ")
                        + QString::number(EditCodigoCliente->Text().trimmed().toInt()) + QStringLiteral("   AND Fecha >= ")
                        + Entrecomillar(generuti::FechaEnFormatoSQL(StrToDate(DesdeFechaAlbaran->Text()), false))
                        + QStringLiteral("   AND Fecha <= ")
                        + Entrecomillar(generuti::FechaEnFormatoSQL(StrToDate(HastaFechaAlbaran->Text()), false))
                        + QStringLiteral("   AND NumeroAlbaran >= ") + QString::number(DesdeAlbaran->Text().trimmed().toInt())
                        + QStringLiteral("   AND NumeroAlbaran <= ") + QString::number(HastaAlbaran->Text().trimmed().toInt())
                        + QStringLiteral(" ORDER BY CodigoCliente, Fecha, NumeroAlbaran"));
    // The numbers are copied out and the query closed before any message is generated, so the run
    // does not depend on an open cursor and its size is known to IniciarRun. A query that fails
    // leaves the list empty, and the run then has 0 notes.
    QList<int> albaranes;
    if (TModuloDatos::EjecutarQuery(Albaran, QStringLiteral("Open")))
        for (Albaran->First(); !Albaran->Eof(); Albaran->Next())
            albaranes << Albaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    Albaran->Close();

    IniciarRun(DesdeAlbaran->Text(), int(albaranes.size()));
    for (const int numero : albaranes) {
        MensajeEstado(QStringLiteral("Procesando Albaran ") + QString::number(numero));
        // A note that cannot be sent is passed over and the run goes on with the next. The label
        // check comes first, so missing labels are told even for a note whose message already
        // exists.
        if (!EtiquetasGeneradasOK(numero)) continue;
        if (MDOdette->FicheroEDIPreviamenteGenerado(NormaMensaje, numero)) continue;
        Temporal->EmptyTable();
        TemporalContenedores->EmptyTable();
        GenerarMensajeAlbaran(numero);
    }
    // Files are opened after the whole run. One that is not on disk is skipped silently, since the
    // program is called only when isFile() holds, and the message is for a program that could not
    // be started.
    if (VisualizarFichero->isChecked())
        for (const QString &fichero : FicherosGenerados())
            if (QFileInfo(fichero).isFile() && !AbrirConProgramaDelUsuario(fichero))
                MensajeSegunSilencio(QStringLiteral("¡Imposible ejecutar la aplicación!"));
    MensajeEstado(QStringLiteral("Proceso Generación Terminado"));
}

void TfODETEDES::pbAccederA_ConfMensajeClick(QObject *)
{
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Maestro de Configuración de Mensajes EDI")))
        return;
    // The code is read before the maintenance form opens. The cast gives null if the call returned
    // nothing or a form of another type, and then nothing more is done.
    const QString codigo = EditCodigoConfiguracionMensaje->KeyValue().toString();
    auto *maestro = qobject_cast<TfODETCFGM *>(
        ModuloDatos->LlamarPrograma(QStringLiteral("TfODETCFGM"), QStringLiteral("fODETCFGM"), QString()));
    if (!maestro || !maestro->Table1) return;
    // Places the maintenance form on the configuration chosen here; if the code is not found, the
    // form is closed again instead of staying on some other record.
    if (!maestro->Table1->Locate(QStringLiteral("Codigo"), Variant(codigo), {})) maestro->Close();
}
