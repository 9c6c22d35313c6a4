// TfFACTLETQ: the controls and presets, the checks of the selection, and the label rows of the
// packing rows of each note: per container, per package or per article unit.
#include "sales/FACTLETQ.h"

#include "sales/FilasImpresionVenta.h"
#include "sales/ListadoDocumentoVenta.h"
#include "sales/SeleccionListaEmpaque.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_FACTLETQ.h"

#include <QCoreApplication>
#include <QRadioButton>

#include <iterator>
#include <memory>
#include <vector>

// Fills the print engine's Temporal table with one row per shipping label and hands it to the
// shared listing routine. pbListarClick passes the checks and the fill as callbacks;
// RellenarEtiquetasEmpaque walks the selected notes, loads the packing rows of a note into memory,
// finds where a container or package ends and appends the labels of the level ticked. Label
// numbers continue across notes because they are the table's key, while the package counter
// belongs to one note. The globals below carry a caller's presets and must be set before the form
// is created, since the constructor consumes them through FormCreate.
int DesdeAlbaranEtiquetasEmpaque = 0;
int HastaAlbaranEtiquetasEmpaque = 0;
bool PorContenedorEtiquetasEmpaque = false;
bool PorEnvaseEtiquetasEmpaque = false;
bool PorArticuloEtiquetasEmpaque = false;
// Used when pbListarClick builds the listing and cleared by OnClose, so a printer set for one form
// does not reach a form opened later.
QString EtiquetasEmpaqueImpresora;

using valoreslistado::Escribir;
using valoreslistado::EscribirTexto;

namespace {

// A column the dataset lacks and a null value both come back as empty text, so callers can ask for
// a field without testing it first.
QString TextoEtq(const TDataSet &d, const char *Campo)
{
    const TField *f = d.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A number of a row; a value that is not a number counts as 0.
double NumeroEtq(const TDataSet &d, const char *Campo)
{
    // The result stays a double; callers that want an int cast it, which drops the decimals, so
    // 12.9 becomes 12.
    const TField *f = d.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? ConvertirVariantEnReal(f->Value()) : 0;
}

// One packing row whose note line exists.
struct TFilaEmpaqueEtq
{
    // Contenedor and Envase are compared between neighbouring rows to find the end of a group;
    // LineaAlbaran leads back to the LALBARAN line.
    int LineaAlbaran = 0, Contenedor = 0, Envase = 0;
    double Cantidad = 0, PesoNeto = 0, PesoBrutoConContenedor = 0, PesoBrutoConEnvase = 0;
    // Copies wanted at each of the three levels; a count of 0 or less gives no label at that
    // level.
    int EtiqContenedor = 0, EtiqEnvase = 0, EtiqArticulo = 0;
};

} // namespace

TfFACTLETQ::TfFACTLETQ(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfFACTLETQ)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTLETQ"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeAlbaran = ui->DesdeAlbaran;
    HastaAlbaran = ui->HastaAlbaran;
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    PorContenedor = ui->PorContenedor;
    PorEnvase = ui->PorEnvase;
    PorArticulo = ui->PorArticulo;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    CrearTablasQueFaltan({"IMPRESO", "ALBARAN", "LALBARAN", "LPACKING", "CLIENTE", "ARTICULO", "TRANSPRT", "PEDIDO", "LPEDIDO"});
    Impreso = new TKRMQuery(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    // These defaults leave the note and customer ranges wide open; the upper bound still fits a
    // 32-bit int.
    for (TEdit *e : {DesdeAlbaran, DesdeCliente}) e->SetText(QStringLiteral("0"));
    for (TEdit *e : {HastaAlbaran, HastaCliente}) e->SetText(QStringLiteral("999999999"));
    PorContenedor->setChecked(true);
    VisualizacionPrevia->SetChecked(true);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    SetKeyPreview(true);
    // CerrarListado may change the action it receives. The printer is dropped only when the form
    // really goes away, so a refused close keeps it for the listing.
    OnClose = [this](QObject *, TCloseAction &a) {
        listado_documento::CerrarListado(Listando, a);
        if (a != TCloseAction::caNone) EtiquetasEmpaqueImpresora.clear();
    };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) { listado_documento::TeclaAbajoEstandar(s, k, m); };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    // Has to come last: it fills the controls, loads the formats into Impreso and may lead to a
    // listing, so the aliases, the data source and the handlers must already be in place.
    FormCreate();
}

TfFACTLETQ::~TfFACTLETQ()
{
    delete ui;
}

void TfFACTLETQ::FormCreate()
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    try {
        listadoventa::CargarFormatos(Impreso, QString(), QStringLiteral("Etiqueta Envio"), QStringLiteral("Etiqueta Envio"));
        listadoventa::ElegirFormato(EditFormatoImpreso, Impreso, QString());
    } catch (const std::exception &) {
        // A failure while loading the formats still opens the form, with no format chosen.
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    // Two-digit year with a leading zero: 2007 gives "07", and the dates become 1/1/07 and
    // 31/12/07.
    const QString corto = QStringLiteral("%1").arg(YearOf(Date()) % 100, 2, 10, QLatin1Char('0'));
    DesdeFecha->SetText(QStringLiteral("1/1/") + corto);
    HastaFecha->SetText(QStringLiteral("31/12/") + corto);
    // One bound other than 0 is enough to take the whole preset, level included. Both bounds go
    // back to 0 afterwards, so the next form starts from the defaults; the level flags keep their
    // values but are not read again until a bound is set.
    if (DesdeAlbaranEtiquetasEmpaque != 0 || HastaAlbaranEtiquetasEmpaque != 0) {
        DesdeAlbaran->SetText(QString::number(DesdeAlbaranEtiquetasEmpaque));
        HastaAlbaran->SetText(QString::number(HastaAlbaranEtiquetasEmpaque));
        PorContenedor->setChecked(PorContenedorEtiquetasEmpaque);
        PorEnvase->setChecked(PorEnvaseEtiquetasEmpaque);
        PorArticulo->setChecked(PorArticuloEtiquetasEmpaque);
        DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = 0;
    }
    Listando = false;
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfFACTLETQ::pbSalirClick(QObject *)
{
    Close();
}

// The captions travel with the controls so that a warning can name the wrong one. The level
// buttons are not part of these checks; with none of them ticked the fill simply adds no rows.
bool TfFACTLETQ::ValidarCriteriosEtiquetasEmpaque()
{
    return listado_documento::ValidarSeleccion(EditFormatoImpreso,
                                               {{DesdeAlbaran, "Desde Albaran"},
                                                {HastaAlbaran, "Hasta Albaran"},
                                                {DesdeCliente, "Desde Cliente"},
                                                {HastaCliente, "Hasta Cliente"}},
                                               {{DesdeFecha, "Desde Fecha"}, {HastaFecha, "Hasta Fecha"}});
}

QString TfFACTLETQ::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroEtiqueta/ftInteger/0/*", "EstacionDestino/ftString/40", "Consignatario/ftString/40", "RazonSocial/ftString/100",
        "Direccion/ftString/100", "CodigoPostal/ftString/20", "Poblacion/ftString/40", "Provincia/ftString/40", "Pais/ftString/40",
        "CodigoArticulo/ftString/40", "CodigoAlternativo/ftString/40", "Descripcion/ftMemo/10", "Cantidad/ftFloat/0",
        "NumeroPlano/ftString/30", "Version/ftString/20", "NumeroLote/ftString/30", "ContadorBultos/ftFloat/0",
        "NumeroBultos/ftFloat/0", "PesoNeto/ftFloat/0", "PesoBruto/ftFloat/0", "TipoPortes/ftString/10",
        "NumeroAlbaran/ftInteger/0", "LineaAlbaran/ftSmallint/0", "FechaAlbaran/ftDateTime/0", "CodigoCliente/ftInteger/0",
        "CodigoTransporte/ftFloat/0", "NombreTransporte/ftString/40", "SuPedido/ftString/30", "SuLineaPedido/ftString/20",
        "FechaPedido/ftDateTime/0", "NumeroOrden/ftInteger/0", "CodigoProveedor/ftString/20", "FechaEntregaPrevista/ftDateTime/0"};
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroEtiqueta"));
}

// The detail table of the engine gets an empty-lines definition keyed by NumeroEtiqueta, because a
// label is complete in its master row.
void TfFACTLETQ::pbListarClick(QObject *)
{
    listado_documento::TListado listado =
        listadoventa::Listado(VisualizacionPrevia, EditFormatoImpreso, EtiquetasEmpaqueImpresora, Motor, ScriptTemporal(),
                              listadoventa::ScriptLineasVacias(QStringLiteral("NumeroEtiqueta")), QStringLiteral("NumeroEtiqueta"));
    listado.Validar = [this] { return ValidarCriteriosEtiquetasEmpaque(); };
    // Both callbacks below hold this local by reference, so Listar must be done with them before
    // the method returns. It stays false if the fill does not run, and then nothing is printed.
    bool filas = false;
    listado.Rellenar = [this, &filas](TfGENELIMP &) { filas = RellenarEtiquetasEmpaque(); };
    listado.Imprimir = [&filas] { return filas; };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

// Works in two passes per note: first the packing rows go into a vector, then that vector is
// walked with a look at the next row to detect group ends.
bool TfFACTLETQ::RellenarEtiquetasEmpaque()
{
    TKRMTable *t = Motor->Temporal;
    // Numbering restarts at 1 on each run, so rows left from the previous one would clash on the
    // primary key.
    t->EmptyTable();
    std::unique_ptr<TKRMQuery> q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(seleccionempaque::SentenciaAlbaranes({DesdeAlbaran, HastaAlbaran, DesdeCliente, HastaCliente, DesdeFecha, HastaFecha}));
    try {
        TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"));
    } catch (const std::exception &) {
    }
    // The exception above is swallowed, so Active is what tells a failed query from one that
    // opened without rows.
    if (!q->Active()) return false;
    // Read once, before the loop: processEvents lets the user click meanwhile, and a level changed
    // halfway would mix two kinds of label in one run.
    const bool porContenedor = PorContenedor->isChecked(), porEnvase = PorEnvase->isChecked(), porArticulo = PorArticulo->isChecked();
    int numeroEtiqueta = 1;
    double cantidadEtiqueta = 0, pesoNetoEtiqueta = 0;
    // Cleared here so that an earlier cancel does not stop this run. A cancel during processEvents
    // leaves the loop, keeps the rows already written and still returns true.
    ListadoCancelado = false;
    for (q->First(); !q->Eof(); q->Next()) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int nota = int(NumeroEtq(*q, "NumeroAlbaran"));
        const int cliente = int(NumeroEtq(*q, "CodigoCliente"));
        // The rows of the note whose note line exists.
        std::vector<TFilaEmpaqueEtq> filas;
        // Group ends are found by comparing neighbours, so the rows of one container, and of one
        // package inside it, must arrive together.
        if (auto p = almacen::Abrir(nullptr, seleccionempaque::SentenciaFilas(nota)))
            for (p->First(); !p->Eof(); p->Next()) {
                TFilaEmpaqueEtq f;
                f.LineaAlbaran = int(NumeroEtq(*p, "LineaAlbaran"));
                // Filtering while loading matters for the look-ahead: if the last row of container
                // 1 has no note line, the row before it becomes the one that closes the container.
                if (!seleccionempaque::ExisteLineaAlbaran(nota, f.LineaAlbaran)) continue;
                f.Contenedor = int(NumeroEtq(*p, "NumeroEnvaseContenedor"));
                f.Envase = int(NumeroEtq(*p, "NumeroEnvase"));
                f.Cantidad = NumeroEtq(*p, "Cantidad");
                f.PesoNeto = NumeroEtq(*p, "PesoNeto");
                f.PesoBrutoConContenedor = NumeroEtq(*p, "PesoBrutoConContenedor");
                f.PesoBrutoConEnvase = NumeroEtq(*p, "PesoBrutoConEnvase");
                f.EtiqContenedor = int(NumeroEtq(*p, "CantidadEtiqContenedor"));
                f.EtiqEnvase = int(NumeroEtq(*p, "CantidadEtiqEnvase"));
                f.EtiqArticulo = int(NumeroEtq(*p, "CantidadEtiqArticulo"));
                filas.push_back(f);
            }
        // The running count restarts on every note, as its total is the note's.
        int contador = 0;
        pesoNetoEtiqueta = 0;
        // What every label of the note takes from the note and its look-ups.
        const QString nombreTransporte =
            almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM TRANSPRT WHERE Codigo = ") + QString::number(int(NumeroEtq(*q, "CodigoTransporte"))));
        const QString proveedor = almacen::PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM CLIENTE WHERE Codigo = ") + QString::number(cliente));

        // Adds `etiquetas` rows that differ only in NumeroEtiqueta. The counter is captured by
        // reference, so the caller raises it first. With 3 copies for the second container and the
        // next number at 5, the rows are numbered 5, 6 and 7 and all carry ContadorBultos 2.
        const auto agregar = [&](const TFilaEmpaqueEtq &fila, int etiquetas, double cantidad, double pesoNeto, double pesoBruto, int total) {
            const std::unique_ptr<TKRMQuery> l = almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM LALBARAN WHERE NumeroAlbaran = ")
                                                                            + QString::number(nota) + QStringLiteral(" AND Linea = ")
                                                                            + QString::number(fila.LineaAlbaran));
            const QString articulo = l && !l->Eof() ? TextoEtq(*l, "CodigoArticulo") : QString();
            QString alternativo;
            // The customer's own article code is looked up only for an article that exists in
            // ARTICULO; otherwise the text stays empty.
            if (MDAlmacen && !articulo.isEmpty()
                && !almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo)).isEmpty()) {
                try {
                    // The answer may be an array or a single value, and both shapes are accepted.
                    // An error leaves the code empty and the label is still made.
                    const Variant e = MDAlmacen->MirarEspecificacionCliente(cliente, articulo, QStringLiteral("CodigoAlternativo"));
                    if (e.isArray() && e.count() > 0 && !e[0].isNullOrEmpty()) alternativo = e[0].toString();
                    else if (!e.isArray() && !e.isNullOrEmpty()) alternativo = e.toString();
                } catch (const std::exception &) {
                }
            }
            // These stay null when the note line has no matching order line; the writes further
            // down skip nulls, so those columns remain empty.
            Variant suLinea, fechaPedido, orden, entrega;
            if (l && !l->Eof())
                if (auto lp = almacen::Abrir(nullptr, QStringLiteral("SELECT LP.SuLineaPedido, P.Fecha, LP.NumeroOrden, LP.FechaEntrega FROM LPEDIDO LP "
                                                                     "INNER JOIN PEDIDO P ON P.NumeroRegistro = LP.NumeroRegistro WHERE LP.NumeroRegistro = ")
                                                          + QString::number(int(NumeroEtq(*l, "NumeroRegistro"))) + QStringLiteral("   AND LP.Linea = ")
                                                          + QString::number(int(NumeroEtq(*l, "LineaRegistro"))));
                    lp && !lp->Eof()) {
                    // Items 0 to 3 of the answer.
                    const auto elemento = [&](int i) { return i < lp->Fields().size() ? lp->Fields()[i]->Value() : Variant(); };
                    suLinea = elemento(0);
                    fechaPedido = elemento(1);
                    orden = elemento(2);
                    entrega = elemento(3);
                }
            for (int i = 0; i < etiquetas; ++i) {
                // Any failure drops the label; its number is used up.
                const int numero = numeroEtiqueta++;
                try {
                    t->Append();
                    Escribir(t, QStringLiteral("NumeroEtiqueta"), Variant(numero));
                    EscribirTexto(t, QStringLiteral("EstacionDestino"), TextoEtq(*q, "Poblacion"));
                    EscribirTexto(t, QStringLiteral("Consignatario"), TextoEtq(*q, "Nombre"));
                    for (const char *c : {"RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "TipoPortes", "SuPedido"})
                        EscribirTexto(t, QString::fromLatin1(c), TextoEtq(*q, c));
                    if (l && !l->Eof()) {
                        EscribirTexto(t, QStringLiteral("CodigoArticulo"), articulo);
                        EscribirTexto(t, QStringLiteral("Descripcion"), TextoEtq(*l, "Descripcion") + QStringLiteral("\r\n") + TextoEtq(*l, "DescripcionAmpliada"));
                        EscribirTexto(t, QStringLiteral("Version"), TextoEtq(*l, "Version"));
                        EscribirTexto(t, QStringLiteral("NumeroLote"), TextoEtq(*l, "NumeroLote"));
                    }
                    EscribirTexto(t, QStringLiteral("CodigoAlternativo"), alternativo);
                    Escribir(t, QStringLiteral("Cantidad"), Variant(cantidad));
                    Escribir(t, QStringLiteral("ContadorBultos"), Variant(double(contador)));
                    Escribir(t, QStringLiteral("NumeroBultos"), Variant(double(total)));
                    Escribir(t, QStringLiteral("PesoNeto"), Variant(pesoNeto));
                    Escribir(t, QStringLiteral("PesoBruto"), Variant(pesoBruto));
                    Escribir(t, QStringLiteral("NumeroAlbaran"), Variant(nota));
                    Escribir(t, QStringLiteral("LineaAlbaran"), Variant(fila.LineaAlbaran));
                    if (const TField *f = q->FindField(QStringLiteral("Fecha")); f && !f->IsNull())
                        Escribir(t, QStringLiteral("FechaAlbaran"), f->Value());
                    Escribir(t, QStringLiteral("CodigoCliente"), Variant(cliente));
                    Escribir(t, QStringLiteral("CodigoTransporte"), Variant(NumeroEtq(*q, "CodigoTransporte")));
                    EscribirTexto(t, QStringLiteral("NombreTransporte"), nombreTransporte);
                    EscribirTexto(t, QStringLiteral("CodigoProveedor"), proveedor);
                    if (!suLinea.isNullOrEmpty()) EscribirTexto(t, QStringLiteral("SuLineaPedido"), suLinea.toString());
                    if (!fechaPedido.isNullOrEmpty()) Escribir(t, QStringLiteral("FechaPedido"), fechaPedido);
                    if (!orden.isNullOrEmpty()) Escribir(t, QStringLiteral("NumeroOrden"), orden);
                    if (!entrega.isNullOrEmpty()) Escribir(t, QStringLiteral("FechaEntregaPrevista"), entrega);
                    t->Post();
                } catch (const std::exception &) {
                    // Brings the table back to browse state, so a half-filled row is not carried
                    // into the next Append.
                    if (t->State() != TDataSetState::dsBrowse) t->Cancel();
                }
            }
        };

        for (size_t i = 0; i < filas.size(); ++i) {
            const TFilaEmpaqueEtq &fila = filas[i];
            const TFilaEmpaqueEtq *siguiente = i + 1 < filas.size() ? &filas[i + 1] : nullptr;
            const bool finContenedor = !siguiente || siguiente->Contenedor != fila.Contenedor;
            // A container's end also ends its package, even if the next container uses the same
            // package number. For rows (1,1), (1,2), (2,2) as container and package, each row
            // closes a package and the last two close a container. The short circuit also guards
            // the pointer: siguiente is null only when finContenedor is true.
            const bool finEnvase = finContenedor || siguiente->Envase != fila.Envase;
            if (porContenedor) {
                // Net weight and quantity add up over the container: rows of 10 and 5 units
                // weighing 2 and 1 give one label of 15 units and 3 net. The gross weight is not
                // summed but taken from the closing row.
                pesoNetoEtiqueta += fila.PesoNeto;
                cantidadEtiqueta += fila.Cantidad;
                if (finContenedor) {
                    if (fila.EtiqContenedor > 0) {
                        ++contador;
                        const int total = int(almacen::PrimerNumero(
                            QStringLiteral("SELECT COUNT(DISTINCT(NumeroEnvaseContenedor)) FROM LPACKING  WHERE  NumeroAlbaran = ") + QString::number(nota)));
                        agregar(fila, fila.EtiqContenedor, cantidadEtiqueta, pesoNetoEtiqueta, fila.PesoBrutoConContenedor, total);
                    }
                    // Done even when the container asked for no labels, or its sums would spill
                    // into the next one.
                    pesoNetoEtiqueta = cantidadEtiqueta = 0;
                }
            } else if (porEnvase) {
                if (finEnvase && fila.EtiqEnvase > 0) {
                    ++contador;
                    agregar(fila, fila.EtiqEnvase, fila.Cantidad, fila.PesoNeto, fila.PesoBrutoConEnvase, int(NumeroEtq(*q, "NumeroBultos")));
                }
            } else if (porArticulo && fila.EtiqArticulo > 0) {
                // Each label here stands for a single unit, hence quantity 1 and the article's
                // MasaNeta as both weights. The inner join gives no row for an article that is not
                // in ARTICULO, and then the packing row gets no labels.
                const std::unique_ptr<TKRMQuery> a = almacen::Abrir(
                    nullptr, QStringLiteral("SELECT A.MasaNeta FROM LALBARAN L INNER JOIN ARTICULO A ON A.Codigo = L.CodigoArticulo "
                                            "WHERE L.NumeroAlbaran = ")
                                 + QString::number(nota) + QStringLiteral(" AND L.Linea = ") + QString::number(fila.LineaAlbaran));
                if (!a || a->Eof()) continue;
                const double masa = NumeroEtq(*a, "MasaNeta");
                agregar(fila, fila.EtiqArticulo, 1, masa, masa, 1);
            }
        }
    }
    // A selection that finds no notes also ends here; false is kept for a query that did not open.
    return true;
}
