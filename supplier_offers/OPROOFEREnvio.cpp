// TfOPROOFER: the offer shown through its document form (with the dialog, or printed at once)
// and by e-mail.
#include "supplier_offers/OPROOFER.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/Field.h"
#include "supplier_offers/OPROLDOF.h"
#include "offers/Opromodu.h"
#include "supplier_offers/EnvioDocumentoEMail.h"

namespace {

// The offer's own number, supplier and date in the document form's six presets, and the
// form opened with the dialog or for a direct print.
void ImprimirOferta(TKRMTable *Oferta, bool Directamente)
{
    ListarDesdeOferta = ListarHastaOferta = Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
    ListarDesdeProveedorOferta = ListarHastaProveedorOferta = Oferta->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    ListarDesdeFechaOferta = ListarHastaFechaOferta = Oferta->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    TListadoDocumento::AbrirDocumento(QStringLiteral("Listado de Documento de Oferta"), QStringLiteral("TfOPROLDOF"),
                                      QStringLiteral("fOPROLDOF"), Directamente);
}

} // namespace

void TfOPROOFER::pbImprimir2Click(QObject *)
{
    ImprimirOferta(Table1, true);
}

void TfOPROOFER::pbImprimir_ConDialogoClick(QObject *)
{
    ImprimirOferta(Table1, false);
}

void TfOPROOFER::pbMailing_EnviarEMailClick(QObject *)
{
    if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor.EnviarOfertaPorEMail"));
    EnviarOfertaPorEMail(Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger());
}
