// TFormularioExportacionEDI: the customer, the configuration chooser, the files of a run, the
// file chooser, the sending to the document platform, the status texts and the keys.
#include "edi/ExportacionEDI.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QFileInfo>

TFormularioExportacionEDI::TFormularioExportacionEDI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild) {}

TFormularioExportacionEDI::~TFormularioExportacionEDI() = default;

// Uses the edit boxes, buttons and status bar straight away, so they must exist before this is
// called. The queries and the data source are owned by the form, which is why nothing here deletes
// them.
void TFormularioExportacionEDI::PrepararExportacion(const QString &FiltroExaminar)
{
    m_filtroExaminar = FiltroExaminar;
    Cliente = new TKRMQuery(this);
    Cliente->setObjectName(QStringLiteral("Cliente"));
    Cfgedi = new TKRMQuery(this);
    Cfgedi->setObjectName(QStringLiteral("Cfgedi"));
    DSCfgedi = new TKRMDataSource(this);
    DSCfgedi->setObjectName(QStringLiteral("DSCfgedi"));
    DSCfgedi->SetDataSet(Cfgedi);
    EditCodigoConfiguracionMensaje->SetListSource(DSCfgedi);
    EditCodigoConfiguracionMensaje->SetKeyField(QStringLiteral("Codigo"));
    EditCodigoConfiguracionMensaje->SetListField(QStringLiteral("Descripcion"));
    StatusBar1->SetSimplePanel(true);
    for (TEdit *e : {EditNombreCliente, EditCIFCliente}) e->setReadOnly(true);

    EditCodigoCliente->OnChange = [this](QObject *s) { EditCodigoClienteChange(s); };
    EditCodigoCliente->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    pbExaminar->OnClick = [this](QObject *s) { pbExaminarClick(s); };
    pbEnviar_TeskaNet->OnClick = [this](QObject *s) { pbEnviar_TeskaNetClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    SetKeyPreview(true);
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        // Enter moves to the next control; it does nothing else here.
        if (k != QChar(u'\r')) return;
        // Clearing the character uses up the Enter key, so the focused control does not also act
        // on it.
        k = QChar();
        focusNextChild();
    };
    // Closing the window also frees the form, so a pointer to it must not be used after Close.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };
    FijarTamanoDelDiseno();
}

// Returns true only when the code box holds an integer and that customer exists. On false the name
// and CIF boxes are not touched and still show what they held before. The text goes through toInt,
// so only a number ever reaches the SQL.
bool TFormularioExportacionEDI::LeerCliente()
{
    bool ok = false;
    const int codigo = EditCodigoCliente->Text().trimmed().toInt(&ok);
    if (!ok) return false;
    Cliente->Close();
    Cliente->SetSQLText(QStringLiteral("SELECT Codigo, Nombre, CIF FROM CLIENTE WHERE Codigo = ") + QString::number(codigo));
    if (!TModuloDatos::EjecutarQuery(Cliente, QStringLiteral("Open,Silencio")) || TModuloDatos::EsTablaVacia(Cliente)) return false;
    EditNombreCliente->SetText(Cliente->FieldByName(QStringLiteral("Nombre"))->AsString());
    EditCIFCliente->SetText(Cliente->FieldByName(QStringLiteral("CIF"))->AsString());
    return true;
}

// Fills the chooser with the configurations of one message type and selects the lowest code, since
// the query sorts by Codigo within that type. If the query fails or finds none, the key is set to
// a null variant and nothing is selected.
void TFormularioExportacionEDI::ElegirConfiguraciones(const QString &TipoMensaje)
{
    Cfgedi->Close();
    Cfgedi->SetSQLText(QStringLiteral("SELECT Codigo, Descripcion, TipoMensaje FROM CFGEDI WHERE TipoMensaje = ")
                       + Entrecomillar(TipoMensaje) + QStringLiteral(" ORDER BY TipoMensaje, Codigo"));
    QVariant primera;
    if (TModuloDatos::EjecutarQuery(Cfgedi, QStringLiteral("Open")) && !TModuloDatos::EsTablaVacia(Cfgedi)) {
        Cfgedi->First();
        primera = Cfgedi->FieldByName(QStringLiteral("Codigo"))->AsString();
    }
    EditCodigoConfiguracionMensaje->SetKeyValue(primera);
}

void TFormularioExportacionEDI::MensajeEstado(const QString &Texto)
{
    listado_documento::MensajeEstado(StatusBar1, Texto);
}

QString TFormularioExportacionEDI::CarpetaFicheros(const QString &Carpeta)
{
    // No folder: the name stands alone, in the working folder.
    return Carpeta.isEmpty() ? Carpeta : generuti::AnadirSeparador(Carpeta);
}

// Takes the date from the system clock but the time from the argument, as text with colons:
// "09:05:30" on 7 March 2024 gives "202403070905". Seconds are dropped, and the hour and minute
// are not padded.
QString TFormularioExportacionEDI::SelloFichero(const QString &Hora)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), Date()) + Hora.section(u':', 0, 0) + Hora.section(u':', 1, 1);
}

// Gives each document of a run its own file name. With Primero "100" and Numero 101,
// "FAC_100_x.edi" becomes "FAC_101_x.edi". Without that mark, a run of several turns "salida.edi"
// into "salida_101.edi", while a run of one keeps the name as typed.
QString TFormularioExportacionEDI::FicheroDocumento(const QString &Nombre, const QString &Primero, int Numero, int Total)
{
    const QFileInfo info(Nombre);
    // The folder is cut off first so that a mark or a dot in a folder name is never taken for part
    // of the file name.
    const int corte = Nombre.size() - info.fileName().size();
    const QString carpeta = Nombre.left(corte);
    QString fichero = Nombre.mid(corte);
    const QString marca = u'_' + Primero.trimmed() + u'_';
    // An empty first number would make the mark "__", which could match a name by accident, so it
    // is not searched for.
    const int pos = Primero.trimmed().isEmpty() ? -1 : fichero.indexOf(marca);
    if (pos >= 0) return carpeta + fichero.replace(pos, marca.size(), u'_' + QString::number(Numero) + u'_');
    if (Total <= 1) return Nombre;
    const int punto = fichero.lastIndexOf(u'.');
    const QString numero = u'_' + QString::number(Numero);
    // A dot in first position does not count as the start of an extension; the number then goes at
    // the end.
    return carpeta + (punto > 0 ? fichero.insert(punto, numero) : fichero + numero);
}

// Starts a run and must come before FicheroRun and ResultadoEscritura. The name is copied here, so
// editing the box midway does not change where the remaining documents go. It also empties the
// list of files from the previous run.
void TFormularioExportacionEDI::IniciarRun(const QString &Primero, int Total)
{
    m_generados.clear();
    m_nombreRun = EditNombreFicheroMensajeEDI->Text();
    m_primeroRun = Primero;
    m_totalRun = Total;
}

QString TFormularioExportacionEDI::FicheroRun(int Numero) const
{
    return FicheroDocumento(m_nombreRun, m_primeroRun, Numero, m_totalRun);
}

// An empty result means the file was written, and only those paths are kept for sending later. Any
// other text is the error to show.
void TFormularioExportacionEDI::ResultadoEscritura(const QString &Path, const QString &Resultado)
{
    if (Resultado.isEmpty()) m_generados << Path;
    else MensajeSegunSilencio(Resultado);
}

void TFormularioExportacionEDI::pbExaminarClick(QObject *)
{
    TOpenDialog dialogo(this);
    dialogo.SetTitle(QStringLiteral("Exportar a un Archivo EDI"));
    dialogo.SetFilter(m_filtroExaminar);
    const QString actual = EditNombreFicheroMensajeEDI->Text();
    dialogo.SetInitialDir(QFileInfo(actual).path());
    dialogo.SetFileName(actual);
    if (dialogo.Execute() && !dialogo.FileName().isEmpty()) EditNombreFicheroMensajeEDI->SetText(dialogo.FileName());
}

void TFormularioExportacionEDI::pbEnviar_TeskaNetClick(QObject *)
{
    MensajeEstado(QStringLiteral("Inicio de Proceso de Envío"));
    m_envios.clear();
    // The files of the last run while the name is the one it wrote them under; else the file named.
    const QString nombre = EditNombreFicheroMensajeEDI->Text();
    // If the user has changed the name since the run, the generated list no longer applies and the
    // single file named in the box is used instead.
    const QStringList ficheros = !m_generados.isEmpty() && nombre == m_nombreRun ? m_generados : QStringList{nombre};
    for (const QString &fichero : ficheros) {
        // Skipped files add nothing to m_envios, so its positions need not match those of the list
        // being sent.
        if (fichero.trimmed().isEmpty() || !QFileInfo(fichero).isFile()) continue;
        if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.EnviarArchivoTeskaNet"));
        bool ok = false;
        const int codigo = EditCodigoCliente->Text().trimmed().toInt(&ok);
        // The recipient is the BuzonQBX value in the customer's EDI connection string; when that
        // is blank or the code is not a number, the CIF shown on the form takes its place.
        QString receptor = ok ? ObtenerValorParametro(QStringLiteral("BuzonQBX"), TMDOdette::CadenaConexionEDICliente(codigo)).trimmed()
                              : QString();
        if (receptor.isEmpty()) receptor = EditCIFCliente->Text();
        const QString manifiesto =
            MDOdette->GetManifestTeskaNet(QStringLiteral("EDI_EDIVERSA"), fichero, receptor, QString(), QString(), QString(), QString());
        m_envios << MDOdette->EnviarArchivoTeskaNet(fichero, manifiesto);
    }
    MensajeEstado(QStringLiteral("Proceso de Envío Terminado"));
}

void TFormularioExportacionEDI::pbSalirClick(QObject *)
{
    Close();
}

void TFormularioExportacionEDI::BuscarDatosDBEdit(QObject *)
{
    // The search writes into the customer code box, so it runs only while that box has the focus.
    if (!EditCodigoCliente->hasFocus()) return;
    const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
    // The search result counts only as a non-empty array, whose first element is the customer
    // code; otherwise the box keeps its text.
    if (elegido.isArray() && elegido.count() > 0) EditCodigoCliente->SetText(elegido[0].toString().trimmed());
}
