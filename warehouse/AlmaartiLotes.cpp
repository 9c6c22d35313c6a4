// TfALMAARTI: the pages that show where the article's stock is (lots or serial numbers,
// versions, locations, warehouses by lot, the lots of one warehouse) and the two buttons that
// record a purchase entry or an inventory movement of the article. Every figure counts from the
// article's last inventory (FechaInventarioArticulo) and comes from the stock ledger through
// the warehouse data module and the server's stock functions.
#include "warehouse/Almaarti.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"
#include "warehouse/Almamodu.h"

#include <QTabWidget>

#include <algorithm>

namespace {

// A warehouse parameter of PARAALMA that holds "SI".
bool ParametroSI(const char *Nombre)
{
    // A missing data module, closed parameters or an absent field all give false, so the callers
    // treat that control as switched off. The comparison is exact: "si" counts as off too.
    const TField *f = MDAlmacen && MDAlmacen->Parametros && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QString::fromLatin1(Nombre))
        : nullptr;
    return f && f->AsString() == QLatin1String("SI");
}

QString Texto(TDataSet *Tabla, const char *Campo)
{
    // An absent dataset or field reads the same as an empty value; callers that must tell them
    // apart need their own check.
    const TField *f = Tabla ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

void Asignar(TDataSet *Tabla, const char *Campo, const Variant &Valor)
{
    // The write is skipped when the dataset or the field is absent, so a calculation event can
    // name a field that its dataset was not given.
    if (TField *f = Tabla ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr) f->SetValue(Valor);
}

// The column of the grid on that field, or none.
TColumn *ColumnaDe(TKRMDBGrid *Rejilla, const QString &Campo)
{
    if (!Rejilla) return nullptr;
    // Columns are found by field name, not by position, so the search still works when they have
    // been reordered. The first match wins, whatever its upper or lower case.
    for (int i = 0; i < Rejilla->Columns().Count(); ++i)
        if (Rejilla->Columns()[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) return Rejilla->Columns()[i];
    return nullptr;
}

void MostrarColumna(TKRMDBGrid *Rejilla, const char *Campo, bool Visible)
{
    // A column that the grid does not have is passed over without an error.
    if (TColumn *c = ColumnaDe(Rejilla, QString::fromLatin1(Campo))) c->SetVisible(Visible);
}

void FormatoCantidad(TField *Campo)
{
    // The cast gives null for a missing field as well as for one that is not numeric, so the
    // result of FindField can be passed in unchecked.
    if (auto *f = qobject_cast<TNumericField *>(Campo)) f->SetDisplayFormat(QStringLiteral("#,###.##"));
}

// One declared field. With calculado true the value comes from the calculation event of the query;
// with false the SELECT must return a column of that name. tamano is 0 for the types that have no
// length here, the dates and floats.
struct TCampoDeclarado
{
    const char *nombre;
    TFieldType tipo;
    int tamano;
    bool calculado;
};

// Declares the fields of a query that computes some of its own: its columns are then bound by
// name and the computed ones filled by its calculation event. Once, before its first opening.
void DeclararCampos(TDataSet *Consulta, std::initializer_list<TCampoDeclarado> Campos)
{
    // An open dataset, or one that already has fields, is left alone. That lets CargarUbicaciones
    // call this on every load without declaring its fields twice.
    if (!Consulta || Consulta->Active() || !Consulta->Fields().isEmpty()) return;
    for (const TCampoDeclarado &c : Campos) {
        TField *f = CreateFieldOfType(c.tipo, Consulta);
        // Name, size and kind are set first and the field joins the dataset last, so the dataset
        // receives it complete.
        f->SetFieldName(QString::fromLatin1(c.nombre));
        f->SetSize(c.tamano);
        if (c.calculado) f->SetFieldKind(TFieldKind::fkCalculated);
        f->SetDataSet(Consulta);
    }
}

} // namespace

// ---- Lots and serial numbers -----------------------------------------------------------------

void TfALMAARTI::ActualizarTituloLotes()
{
    // The titles follow the current article, so this has to run again when another article may be
    // showing. Anything but "SI" gives the lot titles.
    const bool serie = Texto(Table1, "ControlNumerosSerie") == QLatin1String("SI");
    if (PageControl1 && TabLotes) {
        const int i = PageControl1->indexOf(TabLotes);
        // indexOf gives -1 when the page is not in the tab control at that moment, and then there
        // is no tab to rename.
        if (i >= 0) PageControl1->setTabText(i, serie ? QStringLiteral("Números Serie") : QStringLiteral("Lotes"));
    }
    // Column 0 is taken to be the lot number, which holds for the layout that CargarLotes builds.
    // A change of column order there must be matched here.
    if (DBGridLotes && DBGridLotes->Columns().Count() > 0)
        DBGridLotes->Columns()[0]->Title().SetCaption(serie ? QStringLiteral("Número Serie") : QStringLiteral("Lote"));
}

void TfALMAARTI::CargarLotes()
{
    if (!MDAlmacen || !MovLoteQuery || !Table1) return;
    // Fields, formats and columns are prepared on the first load alone; later calls find the
    // fields in place and go straight to the parameters.
    if (MovLoteQuery->Fields().isEmpty()) {
        // There are two expiry dates: FechaCaducidad comes with the row, while FechaCaducidadReal
        // is computed in MovLoteQueryCalcFields together with Ubicacion. The grid built below
        // shows the computed one.
        DeclararCampos(MovLoteQuery, {{"CodigoArticulo", TFieldType::ftString, 30, false},
                                      {"NumeroLote", TFieldType::ftString, 20, false},
                                      {"Fecha", TFieldType::ftDateTime, 0, false},
                                      {"Hora", TFieldType::ftDateTime, 0, false},
                                      {"FechaCaducidad", TFieldType::ftDateTime, 0, false},
                                      {"StockLote", TFieldType::ftFloat, 0, false},
                                      {"FechaCaducidadReal", TFieldType::ftDateTime, 0, true},
                                      {"Ubicacion", TFieldType::ftString, 20, true}});
        // Hora is a full date and time value like Fecha; the display format is what reduces it to
        // the hour and minutes.
        if (auto *hora = qobject_cast<TDateTimeField *>(MovLoteQuery->FindField(QStringLiteral("Hora"))))
            hora->SetDisplayFormat(QStringLiteral("hh:nn"));
        for (const char *campo : {"FechaCaducidad", "FechaCaducidadReal", "Fecha"})
            if (auto *fecha = qobject_cast<TDateTimeField *>(MovLoteQuery->FindField(QString::fromLatin1(campo))))
                fecha->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        FormatoCantidad(MovLoteQuery->FindField(QStringLiteral("StockLote")));
        // Columns are added just when the grid has none, so a layout defined beforehand is kept.
        if (DBGridLotes && DBGridLotes->Columns().Count() == 0) {
            const struct
            {
                const char *campo, *titulo;
                int ancho;
            } columnas[] = {{"NumeroLote", "Lote", 130}, {"Fecha", "Fecha", 80},          {"Hora", "Hora", 50},
                            {"FechaCaducidadReal", "Caducidad", 80}, {"StockLote", "Existencias", 90},
                            {"Ubicacion", "Ubicación", 110}};
            // The order of the table is the order on screen, and NumeroLote has to stay first for
            // ActualizarTituloLotes.
            for (const auto &c : columnas) {
                TColumn *columna = DBGridLotes->Columns().Add();
                columna->SetFieldName(QString::fromLatin1(c.campo));
                columna->Title().SetCaption(QString::fromUtf8(c.titulo));
                columna->SetWidth(c.ancho);
            }
            // The columns exist from here on, so the "Lote" caption just written can be changed to
            // "Número Serie" for an article controlled by serial number.
            ActualizarTituloLotes();
        }
    }
    // The parameters travel as Name=value lines separated by line breaks. The period runs from the
    // last inventory of the article up to today.
    QString parametros = QStringLiteral("DesdeFecha=") + DateToStr(FechaInventarioArticulo) + kCRLF
        + QStringLiteral("HastaFecha=") + DateToStr(Date());
    // The stock range is sent just when the menu option is checked, and its lower limit lets
    // negative lots in: a lot with -5 lies between -999999999 and 999999999. Unchecked, no range
    // is sent.
    if (VerLotesconStockNegativo1 && VerLotesconStockNegativo1->Checked())
        parametros += kCRLF + QStringLiteral("DesdeStock=-999999999") + kCRLF + QStringLiteral("HastaStock=999999999");
    MDAlmacen->CargarDatosMovLote(MovLoteQuery, Texto(Table1, "Codigo"), parametros);
}

void TfALMAARTI::MovLoteQueryCalcFields()
{
    if (!MDAlmacen || !MovLoteQuery) return;
    const QString articulo = Texto(MovLoteQuery, "CodigoArticulo");
    const QString lote = Texto(MovLoteQuery, "NumeroLote");
    // UbicacionLote also hands back a movement number through this variable. It is of no use here,
    // but IntroducirlaUbicacion1Click depends on it.
    int movimiento = 0;
    Asignar(MovLoteQuery, "Ubicacion", Variant(MDAlmacen->UbicacionLote(articulo, lote, movimiento)));
    // Both lookups go by article and lot of the row being calculated, so the work grows with the
    // number of rows shown.
    Asignar(MovLoteQuery, "FechaCaducidadReal", Variant::fromDateTime(MDAlmacen->FechaCaducidadLote(articulo, lote)));
}

void TfALMAARTI::VerLotesconStockNegativo1Click(QObject *)
{
    // The mark is flipped before the reload because CargarLotes reads it to decide on the stock
    // range.
    if (VerLotesconStockNegativo1) VerLotesconStockNegativo1->SetChecked(!VerLotesconStockNegativo1->Checked());
    TModuloDatos::RefrescarTabla(Table1);
    CargarLotes();
}

void TfALMAARTI::IntroducirlaUbicacion1Click(QObject *)
{
    // The command works on the current row of the lots, so it needs the query open and holding at
    // least one row.
    if (!MDAlmacen || !MovLoteQuery || !MovLoteQuery->Active() || MovLoteQuery->IsEmpty()) return;
    const QString articulo = Texto(MovLoteQuery, "CodigoArticulo");
    const QString lote = Texto(MovLoteQuery, "NumeroLote");
    int movimiento = 0;
    QString ubicacion = MDAlmacen->UbicacionLote(articulo, lote, movimiento);
    // A location is stored on a movement. Zero means that none was found for the lot, so there is
    // no record to write to and the user is not asked.
    if (movimiento == 0) {
        MensajeSegunSilencio(QStringLiteral("¡El Número de Lote/Serie no tiene movimiento de entrada!"));
        return;
    }
    // The variable goes in with the present location as the suggestion and comes back with the
    // answer.
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Ubicación para el Número de Lote/Serie ") + lote + u':', ubicacion);
    // A cancelled prompt answers nothing: the location stays as it was.
    if (ubicacion.isEmpty()) return;
    // The movement number is the key of the record to change: with movimiento 1520, the Ubicacion
    // of record "1520" in MOVIMTO is edited directly, without passing through Table1.
    if (ModuloDatos)
        ModuloDatos->EditarRegistroSinTabla(QStringLiteral("MOVIMTO"), QString::number(movimiento), QStringLiteral("Ubicacion"),
                                            ubicacion);
    TModuloDatos::RefrescarTabla(Table1);
    // The location column is calculated, so the lots are loaded again to show the new value.
    CargarLotes();
}

// ---- Versions --------------------------------------------------------------------------------

void TfALMAARTI::CargarVersiones()
{
    if (!StringGridVersiones || !Table1) return;
    // Line breaks are reduced to a single character first, so one split serves both kinds.
    // "A\r\nB\r\n" becomes "A", "B" and an empty item, which is removed below.
    const QStringList lineas = Texto(Table1, "OtrasVersiones").replace(kCRLF, QStringLiteral("\n")).split(u'\n');
    QStringList versiones = lineas;
    // A memo ending in a line break has no further line.
    if (!versiones.isEmpty() && versiones.last().isEmpty() && versiones.size() > 1) versiones.removeLast();
    StringGridVersiones->clearContents();
    StringGridVersiones->SetColCount(2);
    // There is one heading row plus one row for each line, and at least one row under the heading.
    // Two versions give 3 rows; an empty memo gives 2.
    StringGridVersiones->SetRowCount(int(std::max<qsizetype>(versiones.size(), 1)) + 1);
    StringGridVersiones->SetCells(0, 0, QStringLiteral("Versión"));
    StringGridVersiones->SetCells(1, 0, QStringLiteral("Existencias"));
    const QString articulo = Texto(Table1, "Codigo");
    for (int i = 0; i < versiones.size(); ++i) {
        const QString version = versiones[i].trimmed();
        // A blank line leaves its grid row empty instead of moving the rest up, so line i of the
        // memo is at row i + 1.
        if (version.isEmpty()) continue;
        StringGridVersiones->SetCells(0, i + 1, version);
        // The stock is asked separately for each version. Without the data module the cell shows
        // the figure for 0.
        StringGridVersiones->SetCells(1, i + 1,
                                      FormatearNumero(1, MDAlmacen ? MDAlmacen->StockVersion(articulo, version) : 0.0));
    }
}

// ---- Warehouses --------------------------------------------------------------------------------

void TfALMAARTI::AlmacenCalcFields()
{
    if (!MDAlmacen || !Almacen) return;
    // StockExistencias is not stored: it is worked out for the warehouse row being calculated,
    // from that row's own article and warehouse codes.
    Asignar(Almacen, "StockExistencias",
            Variant(MDAlmacen->StockAlmacen(Texto(Almacen, "CodigoArticulo"), Texto(Almacen, "CodigoAlmacen"))));
}

void TfALMAARTI::VerDetalledeLotesenelAlmacen1Click(QObject *)
{
    // The warehouse comes from the current row, so the table has to be open and not empty.
    if (!MDAlmacen || !Almacen || !Almacen->Active() || Almacen->IsEmpty() || !fGENEINIC) return;
    const QString almacen = Texto(Almacen, "CodigoAlmacen");
    QString lista = MDAlmacen->ListaNumerosLote(almacen, Texto(Table1, "Codigo"), QString(), 0, QString());
    // The list is handed on with '|' where it had ';'. The field definitions below do keep ';'
    // between them, so the replacement must touch the list alone.
    lista.replace(u';', u'|');
    // NumeroCampos must agree with the definitions that follow: lot, quantity and expiry date make
    // 3. A column added to the list means changing both.
    fGENEINIC->MantenimientoLista(QStringLiteral("Titulo=Detalle de Lotes en el Almacén ") + almacen + kCRLF
                                      + QStringLiteral("NumeroCampos=3") + kCRLF
                                      + QStringLiteral("DefinicionCampos=NumeroLote,ftString,20;Cantidad,ftFloat,0;"
                                                       "FechaCaducidad,ftDateTime,0")
                                      + kCRLF + QStringLiteral("Modo=Consulta") + kCRLF,
                                  lista);
}

// ---- Locations ---------------------------------------------------------------------------------

void TfALMAARTI::CargarUbicaciones()
{
    if (!QryUbicacion || !ClientDataSet1 || !Table1) return;
    // This object lives until the function is left, by an exception too, so it covers the whole
    // load.
    CursorEspera espera;
    // Existencias is the one calculated field; QryUbicacionCalcFields fills it. The other five
    // must come from the SELECT below under exactly these names.
    DeclararCampos(QryUbicacion, {{"CodigoAlmacen", TFieldType::ftString, 8, false},
                                  {"NombreAlmacen", TFieldType::ftString, 40, false},
                                  {"Version", TFieldType::ftString, 20, false},
                                  {"NumeroLote", TFieldType::ftString, 20, false},
                                  {"Ubicacion", TFieldType::ftString, 20, false},
                                  {"Existencias", TFieldType::ftFloat, 0, true}});
    // The grid is detached while its data is closed and rebuilt. Its source is remembered here
    // because the pointer is needed to attach it again at the end.
    TDataSource *fuente = DBGridUbicaciones ? DBGridUbicaciones->DataSource() : nullptr;
    if (DBGridUbicaciones) DBGridUbicaciones->SetDataSource(nullptr);
    ClientDataSet1->Close();
    QryUbicacion->Close();
    // The company database, the connection's own.
    QryUbicacion->SetDatabaseName(QString());

    QString almacen, union_, version, lote;
    const bool almacenes = ParametroSI("ControlAlmacenes");
    const bool versiones = ParametroSI("ControlVersion");
    const bool lotes = ParametroSI("ControlNumeroLote");
    // The join supplies the warehouse name. Being an inner join, it leaves out movements whose
    // warehouse code is not in NALMACEN.
    if (almacenes) {
        almacen = QStringLiteral("CodigoAlmacen, NALMACEN.Nombre AS NombreAlmacen, ");
        union_ = QStringLiteral(" JOIN NALMACEN ON MOVIMTO.CodigoAlmacen = NALMACEN.Codigo ");
    } else {
        almacen = QStringLiteral("'' AS CodigoAlmacen, '' AS NombreAlmacen, ");
    }
    // A control that is off gives an empty constant under the same column name, so the declared
    // fields still bind. With lot control alone the list is '' AS CodigoAlmacen, '' AS
    // NombreAlmacen, '' AS Version, NumeroLote, Ubicacion. DISTINCT then folds into one row the
    // movements that differ just in what is not controlled.
    version = versiones ? QStringLiteral("Version, ") : QStringLiteral("'' AS Version, ");
    lote = lotes ? QStringLiteral("NumeroLote, ") : QStringLiteral("'' AS NumeroLote, ");
    QryUbicacion->SetSQLText(QStringLiteral("SELECT DISTINCT ") + almacen + version + lote + QStringLiteral(" Ubicacion FROM MOVIMTO ")
                             + union_ + QStringLiteral("  WHERE ") + QStringLiteral("  CodigoArticulo = ")
                             + ConvertirVariantEnTexto(Variant(Texto(Table1, "Codigo")), QString())
                             + QStringLiteral("  AND Fecha >= ")
                             + ConvertirVariantEnTexto(Variant::fromDateTime(FechaInventarioArticulo), QString())
                             + QStringLiteral("  ORDER BY ") + QStringLiteral("Ubicacion"));

    // While this flag is set QryUbicacionCalcFields asks for the stock afresh instead of reusing
    // its saved figure. Movements may have changed since the last load although the five keys are
    // the same.
    CamposCalculados = true;
    bool abierta = false;
    try {
        abierta = TModuloDatos::EjecutarQuery(QryUbicacion, QStringLiteral("Open"));
    } catch (...) {
        // The flag is cleared on failure as well; left on, it would disable the saved figure for
        // later calculations.
        CamposCalculados = false;
        throw;
    }
    CamposCalculados = false;
    if (abierta) {
        // The stock is calculated after the rows are read, so the SELECT cannot discard empty
        // locations and the filter does it here. A location with 0 disappears; one with -3 stays
        // visible.
        ClientDataSet1->SetFilter(QStringLiteral("Existencias <> 0"));
        ClientDataSet1->SetFiltered(true);
        ClientDataSet1->Open();
    }
    // The query is closed after ClientDataSet1 has been opened, not before; from here the page
    // relies on ClientDataSet1.
    QryUbicacion->Close();
    if (DBGridUbicaciones) {
        DBGridUbicaciones->SetDataSource(fuente);
        // The columns of a control that is off hold nothing but empty constants, so they are
        // hidden. They are set on every load, which brings them back when the control is switched
        // on.
        MostrarColumna(DBGridUbicaciones, "CodigoAlmacen", almacenes);
        MostrarColumna(DBGridUbicaciones, "NombreAlmacen", almacenes);
        MostrarColumna(DBGridUbicaciones, "Version", versiones);
        MostrarColumna(DBGridUbicaciones, "NumeroLote", lotes);
    }
}

void TfALMAARTI::QryUbicacionCalcFields()
{
    if (!MDAlmacen || !QryUbicacion) return;
    const QString articulo = Texto(Table1, "Codigo");
    const QString almacen = Texto(QryUbicacion, "CodigoAlmacen");
    const QString version = Texto(QryUbicacion, "Version");
    const QString lote = Texto(QryUbicacion, "NumeroLote");
    const QString ubicacion = Texto(QryUbicacion, "Ubicacion");
    // The saved figure belongs to one exact combination of article, warehouse, version, lot and
    // location; a difference in any of the five makes it useless. It serves when the event fires
    // again for the same row.
    const bool guardada = articulo == ArticuloGuardado && almacen == AlmacenGuardado && version == VersionGuardada
        && lote == NumeroLoteGuardado && ubicacion == UbicacionGuardada;
    if (CamposCalculados || !guardada) {
        // The stock is obtained before the keys are replaced. If the call throws, the old figure
        // is still paired with its old keys.
        ExistenciasGuardadas = MDAlmacen->StockArticulo(articulo, almacen, version, lote, ubicacion);
        ArticuloGuardado = articulo;
        AlmacenGuardado = almacen;
        VersionGuardada = version;
        NumeroLoteGuardado = lote;
        UbicacionGuardada = ubicacion;
    }
    Asignar(QryUbicacion, "Existencias", Variant(ExistenciasGuardadas));
}

// ---- Warehouses by lot -------------------------------------------------------------------------

void TfALMAARTI::CargarAlmacenLote()
{
    if (!qAlmacenLote || !Table1) return;
    // The progress message opened here has to be closed on both ways out, the normal end and the
    // catch block.
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Calculando Stock"), QString(), QString());
    try {
        // The first three columns are fixed and those after them belong to the lots of the
        // previous load. Deleting index 3 again and again works because the rest move down: with 5
        // columns it happens twice.
        if (DBGridAlmacenLote)
            while (DBGridAlmacenLote->Columns().Count() > 3) DBGridAlmacenLote->Columns().Delete(3);
        // The article code as an SQL literal, reused in both statements below.
        const QString articulo = ConvertirVariantEnTexto(Variant(Texto(Table1, "Codigo")), QString());

        // The lots with stock in some warehouse, from the movements since the last inventory.
        const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT DISTINCT NumeroLote FROM (SELECT DISTINCT CodigoAlmacen, CodigoArticulo, NumeroLote, "
                           "dbo.fnPralix_Stock(CodigoArticulo, CodigoAlmacen, '', NumeroLote) AS Stock FROM MOVIMTO "
                           "WHERE CodigoArticulo = ")
                + articulo + QStringLiteral(" AND Fecha >= ")
                + ConvertirVariantEnTexto(Variant::fromDateTime(FechaInventarioArticulo), QString())
                + QStringLiteral(") AS Lotes WHERE Stock <> 0 ORDER BY NumeroLote"),
            QStringLiteral("Database"), QString());
        // The answer is plain text with one lot on each line. One that starts with "Error" gives
        // no lots, and the page then shows just the warehouses with their total. Empty lines, a
        // blank lot number among them, get no column.
        QStringList lotes;
        if (!respuesta.startsWith(QLatin1String("Error")))
            for (const QString &l : QString(respuesta).replace(kCRLF, QStringLiteral("\n")).split(u'\n'))
                if (!l.isEmpty()) lotes << l;

        // One row per warehouse of the article, one column per lot.
        QString sql = QStringLiteral("SELECT NALMACEN.Codigo, NALMACEN.Nombre, dbo.fnPralix_StockAlmacen(") + articulo
            + QStringLiteral(", NALMACEN.Codigo) AS StockAlmacen");
        // The column names use the position, not the lot number, which may hold characters that
        // are not valid in a name. Lots "A-1" and "B/2" become StockLote0 and StockLote1.
        for (int i = 0; i < lotes.size(); ++i)
            sql += QStringLiteral(", dbo.fnPralix_Stock(") + articulo + QStringLiteral(", NALMACEN.Codigo, '', ")
                + ConvertirVariantEnTexto(Variant(lotes[i]), QString()) + QStringLiteral(") AS StockLote") + QString::number(i);
        // The inner join with ALMACEN limits the rows to the warehouses that have a record for
        // this article.
        sql += QStringLiteral(" FROM NALMACEN INNER JOIN ALMACEN ON ALMACEN.CodigoAlmacen = NALMACEN.Codigo "
                              "AND ALMACEN.CodigoArticulo = ")
            + articulo + QStringLiteral(" ORDER BY NALMACEN.Codigo");
        // The query is closed before its text changes, since the number of columns varies with the
        // lots.
        qAlmacenLote->Close();
        qAlmacenLote->SetDatabaseName(QString());
        qAlmacenLote->SetSQLText(sql);
        if (TModuloDatos::EjecutarQuery(qAlmacenLote, QStringLiteral("Open"))) {
            FormatoCantidad(qAlmacenLote->FindField(QStringLiteral("StockAlmacen")));
            // The same index ties the lot, its column in the SELECT and its grid column together,
            // so the list must not be reordered or shortened after the statement is built.
            for (int i = 0; i < lotes.size(); ++i) {
                const QString campo = QStringLiteral("StockLote") + QString::number(i);
                FormatoCantidad(qAlmacenLote->FindField(campo));
                // The field formats are set even when there is no grid; just the column is
                // skipped.
                if (!DBGridAlmacenLote) continue;
                TColumn *c = DBGridAlmacenLote->Columns().Add();
                c->SetFieldName(campo);
                c->Title().SetCaption(lotes[i]);
                c->SetWidth(64);
            }
        }
    } catch (...) {
        TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        throw;
    }
    TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
}

// ---- Stock movements ---------------------------------------------------------------------------

void TfALMAARTI::pbGenerarMovimientoClick(QObject *Sender)
{
    if (!MDAlmacen || !fGENEINIC || !Table1 || !Table1->Active() || Table1->IsEmpty()) return;
    // Both buttons arrive here, and any sender other than the purchase button is treated as an
    // inventory movement.
    const bool compra = Sender == pbGenerarMovimientoCompra;
    const QString articulo = Texto(Table1, "Codigo");
    QString definiciones, datos;
    // Definitions and values advance together: each call adds one definition and one line of data,
    // even an empty one. Adding to one side alone would shift every later value to the wrong
    // field.
    const auto campo = [&](const char *Definicion, const QString &Valor) {
        definiciones += QString::fromLatin1(Definicion);
        datos += Valor + kCRLF;
    };
    // The order of these calls is the order of the fields in the form. Warehouse, location, lot
    // and version are asked for just when their control is on.
    if (ParametroSI("ControlAlmacenes")) campo("CodigoAlmacen,ftString,8,,NALMACEN;", QString());
    campo("Cantidad,ftFloat,0;", QString());
    const TField *precioCompra = Table1->FindField(QStringLiteral("PrecioCompra"));
    // The suggested price is the purchase price of the article for a purchase entry and its
    // average price for an inventory movement.
    campo("Precio,ftFloat,0;",
          FloatToStr(compra ? (precioCompra ? precioCompra->AsFloat() : 0.0) : MDAlmacen->PrecioMedio(articulo)));
    if (compra) {
        const TField *proveedor = Table1->FindField(QStringLiteral("CodigoProveedor"));
        campo("CodigoProveedor,ftInteger,0,,PROVEEDR;", QString::number(proveedor ? proveedor->AsInteger() : 0));
        campo("NumeroDocumento,ftInteger,0;", QString());
        campo("LineaDocumento,ftSmallInt,0;", QString());
    }
    if (ParametroSI("ControlUbicaciones")) campo("Ubicacion,ftString,20;", QString());
    if (ParametroSI("ControlNumeroLote")) {
        campo("NumeroLote,ftString,30;", QString());
        campo("FechaCaducidad,ftDateTime,0;", QString());
    }
    if (ParametroSI("ControlVersion")) campo("Version,ftString,6;", QString());
    // The last definition carries no ';', so a field added after it needs the separator here
    // first.
    campo("Observaciones,ftString,30", QString());

    const QString titulo = compra ? QStringLiteral("Cumplimentar Entrada de Compras") : QStringLiteral("Cumplimentar Movimiento de Inventario");
    const QString valores = fGENEINIC->MantenimientoRegistro(
        QStringLiteral("Titulo=") + titulo + kCRLF + QStringLiteral("DefinicionCampos=") + definiciones + kCRLF, datos);
    // An empty answer means that there is nothing to record, and the function ends without
    // touching the stock.
    if (valores.isEmpty()) return;

    // Values are looked up by name, so they do not depend on the order above. Some names may not
    // have been offered, such as NumeroLote with lot control off or CodigoProveedor in an
    // inventory movement.
    const auto valor = [&](const char *Nombre) { return ObtenerValorParametro(QString::fromLatin1(Nombre), valores); };
    const double cantidad = ConvertirTextoEnReal(valor("Cantidad"), QString());
    const double precio = ConvertirTextoEnReal(valor("Precio"), QString());
    // An expiry left blank is passed on as date 0 instead of being converted as text.
    const QString caducidad = valor("FechaCaducidad");
    int numero = 0;
    QString error;
    // The amount is price by quantity, rounded to the decimals of the base currency: 3 units at
    // 1.234 make 3.702, which is 3.70 with two decimals. "EC" marks the purchase entry and "I" the
    // inventory movement.
    const bool insertado = MDAlmacen->InsertarMovimiento(
        articulo, Date(), Time(), compra ? QStringLiteral("EC") : QStringLiteral("I"), ConvertirTextoEnEntero(valor("CodigoProveedor")),
        valor("CodigoAlmacen"), cantidad, precio, RedondearDecimales(DecimalesMonedaBase, (long double)precio * cantidad),
        ConvertirTextoEnEntero(valor("NumeroDocumento")), ConvertirTextoEnEntero(valor("LineaDocumento")), valor("NumeroLote"),
        caducidad.trimmed().isEmpty() ? 0 : ConvertirTextoEnRealSimple(caducidad), valor("Version"), valor("Observaciones"),
        valor("Ubicacion"), numero, error);
    // The reason, when there is one, goes on its own line under the general message. Nothing is
    // refreshed, as no movement was recorded.
    if (!insertado) {
        QString texto = QStringLiteral("¡ Movimiento no registrado !");
        if (!error.isEmpty()) texto += kCRLF + error;
        MensajeSegunSilencio(texto);
        return;
    }
    // The new movement changes the stock, so the article is read again.
    TModuloDatos::RefrescarTabla(Table1);
}
