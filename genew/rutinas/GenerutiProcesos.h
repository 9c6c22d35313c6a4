#pragma once
// Processes, programs and files: waiting without freezing the windows, which program is
// running, document kinds by extension, the help file, starting companion programs, writing a
// text file and new unique identifiers.
//
// Programs are started directly, never through a shell: the command line is cut into the
// program and its arguments (double quotes group an argument). The window state the callers
// ask for has no meaning for a child program here and is not used.
#include <QString>
#include <QStringList>

// Returns after the milliseconds, letting the application handle its pending events meanwhile;
// 0 or less returns at once.
void Esperar(int milisegundos);

// True when the name, in capitals, equals or occurs inside the running executable's file name
// in capitals; a final ".EXE" that the executable lacks is ignored. False for the empty name.
bool EsProgramaEnEjecucion(const QString &programa);
// Names the running program for EsProgramaEnEjecucion in place of the executable's file name
// (a test that needs the branches of another program of the suite); empty returns to the
// executable's name.
void NombrarProgramaEnEjecucion(const QString &nombre);

// True when the text in capitals ends with an extension of the kind ("Word", "Excel",
// "PowerPoint", "Pdf", "Img", "Audio", compared exactly).
bool EsExtensionDeTipoDocumento(const QString &archivo, const QString &tipoDocumento);

// The path of the help file "KRMVEX.CHM" to open: the copy in CarpetaTemporal, made from
// CarpetaPrograma when missing, or the program folder's file when the copy fails.
QString CopiarArchivoAyuda();

// Starts the program without waiting for it. A failed start shows (unless the options contain
// "SinMensaje") "El archivo X no ha sido encontrado.", "El camino(path) del archivo X no ha
// sido encontrado.", "El archivo X no es válido o no es una aplicación Win32." or "Memoria o
// Recursos Insuficientes." in the simple message box. Never throws.
void EjecutarAplicacion(const QString &lineaComandos, const QString &opciones);

// Starts the program and waits, without time limit, until it ends: 0 when it ran, -1 when it
// could not be started. Its output goes to the program's own output.
int EjecutarProceso(const QString &lineaComandos, int estadoVentana, const QString &opciones);
int EjecutarProcesoMSDOS(const QString &lineaComandos, int estadoVentana);
// The same with the program and its arguments apart, each passed as it is.
int EjecutarProceso(const QString &programa, const QStringList &argumentos);

// Writes the text's lines (CR LF, CR or LF) in Windows-1252 with CR LF after each, replacing
// the file; true once written. Throws EStringListError when the file cannot be written.
bool GuardarTextoEnArchivo(const QString &archivo, const QString &texto);

// A new random identifier: 36 characters, upper-case hexadecimal in groups 8-4-4-4-12.
QString GenerarIdentificadorUnico();

namespace generuti {
// The legacy starter's answer for a command line: 33 when it started, else 0 (no resources),
// 2 (file not found), 3 (path not found) or 11 (not a program).
int IniciarPrograma(const QString &lineaComandos);
// The folder and the name with one separator between them; the name alone without folder.
QString UnirRuta(const QString &carpeta, const QString &nombre);
} // namespace generuti
