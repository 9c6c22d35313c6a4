#pragma once
// TMDContabilidad: the data module of accounting. It holds the accounting parameters
// (PARACONT, one row per company) as its dataset Parametros and the chart of accounts
// (CUENTA) as Cuenta, both opened at creation, and computes once, at creation, what other
// operations read from the parameters: the first month of the fiscal year and the field types
// of the two destination tables of journal items. The main window creates it after
// TMDEfectos each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

#include "platform/rtl/DateTime.h"

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

class TKRMTable;

class TMDContabilidad : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDContabilidad(QObject *Owner = nullptr);
    ~TMDContabilidad() override;

    // Creation: Tag, the kernel's standard set-up, PARACONT and then CUENTA opened; when both
    // open, the public fields below are computed from the parameters and the database
    // definition file. Otherwise they keep their initial values.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    TKRMTable *Parametros = nullptr; // PARACONT
    TKRMTable *Cuenta = nullptr;     // CUENTA
    TKRMTable *Mascara = nullptr;    // MASCARA
    TKRMTable *LMascara = nullptr;   // LMASCARA
    TKRMTable *Concepto = nullptr;   // CONCEPTO
    // The module's other tables, opened by the operations that need them.
    TKRMTable *Saldo = nullptr;              // SALDO
    TKRMTable *Presupuesto = nullptr;        // PRESPUES
    TKRMTable *PresupuestoCC = nullptr;      // PRESCOST
    TKRMTable *Asiento = nullptr;            // ASIENTO
    TKRMTable *Apunte = nullptr;             // APUNTE
    TKRMTable *Analitica = nullptr;          // ANALITIC
    TKRMTable *Cobro = nullptr;              // COBRO
    TKRMTable *Pago = nullptr;               // PAGO
    TKRMTable *FPago = nullptr;              // FPAGO
    TKRMTable *CuentaConsolidacion = nullptr; // a spare table, named by the operation that uses it

    // The field type ("ftString", "ftInteger" …) of the first column of the table named by
    // PARACONT.NombreTablaDestino, and of NombreTablaDestino2, as the database definition
    // file gives them; "ftString" when the file does not define the table.
    QString TipoCampoDestino;
    QString TipoCampoDestino2;
    // The calendar month (1 to 12) in which the fiscal year begins; PARACONT's 0 reads as 1.
    int MesInicioEjercicio = 0;

    // The caption of a destination field: "Destino2" and "DestinoContable2" take
    // PARACONT.TituloCampoDestino2, any other kind TituloCampoDestino; an empty parameter gives
    // "Destino 2", "Destino Contable 2", "Destino Contable" or "Destino" by the kind. The text
    // is translated before it is returned.
    QString GetTituloCampoDestino(const QString &TipoDestino) const;

    // ---- Chart of accounts and fiscal calendar (ContmoduCalendario.cpp)
    // True when the code is shorter than PARACONT.DigitosCuentas: a group, not an account.
    bool EsGrupo(const QString &CodigoCuenta);
    // The fiscal year of a date, as the company database's function tells it; 0 when the
    // statement fails or answers nothing.
    int GetEjercicio(TDateTime Fecha);
    // The month of the fiscal year (1 to 12) of a calendar month.
    int GetMesRelativo(int MesReal) const;
    // The calendar month of a month of the fiscal year (with a year from July, 13 gives 7).
    int GetMesReal(int MesRelativo) const;
    // The first day ("Desde") or the last day (any other text) of a month of the fiscal year,
    // in the calendar year it falls in. A month that gives no calendar month raises.
    TDateTime GetFechaReal(int Ejercicio, int MesRelativo, const QString &Condicion) const;
    // The first day of the first month and the last day of the second.
    void GetDesdeHastaFechaReal(int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo, TDateTime &DesdeFecha,
                                TDateTime &HastaFecha) const;
    // The first and the last day of a fiscal year, given by its number or by one of its dates
    // (computed from MesInicioEjercicio, not asked of the server).
    TDateTime GetFechaInicioEjercicio(int Ejercicio) const;
    TDateTime GetFechaInicioEjercicio(TDateTime Fecha) const;
    TDateTime GetFechaFinEjercicio(int Ejercicio) const;
    TDateTime GetFechaFinEjercicio(TDateTime Fecha) const;

    // ---- Document numbers and Intrastat items (ContmoduDocumentos.cpp)
    // The next NumeroDocumento of the year in the accounting company's RECIBIDA: "Autofactura"
    // and "DUA" number inside their series of PARACONT (its lower bound when the year has none),
    // any other option outside both series.
    int SiguienteDocumentoCompras(int Ejercicio, int EmpresaContable, const QString &Opciones = QString());
    // The next NumeroDocumento of the year in the accounting company's EMITIDA: "Autofactura"
    // and "Abono" number inside their series of PARACONT (its lower bound when the year has
    // none); "Serie:" + code, when issued invoices are numbered by series, inside the range of
    // that SERIE (4 to 9 digits, any other count read as 9), 0 for a series that does not exist
    // or without series; any other option below the credit-note and self-invoice series. The
    // number is read, not reserved.
    int SiguienteDocumentoVentas(int Ejercicio, int EmpresaContable, const QString &Opciones = QString());
    // The total of a registered invoice by its Origen: the bases alone for the intra-community,
    // reverse-charge, self-invoice and exempt origins (received ones of reverse charge and
    // self-invoices add VAT 2 and 3), bases, VAT and surcharges otherwise; 0 when it does not
    // exist.
    double CalculaTotalFacturaEmitida(int Ejercicio, int NumeroDocumento);
    double CalculaTotalFacturaRecibida(int Ejercicio, int NumeroDocumento);
    // For a self-invoice of the register Tipo, the origin of the received invoice posted on the
    // same item; empty otherwise.
    QString GetOrigenAutofactura(int Ejercicio, int NumeroDocumento, const QString &Tipo);
    // "Facturación" when FACTURA holds an invoice dated in the range, else "Contabilidad".
    QString GetProcedenciaFactura(const QString &DesdeFecha, const QString &HastaFecha);
    // The column TipoDestino of the item of the invoice "year/number" of EMITIDA ("Cobro") or
    // RECIBIDA ("Pago"); empty for another kind or a column that is no plain name.
    QString DestinoDeDocumento(const QString &TipoDocumento, const QString &NumeroDocumento, const QString &TipoDestino);
    // True for a reference with three or more "/": an auxiliary collection or payment document.
    static bool EsDocumentoAuxCobroPago(const QString &NumeroDocumento);
    // Deletes the accounting company's INTRSTAT items of the kind and source document; true at
    // once for an empty source, false when the deletion reported an error.
    bool EliminarPartidasIntrastat(const QString &TipoTransaccion, const QString &DocumentoOrigen, int EmpresaContable);
    // ---- Due dates (ContmoduVencimientos.cpp)
    // The amount split into the due dates of the payment form (CodigoFPagoDef, or the
    // account's own when 0) of the customer (TipoCuenta "Cliente") or supplier, given by code
    // or accounting account: the line "bank;payment form" and one line "date;amount;situation"
    // per instalment, each ended by CR LF; empty when the payment form is not found.
    QString CalcularVencimientos(const QString &TipoCuenta, const QString &CodigoCuenta, TDateTime Fecha, double Importe,
                                 int CMoneda, short CodigoFPagoDef);
    // The date moved to the payment days D1, D2, D3 (0 when not used): forward only when
    // AFavorLibrado, else to the nearest one (a tie goes forward).
    static TDateTime AjustarDiaPago(TDateTime Fecha, int D1, int D2, int D3, bool AFavorLibrado);

    // ---- Corrective-invoice references (ContmoduRectificativas.cpp)
    // A reference list is "ref,ref,…"; in an intra-community document (Origen holding
    // "Intracomunitario") each reference carries its amount: "ref(amount)". A reference of
    // EMITIDA is "year/number" or a number; of FACTURA and FACTURAC their NumeroFactura; of
    // RECIBIDA the supplier's invoice number. Typed references reach SQL only as integers
    // (year, number) or quoted texts.
    // The list checked reference by reference (the first failure warns and answers false),
    // and in the intra-community form the amounts' sum against the total.
    bool ValidarNumeroFacturaRectificada(const QString &NombreTabla, const QString &ValorActual, const QString &OrigenDocumento,
                                         double ImporteTotal, int Ejercicio, const QString &CodigoDestinatario);
    // The list with the invoices chosen in the search of the table (multiple choice).
    QString SeleccionarNumeroFacturaRectificada(const QString &NombreTabla, const QString &Filtro, const QString &ValorActual,
                                                const QString &OrigenDocumento);
    // "Ejercicio": the year of a reference (Ejercicio without "/"); "NumeroFacturaRectificada":
    // its number; any other name both joined by "/". Empty for an empty reference.
    static QString GetValorCampoFraRectificada(const QString &NombreCampo, const QString &NumeroFacturaRectificada,
                                               int Ejercicio);
    // The references of the received invoices dated from DesdeFecha that name a document
    // number replaced by that invoice's supplier number.
    void AsignarNumeroFacturaRectificada(const QString &DesdeFecha, QString &MsgError);

    // ---- Invoices that do not count in the tax books (ContmoduNoComputables.cpp)
    // The non-computable invoices dated in the range, as the value list of an IN clause: each
    // value quoted (quotes inside doubled) and joined by ","; '' (the one empty value) when
    // there is none or the statement fails. Issued invoices by NumeroDocumento alone, or by
    // year "/" number; received invoices by year "/" number.
    QString GetClausulaINFacturasNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha);
    QString GetClausulaINEmitidasNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha);
    QString GetClausulaINRecibidasNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha);
    // The exports of the invoices of a tax-office request: they do nothing.
    void ExportarRequerimientoFacturasEmitidas(int Ejercicio);
    void ExportarRequerimientoFacturasRecibidas(int Ejercicio);

    // ---- VAT summary of purchases (ContmoduResumenIVACompras.cpp)
    // Empties the caller's summary table and fills it with the received invoices that the
    // parameter block selects: one row per kind text, VAT rate and surcharge rate (with the
    // option "Regimen", the regime first), amounts in the base currency. The table needs the
    // columns Regimen, Origen, BaseImponible, PorcentajeIVA, PorcentajeRgo, ImporteIVA,
    // ImporteRgo, Cuota and NoDeducible, and an index on (Origen, PorcentajeIVA,
    // PorcentajeRgo), with Regimen first when a regime is given. With "Procedencia=IVACaja" in
    // the options the payments of cash-basis invoices settled in the period follow as rows of
    // regime "RECC". A text that is no date where a date is read stops the summary with the
    // conversion error; the rows posted until then stay.
    void CalculaResumenIVACompras(TKRMTable *Temporal, const QString &Parametros);
    // The typed form: writes the block (the document dates never restrict it) and calls the
    // block form on MDContabilidad.
    void CalculaResumenIVACompras(TKRMTable *Temporal, int ElEjercicio, int DesdeDocumento, int HastaDocumento,
                                  const QString &DesdeCuenta, const QString &HastaCuenta, TDateTime DesdeFechaContable,
                                  TDateTime HastaFechaContable, TDateTime DesdeFechaDocumento, TDateTime HastaFechaDocumento,
                                  bool ListarDocumentosNacionales, bool ListarDocumentosIntracomunitarios,
                                  bool ListarDocumentosIntracomunitariosSP, bool ListarDocumentosExtraComunitarios,
                                  bool ListarDocumentosExtraComunitariosPL, bool ListarDocumentosExtraComunitariosSP,
                                  bool ListarDocumentosDUA, bool ListarDocumentosInversionSP, bool ListarDocumentosPlazaExenta,
                                  bool ListarDocumentosAutofactura, bool ListarDocumentosREGE, bool ListarInversiones,
                                  bool ListarGastos, bool ListarCompras, bool ListarSinContabilizar, bool ListarContabilizadas,
                                  bool ListarAnticipos, bool EsModelo, const QString &DesdePeriodoImpositivo,
                                  const QString &HastaPeriodoImpositivo, const QString &Opciones);

    // ---- VAT summary of sales (ContmoduResumenIVAVentas.cpp)
    // Empties the caller's summary table and fills it with the issued invoices (and, when the
    // kind is listed, the received "Extracomunitario PL" ones) that the block selects: one row
    // per line kind text and the two rates as general number texts, amounts in the base
    // currency, and the changes corrective invoices make in the Modificacion… columns. A
    // substituting corrective invoice subtracts the invoices it corrects once. The table needs
    // an index on (Origen, PorcentajeIVA, PorcentajeRgo).
    void CalculaResumenIVAVentas(TKRMTable *Temporal, const QString &Parametros);
    // The typed form: writes the block, every line of the options joined into one, and calls
    // the block form on MDContabilidad.
    void CalculaResumenIVAVentas(TKRMTable *Temporal, int ElEjercicio, int DesdeDocumento, int HastaDocumento,
                                 const QString &DesdeCuenta, const QString &HastaCuenta, TDateTime DesdeFechaContable,
                                 TDateTime HastaFechaContable, TDateTime DesdeFechaDocumento, TDateTime HastaFechaDocumento,
                                 bool ListarDocumentosNacionales, bool ListarDocumentosIntracomunitarios,
                                 bool ListarDocumentosIntracomunitariosSP, bool ListarDocumentosExtraComunitarios,
                                 bool ListarDocumentosExtraComunitariosPL, bool ListarDocumentosExtraComunitariosSP,
                                 bool ListarDocumentosInversionSP, bool ListarDocumentosPlazaExenta, bool ListarDocumentosAutofacturaSP,
                                 bool ListarDocumentosAutofacturaIntracomunitario, bool ListarDocumentosAutofacturaIntracomunitarioSP,
                                 bool ListarDocumentosAutofacturaExtracomunitarioSP, bool ListarDocumentosREGE,
                                 bool ListarDocumentosDUA, bool ListarSinContabilizar, bool ListarContabilizadas, bool ListarAnticipos,
                                 bool ListarAnuladas, bool EsModelo, const QString &DesdePeriodoImpositivo,
                                 const QString &HastaPeriodoImpositivo, const QString &opciones);

    // ---- VAT summary of sales by regime (ContmoduResumenIVAVentas2.cpp)
    // Empties the caller's summary table (keyed on Regimen, Origen, PorcentajeIVA,
    // PorcentajeRgo) and fills it with the issued invoices by accrual ("Devengado", rates as
    // general number texts) and, unless a list of invoices is asked for, the collections of
    // cash-basis invoices settled in the period by their share ("RECC", rates as numbers); a
    // collection of an invoice of no total adds nothing. Nothing changes when the entries
    // table cannot be opened.
    void CalculaResumenIVAVentas2(TKRMTable *Temporal, bool RelacionFacturas, int ElEjercicio, int DesdeDocumento,
                                  int HastaDocumento, const QString &DesdeCuenta, const QString &HastaCuenta,
                                  TDateTime DesdeFechaLiquidacionIVA, TDateTime HastaFechaLiquidacionIVA, TDateTime DesdeFechaContable,
                                  TDateTime HastaFechaContable, TDateTime DesdeFechaDocumento, TDateTime HastaFechaDocumento,
                                  bool ListarDocumentosNacionales, bool ListarDocumentosIntracomunitarios,
                                  bool ListarDocumentosIntracomunitariosSP, bool ListarDocumentosExtraComunitarios,
                                  bool ListarDocumentosExtraComunitariosSP, bool ListarDocumentosInversionSP,
                                  bool ListarDocumentosPlazaExenta, bool ListarDocumentosAutofacturaSP,
                                  bool ListarDocumentosAutofacturaIntracomunitario, bool ListarDocumentosAutofacturaIntracomunitarioSP,
                                  bool ListarDocumentosREGE, bool ListarSinContabilizar, bool ListarContabilizadas, bool ListarAnticipos,
                                  bool ListarAnuladas, bool EsModelo, bool ExcluirNoComputables);

    // ---- Account masks and account look-ups (ContmoduMascaras.cpp)
    // The accounts and concepts of a mask by role (21 sales, 22 purchase, 3 inventory roles,
    // in the order of the posting's slots); false, after a warning for each problem, when a
    // line names an account that does not exist (the walk stops there) or a role the posting
    // needs has no account. Without the mask tables nothing is checked and the answer is true.
    bool TestMascaraVentasOK(int NumeroMascara, QStringList &CuentasMascara, QList<int> &ConceptosMascara);
    bool TestMascaraComprasOK(int NumeroMascara, QStringList &CuentasMascara, QList<int> &ConceptosMascara);
    bool TestMascaraInventarioOK(int NumeroMascara, QStringList &CuentasMascara, QList<int> &ConceptosMascara);
    // The full code of an abbreviated one: padded with zeros up to DigitosCuentas, or its first
    // "*" standing for the zeros that make it that long (unchanged when none are needed).
    QString NormalizarCuentaContable(const QString &CodigoCuenta);
    // True when the code lies in one of the groups ("from-to" or a prefix, joined by ","; an
    // empty item ends the list); codes compare character by character.
    static bool EsCuentaTipo(const QString &CodigoCuenta, const QString &AgrupacionesCuentasTipo);
    // EsCuentaTipo with PARACONT.CuentasBalance, "1-5zzzzzzzzz" when it is empty.
    bool EsCuentaDeBalance(const QString &CodigoCuenta);
    // The lowest account of the entry's items whose concept has the function of
    // "Funcion=" + function; empty without that clue.
    QString GetCuentaEnAsiento(int Ejercicio, int NumeroAsiento, const QString &Indicio);
    // CUENTA.Titulo of the account; empty when it does not exist.
    QString GetTituloCuenta(const QString &CodigoCuenta);
    // CUENTA.RazonSocial of the account, its Titulo when that is empty.
    QString RazonSocialCuenta(const QString &CodigoCuenta);

    // ---- Tax periods and accounting-date checks (ContmoduPeriodos.cpp)
    // Whether a tax period ("yyyy/mm") may still be assigned today: the current and later
    // periods (monthly) or the current quarter (quarterly), and the previous one until the
    // cut-off day, or the working day after it when the cut-off day is no working day.
    bool EsPeriodoImpositivoValido(const QString &Periodo);
    // The tax period of a document dated FechaReferencia when it is registered today; with
    // "FuncionSerie=Facturas Clave R.Especial 15" in Opciones, the period of the date itself.
    QString CalcularPeriodoImpositivo(TDateTime FechaReferencia, const QString &Opciones);
    // Fills the missing tax periods of RECIBIDA and EMITIDA from the dates of their items, both
    // or neither; on failure MsgError gets "Error: " and the reason.
    void AsignarPeriodoImpositivo(QString &MsgError);
    // False, with a warning for each failed check (none with "Silenciosa"), when the date lies
    // outside the fiscal year or on or before the closing date (of invoices too with
    // "EsFactura"; no closing checks with "NoCheckFechaCierre"); "Texto:" + text + "," adds
    // " (text)" to the warnings.
    bool TestFechaContableOk(int ElEjercicio, TDateTime Fecha, const QString &Opciones);
    // A range of calendar months that fits the fiscal year; false after the warning
    // "¡El rango Desde-Hasta Mes es incorrecto!" otherwise.
    bool TestDesdeHastaMesOk(int DesdeMes, int HastaMes);
    // The date the tax-period rules take as today; unset: the server's.
    std::function<TDateTime()> FechaServidorPeriodos;

    // ---- Journal entries, items and balances (ContmoduAsientos.cpp)
    // The next free entry number of the fiscal year in the journal's range: the goods-receipt
    // journal runs from ContadorRecepciones + 1 to the range's upper limit, the analytic one
    // from ContadorAnalitica; any other journal stays below the lowest active counter, its
    // number 1 kept for the opening entry. 0 for year 0.
    int SiguienteAsientoDisponible(int Ejercicio);
    int SiguienteAsientoDisponible(int Ejercicio, int NumeroDiario);
    int SiguienteAsientoDisponibleAnalitica(int Ejercicio);
    // Writes the entry header; a number another workstation took moves to the next one, at
    // most kIntentosAsiento times and never past the journal's range. The number written, or 0
    // (nothing written) when the insertion fails for another reason or the tries run out.
    int AgregarAsiento(int Ejercicio, int NumeroAsiento, TDateTime FechaAsiento, int NumeroDiario, const QString &Tipo);
    static constexpr int kIntentosAsiento = 100;
    // Writes one item (NumeroApunte 0: the entry's next number) and posts it to the balances;
    // the item's number, or 0 when nothing was written. A failure inside an open unit of work
    // marks it failed.
    int AgregarApunte(int Ejercicio, int NumeroAsiento, int NumeroApunte, TDateTime Fecha, int NumeroDiario,
                      const QString &Tipo, const QString &CodigoCuenta, int CodigoConcepto, const QString &Descripcion,
                      const QString &NumeroDocumento, const QString &CodigoContrapartida, double ImporteDebe,
                      double ImporteHaber, const QString &Destino, const QString &Observaciones, double ImporteOrigen);
    // Adds the amounts to the balances of the account and of each of its groups in CUENTA, for
    // the month of the date and the whole year. A refused update asks the user whether to try
    // again, at most kPreguntasSaldo times; false when a code's update was given up, and then
    // an open unit of work is marked failed.
    bool ActualizaSaldoCuenta(const QString &CodigoCuenta, TDateTime Fecha, double ImporteDebe, double ImporteHaber);
    static constexpr int kPreguntasSaldo = 3;
    // The titles of the accounts of the entry's items whose concept has the function Tipo,
    // sorted, each once, joined by ", " and cut to Caracteres characters.
    QString GetDescripcionOperacion(int Ejercicio, int NumeroAsiento, const QString &Tipo, int Caracteres);
    // Deletes the entry's items (reversing their balances) and its header; false when one
    // cannot be deleted (after a warning) or the header does not exist.
    bool EliminarAsiento(int Ejercicio, int NumeroAsiento);
    // True when the entry's debit and credit sums agree to 0.005; otherwise false with the
    // debit sum less the credit sum in DescuadreDebe.
    bool CuadreAsientoOK(int Ejercicio, int NumeroAsiento, double &DescuadreDebe);
    bool CuadreAsientoOK(int Ejercicio, int NumeroAsiento);
    static bool EsCeroContable(double Valor);
    // The upper limit of a journal's range starting at Numero: each trailing zero becomes a nine.
    static int ObtenerLimiteSuperiorRango(int Numero);

    // ---- Analytic accounting (ContmoduAnalitica.cpp)
    // The prefix that names the accounting tables in statements: the database name of APUNTE
    // and ".dbo.", empty when the table is on the company connection.
    QString PrefijoTablasContables() const;
    // AgregarApunte, then the item's analytic distribution; the item's number or 0.
    int AgregarApunteYAnalitica(int Ejercicio, int NumeroAsiento, int NumeroApunte, TDateTime Fecha, int NumeroDiario,
                                const QString &Tipo, const QString &CodigoCuenta, int CodigoConcepto, const QString &Descripcion,
                                const QString &NumeroDocumento, const QString &CodigoContrapartida, double ImporteDebe,
                                double ImporteHaber, const QString &Destino, const QString &Observaciones,
                                const QString &TipoRepartoAnalitica, double ImporteOrigen);
    // Distributes one item by its account's rules or as the user edits them in TfCONTIANA:
    // "SI" writes an analytic entry (its header and items in one unit of work), "CC" splits the
    // item over cost centres in its own entry (in one unit of work), any other mode does
    // nothing. "Auto" never shows the dialog. False when the item cannot be read or a write
    // failed (then nothing of the distribution is left).
    bool ActualizarContabilidadAnalitica(int Ejercicio, int NumeroAsientoOrigen, int NumeroApunteOrigen,
                                         const QString &TipoRepartoAnalitica);
    bool ActualizarContabilidadAnaliticaCC(int Ejercicio, int NumeroAsientoOrigen, int NumeroApunteOrigen,
                                           const QString &TipoRepartoAnalitica);
    // Deletes the analytic entry an item names in its Destino ("Asiento:" + number), reversing
    // its balances; true when there is none.
    bool EliminarAsientoAnaliticaAsociado(int Ejercicio, int NumeroAsiento, int NumeroApunte);
    // The items of an analytic entry in the detail viewer.
    void VerAsientodeAnalitica(int Ejercicio, int NumeroAsiento);

    // ---- Entry types, reconciliation by document and counter-entries (ContmoduTiposAsiento.cpp)
    // True when the fiscal year has an entry of one of the types (separated by ";").
    bool HayTipoAsiento(const QString &TipoAsiento, int Ejercicio);
    // "Contraasiento" for a counter-entry; otherwise the entry's type, followed by ",Compras" or
    // ",Ventas" by the concept function of its first item.
    QString GetTipoAsiento(int Ejercicio, int NumeroAsiento);
    // True when the invoice or bills behind the item are fully collected or paid.
    bool EsApunteConciliadoPorDocumento(int Ejercicio, int NumeroAsiento, int NumeroApunte);
    // Writes the counter-entry of an entry on the date (header, items with amounts negated and
    // their balances, and the removal of its linked analytic entries) in one unit of work:
    // "year/number" of the counter-entry, or "Error: No ha sido posible grabar el asiento.
    // Mensaje: " and the reason, with nothing written.
    QString ContabilizarContraasiento(int Ejercicio, int NumeroAsiento, TDateTime Fecha);
    static constexpr int kIntentosContraasiento = 1000;
    // The exchange rate last applied to a document ("year/number") on the account: its latest
    // exchange-difference item, else the document's own rate in the table, else 1.
    double GetUltimoCambio(const QString &NombreTabla, const QString &NumeroDocumento, const QString &CodigoCuenta);
    // True when amounts in the currency at that rate are to be recorded.
    bool HayRegistroImporteOrigen(int CodigoMoneda, double Cambio);
    // The date of the latest opening entry on or before the date; else the company's earliest
    // entry; else the first day of the fiscal year.
    TDateTime GetFechaUltimaApertura(int Ejercicio, TDateTime Fecha);

    // ---- Account balances, budgets and consolidation (ContmoduSaldos.cpp)
    // The debit and credit totals of the account over months of the fiscal year, from its
    // balance row ("DesdeHastaMesReal" in Opciones: calendar months); a balance-sheet account
    // from month 1 carries forward the net balances of the years before without an opening
    // entry.
    void CalculaSaldosCuenta(const QString &CodigoCuenta, int Ejercicio, int DesdeMes, int HastaMes, bool CalcularDebe,
                             bool CalcularHaber, double &SaldoD, double &SaldoH, const QString &Opciones);
    void CalculaSaldosCuenta(const QString &CodigoCuenta, int Ejercicio, int DesdeMes, int HastaMes, double &SaldoD,
                             double &SaldoH, const QString &Opciones);
    // The totals of the account and its sub-accounts over the dates, from the items.
    void CalculaSaldosCuenta(const QString &CodigoCuenta, TDateTime DesdeFecha, TDateTime HastaFecha, double &SaldoD,
                             double &SaldoH);
    // The totals over months of the fiscal year from the items, without (or, between "[" and
    // "]", only with) the entry types of Varios (separated by ";").
    void CalculaSaldosCuentaSinVarios(const QString &CodigoCuenta, int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo,
                                      double &SaldoD, double &SaldoH, const QString &Varios);
    // The same over dates and ranges of destinations ("Destino,Destino2" bounds).
    void CalculaSaldosCuentaSinVariosPorDia(const QString &CodigoCuenta, const QString &DesdeDestino, const QString &HastaDestino,
                                            TDateTime DesdeFecha, TDateTime HastaFecha, double &SaldoD, double &SaldoH,
                                            const QString &Varios);
    // CalculaSaldosCuentaSinVariosPorDia summed over the companies of the consolidation list,
    // each reached by its database name; the active company alone when the list is empty.
    void ConsolidaSaldosCuentaSinVariosPorDia(const QString &CodigoCuenta, const QString &DesdeDestino,
                                              const QString &HastaDestino, TDateTime DesdeFecha, TDateTime HastaFecha,
                                              double &SaldoD, double &SaldoH, const QString &Varios);
    void ConsolidaSaldosCuentaSinVariosPorDia(const QString &CodigoCuenta, TDateTime DesdeFecha, TDateTime HastaFecha,
                                              double &SaldoD, double &SaldoH, const QString &Varios);
    // The budget of the account over months: its own PRESPUES row, or with a cost-centre range
    // the PRESCOST rows of the centres for the account and its sub-accounts.
    double PresupuestoCuenta(const QString &CodigoCuenta, const QString &DesdeDestino, const QString &HastaDestino,
                             int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo);
    double PresupuestoCuenta(const QString &CodigoCuenta, int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo);
    double ConsolidaPresupuestoCuenta(const QString &CodigoCuenta, const QString &DesdeDestino, const QString &HastaDestino,
                                      int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo);
    double ConsolidaPresupuestoCuenta(const QString &CodigoCuenta, int Ejercicio, int DesdeMesRelativo, int HastaMesRelativo);
    // The accounts of the range in the consolidated companies (or the active one), each once,
    // in code order, one per CRLF-separated line ("SoloGrupos", "SoloGruposNivelDesde",
    // "SinTitulo" in Opciones).
    QString CreaListaCuentasConsolidada(const QString &DesdeCuenta, const QString &HastaCuenta, const QString &Opciones);
    // The group's budget of the year rebuilt as the sum of its last-level accounts' budgets
    // (Modo "CCoste": of their cost-centre budgets); false when its row cannot be written.
    bool RegenerarPresupuestosGrupo(const QString &CodigoGrupo, int Ejercicio, const QString &Modo);
    // Creates the missing groups of 1, 2 and 3 digits of an account, asking their titles.
    void AltaGruposPorDefecto(const QString &CodigoCuenta);

    // ---- Import declarations (ContmoduDUA.cpp)
    // True for a declaration number of 18 characters: two digits, two letters, then letters
    // and digits only (A to Z in either case).
    static bool ValidarNumeroDUA(const QString &Numero);
    // Turns the declarations of the customs agents' invoices of the open years into received
    // invoices of their own (origin "DUA") and splits the agent's VAT item into one item per
    // declaration. Each invoice is one unit of work: a failing line leaves that invoice as it
    // was and is listed in MsgError; MsgInfo lists what was made or changed. Both are cleared
    // first; every line ends with CRLF.
    void ConvertirDocumentosDUA(QString &MsgInfo, QString &MsgError);

    // ---- Interest on invoices paid over more than a year (ContmoduIntereses.cpp)
    // True when the invoice ("Emitida": EMITIDA and COBRO; else RECIBIDA and PAGO) has an
    // effect due more than 365 days after the invoice date.
    bool HayContabilizacionIntereses(int Ejercicio, int NumeroFactura, const QString &TipoDocumento);
    // The annual rate (a fraction, 4 decimals) that takes the initial amount to the final one
    // between the two dates; non-finite steps count 0.
    static double GetTIR(double ImporteFinal, double ImporteInicial, TDateTime FechaReferencia, TDateTime FechaVencimiento);
    // The legal interest rate (percent) in force at the date; 0 when INTERES has none.
    double GetInteresTabla(TDateTime FechaReferencia);
    // The interest of the invoice's long-term effects split by fiscal year: one line per
    // portion in ListaIntereses ("end date|amount|order" + CRLF); the total is the result.
    double CalculaInteresesFactura(int Ejercicio, int NumeroDocumento, const QString &TipoDocumento, QString &ListaIntereses);
    // The bound of the rate's fiscal years walked for one effect.
    static constexpr int kMaximoEjerciciosInteres = 1000;

    // ---- Fixed-asset values (ContmoduBienes.cpp)
    // The investment value of the asset at the date: its first history record and every
    // investment record (no percentage, no amount) up to the date.
    double ValorAdquisicionBien(const QString &CodigoBien, TDateTime Fecha);
    // The depreciation of the asset accumulated up to the date.
    double AmortizacionAcumuladaBien(const QString &CodigoBien, TDateTime Fecha);
    // The code of the group asset (EsBienGrupo "SI") whose code is the longest proper prefix
    // of the asset's; empty when none is.
    QString GetCodigoBienGrupo(const QString &CodigoBien);

    // ---- Report groups check and memory documents (ContmoduInformes.cpp)
    // The group codes the report lines of the range add up that the chart does not define
    // while last-level accounts begin with them; each followed by CRLF, once per line.
    QString GetListaGruposInformesNoDefinidosEnPC(int DesdeInforme, int HastaInforme);
    // The chart's groups, in code order, that no report line of the range adds up; each
    // followed by CRLF.
    QString GetListaGruposPCNoUtilizadosEnInformes(int DesdeInforme, int HastaInforme);
    // Prints the rich-text template with its note marks removed and every parameter name
    // ("name=value" lines) replaced by its value; false, after a warning, when it cannot.
    bool ImprimirDocumentoMemoria(const QString &FullPathDocumento, const QString &Parametros);

    // ---- Regeneration of account balances (ContmoduRegeneracion.cpp)
    // Gives every account its SALDO and PRESPUES rows of the year (one batch per table, both in
    // one unit of work); false when a batch failed, and then neither is written.
    bool CrearSaldosInexistentes(int Ejercicio);
    // Recomputes the balances of the year from the items: the last-level accounts of Cuentas
    // ("Todo", one code, or codes separated by ","), then the groups above them; both
    // statements in one unit of work, false (SALDO as it was) when either fails.
    bool RegenerarSaldosCuentas(int Ejercicio, const QString &Cuentas);

private:
    // A role check of a mask: when none of the roles has an account, the warning; Bloquea
    // makes the check fail.
    struct ComprobacionRol
    {
        QStringList Roles;
        QString Aviso;
        bool Bloquea;
    };
    bool TestMascaraOK(int NumeroMascara, const QStringList &Roles, const QList<ComprobacionRol> &Comprobaciones,
                       QStringList &CuentasMascara, QList<int> &ConceptosMascara);
    // Today for the tax-period rules, without time; 0 when it cannot be read.
    TDateTime HoyPeriodos();
    // PARACONT.DiaCortePeriodoImpositivo, 15 outside 1 to 30.
    int DiaCortePeriodoImpositivo();
    // True when PARACONT.RegimenIva declares monthly.
    bool EsPeriodoMensual();
    // The cash-basis pass of the purchase summary: the payments settled in the period.
    void CalculaResumenIVAComprasCaja(TKRMTable *Temporal, const QString &Parametros, const QString &Opciones);
    // MesInicioEjercicio within 1 to 12 (January for any other value).
    int MesInicio() const;
    // The fiscal year of a date by MesInicioEjercicio.
    int EjercicioLocal(TDateTime Fecha) const;
    // The totals over dates of one company, its tables named with the prefix.
    void SaldosPorDia(const QString &Prefijo, const QString &CodigoCuenta, const QString &DesdeDestino,
                      const QString &HastaDestino, TDateTime DesdeFecha, TDateTime HastaFecha, double &SaldoD, double &SaldoH,
                      const QString &Varios);
    TDateTime FechaUltimaApertura(const QString &Prefijo, int Ejercicio, TDateTime Fecha);
    // The prefixes of the companies to consolidate that have the tables (empty list: none).
    QStringList PrefijosConsolidacion(const QStringList &Tablas);
};

// The quarter (1 to 4) of a date.
int ObtenerTrimestre(TDateTime Fecha);

extern TMDContabilidad *MDContabilidad;
