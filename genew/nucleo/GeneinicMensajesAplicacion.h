#pragma once
// How the kernel starts the suite's internal messaging program: the program's file, the
// arguments it is given, and the starter (by default the platform's detached start, without a
// shell; tests and unattended runs replace it).
#include <QString>
#include <QStringList>

#include <functional>

namespace geneinic {

// The messaging program in CarpetaPrograma ("LUDROMA.EXE", or the same name without ".EXE"
// or in lower case where the platform's programs carry no extension); empty when none exists.
QString ProgramaMensajeriaInterna();

// The user code, the password in its scrambled form ("Indefinida" without one) and the words
// of the parameters.
QStringList ArgumentosMensajeriaInterna(const QString &Parametros);

using TIniciarPrograma = std::function<bool(const QString &programa, const QStringList &argumentos)>;
TIniciarPrograma &IniciarProgramaDesacoplado();

} // namespace geneinic
