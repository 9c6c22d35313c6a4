// TfOCLIOFER: copy and paste of the operations and components of one auxiliary route into
// another through the pop-up menu of the route panel.
#include "sales/Ocliofer.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfOCLIOFER::CopiarOperacionesyComponentes1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.CopiarOperacionesyComponentes"));
}

void TfOCLIOFER::PegarOperacionesyComponentes1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.PegarOperacionesyComponentes"));
}

void TfOCLIOFER::PegarOperaciones1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.PegarOperaciones"));
}

void TfOCLIOFER::PegarComponentes1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.PegarComponentes"));
}

void TfOCLIOFER::PopupMenuAux1Popup(QObject *) {}

void TfOCLIOFER::PegarOperacionesRutaAuxiliar()
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.PegarOperacionesRutaAuxiliar"));
}

void TfOCLIOFER::PegarComponentesRutaAuxiliar()
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.PegarComponentesRutaAuxiliar"));
}
