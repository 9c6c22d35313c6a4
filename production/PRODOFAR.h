#pragma once
// TfPRODOFAR: "Consulta de Operaciones en Curso por Artículo". For one article, every
// operation of every open manufacturing order that makes it, as a grid with one block of rows
// per order and one value column per operation position (at most 25): planned, finished,
// defective and recoverable quantities, the quantity pending from suppliers and the quantity
// waiting before the next operation, each cell coloured by its operation's degree of progress.
// A double-click corrects the in-process inventory of an operation (a work report for the
// difference) or the order's planned quantity.
//
// Files: PRODOFAR.cpp (controls, checks, painting, corrections), PRODOFARCarga.cpp (the rows).
#include "platform/ui/Form.h"

#include <QString>

class QLineEdit;
class QRect;
class TColumn;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TKRMTable;
class TSpeedButton;
class TStatusBar;
namespace Ui {
class TfPRODOFAR;
}

class TfPRODOFAR : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODOFAR(QObject *Owner = nullptr);
    ~TfPRODOFAR() override;

    static QString TituloPrograma();
    // At most this many operation positions are shown per order.
    static constexpr int kMaxOperaciones = 25;

    QLineEdit *EditCodigoArticulo = nullptr, *EditDescripcionArticulo = nullptr, *EditDisponible = nullptr,
              *EditCantidadPendienteEnviar = nullptr, *EditPendienteFabricacion = nullptr;
    TSpeedButton *pbBuscar = nullptr, *pbAplicar = nullptr, *pbSalir = nullptr, *pbVerGradoAvanceCero = nullptr,
                 *pbVerGradoAvanceUno = nullptr, *pbVerGradoAvanceDos = nullptr, *pbVerGradoAvanceTres = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TKRMTable *Temporal = nullptr;
    TKRMDataSource *DSTemporal = nullptr;
    TKRMQuery *OOrden = nullptr;

    // Set once an order line has been painted across its row; the next mouse move over the
    // grid or the status bar repaints the grid, so nothing of that line stays behind.
    bool HayQueRefrescar = false;
    int NumOperacionesTotales = 0;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbBuscarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbVerGradoAvanceTresClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    void ValidacionWinControl(QObject *Sender);
    bool ValidarArticulo(QObject *Sender);
    void DBGrid1DrawColumnCell(const QRect &Rect, TColumn *Column);
    void DBGrid1MouseMove(QObject *Sender);
    void StatusBar1MouseMove(QObject *Sender);

    // PRODOFARCarga.cpp
    void CargarOperaciones();
    static QString ScriptTemporal();
    static QString SentenciaOperaciones(const QString &CodigoArticulo);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CrearTablaTemporal();
    // The grid repainted when an order line asks for it.
    void RefrescarSiHaceFalta();
    // Rebuilds the grid and goes back to the row of the key (the first row when it is gone).
    void RecargarEn(const QString &Clave);
    void CorregirInventario();
    void CorregirCantidadReal();
    Ui::TfPRODOFAR *ui;
};
