// TfOPROSOLI: the commands that send the request shown: its document through the document
// form (with the dialog, or printed at once), by e-mail, to the document platform, and the
// exchange text file "SOLICTD.TXT" of requests with their lines, written and read back.
#include "supplier_offers/OPROSOLI.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "supplier_offers/OPROLDSO.h"
#include "offers/Opromodu.h"
#include "supplier_offers/EnvioDocumentoEMail.h"

namespace {

// Export and import share this one name, so an import reads the file that an export wrote.
const QString kArchivoIntercambio = QStringLiteral("SOLICTD.TXT");

// The request's own number, supplier and date in the document form's six presets.
void PresetsSolicitud(TKRMTable *Solicitud)
{
    // First and last value are the same, which narrows each range to one request: number 120 gives
    // "from 120 to 120". These are shared variables, so they must be set before the document form
    // is opened.
    ListarDesdeSolicitud = ListarHastaSolicitud = Solicitud->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
    ListarDesdeProveedorSolicitud = ListarHastaProveedorSolicitud =
        Solicitud->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    ListarDesdeFechaSolicitud = ListarHastaFechaSolicitud = Solicitud->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
}

} // namespace

void TfOPROSOLI::pbImprimirClick(QObject *)
{
    PresetsSolicitud(Table1);
    // The final false opens the form with its dialog; pbImprimir2Click passes true to print at
    // once.
    TListadoDocumento::AbrirDocumento(QStringLiteral("Listado de Documento de Solicitud"), QStringLiteral("TfOPROLDSO"),
                                      QStringLiteral("fOPROLDSO"), false);
}

void TfOPROSOLI::pbImprimir2Click(QObject *)
{
    PresetsSolicitud(Table1);
    TListadoDocumento::AbrirDocumento(QStringLiteral("Listado de Documento de Solicitud"), QStringLiteral("TfOPROLDSO"),
                                      QStringLiteral("fOPROLDSO"), true);
}

void TfOPROSOLI::pbMailing_EnviarEMailClick(QObject *)
{
    // The module is checked before the record is read, so its absence is told as an unavailable
    // function instead of failing on a null pointer.
    if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor.EnviarSolicitudPorEMail"));
    EnviarSolicitudPorEMail(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
}

void TfOPROSOLI::pbEnviar_QBXClick(QObject *)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de enviar la Solicitud de Oferta actual a la plataforma TESKA NET?"),
                              QStringLiteral("NO"), respuesta);
    // Anything other than exactly "SI" counts as a refusal, and nothing is sent.
    if (respuesta != QLatin1String("SI")) return;
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.EnviarDocumentoTeskaNet"));
    MDOdette->EnviarDocumentoConProgreso(QStringLiteral("Envío de Documentos a Plataforma Teska Net"), QStringLiteral("SolcOferta"),
                                         Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
}

void TfOPROSOLI::pbExportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExportarRegistros"));
    // Header and lines travel together, and Table1 and Table2 are given in the same order as in
    // the import.
    ModuloDatos->ExportarRegistros(Table1, Table2, kArchivoIntercambio, QString());
}

void TfOPROSOLI::pbImportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ImportarRegistros"));
    // Raised before the first record is read, so that code consulting the flag can tell imported
    // records from typed ones.
    EsImportacionDatos = true;
    struct Fin
    {
        bool &importando;
        // The destructor lowers the flag on each way out, also when the import throws; an
        // assignment after the call would be skipped then and leave the form in import mode.
        ~Fin() { importando = false; }
    } fin{EsImportacionDatos};
    ModuloDatos->ImportarRegistros(Table1, Table2, kArchivoIntercambio, QString());
}
