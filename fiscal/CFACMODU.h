#pragma once
// TMDCFactura: the fiscal invoice module: a stored sales invoice as the tax documents list it
// (its detail lines), the extension lookup, and the text forms of amounts and rates in those
// documents.
#include "fiscal/FacturaFiscal.h"
#include "fiscal/LineasDetalleTicketBAI.h"

#include <QString>

#include <memory>

class TDataSet;

class TMDCFactura
{
public:
    virtual ~TMDCFactura() = default;

    // True when the extension module implements the operation: ":" + name + ":" occurs in
    // fiscal::MetodosExtImplementados.
    bool MetodoExtImplementado(const QString &Metodo) const;

    // The invoice's lines for the tax documents: its goods lines, its financing surcharge,
    // discounts and charges, and a rounding line, whose totals add up to the invoice total.
    // Opciones: "Provisional" (a provisional invoice: FACTURA2 and the lines'
    // NumeroFacturaProvisional), with "TablaTemporal=" name "," and "TablaLTemporal=" name ","
    // naming the header and line tables instead. Empty when the invoice does not exist.
    TListaLineasDetalleTicketBAI GetLineasDetalleParaTicketBAI(int NumeroFactura, const QString &Opciones);

    // The fiscal model of the document row the query stands on: a FACTURA row with its
    // customer's columns, or (EsContable) an EMITIDA row with its account's; Numero is the
    // invoice number or the entry's NumeroDocumento. Null when the query has no rows.
    std::unique_ptr<TFacturaFiscal> GetFacturaFiscal(TDataSet *Query, bool EsServicio, bool EsContable, int Numero);

    // An amount as the tax documents write it: 2 decimals, decimal point ".", no grouping.
    static QString FormatearImporte(double Importe);
    // A rate as the tax documents write it: 2 decimals, decimal point ".".
    static QString FormatearPorcentaje(double Porcentaje);
    // "&", "<" and ">" as "&amp;", "&lt;" and "&gt;".
    static QString EscaparXML(const QString &Texto);

    // ---- LROE requests that carry the stored signed TicketBAI files (CFACMODULROEConSG.cpp) ----
    // Lista holds one document a line: the invoice number, or (EsContable) the book entry's
    // Ejercicio "|" NumeroDocumento; empty lines and lines that are not numbers are skipped.
    // Each builder returns the request's XML text and sets Documentos (each reported key
    // followed by ",") and Relacion (number "=" key, CR LF, per reported document). A
    // registration skips a document whose row is not found; a document without its stored
    // file fails the whole request.
    // Model 140; Sentencia selects the document, "$ClaveDato1$" standing for the quoted
    // invoice number or year and "$ClaveDato2$" for the quoted entry number.
    QString GenerarLROE140Alta(const QString &Sentencia, const QString &Lista, const QString &Ejercicio, bool EsContable,
                               QString &Documentos, QString &Relacion);
    QString GenerarLROE140Anulacion(const QString &Lista, const QString &Ejercicio, bool EsContable, QString &Documentos,
                                    QString &Relacion);
    QString GenerarLROE240Alta(const QString &Lista, const QString &Ejercicio, bool EsContable, QString &Documentos,
                               QString &Relacion);
    QString GenerarLROE240Anulacion(const QString &Lista, const QString &Ejercicio, bool EsContable, QString &Documentos,
                                    QString &Relacion);
    // The statements that select a model 240 document with its account's or customer's columns.
    QString GetSentenciaSQLContable_CSG_240(const QString &Ejercicio, const QString &NumeroDocumento) const;
    QString GetSentenciaSQLFactura_CSG_240(const QString &NumeroFactura) const;

    // ---- LROE requests with the invoice data (CFACMODULROESinSG.cpp) -------------------------
    // Operacion "Modificacion" modifies the records, any other registers them. Lista, Documentos
    // and Relacion as above; a third party's invoice is related by its own invoice number.
    QString GenerarLROE140SinSG(const QString &Sentencia, const QString &Ejercicio, bool EsContable, const QString &Operacion,
                                const QString &Lista, QString &Documentos, QString &Relacion);
    QString GenerarLROE240SinSG(const QString &Ejercicio, const QString &Lista, bool EsContable, const QString &Operacion,
                                QString &Documentos, QString &Relacion);
    QString GetSentenciaSQLContable_SSG_240(const QString &Ejercicio, const QString &NumeroDocumento) const;
    QString GetSentenciaSQLFactura_SSG_240(const QString &NumeroFactura) const;

    // ---- Replies to the LROE requests (CFACMODULROERespuesta.cpp) ---------------------------
    // Each reads the reply file of its request kind (nothing when the file does not exist; a
    // file that does not load raises before anything is written), logs the exchange in LOGSII
    // and gives each reported document its state and its link to the log row. Relacion and
    // Documentos are the builder's; the keys of the reply are only looked up in Relacion.
    // Problems are appended to Mensaje, one line each.
    void ProcesarRespuestaLROE140Alta(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                      const QString &Documentos, const QString &XMLEnvio, const QString &Operacion);
    void ProcesarRespuestaLROE140Anulacion(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                           const QString &Documentos, const QString &XMLEnvio, const QString &Operacion);
    void ProcesarRespuestaLROE240Alta(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                      const QString &Documentos, const QString &XMLEnvio, const QString &Operacion);
    void ProcesarRespuestaLROE240Anulacion(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                           const QString &Documentos, const QString &XMLEnvio, const QString &Operacion);
    void ProcesarRespuestaLROE140SinSG(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                       const QString &Documentos, const QString &XMLEnvio, const QString &Operacion);
    void ProcesarRespuestaLROE240SinSG(const QString &Archivo, const QString &Relacion, QString &Mensaje, bool EsContable,
                                       const QString &Documentos, const QString &XMLEnvio, const QString &Operacion);
};

// The module in use (one instance).
TMDCFactura &MDCFactura();
