// Report printing and PDF export of the general data module: a report on a printer chosen by
// name, the current one or the print dialog's, and a report written as a PDF file.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduDialogos.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {

// Prints the report (generated again) on a job of the current printer, with the current
// printer's duplex, colour and paper bin.
void ImprimirEnImpresoraActual(TQuickRep &Informe)
{
    CopiarAjustesDispositivo(*Printer(), Informe.PrinterSettings());
    Informe.PrinterSettings().PrinterName = NombreImpresoraActual();
    Informe.Print(*DispositivoTrabajoImpresion());
}

// The folder part of a file name written with "\" or "/"; empty for a bare name.
QString CarpetaDeArchivo(const QString &NombreArchivo)
{
    const qsizetype barra = std::max(NombreArchivo.lastIndexOf(u'\\'), NombreArchivo.lastIndexOf(u'/'));
    return barra < 0 ? QString() : NombreArchivo.left(barra);
}

} // namespace

bool TModuloDatos::ImprimirQR(TQuickRep *QuickRep, const QString &ImpresoraPorDefecto)
{
    if (!QuickRep) return false;
    if (!ImpresoraPorDefecto.isEmpty()) {
        QString elegida;
        for (const QString &nombre : NombresImpresoras())
            if (nombre.contains(ImpresoraPorDefecto, Qt::CaseSensitive)) {
                elegida = nombre;
                break;
            }
        if (elegida.isEmpty()) return false;
        SeleccionarImpresoraPorDefecto();
        SeleccionarImpresora(elegida);
    } else if (ValorParamGenerales(QStringLiteral("SolicitarDialogoImpresora")) != QLatin1String("NO")) {
        if (!DialogoImpresoraQR(QuickRep)) return false;
    }
    ImprimirEnImpresoraActual(*QuickRep);
    return true;
}

bool TModuloDatos::DialogoImpresoraQR(TQuickRep *QuickRep)
{
    if (!QuickRep) return false;
    // The dialog opens on the report's orientation and pages.
    Printer()->setPageOrientation(QuickRep->Page().Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int paginas = QuickRep->QRPrinter()->PageCount();
    PrintDialog1->SetPageRange(1, std::max(1, paginas));
    if (!PrintDialog1->Execute()) return false;
    TQRPrinterSettings &ajustes = QuickRep->PrinterSettings();
    ajustes.PrinterName = PrintDialog1->PrinterName();
    ajustes.Copies = std::max(1, PrintDialog1->Copies());
    QuickRep->SetOrientation(Printer()->pageLayout().orientation() == QPageLayout::Landscape
                                 ? TPrinterOrientation::poLandscape
                                 : TPrinterOrientation::poPortrait);
    ajustes.FirstPage = PrintDialog1->FromPage();
    ajustes.LastPage = PrintDialog1->ToPage();
    ajustes.Duplex = Printer()->duplex() != QPrinter::DuplexNone;
    return true;
}

bool TModuloDatos::ExportarQR(TQuickRep *QuickRep, const QString &NombreArchivo)
{
    if (!QuickRep) return false;
    const QString carpeta = CarpetaDeArchivo(NombreArchivo);
    if (!carpeta.isEmpty() && !QDir().mkpath(carpeta)) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible crear la carpeta ") + carpeta + QStringLiteral("!"));
        return false;
    }
    MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Exportación de Informe"), QStringLiteral("Generando PDF..."), QString());
    struct Cierre
    {
        ~Cierre() { TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString()); }
    } cierre;
    try {
        RestriccionesPendientesListado = true;
        QuickRep->Prepare();
        QuickRep->QRPrinter()->ExportToPdf(NombreArchivo);
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el informe! Motivo: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TModuloDatos::VisualizarGrafico(const QString &Parametros, const QString &Datos)
{
    const auto &visualizar = DialogosModulo().visualizarGrafico;
    if (!visualizar) throw ENoDisponible(QStringLiteral("TfGENEGRAF"));
    visualizar(Parametros, Datos);
}
