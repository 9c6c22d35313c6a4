#pragma once
// TMDFacturacion: the data module of sales invoicing. It holds the invoicing parameters
// (PARAFACT, one row) as its dataset Parametros and the table components the invoicing and
// delivery-note services work on; only Parametros is opened at creation, every operation
// opens what it needs and gives its neutral answer when a table cannot be opened. The main
// window creates it, owned by the application, after TMDOdette each time a company is
// activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class TDataSet;
class TKRMQuery;
class TKRMTable;
class TMDFacturacionExt;
namespace facturacion {
struct DatosVencimiento;
}

// The totals of one delivery note, filled by TMDFacturacion::CalculaTotalesAlbaran in the
// fixed order of TIndiceTotalAlbaran (the names of the server function's answer).
using TTotalesAlbaran = std::array<double, 24>;

enum TIndiceTotalAlbaran : int {
    taImporteDtoComercial = 0,
    taImporteDtoEspecial = 1,
    taImporteDtoPPago = 2,
    taImporteRgoFinanciacion = 3,
    taSubtotal = 4,
    taBaseImponible = 5,
    taImpuestos = 6,
    taTotalAlbaran = 7,
    taTotalPesoNeto = 8,
    taBaseImponible1 = 9,
    taBaseImponible2 = 10,
    taBaseImponible3 = 11,
    taPorcentajeIVA1 = 12,
    taPorcentajeIVA2 = 13,
    taPorcentajeIVA3 = 14,
    taImporteIVA1 = 15,
    taImporteIVA2 = 16,
    taImporteIVA3 = 17,
    taPorcentajeRGO1 = 18,
    taPorcentajeRGO2 = 19,
    taPorcentajeRGO3 = 20,
    taImporteRGO1 = 21,
    taImporteRGO2 = 22,
    taImporteRGO3 = 23,
};

// The names of the totals in the server function's answer, in the array's order.
extern const std::array<const char *, 24> NombresTotalesAlbaran;

// The administrative centres (codes of CENTRO) and the schema version of one Facturae invoice.
struct TCentrosFacturae {
    QString OficinaContable, OrganoGestor, UnidadTramitadora, OrganoProponente;
    bool Esquemav32 = false, Esquemav321 = false, Esquemav322 = true;
};

class TMDFacturacion : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDFacturacion(QObject *Owner = nullptr);
    ~TMDFacturacion() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // True when ":" + Nombre + ":" occurs in the extension unit's list of implemented hooks
    // (exact, case-sensitive). Each extensible operation asks it first with its own name.
    bool MetodoExtImplementado(const QString &Nombre) const;
    // The extension module a listed hook runs on; ENoDisponible while none is created.
    TMDFacturacionExt &Extension();

    // After-open handlers of Moneda and Agrpcion: an empty MONEDA gets the row 1 "Peseta",
    // "Pts", rate 1, "SI"; an empty AGRPCION the rows "1" "Albaran-Factura" and "2"
    // "Mensual". A refused post is warned and the pending row cancelled.
    void MonedaAfterOpen(TDataSet *DataSet);
    void AgrpcionAfterOpen(TDataSet *DataSet);

    // ---- Instructions and VAT mode (FactmoduInstrucciones.cpp)
    // The VAT mode (SERIE.ModalidadIVA) of the series whose range holds the document number;
    // empty when the series has no row.
    QString CalculaModalidadIVASerie(int NumeroDocumento);
    // The value of an entry of the instructions (name=value lines of Instrucciones) of a
    // customer, an agent, an account manager or a carrier; empty for a missing entry or row.
    QString GetValorInstruccionCliente(int CodigoCliente, const QString &NombreCampo);
    QString GetValorInstruccionAgente(int CodigoAgente, const QString &NombreCampo);
    QString GetValorInstruccionResponsableCuenta(int CodigoResponsableCuenta, const QString &NombreCampo);
    QString GetValorInstruccionTransportista(int CodigoTransportista, const QString &NombreCampo);
    // The same for a web user (WEBUSER); without an entry of its own, "DirecCorreoElectronico"
    // and "Nombre" fall back to the agent ("AG" + code) or customer ("CL" + code) behind it.
    QString GetValorInstruccionUsuarioWeb(const QString &CodigoUsuarioWeb, const QString &NombreCampo);

    // ---- Delivery-note services (FactmoduAlbaranes.cpp)
    // The next delivery-note number of a series (the whole table without series numbering);
    // -1 when numbering by series is on and the series does not exist or has no digit count.
    int NuevoNumeroAlbaran(int CodigoSerie);
    // With a line number (non-zero) whether that line carries a real or provisional invoice;
    // with 0 whether every line of the note does (a note without lines is not invoiced).
    bool EsAlbaranFacturado(int NumeroAlbaran, int LineaAlbaran);
    // The totals from the server function; nothing for note 0. Names the answer lacks give 0.
    void CalculaTotalesAlbaran(int NumeroAlbaran, const QString &Tipo, bool EnMonedaBase, TTotalesAlbaran &TotalesAlbaran);
    // The series of a delivery-note number; 0 when none.
    int SerieAlbaran(int NumeroAlbaran);
    // "Pendiente", "ParcialmenteFacturado" or "Facturado" by the real invoices of the lines;
    // empty when the lines cannot be read.
    QString SituacionAlbaran(int NumeroAlbaran);
    // Moves the customer's last-accepted-shipment mark of the article to the first line of
    // the note with that article.
    void MarcarUltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente, int NumeroAlbaran);
    // The delivery note that holds that mark; 0 when none.
    int UltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente);
    // The distinct delivery-note numbers of a provisional invoice (non-zero) or of a list of
    // "note/line" entries, one per line, ascending.
    QString GetNumerosAlbaran(int NumeroFacturaProvisional, const QString &StrListaAlbaranLinea);
    // A list of "note/line" entries (one per line) as the quoted items of an SQL IN clause.
    QString GetClausulaINLineasAlbaran(const QString &LineasAlbaran);
    // The delivery-note lines of a date range that do not count for invoicing, likewise.
    QString GetClausulaINAlbaranesNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha);
    // Adds "note/line" to the delivery list of the work order that the extended description
    // references ("OT:"); nothing when it references none that exists.
    void AgregarAlbaranOrdenTrabajo(const QString &DescripcionAmpliada, int NumeroAlbaran, int Linea);
    // Adds (Insertar) or removes "note/line" in the delivery list of the work order the text
    // references ("OT:", its last such line). False, with the server's answer in Motivo, when
    // the list could not be written after three more tries; true when it was, or when the text
    // names no existing work order. Orden: the work order named, 0 when none.
    bool ActualizarAlbaranOrdenTrabajo(const QString &DescripcionAmpliada, int NumeroAlbaran, int Linea, bool Insertar, int &Orden,
                                       QString &Motivo);

    // ---- Invoice numbering (FactmoduNumeracion.cpp)
    // The next free real invoice number of a series; as the second form with no kind.
    int SiguienteFacturaDisponible(int CodigoSerie);
    // The next free number of a series in FACTURA2 when TipoFactura contains "Provisional",
    // else in FACTURA: the highest number of the series' range plus one (gaps stay gaps), the
    // lowest plus one in an empty range, -1 when the range is full, 0 when the tables cannot
    // be opened. Without numbering by series (PARAFACT.Series "NO") or for a series SERIE
    // does not hold: the highest number of the table plus one, 1 in an empty table.
    int SiguienteFacturaDisponible(int CodigoSerie, const QString &TipoFactura);
    // The series a delivery note is invoiced in: the first "Facturas de Terceros" series for a
    // third-party note, the first "Facturas Rectificativas" one for a corrective note (the
    // first series when none has that function); else the note's own series when
    // ForzarNFacturaANAlbaran is "SI", SerieFacturacionAuto when set, the note's own series
    // otherwise. -1 when the note is not found or the tables cannot be opened.
    int SerieFacturacionAutomatica(int NumeroAlbaran);
    // PARAFACT.EmpresaContable when it is not 0, else the active company.
    int GetEmpresaContable();
    // The date of the invoice's last operation; options "TablaLAlbaran=<lines table>|Memo".
    // The server's smallest date when none is found.
    TDateTime FechaUltimaOperacion(int NumeroFactura, const QString &Opciones);
    // The corrected-invoice numbers of the delivery notes of a date range that do not count,
    // as the quoted items of an SQL IN clause ('' when none).
    QString GetClausulaINFacturasNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha);

    // ---- Invoice records (FactmoduFacturas.cpp)
    // Makes the provisional invoice real under the lock "Facturación" in one unit of work:
    // its number, its delivery-note lines, due dates, Intrastat items and fiscal records. The
    // real number, or 0 with Msg "Error: " + the reason (nothing written) when it fails;
    // 0 with Msg untouched when the provisional invoice does not exist. Fiscal services'
    // replies come back in Msg marked "$MSGSERVICIO$".
    int ActualizarFactura(int NumeroFacturaProvisional, QString &Msg);
    // Removes a real invoice and what its creation wrote (lines pending again, works invoices
    // reopened, receivables or payables, Intrastat items, stored files); the messages of the
    // steps that reported something, each followed by CRLF. Runs in the caller's unit of work.
    QString EliminarFactura(int NumeroFactura, const QString &Opciones);

    // ---- Intrastat items of an invoice (FactmoduIntrastat.cpp)
    // One dispatch item per line of the invoice with an article, an amount, a customer and a
    // goods code, unless the line has one already. A delivery note without a date raises.
    void ActualizaDatosIntrastat(int NumeroFactura);

    // ---- Corrective invoices (FactmoduRectificativas.cpp)
    // Copies the invoice's delivery notes and lines as corrective documents (Datos: "Fecha=",
    // "Hora=", "Serie=" lines; Opciones "Modalidad=" with "Negativa": negated with an "EDV"
    // return of the goods, else repeated without article or stock) and a provisional corrective
    // invoice in FACTURA2 holding the new lines: its number, or the error lines, each ended by
    // CRLF (the new lines are then left unattached and no corrective invoice is made).
    QString GenerarFacturaProvisionalRectificativa(int NumeroFactura, const QString &Datos, const QString &Opciones);

    // ---- Invoices written under the fiscal services' rules (FactmoduRegistrosFiscales.cpp)
    // A FACTURA row from a description (name=value lines; every name that is a FACTURA field
    // is copied): the number is the series' next free one when the series is reported, else
    // the described "NumeroFactura"; a reported series takes the server's date and time unless
    // the invoice is a third party's ("EsFacturaTerceros"). With the service on, the invoice
    // is linked to the one before it in its chain. The new invoice number as text, or a text
    // beginning "Error:" (nothing written); empty when FACTURA cannot be opened. VRX first has
    // the service validate the invoice and removes it when the answer holds "Error:".
    QString GenerarFacturaTicketBAI(int CodigoSerie, const QString &Datos);
    QString GenerarFacturaVRX(int CodigoSerie, const QString &Datos, const QString &Modalidad);

    // ---- Packaging-waste contribution of an invoice (FactmoduAportacionSCRAP.cpp)
    // By "Articulo", "ListaEmpaque" or "Envase"; 0 for another modality or a failing query.
    double CalculaImporteAportacionSCRAP(int NumeroFactura, const QString &ModalidadSCRAP);

    // ---- Records of the document-exchange platform (FactmoduPlataforma.cpp)
    // Longer than 8 characters, without ".", "-", "/" or blanks.
    static bool EsCIFValido(const QString &CIF);
    // The customer register of a code range (whole numbers only), empty when no customer of
    // the range has a valid tax id or the range is not made of numbers.
    QString GetDatosClienteQBX(const QString &DesdeCliente, const QString &HastaCliente);
    // Save the text into the platform's documents folder ("BulkParties.xml"; "Preferences.xml"
    // and a dated copy), then upload it.
    void EnviarDatosClienteQBX(const QString &Datos);
    QString GetDatosConfiguracionQBX(const QString &CorreoRemitenteDefecto, const QString &TituloMensajeDefecto,
                                     const QString &CuerpoMensajeDefecto, const QString &CorreoRemitenteES,
                                     const QString &TituloMensajeES, const QString &CuerpoMensajeES,
                                     const QString &CorreoRemitenteEN, const QString &TituloMensajeEN,
                                     const QString &CuerpoMensajeEN, const QString &CorreoRemitenteFR,
                                     const QString &TituloMensajeFR, const QString &CuerpoMensajeFR,
                                     const QString &ClavePublica, const QString &CodigoEAN,
                                     const QString &InformacionWebRelaciones);
    void EnviarDatosConfiguracionQBX(const QString &Datos);

    // ---- Invoices and delivery notes by e-mail (FactmoduEnvioEMail.cpp)
    // Options: "Masivo" (bulk mail), "CodigoImpreso=" and "TipoDocumento=" (the listing's
    // format and document type, up to the next ","); the invoice hands them on to the mail.
    // The invoice is printed by the invoice listing into a temporary PDF ("DUPLICADO" once
    // sent), signed when the company signs invoices (a failed signature sends nothing), kept in
    // BLOBTAB when PARAFACT.GuardarFraPDFEmailBD is "SI", and mailed by the customer's
    // "TipoEmisionFactura"; the temporary files are removed. True only when the PDF was
    // written and the mail service accepted the message; false without the right to the
    // listing (nothing done) and on every failure, told to the user.
    bool EnviarFacturaPorEMail(int NumeroFactura, const QString &Opciones);
    // EnviarFacturaPorEMail, then the invoice marked as sent (EnviadaEMail "SI") only when it
    // went out; the result of the sending.
    bool EnviarFacturaPorEMailYMarcar(int NumeroFactura, const QString &Opciones);
    // The delivery note printed by the delivery-note listing into a temporary PDF and mailed
    // to its customer; the PDF is removed once the mail has gone (or failed). Nothing without
    // the right to the listing.
    void EnviarAlbaranPorEMail(int NumeroAlbaran, const QString &Opciones);
    // The note printed in its customs format by the delivery-note listing into the PDF file,
    // without preview and without waiting for the file; false when the user may not run the
    // listing (told so).
    bool ListarAlbaranAduanaPDF(int NumeroAlbaran, const QString &Archivo);
    // The administrative centres of a Facturae invoice, chosen in the centres dialog shown
    // modally; false when the user left it without sending.
    bool ElegirCentrosFacturae(int CodigoCliente, int NumeroFactura, TCentrosFacturae &Centros);
    // The Facturae file of the invoice with those centres (its signed copy when there is
    // one), written by the EDI module; empty when nothing was written.
    QString GenerarFacturaeConCentros(int NumeroFactura, const TCentrosFacturae &Centros);
    // The invoice's file uploaded to the document platform with its manifest ("PDF_EMAIL",
    // type "Factura", the number, date and culture) and the platform record (TESKADOC, type
    // "FacturaPDF") written. False when the upload failed (told by the upload) or the record
    // could not be written (told here).
    bool SubirFacturaAPlataforma(int NumeroFactura, const QString &Archivo, const QString &CIF, const QString &Fecha,
                                 const QString &Cultura);

    // ---- Pre-invoicing validation (FactmoduValidaciones*.cpp). Each report is HTML, empty
    // when nothing is found; its findings are lines beginning "$Error$" (the process stops) or
    // "$Warning$" (the user decides). Nothing is written.
    // The company configuration electronic invoicing needs; only with TicketBAI or VRX.
    QString ValidacionPreviaFacturacionGeneral(const QString &Opciones);
    // The invoices and delivery notes of the run's work table ("TablaTemporal=").
    QString ValidacionPreviaFacturacionProvisional(const QString &Opciones);
    // The general report when it is not empty, else the report of the provisional invoices
    // ("FacturasProvisionales=" a "," list, "TablaTemporal=", "TablaLTemporal=").
    QString ValidacionPreviaFacturacionReal(const QString &Opciones);
    // The findings about one delivery note to be invoiced in the series "CodigoSerie=".
    QString ValidacionPreviaAlbaran(int NumeroAlbaran, const QString &Opciones);
    // The findings about one provisional invoice (of FACTURA2, or of the work table that
    // "TablaTemporal=" names up to the next ",").
    QString ValidacionPreviaFacturaProvisional(int NumeroFacturaProvisional, const QString &Opciones);

    // ---- Due dates of an invoice (FactmoduVencimientos.cpp)
    // Computes and writes every instalment of a real invoice as receivables (COBRO) or, for a
    // negative invoice, payments (PAGO). Empty when done (also when the invoice, its payment
    // form or its customer is missing: warned, nothing written); "Error: " + the reason when
    // a table cannot be opened or an instalment cannot be written (the caller's unit of work
    // then undoes the invoice). A payment form counting from the invoice's last operation
    // raises ENoDisponible while FechaUltimaOperacion is not built.
    QString CalcularVencimientosFactura(int NumeroFactura);
    // The four moves of FechaVto, on the customer and payment form the components are on (during
    // a calculation, on the rows it read).
    void CalcularDiasFijosPago();
    void CalcularVtosForzados();
    void CalcularMesVacaciones();
    void CalcularLeyMorosidad(TDateTime FechaFactura);

    // ---- Receivables and payments (FactmoduCobros.cpp)
    // Write the current instalment as a COBRO or PAGO row; empty when posted, else
    // "Error: " + the reason (the row is cancelled).
    QString GrabarCobro();
    QString GrabarPago();
    // The advances received at the point of sale for a delivery note; 0 when none.
    double ImporteMovimientosAnticipoTPV(int NumeroAlbaran);
    // Removes the instalments of an invoice from "COBRO" or "PAGO" (only order numbers from
    // 100 there) in the books of EmpresaContable (0: the active company); true when done.
    bool EliminarVencimientosFactura(int NumeroFactura, const QString &NombreTabla, int EmpresaContable);

    // ---- Delivery-note stock movements, freight and packing lists
    // (FactmoduMovimientosAlbaran.cpp, FactmoduPortes.cpp, FactmoduPacking.cpp)
    // Writes the stock movements of one posted line described by name=value lines
    // (CodigoAlmacenEntrada, CodigoArticulo, Fecha, Hora, CodigoCliente, CodigoAlmacenSalida,
    // Cantidad, Cantidad2, Importe, NumeroAlbaran, Linea, NumeroLote, Version, Ubicacion):
    // "SV" (or "EDV" for a negative quantity) in the issuing warehouse, or "ST" then "ET" for
    // a transfer to CodigoAlmacenEntrada; the line keeps the movement numbers. The number of
    // the last movement written, or "Error: Movimiento no registrado. Motivo: " + the
    // ledger's reason. A transfer whose exit failed writes no entry. Options
    // "SinRegeneracion", "ExcluirMovimientosMontaje".
    QString InsertarMovimientoAlbaran(const QString &Datos, const QString &Opciones);
    // Revalues the note's assembly entries ("EOF") at the assembled articles' cost; empty.
    QString RegenerarMovimientosMontaje(int NumeroAlbaran);
    // The note's freight type and amount, net weight and (without packing list) package
    // count; empty when written, "Portes incompatibles" (empty with "Silenciosa") when the
    // orders' freight types clash, else the statement's error. Option "PortesSegunPedido".
    QString AsignarEmbalajeYTransporte(int NumeroAlbaran, const QString &Opciones);
    // Builds the packing list of a note that has none yet (asking whether lines of one
    // article and lot are grouped), then computes its weights.
    void GenerarPackingList(int NumeroAlbaran);
    // The packing list's gross weights and label counts, and the note's weights, volume,
    // package count and packaging text.
    void CalcularPesosPackingList(int NumeroAlbaran);
    // Runs "CalcularComisiones", "AsignarEmbalajeYTransporte" and "RegenerarMovimientosMontaje"
    // as the options ask; empty, or "Error: " + the reasons.
    QString PostprocesarAlbaran(int NumeroAlbaran, const QString &Opciones);
    // Only the extension's hook; empty otherwise.
    QString PostprocesarPacking(int NumeroAlbaran, const QString &Opciones);

    // ---- Customer risk (FactmoduRiesgos.cpp)
    // True when PARAFACT.ControlRiesgosCliente is "SI" (pending orders count) or "P1" (they
    // do not).
    bool ControlDeRiesgosActivado();
    // The customer's current risk in the base currency, with taxes: pending order lines,
    // delivered lines not invoiced (transfers left out) and open receivables, from
    // RiesgosDesdeFecha on when it is set. The list holds one "Tipo;Numero;Importe;Fecha;
    // Vencimiento;Situacion" line per counted document line. 0 and an empty list with the
    // control off; 0 when a statement fails (the kernel reports it).
    double RiesgoEnCurso(int CodigoCliente);
    double RiesgoEnCurso(int CodigoCliente, QString &ListaDocumentos);
    double RiesgoEnCursoSQL(int CodigoCliente, QString &ListaDocumentos);
    // The same figure into Riesgo; false, with Riesgo 0, when a statement of it failed (the
    // kernel showed the failure): there is no figure, and a caller must not read the customer
    // as within its limit.
    bool RiesgoEnCursoCalculado(int CodigoCliente, double &Riesgo, QString &ListaDocumentos);
    // With the control on: the risk is above the customer's limit (LimiteRiesgo, or
    // LimiteRiesgoPorDefecto when it is 0; a negative limit is no limit), or it could not be
    // figured.
    bool EstaEnRiesgo(int CodigoCliente);
    // With the control on: the customer has receivables in the situation "Impagado".
    bool TieneEfectosImpagados(int CodigoCliente);
    // Shows the documents behind the risk in the kernel's list dialog (nothing for code 0).
    void VerDetalleRiesgoEnCurso(int CodigoCliente);

    // ---- Commissions (FactmoduComisiones.cpp)
    // The commission breakdown of a real invoice or a delivery note: the sum of the
    // commissions, "|", then 30 slots (one per commission value and kind, in the order of the
    // lines; unused ones empty) each as kind;commission;base;commission amount;withholding;
    // VAT;liquid;quantity followed by "|", in the regional number format. The bases are the
    // lines' amounts without VAT, in the base currency unless EnMonedaOriginal, after the
    // header discounts with AplicarDtos; ControlEfectosCobrados pays only on the collected
    // share of the invoice. Options "IncluirLineasSinComision", "IncluirEfectosNoContabilizados".
    // Empty when the document or its agent does not exist, or a statement fails. An agent's
    // VAT type outside 0 to 5 counts as 0.
    QString TotalesComisionFactura(int NumeroFactura, bool AplicarDtos, bool ControlEfectosCobrados, bool EnMonedaOriginal,
                                   const QString &Opciones);
    QString TotalesComisionAlbaran(int NumeroAlbaran, bool AplicarDtos, bool EnMonedaOriginal);
    // Whether an account mask serves commission postings: it needs an account of the concept
    // function "Comisionistas Varios" (index 0) and one of "Comisiones" (index 1), which come
    // back with their concepts. Each problem is warned; true when LMASCARA cannot be opened.
    bool TestMascaraComisionesOK(int NumeroMascara, std::array<QString, 2> &CuentasMascara, std::array<int, 2> &ConceptosMascara);
    // The lowest purchasing central that lists the customer; 0 when none.
    int CentralCompra(int CodigoCliente);

    // ---- Delivery notes from descriptions (FactmoduAlbaranDescripcion.cpp)
    // Writes a delivery note (header: name=value lines of ALBARAN columns; lines: one per
    // line, "|"-separated name=value pairs of LALBARAN columns) with the stock exit of each
    // line, in one unit of work. With an empty header the lines are added after those of the
    // note the first line names in "NumeroAlbaran". The note's number, or 0 when anything
    // fails (nothing is written; the reason is warned unless Opciones holds "Silenciosa"). A
    // name that is not a column of the table's definition, a number column whose value is not
    // a number, or a start number of -1 refuse the note.
    int GenerarAlbaran(const QString &DatosCabecera, const QString &DatosLineas, const QString &Opciones);
    // The same from a customer, a series, the customer's reference and "·"-separated items of
    // article|description|quantity: the header takes the customer's commercial data, each line
    // its price, discounts, taxes and commission. 0 when the series does not exist or gives no
    // number.
    int GenerarAlbaran(int CodigoCliente, int CodigoSerie, const QString &SuPedido, const QString &DatosArticulo,
                       const QString &Opciones);

    // ---- Working state of the due-date calculation, valid during one call of it
    int NumeroOrden = 0;        // the instalment being computed, from 1
    TDateTime FechaVto = 0;     // its due date
    double TotalImporteVto = 0; // the instalments already computed for the invoice
    double ImporteVto = 0;      // the current instalment
    // The fiscal year of a date and the SEPA mandate row of a ledger account, read by the
    // invoice's first instalment written and kept for its others.
    std::optional<std::pair<TDateTime, int>> EjercicioVto;
    std::optional<std::pair<QString, QStringList>> MandatoVto;
    // The forced due dates of a customer (from, to, new), read by the invoice's first
    // instalment and kept for its others.
    std::optional<std::pair<int, QList<std::array<TDateTime, 3>>>> VtosForzadosVto;
    // The invoice, payment-form and customer values the calculation read for the invoice it is
    // on; without one, the moves and the writers read the rows the components are on.
    const facturacion::DatosVencimiento *DatosVto = nullptr;

    // ---- Components (company database)
    TKRMTable *Parametros = nullptr;         // PARAFACT
    TKRMTable *Albaran = nullptr;            // ALBARAN
    TKRMTable *Serie = nullptr;              // SERIE
    TKRMTable *Cliente = nullptr;            // CLIENTE
    TKRMTable *Articulo = nullptr;           // ARTICULO
    TKRMTable *LAlbaran = nullptr;           // LALBARAN
    TKRMTable *Agente = nullptr;             // AGENTE
    TKRMTable *Moneda = nullptr;             // MONEDA (after open: MonedaAfterOpen)
    TKRMTable *Cobro = nullptr;              // COBRO
    TKRMTable *FPago = nullptr;              // FPAGO
    TKRMTable *Factura = nullptr;            // FACTURA
    TKRMTable *Tarifa = nullptr;             // TARIFA
    TKRMTable *Agrpcion = nullptr;           // AGRPCION (after open: AgrpcionAfterOpen)
    TKRMTable *Vencimiento = nullptr;        // VENCIMTO
    TKRMTable *Proveedor = nullptr;          // PROVEEDR
    TKRMTable *Pago = nullptr;               // PAGO
    TKRMTable *Pedido = nullptr;             // PEDIDO
    TKRMTable *LPedido = nullptr;            // LPEDIDO
    TKRMQuery *Query1 = nullptr;             // the module's own query
    TKRMTable *LMascara = nullptr;           // LMASCARA
    TKRMTable *Efectivo = nullptr;           // EFECTIVO
    TKRMTable *LCentral = nullptr;           // LCENTRAL
    TKRMTable *FacturaProvisional = nullptr; // FACTURA2
    TKRMTable *Intrastat = nullptr;          // INTRSTAT
    TKRMTable *Mercancia = nullptr;          // MERCNCIA

    // A PARAFACT field of the risk control, trimmed; empty when missing.
    QString ParametroRiesgo(const QString &Campo);

    // The DeCA document that holds an auxiliary document (the first LDECA row of that type and
    // number), -1 when none holds it.
    int GetDeCA(const QString &TipoDocumentoAux, int NumeroDocumentoAux) const;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDFacturacion *MDFacturacion;
