#pragma once
// TMaestroEspecificaciones: the record master of the agreements between a partner (a supplier
// or a customer) and an article, one agreement at a time, with its date and quantity ranges in
// a grid on the page "Rango". Both key parts are typed: the partner and the article, whose
// alternative code, EAN code or drawing number resolve to its own code. Deleting an agreement
// deletes its ranges in the same unit of work. The popup menu changes prices and discounts of
// every agreement the filter shows, and says how many it could not change.
//
// A master derives from it, makes its controls and sets the members below that point at them,
// then calls IniciarEspecificaciones, which binds and wires them and runs the template's
// creation. The definition names its tables, fields and texts.
//
// Files: MaestroEspecificaciones.cpp (binding, keys, checks, posting, ranges, deletion),
// MaestroEspecificacionesMasivas.cpp (the bulk commands, over MaestroCambioMasivo).
#include "genew/dialogos/FormularioMaestro.h"

#include <functional>

struct TRecorridoMasivo;

class QTabWidget;
class QWidget;
class TDBEdit;
class TPopupMenu;

// What tells one agreements master from the other.
struct TDefinicionEspecificaciones
{
    QString Titulo;
    // The agreements, their ranges and the partners' tables (PROVARTI, PROVARTR, PROVEEDR).
    QString TablaEspecificacion, TablaRango, TablaTercero;
    // The partner's key field in both tables and the partner's name field.
    QString CampoTercero, CampoNombreTercero = QStringLiteral("Nombre");
    // "Compra" or "Venta": the price field is "Precio" followed by it, the account field
    // "Cuenta" followed by it and "s", and the bulk commands' texts name it.
    QString Operacion;
    // The warnings of a missing partner or article and of an account of the wrong length.
    QString TextoNoExisteTercero, TextoNoExisteArticulo, TextoDigitosCuenta;
    // The highest partner code and the warning of a code outside 1 and it.
    qint64 LimiteTercero = 999999999;
    QString TextoRangoTercero;
    // The ranges grid: the object name and whether the ranges carry a commission.
    QString NombreRejillaRango = QStringLiteral("DBGridRango");
    bool RangoConComision = false;
};

class TMaestroEspecificaciones : public TFormularioMaestro
{
    Q_OBJECT
public:
    TMaestroEspecificaciones(QObject *Owner, const TDefinicionEspecificaciones &Definicion);
    ~TMaestroEspecificaciones() override;

    const TDefinicionEspecificaciones &Definicion() const { return m_definicion; }
    QString CampoPrecio() const { return QStringLiteral("Precio") + m_definicion.Operacion; }
    QString CampoCuenta() const { return QStringLiteral("Cuenta") + m_definicion.Operacion + u's'; }

    // The partner and the article of the current agreement (read through master links) and the
    // ranges.
    TKRMTable *Tercero = nullptr, *Articulo = nullptr, *EspecificacionRango = nullptr;
    TKRMDataSource *DSTercero = nullptr, *DSArticulo = nullptr, *DSEspecificacionRango = nullptr;
    // Set by the master before IniciarEspecificaciones.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGeneral = nullptr, *TabRango = nullptr;
    TDBEdit *EditCodigoTercero = nullptr, *EditCodigoArticulo = nullptr, *EditCuenta = nullptr;
    TDBEdit *EditNombreTercero = nullptr, *EditDescripcionArticulo = nullptr;
    TKRMDBGrid *DBGridRango = nullptr;
    // The partner edit, the first key control; CampoClave is the article edit.
    QLineEdit *CampoClaveP1 = nullptr;
    // The partner of the last agreement posted.
    QString CampoClaveP1Ant;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistros2 = nullptr, *CancelarFiltros1 = nullptr, *InicializarPrecio1 = nullptr,
              *AsignarValorPrecio1 = nullptr, *IncrementoPorcentualPrecio1 = nullptr, *InicializarDescuentos1 = nullptr,
              *AsignarValorDescuentos1 = nullptr;

    // True when the agreement may be posted; Sender is the control being left (none:
    // every check).
    bool ValidacionDatosOK(QObject *Sender);
    void CampoClaveP1Exit(QObject *Sender);
    void CampoClaveArticuloExit(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void DocumentacionElectronica1Click(QObject *Sender);
    void PageControl1Change();
    void DBGridRangoExit();

    // The bulk commands (MaestroEspecificacionesMasivas.cpp).
    Q_INVOKABLE void InicializarPrecio1Click(QObject *Sender);
    Q_INVOKABLE void AsignarValorPrecio1Click(QObject *Sender);
    Q_INVOKABLE void IncrementoPorcentualPrecio1Click(QObject *Sender);
    Q_INVOKABLE void InicializarDescuentos1Click(QObject *Sender);
    Q_INVOKABLE void AsignarValorDescuentos1Click(QObject *Sender);
    Q_INVOKABLE void CancelarFiltros1Click(QObject *Sender);

protected:
    // Binds the controls, builds the ranges grid's columns and the popup menu, wires the
    // handlers and runs the template's creation.
    void IniciarEspecificaciones();
    // The article's own code for any of its codes; false when there is none.
    virtual bool CodigoArticuloPropio(const QString &CualquierCodigo, QString &CodigoArticulo) = 0;
    // The search or edit dialog of a control other than the key edits (double click).
    virtual void BuscarDatosOtroControl(QObject *) {}
    void EliminarRegistroActual() override;

private:
    void CrearMenuEmergente();
    void Table1BeforeInsert();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeDelete();
    void EspecificacionRangoNewRecord();
    void DSEspecificacionRangoStateChange();
    // The agreements the bulk commands walk: those the filter shows, named by their key.
    TRecorridoMasivo Recorrido() const;
    // The key of the current agreement: the partner's code, the separator and the article's.
    QString ClaveEspecificacion(QChar Separador) const;

    TDefinicionEspecificaciones m_definicion;
};
