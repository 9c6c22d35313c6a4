// The programmable listing's field lists and stored configurations (FORMLIST): loading the
// fields offered and the current configuration, the range grid, saving, saving as, deleting
// and the standard configuration.
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/GenecproCondiciones.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/StringGrid.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

const QString kNombre = QStringLiteral("Nombre");

// Splits stored memo text into lines and drops the empty ones at the end, while blank lines in the
// middle stay. "A\r\nB\r\n" gives A and B, and an empty text gives an empty list.
QStringList LineasMemo(const QString &Texto)
{
    // The two-character break has to come first in the pattern: with \r tried before it, each \r\n
    // would count as two breaks and put an empty line between every two names.
    QStringList lineas = Texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

// The profile of analysis groups of a table, or none.
QString PerfilGA(const QString &Tabla)
{
    // Only these four tables have analysis groups. The comparison ignores case, so "cliente" gives
    // "Cliente"; another name gives an empty string, and CargarFormato then adds no group columns.
    static const QList<std::pair<QString, QString>> perfiles{{QStringLiteral("ARTICULO"), QStringLiteral("Articulo")},
                                                             {QStringLiteral("CLIENTE"), QStringLiteral("Cliente")},
                                                             {QStringLiteral("PROVEEDR"), QStringLiteral("Proveedor")},
                                                             {QStringLiteral("CUENTA"), QStringLiteral("Cuenta")}};
    for (const auto &[tabla, perfil] : perfiles)
        if (Tabla.compare(tabla, Qt::CaseInsensitive) == 0) return perfil;
    return QString();
}

// With no data module the answer is false, so the field stays on offer.
bool NoVisible(const QString &Campo)
{
    return ModuloDatos && ModuloDatos->EsCampoNoVisibleUsuarioActual(Campo);
}

} // namespace

// Looks the field up in the "name=type" lines that CargarFormato builds. The '=' belongs to the
// prefix so that a field Total does not match the line of TotalNeto. The comparison is
// case-sensitive, and an unknown field gives an empty string.
QString TfGENECPRO::TipoCampo(const QString &Campo) const
{
    const QString prefijo = Campo + u'=';
    for (const QString &l : ListaTiposCampo)
        if (l.startsWith(prefijo)) return l.mid(prefijo.size());
    return QString();
}

// The order of the list box matters: both save methods store the names in this order, and
// CargarFormato restores them in it.
QStringList TfGENECPRO::Seleccionados() const
{
    return LBSeleccionado->Items();
}

// Rebuilds the lists and controls from the current FORMLIST row. The fields on offer come first
// because the stored selection is checked against them. Without a current row, or with Standard,
// it selects all the available fields and empties the conditions. It only reads the row, so
// nothing stored changes until a save.
void TfGENECPRO::CargarFormato(bool Standard)
{
    // 1.
    const bool hayFormato = Formato->Active() && !Formato->IsEmpty() && !Formato->Eof();
    // A null key empties the combo when there is no row. With Standard the combo still names the
    // current row, which is the one pbGuardarClick would overwrite.
    NombreFormato->SetKeyValue(hayFormato ? QVariant(Formato->FieldByName(kNombre)->AsString()) : QVariant());
    ListaCampos.clear();
    ListaCamposGA.clear();
    ListaTiposCampo.clear();
    ListaClasesCampo.clear();
    // 2.
    TDataSet *datos = ModoTabla() ? DatosAjustar() : LaTabla;
    // The internal column GENEMLISLinea and the fields hidden from the current user are left out
    // here, so they reach none of the lists built below.
    QStringList disponibles;
    if (datos)
        for (const TField *f : datos->Fields())
            if (f->FieldName() != QLatin1String("GENEMLISLinea") && !NoVisible(f->FieldName())) disponibles << f->FieldName();
    // Sorting comes before the copy to ListaCampos so that the list box, the type and class lists
    // and the range grid all follow one order.
    if (m_camposOrdenados) disponibles.sort(Qt::CaseInsensitive);
    // 3.
    ListaCampos = disponibles;
    // ListaCampos has entries at this point only when datos is set, so datos needs no null check
    // inside the loop. The lists of names, types and classes run in parallel: entry n of each
    // describes the same field.
    for (const QString &c : std::as_const(ListaCampos)) {
        const TField *f = datos->FindField(c);
        ListaTiposCampo << c + u'=' + ObtenerNombreTipoCampo(f->DataType());
        ListaClasesCampo << (f->Calculated() ? QStringLiteral("Calculado") : QStringLiteral("Data"));
    }
    // 4. The analysis-group columns, each under the name its statement column has.
    NombreTablaGA.clear();
    // Group columns are added only outside table mode. They go into disponibles before the stored
    // selection is read, otherwise step 8 would discard them as unknown names.
    if (!ModoTabla()) {
        const QString tabla = TModuloDatos::NombreTablaOriginal(LaTabla->TableName());
        const QString perfil = PerfilGA(tabla);
        if (!perfil.isEmpty() && ModuloDatos) {
            NombreTablaGA = tabla;
            // This list keeps the category names as the profile gives them; the other lists get
            // the column name derived from each.
            ListaCamposGA = LineasMemo(ModuloDatos->ListaCategoriasGAPerfil(perfil));
            for (const QString &c : std::as_const(ListaCamposGA)) {
                const QString columna = genecpro::NombreColumnaGA(c);
                disponibles << columna;
                ListaCampos << columna;
                // Type and class are written by hand because these columns are not looked up among
                // the fields of datos.
                ListaTiposCampo << columna + QStringLiteral("=ftString");
                ListaClasesCampo << QStringLiteral("Data");
            }
        }
    }
    LBDisponible->SetItems(disponibles);
    // 5.
    QStringList filtrables;
    const TDataSet *ajustar = DatosAjustar();
    for (const QString &c : std::as_const(disponibles)) {
        const TField *f = ajustar ? ajustar->FindField(c) : nullptr;
        // Calculated and lookup fields have no column of their own that an SQL condition could
        // name. A name not found in the data set, as a group column may be, stays available for
        // conditions.
        if (f && (f->Calculated() || f->Lookup())) continue;
        filtrables << c;
    }
    ListaCamposFiltros->SetItems(filtrables);
    ListaCamposFiltros->SetItemIndex(filtrables.isEmpty() ? -1 : 0);
    // 6.
    Operador->SetItemIndex(-1);
    Valor->clear();
    if (!hayFormato || Standard) {
        // 7.
        Titulo->setText(!TituloListadoPorDefecto.isEmpty()
                            ? TituloListadoPorDefecto
                            : QStringLiteral("Listado programable de la tabla ") + NombreTablaListado());
        LBSeleccionado->SetItems(disponibles);
        MemoFiltros->clear();
    } else {
        // 8.
        Titulo->setText(Formato->FieldByName(QStringLiteral("Titulo"))->AsString());
        // Stored names that are no longer available, are hidden from this user or are repeated are
        // dropped, and the stored order is kept. A stored list A, B, A, X with X gone from the
        // table gives A, B.
        QStringList elegidos;
        for (const QString &c : LineasMemo(Formato->FieldByName(QStringLiteral("ListaSeleccionado"))->AsString()))
            if (disponibles.contains(c) && !NoVisible(c) && !elegidos.contains(c)) elegidos << c;
        LBSeleccionado->SetItems(elegidos);
        MemoFiltros->setPlainText(Formato->FieldByName(QStringLiteral("ListaFiltrosSQL"))->AsString());
    }
    // 9.
    LlenarRejillaRangos();
}

// Empties the grid, including the limits typed so far, and writes one row per field. Row 0 holds
// the titles, so ListaCampos[n] sits in row n + 1; 12 fields make 13 rows.
void TfGENECPRO::LlenarRejillaRangos()
{
    StringGrid->clearContents();
    StringGrid->SetColCount(3);
    StringGrid->SetRowCount(int(ListaCampos.size()) + 1);
    for (int f = 0; f < StringGrid->RowCount(); ++f)
        for (int c = 0; c < 3; ++c) StringGrid->SetCells(c, f, QString());
    const QStringList titulos{QStringLiteral("Campo"), QStringLiteral("Desde Valor"), QStringLiteral("Hasta Valor")};
    for (int c = 0; c < 3; ++c) StringGrid->SetCells(c, 0, titulos[c]);
    // The two value columns share what is left after column 0, which takes 120 of the 127. A grid
    // 527 wide gives them 200 each, or 192 each when there are more than 10 rows.
    int ancho = (StringGrid->width() - 127) / 2;
    if (StringGrid->RowCount() > 10) ancho -= 8;
    StringGrid->setColumnWidth(0, 120);
    StringGrid->setColumnWidth(1, ancho);
    StringGrid->setColumnWidth(2, ancho);
    for (int n = 0; n < ListaCampos.size(); ++n) StringGrid->SetCells(0, n + 1, ListaCampos[n]);
}

// Translation and shortening happen only on the way to the screen. The cells keep the real field
// names, so code that reads column 0 can still use them as names. Typed limits are shown
// unchanged.
QString TfGENECPRO::TextoCeldaRangos(int ACol, int ARow) const
{
    const QString texto = StringGrid->Cells(ACol, ARow);
    if (ARow == 0) return TModuloDatos::GetMsgIdioma(texto);
    if (ACol == 0) return TModuloDatos::GetMsgIdioma(AbreviarNombre(texto, 1));
    return texto;
}

void TfGENECPRO::StringGridDrawCell(QObject *, int ACol, int ARow, const QRect &Rect, TGridDrawState)
{
    QPainter *lienzo = StringGrid->Canvas();
    if (!lienzo) return;
    // Without the main form the pen falls back to colour 0.
    lienzo->setPen(QColorDeColor(fGENEINIC ? fGENEINIC->GetStyleSystemColor(clWindowText) : 0));
    lienzo->drawText(Rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     TextoCeldaRangos(ACol, ARow));
}

// Reacts to a change of row, not to a change in one field (Field set) nor to an edit or append in
// progress. It only returns to the selection page; loading the row is left to the handlers that
// call CargarFormato.
void TfGENECPRO::DataSource1DataChange(QObject *, TField *Field)
{
    if (Field || !Formato->Active() || Formato->State() != TDataSetState::dsBrowse) return;
    // The separator keeps different keys apart: without it, AB with C and A with BC would give the
    // same text.
    const QString registro = Formato->IsEmpty()
                                 ? QString()
                                 : Formato->FieldByName(QStringLiteral("Prefijo"))->AsString() + QChar(0x1F)
                                       + Formato->FieldByName(kNombre)->AsString();
    if (registro == m_formatoActual) return;
    // Stored before the page changes, so that another notification for the same row stops at the
    // test above.
    m_formatoActual = registro;
    ActivarPagina(PagSeleccionCampos);
}

void TfGENECPRO::NombreFormatoClick(QObject *)
{
    const QString nombre = NombreFormato->currentText();
    if (nombre.isEmpty() || !Formato->Active()) return;
    // The prefix is cut to 20 characters just as pbGuardar2_ComoClick cuts it when storing; with a
    // different cut, rows of long table names would not be found.
    const QString prefijo = (NombreTablaAlternativo.isEmpty() ? NombreTablaListado() : NombreTablaAlternativo).left(20);
    if (!Formato->FindKey({Variant(prefijo), Variant(nombre)})) return;
    ActivarPagina(PagSeleccionCampos);
    CargarFormato();
}

void TfGENECPRO::DBNavigator1Click(QObject *)
{
    ActivarPagina(PagSeleccionCampos);
    CargarFormato();
}

// Overwrites the current row with the title, the selected fields and the conditions. The limits
// typed in the range grid are not among the fields written.
void TfGENECPRO::pbGuardarClick(QObject *)
{
    try {
        // Throwing here sends the case of no current row through the same cancel and message as a
        // failed write.
        if (!Formato->Active() || Formato->Eof()) throw std::runtime_error("no current configuration");
        Formato->Edit();
        Formato->FieldByName(QStringLiteral("Titulo"))->SetAsString(Titulo->text());
        // Joined with the line break that LineasMemo splits again when the configuration is
        // loaded.
        Formato->FieldByName(QStringLiteral("ListaSeleccionado"))->SetAsString(Seleccionados().join(QStringLiteral("\r\n")));
        Formato->FieldByName(QStringLiteral("ListaFiltrosSQL"))->SetAsString(MemoFiltros->toPlainText());
        Formato->Post();
    } catch (const std::exception &) {
        try {
            // Cancel has its own try because it can fail too, and the message below must still
            // appear.
            Formato->Cancel();
        } catch (const std::exception &) {
        }
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro!"));
    }
}

// Stores the controls as a new row under the table's prefix. The combo's current name is offered
// as the answer, and an empty answer ends the method with nothing written. An exception anywhere
// between the active check and Post cancels the new row.
void TfGENECPRO::pbGuardar2_ComoClick(QObject *)
{
    QString nombre = NombreFormato->currentText();
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Nombre del Formato:"), nombre);
    if (nombre.isEmpty()) return;
    try {
        if (!Formato->Active()) throw std::runtime_error("FORMLIST closed");
        Formato->Append();
        const QString prefijo = NombreTablaAlternativo.isEmpty() ? NombreTablaListado() : NombreTablaAlternativo;
        Formato->FieldByName(QStringLiteral("Prefijo"))->SetAsString(prefijo.left(20));
        Formato->FieldByName(kNombre)->SetAsString(nombre);
        Formato->FieldByName(QStringLiteral("Titulo"))->SetAsString(Titulo->text());
        Formato->FieldByName(QStringLiteral("ListaSeleccionado"))->SetAsString(Seleccionados().join(QStringLiteral("\r\n")));
        Formato->FieldByName(QStringLiteral("ListaFiltrosSQL"))->SetAsString(MemoFiltros->toPlainText());
        Formato->Post();
    } catch (const std::exception &) {
        try {
            Formato->Cancel();
        } catch (const std::exception &) {
        }
        MensajeSegunSilencio(QStringLiteral("¡Ya existe el formato!"));
        return;
    }
    try {
        // The row is already stored at this point, so a failure to select it in the combo is
        // ignored.
        NombreFormato->SetKeyValue(nombre);
    } catch (const std::exception &) {
    }
}

void TfGENECPRO::pbEliminarClick(QObject *)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Esta seguro de querer eliminar el formato actual ?"), QStringLiteral("NO"),
                              respuesta);
    // Only the exact answer SI deletes. The reload that follows shows whichever row is current
    // after the deletion, or the standard configuration when none is left.
    if (respuesta != QLatin1String("SI")) return;
    if (Formato->Active() && !Formato->Eof()) Formato->Delete();
    CargarFormato();
}

// Only the controls return to the standard configuration; the stored row keeps its values unless
// the user saves afterwards.
void TfGENECPRO::pbRestablecer_StandardClick(QObject *)
{
    CargarFormato(true);
}
