// The operations of the kernel that this build does not offer yet. Each one raises
// ENoDisponible naming itself, so that no caller takes a missing service for a done one.
#include "genew/Geneinic.h"

namespace {

[[noreturn]] void NoDisponible(const char *operacion)
{
    throw ENoDisponible(QString::fromLatin1(operacion));
}

} // namespace

double RedondearImporte(double)
{
    NoDisponible("RedondearImporte");
}

void OcultarCamposNoVisiblesUsuario(QObject *)
{
    NoDisponible("OcultarCamposNoVisiblesUsuario");
}

void TfGENEINIC::MensajeStatusBar(QStatusBar *, const QString &, const QStringList &, const QString &)
{
    NoDisponible("MensajeStatusBar");
}

void TfGENEINIC::VerDetalleListaErrores(const QString &, const QString &)
{
    NoDisponible("VerDetalleListaErrores");
}

void TfGENEINIC::TratamientoDocumentacionElectronica(const QString &, const QString &)
{
    NoDisponible("TratamientoDocumentacionElectronica");
}

QString TfGENEINIC::CalcularNIF(const QString &)
{
    NoDisponible("CalcularNIF");
}

bool TfGENEINIC::EsDNIValido(const QString &)
{
    NoDisponible("EsDNIValido");
}

bool TfGENEINIC::EsNIFValido(const QString &)
{
    NoDisponible("EsNIFValido");
}

bool TfGENEINIC::EsCIFValido(const QString &)
{
    NoDisponible("EsCIFValido");
}

QString TfGENEINIC::GetControlImpresionEfectivo(const QString &)
{
    NoDisponible("GetControlImpresionEfectivo");
}

void TfGENEINIC::AplicarParametrosQuickReport(QObject *, QObject *)
{
    NoDisponible("AplicarParametrosQuickReport");
}

void TfGENEINIC::PageHeaderBeforePrint(QObject *, bool &)
{
    NoDisponible("PageHeaderBeforePrint");
}

QString TfGENEINIC::SeleccionarImpreso(const QString &)
{
    NoDisponible("SeleccionarImpreso");
}

void TfGENEINIC::ImprimirPDF(const QString &, const QString &)
{
    NoDisponible("ImprimirPDF");
}

void TfGENEINIC::ImprimirWebBrowser(QWidget *, const QString &)
{
    NoDisponible("ImprimirWebBrowser");
}

void TfGENEINIC::ImprimirTreeView(QWidget *, const QString &)
{
    NoDisponible("ImprimirTreeView");
}

double TfGENEINIC::Calculadora(double)
{
    NoDisponible("Calculadora");
}

QString TfGENEINIC::GetValorAtributoXML(const QString &, const QString &, const QString &, const QString &, const QString &, const QString &, int)
{
    NoDisponible("GetValorAtributoXML");
}

QString TfGENEINIC::GetXMLNameSpace(const QString &, const QString &, const QString &)
{
    NoDisponible("GetXMLNameSpace");
}

bool TfGENEINIC::DoBackupBaseDatos(const QString &, const QString &)
{
    NoDisponible("DoBackupBaseDatos");
}

bool TfGENEINIC::DoRestoreBaseDatos(const QString &, const QString &)
{
    NoDisponible("DoRestoreBaseDatos");
}

bool TfGENEINIC::LoadFromFile(QObject *, const QString &)
{
    NoDisponible("LoadFromFile");
}

bool TfGENEINIC::DlgAbrirArchivo(const QString &, QString &, const QString &)
{
    NoDisponible("DlgAbrirArchivo");
}

void TfGENEINIC::AbrirDocumentoWord(const QString &, const QString &)
{
    NoDisponible("AbrirDocumentoWord");
}

void TfGENEINIC::ImprimirDocumentoExt(const QString &, const QString &, const QString &)
{
    NoDisponible("ImprimirDocumentoExt");
}

bool TfGENEINIC::FirmarPDF(const QString &, const QString &)
{
    NoDisponible("FirmarPDF");
}

QWidget * TfGENEINIC::GetFormByName(const QString &)
{
    NoDisponible("GetFormByName");
}

QString TfGENEINIC::GetEntradaKRMVEXMAP(int)
{
    NoDisponible("GetEntradaKRMVEXMAP");
}

QString TfGENEINIC::GetUNCName(const QString &)
{
    NoDisponible("GetUNCName");
}

QString TfGENEINIC::GetMACAddress(const QString &)
{
    NoDisponible("GetMACAddress");
}

int TfGENEINIC::DiaSemana(double)
{
    NoDisponible("DiaSemana");
}

int TfGENEINIC::Semana(double)
{
    NoDisponible("Semana");
}

double TfGENEINIC::FechaSemana(int, int, int)
{
    NoDisponible("FechaSemana");
}

QString TfGENEINIC::HtmlToText(const QString &)
{
    NoDisponible("HtmlToText");
}

QString TfGENEINIC::ImagenAStringBase64(const QString &)
{
    NoDisponible("ImagenAStringBase64");
}

void TfGENEINIC::SetActiveTab(QWidget *, QWidget *)
{
    NoDisponible("SetActiveTab");
}

void TfGENEINIC::AccesoSoporteRemotoClick(QObject *)
{
    NoDisponible("AccesoSoporteRemotoClick");
}

bool TfGENEINIC::EnviarEMail(const QString &, const QString &, const QString &, const QString &, const QString &, QString &, const QString &, const QString &)
{
    NoDisponible("EnviarEMail");
}

bool TfGENEINIC::EnviarEMailOutlook(const QString &, const QString &, const QString &, const QString &, const QString &, const QString &, bool)
{
    NoDisponible("EnviarEMailOutlook");
}

void TfGENEINIC::EnviarEMailASoporte(QObject *)
{
    NoDisponible("EnviarEMailASoporte");
}

QString TfGENEINIC::StringReplaceBoyerMoore(const QString &, const QString &, const QString &, int, const QString &)
{
    NoDisponible("StringReplaceBoyerMoore");
}

