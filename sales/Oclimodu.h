#pragma once
// TMDOfertas: the customer-offers data module, the rules every form applies to customer
// offers: the totals computed on the server, the header state from the line states, a line
// back to "Ofertada", the next offer number, a customer's last and next visit, the e-mail of
// an offer and its revision history. It holds the offer parameters (PARAOCLI, one row per
// company) as its dataset Parametros. The main window creates it after TMDOdetteExt each time
// a company is activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>

class QWidget;

class TKRMTable;

class TMDOfertas : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOfertas(QObject *Owner = nullptr);
    ~TMDOfertas() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // The names of the 24 offer totals, in their order.
    static const QStringList &NombresTotalesOferta();
    // The 24 totals of the offer from the server's function (the array grown to 24 when
    // shorter); nothing for offer 0; a missing or unreadable value gives 0.
    void CalculaTotalesOferta(int NumeroOferta, QList<double> &TotalesOferta, const QString &Opciones = QString());
    // Recomputes OFERTA.EstadoGlobal from its lines: "Solicitada" over "Ofertada" over
    // "Sustituida" over "Resuelta" (no line waiting, or no lines). False for offer 0, a
    // missing offer, or after the warning "¡ El estado de la Oferta no ha sido asignado !".
    bool AsignaEstadoOferta(int NumeroOferta);
    // Puts a line back to "Ofertada"; true for offer 0; false after the warning
    // "¡ El estado de la linea de oferta no ha sido asignado !".
    bool AsignaEstadoOfertadaLOferta(int NumeroOferta, int Linea);
    // The latest visit to the customer; 0 when none, and for customer 0.
    TDateTime FechaUltimaVisita(int CodigoCliente);
    // The stored next visit while it is still ahead, otherwise the last visit (or today)
    // plus the frequency, moved to the first visiting weekday on or after it; 0 for customer
    // 0 or one that does not exist.
    TDateTime FechaProximaVisita(int CodigoCliente);
    // The number of a new offer: without series the highest plus 1, skipping the range
    // reserved for web offers (PARAGENE.RangoOfertasWebDesde..Hasta); by series the highest
    // of the series' range plus 1 (the lowest plus 1 when empty), −1 when the series does not
    // exist.
    int NuevoNumeroOferta(int CodigoSerie);
    // Prints the offer to a PDF through the offer document listing (minimized, its presets set
    // to the offer, the format and document type of the options "CodigoImpreso=" and
    // "TipoDocumento=") and sends it to the customer through the kernel's document mail
    // ("Masivo" in the options: bulk mode). False without the right to "Listado de Documento
    // de Oferta", when no PDF was written, or when the mail service did not send it.
    bool EnviarOfertaPorEMail(int NumeroOferta, const QString &Opciones);
    // Opens the offers query on the offer's revision chain; an offer that is no revision and
    // has none only informs "La oferta N.<n> no tiene revisiones".
    void VerHistorialRevisionesOferta(int NumeroOferta, const QString &Opciones);
    // The offers query opened for the history: the head offer's range, every situation, the
    // ranges locked, its caption, and the run.
    static void MostrarHistorialRevisiones(QWidget *Consulta, int Cabeza);

    // PARAOCLI, the area's parameters.
    TKRMTable *Parametros = nullptr;
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDOfertas *MDOfertas;
