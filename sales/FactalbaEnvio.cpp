// TfFACTALBA: the note on screen sent to the document-exchange platform from its own button in
// the tool bar.
#include "sales/Factalba.h"

#include "edi/ODETMODU.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

void TfFACTALBA::CrearBotonEnvioPlataforma()
{
    pbEnviar_QBX = new TSpeedButton(PanelHerramientas);
    pbEnviar_QBX->setObjectName(QStringLiteral("pbEnviar_QBX"));
    pbEnviar_QBX->SetBounds(244, 3, 46, 27);
    pbEnviar_QBX->SetCaption(QStringLiteral("QBX"));
    pbEnviar_QBX->SetHint(QStringLiteral("Enviar el Albarán a la plataforma TESKA NET"));
    pbEnviar_QBX->OnClick = [this](QObject *Sender) { pbEnviar_QBXClick(Sender); };
}

void TfFACTALBA::pbEnviar_QBXClick(QObject *)
{
    // Only a note that exists can be sent.
    const int numero = NumeroAlbaran();
    if (numero == 0) return;
    if (!ConfirmadoSegunSilencio(QStringLiteral("¿Está seguro de enviar el albarán actual a la plataforma TESKA NET?"))) return;
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.EnviarDocumentoTeskaNet"));
    MDOdette->EnviarDocumentoConProgreso(QStringLiteral("Envío de Documentos a Plataforma Teska Net"), QStringLiteral("Albaran"), numero);
}
