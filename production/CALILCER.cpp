// TfCALILCER: the controls, the presets, the selection of reports, the goods they cover, the
// certificates (grouped or not) and their lines, and the listing run.
#include "production/CALILCER.h"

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
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_CALILCER.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSet>

#include <memory>

// Selection handed to the form from outside, one document a line. FormCreate reads it once, and an
// empty text means that the form opens with its presets.
QString CertificadosNumerosDocumento;
// Lots that go with the documents above, one a line. They are taken over just when there are
// documents.
QString CertificadosNumerosLote;
// Delivery note lines as note/line pairs split by commas, such as "1500/2,1501/1". Cabecera reads
// it for each header it writes, so it has to stay unchanged while a listing runs.
QString CertificadosLineasAlbaran;

using listado_documento::EscribirColumna;

namespace {

// Both memos are searched for this word anywhere in their text, so one line with it lifts the
// whole filter even if other lines name documents or lots.
const QString kTodos = QStringLiteral("Todos");

QString Script(const QString &Nombre, std::initializer_list<const char *> Columnas, const QString &Primario)
{
    QString script = Nombre + kCRLF;
    int n = 1;
    for (const char *c : Columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/") + Primario + kCRLF;
}

// Splits a memo whether its lines end in CRLF or LF. Blank lines are kept, so a caller that does
// not want them has to remove or skip them itself.
QStringList LineasMemo(const QString &Texto)
{
    return QString(Texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
}

// Gives the query open on its first row, or null when there is none. The caller owns it, and the
// callers below use the null as "not found".
std::unique_ptr<TKRMQuery> Fila(const QString &Sentencia)
{
    auto q = produccion::Consulta(Sentencia, QStringLiteral("Open,Silencio"));
    if (!q || q->Eof()) return nullptr;
    return q;
}

// The default stands in for a text that is no whole number: callers pass -1 where nothing should
// be found, and 1 where a missing line number means the first line.
int Entero(const QString &Texto, int PorDefecto)
{
    int n = 0;
    return produccion::EnteroDe(Texto, n) ? n : PorDefecto;
}

// A number of a text with the regional reader; false when it is none.
bool Numero(const QString &Texto, double &Valor)
{
    if (Texto.trimmed().isEmpty()) return false;
    Valor = produccion::NumeroDe(Variant(Texto));
    // A result of 0 is ambiguous, as it may be a real zero or a text that could not be read. It is
    // accepted when the text begins with "0" or "-0", as "0,00" does, and refused otherwise.
    return Valor != 0 || Texto.trimmed().startsWith(u'0') || Texto.trimmed().startsWith(QLatin1String("-0"));
}

} // namespace

QString TfCALILCER::TituloPrograma()
{
    return QStringLiteral("Listado de Certificados de Calidad");
}

QString TfCALILCER::ScriptTemporal()
{
    // The key joins the document with CampoClasificacion, which is empty for a grouped certificate
    // and holds the report's number for a single one. That lets several reports of one document
    // stand side by side. NumeroInforme is a text because a grouped certificate lists its reports
    // there, as in "12,15".
    return Script(QStringLiteral("Tabla Temporal"),
                  {"NumeroDocumento/ftString/20/*", "CampoClasificacion/ftString/20/*", "Fecha/ftDateTime/0", "NumeroInforme/ftString/100",
                   "NivelModificacion/ftString/6", "Cantidad/ftFloat/0", "CantidadDefectuosas/ftFloat/0", "CodigoOperario/ftSmallint/0",
                   "GradoAvance/ftString/1", "CodigoGama/ftString/20", "PiezasContables/ftString/2", "CantidadRecuperable/ftFloat/0",
                   "CantidadRetenida/ftFloat/0", "Importe/ftFloat/0", "Tiempo/ftFloat/0", "CodigoDemerito/ftSmallint/0",
                   "PuntosDemerito/ftSmallint/0", "Observaciones/ftMemo/0", "RealizadoPor/ftInteger/0", "NombreRealizadoPor/ftString/40",
                   "FechaRealizacion/ftDateTime/0", "AprobadoPor/ftInteger/0", "NombreAprobadoPor/ftString/40",
                   "FechaAprobacion/ftDateTime/0", "CodigoCuenta/ftInteger/0", "CodigoArticulo/ftString/30", "NumeroLote/ftString/30",
                   "Version/ftString/20", "NumerosDocumentoOrigen/ftString/100", "CodigoMaterial/ftMemo/0",
                   "DescripcionMaterial/ftMemo/0", "NumeroAlbaran/ftInteger/0", "LineaAlbaran/ftSmallint/0", "CantidadAlbaran/ftFloat/0"},
                  QStringLiteral("NumeroDocumento;CampoClasificacion"));
}

QString TfCALILCER::ScriptLTemporal()
{
    // The first two key columns repeat the header's key and tie each line to its certificate.
    // LineaInforme keeps the line number of the report, since Linea is numbered anew for the
    // certificate.
    return Script(QStringLiteral("Tabla Temporal 1"),
                  {"NumeroDocumento/ftString/20/*", "CampoClasificacion/ftString/20/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*",
                   "Descripcion/ftMemo/0", "ValorMinimo/ftString/20", "ValorMaximo/ftString/20", "ValorMedio/ftString/20",
                   "Estado/ftString/15", "Especificacion/ftString/25", "NCA/ftString/25", "Frecuencia/ftString/25",
                   "MetodoAnalisis/ftString/25", "Condiciones/ftString/25", "LineaInforme/ftSmallint/0", "LineaGamaControl/ftSmallint/0",
                   "CodigoGama/ftString/20"},
                  QStringLiteral("NumeroDocumento;CampoClasificacion;Linea;LineaMemo"));
}

// Takes the controls from the design, sets the presets and connects the events. Create() comes
// last, when the controls are filled and the handlers are in place, because FormCreate uses both.
TfCALILCER::TfCALILCER(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfCALILCER)
{
    ui->setupUi(this);
    EditFormatoImpreso = ui->EditFormatoImpreso;
    NumerosLote = ui->NumerosLote;
    NumerosDocumento = ui->NumerosDocumento;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    AgruparInformesPorDocumento = ui->AgruparInformesPorDocumento;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);
    // The format combo and its table are joined here; the table's rows are loaded later, in
    // FormCreate, once the tables have been opened.
    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);
    // By default everything is listed; FormCreate replaces both memos when the form was opened
    // with a selection of documents.
    NumerosLote->setPlainText(kTodos);
    NumerosDocumento->setPlainText(kTodos);
    VisualizacionPrevia->setChecked(true);
    AgruparInformesPorDocumento->setChecked(true);
    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *) { update(); };
    // The form refuses to close while a listing runs, as the callbacks of the listing use this
    // object and its controls.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    Create();
}

TfCALILCER::~TfCALILCER()
{
    // The Ui object is a plain structure outside Qt's parent and child tree, so it is freed by
    // hand; the widgets it points to belong to the form.
    delete ui;
}

void TfCALILCER::FormCreate(QObject *)
{
    // Fits the height to the control panel plus the status bar, and leaves the width as designed.
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    // The tables must exist before the next statement opens those of the form.
    CrearTablasQueFaltan({"IMPRESO", "INSPECC", "LINSPECC", "LGCNTROL", "MOVIMTO", "ENTRADA", "LENTRADA", "PARTMAT", "LALBARAN"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Limits the printed formats to those of quality certificates. The value is made a literal by
    // the helper, not quoted by hand.
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + almacen::Literal(QStringLiteral("Certificado Calidad"));
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    if (!CertificadosNumerosDocumento.isEmpty()) {
        QStringList documentos = LineasMemo(CertificadosNumerosDocumento);
        // Blank lines go first, then sorting and the removal of repeats: "B", "A", "", "B" ends as
        // "A", "B". The same document may come from several delivery lines and needs to be
        // searched just once.
        documentos.removeAll(QString());
        documentos.sort();
        documentos.removeDuplicates();
        NumerosDocumento->setPlainText(documentos.join(QStringLiteral("\r\n")));
        NumerosLote->setPlainText(CertificadosNumerosLote);
    }
    Listando = false;
}

void TfCALILCER::pbSalirClick(QObject *)
{
    Close();
}

// Describes the listing and leaves its running to the shared routine: a check that a format is
// defined, the scripts of the two temporary tables and the function that fills them. The callbacks
// hold this form, which therefore has to outlive the run.
void TfCALILCER::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return listado_documento::FormatoImpresoDefinido(EditFormatoImpreso); };
    listado.ScriptTemporal = ScriptTemporal();
    // The second text is the key of the lines' table, the third the part of it shared with the
    // header, by which the lines follow their certificate.
    listado.Lineas(ScriptLTemporal(), QStringLiteral("NumeroDocumento;CampoClasificacion;Linea;LineaMemo"), QStringLiteral("NumeroDocumento;CampoClasificacion"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { GenerarTemporal(Motor); };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

// Turns the memo of documents into report numbers, without repeats and in the order found: line by
// line of the memo, and by document and report within each line.
QList<int> TfCALILCER::InformesSeleccionados() const
{
    QList<int> informes;
    QSet<int> tomados;
    const QString memo = NumerosDocumento->toPlainText();
    const bool todos = memo.contains(kTodos);
    for (const QString &linea : LineasMemo(memo)) {
        if (linea.trimmed().isEmpty()) continue;
        QString condicion;
        if (!todos) {
            // A line with exactly one comma is a range with both ends included, so "100,200" takes
            // documents from 100 to 200 in text order. Any other line is looked up whole as one
            // document.
            const QStringList rango = linea.split(u',');
            condicion = rango.size() == 2 ? QStringLiteral(" WHERE NumeroDocumento >= ") + Entrecomillar(rango[0])
                                                + QStringLiteral(" AND NumeroDocumento <= ") + Entrecomillar(rango[1])
                                          : QStringLiteral(" WHERE NumeroDocumento = ") + Entrecomillar(linea);
        }
        auto q = produccion::Consulta(QStringLiteral("SELECT NumeroInforme FROM INSPECC") + condicion
                                          + QStringLiteral(" ORDER BY NumeroDocumento, NumeroInforme"),
                                      QStringLiteral("Open,Silencio"));
        for (; q && !q->Eof(); q->Next()) {
            // A report named by several lines ("Todos" with others) is certified once.
            const int numero = q->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger();
            if (tomados.contains(numero)) continue;
            tomados.insert(numero);
            informes << numero;
        }
    }
    return informes;
}

// Finds the lot, article, account and version that a document stands for. Manufacturing orders are
// traced through their stock movements and goods entries through their own rows; a "PP:" document
// is not looked up and comes back as it was constructed.
TfCALILCER::Mercancia TfCALILCER::ResolverMercancia(const QString &Documento)
{
    Mercancia m;
    if (Documento.startsWith(QLatin1String("OF:"))) {
        // The order's own finished-goods entry: its article with a lot, not a direct-cost entry.
        const int orden = Entero(ObtenerParteReferencia(QStringLiteral("OF"), Documento), -1);
        // An order can have several entries of finished goods; TOP 1 with the order by number
        // takes the earliest. Without such an entry the goods stay as constructed and the
        // certificate is still made if the lots are not filtered.
        if (auto e = Fila(QStringLiteral("SELECT TOP 1 m.NumeroLote, m.CodigoArticulo, m.CodigoCuenta, m.Version FROM MOVIMTO m, ORDEN o "
                                         "WHERE o.Numero = %1 AND m.NumeroDocumento = o.Numero AND m.TipoMovimiento = 'EOF' AND "
                                         "m.CodigoArticulo = o.CodigoArticulo AND m.NumeroLote <> '' ORDER BY m.Numero")
                              .arg(orden))) {
            m.lote = produccion::TextoCampo(e.get(), "NumeroLote");
            m.articulo = produccion::TextoCampo(e.get(), "CodigoArticulo");
            m.cuenta = int(produccion::NumeroCampo(e.get(), "CodigoCuenta"));
            m.version = produccion::TextoCampo(e.get(), "Version");
        }
    } else if (!Documento.startsWith(QLatin1String("PP:"))) {
        const int registro = Entero(ObtenerParteReferencia(QStringLiteral("Doc"), Documento), -1);
        int linea = Entero(ObtenerParteReferencia(QStringLiteral("Lin"), Documento), 1);
        if (linea == 0) linea = 1;
        if (auto l = Fila(QStringLiteral("SELECT NumeroLote, CodigoArticulo, Version FROM LENTRADA WHERE NumeroRegistro = %1 AND Linea = %2")
                              .arg(registro)
                              .arg(linea))) {
            m.lote = produccion::TextoCampo(l.get(), "NumeroLote");
            m.articulo = produccion::TextoCampo(l.get(), "CodigoArticulo");
            m.version = produccion::TextoCampo(l.get(), "Version");
        }
        // The supplier belongs to the entry and not to the line, so it is read on its own and is
        // filled in even when the line is not found.
        if (auto e = Fila(QStringLiteral("SELECT CodigoProveedor FROM ENTRADA WHERE NumeroRegistro = %1").arg(registro)))
            m.cuenta = int(produccion::NumeroCampo(e.get(), "CodigoProveedor"));
    }
    return m;
}

// Fills both temporary tables, report by report. Each report either adds to the certificate its
// document already has or opens a new one through Cabecera, and then Lineas adds its lines. The
// header comes first because the lines hang from its key.
void TfCALILCER::GenerarTemporal(TfGENELIMP &Motor)
{
    Motor.Temporal->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // Cleared at the start, as a run cancelled earlier leaves it set and the loop would stop at
    // the first report.
    ListadoCancelado = false;
    const QString lotes = NumerosLote->toPlainText();
    const bool todosLotes = lotes.contains(kTodos);
    const QStringList listaLotes = LineasMemo(lotes);
    const bool agrupar = AgruparInformesPorDocumento->isChecked();
    for (int numero : InformesSeleccionados()) {
        // Lets the pending events through, so that a cancellation by the user can arrive between
        // two reports; the flag is looked at straight afterwards. The certificates already written
        // stay in the tables.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        auto informe = Fila(QStringLiteral("SELECT * FROM INSPECC WHERE NumeroInforme = ") + QString::number(numero));
        if (!informe) continue;
        const QString documento = produccion::TextoCampo(informe.get(), "NumeroDocumento");
        const Mercancia bienes = ResolverMercancia(documento);
        // A lot has to equal a whole line of the memo, not just part of it. This comes after the
        // goods are resolved because the report itself does not supply the lot.
        if (!todosLotes && !listaLotes.contains(bienes.lote)) continue;
        // Empty means grouped. The same value goes on to Cabecera and Lineas, and Lineas decides
        // by it whether to merge.
        const QString clasificacion = agrupar ? QString() : QString::number(numero);
        TKRMTable *cab = Motor.Temporal;
        bool hallada = false;
        if (agrupar)
            for (cab->First(); !cab->Eof() && !hallada; cab->Next())
                if (cab->FieldByName(QStringLiteral("NumeroDocumento"))->AsString() == documento
                    && cab->FieldByName(QStringLiteral("CampoClasificacion"))->AsString().isEmpty()) {
                    hallada = true;
                    break;
                }
        if (hallada) {
            try {
                cab->Edit();
                // Appends this report to the certificate's list: "12" with report 15 becomes
                // "12,15".
                cab->FieldByName(QStringLiteral("NumeroInforme"))
                    ->SetAsString(cab->FieldByName(QStringLiteral("NumeroInforme"))->AsString() + u',' + QString::number(numero));
                // These columns are totals of the grouped reports: 4 defective pieces and then 6
                // give 10. Columns not touched in this branch, such as the date or the operator,
                // keep the values of the first report.
                for (const char *c : {"Cantidad", "CantidadDefectuosas", "CantidadRecuperable", "CantidadRetenida", "Importe", "Tiempo"}) {
                    TField *f = cab->FieldByName(QString::fromLatin1(c));
                    f->SetAsFloat(f->AsFloat() + produccion::NumeroCampo(informe.get(), c));
                }
                TField *puntos = cab->FieldByName(QStringLiteral("PuntosDemerito"));
                puntos->SetAsInteger(puntos->AsInteger() + int(produccion::NumeroCampo(informe.get(), "PuntosDemerito")));
                const QString grado = produccion::TextoCampo(informe.get(), "GradoAvance");
                // Keeps the greater grade by text comparison: "A" followed by "C" becomes "C", and
                // a later "B" changes nothing.
                if (QString::compare(cab->FieldByName(QStringLiteral("GradoAvance"))->AsString(), grado) < 0)
                    cab->FieldByName(QStringLiteral("GradoAvance"))->SetAsString(grado);
                cab->Post();
            } catch (const std::exception &) {
                // A failure halfway leaves the table in edit state, which would spoil the next
                // search and edit, so the change is undone.
                if (cab->State() != TDataSetState::dsBrowse) cab->Cancel();
            }
        } else {
            try {
                Cabecera(Motor, informe.get(), bienes, clasificacion);
            } catch (const std::exception &) {
                if (cab->State() != TDataSetState::dsBrowse) cab->Cancel();
                // Without its header the lines would belong to no certificate, so the report is
                // left out and the listing goes on with the next.
                continue;
            }
        }
        Lineas(Motor, informe.get(), clasificacion);
    }
}

// Writes one new certificate header from the report, its goods and the delivery lines. It appends
// at the start and posts at the very end; an exception in between goes to GenerarTemporal, which
// cancels the half-written row.
void TfCALILCER::Cabecera(TfGENELIMP &Motor, TKRMQuery *Informe, const Mercancia &Bienes, const QString &Clasificacion)
{
    TKRMTable *cab = Motor.Temporal;
    cab->Append();
    cab->FieldByName(QStringLiteral("CampoClasificacion"))->SetAsString(Clasificacion);
    for (const char *c : {"NumeroDocumento", "Fecha", "NumeroInforme", "NivelModificacion", "Cantidad", "CantidadDefectuosas",
                          "CodigoOperario", "GradoAvance", "CodigoGama", "PiezasContables", "CantidadRecuperable", "CantidadRetenida",
                          "Importe", "Tiempo", "CodigoDemerito", "PuntosDemerito", "Observaciones"}) {
        const QString nombre = QString::fromLatin1(c);
        // Copied by name, so these columns must be called the same in INSPECC and in
        // ScriptTemporal. A column that INSPECC lacks, or that is null, stays empty in the
        // certificate.
        if (const TField *f = Informe->FindField(nombre); f && !f->IsNull()) EscribirColumna(cab, nombre, f->Value());
    }
    if (ModuloDatos) {
        // The order matters: the values come back by position, and the loop pairs the i-th of them
        // with the i-th name of this same list.
        const QString campos =
            QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor");
        // Who made and approved the report is extra information: if the lookup fails, the
        // certificate is still written without it.
        try {
            const Variant r = ModuloDatos->MirarRegistroResponsabilidad(
                QStringLiteral("INSPECC"), produccion::TextoCampo(Informe, "NumeroInforme") + u'|', campos);
            const QStringList nombres = campos.split(u';');
            if (r.isArray())
                for (int i = 0; i < nombres.size() && i < r.count(); ++i) {
                    if (r[i].isNullOrEmpty()) continue;
                    // A value that does not fit its column is passed over alone, and the remaining
                    // ones are still written.
                    try {
                        EscribirColumna(cab, nombres[i], r[i]);
                    } catch (const std::exception &) {
                    }
                }
        } catch (const std::exception &) {
        }
    }
    cab->FieldByName(QStringLiteral("CodigoCuenta"))->SetAsInteger(Bienes.cuenta);
    cab->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(Bienes.articulo);
    cab->FieldByName(QStringLiteral("NumeroLote"))->SetAsString(Bienes.lote);
    cab->FieldByName(QStringLiteral("Version"))->SetAsString(Bienes.version);
    // Cut to 100 characters, the size the column has in ScriptTemporal. The full text is still
    // used below to add up the quantities.
    cab->FieldByName(QStringLiteral("NumerosDocumentoOrigen"))->SetAsString(CertificadosLineasAlbaran.left(100));
    const QString documento = produccion::TextoCampo(Informe, "NumeroDocumento");
    if (documento.startsWith(QLatin1String("OF:"))) {
        // The two memos run in parallel: the n-th line of one is the code and the n-th line of the
        // other its description. A break is added even after an empty description, which keeps
        // them level.
        QString codigos, descripciones;
        // The article is joined on after arg() has run, so a percent sign in its code is not taken
        // for a placeholder.
        auto m = produccion::Consulta(QStringLiteral("SELECT CodigoMaterial, Descripcion FROM PARTMAT WHERE NumeroOrden = %1 AND "
                                                     "CodigoComponente = ")
                                              .arg(Entero(ObtenerParteReferencia(QStringLiteral("OF"), documento), -1))
                                          + Entrecomillar(Bienes.articulo),
                                      QStringLiteral("Open,Silencio"));
        for (; m && !m->Eof(); m->Next()) {
            codigos += produccion::TextoCampo(m.get(), "CodigoMaterial") + kCRLF;
            descripciones += produccion::TextoCampo(m.get(), "Descripcion") + kCRLF;
        }
        cab->FieldByName(QStringLiteral("CodigoMaterial"))->SetAsString(codigos);
        cab->FieldByName(QStringLiteral("DescripcionMaterial"))->SetAsString(descripciones);
    }
    double cantidad = 0;
    bool primera = true;
    for (const QString &item : CertificadosLineasAlbaran.split(u',', Qt::SkipEmptyParts)) {
        const QStringList partes = item.split(u'/');
        // An item that is not a pair of numbers becomes -1, finds no delivery line and is skipped.
        const int albaran = Entero(partes.value(0), -1), linea = Entero(partes.value(1), -1);
        auto l = Fila(QStringLiteral("SELECT CodigoArticulo, NumeroLote, Cantidad FROM LALBARAN WHERE NumeroAlbaran = %1 AND Linea = %2")
                          .arg(albaran)
                          .arg(linea));
        // A delivery may mix goods, so just the lines with this certificate's article and lot
        // count.
        if (!l || produccion::TextoCampo(l.get(), "CodigoArticulo") != Bienes.articulo
            || produccion::TextoCampo(l.get(), "NumeroLote") != Bienes.lote)
            continue;
        if (primera) {
            cab->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(albaran);
            cab->FieldByName(QStringLiteral("LineaAlbaran"))->SetAsInteger(linea);
            primera = false;
        }
        cantidad += produccion::NumeroCampo(l.get(), "Cantidad");
    }
    // Written even when nothing matched, and then it is 0 while note and line stay empty.
    cab->FieldByName(QStringLiteral("CantidadAlbaran"))->SetAsFloat(cantidad);
    cab->Post();
}

// Adds the report's lines to its certificate. In a grouped one, a line whose plan line is already
// there merges into it; otherwise a new line is appended and completed with the plan's data. Each
// line is tried on its own, so one failure does not lose the others.
void TfCALILCER::Lineas(TfGENELIMP &Motor, TKRMQuery *Informe, const QString &Clasificacion)
{
    TKRMTable *lin = Motor.LTemporal;
    const QString documento = produccion::TextoCampo(Informe, "NumeroDocumento");
    const QString gama = produccion::TextoCampo(Informe, "CodigoGama");
    const bool agrupar = Clasificacion.isEmpty();
    auto lineas = produccion::Consulta(QStringLiteral("SELECT * FROM LINSPECC WHERE NumeroInforme = ")
                                           + produccion::TextoCampo(Informe, "NumeroInforme") + QStringLiteral(" ORDER BY Linea"),
                                       QStringLiteral("Open,Silencio"));
    int contador = 1;
    for (; lineas && !lineas->Eof(); lineas->Next(), ++contador) {
        const Variant lineaGama = lineas->FieldByName(QStringLiteral("LineaGamaControl"))->Value();
        try {
            if (agrupar) {
                // The certificate's line of the same plan line widens its minimum and maximum.
                bool encontrada = false;
                int mayor = 0;
                for (lin->First(); !lin->Eof(); lin->Next()) {
                    // The table holds the lines of all the certificates, so those of other
                    // documents or with a classification are passed over.
                    if (lin->FieldByName(QStringLiteral("NumeroDocumento"))->AsString() != documento
                        || !lin->FieldByName(QStringLiteral("CampoClasificacion"))->AsString().isEmpty())
                        continue;
                    mayor = std::max(mayor, lin->FieldByName(QStringLiteral("Linea"))->AsInteger());
                    if (lin->FieldByName(QStringLiteral("LineaGamaControl"))->AsString() == lineaGama.toString()) {
                        encontrada = true;
                        // Stopping here leaves the cursor on the row to be merged. The highest
                        // number may then be incomplete, but it is used just when the scan reached
                        // the end.
                        break;
                    }
                }
                if (encontrada) {
                    double nuevo = 0, guardado = 0;
                    const QString minimo = produccion::TextoCampo(lineas.get(), "ValorMinimo");
                    const QString maximo = produccion::TextoCampo(lineas.get(), "ValorMaximo");
                    lin->Edit();
                    // The limits change when both the new and the stored text are numbers: a
                    // stored minimum of 9.8 and a new one of 9.5 leave 9.5. The text is copied as
                    // written in the report, not reformatted from the number.
                    if (Numero(minimo, nuevo) && Numero(lin->FieldByName(QStringLiteral("ValorMinimo"))->AsString(), guardado)
                        && guardado >= nuevo)
                        lin->FieldByName(QStringLiteral("ValorMinimo"))->SetAsString(minimo);
                    // The same for the maximum, the other way round: 10.1 stored and 10.4 new
                    // leave 10.4. The mean value and the verdict are not merged and stay those of
                    // the first report.
                    if (Numero(maximo, nuevo) && Numero(lin->FieldByName(QStringLiteral("ValorMaximo"))->AsString(), guardado)
                        && guardado <= nuevo)
                        lin->FieldByName(QStringLiteral("ValorMaximo"))->SetAsString(maximo);
                    lin->Post();
                    continue;
                }
                // A plan line the certificate lacks takes the certificate's next line number.
                contador = std::max(contador, mayor + 1);
            }
            lin->Append();
            lin->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(documento);
            lin->FieldByName(QStringLiteral("CampoClasificacion"))->SetAsString(Clasificacion);
            lin->FieldByName(QStringLiteral("Linea"))->SetAsInteger(contador);
            lin->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
            // The short and the extended description share one memo, the short one on its first
            // line.
            lin->FieldByName(QStringLiteral("Descripcion"))
                ->SetAsString(produccion::TextoCampo(lineas.get(), "Descripcion") + kCRLF
                              + produccion::TextoCampo(lineas.get(), "DescripcionAmpliada"));
            for (const char *c : {"ValorMinimo", "ValorMaximo", "ValorMedio", "Estado"})
                lin->FieldByName(QString::fromLatin1(c))->SetAsString(produccion::TextoCampo(lineas.get(), c));
            // Lets a certificate line be traced to the report's line, as its own number may
            // differ.
            lin->FieldByName(QStringLiteral("LineaInforme"))->SetValue(lineas->FieldByName(QStringLiteral("Linea"))->Value());
            lin->FieldByName(QStringLiteral("LineaGamaControl"))->SetValue(lineaGama);
            lin->FieldByName(QStringLiteral("CodigoGama"))->SetAsString(gama);
            // A line without a plan line, or whose plan line is no longer found, is still printed;
            // just its specification and the other columns of the plan stay empty.
            if (!lineaGama.isNullOrEmpty())
                if (auto g = Fila(QStringLiteral("SELECT * FROM LGCNTROL WHERE Codigo = ") + Entrecomillar(gama)
                                  + QStringLiteral(" AND Linea = ") + QString::number(lineas->FieldByName(QStringLiteral("LineaGamaControl"))->AsInteger())))
                    for (const char *c : {"Especificacion", "NCA", "Frecuencia", "MetodoAnalisis", "Condiciones"})
                        lin->FieldByName(QString::fromLatin1(c))->SetAsString(produccion::TextoCampo(g.get(), c));
            lin->Post();
        } catch (const std::exception &) {
            // Undoes the line in progress so that the next one can start from browse state; the
            // lines already posted remain.
            if (lin->State() != TDataSetState::dsBrowse) lin->Cancel();
        }
    }
}
