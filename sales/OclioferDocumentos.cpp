// TfOCLIOFER: the offer's documents and the commands around it: printing and e-mail, the Word
// document, the revision history, the offers text file, the offer's margins, and the commands
// of the later stages of an offer (the denial, OclioferLanzamiento.cpp; the spreadsheet,
// OclioferExcel.cpp; the document platform; the route documents, not part of the program yet).
#include "sales/Ocliofer.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/SpeedButton.h"
#include "sales/BanderaVenta.h"
#include "sales/OCLILDOF.h"
#include "sales/OCLIMAUX.h"
#include "sales/Oclimodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QPointer>

namespace {

// Answers the buttons of the offer form that deal with documents, either on the spot or by handing
// the current record to the data modules. Each handler reads its keys from Table1, the header, or
// Table2, the lines, at the moment of the click, so the form must be standing on the wanted offer.
// Printing and margins prepare shared variables first and open the other form afterwards.
// CrearComandosDocumentos must run once the buttons exist, because it attaches the commands that
// have no handler of their own here. The constant below is the one file name used by both export
// and import.
const QString kFichero = QStringLiteral("OFERTAS.TXT");

} // namespace

// Narrows the listing to the offer on screen by giving the lower and upper limit of each range the
// same value: on offer 1200 the range runs from 1200 to 1200. The limits travel in
// SeleccionListadoOferta, not as arguments, so they have to be set before the listing is opened.
void TfOCLIOFER::pbImprimirClick(QObject *)
{
    TSeleccionListadoOferta &s = SeleccionListadoOferta;
    s.DesdeOferta = s.HastaOferta = EnteroCampo(Table1, QStringLiteral("NumeroOferta"));
    s.DesdeCliente = s.HastaCliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    s.DesdeAgente = s.HastaAgente = EnteroCampo(Table1, QStringLiteral("CodigoAgente"));
    s.DesdeResponsableCuenta = s.HastaResponsableCuenta = EnteroCampo(Table1, QStringLiteral("CodigoResponsableCuenta"));
    s.DesdeFechaOferta = s.HastaFechaOferta = Table1->FieldByName(QStringLiteral("FechaOferta"))->AsDateTime();
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    // Permission goes by the listing's title, while the call further down goes by class and object
    // name; the two strings must be kept in step by hand.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Documento de Oferta"))) {
        // Presets left for a listing that does not open would be taken by the next opening.
        s.DesdeOferta = s.HastaOferta = 0;
        return;
    }
    ModuloDatos->LlamarPrograma(QStringLiteral("TfOCLILDOF"), QStringLiteral("fOCLILDOF"), QStringLiteral("Create"));
}

void TfOCLIOFER::pbMailing_EnviarEMailClick(QObject *)
{
    if (!MDOfertas) throw ENoDisponible(QStringLiteral("TMDOfertas.EnviarOfertaPorEMail"));
    MDOfertas->EnviarOfertaPorEMail(EnteroCampo(Table1, QStringLiteral("NumeroOferta")), QString());
}

// Works on the margin lines kept in MARGNAUX under the offer number as text. An offer without a
// margin code has nothing to show, and the command ends quietly.
void TfOCLIOFER::pbAccederA_MargenesClick(QObject *)
{
    const QString codigo = TextoCampo(Table1, QStringLiteral("CodigoMargen")).trimmed();
    if (codigo.isEmpty()) return;
    const int oferta = EnteroCampo(Table1, QStringLiteral("NumeroOferta"));
    const QString documento = almacen::Literal(QString::number(oferta));
    // An offer without margin lines may take those of its margin table first.
    if (almacen::PrimerValor(QStringLiteral("SELECT MAX(NumeroDocumento) FROM MARGNAUX  WHERE NumeroDocumento = ") + documento)
            .trimmed()
            .isEmpty()) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿Desea actualizar los márgenes de la ruta auxiliar?"), QStringLiteral("NO"),
                                  respuesta);
        // Loading comes before the figures are gathered, so lines added here already count in the
        // sum of MARGNAUX below.
        if (respuesta == QLatin1String("SI")) CargarMargenesRutaAuxiliar(codigo, QString::number(oferta));
    }
    // The offer's figures as the header shows them now.
    Table1CalcFields();
    MargenNumeroOferta = oferta;
    MargenCodigoMargen = codigo;
    MargenDescripcion = almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM MARGEN WHERE CodigoMargen = ")
                                             + almacen::Literal(codigo));
    // Table1CalcFields has just been run, so the positions of TotalesOferta hold current figures;
    // value() yields zero for a position that is not filled. The total also takes in the margin
    // results: a total of 1000 with margin lines adding up to 150 is handed over as 1150.
    MargenSubtotal = TotalesOferta.value(4);
    MargenBaseImponible = TotalesOferta.value(5);
    MargenImpuestos = TotalesOferta.value(6);
    MargenTotalOferta = TotalesOferta.value(7)
                        + almacen::PrimerNumero(QStringLiteral("SELECT SUM(Resultado) FROM MARGNAUX  WHERE NumeroDocumento = ")
                                                + documento);
    // The form is created only after the Margen variables are filled. QPointer turns null if the
    // form destroys itself on closing, and the delete then does nothing instead of freeing it
    // twice.
    QPointer<TfOCLIMAUX> margenes = new TfOCLIMAUX();
    margenes->ShowModal();
    delete margenes.data();
    // The margins may have changed while the form was open, so the header is read again.
    RefrescarCabecera();
}

// Removes the stored document alone: the three conditions pick the object DocumentoWord of this
// one offer in BLOBTAB, and the offer's own record is not touched. Any answer other than SI leaves
// everything as it was.
void TfOCLIOFER::pbBorrar_DocumentoWordClick(QObject *)
{
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea eliminar el documento adjunto definitivamente?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    almacen::Ejecutar(QStringLiteral("DELETE FROM BLOBTAB   WHERE NombreTabla = ") + almacen::Literal(QStringLiteral("OFERTA"))
                      + QStringLiteral("  AND ClaveTabla = ") + almacen::Literal(TextoCampo(Table1, QStringLiteral("NumeroOferta")))
                      + QStringLiteral("  AND IdObjeto = ") + almacen::Literal(QStringLiteral("DocumentoWord")));
}

// The commands wired here (Ocliofer.cpp binds the rest).
static void EnlazarComandosDocumentos(TfOCLIOFER *f)
{
    // The data modules are tested inside each handler, at the click, and not while wiring. The
    // form can therefore be built without them, and a missing one raises ENoDisponible with the
    // name of the service.
    f->pbWord_RevisarDocumento->OnClick = [f](QObject *) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CreacionRevisionDocumentoWord"));
        ModuloDatos->CreacionRevisionDocumentoWord(f->Table1, f->Table2);
    };
    f->pbVer_HistorialRevisionesOferta->OnClick = [f](QObject *) {
        if (!MDOfertas) throw ENoDisponible(QStringLiteral("TMDOfertas.VerHistorialRevisionesOferta"));
        MDOfertas->VerHistorialRevisionesOferta(EnteroCampo(f->Table1, QStringLiteral("NumeroOferta")), QStringLiteral("Tag1"));
    };
    f->pbExportar->OnClick = [f](QObject *) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExportarRegistros"));
        ModuloDatos->ExportarRegistros(f->Table1, f->Table2, kFichero, QString());
    };
    f->pbImportar->OnClick = [f](QObject *) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ImportarRegistros"));
        {
            // The flag is held for this inner block only, so the code that runs during the import
            // can tell it from typing; the two refreshes come after the block.
            ventas::Bandera importando(f->EsImportacionDatos);
            ModuloDatos->ImportarRegistros(f->Table1, f->Table2, kFichero, QString());
        }
        // The import may have added or changed records, so header and lines are both reloaded, the
        // header first.
        TModuloDatos::RefrescarTabla(f->Table1);
        TModuloDatos::RefrescarTabla(f->Table2);
    };
    f->pbMaximizar->OnClick = [f](QObject *) {
        // The button's checked state chooses the layout, so pressing it again returns to the
        // scaled size. Without the main form nothing happens.
        if (fGENEINIC)
            fGENEINIC->SetFormDimensionStd(f, f->pbMaximizar->isChecked() ? QStringLiteral("Fit") : QStringLiteral("AutoScaled"));
    };
    // The breakdowns of the current line's article on the page "Stocks".
    const auto stock = [f](const char *nombre, void (TMDAlmacen::*ver)(const QString &), const char *servicio) {
        // Buttons are found by object name, and one that is absent is skipped without notice; a
        // renamed button would lose its command. The lambda keeps the pointer servicio, which is
        // valid because the callers pass string literals, and reads the article from Table2 at
        // each click.
        if (auto *b = f->findChild<TSpeedButton *>(QString::fromLatin1(nombre)))
            b->OnClick = [f, ver, servicio](QObject *) {
                if (!MDAlmacen) throw ENoDisponible(QString::fromLatin1(servicio));
                (MDAlmacen->*ver)(TextoCampo(f->Table2, QStringLiteral("CodigoArticulo")));
            };
    };
    stock("pbVer_DesglosePendienteEnviar", &TMDAlmacen::VerDetalleCantidadPendienteEnviar,
          "TMDAlmacen.VerDetalleCantidadPendienteEnviar");
    stock("pbVer_DetallePendienteRecibir", &TMDAlmacen::VerDetalleCantidadPendienteRecibir,
          "TMDAlmacen.VerDetalleCantidadPendienteRecibir");
    stock("pbVer_PendienteFabricar", &TMDAlmacen::VerDetalleCantidadPendienteFabricar,
          "TMDAlmacen.VerDetalleCantidadPendienteFabricar");
    // The later stages of an offer.
    f->pbRechazar_DenegarLineas->SetHint(QStringLiteral("Denegar las líneas solicitadas y ofertadas de la oferta"));
    // These handlers only forward to methods of the form, so the work of each stage can be changed
    // without touching the wiring.
    f->pbRechazar_DenegarLineas->OnClick = [f](QObject *s) { f->pbRechazar_DenegarLineasClick(s); };
    f->pbEnviar_QBX->OnClick = [f](QObject *s) { f->pbEnviar_QBXClick(s); };
    f->pbExcel_Exportar->OnClick = [f](QObject *Sender) { f->pbExcel_ExportarClick(Sender); };
    f->pbImprimir2_DocumentosRutasAuxiliares->OnClick = [f](QObject *s) { f->pbImprimir2_DocumentosRutasAuxiliaresClick(s); };
    f->pbExportar2_RutaAuxiliar->OnClick = [f](QObject *s) { f->pbExportar2_RutaAuxiliarClick(s); };
    f->pbImprimir3->OnClick = [f](QObject *s) { f->pbImprimir3Click(s); };
}

void TfOCLIOFER::CrearComandosDocumentos()
{
    EnlazarComandosDocumentos(this);
}

// Route documents are keyed by offer and line joined with a slash. The answer decides between a
// span covering the whole offer and the single line on which Table2 stands.
void TfOCLIOFER::pbImprimir2_DocumentosRutasAuxiliaresClick(QObject *)
{
    const QString oferta = QString::number(EnteroCampo(Table1, QStringLiteral("NumeroOferta")));
    QString desde, hasta;
    if (ConfirmadoSegunSilencio(QStringLiteral("¿Desea emitir las Rutas Auxiliares de Documento de toda la oferta actual?"))) {
        desde = oferta + QStringLiteral("/0");
        hasta = oferta + QStringLiteral("/9999");
    } else {
        desde = hasta = oferta + u'/' + QString::number(EnteroCampo(Table2, QStringLiteral("Linea")));
    }
    // The other two pairs run from an empty text to a row of z, which leaves those ranges open, so
    // only the document limits select.
    ListarRutasAuxiliares({desde, hasta, QString(), QString(30, u'z'), QString(), QString(10, u'z')});
}
