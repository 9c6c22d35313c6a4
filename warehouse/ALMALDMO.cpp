// TfALMALDMO: the selection and its checks, the engine's header table and its rows, and the
// run of the print engine.
#include "warehouse/ALMALDMO.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include "ui_ALMALDMO.h"

#include <QCoreApplication>
#include <QStringList>

TfALMALDMO::TfALMALDMO(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfALMALDMO)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = ui->HastaArticulo;
    DesdeMovimiento = ui->DesdeMovimiento;
    HastaMovimiento = ui->HastaMovimiento;
    NumeroCopias = ui->NumeroCopias;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = new TKRMTable(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    Impreso->SetDatabaseName(QStringLiteral("KRMPDX"));
    Impreso->SetTableName(QStringLiteral("IMPRESO"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));
    Impreso->Loaded();
    DSImpreso->Loaded();

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfALMALDMO::~TfALMALDMO()
{
    delete ui;
}

void TfALMALDMO::FormCreate(QObject *)
{
    resize(width(), PanelControl->geometry().bottom() + 1 + StatusBar1->height() + AlturaExtraVentana);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // The listing's statement reads the ledger with the account and article names.
    CrearTablasQueFaltan({"MOVIMTO", "CLIENTE", "PROVEEDR"});
    try {
        if (Impreso->Active()) {
            // The formats of warehouse movements: the range of their type in the type's index.
            Impreso->Close();
            Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
            Impreso->Open();
            const QString tipo = QStringLiteral("Movimiento Almacen");
            Impreso->SetRange({TVarRec(tipo)}, {TVarRec(tipo)});
            Impreso->First();
            EditFormatoImpreso->SetKeyValue(Impreso->Eof() ? QVariant()
                                                           : QVariant(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString()));
        }
    } catch (const std::exception &) {
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    ImpresoraIncondicional.clear();
    Listando = false;
}

void TfALMALDMO::FormClose(QObject *, TCloseAction &Action)
{
    Action = Listando ? TCloseAction::caNone : TCloseAction::caFree;
}

void TfALMALDMO::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfALMALDMO::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfALMALDMO::pbSalirClick(QObject *)
{
    Close();
}

bool TfALMALDMO::ParametrosListadoOK()
{
    if (EditFormatoImpreso->KeyValue().toString().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        return false;
    }
    // The numbers reach the statement only once they read as integers.
    return ValidarEntero(DesdeMovimiento->Text(), QStringLiteral("Desde Movimiento"))
           && ValidarEntero(HastaMovimiento->Text(), QStringLiteral("Hasta Movimiento"))
           && ValidarEntero(NumeroCopias->Text(), QStringLiteral("Numero Copias"));
}

void TfALMALDMO::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ParametrosListadoOK(); };
    listado.SinDialogos = false;
    listado.ScriptTemporal = DefinicionTablaTemporal();
    // An empty selection has been told already: the engine gets no empty table to refuse.
    bool cargado = false;
    listado.Rellenar = [this, &cargado](TfGENELIMP &Motor) { cargado = CargarTemporal(Motor); };
    listado.Imprimir = [&cargado] { return cargado; };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

QString TfALMALDMO::DefinicionTablaTemporal()
{
    static const char *const columnas[] = {
        "/C/1/NumeroMovimiento/ftInteger/0/*", "/C/2/NumeroCopias/ftSmallint/0/",  "/C/3/DescripcionArticulo/ftString/40/",
        "/C/4/CodigoArticulo/ftString/40/",    "/C/5/Fecha/ftDateTime/0/",          "/C/6/Hora/ftDateTime/0/",
        "/C/7/TipoMovimiento/ftString/3/",     "/C/8/DescripcionMovimiento/ftString/40/", "/C/9/CodigoCuenta/ftInteger/0/",
        "/C/10/NombreCuenta/ftString/40/",     "/C/11/CodigoAlmacen/ftString/8/",   "/C/12/Cantidad/ftFloat/0/",
        "/C/13/Precio/ftFloat/0/",             "/C/14/Importe/ftFloat/0/",          "/C/15/NumeroDocumento/ftInteger/0/",
        "/C/16/LineaDocumento/ftSmallint/0/",  "/C/17/NumeroLote/ftString/20/",     "/C/18/FechaCaducidad/ftDateTime/0/",
        "/C/19/Version/ftString/20/",           "/C/20/Observaciones/ftMemo/10/",    "/C/21/StockArticulo/ftFloat/0/",
        "/C/22/StockAlmacen/ftFloat/0/",       "/C/23/StockLote/ftFloat/0/",        "/C/24/StockVersion/ftFloat/0/",
        "/C/25/PrecioMedio/ftFloat/0/",        "/C/26/Ubicacion/ftString/20/",      "/I/1/<Primary>/NumeroMovimiento"};
    QStringList lineas{QStringLiteral("Tabla Temporal")};
    for (const char *c : columnas) lineas << QString::fromLatin1(c);
    return lineas.join(QStringLiteral("\r\n"));
}

QString TfALMALDMO::SentenciaMovimientos() const
{
    // Both numbers have passed ValidarEntero; the article bounds are quoted by the range filter.
    return QStringLiteral("SELECT M.*, A.Descripcion as DescripcionArticulo, C.Nombre as NombreCliente, P.Nombre as "
                          "NombreProveedor   FROM MOVIMTO M   LEFT JOIN CLIENTE C ON M.CodigoCuenta = C.Codigo  LEFT JOIN "
                          "PROVEEDR P ON M.CodigoCuenta = P.Codigo  LEFT JOIN ARTICULO A ON M.CodigoArticulo = A.Codigo  "
                          "WHERE M.Numero >= ")
        + Entrecomillar(DesdeMovimiento->Text()) + QStringLiteral("  AND M.Numero <= ") + Entrecomillar(HastaMovimiento->Text())
        + QStringLiteral("  AND ")
        + ConstruirFiltroRango(QStringLiteral("M.CodigoARTICULO"), DesdeArticulo->Text(), HastaArticulo->Text(),
                               QStringLiteral("ftString"));
}

bool TfALMALDMO::CargarTemporal(TfGENELIMP &Motor)
{
    TKRMQuery movimientos(this);
    movimientos.SetSQLText(SentenciaMovimientos());
    if (!TModuloDatos::EjecutarQuery(&movimientos, QStringLiteral("Open"))) return false;
    if (movimientos.IsEmpty()) {
        MensajeInformacionSegunSilencio(QStringLiteral("No existen datos para listar"));
        return false;
    }
    TKRMTable *temporal = Motor.Temporal;
    temporal->EmptyTable();
    ListadoCancelado = false;
    const int copias = ConvertirTextoEnEntero(NumeroCopias->Text().trimmed());
    const auto texto = [&movimientos](const char *campo) {
        return movimientos.FieldByName(QString::fromLatin1(campo))->AsString();
    };
    for (movimientos.First(); !movimientos.Eof() && !ListadoCancelado; movimientos.Next()) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        temporal->Append();
        if (ModuloDatos) ModuloDatos->CopiaCamposCoincidentes(&movimientos, temporal, QString(), QString());
        temporal->FieldByName(QStringLiteral("NumeroMovimiento"))->SetValue(movimientos.FieldByName(QStringLiteral("Numero"))->Value());
        temporal->FieldByName(QStringLiteral("NumeroCopias"))->SetAsInteger(copias);
        temporal->FieldByName(QStringLiteral("DescripcionArticulo"))->SetAsString(texto("DescripcionArticulo"));
        const QString tipo = texto("TipoMovimiento");
        temporal->FieldByName(QStringLiteral("DescripcionMovimiento"))->SetAsString(ObtenerNombreTipoMovimiento(tipo));
        QString cuenta;
        if (EsTipoMovimientoProveedor(tipo)) cuenta = texto("NombreProveedor");
        else if (EsTipoMovimientoVentaFabricacion(tipo)) cuenta = texto("NombreCliente");
        temporal->FieldByName(QStringLiteral("NombreCuenta"))->SetAsString(cuenta);
        temporal->Post();
    }
    return true;
}
