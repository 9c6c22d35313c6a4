// The electronic documentation of one record: the documentation form, opened (or brought
// forward) as the MDI child "fGENEDOCE" for users with the right to the program. The form is
// reached by its published members: NombreTabla and ClaveTabla are its properties and
// MostrarListaDocumentos loads the record.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"

#include "genew/modulo/Genemodu.h"

#include <QWidget>

void TfGENEINIC::TratamientoDocumentacionElectronica(const QString &NombreTabla, const QString &ClaveTabla)
{
    const auto &autorizado =
        geneinic::Servicio(ServiciosModuloDatos().accesoProgramaAutorizado, "AccesoProgramaAutorizado");
    if (!autorizado(QString::number(CodigoUsuarioActual), QStringLiteral("Documentación Electrónica"), QString()))
        return;
    QWidget *form = geneinic::Servicio(ServiciosModuloDatos().llamarPrograma, "LlamarPrograma")(
        QStringLiteral("TfGENEDOCE"), QStringLiteral("fGENEDOCE"), QString());
    if (!form) return;
    form->setProperty("NombreTabla", TModuloDatos::NombreTablaOriginal(NombreTabla));
    form->setProperty("ClaveTabla", ClaveTabla);
    QMetaObject::invokeMethod(form, "MostrarListaDocumentos");
}
