// TfCCOMEPRA: the controls of the agreements master, its creation, the two key fields,
// the checks, posting, the range rows and the deletion with the ranges.
#include "purchasing/CCOMEPRA.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/PaginaControles.h"
#include "warehouse/Almamodu.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

} // namespace

TfCCOMEPRA::TfCCOMEPRA(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fCCOMEPRA"));
    const auto tabla = [this](const char *nombre, const char *tablaBD, const char *maestros) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        t->SetMasterSource(DataSource1);
        t->SetMasterFields(QString::fromLatin1(maestros));
        return t;
    };
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    Proveedor = tabla("Proveedor", "PROVEEDR", "CodigoProveedor");
    DSProveedor = fuente("DSProveedor", Proveedor);
    Articulo = tabla("Articulo", "ARTICULO", "CodigoArticulo");
    DSArticulo = fuente("DSArticulo", Articulo);
    EspecificacionRango = tabla("EspecificacionRango", "PROVARTR", "CodigoProveedor;CodigoArticulo");
    DSEspecificacionRango = fuente("DSEspecificacionRango", EspecificacionRango);

    CrearControles();
    CampoClave = EditCodigoArticulo;
    CampoClaveP1 = EditCodigoProveedor;
    IniciarMaestro(QStringLiteral("Maestro de Especificaciones Proveedor-Artículo"), QStringLiteral("PROVARTI"));
    FormCreate();
}

TfCCOMEPRA::~TfCCOMEPRA() = default;

void TfCCOMEPRA::CrearControles()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    auto *cabecera = new TPanel(this);
    cabecera->setObjectName(QStringLiteral("PanelCabecera"));
    TPaginaControles claves(cabecera);
    EditCodigoProveedor = claves.Agregar<TDBEdit>("EditCodigoProveedor", "Código Proveedor");
    TDBEdit *nombre = claves.Agregar<TDBEdit>("ProveedorNombre", "", 1);
    EditCodigoArticulo = claves.Agregar<TDBEdit>("EditCodigoArticulo", "Código Artículo");
    TDBEdit *descripcion = claves.Agregar<TDBEdit>("ArticuloDescripcion", "", 1);
    principal->addWidget(cabecera);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabGeneral = new QWidget(PageControl1);
    TabGeneral->setObjectName(QStringLiteral("TabGeneral"));
    PageControl1->addTab(TabGeneral, QStringLiteral("General"));
    TPaginaControles general(TabGeneral);
    general.Agregar<TDBEdit>("EditDescripcion", "Descripción");
    general.Agregar<TDBMemo>("EditDescripcionAmpliada", "D.Ampliada");
    general.Agregar<TDBEdit>("EditPrecioCompra", "Precio Compra");
    general.Agregar<TDBEdit>("EditDtoLinea1", "Dtos.Linea");
    general.Agregar<TDBEdit>("EditDtoLinea2", "", 1);
    general.Agregar<TDBEdit>("EditDtoLinea3", "");
    EditCuentaCompras = general.Agregar<TDBEdit>("EditCuentaCompras", "Cuenta Compras");
    general.Agregar<TDBEdit>("EditCodigoAlternativo", "Código Alternativo");
    general.Agregar<TDBEdit>("EditNumeroPlano", "Número Plano");
    general.Final();
    TabRango = new QWidget(PageControl1);
    TabRango->setObjectName(QStringLiteral("TabRango"));
    PageControl1->addTab(TabRango, QStringLiteral("Rango"));
    DBGridRango = new TKRMDBGrid(TabRango);
    DBGridRango->setObjectName(QStringLiteral("DBGridRango"));
    (new QVBoxLayout(TabRango))->addWidget(DBGridRango);
    principal->addWidget(PageControl1, 1);
    principal->addWidget(PanelControl);

    for (TDBEdit *e : findChildren<TDBEdit *>()) {
        e->SetDataSource(DataSource1);
        e->SetDataField(e->objectName().mid(4));
    }
    nombre->SetDataSource(DSProveedor);
    nombre->SetDataField(QStringLiteral("Nombre"));
    nombre->SetReadOnly(true);
    descripcion->SetDataSource(DSArticulo);
    descripcion->SetDataField(QStringLiteral("Descripcion"));
    descripcion->SetReadOnly(true);
    auto *ampliada = findChild<TDBMemo *>(QStringLiteral("EditDescripcionAmpliada"));
    ampliada->SetDataSource(DataSource1);
    ampliada->SetDataField(QStringLiteral("DescripcionAmpliada"));

    DBGridRango->SetDataSource(DSEspecificacionRango);
    const struct
    {
        const char *campo, *titulo;
    } columnas[] = {{"DesdeFecha", "Desde Fecha"},       {"HastaFecha", "Hasta Fecha"},     {"DesdeCantidad", "Desde Cantidad"},
                    {"HastaCantidad", "Hasta Cantidad"}, {"PrecioCompra", "Precio Compra"}, {"DtoLinea1", "%-Dto 1"},
                    {"DtoLinea2", "%-Dto 2"},            {"DtoLinea3", "%-Dto 3"},          {"Observaciones", "Observaciones"}};
    for (const auto &c : columnas) {
        TColumn *col = DBGridRango->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
    }

    for (TDBEdit *e : {EditCodigoProveedor, EditCodigoArticulo}) e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    EditCuentaCompras->OnExit = [this](QObject *s) {
        if (!ValidarDatos(s)) EditCuentaCompras->setFocus();
    };
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *) {
        if (antes == DBGridRango) DBGridRangoExit();
    });
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    CancelarEdicion1->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    DocumentacionElectronica1->OnClick = [this](QObject *s) { DocumentacionElectronica1Click(s); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char *nombre, const char *titulo, void (TfCCOMEPRA::*accion)(QObject *)) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (accion) m->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        PopupMenu1->Items()->Add(m);
        return m;
    };
    FiltrarRegistros2 = item("FiltrarRegistros2", "&Filtrar Registros...", nullptr);
    FiltrarRegistros2->OnClick = [this](QObject *s) { FiltrarRegistros1Click(s); };
    CancelarFiltros1 = item("CancelarFiltros1", "&Cancelar Filtros", &TfCCOMEPRA::CancelarFiltros1Click);
    item("N1", "-", nullptr);
    InicializarPrecioCompra1 = item("InicializarPrecioCompra1", "I&nicializar el Valor del Precio de Compra",
                                    &TfCCOMEPRA::InicializarPrecioCompra1Click);
    AsignarValorPrecioCompra1 = item("AsignarValorPrecioCompra1", "Asignar &Valor al Precio de Compra",
                                     &TfCCOMEPRA::AsignarValorPrecioCompra1Click);
    IncrementoPorcentualPrecioCompra1 = item("IncrementoPorcentualPrecioCompra1", "Incremento &Porcentual del Precio de Compra",
                                             &TfCCOMEPRA::IncrementoPorcentualPrecioCompra1Click);
    InicializarDescuentos1 = item("InicializarDescuentos1", "Inicializar el Valor de los &Descuentos",
                                  &TfCCOMEPRA::InicializarDescuentos1Click);
    AsignarValorDescuentos1 = item("AsignarValorDescuentos1", "Asignar Valor a los De&scuentos",
                                   &TfCCOMEPRA::AsignarValorDescuentos1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QPoint global = mapToGlobal(p);
        PopupMenu1->Popup(global.x(), global.y());
    });
}

void TfCCOMEPRA::FormCreate()
{
    for (TKRMTable *t : {Proveedor, Articulo, EspecificacionRango})
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
    Table1->BeforeInsert = [this](TDataSet *) { Table1BeforeInsert(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    EspecificacionRango->OnNewRecord = [this](TDataSet *) { EspecificacionRangoNewRecord(); };
    DSEspecificacionRango->OnStateChange = [this](QObject *) { DSEspecificacionRangoStateChange(); };
    for (const char *campo : {"PrecioCompra", "DesdeCantidad", "HastaCantidad", "DtoLinea1", "DtoLinea2", "DtoLinea3"})
        if (auto *f = dynamic_cast<TNumericField *>(EspecificacionRango->FindField(QString::fromLatin1(campo))))
            f->SetDisplayFormat(QStringLiteral("#,###.##"));
    // The key edits: the supplier's and the article's exits replace the template's one.
    EditCodigoProveedor->OnExit = [this](QObject *s) { CampoClaveP1Exit(s); };
    EditCodigoArticulo->OnExit = [this](QObject *s) { CampoClaveArticuloExit(s); };
    DataSource1->OnStateChange = [this, anterior = DataSource1->OnStateChange](QObject *s) {
        if (anterior) anterior(s);
        const bool insertando = Table1->State() == TDataSetState::dsInsert;
        EditCodigoProveedor->setReadOnly(!insertando);
        QPalette paleta = EditCodigoProveedor->palette();
        paleta.setColor(QPalette::Base, insertando ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        EditCodigoProveedor->setPalette(paleta);
    };
    DataSource1->OnStateChange(DataSource1);
    PageControl1->setCurrentWidget(TabGeneral);
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
}

bool TfCCOMEPRA::EnEdicionAlguna() const
{
    return EnEdicion(Table1) || EnEdicion(EspecificacionRango);
}

// ---- Checks and keys -----------------------------------------------------------------------------

bool TfCCOMEPRA::ValidarDatos(QObject *Sender)
{
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return true;
    const auto aplica = [Sender](QObject *control) { return !Sender || Sender == control; };
    TField *proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"));
    if (aplica(EditCodigoProveedor)
        && !(ModuloDatos && !proveedor->IsNull()
             && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PROVEEDR"), QString::number(proveedor->AsInteger()), QString()))) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el Proveedor!"));
        return false;
    }
    if (aplica(EditCodigoArticulo)) {
        TField *articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"));
        QString codigo;
        if (!MDAlmacen || !MDAlmacen->ExisteCodigoArticulo(articulo->AsString(), codigo)) {
            MensajeSegunSilencio(QStringLiteral("¡No existe el Artículo!"));
            return false;
        }
        if (articulo->AsString() != codigo) articulo->SetAsString(codigo);
    }
    if (aplica(EditCuentaCompras)) {
        const QString cuenta = Table1->FieldByName(QStringLiteral("CuentaCompras"))->AsString();
        const TField *digitos = MDContabilidad && MDContabilidad->Parametros->Active()
            ? MDContabilidad->Parametros->FindField(QStringLiteral("DigitosCuentas"))
            : nullptr;
        if (!cuenta.isEmpty() && cuenta.length() != (digitos ? digitos->AsInteger() : 0)) {
            MensajeSegunSilencio(QStringLiteral("El número de dígitos de la Cuenta de Compras es incorrecto"));
            return false;
        }
    }
    return true;
}

void TfCCOMEPRA::CampoClaveP1Exit(QObject *)
{
    if (pbCancelar->hasFocus()) return;
    const QString texto = EditCodigoProveedor->text().trimmed();
    if (texto.isEmpty()) {
        Table1->Cancel();
        return;
    }
    bool esNumero = false;
    const qint64 valor = texto.toLongLong(&esNumero);
    if (!esNumero || valor < 1 || valor > 999999999) {
        MensajeSegunSilencio(QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !"));
        EditCodigoProveedor->setFocus();
        return;
    }
    if (EnEdicion(Table1) && !ValidarDatos(EditCodigoProveedor)) EditCodigoProveedor->setFocus();
}

void TfCCOMEPRA::CampoClaveArticuloExit(QObject *)
{
    if (pbCancelar->hasFocus()) return;
    if (EditCodigoArticulo->text().trimmed().isEmpty()) {
        Table1->Cancel();
        return;
    }
    if (!EnEdicion(Table1)) return;
    if (!ValidarDatos(EditCodigoArticulo)) {
        EditCodigoArticulo->setFocus();
        return;
    }
    const QString posicion = QString::number(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()) + u';'
        + Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const bool comprobar = Table1->State() == TDataSetState::dsInsert || ClaveModificadaEnEdicion;
    if (comprobar && ModuloDatos && ModuloDatos->ExisteRegistro(Table1, posicion)) {
        MensajeSegunSilencio(QStringLiteral("¡ Ya existe el registro !"));
        if (Table1->State() == TDataSetState::dsInsert) EditCodigoArticulo->setFocus();
    }
}

void TfCCOMEPRA::BuscarDatosDBEdit(QObject *Sender)
{
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    const bool esProveedor = Sender == EditCodigoProveedor;
    if (!esProveedor && Sender != EditCodigoArticulo) return;
    const Variant elegido = BuscarRegistro(esProveedor ? QStringLiteral("PROVEEDR") : QStringLiteral("ARTICULO"), 0, QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    Table1->FieldByName(esProveedor ? QStringLiteral("CodigoProveedor") : QStringLiteral("CodigoArticulo"))->SetValue(elegido[0]);
    if (!esProveedor && Table1->State() == TDataSetState::dsEdit) ClaveModificadaEnEdicion = true;
}

// ---- Posting -------------------------------------------------------------------------------------

void TfCCOMEPRA::Table1BeforeInsert()
{
    EditCodigoProveedor->setFocus();
}

void TfCCOMEPRA::Table1BeforePost()
{
    EstadoAnterior = Table1->State();
    if (!ValidarDatos(nullptr)) Abort();
}

void TfCCOMEPRA::Table1AfterPost()
{
    CampoClaveP1Ant = EditCodigoProveedor->text().trimmed();
    if (CampoClaveP1Ant.isEmpty()) CampoClaveP1Ant = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsString();
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
}

void TfCCOMEPRA::pbConformeClick(QObject *Sender)
{
    if (Table1->State() == TDataSetState::dsEdit) {
        GrabarDatos(Sender);
    } else if (Table1->State() == TDataSetState::dsInsert) {
        try {
            Table1->Post();
        } catch (const EAbort &) {
            return;
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡ El registro no ha sido grabado !"));
            return;
        }
        // Several articles of one supplier are entered in a row.
        Table1->Append();
        if (!CampoClaveP1Ant.isEmpty())
            Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(CampoClaveP1Ant.toInt());
        EditCodigoArticulo->setFocus();
    }
    if (EnEdicion(EspecificacionRango)) DBGridRangoExit();
}

void TfCCOMEPRA::pbCancelarClick(QObject *)
{
    EspecificacionRango->Cancel();
    Table1->Cancel();
}

void TfCCOMEPRA::PageControl1Change()
{
    if (PageControl1->currentWidget() != TabRango || !EnEdicion(Table1)) return;
    try {
        Table1->Post();
    } catch (const std::exception &) {
        Table1->Cancel();
    }
}

void TfCCOMEPRA::DocumentacionElectronica1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
    ModuloDatos->DocumentacionElectronica(Table1->TableName(),
                                          Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsString() + u'|'
                                              + Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString());
}

// ---- Range rows ----------------------------------------------------------------------------------

void TfCCOMEPRA::EspecificacionRangoNewRecord()
{
    const auto poner = [this](const char *campo, const Variant &valor) {
        EspecificacionRango->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    };
    poner("CodigoProveedor", Table1->FieldByName(QStringLiteral("CodigoProveedor"))->Value());
    poner("CodigoArticulo", Table1->FieldByName(QStringLiteral("CodigoArticulo"))->Value());
    if (ModuloDatos) poner("Linea", Variant(ModuloDatos->ContadorLinea(EspecificacionRango, 1, -1, -1)));
    poner("DesdeFecha", Variant::fromDateTime(EncodeDate(1900, 1, 1)));
    poner("HastaFecha", Variant::fromDateTime(EncodeDate(9940, 12, 31)));
    poner("DesdeCantidad", Variant(0.0));
    poner("HastaCantidad", Variant(999999999.0));
    DBGridRango->SetSelectedIndex(0);
}

void TfCCOMEPRA::DBGridRangoExit()
{
    if (!EnEdicion(EspecificacionRango)) return;
    try {
        EspecificacionRango->Post();
    } catch (const std::exception &) {
        EspecificacionRango->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar los datos de rango de la especificación!"));
    }
}

void TfCCOMEPRA::DSEspecificacionRangoStateChange()
{
    if (EnEdicion(EspecificacionRango)) ActivarModoEdicion(true);
    else if (EspecificacionRango->State() == TDataSetState::dsBrowse && !EnEdicion(Table1)) ActivarModoEdicion(false);
}

// ---- Deleting --------------------------------------------------------------------------------------

void TfCCOMEPRA::EliminarRegistroActual()
{
    // The ranges and the agreement in one unit of work, unless the caller has one open.
    if (TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC) {
        Table1->Delete();
        return;
    }
    if (!fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        Abort();
    }
    m_eliminacionPropia = true;
    try {
        Table1->Delete();
    } catch (...) {
        m_eliminacionPropia = false;
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(EspecificacionRango);
        throw;
    }
    m_eliminacionPropia = false;
    if (!fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(EspecificacionRango);
}

void TfCCOMEPRA::Table1BeforeDelete()
{
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("DELETE FROM PROVARTR   WHERE CodigoProveedor = ")
            + QString::number(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger())
            + QStringLiteral("  AND CodigoArticulo = ") + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString()),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (resultado.startsWith(QLatin1String("Error"))) DatabaseError(resultado);
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
}
