// TfCCOMPEDI: the lines of an order: how the lines table and the grid are wired, a new line's
// number, the fields whose change the recalculation follows, and the version pick list.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "purchasing/CCommodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

namespace {

// Wires the lines table and its grid: PrepararLineas attaches the handlers, and those keep the
// version list, the stock display and the cached drawing in step with the current line. Edits to
// the watched fields collect in CamposModificados, which RecalcularLinea reads later to decide
// what to derive, and a cancel empties it. The version list is reloaded on each scroll and on a
// change of article, but only while the ControlVersion parameter is on; without the warehouse
// module or its open parameter table it counts as off.
bool ControlVersion()
{
    const TField *f = MDAlmacen && MDAlmacen->Parametros->Active() ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
                                                                     : nullptr;
    return f && EsSI(f->AsString());
}

// Gives null when the grid has no column for the field, so every caller tests the result before
// using it.
TColumn *ColumnaDe(TKRMDBGrid *Grid, const char *Campo)
{
    for (int i = 0; i < Grid->Columns().Count(); ++i)
        if (Grid->Columns()[i]->FieldName() == QLatin1String(Campo)) return Grid->Columns()[i];
    return nullptr;
}

} // namespace

void TfCCOMPEDI::PrepararLineas()
{
    CrearControlesStocks();
    // The pending quantity of every line reads its receipts: their table exists from here on,
    // also in a company that has received nothing yet.
    if (MDCompras && MDCompras->LEntrada && !MDCompras->LEntrada->Active())
        TModuloDatosBase::AbrirEIniciarTabla(MDCompras->LEntrada);
    Table2->OnNewRecord = [this](TDataSet *) { Table2NewRecord(); };
    Table2->AfterScroll = [this](TDataSet *) { Table2AfterScroll(); };
    Table2->AfterCancel = [this](TDataSet *) { Table2AfterCancel(); };
    // The drawing cache is keyed by the line's own fields and knows nothing of receipts. Emptying
    // it here makes the pending quantities be read again after a refresh.
    Table2->AfterRefresh = [this](TDataSet *) { DibujoLineas.clear(); };
    // The formats are set on opening, when the fields are there to be found. A field that is
    // absent or not numeric is skipped by the cast.
    Table2->AfterOpen = [this](TDataSet *) {
        DibujoLineas.clear();
        for (const char *c : {"Cantidad", "Cantidad2", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo"})
            if (auto *f = dynamic_cast<TNumericField *>(Table2->FindField(QString::fromLatin1(c))))
                f->SetDisplayFormat(QStringLiteral("#,###.##"));
    };
    VigilarCamposLinea(Table2,
                       {QStringLiteral("CodigoArticulo"), QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                        QStringLiteral("Dto1"), QStringLiteral("Dto2"), QStringLiteral("Dto3"), QStringLiteral("Cantidad2")},
                       [this](const QString &campo) {
                           // Changes made while the line is not being edited are not recorded, so
                           // they cannot start a recalculation.
                           if (!EnEdicion(Table2)) return;
                           CamposModificados << campo;
                           if (campo == QLatin1String("CodigoArticulo")) CargarVersionesArticulo();
                       });
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    if (TColumn *estado = ColumnaDe(DBGrid1, "Estado"))
        estado->SetPickList({QStringLiteral("Previsto"), QStringLiteral("Pendiente"), QStringLiteral("Terminado"),
                             QStringLiteral("Anulado")});
    for (const char *c : {"NumeroOferta", "LineaOferta"})
        if (TColumn *col = ColumnaDe(DBGrid1, c)) col->SetReadOnly(true);
    if (TColumn *ampliada = ColumnaDe(DBGrid1, "DescripcionAmpliada")) ampliada->SetAlignment(TAlignment::taCenter);
    PrepararEdicionLineas();
}

void TfCCOMPEDI::Table2NewRecord()
{
    DBGrid1->SetSelectedIndex(0);
    NumerarLineaNueva();
    MostrarStocksLinea();
}

void TfCCOMPEDI::Table2AfterScroll()
{
    CargarVersionesArticulo();
    MostrarStocksLinea();
    ActivarSegregacion();
}

void TfCCOMPEDI::Table2AfterCancel()
{
    // The changes belonged to the cancelled edit; left in the list, they would count as changes of
    // the next line edited.
    CamposModificados.clear();
}

void TfCCOMPEDI::CargarVersionesArticulo()
{
    if (!ControlVersion() || !Table2->Active()) return;
    TColumn *columna = ColumnaDe(DBGrid1, "Version");
    if (!columna) return;
    try {
        const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
        const QString existe = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT COUNT(*) FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo), QStringLiteral("Database"),
            QStringLiteral("Silenciosa"));
        // An unknown article (count "0") or an error text gives an empty list. The handler below
        // does the same on an exception, so the versions of the previous article never stay on
        // offer.
        columna->SetPickList(existe.trimmed() == QLatin1String("0") || existe.startsWith(QLatin1String("Error"))
                                 ? QStringList()
                                 : VersionesArticulo(articulo));
    } catch (const std::exception &) {
        columna->SetPickList({});
    }
}
