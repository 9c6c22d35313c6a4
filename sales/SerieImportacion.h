#pragma once
// The series of a new document made by an import: the user types it at the prompt "Introduzca
// la Serie por Defecto:" (offered Propuesta, or the first series code when Propuesta is
// empty); the answer counts only as a whole number (0 when it is none), and the new number is
// asked of Numerar. A series missing from SERIE, or a number of -1, is told with "¡ No existe la
// Serie !" and answers false. Fila is the series' row "Codigo|FormaPago|ModalidadIVA".
#include <QString>

#include <functional>

namespace ventas {

bool PedirSerieImportacion(const QString &Propuesta, const std::function<int(int Serie)> &Numerar, int &Serie, int &Numero,
                           QString &Fila);

} // namespace ventas
