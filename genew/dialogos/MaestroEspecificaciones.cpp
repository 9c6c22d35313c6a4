// TMaestroEspecificaciones: binding of the agreements master's controls, its creation, the two
// key parts, the checks, posting, the range rows and the deletion with the ranges.
#include "genew/dialogos/MaestroEspecificaciones.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"
#include "genew/dialogos/Genebusc.h"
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
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QTabWidget>

namespace {

// Maintains price agreements between a partner and an article, keyed by both codes in Table1, with
// their date and quantity ranges in a detail table. The definition given to the constructor
// supplies the partner's table, fields, limits and messages. The constructor makes the detail
// tables, and IniciarEspecificaciones later binds the existing controls and installs the handlers
// through which the other methods run. Leaving a key edit checks that key alone, while posting
// checks everything. Range rows are posted when the focus leaves their grid, and deleting an
// agreement removes its ranges first.
const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

} // namespace

// The three tables are details of DataSource1, so they follow the current agreement: the partner
// and the article by one code each, the ranges by both. They are only described here;
// IniciarEspecificaciones opens them.
TMaestroEspecificaciones::TMaestroEspecificaciones(QObject *Owner, const TDefinicionEspecificaciones &Definicion)
    : TFormularioMaestro(Owner, TDisposicion::Ficha), m_definicion(Definicion)
{
    const auto tabla = [this](const char *nombre, const QString &tablaBD, const QString &maestros) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(tablaBD);
        t->SetMasterSource(DataSource1);
        t->SetMasterFields(maestros);
        return t;
    };
    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    Tercero = tabla("Tercero", m_definicion.TablaTercero, m_definicion.CampoTercero);
    DSTercero = fuente("DSTercero", Tercero);
    Articulo = tabla("Articulo", QStringLiteral("ARTICULO"), QStringLiteral("CodigoArticulo"));
    DSArticulo = fuente("DSArticulo", Articulo);
    EspecificacionRango = tabla("EspecificacionRango", m_definicion.TablaRango, m_definicion.CampoTercero + QStringLiteral(";CodigoArticulo"));
    DSEspecificacionRango = fuente("DSEspecificacionRango", EspecificacionRango);
}

TMaestroEspecificaciones::~TMaestroEspecificaciones() = default;

// Needs the edits, the memos, the grid, the tabs and the buttons to be there already, since it
// looks them up and assigns their handlers. IniciarMaestro runs before the tables are opened and
// before the table handlers and key exits are set.
void TMaestroEspecificaciones::IniciarEspecificaciones()
{
    // The edits named "Edit" and a field of the agreement show that field.
    for (TDBEdit *e : findChildren<TDBEdit *>())
        if (e != EditNombreTercero && e != EditDescripcionArticulo && e->objectName().startsWith(QLatin1String("Edit"))) {
            e->SetDataSource(DataSource1);
            // The name without its four-letter "Edit" gives the field, so EditCodigoArticulo shows
            // CodigoArticulo. A field set beforehand is kept.
            if (e->DataField().isEmpty()) e->SetDataField(e->objectName().mid(4));
        }
    for (TDBMemo *m : findChildren<TDBMemo *>()) {
        m->SetDataSource(DataSource1);
        // The prefix is not checked for memos: one without a field of its own must have a name
        // whose text after the fourth character is the field.
        if (m->DataField().isEmpty()) m->SetDataField(m->objectName().mid(4));
    }
    // The two descriptions come from the detail tables, not from the agreement, so they change
    // with its codes and cannot be typed over.
    EditNombreTercero->SetDataSource(DSTercero);
    EditNombreTercero->SetDataField(m_definicion.CampoNombreTercero);
    EditNombreTercero->SetReadOnly(true);
    EditDescripcionArticulo->SetDataSource(DSArticulo);
    EditDescripcionArticulo->SetDataField(QStringLiteral("Descripcion"));
    EditDescripcionArticulo->SetReadOnly(true);

    DBGridRango->setObjectName(m_definicion.NombreRejillaRango);
    DBGridRango->SetDataSource(DSEspecificacionRango);
    struct TColumnaRango
    {
        QString campo, titulo;
        int ancho;
    };
    // Wide enough for a whole date and for the open quantity 999.999.999.
    QList<TColumnaRango> columnas = {{QStringLiteral("DesdeFecha"), QStringLiteral("Desde Fecha"), 80},
                                     {QStringLiteral("HastaFecha"), QStringLiteral("Hasta Fecha"), 80},
                                     {QStringLiteral("DesdeCantidad"), QStringLiteral("Desde Cantidad"), 95},
                                     {QStringLiteral("HastaCantidad"), QStringLiteral("Hasta Cantidad"), 95},
                                     {CampoPrecio(), QStringLiteral("Precio ") + m_definicion.Operacion, 85},
                                     {QStringLiteral("DtoLinea1"), QStringLiteral("%-Dto 1"), 55},
                                     {QStringLiteral("DtoLinea2"), QStringLiteral("%-Dto 2"), 55},
                                     {QStringLiteral("DtoLinea3"), QStringLiteral("%-Dto 3"), 55}};
    if (m_definicion.RangoConComision) columnas.append({QStringLiteral("Comision"), QStringLiteral("% Comisión"), 75});
    columnas.append({QStringLiteral("Observaciones"), QStringLiteral("Observaciones"), 200});
    for (const TColumnaRango &c : columnas) {
        TColumn *col = DBGridRango->Columns().Add();
        col->SetFieldName(c.campo);
        col->Title().SetCaption(c.titulo);
        col->SetWidth(c.ancho);
    }

    for (TDBEdit *e : {EditCodigoTercero, EditCodigoArticulo}) e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    EditCuenta->OnExit = [this](QObject *s) {
        if (!ValidacionDatosOK(s)) EditCuenta->setFocus();
    };
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    // The application's focus signal is used to notice the grid losing the focus. DBGridRangoExit
    // does nothing unless a range is in edit, so frequent calls do no harm.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *) {
        if (antes == DBGridRango) DBGridRangoExit();
    });
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    CancelarEdicion1->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    DocumentacionElectronica1->OnClick = [this](QObject *s) { DocumentacionElectronica1Click(s); };
    CrearMenuEmergente();

    CampoClave = EditCodigoArticulo;
    CampoClaveP1 = EditCodigoTercero;
    IniciarMaestro(m_definicion.Titulo, m_definicion.TablaEspecificacion);

    for (TKRMTable *t : {Tercero, Articulo, EspecificacionRango})
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
    Table1->BeforeInsert = [this](TDataSet *) { Table1BeforeInsert(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->AfterPost = [this](TDataSet *) { Table1AfterPost(); };
    Table1->BeforeDelete = [this](TDataSet *) { Table1BeforeDelete(); };
    // A new range goes after the last one, whichever range is current.
    EspecificacionRango->BeforeInsert = [this](TDataSet *) { EspecificacionRango->Last(); };
    EspecificacionRango->OnNewRecord = [this](TDataSet *) { EspecificacionRangoNewRecord(); };
    DSEspecificacionRango->OnStateChange = [this](QObject *) { DSEspecificacionRangoStateChange(); };
    // FindField is used because the range table need not have every one of these fields, Comision
    // for instance; a missing or non-numeric field gives a null cast and is passed over.
    for (const QString &campo : {CampoPrecio(), QStringLiteral("DesdeCantidad"), QStringLiteral("HastaCantidad"),
                                 QStringLiteral("DtoLinea1"), QStringLiteral("DtoLinea2"), QStringLiteral("DtoLinea3"),
                                 QStringLiteral("Comision")})
        if (auto *f = dynamic_cast<TNumericField *>(EspecificacionRango->FindField(campo)))
            f->SetDisplayFormat(QStringLiteral("#,###.##"));
    // The key edits: the partner's and the article's exits replace the template's one.
    EditCodigoTercero->OnExit = [this](QObject *s) { CampoClaveP1Exit(s); };
    EditCodigoArticulo->OnExit = [this](QObject *s) { CampoClaveArticuloExit(s); };
    // The earlier handler is copied into the lambda before being replaced, and runs first, so the
    // template's reaction to a state change is kept. The partner code can be typed only while
    // inserting; in any other state its edit is read-only and takes the button colour.
    DataSource1->OnStateChange = [this, anterior = DataSource1->OnStateChange](QObject *s) {
        if (anterior) anterior(s);
        const bool insertando = Table1->State() == TDataSetState::dsInsert;
        EditCodigoTercero->SetReadOnly(!insertando);
        QPalette paleta = EditCodigoTercero->palette();
        paleta.setColor(QPalette::Base, insertando ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        EditCodigoTercero->setPalette(paleta);
    };
    // Called by hand once, because no state change need follow: without it the partner edit would
    // keep its initial look and stay writable until the next one.
    DataSource1->OnStateChange(DataSource1);
    PageControl1->setCurrentWidget(TabGeneral);
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
}

// Items are appended in the order they are shown. The helper leaves OnClick unset when no action
// is given, as for the separator and for the filter item, which gets its handler right after.
void TMaestroEspecificaciones::CrearMenuEmergente()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QString &operacion = m_definicion.Operacion;
    const auto item = [this](const QString &nombre, const QString &titulo, void (TMaestroEspecificaciones::*accion)(QObject *)) {
        auto *m = new TMenuItem(this);
        m->setObjectName(nombre);
        m->SetCaption(titulo);
        if (accion) m->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
        PopupMenu1->Items()->Add(m);
        return m;
    };
    FiltrarRegistros2 = item(QStringLiteral("FiltrarRegistros2"), QStringLiteral("&Filtrar Registros..."), nullptr);
    FiltrarRegistros2->OnClick = [this](QObject *s) { FiltrarRegistros1Click(s); };
    CancelarFiltros1 = item(QStringLiteral("CancelarFiltros1"), QStringLiteral("&Cancelar Filtros"),
                            &TMaestroEspecificaciones::CancelarFiltros1Click);
    item(QStringLiteral("N1"), QStringLiteral("-"), nullptr);
    InicializarPrecio1 = item(QStringLiteral("InicializarPrecio%11").arg(operacion),
                              QStringLiteral("I&nicializar el Valor del Precio de ") + operacion,
                              &TMaestroEspecificaciones::InicializarPrecio1Click);
    AsignarValorPrecio1 = item(QStringLiteral("AsignarValorPrecio%11").arg(operacion),
                               QStringLiteral("Asignar &Valor al Precio de ") + operacion,
                               &TMaestroEspecificaciones::AsignarValorPrecio1Click);
    IncrementoPorcentualPrecio1 = item(QStringLiteral("IncrementoPorcentualPrecio%11").arg(operacion),
                                       QStringLiteral("Incremento &Porcentual del Precio de ") + operacion,
                                       &TMaestroEspecificaciones::IncrementoPorcentualPrecio1Click);
    InicializarDescuentos1 = item(QStringLiteral("InicializarDescuentos1"), QStringLiteral("Inicializar el Valor de los &Descuentos"),
                                  &TMaestroEspecificaciones::InicializarDescuentos1Click);
    AsignarValorDescuentos1 = item(QStringLiteral("AsignarValorDescuentos1"), QStringLiteral("Asignar Valor a los De&scuentos"),
                                   &TMaestroEspecificaciones::AsignarValorDescuentos1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The signal gives a point relative to the form, while the popup is placed in screen
        // coordinates.
        const QPoint global = mapToGlobal(p);
        PopupMenu1->Popup(global.x(), global.y());
    });
}

// Reads the fields, not the edits. Partner 12 and article A1 with '|' give "12|A1".
QString TMaestroEspecificaciones::ClaveEspecificacion(QChar Separador) const
{
    return Table1->FieldByName(m_definicion.CampoTercero)->AsString() + Separador
        + Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
}

// ---- Checks and keys -----------------------------------------------------------------------------

bool TMaestroEspecificaciones::ValidacionDatosOK(QObject *Sender)
{
    // Outside an edit there is nothing to check. With the focus on the cancel button the checks
    // also pass, so that a user who leaves a wrong value in order to cancel is not held back.
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return true;
    // A null Sender runs all the checks, as before a post; a control as Sender runs just its own.
    // The first failing check warns and ends the method.
    const auto aplica = [Sender](QObject *control) { return !Sender || Sender == control; };
    TField *tercero = Table1->FieldByName(m_definicion.CampoTercero);
    // A null partner fails, and so does any partner when there is no data module to look it up in.
    if (aplica(EditCodigoTercero)
        && !(ModuloDatos && !tercero->IsNull()
             && ModuloDatos->ExisteRegistroSinTabla(m_definicion.TablaTercero, QString::number(tercero->AsInteger()), QString()))) {
        MensajeSegunSilencio(m_definicion.TextoNoExisteTercero);
        return false;
    }
    if (aplica(EditCodigoArticulo)) {
        TField *articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"));
        QString codigo;
        if (!CodigoArticuloPropio(articulo->AsString(), codigo)) {
            MensajeSegunSilencio(m_definicion.TextoNoExisteArticulo);
            return false;
        }
        // The code handed back by the check replaces the typed one. It is written only when
        // different, so an unchanged field is left alone.
        if (articulo->AsString() != codigo) articulo->SetAsString(codigo);
    }
    if (aplica(EditCuenta)) {
        const QString cuenta = Table1->FieldByName(CampoCuenta())->AsString();
        // The accounting parameters' single row gives the length of the accounts.
        const Variant digitos = cuenta.isEmpty() || !ModuloDatos
            ? Variant()
            : ModuloDatos->MirarRegistroSinTabla(QStringLiteral("PARACONT"), QStringLiteral("1"), QStringLiteral("DigitosCuentas"));
        // The lookup may answer with an array or a single value; the first element is taken from
        // an array.
        const Variant valor = digitos.isArray() && digitos.count() > 0 ? digitos[0] : digitos;
        // An empty account is accepted. With 8 digits configured, an account of 7 characters is
        // refused.
        if (!cuenta.isEmpty() && cuenta.length() != valor.toString().toInt()) {
            MensajeSegunSilencio(m_definicion.TextoDigitosCuenta);
            return false;
        }
    }
    return true;
}

// Leaving the partner edit empty cancels the whole record, not just the field. Typed text must be
// a whole number from 1 to LimiteTercero: with a limit of 99999, both 0 and 100000 send the focus
// back. The existence check comes last and only in an edit.
void TMaestroEspecificaciones::CampoClaveP1Exit(QObject *)
{
    if (pbCancelar->hasFocus()) return;
    const QString texto = EditCodigoTercero->text().trimmed();
    if (texto.isEmpty()) {
        Table1->Cancel();
        return;
    }
    bool esNumero = false;
    const qint64 valor = texto.toLongLong(&esNumero);
    if (!esNumero || valor < 1 || valor > m_definicion.LimiteTercero) {
        MensajeSegunSilencio(m_definicion.TextoRangoTercero);
        EditCodigoTercero->setFocus();
        return;
    }
    if (EnEdicion(Table1) && !ValidacionDatosOK(EditCodigoTercero)) EditCodigoTercero->setFocus();
}

// As with the partner, an empty code cancels the record. The duplicate check runs only after the
// article has been accepted.
void TMaestroEspecificaciones::CampoClaveArticuloExit(QObject *)
{
    if (pbCancelar->hasFocus()) return;
    if (EditCodigoArticulo->text().trimmed().isEmpty()) {
        Table1->Cancel();
        return;
    }
    if (!EnEdicion(Table1)) return;
    if (!ValidacionDatosOK(EditCodigoArticulo)) {
        EditCodigoArticulo->setFocus();
        return;
    }
    // Built after the validation, which may have rewritten the article code. Partner 12 and
    // article A1 give "12;A1".
    const QString posicion = QString::number(Table1->FieldByName(m_definicion.CampoTercero)->AsInteger()) + u';'
        + Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    // An edited record whose key was not changed would find itself, so the search is limited to
    // new records and to edits marked by BuscarDatosDBEdit.
    const bool comprobar = Table1->State() == TDataSetState::dsInsert || ClaveModificadaEnEdicion;
    if (comprobar && ModuloDatos && ModuloDatos->ExisteRegistro(Table1, posicion)) {
        MensajeSegunSilencio(QStringLiteral("¡ Ya existe el registro !"));
        // During an edit the duplicate is told but the focus is left where it went.
        if (Table1->State() == TDataSetState::dsInsert) EditCodigoArticulo->setFocus();
    }
}

void TMaestroEspecificaciones::BuscarDatosDBEdit(QObject *Sender)
{
    // A search opened from browse puts the record in edit first, as the chosen code has to be
    // written somewhere; if the edit is refused, the search ends without a message.
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    const bool esTercero = Sender == EditCodigoTercero;
    if (!esTercero && Sender != EditCodigoArticulo) {
        BuscarDatosOtroControl(Sender);
        return;
    }
    const Variant elegido = BuscarRegistro(esTercero ? m_definicion.TablaTercero : QStringLiteral("ARTICULO"), 0, QString());
    // No choice comes back as something other than a filled array, and the record keeps its code.
    if (!elegido.isArray() || elegido.count() == 0) return;
    Table1->FieldByName(esTercero ? m_definicion.CampoTercero : QStringLiteral("CodigoArticulo"))->SetValue(elegido[0]);
    // Marks the key as changed so that leaving the article edit looks for duplicates. An insert
    // needs no mark, being checked anyway.
    if (!esTercero && Table1->State() == TDataSetState::dsEdit) ClaveModificadaEnEdicion = true;
}

// ---- Posting -------------------------------------------------------------------------------------

void TMaestroEspecificaciones::Table1BeforeInsert()
{
    EditCodigoTercero->setFocus();
}

void TMaestroEspecificaciones::Table1BeforePost()
{
    // Noted now because a successful post takes the table out of this state.
    EstadoAnterior = Table1->State();
    // The check has already told the user what is wrong; Abort stops the post with an EAbort,
    // which pbConformeClick swallows.
    if (!ValidacionDatosOK(nullptr)) Abort();
}

void TMaestroEspecificaciones::Table1AfterPost()
{
    // Remembers the partner of the record just posted for pbConformeClick, which offers it again
    // in the next one. The field serves when the edit is empty.
    CampoClaveP1Ant = EditCodigoTercero->text().trimmed();
    if (CampoClaveP1Ant.isEmpty()) CampoClaveP1Ant = Table1->FieldByName(m_definicion.CampoTercero)->AsString();
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
}

// An edited agreement is saved through GrabarDatos. A new one is posted here and followed by
// another blank record, so the form stays in insert until the user cancels.
void TMaestroEspecificaciones::pbConformeClick(QObject *Sender)
{
    if (Table1->State() == TDataSetState::dsEdit) {
        GrabarDatos(Sender);
    } else if (Table1->State() == TDataSetState::dsInsert) {
        try {
            // EAbort is caught ahead of the general handler so that a refusal already explained by
            // the checks does not bring a second message. After either failure the record stays
            // open for correction.
            Table1->Post();
        } catch (const EAbort &) {
            return;
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡ El registro no ha sido grabado !"));
            return;
        }
        // Several articles of one partner are entered in a row.
        Table1->Append();
        // Filled in before the focus moves: Table1BeforeInsert has put the focus on the partner
        // edit, and leaving that edit empty would cancel the new record.
        if (!CampoClaveP1Ant.isEmpty()) Table1->FieldByName(m_definicion.CampoTercero)->SetAsInteger(CampoClaveP1Ant.toLongLong());
        EditCodigoArticulo->setFocus();
    }
    // A range still in edit is posted too, whatever happened to be the agreement's state.
    if (EnEdicion(EspecificacionRango)) DBGridRangoExit();
}

// The detail row is dropped first, while its agreement is still the current one.
void TMaestroEspecificaciones::pbCancelarClick(QObject *)
{
    EspecificacionRango->Cancel();
    Table1->Cancel();
}

// Opening the ranges tab posts a pending agreement, so that new ranges hang from a stored key. If
// the post fails, the pending changes are cancelled.
void TMaestroEspecificaciones::PageControl1Change()
{
    if (PageControl1->currentWidget() != TabRango || !EnEdicion(Table1)) return;
    try {
        Table1->Post();
    } catch (const std::exception &) {
        Table1->Cancel();
    }
}

void TMaestroEspecificaciones::DocumentacionElectronica1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
    ModuloDatos->DocumentacionElectronica(Table1->TableName(), ClaveEspecificacion(u'|'));
}

// ---- Range rows ----------------------------------------------------------------------------------

void TMaestroEspecificaciones::EspecificacionRangoNewRecord()
{
    // Fills a new range with the key of the current agreement and with limits so wide that the
    // user narrows just the ones that matter: from 1-1-1900 to 31-12-9940 and from 0 to 999999999
    // units. The line number comes from the data module; without one it is left unset.
    const auto poner = [this](const QString &campo, const Variant &valor) { EspecificacionRango->FieldByName(campo)->SetValue(valor); };
    poner(m_definicion.CampoTercero, Table1->FieldByName(m_definicion.CampoTercero)->Value());
    poner(QStringLiteral("CodigoArticulo"), Table1->FieldByName(QStringLiteral("CodigoArticulo"))->Value());
    if (ModuloDatos) poner(QStringLiteral("Linea"), Variant(ModuloDatos->ContadorLinea(EspecificacionRango, 1, -1, -1)));
    poner(QStringLiteral("DesdeFecha"), Variant::fromDateTime(EncodeDate(1900, 1, 1)));
    poner(QStringLiteral("HastaFecha"), Variant::fromDateTime(EncodeDate(9940, 12, 31)));
    poner(QStringLiteral("DesdeCantidad"), Variant(0.0));
    poner(QStringLiteral("HastaCantidad"), Variant(999999999.0));
    // Puts the user on the first column, DesdeFecha, ready to type.
    DBGridRango->SetSelectedIndex(0);
}

// Shared by the loss of focus and by pbConformeClick. A range that cannot be posted is cancelled
// and the user told, so the grid is not left with a row in edit.
void TMaestroEspecificaciones::DBGridRangoExit()
{
    if (!EnEdicion(EspecificacionRango)) return;
    try {
        EspecificacionRango->Post();
    } catch (const std::exception &) {
        EspecificacionRango->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar los datos de rango de la especificación!"));
    }
}

void TMaestroEspecificaciones::DSEspecificacionRangoStateChange()
{
    // The form is in edit mode while either table is. Finishing a range therefore turns the mode
    // off only when the agreement itself is not being edited.
    if (EnEdicion(EspecificacionRango)) ActivarModoEdicion(true);
    else if (EspecificacionRango->State() == TDataSetState::dsBrowse && !EnEdicion(Table1)) ActivarModoEdicion(false);
}

// ---- Deleting --------------------------------------------------------------------------------------

void TMaestroEspecificaciones::EliminarRegistroActual()
{
    // The ranges and the agreement in one unit of work, unless the caller has one open.
    if (TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC) {
        // Table1BeforeDelete still removes the ranges on this path; ending or undoing the work is
        // left to whoever opened the transaction.
        Table1->Delete();
        return;
    }
    // Without a transaction nothing is deleted: the user is told and Abort ends the operation.
    if (!fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        Abort();
    }
    try {
        Table1->Delete();
    } catch (...) {
        // Undoing the work brings back ranges already deleted, and both tables are read again to
        // show them. The error then goes on to the caller.
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(EspecificacionRango);
        throw;
    }
    // A commit that fails is rolled back. The refresh follows in both cases, as the ranges were
    // deleted by a direct statement that their open table did not see.
    if (!fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(EspecificacionRango);
}

void TMaestroEspecificaciones::Table1BeforeDelete()
{
    // The partner is a whole number and the article is quoted.
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("DELETE FROM ") + m_definicion.TablaRango + QStringLiteral("   WHERE ") + m_definicion.CampoTercero
            + QStringLiteral(" = ") + QString::number(Table1->FieldByName(m_definicion.CampoTercero)->AsInteger())
            + QStringLiteral("  AND CodigoArticulo = ") + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString()),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // The statement reports failure as a text beginning with "Error". Raising it as an exception
    // keeps the agreement from being deleted while its ranges remain, and makes
    // EliminarRegistroActual undo its transaction.
    if (resultado.startsWith(QLatin1String("Error"))) DatabaseError(resultado);
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
}
