// TfPRODLDHR: the controls, the presets, the format list, the run and the walk over the routes
// of the ranges, one header row per route.
#include "production/Prodldhr.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/PRODLDOFInterno.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_Prodldhr.h"

#include <QCoreApplication>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
using documentos_of::Texto;

QString TfPRODLDHR::DesdeArticuloInicial;
QString TfPRODLDHR::HastaArticuloInicial;
QString TfPRODLDHR::DesdeRutaInicial;
QString TfPRODLDHR::HastaRutaInicial;

namespace {

QString Script(const char *Titulo, std::initializer_list<const char *> Columnas, const char *Indice)
{
    QString script = QString::fromLatin1(Titulo) + kCRLF;
    for (const char *c : Columnas) script += QString::fromLatin1(c) + kCRLF;
    return script + QString::fromLatin1(Indice) + kCRLF;
}

} // namespace

TfPRODLDHR::TfPRODLDHR(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfPRODLDHR)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeArticulo = ui->DesdeArticulo;
    HastaArticulo = ui->HastaArticulo;
    DesdeRuta = ui->DesdeRuta;
    HastaRuta = ui->HastaRuta;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    ListadoValorado = ui->ListadoValorado;
    ListarDescripcionProceso = ui->ListarDescripcionProceso;
    RutasEnVigor = ui->RutasEnVigor;
    RutasDiscontinuadas = ui->RutasDiscontinuadas;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);

    HastaArticulo->setText(QString(30, u'z'));
    HastaRuta->setText(QString(10, u'z'));
    for (QCheckBox *c : {ListadoValorado, ListarDescripcionProceso, RutasEnVigor, RutasDiscontinuadas, VisualizacionPrevia})
        c->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    pbRangoGruposAnalisis->OnClick = [this](QObject *s) { pbRangoGruposAnalisisClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    Create();
}

TfPRODLDHR::~TfPRODLDHR()
{
    delete ui;
}

void TfPRODLDHR::FormCreate(QObject *)
{
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    CrearTablasQueFaltan({"IMPRESO", "RUTA", "OPERCION", "OPERALT", "COMPONEN", "ARTICULO", "PROCESO", "PROVEEDR"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + almacen::Literal(QStringLiteral("Hoja Ruta"));
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    if (!DesdeArticuloInicial.isEmpty() || !HastaArticuloInicial.isEmpty()) {
        DesdeArticulo->setText(DesdeArticuloInicial);
        HastaArticulo->setText(HastaArticuloInicial);
        DesdeRuta->setText(DesdeRutaInicial);
        HastaRuta->setText(HastaRutaInicial);
        DesdeArticuloInicial.clear();
        HastaArticuloInicial.clear();
        DesdeRutaInicial.clear();
        HastaRutaInicial.clear();
    }
    GruposAnalisisSeleccionados.clear();
    Listando = false;
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfPRODLDHR::pbSalirClick(QObject *)
{
    Close();
}

void TfPRODLDHR::pbRangoGruposAnalisisClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SeleccionGruposAnalisis"));
    GruposAnalisisSeleccionados =
        ModuloDatos->SeleccionGruposAnalisis(QStringLiteral("Articulo"), GruposAnalisisSeleccionados, QString());
}

bool TfPRODLDHR::FormatoImpresoDefinidoOK()
{
    return listado_documento::FormatoImpresoDefinido(EditFormatoImpreso);
}

void TfPRODLDHR::MensajeEstado(const QString &Texto)
{
    listado_documento::MensajeEstado(StatusBar1, Texto);
}

void TfPRODLDHR::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return FormatoImpresoDefinidoOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    listado.Lineas(ScriptLTemporal(), QStringLiteral("CodigoArticulo;CodigoRuta;Linea;LineaMemo"),
                   QStringLiteral("CodigoArticulo;CodigoRuta"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarTemporal(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

QString TfPRODLDHR::ScriptTemporal()
{
    return Script("Tabla Temporal",
                  {"/C/1/CodigoArticulo/ftString/30/*", "/C/2/CodigoRuta/ftString/10/*", "/C/3/NumeroCopias/ftSmallint/0/",
                   "/C/4/DescripcionArticulo/ftString/40/", "/C/5/Descripcion/ftString/100/", "/C/6/Version/ftString/20/",
                   "/C/7/RealizadoPor/ftInteger/0/", "/C/8/NombreRealizadoPor/ftString/40/",
                   "/C/9/FechaRealizacion/ftString/10/", "/C/10/AprobadoPor/ftInteger/0/",
                   "/C/11/NombreAprobadoPor/ftString/40/", "/C/12/FechaAprobacion/ftString/10/", "/C/13/Cantidad/ftFloat/0/",
                   "/C/14/CodigoCliente/ftInteger/0/"},
                  "/I/1/<Primary>/CodigoArticulo;CodigoRuta");
}

QString TfPRODLDHR::ScriptLTemporal()
{
    return Script("Tabla Temporal 1",
                  {"/C/1/CodigoArticulo/ftString/30/*", "/C/2/CodigoRuta/ftString/10/*", "/C/3/Linea/ftSmallint/0/*",
                   "/C/4/LineaMemo/ftSmallint/0/*", "/C/5/NumeroOperacion/ftString/6/",
                   "/C/6/NumeroOperacionDescuento/ftInteger/0/", "/C/7/NumeroOperacionBar/ftString/8/",
                   "/C/8/CodigoProceso/ftString/8/", "/C/9/Descripcion/ftMemo/10/", "/C/10/Cantidad/ftFloat/0/",
                   "/C/11/TiempoPreparacionPrev/ftFloat/0/", "/C/12/TiempoEjecucionPrev/ftFloat/0/",
                   "/C/13/ProduccionHoraPrev/ftFloat/0/", "/C/14/TipoOperacion/ftString/10/", "/C/15/UnidadTiempo/ftString/10/",
                   "/C/16/PorcentajeDefectuosas/ftFloat/0/", "/C/17/CodigoGama/ftMemo/10/", "/C/18/ModalidadGama/ftMemo/10/",
                   "/C/19/CodigoUtillaje/ftMemo/10/", "/C/20/OperacionCronometrada/ftString/2/",
                   "/C/21/CodigoOperario/ftSmallint/0/", "/C/22/Valoracion/ftFloat/0/", "/C/23/Observaciones/ftMemo/10/",
                   "/C/24/DescuentoManual/ftString/2/", "/C/25/CodigoOperacion/ftString/10/", "/C/26/TextoAviso/ftMemo/10/"},
                  "/I/1/<Primary>/CodigoArticulo;CodigoRuta;Linea;LineaMemo");
}

void TfPRODLDHR::GenerarTemporal(TfGENELIMP &Motor)
{
    TKRMTable *cab = Motor.Temporal;
    TKRMTable *lin = Motor.LTemporal;
    cab->EmptyTable();
    lin->EmptyTable();
    QString join, where;
    if (ModuloDatos)
        ModuloDatos->AsignaCondicionesSQLGA(GruposAnalisisSeleccionados, QStringLiteral("ARTICULO=R.CodigoArticulo"), join, where);
    QString sql = QStringLiteral("SELECT R.*  FROM RUTA R ") + join + QStringLiteral(" WHERE R.CodigoArticulo >= ")
        + almacen::Literal(DesdeArticulo->text()) + QStringLiteral(" AND R.CodigoArticulo <= ") + almacen::Literal(HastaArticulo->text())
        + QStringLiteral(" AND R.CodigoRuta >= ") + almacen::Literal(DesdeRuta->text()) + QStringLiteral(" AND R.CodigoRuta <= ")
        + almacen::Literal(HastaRuta->text());
    if (!where.isEmpty()) sql += QStringLiteral(" AND ") + where;
    auto rutas = produccion::Consulta(sql);
    if (!rutas) return;
    ListadoCancelado = false;
    for (; !rutas->Eof(); rutas->Next()) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const QString situacion = Texto(rutas.get(), "Situacion").trimmed();
        const bool discontinuada = situacion == QLatin1String("Discontinuada");
        if (!RutasEnVigor->isChecked() && (situacion.isEmpty() || situacion == QLatin1String("En Vigor"))) continue;
        if (!RutasDiscontinuadas->isChecked() && discontinuada) continue;
        const QString articulo = Texto(rutas.get(), "CodigoArticulo");
        const QString ruta = Texto(rutas.get(), "CodigoRuta");
        MensajeEstado(QStringLiteral("Procesando Ruta ") + articulo + QStringLiteral(" - ") + ruta);
        cab->Append();
        EscribirColumna(cab, QStringLiteral("CodigoArticulo"), Variant(articulo));
        EscribirColumna(cab, QStringLiteral("CodigoRuta"), Variant(ruta));
        EscribirTexto(cab, QStringLiteral("Descripcion"), Texto(rutas.get(), "Descripcion"));
        EscribirTexto(cab, QStringLiteral("Version"), Texto(rutas.get(), "Version"));
        auto art = produccion::Consulta(QStringLiteral("SELECT Descripcion, CodigoCliente FROM ARTICULO WHERE Codigo = ")
                                            + almacen::Literal(articulo),
                                        QStringLiteral("Open,Silencio"));
        if (art && !art->Eof()) {
            EscribirTexto(cab, QStringLiteral("DescripcionArticulo"), Texto(art.get(), "Descripcion"));
            EscribirColumna(cab, QStringLiteral("CodigoCliente"), Variant(qint64(documentos_of::Numero(art.get(), "CodigoCliente"))));
        }
        if (ModuloDatos) {
            try {
                const Variant r = ModuloDatos->MirarRegistroResponsabilidad(
                    QStringLiteral("RUTA"), articulo + u'|' + ruta + u'|',
                    QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor"));
                const char *columnas[] = {"RealizadoPor", "FechaRealizacion", "AprobadoPor", "FechaAprobacion",
                                          "NombreRealizadoPor", "NombreAprobadoPor"};
                for (int i = 0; r.isArray() && i < 6 && i < r.count(); ++i) {
                    if (r[i].isNullOrEmpty()) continue;
                    const QString columna = QString::fromLatin1(columnas[i]);
                    if (i == 0 || i == 2) EscribirColumna(cab, columna, Variant(qint64(produccion::NumeroDe(r[i]))));
                    else EscribirTexto(cab, columna, r[i].toString());
                }
            } catch (const std::exception &) {
            }
        }
        EscribirColumna(cab, QStringLiteral("NumeroCopias"), Variant(1));
        EscribirColumna(cab, QStringLiteral("Cantidad"), Variant(1.0));
        cab->Post();
        GenerarLineasRuta(Motor, articulo, ruta);
    }
}
