#pragma once
// The workstation's printers through Qt's print support (CUPS on Linux) and the program's
// current printer, the one print jobs go to unless a job names another. The print dialog
// chooses the current printer and keeps the user's settings in its device (Printer()).
//
// Where jobs really go can be replaced (ServiciosImpresoras): unattended runs and tests list
// printers of their own and take each job's device, for instance a PDF file per job.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

// The installed printers' names, read again on each call.
QStringList NombresImpresoras();
// The workstation's default printer; empty when there is none.
QString NombreImpresoraPorDefecto();

// The current printer's name (the default printer until another one is chosen).
QString NombreImpresoraActual();
// The installed printer of exactly that name becomes the current one; false, and the current
// printer unchanged, when no installed printer has that name.
bool SeleccionarImpresora(const QString &Nombre);
// The default printer becomes the current one.
void SeleccionarImpresoraPorDefecto();

// The current printer's device, with the settings the print dialog chose.
QPrinter *Printer();

// The device of a new print job on the current printer. A job begins when a painter begins
// on the device and ends when the painter ends; the device is not the caller's to free.
QPrinter *DispositivoTrabajoImpresion();

// Paper codes of a printer's device mode: A4, A5 and a size of the user's.
inline constexpr int kPapelA4 = 9;
inline constexpr int kPapelA5 = 11;
inline constexpr int kPapelUsuario = 256;
// Sets a device's paper: A4, A5, or for kPapelUsuario a width and length in tenths of a
// millimetre. Any other code leaves the paper as it is.
void AsignarPapelImpresora(QPrinter &Dispositivo, int Codigo, int AnchoDecimasMm = 0, int LargoDecimasMm = 0);

// Sends bytes to the named printer (empty: the default one) as a raw job, which the printer
// receives unchanged (character printers, their control codes). The error text, empty when
// the job was accepted.
QString EnviarTrabajoCrudo(const QString &Impresora, const QString &Titulo, const QByteArray &Datos);

// Sends a PDF document to the named printer (empty: the default one) as one job; the print
// system converts it for the printer, so the document's text stays text where the printer
// keeps it (a PDF printer). The error text, empty when the job was accepted.
QString EnviarTrabajoPDF(const QString &Impresora, const QString &Titulo, const QByteArray &Documento);

// Replacements of the platform's printers; each unset member uses the platform.
struct TServiciosImpresoras
{
    std::function<QStringList()> nombres;
    std::function<QString()> porDefecto;
    // The device of a job for the named printer; the device stays the supplier's.
    std::function<QPrinter *(const QString &Impresora)> dispositivoTrabajo;
    // A raw job for the named printer: the error text, empty on success.
    std::function<QString(const QString &Impresora, const QString &Titulo, const QByteArray &Datos)> trabajoCrudo;
    // A PDF job for the named printer: the error text, empty on success.
    std::function<QString(const QString &Impresora, const QString &Titulo, const QByteArray &Documento)> trabajoPDF;
};
TServiciosImpresoras &ServiciosImpresoras();
