// TfALMASART: the check of the boxes, the query of the movements, their calculated fields, the
// situation panel and the grid's colours.
#include "warehouse/Almasart.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "warehouse/Almamodu.h"
#include "warehouse/ConsultaAlmacen.h"

#include <QPainter>
#include <QPalette>

using namespace consulta_almacen;

namespace {

// The option text the traceability function is always given.
const QString kOpcionesTrazabilidad = QStringLiteral("Produccion") + QStringLiteral("Fabricacion") + QStringLiteral("SAT");

// Turns the text of a date box into the text that SentenciaMovimientos puts straight into its
// WHERE clause. The box is read through StrToDate with no check here, so ValidarFecha must have
// accepted its text first.
QString FechaSQL(const TEdit *Edit)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(Edit->text().trimmed())), QString());
}

} // namespace

bool TfALMASART::ValidarDatosSeguimiento(bool Todo)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ExisteCodigoArticulo"));
    QString codigo;
    if (MDAlmacen->ExisteCodigoArticulo(EditCodigoArticulo->text(), codigo)) {
        // A code of another kind (EAN, alternative, drawing) stands for its article's code.
        EditCodigoArticulo->setText(codigo);
        Articulo->FindKey({Variant(codigo)});
    } else {
        MensajeSegunSilencio(QStringLiteral("¡No existe el artículo!"));
        return false;
    }
    if (!Todo) return true;
    // The second date is checked only when the first one passes, so a wrong first date stops the
    // checks there.
    return ValidarFecha(EditDesdeFecha->text().trimmed(), QStringLiteral("Desde Fecha"))
        && ValidarFecha(EditHastaFecha->text().trimmed(), QStringLiteral("Hasta Fecha"));
}

// The order matters. The boxes are checked first, because the statement is built from their text;
// the movements are queried next; the article is refreshed last, because its calculated fields are
// taken from the last row of the open movements.
void TfALMASART::AplicarSeguimiento()
{
    CursorEspera reloj;
    if (!ValidarDatosSeguimiento(true)) return;
    // Set before the query opens, so that the rows it brings already find the calculation enabled.
    // It stays set afterwards, since the rows still shown in the grid depend on it.
    CalcularCamposMovimiento = true;
    ConsultarMovimientos();
    // Enabled only around the Refresh, which makes CalcularCamposArticulos run. While it is set,
    // each calculation of the article's fields moves Movimiento to its last row, so leaving it on
    // would pull the user away from the selected movement. That is why the handler below also
    // clears it before passing the exception on.
    CalcularCamposArticulo = true;
    try {
        Articulo->Refresh();
    } catch (...) {
        CalcularCamposArticulo = false;
        throw;
    }
    CalcularCamposArticulo = false;
}

// The statement names its extra columns Trazabilidad, NombreAlmacen and NombreCuenta whatever the
// configuration, so code that reads the result by field name finds the same columns each time.
QString TfALMASART::SentenciaMovimientos() const
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.GetClausulaSELECTTabla"));
    // Read once and used twice: the NALMACEN.Nombre column and the join that supplies it must
    // appear together, or the statement would name a table it does not include. Without warehouse
    // control an empty text takes the column's place.
    const bool almacenes = ParametroSI("ControlAlmacenes");
    QString s = QStringLiteral("SELECT ") + ModuloDatos->GetClausulaSELECTTabla(QStringLiteral("MOVIMTO"), QStringLiteral("SinMemos"))
        + QStringLiteral(", dbo.fnPralix_TrazabilidadMovimiento(Numero,") + Entrecomillar(kOpcionesTrazabilidad)
        + QStringLiteral(") as Trazabilidad ");
    s += almacenes ? QStringLiteral(", NALMACEN.Nombre as NombreAlmacen ") : QStringLiteral(", '' as NombreAlmacen ");
    const auto tipos = [](std::initializer_list<const char *> lista) {
        QStringList t;
        for (const char *tipo : lista) t << Entrecomillar(QString::fromLatin1(tipo));
        return t.join(u',');
    };
    // CodigoCuenta is looked up in CLIENTE or in PROVEEDR depending on the movement type. For
    // example, an SV row takes its name from CLIENTE and an EC row from PROVEEDR, while a type in
    // neither list gets an empty name.
    s += QStringLiteral(", CASE WHEN TipoMovimiento in (") + tipos({"SV", "EDV", "EOF", "EDF", "SOF"})
        + QStringLiteral(") THEN (SELECT Nombre FROM CLIENTE where CLIENTE.Codigo = MOVIMTO.CodigoCuenta)")
        + QStringLiteral("       WHEN TipoMovimiento in (") + tipos({"EC", "SDC", "EEX", "SEX"})
        + QStringLiteral(") THEN (SELECT Nombre FROM PROVEEDR where PROVEEDR.Codigo = MOVIMTO.CodigoCuenta)")
        + QStringLiteral("       ELSE ''  END as NombreCuenta ");
    s += QStringLiteral("FROM MOVIMTO ");
    // A left join keeps the movements whose warehouse code has no row in NALMACEN; an inner join
    // would drop them from the ledger.
    if (almacenes) s += QStringLiteral("  LEFT JOIN NALMACEN ON MOVIMTO.CodigoAlmacen = NALMACEN.Codigo ");
    // Both ends of the date range are included. The ORDER BY is more than presentation:
    // CalcularCamposArticulos takes the last row as the article's latest situation, so changing
    // the order would change the figures of the panel.
    s += QStringLiteral("  WHERE MOVIMTO.CodigoArticulo = ") + Entrecomillar(EditCodigoArticulo->text())
        + QStringLiteral("  AND MOVIMTO.Fecha >= ") + FechaSQL(EditDesdeFecha) + QStringLiteral("  AND MOVIMTO.Fecha <= ")
        + FechaSQL(EditHastaFecha) + QStringLiteral("  ORDER BY MOVIMTO.Fecha, MOVIMTO.Hora, MOVIMTO.Numero");
    return s;
}

bool TfALMASART::ConsultarMovimientos()
{
    // Built before the query is touched: if building the statement raises, the movements on
    // display stay open.
    const QString sentencia = SentenciaMovimientos();
    // Empty when the query was not open, in which case a failure below has nothing to bring back.
    const QString anterior = Movimiento->Active() ? Movimiento->SQLText() : QString();
    Movimiento->Close();
    Movimiento->SetSQLText(sentencia);
    if (!TModuloDatos::EjecutarQuery(Movimiento, QStringLiteral("Open"))) {
        // The grid keeps the movements it showed.
        if (!anterior.isEmpty()) {
            Movimiento->SetSQLText(anterior);
            TModuloDatos::EjecutarQuery(Movimiento, QStringLiteral("Open,Silencio"));
        }
        return false;
    }
    // Done only after a successful open, so a failed first query does not attach the grid to a
    // closed one.
    DBGrid1->SetDataSource(DSMovimiento);
    return true;
}

// Works out the sale price and amount of one movement, and its lot's expiry date where lots are
// controlled. Each SV or EDV row runs its own statement against the delivery note, so the cost
// grows with the number of such rows calculated. Movements of other types get 0 in both sale
// fields.
void TfALMASART::CalcularCamposMovimientos(TDataSet *DataSet)
{
    if (!CalcularCamposMovimiento) return;
    const auto campo = [DataSet](const char *nombre) { return DataSet->FieldByName(QString::fromLatin1(nombre)); };
    double precioVenta = 0, importeVenta = 0;
    const QString tipo = campo("TipoMovimiento")->AsString().trimmed();
    if (tipo == QLatin1String("SV") || tipo == QLatin1String("EDV")) {
        const double cantidad = campo("Cantidad")->AsFloat();
        // The document and line are whole numbers read from the ledger's integer columns.
        const QString fila = TModuloDatos::EjecutarSentenciaADOSQL(
            QStringLiteral("SELECT LA.Importe, A.Cambio FROM LALBARAN LA JOIN ALBARAN A ON LA.NumeroAlbaran = "
                           "A.NumeroAlbaran WHERE LA.NumeroAlbaran = ")
                + Entrecomillar(QString::number(campo("NumeroDocumento")->AsInteger())) + QStringLiteral("AND LA.Linea = ")
                + Entrecomillar(QString::number(campo("LineaDocumento")->AsInteger())),
            QStringLiteral("Database"), QString());
        // An empty answer means no delivery-note line was found, and a text beginning with "Error"
        // is treated as a failed statement. In both cases the price and amount stored in the
        // movement itself are used instead.
        if (!fila.isEmpty() && !fila.startsWith(QLatin1String("Error"))) {
            const double importe = ConvertirTextoEnReal(ObtenerElemento(0, fila, QString()), QString());
            const double cambio = ConvertirTextoEnReal(ObtenerElemento(1, fila, QString()), QString());
            // With the box checked the line's amount is used as it stands: 100 for a quantity of 4
            // gives a price of 25. Otherwise amount and price each go through ValorAlCambio with
            // the note's exchange rate, the price being divided first and converted with the
            // decimals set for prices. A quantity of 0 leaves the price at 0 and avoids the
            // division.
            if (cbValoracionMonedaBase->isChecked()) {
                importeVenta = importe;
                if (cantidad != 0) precioVenta = importe / cantidad;
            } else {
                if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
                importeVenta = ModuloDatos->ValorAlCambio(importe, cambio, QString());
                if (cantidad != 0)
                    precioVenta = ModuloDatos->ValorAlCambio(importe / cantidad, cambio,
                                                             QStringLiteral("DecimalesMoneda=")
                                                                 + QString::number(ModuloDatos->DecimalesPrecio()));
            }
        } else {
            precioVenta = campo("Precio")->AsFloat();
            importeVenta = campo("Importe")->AsFloat();
        }
    }
    campo("PrecioVenta")->SetAsFloat(precioVenta);
    campo("ImporteVenta")->SetAsFloat(importeVenta);
    if (ParametroSI("ControlNumeroLote") && MDAlmacen)
        campo("FechaCaducidadCalc")
            ->SetValue(Variant::fromDateTime(
                MDAlmacen->FechaCaducidadLote(campo("CodigoArticulo")->AsString(), campo("NumeroLote")->AsString())));
}

// Fills the panel from the last movement of the range, as the article's stock and average cost are
// running values carried by each row. With a stock of -4 and an average cost of 2.5 the amount is
// -10 and the stock is shown in red; a stock of 0 counts as blue.
void TfALMASART::CalcularCamposArticulos(TDataSet *DataSet)
{
    if (!CalcularCamposArticulo || !Movimiento->Active()) return;
    const auto total = [DataSet](const char *nombre) { return DataSet->FieldByName(QString::fromLatin1(nombre)); };
    // This moves the cursor the grid also uses, so after applying, the current movement is the
    // last one. With no movements the totals are left unassigned and the colour of the box
    // unchanged.
    Movimiento->Last();
    if (Movimiento->IsEmpty()) return;
    const auto mov = [this](const char *nombre) { return Movimiento->FieldByName(QString::fromLatin1(nombre)); };
    const double stock = mov("StockArticulo")->AsFloat();
    const double precioMedio = mov("PrecioMedio")->AsFloat();
    total("TotalFecha")->SetValue(mov("Fecha")->Value());
    total("TotalStockArticulo")->SetAsFloat(stock);
    total("TotalPrecioMedio")->SetAsFloat(precioMedio);
    total("TotalImporte")->SetAsFloat(precioMedio * stock);
    QPalette paleta = EditTotalStockArticulo->palette();
    paleta.setColor(QPalette::Text, ColorAdaptado(stock < 0 ? clRojo : clAzul));
    EditTotalStockArticulo->setPalette(paleta);
}

void TfALMASART::DibujarCelda(const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (!lienzo || !Column || !Movimiento->Active()) return;
    const QString nombre = Column->FieldName();
    // -1 means the column has no colour of its own; the function then returns without drawing. The
    // palette constants are all positive, so they cannot be mistaken for it.
    int color = -1;
    if (nombre == QLatin1String("StockArticulo") || nombre == QLatin1String("StockAlmacen") || nombre == QLatin1String("StockVersion")
        || nombre == QLatin1String("StockLote") || nombre == QLatin1String("StockUbicacion")) {
        color = Movimiento->FieldByName(nombre)->AsFloat() < 0 ? clRojo : clAzul;
    } else if (nombre == QLatin1String("TipoMovimiento")) {
        const QString tipo = Movimiento->FieldByName(nombre)->AsString().trimmed();
        // The test for defective goods comes first, so a type that also counts as an entry is
        // still drawn green. What is neither defective nor an entry is red.
        color = EsTipoMovimientoDefectuosas(tipo) ? clVerde : EsTipoMovimientoEntrada(tipo) ? clAzul : clRojo;
    }
    if (color < 0) return;
    lienzo->setPen(ColorAdaptado(color));
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
}
