// TfALMACEXI: creation of the stock query, the query of the range, the six quantities of each
// article and the commands of the grid.
#include "warehouse/Almacexi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almaarti.h"
#include "warehouse/Almamodu.h"
#include "warehouse/ConsultaAlmacen.h"

#include "ui_Almacexi.h"

#include <QRadioButton>

using namespace consulta_almacen;

// Sets up a grid over a query of articles and serves its commands. Applying closes the query,
// empties the cache m_existencias, fixes the unit in m_unidad and reopens the query with the range
// and analysis groups. As records are read, the record filter and the calculated fields both go
// through ExistenciasRegistro, which asks MDAlmacen for an article's quantities on its first use
// and afterwards answers from the cache. The handlers therefore depend on the cache and the unit
// being reset together, before the query opens. The detail and master commands work on the query's
// current record.
TfALMACEXI::TfALMACEXI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfALMACEXI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fALMACEXI"));
    EditDesdeArticulo = ui->EditDesdeArticulo;
    EditHastaArticulo = ui->EditHastaArticulo;
    EnUnidadMedida = ui->EnUnidadMedida;
    EnUnidadAlternativaCompra = ui->EnUnidadAlternativaCompra;
    EnUnidadAlternativaVenta = ui->EnUnidadAlternativaVenta;
    pbAplicar = ui->pbAplicar;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    pbListar = ui->pbListar;
    pbAccederA_MaestroArticulos = ui->pbAccederA_MaestroArticulos;
    pbSalir = ui->pbSalir;
    DBGrid1 = ui->DBGrid1;

    Articulo = new TKRMQuery(this);
    Articulo->setObjectName(QStringLiteral("Articulo"));
    using T = TFieldType;
    const char *cantidad = "#,###.##";
    // The entries flagged true are the seven that CalcularCampos fills; the other five come from
    // the SELECT. A calculated field added here needs its value set there too.
    CrearCampos(Articulo, {{"Codigo", T::ftString, 30},
                           {"Descripcion", T::ftString, 40},
                           {"UnidadMedida", T::ftString, 5},
                           {"UnidadAlternativaCompra", T::ftString, 5},
                           {"UnidadAlternativaVenta", T::ftString, 5},
                           {"Existencia", T::ftFloat, 0, true, cantidad},
                           {"Reservado", T::ftFloat, 0, true, cantidad},
                           {"Disponible", T::ftFloat, 0, true, cantidad},
                           {"PendienteEnviar", T::ftFloat, 0, true, cantidad},
                           {"PendienteRecibir", T::ftFloat, 0, true, cantidad},
                           {"PendienteFabricar", T::ftFloat, 0, true, cantidad},
                           {"Unidad", T::ftString, 5, true}});
    Articulo->OnCalcFields = [this](TDataSet *ds) { CalcularCampos(ds); };
    Articulo->SetOnFilterRecord([this](TDataSet *ds, bool &Accept) { Accept = FiltrarRegistro(ds); });
    DSArticulo = new TKRMDataSource(this);
    DSArticulo->setObjectName(QStringLiteral("DSArticulo"));
    DSArticulo->SetDataSet(Articulo);
    DSArticulo->Loaded();

    // Titles and widths belong to the grid only; the first name in each entry has to match a field
    // created above. The two alternative units have fields but no column, because they are needed
    // just to choose the conversion and the text of Unidad.
    CrearColumnas(DBGrid1, {{"Codigo", "Código", 130},
                            {"Descripcion", "Descripción", 250},
                            {"Existencia", "Existencia", 80},
                            {"Reservado", "Reservado", 80},
                            {"Disponible", "Disponible", 80},
                            {"PendienteEnviar", "Pdte. Enviar", 80},
                            {"PendienteRecibir", "Pdte. Recibir", 80},
                            {"PendienteFabricar", "Pdte. Fabricar", 80},
                            {"Unidad", "U.M.", 40}});
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DSArticulo);

    const TMenuFiltros menu = CrearMenuFiltros(
        this, DBGrid1, Articulo, nullptr, [this] { CancelarFiltrosClick(DBGrid1); });
    PopupMenu1 = menu.Menu;
    AnadirItem(menu, "N1", QStringLiteral("-"), nullptr);
    AnadirItem(menu, "VerDetalleCantidadPendienteEnviar1", QStringLiteral("Ver Detalle de la Cantidad Pendiente de Enviar"),
               [this](QObject *) { VerDetalle(&TMDAlmacen::VerDetalleCantidadPendienteEnviar); });
    AnadirItem(menu, "VerDetalleCantidadPendienteRecibir1", QStringLiteral("Ver Detalle de la Cantidad Pendiente de Recibir"),
               [this](QObject *) { VerDetalle(&TMDAlmacen::VerDetalleCantidadPendienteRecibir); });
    AnadirItem(menu, "VerDetalleCantidadPendienteFabricar1", QStringLiteral("Ver Detalle de la Cantidad Pendiente de Fabricar"),
               [this](QObject *) { VerDetalle(&TMDAlmacen::VerDetalleCantidadPendienteFabricar); });
    AnadirItem(menu, "VerDetalleCantidadReservadaFabricacion1",
               QStringLiteral("Ver Detalle de la Cantidad Reservada en Fabricación"),
               [this](QObject *) { VerDetalle(&TMDAlmacen::VerDetalleCantidadReservadaFabricacion); });
    AnadirItem(menu, "N2", QStringLiteral("-"), nullptr);

    // A result that is not an array, or is an empty one, leaves the box as it was. Otherwise its
    // first element becomes the bound. The handlers below capture this lambda by value, since the
    // local is gone once the constructor returns.
    const auto buscar = [](TEdit *Edit) {
        const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0) Edit->setText(ConvertirVariantEnCadena(elegido[0]));
    };
    EditDesdeArticulo->OnDblClick = [this, buscar](QObject *) { buscar(EditDesdeArticulo); };
    EditHastaArticulo->OnDblClick = [this, buscar](QObject *) { buscar(EditHastaArticulo); };
    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbRangoGruposAnalisis->OnClick = [this](QObject *s) { pbRangoGruposAnalisisClick(s); };
    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbAccederA_MaestroArticulos->OnClick = [this](QObject *s) { pbAccederA_MaestroArticulosClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };

    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        // Only a plain F9 applies the query, and the return keeps it from also reaching the
        // standard handler. F9 with Shift, Ctrl or Alt goes on to that handler like other keys.
        if (k == Qt::Key_F9 && !(m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            pbAplicarClick(s);
            return;
        }
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnResize = [this](QObject *s) { FormResize(s); };
    // On screen the focus starts on the exit button.
    OnShow = [this](QObject *) { SetActiveControl(pbSalir); };
    // The filters are dropped before the form goes, and the grid layout is saved while DBGrid1
    // still exists. caFree then has the form destroyed instead of hidden, so opening it again
    // starts from a new instance.
    OnClose = [this](QObject *, TCloseAction &a) {
        Articulo->Close();
        ListaFiltros.Clear();
        if (ModuloDatos) ModuloDatos->GuardarConfiguracionGrid(objectName(), DBGrid1);
        a = TCloseAction::caFree;
    };
    Create();
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QString());
        fGENEINIC->AbrirTablasForm(this);
    }
    // Reads the layout under the same key, objectName(), that OnClose saves it with. It comes
    // after CrearColumnas because the columns must exist before a layout can be applied to them.
    if (ModuloDatos) ModuloDatos->AplicarConfiguracionGrid(objectName(), DBGrid1);
    SetActiveControl(pbSalir);
}

TfALMACEXI::~TfALMACEXI()
{
    // Articulo is owned by the form, so it is destroyed after this body, when m_existencias no
    // longer exists. Detaching its handlers first keeps a late calculation or filter call from
    // reaching members that are gone.
    OnShow = nullptr;
    Articulo->OnCalcFields = nullptr;
    Articulo->SetOnFilterRecord(nullptr);
    delete ui;
}

TfALMACEXI::TUnidad TfALMACEXI::UnidadElegida() const
{
    if (EnUnidadAlternativaCompra->isChecked()) return TUnidad::Compra;
    if (EnUnidadAlternativaVenta->isChecked()) return TUnidad::Venta;
    // Also the answer when no option is checked, so the stock unit is the default.
    return TUnidad::Medida;
}

// ---------------------------------------------------------------- the query

void TfALMACEXI::pbAplicarClick(QObject *)
{
    ConsultarExistencias();
}

// Both bounds are inclusive and are present even when a box is empty. Codes compare as text, not
// as numbers: a range from 1 to 2 also takes in article 10, because '10' sorts between '1' and
// '2'. The alias A is what Join and Where refer to.
QString TfALMACEXI::SentenciaArticulos(const QString &Join, const QString &Where) const
{
    QString s = QStringLiteral("SELECT * FROM ARTICULO A ") + Join + QStringLiteral("  WHERE A.Codigo >= ")
        + Entrecomillar(EditDesdeArticulo->text()) + QStringLiteral("  AND A.Codigo <= ")
        + Entrecomillar(EditHastaArticulo->text());
    // Where is added without parentheses, so it must be a condition that can directly follow AND.
    // An empty one adds nothing, which leaves the range as the sole restriction.
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    return s + QStringLiteral("  ORDER BY A.Codigo");
}

void TfALMACEXI::ConsultarExistencias()
{
    // Checked before anything is touched, so without the data module the previous result stays on
    // the grid.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AsignaCondicionesSQLGA"));
    CursorEspera reloj;
    // Calculation stays off and the grid detached while the query is rebuilt, so neither works on
    // a half-changed state. Closing comes before the cache is cleared, so that records of the old
    // result cannot refill it.
    ActivarCalcFields = false;
    DBGrid1->SetDataSource(nullptr);
    Articulo->Close();
    // The quantities of the last application go with it; the unit option takes effect now.
    m_existencias.clear();
    // Kept as a copy because quantities are cached in this unit. Changing the option afterwards
    // has no effect until the next application, so amounts and unit labels cannot disagree.
    m_unidad = UnidadElegida();
    QString join, where;
    // join and where are filled by this call. The text A.Codigo has to use the alias given to
    // ARTICULO in SentenciaArticulos.
    ModuloDatos->AsignaCondicionesSQLGA(GruposAnalisisSeleccionados, QStringLiteral("ARTICULO=A.Codigo"), join, where);
    Articulo->SetSQLText(SentenciaArticulos(join, where));
    Articulo->SetFiltered(true);
    // Must be on again before the opening below, since records are already calculated as they are
    // fetched; otherwise CalcularCampos would return without filling them.
    ActivarCalcFields = true;
    TModuloDatos::EjecutarQuery(Articulo, QStringLiteral("Open"));
    DBGrid1->SetDataSource(DSArticulo);
    if (fGENEINIC) fGENEINIC->ConfigurarFormFinal(this);
}

// ---------------------------------------------------------------- the quantities

TfALMACEXI::TExistencias TfALMACEXI::CalcularExistencias(const QString &Codigo, bool HayCompra, bool HayVenta, TUnidad Unidad)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.StockArticulo"));
    TExistencias e;
    e.Existencia = MDAlmacen->StockArticulo(Codigo);
    e.Reservado = MDAlmacen->ReservadoFabricacion(Codigo);
    e.Disponible = MDAlmacen->Disponible(Codigo, QString());
    // In the unit the customer orders are entered in, brought to the stock unit as the article
    // master brings it.
    e.PendienteEnviar = MDAlmacen->PteEnviarEnUnidadMedida(MDAlmacen->CantidadPteEnviar(Codigo, QString()), Codigo, HayVenta);
    e.PendienteRecibir = MDAlmacen->CantidadPteRecibir(Codigo, QString(), QString());
    // For an article with a purchase unit the pending receipt is taken as purchase units and
    // brought to stock units here. At 12 stock units per purchase unit, 5 pending become 60.
    if (HayCompra)
        e.PendienteRecibir = MDAlmacen->ConvertirCantidad(e.PendienteRecibir, Codigo, QStringLiteral("CompraAMedida"));
    e.PendienteFabricar = MDAlmacen->PendienteFabricacion(Codigo);
    // Stays empty when the stock unit is chosen or the article lacks the chosen alternative, and
    // the quantities then remain in stock units. CalcularCampos picks the unit label by the same
    // test, so the two must change together.
    QString modo;
    if (Unidad == TUnidad::Compra && HayCompra) modo = QStringLiteral("MedidaACompra");
    else if (Unidad == TUnidad::Venta && HayVenta) modo = QStringLiteral("MedidaAVenta");
    // All six are converted in place by one mode, which is right only because both pending
    // quantities were brought to stock units first. Continuing with 12 per purchase unit and the
    // purchase option, the 60 pending become 5 again and a stock of 24 becomes 2.
    if (!modo.isEmpty())
        for (double *q : {&e.Existencia, &e.Reservado, &e.Disponible, &e.PendienteEnviar, &e.PendienteRecibir,
                          &e.PendienteFabricar})
            *q = MDAlmacen->ConvertirCantidad(*q, Codigo, modo);
    return e;
}

// Returns a reference into the cache, so callers should finish with it before the cache is changed
// or cleared. The key is the article code alone; the unit is not part of it, which is why a new
// unit requires an empty cache.
const TfALMACEXI::TExistencias &TfALMACEXI::ExistenciasRegistro(TDataSet *DataSet)
{
    const QString codigo = DataSet->FieldByName(QStringLiteral("Codigo"))->AsString();
    auto hallado = m_existencias.find(codigo);
    if (hallado == m_existencias.end()) {
        // A unit made only of blanks counts as no unit, here and in CalcularCampos.
        const bool compra = !DataSet->FieldByName(QStringLiteral("UnidadAlternativaCompra"))->AsString().trimmed().isEmpty();
        const bool venta = !DataSet->FieldByName(QStringLiteral("UnidadAlternativaVenta"))->AsString().trimmed().isEmpty();
        hallado = m_existencias.insert(codigo, CalcularExistencias(codigo, compra, venta, m_unidad));
    }
    const TExistencias &e = *hallado;
    // Copied on a cache hit as well, so these members follow the record last filtered or
    // calculated, which need not be the row selected in the grid.
    Existencia = e.Existencia;
    Reservado = e.Reservado;
    Disponible = e.Disponible;
    PendienteEnviar = e.PendienteEnviar;
    PendienteRecibir = e.PendienteRecibir;
    PendienteFabricar = e.PendienteFabricar;
    return e;
}

void TfALMACEXI::CalcularCampos(TDataSet *DataSet)
{
    // False from construction until the first application, and again while the query is being
    // rebuilt. The calculated fields are left unset in that time and MDAlmacen is not asked.
    if (!ActivarCalcFields) return;
    const TExistencias &e = ExistenciasRegistro(DataSet);
    const auto poner = [DataSet](const char *campo, double valor) {
        DataSet->FieldByName(QString::fromLatin1(campo))->SetAsFloat(valor);
    };
    poner("Existencia", e.Existencia);
    poner("Reservado", e.Reservado);
    poner("Disponible", e.Disponible);
    poner("PendienteEnviar", e.PendienteEnviar);
    poner("PendienteRecibir", e.PendienteRecibir);
    poner("PendienteFabricar", e.PendienteFabricar);
    QString unidad = DataSet->FieldByName(QStringLiteral("UnidadMedida"))->AsString();
    const QString compra = DataSet->FieldByName(QStringLiteral("UnidadAlternativaCompra"))->AsString();
    const QString venta = DataSet->FieldByName(QStringLiteral("UnidadAlternativaVenta"))->AsString();
    // With the sale option, an article with stock unit UN and sale unit CJ shows CJ, while one
    // whose sale unit is blank shows UN, matching its unconverted quantities.
    if (m_unidad == TUnidad::Compra && !compra.trimmed().isEmpty()) unidad = compra;
    else if (m_unidad == TUnidad::Venta && !venta.trimmed().isEmpty()) unidad = venta;
    DataSet->FieldByName(QStringLiteral("Unidad"))->SetAsString(unidad);
}

bool TfALMACEXI::FiltrarRegistro(TDataSet *DataSet)
{
    // An empty list accepts every record: nothing to compute.
    if (ListaFiltros.Count() == 0) return true;
    // Takes the quantities from the cache and not from the calculated fields, so the filter does
    // not depend on CalcularCampos having run for this record.
    const TExistencias &e = ExistenciasRegistro(DataSet);
    // The values travel without names, in the order in which CrearCampos creates the six quantity
    // fields. Keep both orders the same.
    const Variant valores = Variant::fromArray({e.Existencia, e.Reservado, e.Disponible, e.PendienteEnviar,
                                                e.PendienteRecibir, e.PendienteFabricar});
    return TModuloDatos::FiltrarCamposCalculadosOK(DataSet, valores, ListaFiltros);
}

// ---------------------------------------------------------------- commands

void TfALMACEXI::pbRangoGruposAnalisisClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SeleccionGruposAnalisis"));
    // The current selection goes in and the answer replaces it. The query is not rerun, so the new
    // groups count from the next application.
    GruposAnalisisSeleccionados =
        ModuloDatos->SeleccionGruposAnalisis(QStringLiteral("Articulo"), GruposAnalisisSeleccionados, QString());
}

void TfALMACEXI::CancelarFiltrosClick(QObject *)
{
    try {
        // Filtering is off while the text and the list are emptied, so no record is tested against
        // a partly cleared filter. Switching it on again keeps FiltrarRegistro in use, which
        // accepts every record while the list is empty.
        Articulo->SetFiltered(false);
        Articulo->SetFilter(QString());
        ListaFiltros.Clear();
        Articulo->SetFiltered(true);
    } catch (const std::exception &) {
        // the filters stay as they were; nothing to tell
    }
}

void TfALMACEXI::pbListarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListadoProgramableDataSet"));
    ModuloDatos->ListadoProgramableDataSet(Articulo, QStringLiteral("C.Existencias"), QString());
}

void TfALMACEXI::VerDetalle(void (TMDAlmacen::*Ver)(const QString &Codigo))
{
    // With no current record there is no code to pass, so the menu item does nothing. The member
    // pointer lets the four detail items share this check.
    if (!Articulo->Active() || Articulo->IsEmpty()) return;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VerDetalle"));
    (MDAlmacen->*Ver)(Articulo->FieldByName(QStringLiteral("Codigo"))->AsString());
}

void TfALMACEXI::pbAccederA_MaestroArticulosClick(QObject *)
{
    if (!Articulo->Active() || Articulo->IsEmpty()) return;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    // Without authorisation the command ends here silently, before the master is opened.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Maestro de Artículos"))) return;
    const QString codigo = Articulo->FieldByName(QStringLiteral("Codigo"))->AsString();
    auto *maestro = qobject_cast<TfALMAARTI *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfALMAARTI"), QStringLiteral("fALMAARTI")));
    if (!maestro) return;
    // The master is positioned on the article by key. If its table is absent or the code is not
    // found it is closed, so it does not stay open on some other article.
    if (!maestro->Table1 || !maestro->Table1->FindKey({Variant(codigo)})) maestro->Close();
}

void TfALMACEXI::FormResize(QObject *)
{
    PosicionarPanel(pbSalir, QStringLiteral("Derecha"));
}

void TfALMACEXI::pbSalirClick(QObject *)
{
    Articulo->Close();
    // Leads to OnClose, which saves the layout and asks for the form to be freed, so no further
    // work should follow this call.
    Close();
}
