// TFormularioConsulta: creation, the run of a consultation, its validation, the ordering of the
// loaded rows, the state boxes and the totals.
#include "genew/dialogos/FormularioConsulta.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiParametrosLectura.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSet>
#include <QVarLengthArray>

// Builds the chain the rows travel: Query, DataSetProvider1, ClientDataSet1, DataSource1, each
// owned by the form. The handlers set here read c and d when they are called, not now, so the form
// can fill them later through Preparar.
TFormularioConsulta::TFormularioConsulta(QObject *Owner, const QString &NombreQuery) : TForm(Owner, TFormStyle::fsMDIChild)
{
    Query = new TKRMQuery(this);
    Query->setObjectName(NombreQuery);
    DataSetProvider1 = new TDataSetProvider(this);
    DataSetProvider1->SetName(QStringLiteral("DataSetProvider1"));
    DataSetProvider1->SetDataSet(Query);
    ClientDataSet1 = new TClientDataSet(this);
    ClientDataSet1->setObjectName(QStringLiteral("ClientDataSet1"));
    // The provider is given by name, so this text must stay equal to the one passed to SetName
    // above.
    ClientDataSet1->SetProviderName(QStringLiteral("DataSetProvider1"));
    ClientDataSet1->SetReadOnly(true);
    // FiltroCliente acts only while Filtered is on; EjecutarConsulta switches it on just before
    // opening the client data set.
    ClientDataSet1->SetOnFilterRecord([this](TDataSet *ds, bool &Accept) { Accept = FiltroCliente(ds); });
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(ClientDataSet1);
    Query->OnCalcFields = [this](TDataSet *ds) { CalcularCamposQuery(ds); };
    // This filter tests CodigoArticulo2, which CalcularCamposQuery fills, so lines outside the
    // article range are dropped on the query's side, before the provider hands the rows over.
    Query->SetOnFilterRecord([this](TDataSet *ds, bool &Accept) { Accept = FiltroArticulo(ds); });
    ProximaOrdenacion = QStringLiteral("Ascendente");
}

TFormularioConsulta::~TFormularioConsulta() = default;

// The field gets its name, size and kind before it is attached to Query. The caller receives a
// pointer to a field created with Query as its owner.
TField *TFormularioConsulta::CampoQuery(const QString &Nombre, TFieldType Tipo, int Tamano, bool Calculado)
{
    TField *f = CreateFieldOfType(Tipo, Query);
    f->SetFieldName(Nombre);
    f->SetSize(Tamano);
    if (Calculado) f->SetFieldKind(TFieldKind::fkCalculated);
    f->SetDataSet(Query);
    return f;
}

void TFormularioConsulta::CamposQuery(std::initializer_list<TCampoConsulta> Campos)
{
    for (const TCampoConsulta &c : Campos) CampoQuery(QString::fromLatin1(c.Nombre), c.Tipo, c.Tamano, c.Calculado);
}

void TFormularioConsulta::EnlazarEdits(std::initializer_list<std::pair<TDBEdit *, const char *>> Edits)
{
    for (const auto &[edit, campo] : Edits) {
        edit->SetDataSource(DataSource1);
        edit->SetDataField(QString::fromLatin1(campo));
    }
}

// Grid, Totales, the first date range and the partner range are used without a null check and must
// exist. The other buttons, the second dates and the upper reference and article edits may be
// null. The handlers assigned at the end include OnCreate, so this has to run before the form's
// creation event.
void TFormularioConsulta::Preparar(const TControles &Controles, TDefinicion Definicion)
{
    c = Controles;
    d = std::move(Definicion);
    const QString desde = QStringLiteral("Desde "), hasta = QStringLiteral("Hasta ");
    // DesdeFecha2 alone decides whether there is a second date range; when it is set, HastaFecha2
    // must be set too.
    const QList<TEditValidado> fecha2 =
        c.DesdeFecha2 ? QList<TEditValidado>{{c.DesdeFecha2, desde + d.NombreFecha2, TValidacion::FechaOpcional},
                                             {c.HastaFecha2, hasta + d.NombreFecha2, TValidacion::FechaOpcional}}
                      : QList<TEditValidado>{};
    const QList<TEditValidado> fecha{{c.DesdeFecha, desde + d.NombreFecha, TValidacion::Fecha},
                                     {c.HastaFecha, hasta + d.NombreFecha, TValidacion::Fecha}};
    const QList<TEditValidado> codigo{{c.DesdeProveedor, desde + d.NombreCodigo, TValidacion::Entero},
                                      {c.HastaProveedor, hasta + d.NombreCodigo, TValidacion::Entero}};
    // With both order flags on and one own check X, the list becomes second dates, code range,
    // first dates, X; with both off it is first dates, code range, X, second dates.
    // ValidarDatosConsulta stops at the first failure, so this order decides which warning the
    // user sees.
    if (!d.ValidacionesPropias)
        d.Validaciones = (d.Fecha2Primero ? fecha2 : QList<TEditValidado>{}) + (d.CodigoPrimero ? codigo + fecha : fecha + codigo)
                         + d.Validaciones + (d.Fecha2Primero ? QList<TEditValidado>{} : fecha2);
    DataSource1->Loaded();
    c.Grid->SetDataSource(DataSource1);
    c.Grid->SetReadOnly(true);
    c.Grid->SetOptions(c.Grid->Options() | TDBGridOption::dgTitleClick);
    c.Grid->OnTitleClick = [this](TColumn *col) { TituloClick(col); };
    c.Grid->OnDrawColumnCell = [this](QObject *s, const QRect &r, int dc, TColumn *col, TGridDrawState st) {
        DibujarCelda(s, r, dc, col, int(st));
    };
    CrearMenu();
    c.Totales->setCheckable(true);
    c.Totales->setChecked(true);
    // Binds a button to a member function and skips a null button, so a layout without, say,
    // Acceso needs no special case.
    const auto clic = [this](TSpeedButton *b, void (TFormularioConsulta::*accion)(QObject *)) {
        if (b) b->OnClick = [this, accion](QObject *s) { (this->*accion)(s); };
    };
    clic(c.Aplicar, &TFormularioConsulta::pbAplicarClick);
    clic(c.Totales, &TFormularioConsulta::pbTotalesClick);
    clic(c.Imprimir, &TFormularioConsulta::pbImprimirClick);
    clic(c.Acceso, &TFormularioConsulta::pbAccederAIntroduccionClick);
    clic(c.Salir, &TFormularioConsulta::pbSalirClick);
    clic(c.GruposAnalisis, &TFormularioConsulta::pbRangoGruposAnalisisClick);
    // The button pointer is copied into the lambda, which outlives the loop variable. The clicked
    // signal comes from a click and not from setChecked, so ticking an option in code does not
    // come back through OrdenacionClick.
    for (const TOpcionOrden &o : d.Opciones)
        connect(o.Boton, &QRadioButton::clicked, this, [this, b = o.Boton] { OrdenacionClick(b); });
    for (const TCajaEstado &e : d.Estados)
        connect(e.Caja, &QCheckBox::clicked, this, [this, b = e.Caja] { EstadoClick(b); });
    // The range starts at "0" to "999999999". Because "0" is not copied, leaving the untouched
    // lower edit keeps the wide upper bound.
    c.DesdeProveedor->OnExit = [this](QObject *) { CopiarAlSalir(c.DesdeProveedor, c.HastaProveedor, true); };
    c.DesdeProveedor->setText(QStringLiteral("0"));
    c.HastaProveedor->setText(QStringLiteral("999999999"));
    if (c.HastaReferencia) c.HastaReferencia->setText(QString(20, u'z'));
    if (c.HastaArticulo) c.HastaArticulo->setText(QString(30, u'z'));

    // With KeyPreview the form receives keys before the focused control does, so F9 runs the
    // consultation from any edit. F9 returns at once and never reaches the standard key handling.
    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_F9) {
            pbAplicarClick(s);
            return;
        }
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC && IntroComoTabulador) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnActivate = [this](QObject *) { update(); };
    OnClose = [this](QObject *, TCloseAction &a) { FormClose(a); };
    OnCreate = [this](QObject *) { FormCreate(); };
}

// Applies the saved window and grid settings, then the starting ranges. With the default
// InicioAnio, a form opened in 2024 shows "1/1/2024" to "31/12/2024".
void TFormularioConsulta::FormCreate()
{
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    // The grid layout is stored under objectName(), the same key FormClose saves with; renaming
    // the form loses the link to the layouts already saved.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), c.Grid);
    const QString anio = QString::number(ObtenerAnio(Date()));
    c.DesdeFecha->setText(d.InicioAnio + anio);
    c.HastaFecha->setText(QStringLiteral("31/12/") + anio);
    // An empty lower date is valid here, since these edits are checked as FechaOpcional.
    if (c.DesdeFecha2) {
        c.DesdeFecha2->setText(QString());
        c.HastaFecha2->setText(d.HastaFecha2Inicial.isEmpty() ? QStringLiteral("31/12/") + anio : d.HastaFecha2Inicial);
    }
    GruposAnalisisSeleccionados.clear();
    ProximaOrdenacion = QStringLiteral("Ascendente");
    c.DesdeProveedor->setFocus();
}

// The layout is saved while the grid still exists; caFree then has the form destroyed once it has
// closed.
void TFormularioConsulta::FormClose(TCloseAction &Action)
{
    Query->Close();
    ClientDataSet1->Close();
    if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), c.Grid);
    Action = TCloseAction::caFree;
}

// An open data set without a single row also counts as loaded, so callers must still expect an
// empty set.
bool TFormularioConsulta::HayFilasCargadas() const
{
    return ClientDataSet1->Active();
}

// ---------------------------------------------------------------- running

void TFormularioConsulta::pbAplicarClick(QObject *)
{
    EjecutarConsulta();
}

// The whole consultation runs again. The button's new state is read only at the end of that run,
// by CalcularTotales.
void TFormularioConsulta::pbTotalesClick(QObject *)
{
    EjecutarConsulta();
}

void TFormularioConsulta::pbSalirClick(QObject *)
{
    Close();
}

// A failed validation returns before anything is touched, so the previous rows stay on screen.
// After that point the old rows are gone: if the query fails, the user declines the load or an
// exception is caught, the client data set stays closed and the totals show zero.
void TFormularioConsulta::EjecutarConsulta()
{
    if (!ValidarDatosConsulta()) return;
    CursorEspera reloj;
    c.Grid->SetDataSource(nullptr);
    ClientDataSet1->DisableControls();
    try {
        ClientDataSet1->Close();
        // The index is deselected first, so that the one deleted next is no longer in use.
        ClientDataSet1->SetIndexName(QString());
        // The order of the last rows goes with them; the checked option sorts the new ones.
        if (!NombreIndice.isEmpty()) ClientDataSet1->DeleteIndex(NombreIndice);
        NombreIndice.clear();
        CamposIndice.clear();
        Query->Close();
        Query->SetFiltered(false);
        // Both caches last for one run, so data changed in the database since the last run is read
        // afresh.
        m_componentes.clear();
        m_abreviaturas.clear();
        QString join, where;
        // Without chosen analysis groups both texts stay empty, and Sentencia must still produce a
        // valid statement from them.
        if (ModuloDatos && !GruposAnalisisSeleccionados.isEmpty())
            ModuloDatos->AsignaCondicionesSQLGA(GruposAnalisisSeleccionados, d.ConexionGruposAnalisis, join, where);
        Query->SetSQLText(d.Sentencia(join, where));
        if (TModuloDatos::EjecutarQuery(Query, QStringLiteral("Open"))) {
            bool cargar = true;
            // The count is taken while the query's filter is still off, so it covers lines the
            // article range will drop later. With a limit of 5000, 5000 rows load without a
            // question and 5001 ask.
            if (d.LimiteRegistros > 0 && Query->RecordCount() > d.LimiteRegistros) {
                QString respuesta;
                ConfirmacionSegunSilencio(QStringLiteral("¡El número de registros es demasiado grande!. Debería ajustar la "
                                                         "selección a un rango menor. ¿Desea continuar en cualquier caso?"),
                                          QStringLiteral("NO"), respuesta);
                // Only the exact answer "NO" stops the load; anything else, an empty answer
                // included, goes on.
                cargar = respuesta != QLatin1String("NO");
            }
            if (cargar) {
                if (d.LineasConArticulo) {
                    // The bounds are read once for every row the filter sees.
                    m_desdeArticulo = c.DesdeArticulo ? c.DesdeArticulo->text().toUpper() : QString();
                    m_hastaArticulo = c.HastaArticulo ? c.HastaArticulo->text().toUpper() : QString();
                    // Switched on only after the bounds are stored, because FiltroArticulo
                    // compares every row with them.
                    Query->SetFiltered(true);
                }
                ClientDataSet1->SetFiltered(true);
                try {
                    ClientDataSet1->Open();
                    // A name in CamposFormato that is missing or not numeric is skipped without an
                    // error.
                    for (const QString &campo : d.CamposFormato)
                        if (auto *n = qobject_cast<TNumericField *>(ClientDataSet1->FindField(campo)))
                            n->SetDisplayFormat(QStringLiteral("#,###.##"));
                } catch (const std::exception &e) {
                    // Closing makes HayFilasCargadas false, so a partly opened set is neither
                    // sorted nor totalled below.
                    ClientDataSet1->Close();
                    MensajeSegunSilencio(QStringLiteral("¡Error! Motivo: ") + TextoExcepcion(e));
                }
            }
        }
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("¡Error! Motivo: ") + TextoExcepcion(e));
    }
    // The rows now live in the client data set, so the query is no longer needed. These lines also
    // run after a caught exception, which keeps EnableControls paired with DisableControls and
    // gives the grid its source back.
    Query->Close();
    ClientDataSet1->EnableControls();
    c.Grid->SetDataSource(DataSource1);
    // Passing false matters: when nothing was loaded, true would call EjecutarConsulta again from
    // inside itself, without end if the load keeps failing.
    for (const TOpcionOrden &o : d.Opciones)
        if (o.Boton->isChecked()) AplicarOrdenacion(o.Boton, false);
    CalcularTotales();
}

// Runs the checks in list order and stops at the first that fails, then requires a ticked state
// box if AvisoEstados has a text. Integers are trimmed before the check, while dates are passed as
// typed.
bool TFormularioConsulta::ValidarDatosConsulta()
{
    const auto valido = [](const TEditValidado &v) {
        const QString texto = v.Edit->text();
        switch (v.Tipo) {
        case TValidacion::Fecha:
            return ValidarFecha(texto, v.Nombre);
        case TValidacion::Entero:
            return ValidarEntero(texto.trimmed(), v.Nombre);
        case TValidacion::FechaOpcional:
            return texto.trimmed().isEmpty() || ValidarFecha(texto, v.Nombre);
        }
        return true;
    };
    for (const TEditValidado &v : d.Validaciones) {
        if (valido(v)) continue;
        if (d.AvisoEstadosTrasRangos && EstadosMarcados().isEmpty()) MensajeSegunSilencio(d.AvisoEstados);
        return false;
    }
    if (!d.AvisoEstados.isEmpty() && EstadosMarcados().isEmpty()) {
        MensajeSegunSilencio(d.AvisoEstados);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- ordering

void TFormularioConsulta::OrdenacionClick(QObject *Sender)
{
    AplicarOrdenacion(qobject_cast<QRadioButton *>(Sender), true);
}

// Sorts the loaded rows by the option that belongs to the button; a null or unknown button does
// nothing. The chosen index replaces the one in NombreIndice, whether that came from another
// option or from a title click.
void TFormularioConsulta::AplicarOrdenacion(QRadioButton *Opcion, bool EjecutarSiVacio)
{
    const TOpcionOrden *opcion = nullptr;
    for (const TOpcionOrden &o : d.Opciones)
        if (o.Boton == Opcion) opcion = &o;
    if (!opcion) return;
    if (!HayFilasCargadas()) {
        if (!EjecutarSiVacio) return;
        // The run applies the checked option itself.
        Opcion->setChecked(true);
        // The run calls this method again with EjecutarSiVacio false, so the nesting ends after
        // one level.
        EjecutarConsulta();
        return;
    }
    if (!NombreIndice.isEmpty() && NombreIndice.compare(opcion->Indice, Qt::CaseInsensitive) != 0)
        ClientDataSet1->DeleteIndex(NombreIndice);
    ClientDataSet1->AddIndex(opcion->Indice, opcion->Campos);
    ClientDataSet1->SetIndexName(opcion->Indice);
    NombreIndice = opcion->Indice;
    CamposIndice = opcion->Campos;
    ClientDataSet1->First();
    // The next title click sorts descending, whichever column it falls on.
    ProximaOrdenacion = QStringLiteral("Descendente");
}

// Builds an index from the column's field plus CamposClave. A descending click on "Fecha" with
// ";NumeroOferta;Linea" creates "FechaDescendente" over "Fecha;NumeroOferta;Linea". The direction
// belongs to the form and not to the column, so clicking another title continues the alternation.
void TFormularioConsulta::TituloClick(TColumn *Column)
{
    // CamposIndice is cleared by each run and first set by an ordering option, so title clicks do
    // nothing until an option has sorted the rows.
    if (!Column || !HayFilasCargadas() || CamposIndice.isEmpty()) return;
    const QString campo = Column->FieldName();
    if (campo.isEmpty() || !ClientDataSet1->FindField(campo)) return;
    const bool descendente = ProximaOrdenacion != QLatin1String("Ascendente");
    try {
        if (!NombreIndice.isEmpty()) ClientDataSet1->DeleteIndex(NombreIndice);
    } catch (const std::exception &) {
        // an index already gone
    }
    const QString nombre = campo + (descendente ? QStringLiteral("Descendente") : QStringLiteral("Ascendente"));
    const QString campos = campo + d.CamposClave;
    // The descending option covers the whole index, so the key fields run backwards as well.
    ClientDataSet1->AddIndex(nombre, campos, descendente ? TIndexOptions(TIndexOption::ixDescending) : TIndexOptions());
    ClientDataSet1->SetIndexName(nombre);
    NombreIndice = nombre;
    CamposIndice = campos;
    ClientDataSet1->First();
    ProximaOrdenacion = descendente ? QStringLiteral("Ascendente") : QStringLiteral("Descendente");
}

// ---------------------------------------------------------------- states and filters

void TFormularioConsulta::EstadoClick(QObject *)
{
    // Three ways to react to a box: run again and nothing else, run again because the states are
    // in the statement, or only filter the loaded rows anew.
    if (d.EstadosSoloEjecutan) {
        EjecutarConsulta();
        return;
    }
    ValidarDatosConsulta(); // for its warning only
    // A run that stops at validation leaves the old rows, and the two calls below then still
    // refresh their filter and totals.
    if (d.EstadosEnSentencia || !HayFilasCargadas()) EjecutarConsulta();
    ReaplicarFiltro();
    CalcularTotales();
}

void TFormularioConsulta::ReaplicarFiltro()
{
    if (!HayFilasCargadas()) return;
    // Switching the filter on again re-reads every row through the handler; a user's filter
    // text stays in force beside it.
    ClientDataSet1->SetFiltered(false);
    ClientDataSet1->SetFiltered(true);
}

// The form's own test comes first, then the cases without a state filter, then the ticked boxes.
// The row's state is trimmed and compared without case, so "Pendiente " matches a box for
// "PENDIENTE". A missing field reads as an empty state.
bool TFormularioConsulta::FiltroEstados(TDataSet *DataSet) const
{
    if (d.FiltroEstados) return d.FiltroEstados(DataSet);
    if (d.EstadosEnSentencia || d.CampoEstado.isEmpty()) return true;
    TField *f = DataSet->FindField(d.CampoEstado);
    const QString estado = f ? f->AsString().trimmed() : QString();
    for (const TCajaEstado &e : d.Estados)
        if (e.Caja->isChecked() && estado.compare(e.Estado, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The state test goes first because it is cheap: the component look-up is made only for rows the
// boxes let through.
bool TFormularioConsulta::FiltroCliente(TDataSet *DataSet)
{
    return FiltroEstados(DataSet) && FiltroComponenteExacto(DataSet);
}

// The name is looked up again when the field was destroyed, when another data set asks, or when
// the field has moved to another data set. A field that does not exist is not remembered, so it is
// searched for on every call.
TField *TFormularioConsulta::CampoRecordado(TCampoRecordado &Recordado, TDataSet *DataSet, const QString &Nombre)
{
    // A field gone (its data set closed and its fields made again) leaves the pointer empty.
    if (!Recordado.Campo || Recordado.DataSet != DataSet || Recordado.Campo->DataSet() != DataSet) {
        Recordado.Campo = DataSet->FindField(Nombre);
        Recordado.DataSet = DataSet;
    }
    return Recordado.Campo;
}

TField *TFormularioConsulta::CampoRecordadoExistente(TCampoRecordado &Recordado, TDataSet *DataSet, const QString &Nombre)
{
    if (TField *f = CampoRecordado(Recordado, DataSet, Nombre)) return f;
    // Reached only when the field was not found, so that FieldByName raises its exception.
    return DataSet->FieldByName(Nombre);
}

// Only lines with an "OF:" code are judged here; all others pass. The look-up has three results:
// nothing, an empty component, or a component to compare with the range.
bool TFormularioConsulta::FiltroComponenteExacto(TDataSet *DataSet)
{
    if (!d.ComponentesExactos || !c.DesdeArticulo) return true;
    TField *f = CampoRecordado(m_articuloCliente, DataSet, QStringLiteral("CodigoArticulo"));
    const QString codigo = f ? f->AsString() : QString();
    if (!EsReferenciaOF(codigo)) return true;
    const std::optional<QString> componente = BuscarComponenteOF(codigo);
    // A look-up that cannot be made lets the line pass.
    if (!componente) return true;
    const QString desde = c.DesdeArticulo->text();
    if (componente->isEmpty()) return desde.isEmpty();
    // The comparison goes by character code: with bounds "A10" and "B", "A15" passes and "a15"
    // does not, since small letters sort after capitals. The bounds come from the edits at each
    // call, not from the texts stored for the run.
    return componente->compare(desde) >= 0 && componente->compare(c.HastaArticulo->text()) <= 0;
}

// Both sides are in upper case: bounds typed as "a10" and "b" are held as "A10" and "B", so "a15"
// passes and "b1" fails, as "B1" sorts after "B". A missing or empty code passes only with an
// empty lower bound.
bool TFormularioConsulta::FiltroArticulo(TDataSet *DataSet) const
{
    if (!d.LineasConArticulo || !c.DesdeArticulo) return true;
    TField *f = CampoRecordado(m_articulo2Filtro, DataSet, QStringLiteral("CodigoArticulo2"));
    const QString articulo = f ? f->AsString().toUpper() : QString();
    return articulo.compare(m_desdeArticulo) >= 0 && articulo.compare(m_hastaArticulo) <= 0;
}

void TFormularioConsulta::CalcularCamposQuery(TDataSet *DataSet)
{
    // CodigoArticulo2 is filled before the form's own CalcularCampos, which may therefore read it,
    // and FiltroArticulo depends on it.
    if (d.LineasConArticulo) {
        TField *codigo = CampoRecordado(m_articuloQuery, DataSet, QStringLiteral("CodigoArticulo"));
        TField *destino = CampoRecordado(m_articulo2Query, DataSet, QStringLiteral("CodigoArticulo2"));
        if (codigo && destino) destino->SetAsString(ComponenteReferenciaOF(codigo->AsString()));
    }
    if (d.CalcularCampos) d.CalcularCampos(DataSet);
}

// ---------------------------------------------------------------- totals

void TFormularioConsulta::CalcularTotales()
{
    // One sum per entry of d.Totales, matched by position. With the button off or no rows loaded
    // the sums stay at 0 and the panels show a formatted zero.
    QList<double> sumas(d.Totales.size(), 0.0);
    const bool activos = c.Totales->isChecked() && HayFilasCargadas();
    if (activos) {
        ClientDataSet1->DisableControls();
        QList<TField *> campos;
        // A field that is not found keeps its place as null, so the positions still match and its
        // total stays 0.
        for (const TTotal &t : d.Totales) campos << ClientDataSet1->FindField(t.Campo);
        // The walk sees only rows the filters let through, so the totals follow the state boxes.
        // It moves the current row, hence the disabled controls around it.
        for (ClientDataSet1->First(); !ClientDataSet1->Eof(); ClientDataSet1->Next()) {
            if (d.CuentaEnTotales && !d.CuentaEnTotales(ClientDataSet1)) continue;
            for (int i = 0; i < campos.size(); ++i)
                if (campos[i]) sumas[i] += campos[i]->AsFloat();
        }
        ClientDataSet1->EnableControls();
    }
    // Counted apart from the sums, because it must work with the button off and also includes rows
    // that CuentaEnTotales leaves out.
    if (d.PanelLineas) {
        int lineas = 0;
        if (HayFilasCargadas()) {
            ClientDataSet1->DisableControls();
            for (ClientDataSet1->First(); !ClientDataSet1->Eof(); ClientDataSet1->Next()) ++lineas;
            ClientDataSet1->EnableControls();
        }
        d.PanelLineas->SetCaption(FormatFloat(QStringLiteral("#,##0"), lineas));
    }
    // TotalesMostrables is asked only when sums were really made; when it answers false the panels
    // are emptied instead of showing a misleading figure.
    const bool mostrables = !activos || !d.TotalesMostrables || d.TotalesMostrables();
    for (int i = 0; i < d.Totales.size(); ++i) {
        const TTotal &t = d.Totales[i];
        t.Panel->SetCaption(mostrables ? FormatFloat(PlantillasNumericas[t.Plantilla], sumas[i]) + u' ' : QString());
    }
    // The walks end past the last row, so the grid is put back on the first one; the user's
    // earlier position is not kept.
    if (HayFilasCargadas()) ClientDataSet1->First();
}

// Each name in Campos serves twice, as the key in the text and as the target field. A line
// "Importe=12.5" puts 12.5 into the field Importe, and a target field that does not exist raises
// an error.
void TFormularioConsulta::ImportesDeTotales(TDataSet *DataSet, const QString &CampoTotales,
                                            std::initializer_list<const char *> Campos)
{
    const QString totales = DataSet->FieldByName(CampoTotales)->AsString();
    // Every amount of the row found in one pass over its text.
    QVarLengthArray<QLatin1String, 8> nombres;
    for (const char *nombre : Campos) nombres.append(QLatin1String(nombre));
    // A QStringView does not own its characters, so totales must stay alive and unchanged until
    // the loop below has finished.
    QVarLengthArray<QStringView, 8> valores(nombres.size());
    ObtenerValoresParametros(totales, nombres, valores);
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        const double valor = ConvertirTextoEnReal(valores[i].toString(), QStringLiteral("PuntoDecimal"));
        // Rounding is applied only when fGENEINIC exists; without it the converted value is stored
        // as it is.
        DataSet->FieldByName(nombres[i])->SetAsFloat(fGENEINIC ? RedondearImporte(valor) : valor);
    }
}

// Collects the distinct currency codes of the rows the filters let through. Codes 1, 1, 2 give two
// entries and false; a single currency or an empty set gives true.
bool TFormularioConsulta::TotalesEnUnaMoneda(bool EnMonedaBase) const
{
    if (EnMonedaBase || !HayFilasCargadas()) return true;
    QSet<int> monedas;
    TField *moneda = ClientDataSet1->FieldByName(QStringLiteral("CodigoMoneda"));
    // The walk moves the current row, so its place is marked first and restored afterwards if the
    // bookmark is still valid; callers keep their position.
    const TBookmark marca = ClientDataSet1->GetBookmark();
    ClientDataSet1->DisableControls();
    for (ClientDataSet1->First(); !ClientDataSet1->Eof(); ClientDataSet1->Next()) monedas.insert(moneda->AsInteger());
    if (ClientDataSet1->BookmarkValid(marca)) ClientDataSet1->GotoBookmark(marca);
    ClientDataSet1->EnableControls();
    return monedas.size() <= 1;
}
