#include "genew/rutinas/GenerutiNavegacion.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DataSet.h"

void RegistroAnterior(TDataSet *Tabla)
{
    Tabla->Prior();
    if (Tabla->Bof()) MensajeInformacionSegunSilencio(QStringLiteral("Está Vd. en el primer registro"));
}

void RegistroSiguiente(TDataSet *Tabla)
{
    Tabla->Next();
    if (Tabla->Eof()) MensajeInformacionSegunSilencio(QStringLiteral("Está Vd. en el último registro"));
}
