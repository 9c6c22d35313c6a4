// TfFACTALBA: the documents reached from the note on screen: the printed note through the
// delivery-note listing, the shipping labels, the packing list, the carrier expedition, the
// note by e-mail, the excise accompanying document (DeCA), and the notes generated from the
// customers' periodic receipts. Each hands the note to another form or service and refreshes
// what this form shows afterwards; none changes the note.
#include "sales/Factalba.h"

#include "sales/FACTEENV.h"
#include "sales/FACTEMPA.h"
#include "sales/FACTEXPT.h"
#include "sales/FACTFDCA.h"
#include "sales/FACTGREC.h"
#include "sales/Factlalb.h"
#include "sales/Factmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

void TfFACTALBA::CrearBotonesDocumentos()
{
    const auto boton = [this](const char *Nombre, int x, const char *Texto, const char *Pista, void (TfFACTALBA::*Clic)(QObject *)) {
        auto *b = new TSpeedButton(PanelHerramientas);
        b->setObjectName(QString::fromLatin1(Nombre));
        b->SetBounds(x, 3, 46, 27);
        b->SetCaption(QString::fromUtf8(Texto));
        b->SetHint(QString::fromUtf8(Pista));
        b->OnClick = [this, Clic](QObject *Sender) { (this->*Clic)(Sender); };
        return b;
    };
    pbImprimir2 = boton("pbImprimir2", 532, "Imp", "Imprimir el albarán actual directamente", &TfFACTALBA::pbImprimir2Click);
    pbImprimir_ConDialogo = boton("pbImprimir_ConDialogo", 580, "Imp...", "Imprimir el albarán actual solicitando diálogo",
                                  &TfFACTALBA::pbImprimir_ConDialogoClick);
    pbImprimir4_EtiquetasEnvio = boton("pbImprimir4_EtiquetasEnvio", 628, "Etiq", "Imprimir las etiquetas de envio del albarán actual ",
                                       &TfFACTALBA::pbImprimir4_EtiquetasEnvioClick);
    pbAccederA_ListaEmpaque = boton("pbAccederA_ListaEmpaque", 676, "Emp", "Lista de Empaque", &TfFACTALBA::pbAccederA_ListaEmpaqueClick);
    pbMailing_EnviarEMail = boton("pbMailing_EnviarEMail", 724, "Mail", "Enviar el documento en formato PDF por Correo Electrónico",
                                  &TfFACTALBA::pbMailing_EnviarEMailClick);
}

void TfFACTALBA::ImprimirAlbaranActual(bool Directamente)
{
    const int numero = NumeroAlbaran();
    if (numero == 0) return;
    // The listing takes exactly this note, of this customer and date.
    ListadoAlbaranesDesdeAlbaran = ListadoAlbaranesHastaAlbaran = numero;
    ListadoAlbaranesDesdeCliente = ListadoAlbaranesHastaCliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    ListadoAlbaranesDesdeFecha = ListadoAlbaranesHastaFecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    ImprimirDirectamente = Directamente;
    try {
        TfFACTLALB::AbrirListado();
    } catch (...) {
        ImprimirDirectamente = false;
        throw;
    }
    ImprimirDirectamente = false;
}

void TfFACTALBA::pbImprimir2Click(QObject *)
{
    ImprimirAlbaranActual(true);
}

void TfFACTALBA::pbImprimir_ConDialogoClick(QObject *)
{
    ImprimirAlbaranActual(false);
}

void TfFACTALBA::pbImprimir4_EtiquetasEnvioClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const int numero = NumeroAlbaran();
    if (numero == 0 || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfFACTEENV::TituloPrograma())) return;
    NumeroAlbaranEtiquetasEnvio = numero;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTEENV"), QStringLiteral("fFACTEENV"), QStringLiteral("Create"));
    NumeroAlbaranEtiquetasEnvio = 0;
}

void TfFACTALBA::pbAccederA_ListaEmpaqueClick(QObject *)
{
    TfFACTEMPA::AbrirListaEmpaque(NumeroAlbaran());
}

void TfFACTALBA::pbGenerar_RecibosClick(QObject *)
{
    auto dialogo = std::make_unique<TfFACTGREC>(this);
    if (dialogo->ShowModal() == TModalResult::mrOk) {
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
        // The last note made; a note that cannot be reached leaves the form where it is.
        if (dialogo->UltimoNumeroAlbaran != 0) {
            try {
                Table1->FindKey({Variant(dialogo->UltimoNumeroAlbaran)});
            } catch (const std::exception &) {
            }
        }
        dialogo->UltimoAlbaranGenerado.clear();
    }
}

void TfFACTALBA::pbTransportar_GenerarExpedicionTransporteClick(QObject *)
{
    const int numero = NumeroAlbaran();
    if (numero == 0) return;
    auto dialogo = std::make_unique<TfFACTEXPT>(this);
    dialogo->NumeroAlbaran = numero;
    dialogo->InizializaDatos();
    dialogo->ShowModal();
    dialogo.reset();
    TModuloDatos::RefrescarTabla(Table1);
}

void TfFACTALBA::pbMailing_EnviarEMailClick(QObject *)
{
    const int numero = NumeroAlbaran();
    if (numero == 0) return;
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.EnviarAlbaranPorEMail"));
    MDFacturacion->EnviarAlbaranPorEMail(numero, QString());
}

void TfFACTALBA::pbDeCAClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const int numero = NumeroAlbaran();
    if (numero == 0 || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de documentos DeCA")))
        return;
    const QString deca = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroDocumento   FROM LDECA   WHERE TipoDocumentoAux = ")
                                              + Entrecomillar(QStringLiteral("Albaran")) + QStringLiteral("    AND NumeroDocumentoAux = ")
                                              + QString::number(numero));
    if (deca.isEmpty() && !ConfirmadoSegunSilencio(QStringLiteral("El documento DeCA aún no existe para este albarán. ¿Desea generarlo ahora?")))
        return;
    auto *form = qobject_cast<TfFACTFDCA *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTFDCA"), QStringLiteral("fFACTFDCA")));
    if (!form) return;
    form->pbImportar_DocumentoAux->setVisible(false);
    if (!deca.isEmpty()) {
        if (form->Table1->Active()) form->Table1->FindKey({Variant(deca.toInt())});
    } else {
        form->AgregarDocumentoAux(numero, QStringLiteral("NuevoDeCA,Albaran"));
    }
}
