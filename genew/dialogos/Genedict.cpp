#include "genew/dialogos/Genedict.h"

#include "genew/dialogos/Genemdia.h"
#include "genew/rutinas/GenerutiParametros.h"

#include <memory>

QString GrabarAudio(const QString &Parametros)
{
    QString resultado;
    auto grabadora = std::make_unique<TfGENEMDIA>(nullptr);
    fGENEMDIA = grabadora.get();
    grabadora->Opciones = ObtenerValorParametro(QStringLiteral("Opciones"), Parametros);
    if (grabadora->ShowModal() == TModalResult::mrOk) resultado = grabadora->Resultado;
    return resultado;
}
