#pragma once
// TfCCOMCEPA: "Especificaciones de Proveedor-Artículo", the supplier-article terms rows
// edited as a grid pivoted on one master record. In supplier mode the master is a supplier and
// every article is a row; in article mode the master is an article and every supplier is a
// row. A row shows the pair's terms row (PROVARTI) where it has one and the article's own
// values elsewhere; posting a row writes a terms row holding only what differs from the
// article, and deletes it when nothing differs. The lower grid edits the pair's range rows
// (PROVARTR).
//
// Files: Ccomcepa.cpp (controls, creation, loading, master code, modes), CcomcepaGrabacion.cpp
// (write-back of a row, range rows), CcomcepaColumnas.cpp (cell drawing and column commands).
#include "platform/rtl/Variant.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QHash>
#include <QPair>
#include <QString>

class QLabel;
class QSpinBox;
class TDataSet;
class TEdit;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class QToolButton;
namespace Ui {
class TfCCOMCEPA;
}

class TfCCOMCEPA : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMCEPA(QObject *Owner = nullptr);
    ~TfCCOMCEPA() override;

    TKRMTable *Proveedor = nullptr, *Articulo = nullptr, *Maestro = nullptr, *Especificacion = nullptr,
              *EspecificacionRango = nullptr, *Temporal = nullptr;
    TKRMDataSource *DSMaestro = nullptr, *DSEspecificacionRango = nullptr, *DSDetalle = nullptr;

    QToolButton *pbGrid_Zoom = nullptr, *pbConmutar_ArticuloProveedor = nullptr, *pbVer_SoloEspecificaciones = nullptr,
                *pbPaginar = nullptr;
    TSpeedButton *pbPrimero_RePrimeraPagina = nullptr, *pbAnterior_RePagina = nullptr, *pbSiguiente_AvPagina = nullptr,
                 *pbUltimo_AvUltimaPagina = nullptr, *pbImportar = nullptr, *pbExportar = nullptr, *pbSalir = nullptr,
                 *pbAnterior_Maestro = nullptr, *pbSiguiente_Maestro = nullptr;
    QLabel *LBMaestro = nullptr;
    TEdit *EditCodigoMaestro = nullptr, *EditDescripcionMaestro = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    TPanel *PanelRango = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistros1 = nullptr, *FiltradoEspecialArticulo1 = nullptr, *FiltradoEspecialProveedor1 = nullptr,
              *IrARegistro1 = nullptr, *InicializarColumna1 = nullptr, *AsignarValorColumna1 = nullptr;

    // The master code the pivot was loaded for, and the pair of the current row.
    QString CodigoMaestroAnt, CodigoProveedorAnt, CodigoArticuloAnt;
    bool EsImportacionDatos = false, EsExportacionDatos = false;
    int MaxRegPagina = 50;
    QString DatoBusqueda;
    int P3Height = 0;

    // True in article mode (the mode button down).
    bool ModoArticulo() const;
    // Loads the pivot for the master code; `Sender` is the control that asked for it.
    void CargarEspecificaciones(QObject *Sender);
    // Checks the master code and shows its description; false when it is refused.
    bool ValidarCodigoMaestro();
    // Restricts Especificacion and EspecificacionRango to the current row's pair.
    void SituarRangoEspecificacion();

    // The text and colour a cell of the pivot's current record is drawn with, and whether it
    // is aligned to the right.
    struct TEstiloCelda
    {
        QString Texto;
        QColor Color;
        bool Derecha = false;
    };
    TEstiloCelda EstiloCelda(const QString &Campo);

    Q_INVOKABLE void EditCodigoMaestroExit(QObject *Sender);
    Q_INVOKABLE void EditCodigoMaestroDblClick(QObject *Sender);
    Q_INVOKABLE void SpinMaestro(bool Siguiente);
    Q_INVOKABLE void pbConmutar_ArticuloProveedorClick(QObject *Sender);
    Q_INVOKABLE void pbVer_SoloEspecificacionesClick(QObject *Sender);
    Q_INVOKABLE void pbGrid_ZoomClick(QObject *Sender);
    Q_INVOKABLE void FiltradoEspecialClick(QObject *Sender);
    Q_INVOKABLE void IrARegistro1Click(QObject *Sender);
    Q_INVOKABLE void InicializarColumna1Click(QObject *Sender);
    Q_INVOKABLE void AsignarValorColumna1Click(QObject *Sender);
    Q_INVOKABLE void DescripcionAmpliadaClick(QObject *Sender);
    // Leaving the range grid posts its pending row.
    void DBGrid2Exit();

    // Paging (CcomcepaPaginas.cpp): each operation restricts the row table and loads the pivot.
    Q_INVOKABLE void pbPaginarClick(QObject *Sender);
    void PrimeraPagina(bool DesdeBusqueda);
    void PaginaAnterior();
    void PaginaSiguiente();
    void UltimaPagina();

    // The exchange file "PROVARTI.TXT" (CcomcepaFichero.cpp).
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    // The line of the current terms row of Especificacion, without its line end.
    QString LineaExportacion(const QString &Separador) const;
    // Files larger than this are refused by the import.
    static constexpr qint64 kMaxBytesImportacion = 16 * 1024 * 1024;

private:
    void CrearControles();
    TKRMTable *TablaPaginada() const;
    Variant ValorClavePagina(const QString &Codigo) const;
    void RestringirPagina(const QString &Desde, const QString &Hasta);
    // The code of the pivot's first or last row (empty without rows); the current row stays.
    QString CodigoFilaExtremo(bool Ultima);
    // Checks one line of the file and appends its terms row; false when it failed.
    bool ImportarLinea(const QString &Linea, const QString &Separador);
    void CrearTemporal();
    // Fills the pivot's rows for the master in one statement on the server.
    void LlenarTemporal(const QString &CodigoMaestro);
    // The pair of the current pivot row (supplier, article).
    QPair<QString, QString> ParFila() const;
    bool LocalizarPar(const QString &Proveedor, const QString &Articulo);
    // Writing a row back (CcomcepaGrabacion.cpp).
    void TemporalBeforePost();
    void EspecificacionRangoNewRecord();
    void RangoModificado();
    // The column commands (CcomcepaColumnas.cpp): `Valor` null empties the column.
    void AplicarAColumna(const QString &Campo, const QString &Valor, const QString &Progreso);
    void DBGrid1DrawColumnCell(const QRect &Rect, class TColumn *Column);
    // Whether the pair has a terms row and whether it has range rows, as stored now.
    struct TEstadoPar
    {
        bool Especificacion = false, Rangos = false;
        QHash<QString, QString> Valores;
    };
    const TEstadoPar &EstadoPar(const QString &Proveedor, const QString &Articulo);

    Ui::TfCCOMCEPA *ui;
    bool m_temporalCreada = false;
    QHash<QString, TEstadoPar> m_estados;
};
