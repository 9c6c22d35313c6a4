// TfODETCFTP: the controls, the customer's settings (a mailbox password found in clear stored
// encrypted), the local list of message files, the import of an inbox file and the access to
// an imported message.
#include "edi/ODETCFTP.h"

#include "edi/ODETDELI.h"
#include "edi/ODETIMPE.h"
#include "edi/ODETMODU.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/db/Field.h"
#include "platform/net/ClienteFTP.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "warehouse/ConsultaAlmacen.h"

#include "ui_ODETCFTP.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>

int PresetBuzonFTP = 0;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString TextoCampo(const TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla && Tabla->Active() ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

const QString kClaveAccesoFTP = QStringLiteral("ClaveAccesoFTP");

// A password still stored in clear in the customer's connection text is written back
// encrypted, every other line as it was. A failed write is shown; the caller goes on with the
// value it read.
void CifrarClaveAccesoFTPGuardada(int Codigo, const QString &Cadena)
{
    const QString valor = ObtenerValorParametro(kClaveAccesoFTP, Cadena);
    if (valor.isEmpty() || EsSecretoCifrado(valor)) return;
    QString motivo;
    try {
        QString cifrada = GuardarSecretosLineas(Cadena, Cadena, {kClaveAccesoFTP});
        if (Cadena.endsWith(u'\n') || Cadena.endsWith(u'\r')) cifrada += kCRLF;
        bool fallida = false;
        const QString r = EjecutarSentenciaSQLConValores(
            QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = :Cadena WHERE Codigo = :Codigo"), QStringLiteral("Database"),
            QStringLiteral("Silenciosa"), {{QStringLiteral("Cadena"), Variant(cifrada)}, {QStringLiteral("Codigo"), Variant(Codigo)}},
            fallida);
        if (fallida) motivo = r;
    } catch (const std::exception &e) {
        motivo = QString::fromUtf8(e.what());
    }
    if (!motivo.isEmpty())
        MensajeSegunSilencio(QStringLiteral("No se ha podido guardar cifrada la clave de acceso FTP del cliente ") + QString::number(Codigo)
                             + QStringLiteral(": ") + motivo);
}

} // namespace

TfODETCFTP::TfODETCFTP(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfODETCFTP)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETCFTP"));
    DBGrid1 = ui->DBGrid1;
    Memo1 = ui->Memo1;
    EditDireccionFTP = ui->EditDireccionFTP;
    EditCodigoUsuarioFTP = ui->EditCodigoUsuarioFTP;
    EditClaveAccesoFTP = ui->EditClaveAccesoFTP;
    EditPuerto = ui->EditPuerto;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    EditFicheroORDRSP = ui->EditFicheroORDRSP;
    EditFicheroAlbaran = ui->EditFicheroAlbaran;
    EditFicheroFactura = ui->EditFicheroFactura;
    PageControl1 = ui->PageControl1;
    TabORDRSP = ui->TabORDRSP;
    TabAlbaranes = ui->TabAlbaranes;
    TabFacturas = ui->TabFacturas;
    pbConectar = ui->pbConectar;
    pbDesconectar = ui->pbDesconectar;
    pbVisualizar = ui->pbVisualizar;
    pbImportar = ui->pbImportar;
    pbAcceder = ui->pbAcceder;
    pbRefrescar = ui->pbRefrescar;
    pbSalir = ui->pbSalir;
    pbSubir_RespuestaPedido = ui->pbSubir_RespuestaPedido;
    pbSubir2_Albaran = ui->pbSubir2_Albaran;
    pbSubir3_Factura = ui->pbSubir3_Factura;
    pbExaminar = ui->pbExaminar;
    pbExaminar2 = ui->pbExaminar2;
    pbExaminar3 = ui->pbExaminar3;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);
    EditClaveAccesoFTP->setEchoMode(QLineEdit::Password);
    EditPuerto->setText(QStringLiteral("21"));

    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    Temporal->Loaded();
    DSTemporal = new TKRMDataSource(this);
    DSTemporal->setObjectName(QStringLiteral("DSTemporal"));
    DSTemporal->SetDataSet(Temporal);
    DSTemporal->Loaded();
    consulta_almacen::CrearColumnas(DBGrid1, {{"Procesado", "Procesado", 60},
                                              {"FechasMensaje", "Fechas Mensaje", 90},
                                              {"NumeroBuzon", "Número Buzón", 90},
                                              {"NumerosMensaje", "Números Mensaje", 110},
                                              {"FormatoMensaje", "Formato", 60},
                                              {"NombreArchivo", "Nombre Archivo", 220},
                                              {"SuProveedorMensaje", "Su Proveedor", 80},
                                              {"CodigoCliente", "Cliente", 50},
                                              {"NombreCliente", "Nombre", 160},
                                              {"ClienteMensaje", "Cliente Mensaje", 90}});
    DBGrid1->SetReadOnly(true);
    const consulta_almacen::TMenuFiltros menu = consulta_almacen::CrearMenuFiltros(this, DBGrid1, Temporal, nullptr, nullptr);
    PopupMenu1 = menu.Menu;
    menu.CancelarFiltros->SetVisible(false);
    DBGrid1->SetPopupMenu(PopupMenu1);

    pbConectar->OnClick = [this](QObject *s) { pbConectarClick(s); };
    pbDesconectar->OnClick = [this](QObject *s) { pbDesconectarClick(s); };
    pbVisualizar->OnClick = [this](QObject *s) { pbVisualizarClick(s); };
    pbImportar->OnClick = [this](QObject *s) { pbImportarClick(s); };
    pbAcceder->OnClick = [this](QObject *s) { pbAccederClick(s); };
    pbRefrescar->OnClick = [this](QObject *s) { pbRefrescarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    pbSubir_RespuestaPedido->OnClick = [this](QObject *s) { pbSubir_RespuestaPedidoClick(s); };
    pbSubir2_Albaran->OnClick = [this](QObject *s) { pbSubir2_AlbaranClick(s); };
    pbSubir3_Factura->OnClick = [this](QObject *s) { pbSubir3_FacturaClick(s); };
    pbExaminar->OnClick = [this](QObject *) { Examinar(EditFicheroORDRSP, "UbicacionORDRSP"); };
    pbExaminar2->OnClick = [this](QObject *) { Examinar(EditFicheroAlbaran, "UbicacionAVIEXP"); };
    pbExaminar3->OnClick = [this](QObject *) { Examinar(EditFicheroFactura, "UbicacionINVOIC"); };
    connect(EditCodigoCliente, &QLineEdit::textChanged, this, [this] { EditCodigoClienteChange(); });
    EditCodigoCliente->OnDblClick = [this](QObject *) {
        if (!EditCodigoCliente->hasFocus()) return;
        const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0) EditCodigoCliente->setText(elegido[0].toString());
    };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *) { FormCreate(); };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m, QString());
    };
    OnClose = [this](QObject *, TCloseAction &a) {
        if (m_ftp) m_ftp->Desconectar();
        if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid1);
        a = TCloseAction::caFree;
    };
    Create();
}

TfODETCFTP::~TfODETCFTP()
{
    m_ftp.reset();
    try {
        Temporal->Close();
        if (m_temporalCreada) Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
    delete ui;
}

TfODETCFTP *TfODETCFTP::AbrirBuzonCliente(int CodigoCliente)
{
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Consulta del Buzón FTP"))) return nullptr;
    PresetBuzonFTP = CodigoCliente;
    QWidget *buzon = nullptr;
    try {
        buzon = ModuloDatos->LlamarPrograma(QStringLiteral("TfODETCFTP"), QStringLiteral("fODETCFTP"), QStringLiteral("Create"));
    } catch (...) {
        PresetBuzonFTP = 0;
        throw;
    }
    PresetBuzonFTP = 0;
    return qobject_cast<TfODETCFTP *>(buzon);
}

QString TfODETCFTP::ScriptTemporal()
{
    const char *lineas[] = {"/C/1/Procesado/ftString/2/*",        "/C/2/FechaMensaje1/ftDateTime/0/*",
                            "/C/3/NumeroBuzon/ftString/20/*",     "/C/4/NumerosMensaje/ftString/40/*",
                            "/C/5/FormatoMensaje/ftString/10/",   "/C/6/SuProveedorMensaje/ftString/20/",
                            "/C/7/CodigoCliente/ftInteger/0/",    "/C/8/NombreCliente/ftString/40/",
                            "/C/9/ClienteMensaje/ftString/20/",   "/C/10/NombreArchivo/ftString/200/",
                            "/C/11/FechasMensaje/ftString/40/",
                            "/I/1/<Primary>/Procesado;FechaMensaje1;NumeroBuzon;NumerosMensaje"};
    QString s = QStringLiteral("Tabla Temporal") + kCRLF;
    for (const char *l : lineas) s += QString::fromLatin1(l) + kCRLF;
    return s;
}

void TfODETCFTP::FormCreate()
{
    setWindowTitle(QStringLiteral("Consulta del Buzón FTP"));
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    if (PresetBuzonFTP != 0) {
        const int cliente = PresetBuzonFTP;
        PresetBuzonFTP = 0;
        EditCodigoCliente->setText(QString::number(cliente));
    }
    EditFicheroORDRSP->setText(Campo("UbicacionORDRSP"));
    EditFicheroAlbaran->setText(Campo("UbicacionAVIEXP"));
    EditFicheroFactura->setText(Campo("UbicacionINVOIC"));
    if (fGENEINIC) fGENEINIC->SetActiveTab(PageControl1, TabORDRSP);
    else PageControl1->setCurrentWidget(TabORDRSP);
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    CrearTablaTemporal();
}

void TfODETCFTP::CrearTablaTemporal()
{
    NucleoRequerido("TfGENEINIC.CreacionTablaOK");
    m_temporalCreada = fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal(), -1);
    if (m_temporalCreada && !Temporal->Active()) Temporal->Open();
}

QString TfODETCFTP::Campo(const char *Nombre) const
{
    if (!MDOdette || !MDOdette->Parametros) return QString();
    TModuloDatos::RefrescarTabla(MDOdette->Parametros);
    return TextoCampo(MDOdette->Parametros, Nombre);
}

void TfODETCFTP::Estado(const QString &Texto)
{
    if (fGENEINIC) fGENEINIC->MensajeStatusBar(StatusBar1, Texto, {}, QString());
    else StatusBar1->SetSimpleText(Texto);
}

void TfODETCFTP::EditCodigoClienteChange()
{
    bool numero = false;
    const int codigo = EditCodigoCliente->text().trimmed().toInt(&numero);
    if (!numero) return;
    TKRMQuery cliente(this);
    cliente.SetSQLText(QStringLiteral("SELECT Nombre, CadenaConexionEDI FROM CLIENTE WHERE Codigo = ") + QString::number(codigo));
    if (!TModuloDatos::EjecutarQuery(&cliente, QStringLiteral("Open")) || cliente.IsEmpty()) return;
    EditNombreCliente->setText(TextoCampo(&cliente, "Nombre"));
    const QString cadena = TextoCampo(&cliente, "CadenaConexionEDI");
    cliente.Close();
    const auto valor = [&cadena](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), cadena); };
    EditDireccionFTP->setText(valor("DireccionFTP"));
    EditCodigoUsuarioFTP->setText(valor("CodigoUsuarioFTP"));
    // Stored encrypted (a value still in clear is read as it is, and stored encrypted now).
    EditClaveAccesoFTP->setText(ValorSecretoLineas(kClaveAccesoFTP, cadena));
    CifrarClaveAccesoFTPGuardada(codigo, cadena);
    CarpetaBajadaFTP = valor("CarpetaBajadaFTP");
    CarpetaSubidaFTP = valor("CarpetaSubidaFTP");
    CarpetaSubidaFTPRespuestaPedidos = valor("CarpetaSubidaFTPRespuestaPedidos");
    CarpetaSubidaFTPAlbaranes = valor("CarpetaSubidaFTPAlbaranes");
    CarpetaSubidaFTPFacturas = valor("CarpetaSubidaFTPFacturas");
}

QString TfODETCFTP::ConfiguracionFichero(const QString &Fichero, bool Avisar)
{
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.GetNormaEDIConfigClientePedidos"));
    const QString norma = MDOdette->GetNormaEDIConfigClientePedidos(Fichero);
    if (norma == QLatin1String("DESCONOCIDO")) {
        if (Avisar) MensajeSegunSilencio(QStringLiteral("El fichero del mensaje EDI no tiene un formato conocido de pedido"));
        return QString();
    }
    return MDOdette->GetCodigoConfiguracionEDI(Fichero, QStringLiteral("Pedidos"), norma, EditCodigoCliente->text().trimmed(),
                                               QString());
}

void TfODETCFTP::AgregarMensajeLista(const QString &Fichero, const QString &Procesado)
{
    if (!QFileInfo(Fichero).isFile()) return;
    const QString configuracion = ConfiguracionFichero(Fichero, true);
    if (configuracion.isEmpty()) return;
    QString numeros, fechas, formato, proveedor, cliente, nombre;
    MDOdette->MostrarMensaje(configuracion, Fichero, numeros, fechas, formato, proveedor, cliente, nombre);
    if (numeros.isEmpty() || fechas.isEmpty()) return;
    Temporal->Append();
    try {
        const auto poner = [this](const char *campo, const QString &valor) {
            Temporal->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        };
        poner("FechasMensaje", fechas);
        poner("NumerosMensaje", numeros);
        poner("FormatoMensaje", formato);
        poner("SuProveedorMensaje", proveedor);
        poner("NumeroBuzon", proveedor);
        Temporal->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(StrToIntDef(cliente, 0));
        poner("NombreCliente", nombre);
        poner("NombreArchivo", Fichero);
        poner("Procesado", Procesado);
        Temporal->FieldByName(QStringLiteral("FechaMensaje1"))
            ->SetAsDateTime(StrToDate(QString(fechas).replace(kCRLF, QStringLiteral("\n")).section(u'\n', 0, 0).trimmed()));
        Temporal->Post();
    } catch (const std::exception &) {
        // A second file with the same key values (or a date that does not read) is not listed.
        Temporal->Cancel();
    }
}

void TfODETCFTP::pbVisualizarClick(QObject *)
{
    if (!Temporal->Active()) return;
    Temporal->EmptyTable();
    {
        CursorEspera espera;
        const struct
        {
            const char *carpeta, *marca;
        } pasadas[] = {{"UbicacionDELINS", "NO"}, {"UbicacionDELINSProcesado", "SI"}};
        for (const auto &p : pasadas) {
            const QString carpeta = generuti::RutaNativa(Campo(p.carpeta));
            if (carpeta.trimmed().isEmpty()) continue;
            const QString dentro = generuti::AnadirSeparador(carpeta);
            const QStringList lineas = ListarArchivosRecursivo(dentro + QStringLiteral("*.*")).split(kCRLF, Qt::SkipEmptyParts);
            for (const QString &linea : lineas) {
                // Only the files of the pass's folder tree.
                if (!linea.startsWith(dentro, Qt::CaseInsensitive)) continue;
                try {
                    AgregarMensajeLista(linea, QString::fromLatin1(p.marca));
                } catch (const std::exception &) {
                    MensajeSegunSilencio(QStringLiteral("¡ El Fichero ") + linea + QStringLiteral(" no es DELINS/DELFOR !"));
                }
            }
        }
        DBGrid1->SetDataSource(DSTemporal);
        Temporal->First();
    }
    Estado(QString());
}

void TfODETCFTP::pbImportarClick(QObject *)
{
    if (!Temporal->Active() || Temporal->IsEmpty() || TextoCampo(Temporal, "Procesado") != QLatin1String("NO")) return;
    const QString fichero = TextoCampo(Temporal, "NombreArchivo");
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Importación de Mensajes EDI de Pedidos de Cliente")))
        return;
    PresetImportacionEDI = fichero;
    auto *importacion =
        qobject_cast<TfODETIMPE *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfODETIMPE"), QStringLiteral("fODETIMPE"), QString()));
    // An import form already open did not read the preset.
    PresetImportacionEDI.clear();
    if (!importacion) return;
    importacion->EditNombreFichero->setText(fichero);
    const QString configuracion = ConfiguracionFichero(fichero, false);
    if (!configuracion.isEmpty()) {
        importacion->ElegirConfiguracion(configuracion);
        importacion->pbTraducirClick(importacion->pbTraducir);
        importacion->pbImportarClick(importacion->pbImportar);
        // The file leaves the inbox only when its messages were stored.
        if (!importacion->MensajeImportado.isEmpty()) {
            MDOdette->AsignarEstadoMensajeDELINSDELFOR(fichero);
            pbVisualizarClick(pbVisualizar);
        }
    }
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QString());
}

void TfODETCFTP::pbAccederClick(QObject *)
{
    if (!Temporal->Active() || Temporal->IsEmpty() || TextoCampo(Temporal, "Procesado") != QLatin1String("SI")) return;
    const QString numero = TextoCampo(Temporal, "NumerosMensaje");
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Mensaje DELINS/DELFOR"))) return;
    auto *mensajes =
        qobject_cast<TfODETDELI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfODETDELI"), QStringLiteral("fODETDELI"), QString()));
    if (!mensajes) return;
    // A file of several messages names no single one: the maintenance form closes again.
    if (!mensajes->Table1->FindKey({Variant(numero)})) mensajes->Close();
}

void TfODETCFTP::pbRefrescarClick(QObject *)
{
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
    pbVisualizarClick(pbVisualizar);
}

void TfODETCFTP::pbSalirClick(QObject *)
{
    Close();
}

void TfODETCFTP::Examinar(TEdit *Edit, const char *Carpeta)
{
    TOpenDialog dialogo(this);
    dialogo.SetTitle(QStringLiteral("Subir Archivo al Buzón FTP"));
    dialogo.SetFilter(QStringLiteral("Archivos EDI (*.EDI)|*.EDI|Archivos EDI (*.SND)|*.SND|Archivos de Datos (*.TXT)|*.TXT|"
                                     "Todos los Archivos (*.*)|*.*"));
    dialogo.SetInitialDir(Campo(Carpeta));
    if (dialogo.Execute() && !dialogo.FileName().isEmpty()) Edit->setText(dialogo.FileName());
}
