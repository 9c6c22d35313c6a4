// TFormularioDocumentoVenta: the values a series gives a new sales header and the check of a
// typed number.
#include "sales/FormularioDocumentoVenta.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"

void TFormularioDocumentoVenta::OlvidarValoresSerie()
{
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
}

void TFormularioDocumentoVenta::ValoresSerie(const QString &FilaSerie)
{
    bool esNumero = false;
    const int forma = ObtenerElemento(1, FilaSerie, QStringLiteral("|")).trimmed().toInt(&esNumero);
    FormaPagoSerie = esNumero ? forma : 0;
    ModalidadIVASerie = ObtenerElemento(2, FilaSerie, QStringLiteral("|")).trimmed();
}

bool TFormularioDocumentoVenta::ValidarClave(TField *Numero)
{
    // The number typed (already checked as a whole number in range) is the one checked.
    const int tecleado = CampoClave->text().trimmed().toInt();
    if (Numero->AsInteger() != tecleado) Numero->SetAsInteger(tecleado);
    return ValidacionDatosOK(CampoClave);
}
