// TFormularioConsulta: the popup menu of the grid, the access to the entry form, the programmable
// listing, the analysis groups, the range edits' handlers and the drawing of the rows.
#include "genew/dialogos/FormularioConsulta.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

namespace {

// Unpacks a colour held as one integer with red in the lowest byte, then green, then blue:
// 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the third byte are dropped.
QColor FormularioConsultaColorDelfos(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The reverse packing, in the same byte order: red 255, green 128, blue 0 gives 255 + 128 * 256 =
// 33023. Alpha is lost, and black packs to 0, the value ColorFila takes as "no colour answered".
int FormularioConsultaColorComoEntero(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

// Appends to whatever columns the grid already has, in the order of the list. A caller that wants
// just these columns has to clear the grid first, as MostrarDetalle does.
void TFormularioConsulta::CrearColumnas(TKRMDBGrid *Grid, std::initializer_list<TColumnaConsulta> Columnas)
{
    for (const TColumnaConsulta &c : Columnas) {
        TColumn *col = Grid->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.Campo));
        // Titles are read as UTF-8 because they carry accents ("Lín", "Descripción"); field names
        // go through Latin-1.
        col->Title().SetCaption(QString::fromUtf8(c.Titulo));
        // A width of 0 or less leaves the column with the width the grid gave it.
        if (c.Ancho > 0) col->SetWidth(c.Ancho);
    }
}

// Needs c.Grid and the settings in d already filled: SinCancelarFiltros is read once, here, while
// the handlers read their settings at the moment of the click. The order of the calls to item is
// the order shown in the menu.
void TFormularioConsulta::CrearMenu()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Builds one item owned by the form, adds it at the end of the menu and returns it so that a
    // member can keep it. A null shortcut leaves the item without one.
    const auto item = [this](const char *nombre, const char *titulo, const char *atajo, std::function<void(QObject *)> accion) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(QString::fromUtf8(titulo));
        if (atajo) m->SetShortCut(QKeySequence(QString::fromLatin1(atajo)));
        m->OnClick = std::move(accion);
        PopupMenu1->Items()->Add(m);
        return m;
    };
    FiltrarRegistros1 = item("FiltrarRegistros1", "&Filtrar Registros...", nullptr, [this](QObject *) {
        // The filter dialog is created at its first use and shared through the global pointer. The
        // application owns it, so it outlives the form that happened to create it.
        if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
        fGENEFILT->FiltrarRegistros(ClientDataSet1);
    });
    // The kernel tells the comparison by the item's name.
    const auto porValor = [this](QObject *Sender) {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.FiltrarRegistrosporValorClick"));
        // The three by-value items share this handler and pass themselves as Sender. The query
        // runs again just when the kernel answers true; otherwise the loaded rows stay as they
        // are.
        if (fGENEINIC->FiltrarRegistrosporValorClick(Sender, c.Grid, QString())) EjecutarConsulta();
    };
    FiltrarRegistrosporValorIgualA =
        item("FiltrarRegistrosporValorIgualA", "Filtrar Registros por Valor &Igual a...", "Ctrl+I", porValor);
    FiltrarRegistrosporValorDesde =
        item("FiltrarRegistrosporValorDesde", "Filtrar Registros por Valor &Desde...", "Ctrl+D", porValor);
    FiltrarRegistrosporValorHasta =
        item("FiltrarRegistrosporValorHasta", "Filtrar Registros por Valor &Hasta...", "Ctrl+H", porValor);
    CancelarFiltros1 = item("CancelarFiltros1", "&Cancelar Filtros", nullptr, [this](QObject *) {
        // With this setting on, cancelling while no filter is set does nothing, which spares a run
        // of the query. With it off, the item also serves to run the query again.
        if (d.CancelarSoloConFiltro && ClientDataSet1->Filter().isEmpty()) return;
        try {
            ClientDataSet1->SetFilter(QString());
            ClientDataSet1->SetFiltered(false);
        } catch (const std::exception &) {
            // the run below sets the data set's filter again
        }
        EjecutarConsulta();
    });
    // The item is created in either case and then taken out of the menu, so CancelarFiltros1 is
    // set even in forms that don't show it.
    if (d.SinCancelarFiltros) PopupMenu1->Items()->Remove(CancelarFiltros1);
    RestaurarConfiguracionOriginalRejilla1 =
        item("RestaurarConfiguracionOriginalRejilla1", "&Restaurar Configuración Original Rejilla", nullptr, [this](QObject *) {
            // The stored layout is found by the form's object name together with the grid, so
            // renaming the form would lose track of what was saved under the old name.
            if (ModuloDatos) ModuloDatos->EliminarConfiguracionGrid(objectName(), c.Grid);
        });
    c.Grid->SetPopupMenu(PopupMenu1);
}

// Call it after CrearMenu, since it uses PopupMenu1 and the restoring item made there. The menu
// then ends with a separator, the new item, a second separator and the restoring item.
TMenuItem *TFormularioConsulta::AnadirItemDetalle(const char *Nombre, const QString &Titulo, std::function<void(QObject *)> Accion)
{
    const auto anadir = [this](const char *nombre, const QString &titulo) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(titulo);
        PopupMenu1->Items()->Add(m);
        return m;
    };
    // A caption of a single hyphen turns the item into a separator line.
    anadir("N1", QStringLiteral("-"));
    TMenuItem *item = anadir(Nombre, Titulo);
    item->OnClick = std::move(Accion);
    anadir("N2", QStringLiteral("-"));
    // The restoring item goes last, after the detail.
    PopupMenu1->Items()->Remove(RestaurarConfiguracionOriginalRejilla1);
    // Adding appends at the end, so removing the item and adding it again moves it below the
    // detail. Without this pair it would stay above the first separator.
    PopupMenu1->Items()->Add(RestaurarConfiguracionOriginalRejilla1);
    return item;
}

// Lists the rows through the consultation's own data set, under the name and title in d. With no
// data module it throws ENoDisponible, naming the operation that could not run.
void TFormularioConsulta::pbImprimirClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ListadoProgramableDataSet"));
    ModuloDatos->ListadoProgramableDataSet(ClientDataSet1, d.NombreListado, d.TituloListado);
}

void TFormularioConsulta::pbRangoGruposAnalisisClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SeleccionGruposAnalisis"));
    // The current selection goes in as the starting point and is replaced by what the selection
    // returns, so the groups chosen carry over from one click to the next.
    GruposAnalisisSeleccionados = ModuloDatos->SeleccionGruposAnalisis(d.PerfilGruposAnalisis, GruposAnalisisSeleccionados, QString());
}

// Opens the entry form placed on the document of the current row. With no rows loaded, no
// permission or no form returned it leaves quietly; just a missing data module throws.
void TFormularioConsulta::pbAccederAIntroduccionClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return;
    // The number is copied before the entry form opens, so what happens later to the data set's
    // position can't change which document is looked up.
    const int numero = ClientDataSet1->FieldByName(d.CampoDocumento)->AsInteger();
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, d.TituloIntroduccion)) return;
    QWidget *forma = ModuloDatos->LlamarPrograma(d.ClaseIntroduccion, d.FormaIntroduccion);
    if (!forma) return;
    // The header is found by its object name, the one TFormularioDocumento::CrearTablasDocumento
    // gives its first table. Looking at direct children alone keeps out a "Table1" that belongs to
    // a nested component.
    auto *cabecera = forma->findChild<TKRMTable *>(QStringLiteral("Table1"), Qt::FindDirectChildrenOnly);
    // FindKey also moves the header to the document. When it finds no such number, or the form has
    // no header table, the form is closed instead of being left showing another document.
    if (!cabecera || !cabecera->FindKey({Variant(numero)})) {
        if (auto *f = qobject_cast<TForm *>(forma)) f->Close();
    }
}

// The search answers an array whose first element is the chosen key. Any other answer, or an empty
// array, leaves the edit untouched.
void TFormularioConsulta::BuscarEn(TEdit *Edit, const QString &Tabla)
{
    const Variant elegido = BuscarRegistro(Tabla, 0, QString());
    if (elegido.isArray() && elegido.count() > 0) Edit->setText(elegido[0].toString());
}

// Copies the lower bound into the upper one, replacing what it held: leaving "Desde" with 15 makes
// the range 15 to 15. An empty bound is not copied, nor is "0" when ExceptoCero is set; that test
// compares text, so "00" is copied.
void TFormularioConsulta::CopiarAlSalir(TEdit *Desde, TEdit *Hasta, bool ExceptoCero)
{
    const QString valor = Desde->text();
    if (valor.isEmpty() || (ExceptoCero && valor == QLatin1String("0"))) return;
    Hasta->setText(valor);
}

// Works out the colour for the data set's current record. An invalid QColor means "no colour", and
// DibujarCelda then leaves out its coloured drawing. A function in d.ColorFila takes precedence
// over the table of colours by state.
QColor TFormularioConsulta::ColorFila() const
{
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty() || (d.CampoEstado.isEmpty() && !d.ColorFila)) return QColor();
    QColor color;
    if (d.ColorFila) {
        color = d.ColorFila(ClientDataSet1);
    } else if (TField *f = ClientDataSet1->FindField(d.CampoEstado)) {
        // The state is trimmed so that a value padded with blanks still matches its entry. A state
        // with no entry gives an invalid colour.
        color = d.ColoresEstado.value(f->AsString().trimmed());
    }
    // Must come before the packing below: an invalid colour has zero components and would reach
    // the kernel as black.
    if (!color.isValid()) return color;
    try {
        if (fGENEINIC) {
            const int mejor = fGENEINIC->GetBetterColor(FormularioConsultaColorComoEntero(color));
            // A look without a colour of its own answers black: the colour stays.
            if (mejor != 0) return FormularioConsultaColorDelfos(mejor);
        }
    } catch (const ENoDisponible &) {
        // without looks the colour stays
    }
    return color;
}

// Tests the line's own CodigoArticulo, not the component shown in CodigoArticulo2. A data set
// without that field answers false, because FindField gives null where FieldByName would throw.
bool TFormularioConsulta::ArticuloResaltado() const
{
    if (!d.LineasConArticulo || !HayFilasCargadas() || ClientDataSet1->IsEmpty()) return false;
    TField *f = ClientDataSet1->FindField(QStringLiteral("CodigoArticulo"));
    return f && EsReferenciaOF(f->AsString());
}

// The colour comes from the data set's current record, so it is right as long as the grid has that
// record on the row being drawn.
void TFormularioConsulta::DibujarCelda(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    QPainter *lienzo = c.Grid->Canvas();
    if (!lienzo || !Column) return;
    QColor color = ColorFila();
    // CodigoArticulo2 is the column SeleccionLineasConComponente computes. When the line's code is
    // an "OF:" reference, blue replaces the row's colour in this one cell, marking the article as
    // derived.
    if (Column->FieldName() == QLatin1String("CodigoArticulo2") && ArticuloResaltado()) color = Qt::blue;
    if (color.isValid()) {
        // The pen has to be set before the default drawing, which writes the cell's text with it.
        lienzo->setPen(color);
        c.Grid->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
    }
    // Independent of the colour above: when both apply, the standard drawing comes second.
    if (d.DibujoEstandar && fGENEINIC)
        fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
}

// Looks a currency up once and keeps the answer in m_abreviaturas: the first call with code 2
// reads MONEDA, the next one is answered from the map. The base currency skips both.
QString TFormularioConsulta::AbreviaturaMoneda(bool EnMonedaBase, int CodigoMoneda)
{
    if (EnMonedaBase) return AbreviaturaMonedaBase;
    const auto hallada = m_abreviaturas.constFind(CodigoMoneda);
    if (hallada != m_abreviaturas.constEnd()) return *hallada;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    QString abreviatura;
    const Variant fila =
        ModuloDatos->MirarRegistroSinTabla(QStringLiteral("MONEDA"), QString::number(CodigoMoneda), QStringLiteral("Abreviatura"));
    if (fila.isArray() && fila.count() > 0) abreviatura = fila[0].toString();
    // A currency that wasn't found is stored too, with an empty abbreviation, so it isn't looked
    // up again for each row. A look-up that throws stores nothing.
    m_abreviaturas.insert(CodigoMoneda, abreviatura);
    return abreviatura;
}

// Shows the lines of the current row's document. TablaLineas and d.CampoDocumento enter the
// statement unquoted, so they must be identifiers fixed in the program, not typed text. The outer
// join keeps lines whose article is not in ARTICULO; their alternative code comes out null.
void TFormularioConsulta::VerDetalleDocumento(const QString &Titulo, const QString &TablaLineas)
{
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return;
    TField *documento = ClientDataSet1->FieldByName(d.CampoDocumento);
    const QString fecha = ClientDataSet1->FieldByName(d.CampoFecha)->DisplayText();
    // The number is the loaded row's integer, quoted as a literal.
    MostrarDetalle(Titulo + documento->DisplayText() + QStringLiteral(" de Fecha: ") + fecha,
                   {{"Linea", "Lín", 25},
                    {"CodigoArticulo", "Articulo", 75},
                    {"CodigoAlternativo", "C.Alternativo", 75},
                    {"Descripcion", "Descripción", 200},
                    {"Cantidad", "Cantidad", 47},
                    {"Precio", "Precio", 47},
                    {"Importe", "Importe", 64},
                    {"Estado", "Estado", 51}},
                   QStringLiteral("SELECT T1.Linea, T1.CodigoArticulo, T2.CodigoAlternativo, T1.Descripcion, T1.Cantidad, "
                                  "T1.Precio, T1.Importe, T1.Estado FROM ")
                       + TablaLineas
                       + QStringLiteral(" T1 LEFT OUTER JOIN ARTICULO T2 ON T1.CodigoArticulo = T2.Codigo WHERE  ")
                       + d.CampoDocumento + QStringLiteral(" = ") + Entrecomillar(QString::number(documento->AsInteger())),
                   true);
}

// Runs the statement in a new detail window and shows it modally, so the call returns once the
// window closes. ConMotivo decides whether a failure message includes the exception's text.
void TFormularioConsulta::MostrarDetalle(const QString &Titulo, std::initializer_list<TColumnaConsulta> Columnas,
                                         const QString &Sentencia, bool ConMotivo)
{
    fGENEVDET = new TfGENEVDET(QCoreApplication::instance());
    // The QPointer turns null if the window is destroyed by other means, for instance while the
    // failure message is up; the delete below then receives null, which does nothing.
    QPointer<TfGENEVDET> detalle = fGENEVDET;
    detalle->setWindowTitle(Titulo);
    // The grid is unlinked before its columns are replaced and linked again after the query has
    // opened, so it isn't tied to a data set while it is being set up.
    detalle->DBGrid1->SetDataSource(nullptr);
    detalle->DBGrid1->Columns().Clear();
    CrearColumnas(detalle->DBGrid1, Columnas);
    detalle->QueryDetalle->Close();
    detalle->QueryDetalle->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    detalle->QueryDetalle->SetSQLText(Sentencia);
    try {
        detalle->QueryDetalle->Open();
    } catch (const std::exception &e) {
        MensajeSegunSilencio(ConMotivo ? QStringLiteral("¡Imposible ejecutar la sentencia SQL!. Motivo: ") + TextoExcepcion(e)
                                       : QStringLiteral("¡Imposible ejecutar la sentencia SQL!"));
        // The window was never shown, so it is destroyed here instead of being left behind in the
        // application.
        delete detalle.data();
        return;
    }
    detalle->DataSource1->SetDataSet(detalle->QueryDetalle);
    detalle->DBGrid1->SetDataSource(detalle->DataSource1);
    detalle->ShowModal();
}
