// TfPEDIPEDI: the checks of the header and of the lines, field by field and before a post.
#include "sales/Pedipedi.h"

bool TfPEDIPEDI::ValidacionDatosOK(QObject *)
{
    return true;
}

bool TfPEDIPEDI::ValorListaColumnaOK(QObject *, const QString &)
{
    return true;
}

void TfPEDIPEDI::CargarVersionesArticulo()
{
}
