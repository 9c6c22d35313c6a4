// The form classes the program creates by class name: those other units open (an article, a
// supplier, a purchase order …) and those the menu opens. A class is registered here once its
// unit is part of the program; until then the menu items that open it stay disabled.
#include "supplier_offers/OPROMENU.h"

#include "accounting/Contiana.h"
#include "edi/ODETCFGM.h"
#include "edi/ODETCFTP.h"
#include "edi/ODETDELI.h"
#include "edi/ODETEDES.h"
#include "edi/ODETEORS.h"
#include "edi/ODETIMPE.h"
#include "edi/ODETLALB.h"
#include "edi/ODETLAVI.h"
#include "edi/ODETLDCP.h"
#include "edi/ODETLDEL.h"
#include "edi/ODETLETI.h"
#include "genew/dialogos/Ccomdire.h"
#include "genew/dialogos/Efecenti.h"
#include "genew/dialogos/Factmone.h"
#include "genew/dialogos/Factpago.h"
#include "genew/dialogos/Geneacer.h"
#include "genew/dialogos/Facttran.h"
#include "genew/dialogos/Genebirr.h"
#include "genew/dialogos/Genegana.h"
#include "genew/dialogos/Geneexpr.h"
#include "genew/dialogos/Genepara.h"
#include "genew/dialogos/Geneimpr.h"
#include "genew/dialogos/Genemtex.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/dialogos/Genecinf.h"
#include "genew/dialogos/Genecsql.h"
#include "genew/dialogos/Genecusr.h"
#include "genew/dialogos/Geneusql.h"
#include "genew/dialogos/Geneuinf.h"
#include "personnel/Nomilnom.h"
#include "production/CALICINC.h"
#include "production/CALIGAMA.h"
#include "production/CALIINSP.h"
#include "production/CALILDNC.h"
#include "production/CALILCER.h"
#include "production/CALILETI.h"
#include "production/CALILGAM.h"
#include "production/CALILINS.h"
#include "production/CALINCON.h"
#include "production/PRODCDIS.h"
#include "production/PRODLDRA.h"
#include "production/PRODOFAR.h"
#include "production/FABRORDP.h"
#include "production/PRODEOPA.h"
#include "production/PRODLDOF.h"
#include "production/Prodldhr.h"
#include "production/PRODRUTA.h"
#include "production/PRODORDA.h"
#include "personnel/NOMIMAFI.h"
#include "personnel/PRESOPER.h"
#include "personnel/RRHHCAOP.h"
#include "purchasing/CCOMCFAC.h"
#include "purchasing/CCOMCPED.h"
#include "purchasing/CCOMCREC.h"
#include "purchasing/Ccombirr.h"
#include "purchasing/Ccomdped.h"
#include "purchasing/CCOMEPRA.h"
#include "sales/PEDIDPED.h"
#include "sales/FACTEMPA.h"
#include "sales/Factleen.h"
#include "sales/FACTEENV.h"
#include "sales/FACTEXPT.h"
#include "sales/FACTGREC.h"
#include "sales/FACTLETQ.h"
#include "sales/FACTLPAQ.h"
#include "sales/FACTFDCA.h"
#include "sales/Factecla.h"
#include "sales/Factiped.h"
#include "sales/PEDILCNF.h"
#include "purchasing/Ccomcepa.h"
#include "purchasing/Ccomiped.h"
#include "purchasing/CCOMLDOC.h"
#include "purchasing/CCommodu.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/DateTime.h"
#include <QCoreApplication>
#include "purchasing/CCOMLDRE.h"
#include "purchasing/CCOMLDH1.h"
#include "purchasing/CCOMLDH2.h"
#include "purchasing/CCOMLDSO.h"
#include "purchasing/CCOMLETI.h"
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMHFAC.h"
#include "purchasing/CCOMLFAC.h"
#include "purchasing/CCOMVENC.h"
#include "purchasing/Ccompara.h"
#include "purchasing/Ccompedi.h"
#include "purchasing/Ccomprov.h"
#include "sales/OCLIDOFE.h"
#include "sales/OCLILDOF.h"
#include "sales/Factlfac.h"
#include "sales/Factalba.h"
#include "sales/Factdalb.h"
#include "sales/Factlalb.h"
#include "sales/OCLIMAUX.h"
#include "sales/Ocliofer.h"
#include "sales/PEDICOMP.h"
#include "sales/Pediiofe.h"
#include "sales/Pedipedi.h"
#include "sales/oclicofe.h"
#include "supplier_offers/OPROCCOM.h"
#include "supplier_offers/OPROCOFE.h"
#include "supplier_offers/OPROCSOL.h"
#include "supplier_offers/OPRODOFE.h"
#include "supplier_offers/OPROLDOF.h"
#include "supplier_offers/OPROLANA.h"
#include "supplier_offers/OPROLDSO.h"
#include "supplier_offers/OPROLOFE.h"
#include "supplier_offers/OPROLSOL.h"
#include "supplier_offers/OPROOFER.h"
#include "supplier_offers/OPROPARA.h"
#include "supplier_offers/OPROSOLI.h"
#include "warehouse/ALMALDMO.h"
#include "warehouse/ALMALFAR.h"
#include "warehouse/Almaarti.h"
#include "warehouse/Almacexi.h"
#include "warehouse/Almamovi.h"
#include "warehouse/Almasart.h"
#include "warehouse/Prodvsup.h"
#include "warehouse/PRODOEXP.h"
#include "warehouse/PRODOIMP.h"

void TfOPROMENU::RegistrarClasesFormulario()
{
    // Opened by other units by class name, in this order: TfALMAARTI, TfALMAMOVI, TfCCOMPEDI,
    // TfCCOMPROV, TfFACTMONE, TfFACTPAGO, TfFACTTRAN, TfOCLIOFER and TfPEDIPEDI. Of those, the
    // article master, the movement entry, the purchase-order entry, the supplier master, the
    // customer-offer entry and the customer-order entry are part of the program.
    //
    // Opened by the menu: the programs of the supplier offers (TfOPROPARA, TfOPROSOLI,
    // TfOPROLDSO, TfOPROCSOL, TfOPROOFER, TfOPROLDOF, TfOPROCOFE, TfOPRODOFE, TfOPROCCOM,
    // TfOPROLSOL, TfOPROLOFE, TfOPROLANA), the general ones (TfGENECSQL, TfGENEPARA,
    // TfGENEMTEX, TfGENEGANA, TfGENEBIRR, TfGENECUSR, TfGENEACER) and those of the other areas
    // (TfCCOMPARA, TfCCOMDIRE, TfCCOMEPRA, TfCCOMCEPA, TfCCOMBIRR, TfPRESOPER, TfEFECENTI).
    // Of those, the three parameters forms, the request and offer entries with their documents,
    // the consultations of requests, offers and offer lines, the comparative analysis, the
    // three listings, the supplier master, the purchase-order entry, the supplier-article
    // agreements and their pivot editor, the masters of "Tablas" registered below, the SQL
    // console, the personal configuration, the two irregularity searches, the operator master and the about box
    // are part of the program; the others are not yet.
    RegistrarClaseFormulario<TfCCOMPEDI>(QStringLiteral("TfCCOMPEDI"));
    // The analytic distribution of an accounting item, shown modally by the analytic posting
    // (no menu item opens it).
    RegistrarClaseFormulario<TfCONTIANA>(QStringLiteral("TfCONTIANA"));
    // The customer-offer entry, opened by the offer queries and the offer lines' agreements.
    RegistrarClaseFormulario<TfOCLIOFER>(QStringLiteral("TfOCLIOFER"));
    // The customer-order entry, opened by class name (no menu item opens it).
    RegistrarClaseFormulario<TfPEDIPEDI>(QStringLiteral("TfPEDIPEDI"));
    // The customers' EDI messages, opened by class by the EDI mailbox and its callers (no
    // menu item of this program opens them).
    RegistrarClaseFormulario<TfODETDELI>(QStringLiteral("TfODETDELI"));
    RegistrarClaseFormulario<TfODETCFGM>(QStringLiteral("TfODETCFGM"));
    RegistrarClaseFormulario<TfODETLDEL>(QStringLiteral("TfODETLDEL"));
    RegistrarClaseFormulario<TfODETLAVI>(QStringLiteral("TfODETLAVI"));
    RegistrarClaseFormulario<TfODETLALB>(QStringLiteral("TfODETLALB"));
    // The import of a message file, the customers' FTP mailbox and the dispatch and order-response
    // exports, opened by class by the order entry, the packing list and the mailbox itself.
    RegistrarClaseFormulario<TfODETIMPE>(QStringLiteral("TfODETIMPE"));
    RegistrarClaseFormulario<TfODETCFTP>(QStringLiteral("TfODETCFTP"));
    RegistrarClaseFormulario<TfODETEDES>(QStringLiteral("TfODETEDES"));
    RegistrarClaseFormulario<TfODETEORS>(QStringLiteral("TfODETEORS"));
    RegistrarClaseFormulario<TfODETLDCP>(QStringLiteral("TfODETLDCP"));
    // The Odette label listing, opened by class by the packing list's Odette label run.
    RegistrarClaseFormulario<TfODETLETI>(QStringLiteral("TfODETLETI"));
    // The delivery-note entry, opened by class name by the delivery-note lines query.
    RegistrarClaseFormulario<TfFACTALBA>(QStringLiteral("TfFACTALBA"));
    // The packing list of a delivery note, opened by class by the delivery-note entry.
    RegistrarClaseFormulario<TfFACTEMPA>(QStringLiteral("TfFACTEMPA"));
    // The shipping labels of a range of notes, opened by class by the shipping-labels dialog and
    // the carrier expedition.
    RegistrarClaseFormulario<TfFACTLEEN>(QStringLiteral("TfFACTLEEN"));
    // The packing-list listing and its shipping labels, opened by class by the packing-list entry.
    RegistrarClaseFormulario<TfFACTLPAQ>(QStringLiteral("TfFACTLPAQ"));
    RegistrarClaseFormulario<TfFACTLETQ>(QStringLiteral("TfFACTLETQ"));
    RegistrarClaseFormulario<TfFACTEXPT>(QStringLiteral("TfFACTEXPT"));
    RegistrarClaseFormulario<TfFACTEENV>(QStringLiteral("TfFACTEENV"));
    RegistrarClaseFormulario<TfFACTGREC>(QStringLiteral("TfFACTGREC"));
    // The delivery-note lines query, opened by the article master on one article.
    RegistrarClaseFormulario<TfFACTDALB>(QStringLiteral("TfFACTDALB"));
    // The DeCA entry, opened by the purchase-order entry's DeCA command.
    RegistrarClaseFormulario<TfFACTFDCA>(QStringLiteral("TfFACTFDCA"));
    // The variable structure of an order line, opened modally by the order entry.
    RegistrarClaseFormulario<TfPEDICOMP>(QStringLiteral("TfPEDICOMP"));
    // The offer-line picker, opened modally by the order entry's offer incorporation.
    RegistrarClaseFormulario<TfPEDIIOFE>(QStringLiteral("TfPEDIIOFE"));
    // The order confirmation, opened by the order entry's print buttons and the order e-mail.
    RegistrarClaseFormulario<TfPEDILCNF>(QStringLiteral("TfPEDILCNF"));
    // The documents of manufacturing orders, opened after a launch by the launch dialog and the
    // customer-offer entry.
    RegistrarClaseFormulario<TfPRODLDOF>(QStringLiteral("TfPRODLDOF"));
    // The payslip listing, opened by the payroll module's e-mailing of a payslip; no menu item
    // of this program opens it.
    RegistrarClaseFormulario<TfNOMILNOM>(QStringLiteral("TfNOMILNOM"));
    // The route sheets, opened by the routes master preset to the route on screen.
    RegistrarClaseFormulario<TfPRODLDHR>(QStringLiteral("TfPRODLDHR"));
    // The routes master, opened by the offer's route export and the explosion tree.
    RegistrarClaseFormulario<TfPRODRUTA>(QStringLiteral("TfPRODRUTA"));
    // The inspection reports listing, opened by the purchase-order and goods-receipt entries
    // and the launch dialog with their documents preset.
    RegistrarClaseFormulario<TfCALILINS>(QStringLiteral("TfCALILINS"));
    // The non-conformity reports listing, opened by the report entry on the report on screen.
    RegistrarClaseFormulario<TfCALILDNC>(QStringLiteral("TfCALILDNC"));
    // The non-conformity report entry, opened by the inspection entry and by the
    // non-conformity query on the report of its row.
    RegistrarClaseFormulario<TfCALINCON>(QStringLiteral("TfCALINCON"));
    // The non-conformity query, opened by the inspection entry on the reports of an article.
    RegistrarClaseFormulario<TfCALICINC>(QStringLiteral("TfCALICINC"));
    // The control plans listing, opened by the control plans master on its plan.
    RegistrarClaseFormulario<TfCALILGAM>(QStringLiteral("TfCALILGAM"));
    // The control plans master, opened by the inspection entry on the plan of its report.
    RegistrarClaseFormulario<TfCALIGAMA>(QStringLiteral("TfCALIGAMA"));
    // The inspection labels listing, opened by the inspection entry on its report.
    RegistrarClaseFormulario<TfCALILETI>(QStringLiteral("TfCALILETI"));
    // The inspection entry, opened by the goods-receipt entry on the report of its line.
    RegistrarClaseFormulario<TfCALIINSP>(QStringLiteral("TfCALIINSP"));
    // The quality certificates listing, opened by the delivery-note entry on its lots.
    RegistrarClaseFormulario<TfCALILCER>(QStringLiteral("TfCALILCER"));
    // The launch dialog of manufacturing orders, opened by the customer-order entry and driven
    // unattended by the customer-offer entry.
    RegistrarClaseFormulario<TfPRODORDA>(QStringLiteral("TfPRODORDA"));
    // The component availability query, opened by the customer-order entry and the article
    // master; its purchase orders are made and printed by purchasing.
    RegistrarClaseFormulario<TfPRODCDIS>(QStringLiteral("TfPRODCDIS"));
    TfPRODCDIS::GeneradorPedidoCompras() = [](const QString &Datos) {
        if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.GeneraPedidoCompras"));
        return MDCompras->GeneraPedidoCompras(Datos);
    };
    TfPRODCDIS::ImpresorPedidoCompras() = [](int Pedido) {
        ListadoPedidoDesdeNumero = ListadoPedidoHastaNumero = Pedido;
        ListadoPedidoDesdeFecha = ListadoPedidoHastaFecha = Date();
        ListadoPedidoDesdeProveedor = 0;
        ListadoPedidoHastaProveedor = 999999999;
        (new TfCCOMLDOC(QCoreApplication::instance()))->Show();
    };
    // The operations in progress of an article, opened by the article master.
    RegistrarClaseFormulario<TfPRODOFAR>(QStringLiteral("TfPRODOFAR"));
    // The listing of auxiliary routes, opened modally by the customer-offer entry.
    RegistrarClaseFormulario<TfPRODLDRA>(QStringLiteral("TfPRODLDRA"));
    // The offer margins, opened modally by the customer-offer entry.
    RegistrarClaseFormulario<TfOCLIMAUX>(QStringLiteral("TfOCLIMAUX"));
    // The customer-offer document, opened by the offer entry and the mailing of an offer.
    RegistrarClaseFormulario<TfOCLILDOF>(QStringLiteral("TfOCLILDOF"));
    // The invoice listing, opened by class after invoicing a delivery note and by the invoice mail.
    RegistrarClaseFormulario<TfFACTLFAC>(QStringLiteral("TfFACTLFAC"));
    // The delivery-note listing, opened by class by the delivery-note entry, the delivery-note
    // mail and the carrier services.
    RegistrarClaseFormulario<TfFACTLALB>(QStringLiteral("TfFACTLALB"));
    // The print-format maintenance, opened by Ctrl+P in a listing's format box.
    RegistrarClaseFormulario<TfGENEIMPR>(QStringLiteral("TfGENEIMPR"));
    RegistrarClaseFormulario<TfCCOMPROV>(QStringLiteral("TfCCOMPROV"));
    RegistrarClaseFormulario<TfALMAARTI>(QStringLiteral("TfALMAARTI"));
    // The article tracking and the stock query, opened by the article master on one article.
    RegistrarClaseFormulario<TfALMASART>(QStringLiteral("TfALMASART"));
    RegistrarClaseFormulario<TfALMACEXI>(QStringLiteral("TfALMACEXI"));
    // The cost simulation, opened by the article master with the article preset.
    RegistrarClaseFormulario<TfPRODVSUP>(QStringLiteral("TfPRODVSUP"));
    // The affiliation file, opened by the operator calendar (no menu item opens it).
    RegistrarClaseFormulario<TfNOMIMAFI>(QStringLiteral("TfNOMIMAFI"));
    // The operator master, opened by the menu "Maestro de &Operarios".
    RegistrarClaseFormulario<TfPRESOPER>(QStringLiteral("TfPRESOPER"));
    // The operator calendar, opened by the operator master (no menu item opens it).
    RegistrarClaseFormulario<TfRRHHCAOP>(QStringLiteral("TfRRHHCAOP"));
    // The warehouse movement entry, opened by class name (no menu item opens it).
    RegistrarClaseFormulario<TfALMAMOVI>(QStringLiteral("TfALMAMOVI"));
    // The movement document listing, opened by the movement entry on its current movement.
    RegistrarClaseFormulario<TfALMALDMO>(QStringLiteral("TfALMALDMO"));
    RegistrarClaseFormulario<TfCCOMPARA>(QStringLiteral("TfCCOMPARA"));
    RegistrarClaseFormulario<TfCCOMEPRA>(QStringLiteral("TfCCOMEPRA"));
    RegistrarClaseFormulario<TfCCOMCEPA>(QStringLiteral("TfCCOMCEPA"));
    // The supplier-operation specifications, opened by the offer entry's "Generar
    // Especificaciones" on an operation line (no menu item opens it).
    RegistrarClaseFormulario<TfPRODEOPA>(QStringLiteral("TfPRODEOPA"));
    // The work-order templates, opened by the offer's route export on the new template.
    RegistrarClaseFormulario<TfFABRORDP>(QStringLiteral("TfFABRORDP"));
    // The customer-article agreements, opened by the offer and order lines that write one.
    RegistrarClaseFormulario<TfFACTECLA>(QStringLiteral("TfFACTECLA"));
    // The customer-order line picker, opened by the delivery-note entry.
    RegistrarClaseFormulario<TfFACTIPED>(QStringLiteral("TfFACTIPED"));
    // The purchase-order line picker, opened by the goods-receipt entry.
    RegistrarClaseFormulario<TfCCOMIPED>(QStringLiteral("TfCCOMIPED"));
    // The goods-receipt entry, opened by class name (no menu item opens it).
    RegistrarClaseFormulario<TfCCOMRECE>(QStringLiteral("TfCCOMRECE"));
    RegistrarClaseFormulario<TfOPROPARA>(QStringLiteral("TfOPROPARA"));
    RegistrarClaseFormulario<TfOPROSOLI>(QStringLiteral("TfOPROSOLI"));
    RegistrarClaseFormulario<TfOPROOFER>(QStringLiteral("TfOPROOFER"));
    // Opened by the e-mail of a material request.
    RegistrarClaseFormulario<TfCCOMLDSO>(QStringLiteral("TfCCOMLDSO"));
    RegistrarClaseFormulario<TfOPROCCOM>(QStringLiteral("TfOPROCCOM"));
    RegistrarClaseFormulario<TfOPROLDSO>(QStringLiteral("TfOPROLDSO"));
    RegistrarClaseFormulario<TfOPROLDOF>(QStringLiteral("TfOPROLDOF"));
    // The consultations of requests and offers.
    RegistrarClaseFormulario<TfOPROCSOL>(QStringLiteral("TfOPROCSOL"));
    RegistrarClaseFormulario<TfOPROCOFE>(QStringLiteral("TfOPROCOFE"));
    RegistrarClaseFormulario<TfOPRODOFE>(QStringLiteral("TfOPRODOFE"));
    // The listings of the menu "&Informes".
    RegistrarClaseFormulario<TfOPROLSOL>(QStringLiteral("TfOPROLSOL"));
    RegistrarClaseFormulario<TfOPROLOFE>(QStringLiteral("TfOPROLOFE"));
    RegistrarClaseFormulario<TfOPROLANA>(QStringLiteral("TfOPROLANA"));
    // The purchase-order query and the purchase-order line query, opened by the supplier master
    // and the article master with the ranges preset.
    RegistrarClaseFormulario<TfCCOMCPED>(QStringLiteral("TfCCOMCPED"));
    RegistrarClaseFormulario<TfCCOMDPED>(QStringLiteral("TfCCOMDPED"));
    // The customer-offer query (also the revision history of an offer) and the customer-offer
    // line query, opened with the ranges preset.
    RegistrarClaseFormulario<TfOCLICOFE>(QStringLiteral("TfOCLICOFE"));
    RegistrarClaseFormulario<TfOCLIDOFE>(QStringLiteral("TfOCLIDOFE"));

    // The goods-receipt, purchase-invoice and customer order-line queries, opened by the
    // supplier master and the article master with the ranges preset.
    RegistrarClaseFormulario<TfCCOMCREC>(QStringLiteral("TfCCOMCREC"));
    RegistrarClaseFormulario<TfCCOMCFAC>(QStringLiteral("TfCCOMCFAC"));
    RegistrarClaseFormulario<TfPEDIDPED>(QStringLiteral("TfPEDIDPED"));
    // Opened by the order entry and the forms that make orders, with the selection preset.
    RegistrarClaseFormulario<TfCCOMLDOC>(QStringLiteral("TfCCOMLDOC"));
    // The goods-receipt document, opened by the receipt entry with the receipt preset.
    RegistrarClaseFormulario<TfCCOMLDRE>(QStringLiteral("TfCCOMLDRE"));
    // The approval listings, opened by the supplier master.
    RegistrarClaseFormulario<TfCCOMLDH1>(QStringLiteral("TfCCOMLDH1"));
    RegistrarClaseFormulario<TfCCOMLDH2>(QStringLiteral("TfCCOMLDH2"));
    // The computed due dates of a purchase invoice, opened after the invoicing run.
    RegistrarClaseFormulario<TfCCOMVENC>(QStringLiteral("TfCCOMVENC"));
    // The purchase-invoice listing, opened with one invoice preset.
    RegistrarClaseFormulario<TfCCOMLFAC>(QStringLiteral("TfCCOMLFAC"));
    // The article sheet listing, opened by the article master on its current article.
    RegistrarClaseFormulario<TfALMALFAR>(QStringLiteral("TfALMALFAR"));
    // The goods-receipt label listing, opened by the goods-receipt entry.
    RegistrarClaseFormulario<TfCCOMLETI>(QStringLiteral("TfCCOMLETI"));
    // The purchase-invoice history, opened by the invoice consultation on one invoice.
    RegistrarClaseFormulario<TfCCOMHFAC>(QStringLiteral("TfCCOMHFAC"));
    // The component trees by explosion and by implosion, opened by the article master.
    RegistrarClaseFormulario<TfPRODOEXP>(QStringLiteral("TfPRODOEXP"));
    RegistrarClaseFormulario<TfPRODOIMP>(QStringLiteral("TfPRODOIMP"));
    // The masters of the menu "Tablas".
    RegistrarClaseFormulario<TfFACTPAGO>(QStringLiteral("TfFACTPAGO"));
    RegistrarClaseFormulario<TfFACTMONE>(QStringLiteral("TfFACTMONE"));
    RegistrarClaseFormulario<TfEFECENTI>(QStringLiteral("TfEFECENTI"));
    RegistrarClaseFormulario<TfGENEGANA>(QStringLiteral("TfGENEGANA"));
    RegistrarClaseFormulario<TfFACTTRAN>(QStringLiteral("TfFACTTRAN"));
    RegistrarClaseFormulario<TfCCOMDIRE>(QStringLiteral("TfCCOMDIRE"));
    RegistrarClaseFormulario<TfGENEMTEX>(QStringLiteral("TfGENEMTEX"));
    // The SQL console of "Consultas S&QL", and the query tool the "Adicional" entries open.
    RegistrarClaseFormulario<TfGENECSQL>(QStringLiteral("TfGENECSQL"));
    RegistrarClaseFormulario<TfGENEUSQL>(QStringLiteral("TfGENEUSQL"));
    // The user reports the kernel's items under "&Informes" run.
    RegistrarClaseFormulario<TfGENEUINF>(QStringLiteral("TfGENEUINF"));
    // The user reports' designer, opened by the kernel's "Configuración de Informes Personalizados".
    RegistrarClaseFormulario<TfGENECINF>(QStringLiteral("TfGENECINF"));
    // "Configuración &Personal", through the kernel's ConfiguracionPersonalManager.
    RegistrarClaseFormulario<TfGENECUSR>(QStringLiteral("TfGENECUSR"));
    // The irregularity searches of "Utilidades".
    RegistrarClaseFormulario<TfGENEBIRR>(QStringLiteral("TfGENEBIRR"));
    RegistrarClaseFormulario<TfCCOMBIRR>(QStringLiteral("TfCCOMBIRR"));
    // The global parameters of "Tablas › Parámetros", and the expression builder the margin
    // forms of offers open.
    RegistrarClaseFormulario<TfGENEPARA>(QStringLiteral("TfGENEPARA"));
    RegistrarClaseFormulario<TfGENEEXPR>(QStringLiteral("TfGENEEXPR"));
    // The about box of "A&cerca de ...".
    RegistrarClaseFormulario<TfGENEACER>(QStringLiteral("TfGENEACER"));
    // The user dashboard ("Mi Dashboard", TfGENEDASH), when the program includes it.
    if (RegistroMiDashboard()) RegistroMiDashboard()();
}

std::function<void()> &TfOPROMENU::RegistroMiDashboard()
{
    static std::function<void()> registro;
    return registro;
}
