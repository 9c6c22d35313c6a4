// TfFACTALBA: the foot pages "Transporte" and "Observaciones" and the few changes still allowed
// on an invoiced note: its transport data ("Modificar Datos de Transporte"), its observations
// ("Modificar Observaciones") and a line's extended description ("Modificar Descripción
// Ampliada"), each after a confirmation and with a form flag that lets the edit pass the
// invoiced-note guard. The observations popup also heads the memo with the sections other
// documents read.
//
// Invariants: the form flags are cleared when the operation ends, whatever happened; a carrier
// chosen in the transport editor reaches the header only as the integer after its "|"; the
// weights, the volume and the packages are read back as regional numbers; a transport editor
// that returns the lines it was given (cancelled, or nothing changed) writes nothing.
#include "sales/Factalba.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "sales/BanderaVenta.h"
#include "sales/Factmodu.h"
#include "sales/ObservacionesVenta.h"

#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These ten names, in this order, are the contract of the transport editor. The text of current
// values is built with the same names and order, and the values are read back by name afterwards.
// Renaming or adding an entry means changing all three places, or a field would be read back under
// a name that the text does not hold.
const QString kPlantillaTransporte = QStringLiteral("Transportista=\r\nReexpedidor=\r\nTransportistaReexpedidor=\r\nIncoterms=\r\n"
                                                    "PesoNeto=\r\nPesoBruto=\r\nNumeroBultos=\r\nVolumen=\r\nTipoEmbalaje=\r\n"
                                                    "MarcasEmbalaje=");

// The carrier of that code as a choice of the editor, "name|code"; empty for code 0.
QString EleccionTransportista(int Codigo)
{
    // Code 0 means that no carrier is set. The empty choice comes back through CodigoEleccion as
    // 0, so an untouched blank entry keeps its meaning.
    if (Codigo == 0) return QString();
    const QString nombre = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Nombre FROM TRANSPRT WHERE Codigo = ") + QString::number(Codigo),
                                                             QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // Only the first row of the reply is used. When the query answers with an error text the name
    // is left blank but the code is kept: carrier 12 becomes "|12", which still reads back as 12,
    // so a failed lookup does not lose the carrier.
    const QString mostrado = genemodu::EsTextoError(nombre) ? QString() : nombre.section(QStringLiteral("\r\n"), 0, 0).trimmed();
    return mostrado + u'|' + QString::number(Codigo);
}

// The code after the "|" of a carrier choice; 0 when there is none.
int CodigoEleccion(const QString &Eleccion)
{
    // Elements count from 0, so element 1 is what follows the "|": "Trans Sur|12" gives "12" and
    // then 12.
    return ConvertirTextoEnEntero(ObtenerElemento(1, Eleccion, QStringLiteral("|")).trimmed());
}

// The editor's lines, without the empty ones its text may end with.
QStringList LineasEditor(const QString &Texto)
{
    // Carriage returns are dropped so that texts with CRLF and with plain LF endings compare
    // equal. For example "A=1\r\nB=2\r\n" gives the two lines "A=1" and "B=2". Blank lines in the
    // middle are kept and count as a difference.
    QStringList lineas = QString(Texto).remove(u'\r').split(u'\n');
    while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

} // namespace

// One list feeds both the combo box of the page and the choices of the transport editor, so a new
// term is added only here. It is built on the first call and returned by reference.
const QStringList &TfFACTALBA::ItemsIncoterms()
{
    static const QStringList items{QStringLiteral("EXW (Ex works)"),
                                   QStringLiteral("FCA (Free carrier)"),
                                   QStringLiteral("FAS (Free alongside ship) Puerto"),
                                   QStringLiteral("FOB (Free on board) Puerto"),
                                   QStringLiteral("CFR (Cost and freight) Puerto"),
                                   QStringLiteral("CIF (Cost, insurance and freight) Puerto"),
                                   QStringLiteral("CPT (Carriage paid to)"),
                                   QStringLiteral("CIP (Carriage and Insurance paid to)"),
                                   QStringLiteral("DDP (Delivered duty paid) Puerto"),
                                   QStringLiteral("DAP (Delivery at Place)"),
                                   QStringLiteral("DAT (Delivered At Terminal)")};
    return items;
}

// Builds both foot pages and adds the extra entry to the line grid's popup. PageControlPie,
// PopupMenuRejilla and the data sources have to exist before this runs, because they are used
// directly. The tables are only touched later, from the menu handlers.
void TfFACTALBA::CrearPaginasFacturados()
{
    // ---- "Transporte": the carriers, Incoterms, weights and packing of the header.
    TabTransporte = new QWidget(PageControlPie);
    TabTransporte->setObjectName(QStringLiteral("TabTransporte"));
    auto *rejilla = new QGridLayout(TabTransporte);
    rejilla->setContentsMargins(4, 4, 4, 4);
    int fila = 0, columna = 0;
    // Places label and control pairs, three to a row, in the order of the calls. The position is
    // kept in fila and columna, captured by reference: the fourth control, Incoterms, goes to row
    // 1, grid columns 0 and 1, and the tenth opens row 3. Moving a call therefore shifts the
    // controls after it. Titles are read as UTF-8 because some hold non-ASCII characters such as
    // "º".
    const auto colocar = [&](QWidget *control, const char *titulo) {
        auto *etiqueta = new TLabel(TabTransporte);
        etiqueta->setText(QString::fromUtf8(titulo));
        rejilla->addWidget(etiqueta, fila, columna * 2);
        rejilla->addWidget(control, fila, columna * 2 + 1);
        if (++columna == 3) {
            columna = 0;
            ++fila;
        }
    };
    // The object name is derived from the field, so "PesoNeto" gives "EditPesoNeto". Changing the
    // field name passed here also changes the name by which the control can be found.
    const auto edicion = [&](const char *campo, const char *titulo) {
        auto *e = new TDBEdit(TabTransporte);
        e->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(campo));
        e->SetDataSource(DataSource1);
        e->SetDataField(QString::fromLatin1(campo));
        colocar(e, titulo);
        return e;
    };
    // The user sees the carrier's Nombre while the header field stores its Codigo. Both carrier
    // fields share the list source DSTransporte.
    const auto transportista = [&](const char *campo, const char *titulo) {
        auto *c = new TDBLookupComboBox(TabTransporte);
        c->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(campo));
        c->SetDataSource(DataSource1);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetListSource(DSTransporte);
        c->SetKeyField(QStringLiteral("Codigo"));
        c->SetListField(QStringLiteral("Nombre"));
        colocar(c, titulo);
        return c;
    };
    EditCodigoTransporte = transportista("CodigoTransporte", "Transportista");
    EditReexpedidor = edicion("Reexpedidor", "Reexpedidor");
    EditCodigoReexpedidor = transportista("CodigoReexpedidor", "Transp. Reexpedidor");
    EditIncoterms = new TDBComboBox(TabTransporte);
    EditIncoterms->setObjectName(QStringLiteral("EditIncoterms"));
    EditIncoterms->SetDataSource(DataSource1);
    EditIncoterms->SetDataField(QStringLiteral("Incoterms"));
    EditIncoterms->SetItems(ItemsIncoterms());
    colocar(EditIncoterms, "Incoterms");
    EditPesoNeto = edicion("PesoNeto", "Peso Neto");
    EditPesoBruto = edicion("PesoBruto", "Peso Bruto");
    EditNumeroBultos = edicion("NumeroBultos", "Nº Bultos");
    EditVolumen = edicion("Volumen", "Volumen");
    EditTipoEmbalaje = edicion("TipoEmbalaje", "Tipo Embalaje");
    EditMarcasEmbalaje = edicion("MarcasEmbalaje", "Marcas Embalaje");

    MenuTransporte = new TPopupMenu(this);
    MenuTransporte->setObjectName(QStringLiteral("MenuTransporte"));
    ModificarDatosdeTransporte1 = MenuTransporte->AddItem(this, QStringLiteral("ModificarDatosdeTransporte1"),
                                                          QStringLiteral("Modificar Datos de Transporte"),
                                                          [this](QObject *s) { ModificarDatosdeTransporteClick(s); });
    // The entry's state is worked out again each time the menu opens, since the current note may
    // have changed since the last time.
    MenuTransporte->OnPopup = [this](QObject *s) { MenuTransportePopup(s); };
    // With this policy Qt emits the signal below instead of handling the context menu itself. The
    // signal carries a point relative to the page, while the popup is placed in screen
    // coordinates, hence the mapToGlobal step.
    TabTransporte->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(TabTransporte, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QPoint global = TabTransporte->mapToGlobal(p);
        MenuTransporte->SetPopupComponent(TabTransporte);
        MenuTransporte->Popup(global.x(), global.y());
    });
    PageControlPie->addTab(TabTransporte, QStringLiteral("Transporte"));

    // ---- "Observaciones": the memo, its section headings and its change on invoiced notes.
    TabObservaciones = new QWidget(PageControlPie);
    TabObservaciones->setObjectName(QStringLiteral("TabObservaciones"));
    auto *disposicion = new QVBoxLayout(TabObservaciones);
    disposicion->setContentsMargins(4, 4, 4, 4);
    EditObservaciones = new TDBMemo(TabObservaciones);
    EditObservaciones->setObjectName(QStringLiteral("EditObservaciones"));
    EditObservaciones->SetDataSource(DataSource1);
    EditObservaciones->SetDataField(QStringLiteral("Observaciones"));
    disposicion->addWidget(EditObservaciones);
    // Each entry gives an object name, a caption and the heading that it inserts. The headings end
    // in "=" so that each section of the memo can be found by its name; changing their wording
    // breaks the match with whatever looks for that section. The insertion goes through Table1 and
    // not through the memo control.
    MenuObservaciones = ventas::CrearMenuObservaciones(
        this, EditObservaciones,
        {{"InsertarObservacionesAlbaran1", "Insertar Observaciones de &Albarán", "Observaciones de Albarán="},
         {"InsertarObservacionesFactura1", "Insertar Observaciones de &Factura", "Observaciones de Factura="},
         {"InsertarObservacionesListaEmpaque1", "Insertar Observaciones de Lista de &Empaque", "Observaciones de Lista de Empaque="},
         {"InsertarObservacionesTalonTransporte1", "Insertar Observaciones de &Talón de Transporte",
          "Observaciones de Talón de Transporte="},
         {"InsertarAvisoExpedicion1", "Insertar Aviso de Expedición", "Aviso de Expedición="}},
        [this](const QString &linea) { ventas::InsertarLineaObservaciones(Table1, linea); });
    // A caption of "-" makes a separator, which sets the insertion entries apart from the change
    // on an invoiced note.
    MenuObservaciones->AddItem(this, QString(), QStringLiteral("-"));
    ModificarObservaciones1 = MenuObservaciones->AddItem(this, QStringLiteral("ModificarObservaciones1"),
                                                         QStringLiteral("Modificar Observaciones"),
                                                         [this](QObject *s) { ModificarObservacionesClick(s); });
    MenuObservaciones->OnPopup = [this](QObject *s) { MenuObservacionesPopup(s); };
    PageControlPie->addTab(TabObservaciones, QStringLiteral("Observaciones"));
    // Caps the foot's height so that the added pages do not take room from the rest of the form.
    PageControlPie->setMaximumHeight(150);

    // ---- The line grid's popup.
    ModificarDescripcionAmpliada1 = PopupMenuRejilla->AddItem(this, QStringLiteral("ModificarDescripcionAmpliada1"),
                                                              QStringLiteral("Modificar Descripción Ampliada"),
                                                              [this](QObject *s) { ModificarDescripcionAmpliadaClick(s); });
}

// Decides from the situation text whether the current note counts as invoiced. The word is
// searched anywhere in the text and with its exact case, so a longer situation that contains
// "Facturado" also counts. The module is checked first, so without it this throws even when no
// note is open. With no note the answer is false.
bool TfFACTALBA::AlbaranConFacturas()
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.SituacionAlbaran"));
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return false;
    return MDFacturacion->SituacionAlbaran(NumeroAlbaran()).contains(QLatin1String("Facturado"));
}

// This is where the entry is limited to invoiced notes: the click handler checks that there is a
// note and asks for confirmation, but does not ask for its situation again.
void TfFACTALBA::MenuTransportePopup(QObject *)
{
    ModificarDatosdeTransporte1->SetEnabled(AlbaranConFacturas());
}

void TfFACTALBA::MenuObservacionesPopup(QObject *)
{
    ModificarObservaciones1->SetEnabled(AlbaranConFacturas());
}

// Turns the header's transport data into "name=value" lines, lets the user edit them, and writes
// all ten fields back in a single post if a line differs. The table enters edit mode only after
// the editor has closed, so cancelling leaves the record untouched.
void TfFACTALBA::ModificarDatosdeTransporteClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EditarRegistroINI"));
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está vd. seguro de modificar los datos de Transporte de un albarán facturado?"),
                              QStringLiteral("NO"), respuesta);
    // Only the exact answer "SI" goes on; any other reply, an empty one included, leaves without
    // changes.
    if (respuesta != QLatin1String("SI")) return;

    const auto texto = [this](const char *campo) { return Table1->FieldByName(QString::fromLatin1(campo))->AsString(); };
    // The entries follow the template's order because the result is later compared with this text
    // line by line. A different order here could make an unchanged record look edited.
    const QString actuales =
        QStringLiteral("Transportista=") + EleccionTransportista(EnteroCampo(Table1, QStringLiteral("CodigoTransporte")))
        + QStringLiteral("\r\nReexpedidor=") + texto("Reexpedidor") + QStringLiteral("\r\nTransportistaReexpedidor=")
        + EleccionTransportista(EnteroCampo(Table1, QStringLiteral("CodigoReexpedidor"))) + QStringLiteral("\r\nIncoterms=")
        + texto("Incoterms") + QStringLiteral("\r\nPesoNeto=") + texto("PesoNeto") + QStringLiteral("\r\nPesoBruto=") + texto("PesoBruto")
        + QStringLiteral("\r\nNumeroBultos=") + texto("NumeroBultos") + QStringLiteral("\r\nVolumen=") + texto("Volumen")
        + QStringLiteral("\r\nTipoEmbalaje=") + texto("TipoEmbalaje") + QStringLiteral("\r\nMarcasEmbalaje=") + texto("MarcasEmbalaje");

    // The rows come as "name|code", the same form as EleccionTransportista gives, so
    // CodigoEleccion can read a carrier picked from the list as well as the one already stored.
    QString transportistas = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Nombre, Codigo FROM TRANSPRT ORDER BY Nombre"),
                                                                QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // If the carriers cannot be read, the editor still opens, with no carriers to choose from, and
    // the other data can be changed.
    if (genemodu::EsTextoError(transportistas)) transportistas.clear();
    while (transportistas.endsWith(QStringLiteral("\r\n"))) transportistas.chop(2);
    // Rows become a comma-separated list: "A|1\r\nB|2" turns into "A|1,B|2". The row ends at the
    // tail are cut first, otherwise the list would finish with an empty choice.
    transportistas.replace(QStringLiteral("\r\n"), QStringLiteral(","));
    const QString opciones = QStringLiteral("Transportista=") + transportistas + QStringLiteral("\r\nTransportistaReexpedidor=")
                             + transportistas + QStringLiteral("\r\nIncoterms=") + ItemsIncoterms().join(u',');

    const QString editadas = ModuloDatos->EditarRegistroINI(kPlantillaTransporte, actuales, QStringLiteral("Datos transporte"),
                                                            QStringLiteral("Campo;Valor"), opciones, QString());
    // Cancelled, or nothing changed: nothing is written.
    if (LineasEditor(editadas) == LineasEditor(actuales)) return;

    // Transport changes share the flag of the observations change. It is raised only once there is
    // something to write, and it has to live until the function ends, so that it covers the post
    // and also a Cancel after a failure.
    ventas::Bandera modificando(ModificandoObservaciones);
    const auto valor = [&editadas](const char *nombre) { return ObtenerValorParametro(QString::fromLatin1(nombre), editadas); };
    // Quantities are converted from the text as the user typed it, trimmed first. The field is
    // then given a number, not text.
    const auto numero = [&valor](const char *nombre) { return ConvertirTextoEnReal(valor(nombre).trimmed(), QString()); };
    try {
        Table1->Edit();
        // A blank choice is written as code 0, which is how a carrier is removed from the note.
        Table1->FieldByName(QStringLiteral("CodigoTransporte"))->SetAsInteger(CodigoEleccion(valor("Transportista")));
        Table1->FieldByName(QStringLiteral("Reexpedidor"))->SetAsString(valor("Reexpedidor"));
        Table1->FieldByName(QStringLiteral("CodigoReexpedidor"))->SetAsInteger(CodigoEleccion(valor("TransportistaReexpedidor")));
        Table1->FieldByName(QStringLiteral("Incoterms"))->SetAsString(valor("Incoterms"));
        Table1->FieldByName(QStringLiteral("PesoNeto"))->SetAsFloat(numero("PesoNeto"));
        Table1->FieldByName(QStringLiteral("PesoBruto"))->SetAsFloat(numero("PesoBruto"));
        Table1->FieldByName(QStringLiteral("NumeroBultos"))->SetAsFloat(numero("NumeroBultos"));
        Table1->FieldByName(QStringLiteral("Volumen"))->SetAsFloat(numero("Volumen"));
        Table1->FieldByName(QStringLiteral("TipoEmbalaje"))->SetAsString(valor("TipoEmbalaje"));
        Table1->FieldByName(QStringLiteral("MarcasEmbalaje"))->SetAsString(valor("MarcasEmbalaje"));
        // The post stays inside the try, so an error raised while saving is handled like one
        // raised while assigning a field.
        GrabarDatos(Table1);
    } catch (...) {
        // Drops the fields assigned so far before the error goes on. Without it the table would
        // remain in edit mode after the flag is cleared, and a later post would meet the guard
        // with half-made changes.
        if (EnEdicion(Table1)) Table1->Cancel();
        throw;
    }
    // Covers a save that returns without an exception but leaves the record in edit mode: the
    // changes are abandoned. After a normal post the table is no longer editing and this does
    // nothing.
    if (EnEdicion(Table1)) Table1->Cancel();
}

// Follows the same pattern as the transport change, with one text field. The record is already in
// edit mode while the text window is open.
void TfFACTALBA::ModificarObservacionesClick(QObject *)
{
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está vd. seguro de modificar las Observaciones de un albarán facturado?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    ventas::Bandera modificando(ModificandoObservaciones);
    try {
        Table1->Edit();
        const QString texto = VisualizarAsignarCampoTexto(
            Table1, QStringLiteral("Albarán ") + QString::number(NumeroAlbaran()) + QStringLiteral(" - Observaciones"),
            QStringLiteral("Observaciones"));
        // The returned text is assigned and posted without comparing it with the old one, unlike
        // in the transport change.
        Table1->FieldByName(QStringLiteral("Observaciones"))->SetAsString(texto);
        GrabarDatos(Table1);
    } catch (...) {
        if (EnEdicion(Table1)) Table1->Cancel();
        throw;
    }
    // Leaves edit mode if the save returned without posting, before the flag is cleared on
    // leaving.
    if (EnEdicion(Table1)) Table1->Cancel();
}

// Works on the current line in Table2, not on the header, and under its own flag.
void TfFACTALBA::ModificarDescripcionAmpliadaClick(QObject *)
{
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está vd. seguro de modificar la Descripción Ampliada de una línea facturada?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    // Table2BeforePost and Table2AfterPost return at once while this flag is up. The new
    // description is thus saved without the line's validation, unit of work, stock renewal,
    // freight or eco-fee steps. The flag must stay up until the post has finished, or those steps
    // would run on an invoiced line.
    ventas::Bandera modificando(ModificandoDescripcionAmpliada);
    try {
        Table2->Edit();
        const QString texto = VisualizarAsignarCampoTexto(
            Table2, QStringLiteral("Artículo ") + TextoCampo(Table2, QStringLiteral("CodigoArticulo")) + QStringLiteral(" - Descripción Ampliada"),
            QStringLiteral("DescripcionAmpliada"));
        Table2->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(texto);
        GrabarDatos(Table2);
    } catch (...) {
        // The line is released from edit mode while the flag is still up, and the caller receives
        // the original error.
        if (EnEdicion(Table2)) Table2->Cancel();
        throw;
    }
    if (EnEdicion(Table2)) Table2->Cancel();
}
