// TfPRODOFAR: the grid's rows. One block per open order making the article, in the order of
// its key ("%8.8d" order number followed by the row's label); one value and one degree column
// per operation position of the order.
#include "production/PRODOFAR.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/DBGridColumns.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QHash>

#include <array>

namespace {

// Indents the label in the stored description. The painting takes the text after the hyphen, so
// these blanks do not show there.
const QString kBlancos = QStringLiteral("     ");

// One row of the grid while it is being gathered.
struct FilaOperaciones
{
    int orden = 0;
    QString descripcion;
    // Indexed by operation position from 1 to 25, hence the extra element; element 0 is not used.
    // A position that receives nothing stays at zero, which is painted blank.
    std::array<double, TfPRODOFAR::kMaxOperaciones + 1> valor{};
    // The degree travels with its value, one per position, because it gives the cell its colour
    // and its button.
    std::array<QString, TfPRODOFAR::kMaxOperaciones + 1> grado{};
};

QString Campo(const TKRMQuery *q, const char *nombre)
{
    return produccion::TextoCampo(q, nombre);
}

double Numero(const TKRMQuery *q, const char *nombre)
{
    return produccion::NumeroCampo(q, nombre);
}

// "OF: 55 del 08/01/2024 - Mesas, F.Entrega: …, Pedido N.: …, Cliente: 3 - …".
QString LineaOrden(const TKRMQuery *q)
{
    // The leading "OF:" is more than text: DBGrid1DrawColumnCell recognises the order line by it.
    QString linea = QStringLiteral("OF: ") + Campo(q, "NumeroOrden") + QStringLiteral(" del ") + Campo(q, "Fecha")
        + QStringLiteral(" - ") + Campo(q, "DescripcionOrden");
    // The zero date is no delivery date.
    if (const QString entrega = Numero(q, "FechaEntrega") == 0 ? QString() : Campo(q, "FechaEntrega"); !entrega.isEmpty()) linea += QStringLiteral(", F.Entrega: ") + entrega;
    if (const QString pedido = Campo(q, "NumeroPedido"); !pedido.isEmpty()) linea += QStringLiteral(", Pedido N.: ") + pedido;
    const QString cliente = Campo(q, "CodigoCliente");
    // A customer code of "0" counts as no customer, just as an empty one does.
    if (!cliente.isEmpty() && cliente != QLatin1String("0"))
        linea += QStringLiteral(", Cliente: ") + cliente + QStringLiteral(" - ") + Campo(q, "NombreCliente");
    return linea;
}

// The counted sum of a work-report column over the reports that satisfy the condition.
QString SumaContable(const char *columna, const QString &condicion)
{
    // Reports not marked 'SI' add 0, so reports of 10 marked and 4 unmarked give 10. The outer
    // ISNULL turns the absence of reports into 0. The condition has to name the report table PA,
    // and the column name goes into the SQL as it is.
    return QStringLiteral("ISNULL((SELECT SUM(CASE WHEN PA.PiezasContables = 'SI' THEN PA.") + QLatin1String(columna)
        + QStringLiteral(" ELSE 0 END) FROM PARTE PA WHERE ") + condicion + QStringLiteral("), 0)");
}

} // namespace

// Describes the temporary table as text for CreacionTablaOK. Its value columns must match the grid
// columns made in the constructor, and both follow kMaxOperaciones.
QString TfPRODOFAR::ScriptTemporal()
{
    // Forty characters hold the longest key: 8 digits plus the 24 of "06-Cantidad en Proveedor"
    // make 32.
    QString script = QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/Clave/ftString/40/*") + kCRLF
        + QStringLiteral("/C/2/Descripcion/ftString/200/") + kCRLF;
    for (int n = 1; n <= kMaxOperaciones; ++n) script += QStringLiteral("/C/3/Valor%1/ftFloat/0/").arg(n) + kCRLF;
    for (int n = 1; n <= kMaxOperaciones; ++n) script += QStringLiteral("/C/4/GradoAvance%1/ftString/1/").arg(n) + kCRLF;
    // The primary index on Clave is what puts the rows in order, as they are appended in no
    // particular order. It also requires every key to be unique.
    return script + QStringLiteral("/C/5/NumeroOrden/ftInteger/0/") + kCRLF + QStringLiteral("/I/1/<Primary>/Clave");
}

// Gives one record per operation of the article in the open orders, with the sums of its own
// reports and of the next operation's. The final ORDER BY matters: CargarOperaciones notices a new
// order by comparing it with the previous record and numbers the positions as they come.
QString TfPRODOFAR::SentenciaOperaciones(const QString &CodigoArticulo)
{
    const QString propias = QStringLiteral("PA.NumeroOrden = OO.NumeroOrden AND PA.NumeroSecuencia = OO.NumeroSecuencia");
    // The next operation is the lowest higher sequence of the same order and component. With 10,
    // 20 and 30, operation 10 gets 20. Operation 30 gets NULL, which becomes 0 in OperacionSgte
    // and matches no report in the sums.
    const QString siguiente = QStringLiteral("(SELECT MIN(O2.NumeroSecuencia) FROM OORDEN O2 WHERE O2.NumeroOrden = OO.NumeroOrden "
                                             "AND O2.CodigoComponente = OO.CodigoComponente AND O2.NumeroSecuencia > OO.NumeroSecuencia)");
    // The reports of the next operation that have made some progress.
    const QString deLaSiguiente =
        QStringLiteral("PA.NumeroOrden = OO.NumeroOrden AND PA.NumeroSecuencia = ") + siguiente + QStringLiteral(" AND PA.GradoAvance <> '0'");
    // The operation's own description wins and that of its process fills in when it is empty. An
    // operation without reports has degree '0'. The customer is a LEFT JOIN so that orders without
    // one are still listed.
    return QStringLiteral("SELECT OO.NumeroOrden, OO.NumeroSecuencia, OO.Cantidad, OO.FactorConversionCompra, "
                          "CASE WHEN ISNULL(OO.Descripcion, '') <> '' THEN OO.Descripcion "
                          "ELSE (SELECT P.Descripcion FROM PROCESO P WHERE P.Codigo = OO.CodigoProceso) END AS Descripcion, "
                          "ISNULL((SELECT MAX(PA.GradoAvance) FROM PARTE PA WHERE ")
        + propias + QStringLiteral("), '0') AS GradoAvance, ") + SumaContable("CantidadTerminada", propias)
        + QStringLiteral(" AS CantidadTerminada, ") + SumaContable("CantidadDefectuosas", propias) + QStringLiteral(" AS CantidadDefectuosas, ")
        + SumaContable("CantidadRecuperable", propias)
        + QStringLiteral(" AS CantidadRecuperable, O.Fecha, O.Descripcion AS DescripcionOrden, O.FechaEntrega, O.NumeroPedido, "
                         "O.CodigoCliente, ISNULL(C.Nombre, '') AS NombreCliente, ISNULL(")
        + siguiente + QStringLiteral(", 0) AS OperacionSgte, ") + SumaContable("CantidadTerminada", deLaSiguiente)
        + QStringLiteral(" AS CantidadTerminadaOpSgte, ") + SumaContable("CantidadDefectuosas", deLaSiguiente)
        + QStringLiteral(" AS CantidadDefectuosasOpSgte FROM OORDEN OO INNER JOIN ORDEN O ON O.Numero = OO.NumeroOrden "
                         "LEFT JOIN CLIENTE C ON C.Codigo = O.CodigoCliente WHERE OO.CodigoComponente = ")
        + almacen::Literal(CodigoArticulo) + QStringLiteral(" AND OO.SituacionOrden = ") + almacen::Literal(QStringLiteral("Abierta"))
        + QStringLiteral(" ORDER BY NumeroOrden, NumeroSecuencia");
}

// Rebuilds the grid for the code now in EditCodigoArticulo. It reads the query twice, first for
// the titles and the number of positions, then to gather the rows in memory, and finally writes
// them to Temporal.
void TfPRODOFAR::CargarOperaciones()
{
    // Tested before the table is emptied, so a missing module leaves the present rows in place.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteRecibir"));
    CursorEspera reloj;
    try {
        Temporal->CancelRange();
    } catch (const std::exception &) {
    }
    Temporal->EmptyTable();
    // Columns 2 to 26 are the value columns. Their titles are blanked because the new article may
    // have fewer operations, and old titles would remain above empty columns.
    for (int c = 2; c <= kMaxOperaciones + 1 && c < DBGrid1->Columns().Count(); ++c) {
        TColumn *columna = DBGrid1->Columns()[c];
        if (auto *n = dynamic_cast<TNumericField *>(Temporal->FindField(columna->FieldName())))
            n->SetDisplayFormat(PlantillasNumericas[0]);
        columna->Title().SetCaption(QStringLiteral(" "));
    }

    OOrden->Close();
    OOrden->SetSQLText(SentenciaOperaciones(EditCodigoArticulo->text()));
    // A query that fails leaves the grid empty, with blank titles.
    if (!TModuloDatos::EjecutarQuery(OOrden, QStringLiteral("Open")) || !OOrden->Active()) return;

    // First pass: the column titles, the last order having a position giving its title.
    NumOperacionesTotales = 0;
    {
        int anterior = -1, p = 1;
        for (OOrden->First(); !OOrden->Eof(); OOrden->Next()) {
            const int orden = int(Numero(OOrden, "NumeroOrden"));
            // Positions start again at 1 with each order, so a column stands for the nth operation
            // and not for one sequence number.
            if (orden != anterior) p = 1;
            anterior = orden;
            if (p <= kMaxOperaciones) {
                // Position p lies in column p + 1, after Clave and Descripcion. The sequence
                // number goes first because CorregirInventario reads it back.
                if (p + 1 < DBGrid1->Columns().Count())
                    DBGrid1->Columns()[p + 1]->Title().SetCaption(Campo(OOrden, "NumeroSecuencia") + QStringLiteral(" - ")
                                                                  + Campo(OOrden, "Descripcion"));
                // The longest order decides: orders of 3 and 5 operations give 5. The limit of 25
                // tested above keeps this within the arrays and the table's columns.
                NumOperacionesTotales = std::max(NumOperacionesTotales, p);
                ++p;
            }
        }
    }
    // The grid's configuration is taken before the rows are written and given back once they are
    // in.
    const QString configuracion = ModuloDatos ? ModuloDatos->GetConfiguracionGrid(DBGrid1) : QString();

    // Second pass: the values of each row.
    QHash<QString, FilaOperaciones> filas;
    // Adds a quantity to the row named by key and label, creating that row the first time. The new
    // row takes its order and description from OOrden's current record, so it must be called while
    // OOrden stands on the order concerned.
    const auto acumular = [&](const QString &clave, const QString &etiqueta, const QString &grado, int posicion, double cantidad) {
        // Keeps the position within the fixed arrays.
        if (posicion < 1 || posicion > kMaxOperaciones) return;
        const QString nombre = clave + etiqueta;
        auto it = filas.find(nombre);
        if (it == filas.end()) {
            FilaOperaciones f;
            f.orden = int(Numero(OOrden, "NumeroOrden"));
            f.descripcion = etiqueta == QLatin1String("01-Descripcion") ? LineaOrden(OOrden) : kBlancos + etiqueta;
            it = filas.insert(nombre, f);
        }
        it->valor[posicion] += cantidad;
        it->grado[posicion] = grado;
    };
    const auto pendienteRecibir = [](const QString &orden, const QString &secuencia) {
        // Pending receipts are looked up by a reference made of order and sequence, "OF:55/20" for
        // instance.
        return MDAlmacen->CantidadPteRecibir(QStringLiteral("OF:") + orden + u'/' + secuencia, QString(), QString());
    };
    int anterior = -1, p = 1;
    for (OOrden->First(); !OOrden->Eof(); OOrden->Next()) {
        const int orden = int(Numero(OOrden, "NumeroOrden"));
        // The zeros make text order agree with numeric order: "00000055" comes before "00000120",
        // while "120" would come before "55".
        const QString clave = QString::asprintf("%8.8d", orden);
        const QString g = Campo(OOrden, "GradoAvance");
        // Every order gets its blank row and its order line, even with no quantities at all. Their
        // labels 00 and 01 sort them above the figures.
        if (orden != anterior) {
            p = 1;
            acumular(clave, QStringLiteral("00-"), g, 1, 0);
            acumular(clave, QStringLiteral("01-Descripcion"), g, 1, 0);
        }
        anterior = orden;
        if (p <= kMaxOperaciones) {
            const QString numeroOrden = Campo(OOrden, "NumeroOrden");
            // Zeros are skipped here, so an order without defective pieces has no such row. The
            // supplier row below is created even when its quantity is zero.
            for (const auto &[etiqueta, campo] : {std::pair{"02-Cantidad Prevista", "Cantidad"},
                                                 {"03-Cantidad Real", "CantidadTerminada"},
                                                 {"04-Defectuosas", "CantidadDefectuosas"},
                                                 {"05-Recuperables", "CantidadRecuperable"}})
                if (const double v = Numero(OOrden, campo); v != 0) acumular(clave, QString::fromLatin1(etiqueta), g, p, v);
            double proveedor = pendienteRecibir(numeroOrden, Campo(OOrden, "NumeroSecuencia"));
            // The factor converts the supplier's quantity: 100 pending with a factor of 4 count as
            // 25. A factor of zero or less leaves it unchanged and avoids a division by zero.
            if (const double factor = Numero(OOrden, "FactorConversionCompra"); factor > 0) proveedor /= factor;
            acumular(clave, QStringLiteral("06-Cantidad en Proveedor"), g, p, proveedor);
            if (const double siguiente = Numero(OOrden, "OperacionSgte"); siguiente != 0) {
                // What waits is what this operation finished, less what the next one finished, has
                // pending from suppliers or found defective. With 100, 60, 15 and 5, the inventory
                // is 20. The last operation has no next one and gets no value.
                const double x = Numero(OOrden, "CantidadTerminada") - Numero(OOrden, "CantidadTerminadaOpSgte")
                    - pendienteRecibir(numeroOrden, Campo(OOrden, "OperacionSgte"));
                const double inventario = x - Numero(OOrden, "CantidadDefectuosasOpSgte");
                // A negative result is shown as zero.
                acumular(clave, QStringLiteral("07-Inventario"), g, p, inventario > 0 ? inventario : 0);
            }
        }
        ++p;
    }

    // A QHash is walked in no fixed order, which does no harm because the index on Clave sorts the
    // rows.
    for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
        Temporal->Append();
        Temporal->FieldByName(QStringLiteral("Clave"))->SetValue(Variant(it.key()));
        Temporal->FieldByName(QStringLiteral("NumeroOrden"))->SetValue(Variant(it->orden));
        Temporal->FieldByName(QStringLiteral("Descripcion"))->SetValue(Variant(it->descripcion));
        // Only the positions in use are written; the later columns of the record are left unset.
        for (int k = 1; k <= NumOperacionesTotales; ++k) {
            Temporal->FieldByName(QStringLiteral("GradoAvance%1").arg(k))->SetValue(Variant(it->grado[k]));
            Temporal->FieldByName(QStringLiteral("Valor%1").arg(k))->SetValue(Variant(it->valor[k]));
        }
        Temporal->Post();
    }

    Temporal->First();
    // Applied before the loop below, so the widths and visibility set there prevail over the saved
    // ones.
    if (ModuloDatos) ModuloDatos->SetConfiguracionGrid(DBGrid1, configuracion);
    for (int c = 0; c < DBGrid1->Columns().Count(); ++c) {
        TColumn *columna = DBGrid1->Columns()[c];
        if (c == 0) {
            // The key column is hidden and not removed, because removing it would shift the
            // position of every value column.
            columna->SetVisible(false);
        } else if (c == 1) {
            columna->Title().SetCaption(QStringLiteral("Descripción"));
            columna->SetWidth(135);
        } else {
            columna->SetVisible(columna->FieldName().contains(QLatin1String("Valor")));
            columna->SetWidth(75);
        }
    }
}
