// TfCCOMIPEC: the customer, the loading of its pending orders and their candidate lines, the
// marking of one order's lines and the hand-over of LTemporal.
#include "purchasing/CCOMIPEC.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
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
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "genew/dialogos/RejillaSelectorPedidos.h"

#include "ui_CCOMIPEC.h"

#include <QPainter>
#include "platform/rtl/Crlf.h"

namespace {

const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");
const QString kTitulo = QStringLiteral("Selección de Pedidos");

// The candidate lines' table: by order, delivery date and line.
QString ScriptLTemporal()
{
    return QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/NumeroRegistro/ftInteger/0/*") + kCRLF
           + QStringLiteral("/C/2/FechaEntrega/ftDateTime/0/*") + kCRLF + QStringLiteral("/C/3/Linea/ftSmallint/0/*") + kCRLF
           + QStringLiteral("/C/4/VSeleccionado/ftString/2/") + kCRLF + QStringLiteral("/C/5/CodigoArticulo/ftString/30/") + kCRLF
           + QStringLiteral("/C/6/Descripcion/ftString/40/") + kCRLF + QStringLiteral("/C/7/DescripcionAmpliada/ftMemo/0/") + kCRLF
           + QStringLiteral("/C/8/Cantidad/ftFloat/0/") + kCRLF + QStringLiteral("/C/9/SuLineaPedido/ftString/20/") + kCRLF
           + QStringLiteral("/C/10/Version/ftString/20/") + kCRLF
           + QStringLiteral("/I/1/<Primary>/NumeroRegistro;FechaEntrega;Linea") + kCRLF;
}

const QString kIndice = QStringLiteral("NumeroRegistro;FechaEntrega;Linea");

} // namespace

TfCCOMIPEC::TfCCOMIPEC(QObject *Owner) : TForm(Owner, TFormStyle::fsNormal), ui(new Ui::TfCCOMIPEC)
{
    ui->setupUi(this);
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombreCliente = ui->EditNombreCliente;
    pbConforme = ui->pbConforme;
    pbCancelar = ui->pbCancelar;
    pbSeleccionar2_UnPedido = ui->pbSeleccionar2_UnPedido;
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    SetBorderStyle(TFormBorderStyle::bsDialog);

    const auto fuente = [this](const char *nombre, TDataSet *d) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(d);
        f->Loaded();
        return f;
    };
    Cliente = new TKRMTable(this);
    Cliente->setObjectName(QStringLiteral("Cliente"));
    Cliente->SetTableName(QStringLiteral("CLIENTE"));
    Cliente->Loaded();
    DSCliente = fuente("DSCliente", Cliente);
    Pedido = new TKRMQuery(this);
    Pedido->setObjectName(QStringLiteral("Pedido"));
    DSPedido = fuente("DSPedido", Pedido);
    LTemporal = new TKRMTable(this);
    LTemporal->setObjectName(QStringLiteral("LTemporal"));
    LTemporal->Loaded();
    DSLTemporal = fuente("DSLTemporal", LTemporal);
    DBGrid2->SetDataSource(DSLTemporal);

    EditNombreCliente->SetDataSource(DSCliente);
    EditNombreCliente->SetDataField(QStringLiteral("Nombre"));

    RejillaSelectorOpcionesPedidos(DBGrid1);
    // The mark column stands on the order's state, drawn as the mark.
    RejillaSelectorColumnas(DBGrid1, {{"Estado", "", 24, true},
                       {"NumeroRegistro", "N.Registro", 70, true},
                       {"Fecha", "Fecha", 70, true},
                       {"SuPedido", "S/Pedido Nº", 90, true}});
    RejillaSelectorOpcionesLineas(DBGrid2);
    RejillaSelectorColumnas(DBGrid2, {{"VSeleccionado", "", 24, true},
                       {"CodigoArticulo", "Artículo", 100, true},
                       {"Descripcion", "Descripción", 170, true},
                       {"Cantidad", "Cantidad", 70, false},
                       {"FechaEntrega", "F. Entrega", 70, true},
                       {"SuLineaPedido", "S/Línea", 70, false}});
    DBGrid1->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *c, TGridDrawState) {
        if (c && c->FieldName() == QLatin1String("Estado"))
            RejillaSelectorMarca(DBGrid1, r, PedidoSeleccionado != 0
                                         && Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger() == PedidoSeleccionado);
    };
    DBGrid2->OnDrawColumnCell = [this](QObject *, const QRect &r, int, TColumn *c, TGridDrawState) {
        if (c && c->FieldName() == QLatin1String("VSeleccionado"))
            RejillaSelectorMarca(DBGrid2, r, LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString() == kSi);
    };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid2->OnDblClick = [this](QObject *s) { DBGrid2DblClick(s); };
    EditCodigoCliente->OnExit = [this](QObject *s) { EditCodigoClienteExit(s); };
    EditCodigoCliente->OnDblClick = [this](QObject *s) { EditCodigoClienteDblClick(s); };
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };
    pbSeleccionar2_UnPedido->OnClick = [this](QObject *s) { pbSeleccionar2_UnPedidoClick(s); };

    LTemporal->BeforeInsert = [this](TDataSet *) {
        if (!m_cargando) throw EAbort();
    };
    Pedido->SetOnFilterRecord([this](TDataSet *d, bool &Accept) { Accept = FiltroPedido(*d); });

    SetKeyPreview(true);
    OnShow = [this](QObject *) { FormShow(); };
    OnCloseQuery = [this](QObject *, bool &c) { FormCloseQuery(c); };
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caHide; };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    Create();

    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    resize(720, 480);
    CrearTemporal();
}

TfCCOMIPEC::~TfCCOMIPEC()
{
    OnShow = nullptr;
    OnCloseQuery = nullptr;
    Pedido->SetOnFilterRecord(nullptr);
    DBGrid1->OnDrawColumnCell = nullptr;
    DBGrid2->OnDrawColumnCell = nullptr;
    try {
        LTemporal->SetMasterSource(nullptr);
        LTemporal->Close();
        if (m_temporalCreada) LTemporal->DeleteTable();
    } catch (const std::exception &) {
    }
    try {
        Pedido->Close();
        Cliente->Close();
    } catch (const std::exception &) {
    }
    delete ui;
}

void TfCCOMIPEC::CrearTemporal()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    m_temporalCreada = fGENEINIC->CreacionTablaOK(LTemporal, ScriptLTemporal(), -1);
    if (!m_temporalCreada) return;
    LTemporal->SetIndexFieldNames(kIndice);
    LTemporal->Open();
}

// ---- Showing and closing ---------------------------------------------------------------------

void TfCCOMIPEC::ImportacionPedidos()
{
    if (LTemporal->Active()) {
        LTemporal->SetMasterSource(nullptr);
        LTemporal->EmptyTable();
    }
    DBGrid1->SetDataSource(nullptr);
    SetActiveControl(EditCodigoCliente);
    const TModalResult r = ShowModal();
    if (r == TModalResult::mrOk) {
        // The lines handed back are those of the order under the orders grid's cursor: the
        // marked order is made current so that its lines are the ones read.
        if (PedidoSeleccionado != 0 && Pedido->Active())
            Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(PedidoSeleccionado));
        if (LTemporal->Active()) LTemporal->First();
        return;
    }
    if (!LTemporal->Active()) return;
    LTemporal->SetMasterSource(nullptr);
    if (EnEdicion(LTemporal)) LTemporal->Cancel();
    LTemporal->EmptyTable();
}

void TfCCOMIPEC::FormShow()
{
    EsPrimeraVez = true;
    try {
        if (!Cliente->Active()) Cliente->Open();
        Cliente->First();
        EditCodigoCliente->setText(Cliente->IsEmpty() ? QString() : Cliente->FieldByName(QStringLiteral("Codigo"))->AsString());
    } catch (const std::exception &) {
    }
    // The first customer is only shown: its orders come when the code is confirmed.
    m_codigoCliente = 0;
    ReiniciarSeleccion();
    EsPrimeraVez = false;
}

void TfCCOMIPEC::ReiniciarSeleccion()
{
    PedidoSeleccionado = 0;
    if (LTemporal->Active()) {
        LTemporal->SetMasterSource(nullptr);
        LTemporal->EmptyTable();
        LTemporal->SetMasterFields(QStringLiteral("NumeroRegistro"));
        LTemporal->SetMasterSource(DSPedido);
    }
    ListaPedidoAFiltrar.clear();
    FiltrarPedidos();
}

void TfCCOMIPEC::FormCloseQuery(bool &CanClose)
{
    if (ModalResult() == TModalResult::mrCancel || !EnEdicion(LTemporal)) return;
    MensajeSegunSilencio(QStringLiteral("¡Debe finalizar la edición de la linea!"));
    DBGrid2->setFocus();
    CanClose = false;
}

void TfCCOMIPEC::pbConformeClick(QObject *)
{
    SetModalResult(TModalResult::mrOk);
}

void TfCCOMIPEC::pbCancelarClick(QObject *)
{
    SetModalResult(TModalResult::mrCancel);
}

void TfCCOMIPEC::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && IntroComoTabulador) {
        if (focusWidget() == DBGrid1 || focusWidget() == DBGrid2) {
            auto *grid = focusWidget() == DBGrid1 ? DBGrid1 : DBGrid2;
            grid->SetSelectedIndex((grid->SelectedIndex() + 1) % std::max(1, int(grid->Columns().Count())));
        } else {
            focusNextChild();
        }
        Key = 0;
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

// ---- The customer --------------------------------------------------------------------------------

void TfCCOMIPEC::EditCodigoClienteExit(QObject *)
{
    // The progress window of a load takes the focus from the edit: that is no new choice.
    if (m_enCarga || pbCancelar->hasFocus()) return;
    ConfirmarCliente(true);
}

void TfCCOMIPEC::EditCodigoClienteDblClick(QObject *)
{
    const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    EditCodigoCliente->setText(elegido[0].toString());
}

void TfCCOMIPEC::ConfirmarCliente(bool Restringir)
{
    if (Restringir) {
        ListaPedidoAFiltrar.clear();
        FiltrarPedidos();
    }
    // Only a whole number can be a customer code; the code used is the found row's.
    bool numero = false;
    const qint64 codigo = EditCodigoCliente->text().trimmed().toLongLong(&numero);
    if (!numero || !Cliente->Active() || !Cliente->Locate(QStringLiteral("Codigo"), Variant(codigo))) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el cliente!"));
        EditCodigoCliente->setFocus();
        return;
    }
    if (ModuloDatos)
        ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido:"), Cliente->FieldByName(QStringLiteral("TextoAviso"))->AsString());
    m_codigoCliente = Cliente->FieldByName(QStringLiteral("Codigo"))->AsInteger();
    if (!EsPrimeraVez) CargarPedidos();
}

// ---- Loading -------------------------------------------------------------------------------------

void TfCCOMIPEC::CargarPedidos()
{
    if (m_enCarga) return;
    struct EnCarga
    {
        bool &b;
        explicit EnCarga(bool &x) : b(x) { b = true; }
        ~EnCarga() { b = false; }
    } enCarga(m_enCarga);
    MostrarProgreso(QStringLiteral("ON"), kTitulo, QStringLiteral("Leyendo..."), QString());
    PedidoSeleccionado = 0;
    Pedido->Close();
    Pedido->SetSQLText(QStringLiteral("SELECT * FROM PEDIDO  WHERE Estado = 'Pendiente' AND CodigoCliente = ")
                       + QString::number(m_codigoCliente) + QStringLiteral(" ORDER BY NumeroRegistro"));
    TModuloDatos::EjecutarQuery(Pedido, QStringLiteral("Open"));
    LTemporal->SetMasterSource(nullptr);
    if (LTemporal->Active()) LTemporal->EmptyTable();
    DBGrid1->SetDataSource(nullptr);
    if (Pedido->Active() && LTemporal->Active()) {
        m_cargando = true;
        const bool filtrada = Pedido->Filtered();
        Pedido->SetFiltered(false);
        try {
            for (Pedido->First(); !Pedido->Eof(); Pedido->Next())
                AnadirLineas(Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger());
        } catch (...) {
            m_cargando = false;
            Pedido->SetFiltered(filtrada);
            MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
            throw;
        }
        m_cargando = false;
        Pedido->SetFiltered(filtrada);
    }
    DBGrid1->SetDataSource(DSPedido);
    if (LTemporal->Active()) {
        LTemporal->SetIndexFieldNames(kIndice);
        LTemporal->SetMasterFields(QStringLiteral("NumeroRegistro"));
        LTemporal->SetMasterSource(DSPedido);
    }
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    if (Pedido->Active()) Pedido->First();
    if (LTemporal->Active()) LTemporal->First();
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

void TfCCOMIPEC::AnadirLineas(qint64 NumeroPedido)
{
    TKRMQuery lineas(this);
    lineas.SetSQLText(
        QStringLiteral("SELECT NumeroRegistro, Linea, CodigoArticulo, Descripcion, DescripcionAmpliada      , FechaEntrega, "
                       "SuLineaPedido, Version      , Cantidad, dbo.fnPralix_CantidadPteEnviarPedido(NumeroRegistro, Linea) "
                       "AS CantidadPteEnviar     , ISNULL((SELECT SUM(Cantidad) FROM LPEDIDOC               WHERE Destino = "
                       "'PC:'+cast(LPEDIDO.NumeroRegistro as varchar)+'/'+cast(LPEDIDO.Linea as varchar)), 0) AS "
                       "CantidadEnPedidos FROM LPEDIDO  WHERE NumeroRegistro = ")
        + QString::number(NumeroPedido) + QStringLiteral("   AND Estado = 'Pendiente'"));
    if (!TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Open"))) return;
    const auto campo = [&lineas](const char *nombre) { return lineas.FieldByName(QString::fromLatin1(nombre)); };
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        const double pendiente = campo("CantidadPteEnviar")->AsFloat();
        const double sinPedir = campo("Cantidad")->AsFloat() - campo("CantidadEnPedidos")->AsFloat();
        if (pendiente <= 0 || sinPedir <= 0) continue;
        MostrarProgreso(QString(), kTitulo,
                        QStringLiteral("Leyendo Pedido ") + QString::number(NumeroPedido) + QStringLiteral(" Linea ")
                            + campo("Linea")->AsString(),
                        QString());
        try {
            LTemporal->Append();
            const auto copiar = [&](const char *nombre) {
                LTemporal->FieldByName(QString::fromLatin1(nombre))->SetValue(campo(nombre)->Value());
            };
            for (const char *c : {"NumeroRegistro", "Linea", "CodigoArticulo", "Descripcion", "DescripcionAmpliada",
                                  "FechaEntrega", "SuLineaPedido", "Version"})
                copiar(c);
            LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->SetAsString(kNo);
            LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(sinPedir < pendiente ? sinPedir : pendiente);
            LTemporal->Post();
        } catch (const std::exception &) {
            try {
                LTemporal->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
}

// ---- Restriction to one order --------------------------------------------------------------------

bool TfCCOMIPEC::FiltroPedido(const TDataSet &DataSet) const
{
    if (ListaPedidoAFiltrar.isEmpty()) return true;
    const TField *f = DataSet.FindField(QStringLiteral("NumeroRegistro"));
    return f && ListaPedidoAFiltrar.contains(f->AsString());
}

void TfCCOMIPEC::FiltrarPedidos()
{
    if (!Pedido->Active()) return;
    Pedido->SetFiltered(false);
    if (!ListaPedidoAFiltrar.isEmpty()) Pedido->SetFiltered(true);
}

void TfCCOMIPEC::pbSeleccionar2_UnPedidoClick(QObject *)
{
    const Variant elegido =
        BuscarRegistroConFiltro(QStringLiteral("PEDIDO"), 0, QStringLiteral("Estado=") + Entrecomillar(QStringLiteral("Pendiente")),
                                QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    bool numero = false;
    const qint64 pedido = elegido[0].toString().trimmed().toLongLong(&numero);
    if (!numero) return;
    Pedido->Close();
    Pedido->SetSQLText(QStringLiteral("SELECT * FROM PEDIDO WHERE Estado = 'Pendiente' ORDER BY CodigoCliente, NumeroRegistro"));
    if (!TModuloDatos::EjecutarQuery(Pedido, QStringLiteral("Open"))) return;
    if (!Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(pedido))) return;
    ListaPedidoAFiltrar = {QString::number(pedido)};
    EditCodigoCliente->setText(Pedido->FieldByName(QStringLiteral("CodigoCliente"))->AsString());
    // The focus moves without the edit's own exit handling.
    const auto salida = EditCodigoCliente->OnExit;
    EditCodigoCliente->OnExit = nullptr;
    DBGrid1->setFocus();
    EditCodigoCliente->OnExit = salida;
    ConfirmarCliente(false);
    FiltrarPedidos();
    if (Pedido->Active()) Pedido->First();
}

// ---- Marking -------------------------------------------------------------------------------------

void TfCCOMIPEC::MarcarLineasPedido(const QString &Marca)
{
    if (!LTemporal->Active()) return;
    for (LTemporal->First(); !LTemporal->Eof(); LTemporal->Next()) {
        LTemporal->Edit();
        LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->SetAsString(Marca);
        LTemporal->Post();
    }
    LTemporal->First();
}

void TfCCOMIPEC::DBGrid1DblClick(QObject *)
{
    if (!Pedido->Active() || Pedido->IsEmpty()) return;
    const qint64 pedido = Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    if (PedidoSeleccionado == 0) {
        PedidoSeleccionado = pedido;
        MarcarLineasPedido(kSi);
    } else if (PedidoSeleccionado == pedido) {
        PedidoSeleccionado = 0;
        MarcarLineasPedido(kNo);
    }
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}

void TfCCOMIPEC::DBGrid2DblClick(QObject *)
{
    if (!LTemporal->Active() || LTemporal->IsEmpty()) return;
    const qint64 pedido = LTemporal->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    if (PedidoSeleccionado != 0 && PedidoSeleccionado != pedido) return;
    PedidoSeleccionado = pedido;
    if (!EnEdicion(LTemporal)) LTemporal->Edit();
    TField *marca = LTemporal->FieldByName(QStringLiteral("VSeleccionado"));
    marca->SetAsString(marca->AsString() == kSi ? kNo : kSi);
    LTemporal->Post();
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
}
