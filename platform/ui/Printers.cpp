/*
 * Keeps one lazily created print device and the chosen printer's name for the whole program.
 * Selecting a printer updates both, so that the name and the device move together. Listing, job
 * devices and job sending first look for a replacement in ServiciosImpresoras and otherwise use Qt
 * or CUPS.
 */
#include "platform/ui/Printers.h"

#include "platform/ui/TrabajoCups.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>


namespace {

// Freed with the application (never at the program's static destruction, when the print
// support may be gone).
QPrinter *&Dispositivo()
{
    static QPrinter *dispositivo = nullptr;
    return dispositivo;
}

// Empty until a printer is chosen: the default one.
QString &NombreElegido()
{
    static QString nombre;
    return nombre;
}

bool &Elegida()
{
    static bool elegida = false;
    return elegida;
}

} // namespace

TServiciosImpresoras &ServiciosImpresoras()
{
    // Returned by reference: a member assigned here takes effect from the next call on, since the
    // functions below test it each time.
    static TServiciosImpresoras servicios;
    return servicios;
}

QStringList NombresImpresoras()
{
    if (ServiciosImpresoras().nombres) return ServiciosImpresoras().nombres();
    return QPrinterInfo::availablePrinterNames();
}

QString NombreImpresoraPorDefecto()
{
    if (ServiciosImpresoras().porDefecto) return ServiciosImpresoras().porDefecto();
    return QPrinterInfo::defaultPrinterName();
}

QString NombreImpresoraActual()
{
    // With nothing chosen, the default is asked for on each call, so a change of default shows
    // here at once.
    return Elegida() ? NombreElegido() : NombreImpresoraPorDefecto();
}

bool SeleccionarImpresora(const QString &Nombre)
{
    // The match is exact and case-sensitive, and it is made before any state changes, so a refusal
    // leaves the earlier choice whole.
    if (Nombre.isEmpty() || !NombresImpresoras().contains(Nombre)) return false;
    NombreElegido() = Nombre;
    Elegida() = true;
    // A name the platform does not know (a replaced list) leaves the device as it was.
    Printer()->setPrinterName(Nombre);
    return true;
}

void SeleccionarImpresoraPorDefecto()
{
    NombreElegido().clear();
    Elegida() = false;
    const QString defecto = NombreImpresoraPorDefecto();
    // An empty name would turn the device into a PDF writer.
    if (!defecto.isEmpty()) Printer()->setPrinterName(defecto);
}

QPrinter *Printer()
{
    if (!Dispositivo()) {
        Dispositivo() = new QPrinter(QPrinter::HighResolution);
        // The routine runs while the application object is being destroyed. Resetting the pointer
        // keeps Dispositivo() from handing out a freed device.
        qAddPostRoutine([] {
            delete Dispositivo();
            Dispositivo() = nullptr;
        });
    }
    return Dispositivo();
}

QPrinter *DispositivoTrabajoImpresion()
{
    if (ServiciosImpresoras().dispositivoTrabajo)
        return ServiciosImpresoras().dispositivoTrabajo(NombreImpresoraActual());
    return Printer();
}

void AsignarPapelImpresora(QPrinter &Dispositivo, int Codigo, int AnchoDecimasMm, int LargoDecimasMm)
{
    switch (Codigo) {
    case kPapelA4:
        Dispositivo.setPageSize(QPageSize(QPageSize::A4));
        break;
    case kPapelA5:
        Dispositivo.setPageSize(QPageSize(QPageSize::A5));
        break;
    case kPapelUsuario:
        // Both measures must be positive, else the paper stays as it was. Tenths become
        // millimetres: 2100 by 2970 gives 210.0 by 297.0. ExactMatch keeps the size from being
        // swapped for a similar standard one.
        if (AnchoDecimasMm > 0 && LargoDecimasMm > 0)
            Dispositivo.setPageSize(QPageSize(QSizeF(AnchoDecimasMm / 10.0, LargoDecimasMm / 10.0),
                                              QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        break;
    default:
        break;
    }
}

QString EnviarTrabajoCrudo(const QString &Impresora, const QString &Titulo, const QByteArray &Datos)
{
    // A replacement gets the name as the caller gave it, even empty; the default printer is filled
    // in just for CUPS.
    if (ServiciosImpresoras().trabajoCrudo) return ServiciosImpresoras().trabajoCrudo(Impresora, Titulo, Datos);
    return EnviarTrabajoCups(Impresora.isEmpty() ? NombreImpresoraPorDefecto() : Impresora, Titulo, CUPS_FORMAT_RAW, Datos);
}

QString EnviarTrabajoPDF(const QString &Impresora, const QString &Titulo, const QByteArray &Documento)
{
    if (ServiciosImpresoras().trabajoPDF) return ServiciosImpresoras().trabajoPDF(Impresora, Titulo, Documento);
    return EnviarTrabajoCups(Impresora.isEmpty() ? NombreImpresoraPorDefecto() : Impresora, Titulo, CUPS_FORMAT_PDF,
                             Documento);
}
