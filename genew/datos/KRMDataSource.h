#pragma once
// TKRMDataSource: the data source of forms and data modules. Besides linking its data set to
// the data-aware controls it drives the detail tables: every detail of the same owner whose
// MasterSource is this data source is kept, through its SetRange, to the rows whose leading
// key fields equal the master fields named in its MasterFields (up to six). It also asks the
// grid that shows it to re-place its scroll thumb on every record change.
#include "genew/datos/KRMHelpers.h"
#include "platform/db/DataSource.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <typeinfo>

class TKRMDataSource;

// What a detail table offers the data source that drives it. Data sets implement it (TKRMTable);
// the data source finds details among its owner's data sets with dynamic_cast to this interface.
class IKRMDetalle
{
public:
    virtual ~IKRMDetalle() = default;
    // The data source the detail follows (none when it follows none).
    virtual TDataSource *MasterSource() const = 0;
    // Master field names separated by ";", in the order of the detail's key fields.
    virtual QString MasterFields() const = 0;
    // The data source that shows the detail's own rows.
    virtual TKRMDataSource *MyDataSource() const = 0;
    virtual void SetMyDataSource(TKRMDataSource *dataSource) = 0;
    // True while a data source applies master values to the detail.
    virtual void SetAplicandoMasterDetail(bool on) = 0;
    // Restricts the detail to the key range [inicio, fin].
    virtual void SetRange(const QList<TVarRec> &inicio, const QList<TVarRec> &fin) = 0;
};

class TKRMDataSource : public TDataSource
{
    Q_OBJECT
public:
    explicit TKRMDataSource(QObject *owner = nullptr);
    ~TKRMDataSource() override;

    // Run after the form has assigned its handlers: the form's OnDataChange and OnStateChange
    // handlers move to FOldDataChangeEvent and FOldStateChangeEvent and the events become
    // DataSourceDataChange and DataSourceStateChange. In design mode nothing is taken over.
    void Loaded(bool designMode = false);

    // Applies the master's current values to that one detail (no form handler runs).
    void actualizarTableDetail(IKRMDetalle *TableDetail);

    // The grid that shows this data source (not owned). The grid is reached by name: it
    // offers the invokable method "SetScrollPosicion", run on every record change.
    QObject *MyGrid() const { return fMyGrid; }
    void SetMyGrid(QObject *grid) { fMyGrid = grid; }

    void DataSourceDataChange(QObject *Sender, TField *Field);
    void DataSourceStateChange(QObject *Sender);

    TDataChangeEvent FOldDataChangeEvent;
    TNotifyEvent FOldStateChangeEvent;
    // While true, state changes do not reach the form's handler (set during SetRange).
    bool AplicandoSetRange = false;
    // While true, data changes start no propagation nor scroll update (set while a table
    // restores its fields' display widths).
    bool AsignandoDisplayWidth = false;
    // While true, the current row's values are being read again under the same key: data
    // changes reach the controls and the form's handler, but start no propagation to the
    // details nor scroll update.
    bool RefrescandoRegistro = false;

private:
    void PropagarMasterDetail(QObject *Sender, TField *Field, IKRMDetalle *TableDetail);
    void AplicarRango(IKRMDetalle *detalle, TField *Field);

    QPointer<QObject> fMyGrid;
    // The data set last asked whether it is a detail, of the dynamic type it had, and its answer.
    const TDataSet *fPropioVisto = nullptr;
    const std::type_info *fTipoPropioVisto = nullptr;
    IKRMDetalle *fPropio = nullptr;
};
