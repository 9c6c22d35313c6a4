#pragma once
// TMDPresenciaExt: the extension data module of the attendance area: one hook per extensible
// operation of TMDPresencia. Each extensible operation asks TMDPresencia::MetodoExtImplementado
// with its own name first; when its name is listed in presencia::MetodosExtImplementados it
// calls the hook of the same name here with its own arguments. No hook is implemented in this
// system: the list is empty and every hook does nothing. The main window creates the module
// after TMDPresencia.
#include "genew/datos/ModuloDatosBase.h"

#include <QString>

namespace presencia {
// The implemented hooks, each as ":" + name + ":".
extern QString MetodosExtImplementados;
} // namespace presencia

class TMDPresenciaExt : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDPresenciaExt(QObject *Owner = nullptr);
    ~TMDPresenciaExt() override;

    // Creation: the kernel's standard set-up and nothing else.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // ---- Hooks: nothing done.
    void TraspasarMarcajeAProduccion(int NumeroMarcajeInicio, int NumeroMarcajeFinal, const QString &Parametros);
};

extern TMDPresenciaExt *MDPresenciaExt;
