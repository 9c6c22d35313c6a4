#pragma once
// TMDProduccion: the production data module. It holds the production parameters
// (PARAPROD, one row per company) as its dataset Parametros, open while the module lives.
// The main window creates it after TMDContabilidad each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QString>

class TKRMTable;

class TMDProduccion : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDProduccion(QObject *Owner = nullptr);
    ~TMDProduccion() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAPROD, the area's parameters.
    TKRMTable *Parametros = nullptr;

    // Deletes the inspection reports of a document ("PP:" order "/" line, a receipt's registry
    // …) with their lines, and those of the document's lines (document + "/" …); false when
    // the tables cannot be opened or a deletion fails.
    bool EliminarInformeInspeccion(const QString &NumeroDocumento);

    // Writes the default work report (PARTE) of an operation of a manufacturing order for an
    // operator, from the start to the end date and time, in the mode given ("Iniciar
    // Operacion"). Work reports are not made here yet: it raises ENoDisponible.
    virtual bool GenerarPartePorDefecto(int CodigoOperario, int NumeroOrden, int NumeroSecuencia, TDateTime FechaInicio,
                                        TDateTime HoraInicio, TDateTime FechaFinal, TDateTime HoraFinal,
                                        const QString &Modo);

    // Generates the inspection report of a receipt or a receipt line (NumeroDocumento: the
    // receipt number, or receipt "/" line) from the article's control plans, in the mode given
    // ("Generar", "Generar,Cumplimentar por Frecuencia", … ",Opcional"); the new report's
    // number, 0 when none was made. Inspection reports are not made here yet: it raises
    // ENoDisponible.
    virtual int GenerarInformeInspeccion(const QString &NumeroDocumento, const QString &Modo);

    // Posts a work report (PARTE) to its operation and order: the operator, the report's number,
    // time and date; false when it cannot. Work-report posting is not made here yet: it raises
    // ENoDisponible.
    virtual bool ActualizarParte(int CodigoOperario, int NumeroParte, TDateTime Hora, TDateTime Fecha);
    // Takes a posted work report back from its operation and order; false when it cannot. Not
    // made here yet: it raises ENoDisponible.
    virtual bool DesactualizarParte(int CodigoOperario, int NumeroParte, TDateTime Hora, TDateTime Fecha);

    // The warehouse in which an order's stock movements are written: empty without warehouse
    // control (PARAALMA.ControlAlmacenes), else the order's own warehouse or, when it names
    // none, the default production warehouse (PARAALMA.AlmacenProduccion).
    QString CodigoAlmacenOF(int NumeroOrden);

    // The default route of an article: empty for an empty article, when only the standard
    // route is used (PARAPROD.UtilizarSoloRutaStd "SI") or when the article has the standard
    // (empty) route; else the article's first route, empty when it has none.
    QString CodigoRutaPorDefecto(const QString &CodigoArticulo);

    // The longest time an operation code allows (CODIGOOP: TiempoBase at ActividadMaxima,
    // against PARAPROD.ActividadStandard; for "P/Hora" the pieces per hour), rounded to 2
    // decimals; 0 for an unknown code or a value that is not finite.
    virtual double TiempoMaximoOperacion(const QString &CodigoOperacion);
    // The highest activity at which an operation code may be costed: TiempoMaximoOperacion ×
    // 100 / the code's planned run time (CODIGOOP.TiempoEjecucionPrev), rounded to a whole
    // number; 0 when that time is 0 or the code is unknown.
    double ActividadMaximaCosto(const QString &CodigoOperacion);

    TKRMTable *Inspeccion = nullptr;  // INSPECC
    TKRMTable *LInspeccion = nullptr; // LINSPECC
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDProduccion *MDProduccion;
