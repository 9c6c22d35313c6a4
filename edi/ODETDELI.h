#pragma once
// TfODETDELI: "Maestro de Mensajes EDI de Pedidos de Cliente", the maintenance of the customers'
// EDI delivery schedules and orders once stored: the messages of DELINS (Table1) and their
// lines of LDELINS (Table2), on the document-form base. The message number is typed as text.
//
// What the form adds to the base: the defaults of a new message and line, the record check
// (customer, alternative and article codes, the pick lists), the saves with their warnings,
// the deletion of a message with its lines in one unit of work, the look-ups of the customer,
// article and unloading point, the order generation through the EDI data module and the two
// prints, and public operations that build customer orders one message line at a time.
//
// Files: ODETDELI.cpp (creation, controls, columns, states, closing), ODETDELI.ui,
// ODETDELILineas.cpp (new records, record check, saves, deletion, look-ups, calculated
// fields), ODETDELIGeneracion.cpp (order generation and prints), ODETDELIPedidos.cpp (the
// per-line order operations).
#include "genew/dialogos/FormularioDocumento.h"

#include <QString>

class QPlainTextEdit;
class TDBComboBox;
class TDBMemo;
class TDataSet;
class TTablaCamposCalculados;

namespace Ui {
class TfODETDELI;
}

class TfODETDELI : public TFormularioDocumento
{
    Q_OBJECT
public:
    explicit TfODETDELI(QObject *Owner = nullptr);
    ~TfODETDELI() override;

    // ---- Tables the per-line order operations use.
    TKRMTable *Cliente = nullptr, *Articulo = nullptr, *Direccion = nullptr, *Pedido = nullptr, *LPedido = nullptr,
              *Albaran = nullptr, *LAlbaran = nullptr;

    // ---- Controls (ODETDELI.ui)
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr;
    TSpeedButton *pbGenerar_Pedidos = nullptr, *pbImprimir = nullptr, *pbImprimir2_Comparativo = nullptr;
    TDBEdit *EditNumeroMensaje = nullptr, *EditFechaMensaje = nullptr, *EditCodigoCliente = nullptr,
            *EditNombreCliente = nullptr;
    TDBComboBox *EditTipo = nullptr;
    TDBMemo *EditOtrosDatos = nullptr;

    // ---- State
    // The state of the line table before its last post.
    TDataSetState EstadoAnterior = TDataSetState::dsInactive;
    // The customer order and line the next per-line operation writes to; 0: none chosen yet.
    int NumeroRegistro = 0;
    int LineaRegistro = 0;

    // ---- Commands
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    Q_INVOKABLE void pbGenerar_PedidosClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir2_ComparativoClick(QObject *Sender);

    // The record check; Sender is the control that asks (the grid: only its current column),
    // none for the whole record.
    bool ValidacionDatosOK(QObject *Sender);
    // Posts one table with its warning on failure.
    void GrabarDatos(TDataSet *DataSet);

    // ---- Per-line order operations (ODETDELIPedidos.cpp), on the current message and line.
    // Each order built or adjusted is one unit of work: a refused post undoes it and is told.
    Q_INVOKABLE void TratarLineaDELINS();
    Q_INVOKABLE void TratarLineaPedidoCerrado();
    void BuscarRegistroYLinea(const QString &CodigoArticulo, int CodigoCliente, int &Linea, int &Registro,
                              const QString &CodigoDireccionEnvio, const QString &SuPedido);
    bool AltaCabeceraRegistro();
    bool AltaLineaRegistro();
    void EliminaPedidosPendientesAnteriores(const QString &CodigoArticulo, int CodigoCliente,
                                            const QString &CodigoDireccionEnvio);
    void ReajustaPedido(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio);
    void MarcarUltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente, int NumeroAlbaran,
                                          const QString &CodigoDireccionEnvio);
    int UltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente, const QString &CodigoDireccionEnvio);

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroMensaje"); }
    QString TituloNumero() const override { return QStringLiteral("Nº Mensaje"); }
    bool ClaveNumerica() const override { return false; }
    bool ValidarClave(TField *Numero) override;
    void EliminarDocumento() override;

private:
    Ui::TfODETDELI *ui;

    void EnlazarControles();
    void CrearColumnas();
    void FormCreate();
    void Table1NewRecord();
    void Table1CalcFields();
    void Table2NewRecord();
    void Table2CalcFields();
    void Table2AfterPost();
    void DBGrid1Enter();
    void DBGrid1ColExit();
    void DBGrid1DblClick();
    void EditCodigoClienteExit();
    void EditCodigoClienteDblClick();
    bool EliminarMensaje();
    // Why the last order header or line could not be stored.
    QString MotivoFalloPedido;
    // Steps 3 to 5 of both line treatments: the order (a new one when none is chosen), its
    // line and the write-back into the message line, in one unit of work.
    void GrabarLineaEnPedido();
};
