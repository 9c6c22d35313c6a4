// The kernel's option pickers and editors: the option picker (SeleccionOpciones), the text
// editor (EditarTexto), the list exchanger (IntercambiarListas) and the search-and-pick dialog
// (BuscarYSeleccionarOpcion), each on screen through its dialog entry point.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicDialogos.h"

QString TfGENEINIC::SeleccionOpciones(const QString &Parametros, const QString &Datos)
{
    return geneinic::Dialogo(DialogosNucleo().seleccionOpciones, "TfGENESELE")(*this, Parametros, Datos);
}

QString TfGENEINIC::EditarTexto(const QString &Parametros, const QString &Texto)
{
    return geneinic::Dialogo(DialogosNucleo().editarTexto, "TfGENETEXT")(*this, Parametros, Texto);
}

QString TfGENEINIC::IntercambiarListas(const QString &Parametros, QString &ListaA,
                                       QString &ListaB)
{
    return geneinic::Dialogo(DialogosNucleo().intercambiarListas, "TfGENEXLIS")(*this, Parametros, ListaA, ListaB);
}

QString TfGENEINIC::BuscarYSeleccionarOpcion(const QString &Parametros, const QString &Lista)
{
    return geneinic::Dialogo(DialogosNucleo().buscarYSeleccionarOpcion, "TfGENEBOPC")(*this, Parametros, Lista);
}

int TfGENEINIC::DesplazamientoMenuLateral()
{
    return ModalidadInterfazOperativa == QLatin1String("Lateral") ? ScaleValue(100) : 0;
}
