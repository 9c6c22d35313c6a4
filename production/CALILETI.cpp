// TfCALILETI: the controls, the presets, the format list, the checks, the listing run and the
// label rows.
#include "production/CALILETI.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_CALILETI.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <cmath>
#include <memory>

// Turns inspection reports into label rows for the print engine. FormCreate loads the format list
// and applies the presets held in these globals, so a caller has to set them before it creates the
// form. pbListarClick gives the engine a check, a table script and a filling callback; the
// callback runs GenerarEtiquetas, which queries INSPECC and calls Etiqueta for each row. The
// column names in ScriptTemporal and those Etiqueta writes must stay in step. Listando guards the
// form against closing during a run, and ListadoCancelado ends the loop early.
QString InformeDesdeEtiquetas;
QString InformeHastaEtiquetas;
QString DocumentoDesdeEtiquetas;
QString DocumentoHastaEtiquetas;
QString TipoEtiquetaListado;

using listado_documento::EscribirColumna;

namespace {

// Both the combo's entry and the value that ValidacionListadoOK and Etiqueta compare its text
// with, so the three places must go on sharing this constant.
const QString kPorCantidad = QStringLiteral("Por Cantidad");
// The shipped receipt-inspection label, among the receipt labels' formats.
const QString kEtiquetaInspeccionRecepcion = QStringLiteral("ETIRECEINS");

// A whole number of a reference's part as a literal; -1 (which names nothing) when it is none.
QString ParteEntera(const QString &Parte)
{
    int n = 0;
    // The statement gets the number rendered again from the int, and -1 keeps the SQL well formed
    // where an empty part would leave a comparison without its right side.
    return produccion::EnteroDe(Parte, n) ? QString::number(n) : QStringLiteral("-1");
}

// The query stands on its first row, or the result is null when it could not be opened or found no
// row, so one test covers both. The caller owns it and takes the values out before the pointer
// goes out of scope.
std::unique_ptr<TKRMQuery> Fila(const QString &Sentencia)
{
    auto q = produccion::Consulta(Sentencia, QStringLiteral("Open,Silencio"));
    if (!q || q->Eof()) return nullptr;
    return q;
}

// Campo has to be one of the columns selected by Q's statement, since the field is used without a
// check.
Variant Valor(TKRMQuery *Q, const char *Campo)
{
    return Q->FieldByName(QString::fromLatin1(Campo))->Value();
}

} // namespace

QString TfCALILETI::TituloPrograma()
{
    return QStringLiteral("Listado de Etiquetas de Inspecciones");
}

// Describes the temporary table as text, one line per column and a last one for the primary index
// on the report number. The second column, for example, gives "/C/2/NumeroCopias/ftSmallint/0/".
QString TfCALILETI::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroInforme/ftInteger/0/*", "NumeroCopias/ftSmallint/0", "Fecha/ftDateTime/0", "NumeroDocumento/ftString/20",
        "NivelModificacion/ftString/6", "Cantidad/ftFloat/0", "CodigoOperario/ftSmallint/0", "GradoAvance/ftString/1",
        "CodigoGama/ftString/20", "PiezasContables/ftString/2", "CodigoDemerito/ftSmallint/0", "PuntosDemerito/ftSmallint/0",
        "Observaciones/ftMemo/0", "RealizadoPor/ftInteger/0", "NombreRealizadoPor/ftString/40", "FechaRealizacion/ftDateTime/0",
        "AprobadoPor/ftInteger/0", "NombreAprobadoPor/ftString/40", "FechaAprobacion/ftDateTime/0", "CodigoCuenta/ftInteger/0",
        "FechaEntrega/ftDateTime/0", "CodigoArticulo/ftString/30", "Version/ftString/20", "NumeroLote/ftString/20",
        "DescripcionAmpliada/ftMemo/10", "NumeroEntrada/ftInteger/0"};
    QString script = QStringLiteral("Tabla Temporal") + kCRLF;
    int n = 1;
    // The number comes from the position in the array, so a column can be added without
    // renumbering the rest.
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/NumeroInforme") + kCRLF;
}

TfCALILETI::TfCALILETI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCALILETI)
{
    ui->setupUi(this);
    // The designer's controls are copied into the public fields, through which the rest of the
    // class reaches them.
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeInforme = ui->DesdeInforme;
    HastaInforme = ui->HastaInforme;
    NumeroCopias = ui->NumeroCopias;
    DesdeDocumento = ui->DesdeDocumento;
    HastaDocumento = ui->HastaDocumento;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    EtiquetaInspeccionRecepcion = ui->EtiquetaInspeccionRecepcion;
    EtiquetaInspeccionOF = ui->EtiquetaInspeccionOF;
    ListarPiezasBuenas = ui->ListarPiezasBuenas;
    ListarPiezasDefectuosas = ui->ListarPiezasDefectuosas;
    ListarPiezasRecuperables = ui->ListarPiezasRecuperables;
    ListarPiezasRetenidas = ui->ListarPiezasRetenidas;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);
    DesdeInforme->setText(QStringLiteral("0"));
    HastaInforme->setText(QStringLiteral("999999999"));
    NumeroCopias->addItems({QStringLiteral("1"), kPorCantidad});
    NumeroCopias->setEditText(QStringLiteral("1"));
    DesdeDocumento->setText(QString());
    // Twenty z, as many characters as the table gives NumeroDocumento, serve as the upper end of a
    // text comparison.
    HastaDocumento->setText(QString(20, u'z'));
    VisualizacionPrevia->setChecked(true);
    for (QCheckBox *c : {ListarPiezasBuenas, ListarPiezasDefectuosas, ListarPiezasRecuperables, ListarPiezasRetenidas})
        c->setChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    // Both radio buttons share one handler, and the button passed as Sender tells it which formats
    // to load.
    connect(EtiquetaInspeccionRecepcion, &QRadioButton::clicked, this,
            [this] { EtiquetaInspeccionRecepcionClick(EtiquetaInspeccionRecepcion); });
    connect(EtiquetaInspeccionOF, &QRadioButton::clicked, this, [this] { EtiquetaInspeccionRecepcionClick(EtiquetaInspeccionOF); });
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    // GenerarEtiquetas processes events while it runs, so a request to close can arrive in the
    // middle of a listing; it is refused because the run still reads this form's controls.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        // Clearing the character consumes the Enter key, which then only moves the focus.
        k = QChar();
        focusNextChild();
    };
    // Comes last so that the handlers are assigned and the defaults are in place before FormCreate
    // overwrites some of them with the presets.
    Create();
}

TfCALILETI::~TfCALILETI()
{
    // Frees only the structure of pointers; the controls themselves are children of the form and
    // Qt destroys them with it.
    delete ui;
}

void TfCALILETI::FormCreate(QObject *)
{
    // The height is the panel's bottom edge plus the extra window height and the status bar. A
    // panel at 200 that is 50 high, with a bar of 20, gives 270 plus AlturaExtraVentana.
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    // IMPRESO serves the format list, the others are the tables that GenerarEtiquetas and Etiqueta
    // query; keep the list in step with those statements.
    CrearTablasQueFaltan({"IMPRESO", "INSPECC", "MOVIMTO", "ORDEN", "LPEDIDOC", "ENTRADA", "LENTRADA", "ARTICULO"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    QRadioButton *tipo = TipoEtiquetaListado == QLatin1String("Recepcion") ? EtiquetaInspeccionRecepcion : EtiquetaInspeccionOF;
    tipo->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; without this the format
    // list would not be loaded at opening.
    EtiquetaInspeccionRecepcionClick(tipo);
    // One report limit is enough to replace all four fields, even with empty presets, so a caller
    // should set the whole group. Clearing them afterwards lets the next opening start from the
    // defaults.
    if (!InformeDesdeEtiquetas.isEmpty() || !InformeHastaEtiquetas.isEmpty()) {
        DesdeInforme->setText(InformeDesdeEtiquetas);
        HastaInforme->setText(InformeHastaEtiquetas);
        DesdeDocumento->setText(DocumentoDesdeEtiquetas);
        HastaDocumento->setText(DocumentoHastaEtiquetas);
        InformeDesdeEtiquetas.clear();
        InformeHastaEtiquetas.clear();
        DocumentoDesdeEtiquetas.clear();
        DocumentoHastaEtiquetas.clear();
    }
    Listando = false;
}

// Reloads the formats for the document type of the chosen label. Any Sender other than the receipt
// button counts as an operation label, which is also the default in FormCreate.
void TfCALILETI::EtiquetaInspeccionRecepcionClick(QObject *Sender)
{
    const QString tipo =
        Sender == EtiquetaInspeccionRecepcion ? QStringLiteral("Etiqueta Recepcion") : QStringLiteral("Etiqueta Operacion");
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + almacen::Literal(tipo);
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    // The receipt labels' formats print the receipt's lines: an inspection label takes the
    // shipped format made from its own columns when the company has it.
    try {
        // Locate is tried only on an open query. When the format is absent or the lookup throws,
        // the choice left by CargarFormatosImpreso stands.
        if (Sender == EtiquetaInspeccionRecepcion && Impreso->Active()
            && Impreso->Locate(QStringLiteral("Codigo"), Variant(kEtiquetaInspeccionRecepcion)))
            EditFormatoImpreso->SetKeyValue(kEtiquetaInspeccionRecepcion);
    } catch (const std::exception &) {
    }
}

void TfCALILETI::pbSalirClick(QObject *)
{
    Close();
}

bool TfCALILETI::ValidacionListadoOK()
{
    if (!listado_documento::ValidarSeleccion(EditFormatoImpreso, {{DesdeInforme, "Desde Informe"}, {HastaInforme, "Hasta Informe"}},
                                             {}))
        return false;
    // This entry is not a number and would fail the check below, so it is accepted first; other
    // text, typed or picked, has to be a whole number.
    if (NumeroCopias->currentText() == kPorCantidad) return true;
    return ValidarEntero(NumeroCopias->currentText(), QStringLiteral("Numero Copias"));
}

void TfCALILETI::pbListarClick(QObject *)
{
    // The listing is only described here: the check, the table and the filler are handed over
    // together, and Listar also receives the Listando flag that OnCloseQuery reads.
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionListadoOK(); };
    listado.ScriptTemporal = ScriptTemporal();
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarEtiquetas(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

void TfCALILETI::GenerarEtiquetas(TfGENELIMP &Motor)
{
    // Rows of an earlier filling would otherwise be printed again with the new ones.
    Motor.Temporal->EmptyTable();
    // Reset before the loop, or a cancellation left over from an earlier run would stop this one
    // at its first report.
    ListadoCancelado = false;
    // The limits are converted to numbers and back, so " 15 " reaches the statement as 15.
    // ValidacionListadoOK is expected to have run, because toLongLong turns unreadable text into
    // 0.
    auto q = produccion::Consulta(QStringLiteral("SELECT * FROM INSPECC   WHERE NumeroInforme >= ")
                                      + QString::number(DesdeInforme->text().trimmed().toLongLong())
                                      + QStringLiteral("    AND NumeroInforme <= ")
                                      + QString::number(HastaInforme->text().trimmed().toLongLong())
                                      + QStringLiteral("    AND NumeroDocumento >= ") + Entrecomillar(DesdeDocumento->text())
                                      + QStringLiteral("    AND NumeroDocumento <= ") + Entrecomillar(HastaDocumento->text()),
                                  QStringLiteral("Open,Silencio"));
    for (; q && !q->Eof(); q->Next()) {
        // Lets a click on cancel be handled between reports; the flag is tested straight after, so
        // a cancelled run keeps the labels already written and adds no more.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        Etiqueta(Motor, q.get());
    }
}

// Works in two stages: the prefix of the document reference decides which tables give the lot,
// article, version, account and date, then one row is appended, filled and posted. A lookup that
// finds nothing leaves its columns empty and the label is still written.
void TfCALILETI::Etiqueta(TfGENELIMP &Motor, TKRMQuery *Informe)
{
    const QString documento = produccion::TextoCampo(Informe, "NumeroDocumento");
    const auto parte = [&documento](const char *p) { return ObtenerParteReferencia(QString::fromLatin1(p), documento); };
    const bool esOF = documento.startsWith(QLatin1String("OF:"));
    const bool esPP = documento.startsWith(QLatin1String("PP:"));
    // The account starts at 0 because its column is written in all cases; the other values stay
    // null until found and are tested before writing.
    Variant lote, articulo, version, cuenta(0), entrega;
    int entrada = 0;
    if (esOF) {
        // The parentheses around the two movement types matter: AND binds tighter than OR, so
        // without them an 'EC' movement of another order would match.
        if (auto m = Fila(QStringLiteral("SELECT TOP 1 NumeroLote, CodigoArticulo, CodigoCuenta, Version FROM MOVIMTO   WHERE "
                                         "NumeroDocumento = ")
                          + ParteEntera(parte("OF")) + QStringLiteral("    AND LineaDocumento = ") + ParteEntera(parte("SEC"))
                          + QStringLiteral("    AND (TipoMovimiento = 'EOF' OR TipoMovimiento = 'EC') "))) {
            lote = Valor(m.get(), "NumeroLote");
            articulo = Valor(m.get(), "CodigoArticulo");
            cuenta = Variant(qint64(produccion::NumeroDe(Valor(m.get(), "CodigoCuenta"))));
            version = Valor(m.get(), "Version");
        }
        // Read from the order itself, so the date is found even when the order has no matching
        // movement.
        entrega = produccion::PrimerDato(QStringLiteral("SELECT FechaEntrega FROM ORDEN   WHERE Numero = ") + ParteEntera(parte("OF")),
                                         QStringLiteral("Open,Silencio"));
    } else if (esPP) {
        // Only the date is looked up for these references, so the account is written as 0.
        entrega = produccion::PrimerDato(QStringLiteral("SELECT FechaEntrega FROM LPEDIDOC   WHERE NumeroPedido = ")
                                             + ParteEntera(parte("PP")) + QStringLiteral("    AND Linea = ") + ParteEntera(parte("LIN")),
                                         QStringLiteral("Open,Silencio"));
    } else {
        int linea = 0;
        if (!produccion::EnteroDe(parte("Lin"), linea) || linea == 0) linea = 1;
        const QString registro = ParteEntera(parte("Doc"));
        if (auto l = Fila(QStringLiteral("SELECT NumeroLote, CodigoArticulo, Version FROM LENTRADA   WHERE NumeroRegistro = ")
                          + registro + QStringLiteral("    AND Linea = ") + QString::number(linea))) {
            lote = Valor(l.get(), "NumeroLote");
            articulo = Valor(l.get(), "CodigoArticulo");
            version = Valor(l.get(), "Version");
        }
        // Independent of the line lookup above: the account and date are still filled when the
        // receipt exists but the line does not.
        if (auto e = Fila(QStringLiteral("SELECT CodigoProveedor, Fecha FROM ENTRADA   WHERE NumeroRegistro = ") + registro)) {
            cuenta = Variant(qint64(produccion::NumeroDe(Valor(e.get(), "CodigoProveedor"))));
            entrega = Valor(e.get(), "Fecha");
        }
        produccion::EnteroDe(parte("Doc"), entrada);
    }

    TKRMTable *cab = Motor.Temporal;
    cab->Append();
    // These columns have the same name in INSPECC and in the temporary table. Cantidad is left out
    // because it is computed below.
    for (const char *c : {"NumeroInforme", "Fecha", "NumeroDocumento", "NivelModificacion", "CodigoOperario", "GradoAvance",
                          "CodigoGama", "PiezasContables", "CodigoDemerito", "PuntosDemerito", "Observaciones"}) {
        const QString nombre = QString::fromLatin1(c);
        // A column that INSPECC lacks, or that is null, stays unset in the label.
        if (const TField *f = Informe->FindField(nombre); f && !f->IsNull()) EscribirColumna(cab, nombre, f->Value());
    }
    double cantidad = 0;
    const std::pair<QCheckBox *, const char *> partes[] = {{ListarPiezasBuenas, "Cantidad"},
                                                           {ListarPiezasDefectuosas, "CantidadDefectuosas"},
                                                           {ListarPiezasRecuperables, "CantidadRecuperable"},
                                                           {ListarPiezasRetenidas, "CantidadRetenida"}};
    // With 100 good, 5 defective, 3 recoverable and 2 retained parts, ticking only good and
    // retained gives 102. With nothing ticked the label carries 0.
    for (const auto &[opcion, campo] : partes)
        if (opcion->isChecked()) cantidad += produccion::NumeroCampo(Informe, campo);
    cab->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
    int copias = 1;
    if (NumeroCopias->currentText() == kPorCantidad) {
        // The copies follow the good parts whether or not their box is ticked.
        const double buenas = produccion::NumeroCampo(Informe, "Cantidad");
        // The fraction is dropped, so 12.7 gives 12 copies. Values below 1, such as 0.4, values
        // from 32768 up, which the ftSmallint column cannot hold, and values that are not finite
        // give 1. Finiteness is tested first because converting such a value to int is undefined.
        copias = std::isfinite(buenas) && std::trunc(buenas) >= 1 && buenas < 32768 ? int(std::trunc(buenas)) : 1;
    } else {
        copias = NumeroCopias->currentText().trimmed().toInt();
    }
    cab->FieldByName(QStringLiteral("NumeroCopias"))->SetAsInteger(copias);
    if (ModuloDatos) {
        const QString campos =
            QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor");
        try {
            // The record is asked for by the report number followed by a bar, "57|" for report 57.
            // A failure here costs the label its responsibility columns, not the whole listing.
            const Variant r = ModuloDatos->MirarRegistroResponsabilidad(
                QStringLiteral("INSPECC"), produccion::TextoCampo(Informe, "NumeroInforme") + u'|', campos);
            // The names are split from the same text used in the request, so value i belongs to
            // name i and both change together; the loop stops at the shorter of the two.
            const QStringList nombres = campos.split(u';');
            if (r.isArray())
                for (int i = 0; i < nombres.size() && i < r.count(); ++i) {
                    if (r[i].isNullOrEmpty()) continue;
                    // Guarded one by one, so a value its column rejects does not keep the
                    // following ones from being written.
                    try {
                        EscribirColumna(cab, nombres[i], r[i]);
                    } catch (const std::exception &) {
                    }
                }
        } catch (const std::exception &) {
        }
    }
    if (!entrega.isNullOrEmpty()) {
        try {
            EscribirColumna(cab, QStringLiteral("FechaEntrega"), entrega);
        } catch (const std::exception &) {
        }
    }
    // Stays unset for the OF and PP references, which have no goods receipt.
    if (!esOF && !esPP) cab->FieldByName(QStringLiteral("NumeroEntrada"))->SetAsInteger(entrada);
    cab->FieldByName(QStringLiteral("CodigoCuenta"))->SetAsInteger(int(produccion::NumeroDe(cuenta)));
    if (!articulo.isNullOrEmpty()) {
        EscribirColumna(cab, QStringLiteral("CodigoArticulo"), articulo);
        // Needs the article found above, hence its place inside this condition.
        const Variant ampliada = produccion::PrimerDato(
            QStringLiteral("SELECT DescripcionAmpliada FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo.toString()),
            QStringLiteral("Open,Silencio"));
        if (!ampliada.isNullOrEmpty()) EscribirColumna(cab, QStringLiteral("DescripcionAmpliada"), ampliada);
    }
    if (!lote.isNullOrEmpty()) EscribirColumna(cab, QStringLiteral("NumeroLote"), lote);
    if (!version.isNullOrEmpty()) EscribirColumna(cab, QStringLiteral("Version"), version);
    // Stores the row, so any new column has to be written before this point.
    cab->Post();
}
