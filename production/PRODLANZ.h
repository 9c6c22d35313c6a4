#pragma once
// TfPRODLANZ: the hidden form (caption "fPRODLANZ", never shown) that launches manufacturing
// orders from routes. The main window creates the global instance fPRODLANZ right after the
// area data modules each time it creates them; an unattended caller may create its own
// instance for one launch, with LanzamientoOrdenSinMensajeProgreso set, and free it.
//
// A launch writes the order header (ORDEN), its components (CORDEN), its operations (OORDEN)
// and their alternatives (OORDALT) from the route tables, multiplied out over the article's
// structure. Files: PRODLANZ.cpp (the launch and the header), PRODLANZEstructura.cpp (the
// structure tree, its quantities and the components), PRODLANZOperaciones.cpp (operations and
// alternatives).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

#include <map>
#include <vector>

class TOutline;

class TfPRODLANZ : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODLANZ(QObject *Owner = nullptr);
    ~TfPRODLANZ() override;

    // Creation: the form's tables opened by the kernel; the progress window allowed.
    Q_INVOKABLE void FormCreate(QObject *Sender);

    // Launches the route of the article as an order of the type "Nivel Inmediato", "Todos los
    // Niveles" or "Ordenes Independientes" ("Reservada": the header alone). NumeroOrden 0
    // takes the next free number. NuevoNumeroOrden gets the order launched (the top order of
    // an independent launch), 0 when the user declined it or nothing was written. The launch
    // is one unit of work when none is open: an unexpected failure undoes it and answers
    // false; rows the server refuses are reported and skipped.
    bool LanzamientoOrden(const QString &OrigenLLamada, int NumeroOrden, const QString &TipoLanzamiento,
                          const QString &TipoOrden, const QString &Descripcion, const QString &CodigoArticulo,
                          int CodigoCliente, double Cantidad, const QString &NumeroPedido, TDateTime FechaOrden,
                          TDateTime FechaEntrega, TDateTime FechaInicioPrevista, const QString &CodigoRuta,
                          const QString &Version, const QString &NumeroLote, const QString &NumerosLoteReservados,
                          bool IncluirEstructurasVariables, bool OptimizarComponentes, const QString &Situacion,
                          const QString &CodigoAlmacen, const QString &Observaciones, int &NuevoNumeroOrden);

    // No progress window of the launch's own: set by unattended callers, false after creation.
    bool LanzamientoOrdenSinMensajeProgreso = false;

    // The trees of the launch: the order being written (at the end of an independent launch,
    // the orders launched) and the whole structure of an independent launch.
    TOutline *Outline1 = nullptr;
    TOutline *Outline2 = nullptr;

    // The launch in progress.
    int NumeroOrdenVar = 0;
    QString TipoLanzamientoVar;
    QString TipoOrdenVar;
    QString DescripcionVar;
    QString ObservacionesVar;
    QString CodigoArticuloVar;
    QString CodigoArticuloOrigenVar;
    int CodigoClienteVar = 0;
    double CantidadVar = 0;
    QString NumeroPedidoVar;
    TDateTime FechaOrdenVar = 0;
    TDateTime FechaEntregaVar = 0;
    TDateTime FechaInicioPrevistaVar = 0;
    QString CodigoRutaVar;
    QString SituacionVar;
    QString VersionVar;
    QString NumeroLoteVar;
    QString NumerosLoteReservadosVar;
    bool IncluirEstructurasVariablesVar = false;
    QString CodigoAlmacenVar;
    std::vector<double> CantidadLista;   // per item of Outline1, from item 1
    std::vector<double> CantidadLista2;  // per item of Outline2
    int SecuenciaOperaciones = 0;
    bool LanzarOrden = false;

    // Retries of the header with the next number after a key violation.
    static constexpr int kReintentosNumero = 10;

private:
    // The header and, unless reserved, the structure of one order; the parent order number is
    // 0 for a top order. False when the header could not be written (reported): the launch
    // then stops and is undone.
    bool GenerarOrden(int OrdenPadre);
    bool GrabarCabecera(int OrdenPadre);
    int LanzarOrdenesIndependientes(bool &Correcto);
    void RedefinirArticuloGenerico(int NumeroOrden);
    void AsignarOrdenAPedidos(int NumeroOrden);
    void AsignarResponsabilidades();

    // PRODLANZEstructura.cpp
    void ConstruirEstructura(TOutline *Tree);
    void LlenarCantidades(TOutline *Tree, std::vector<double> &Lista);
    void GrabarComponentesOrden(int Item);
    bool EstructurasVariables() const;

    // PRODLANZOperaciones.cpp
    void GrabarOperacionesOrden(int Item);
    void GrabarOperacionesAlternativas(int Item, int NumeroOrden, int Secuencia);
    bool TieneOperaciones(const QString &Articulo, const QString &Ruta) const;
};

extern TfPRODLANZ *fPRODLANZ;
