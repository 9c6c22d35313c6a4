// The eco-tax lines of offers and orders, rebuilt in one unit of work.
#include "sales/VentasImpuestoEcologico.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "sales/Factmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace ventas {

namespace {

// A levy article of the document and the quantity it is charged for.
struct Ecologico {
    // The code from ECOARTIC.CodigoArticuloEco, which is the levy article and not the article sold
    // on the ordinary line.
    QString Articulo;
    // The sum over the document lines whose articles map to this levy article: two articles with
    // quantities 3 and 2 that share one give 5.
    double Cantidad = 0;
};

// A number as InsertSQL takes it: "." as decimal point, six decimals, not quoted (InsertSQL quotes).
QString NumeroSQL(double Valor)
{
    return ConvertirVariantEnTexto(Variant(Valor), QStringLiteral("Desentrecomillar"));
}

// A text on one line of InsertSQL's block: each line break becomes one blank.
QString LineaUnica(QString Texto)
{
    // The pair must go first: "A\r\nB" becomes "A B", whereas replacing the single characters
    // first would leave two blanks.
    Texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    Texto.replace(u'\r', u' ');
    Texto.replace(u'\n', u' ');
    return Texto;
}

// A query on the company database opened with the server's error shown; null when refused.
std::unique_ptr<TKRMQuery> Consulta(const QString &Sentencia)
{
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return nullptr;
    return q;
}

// A field the query does not have reads as empty text, so callers need no null check of their own.
QString Texto(TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f ? f->AsString() : QString();
}

// The customer's origin is "Nacional"; an unknown customer is not.
bool EsClienteNacional(const QString &CodigoCliente)
{
    auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT Codigo, Origen FROM CLIENTE WHERE Codigo = ")
                                         + almacen::Literal(CodigoCliente.trimmed()));
    // A query that did not open, a code without a row and any other origin all answer false. The
    // comparison is exact apart from surrounding blanks.
    return q && !q->Eof() && Texto(*q, "Origen").trimmed() == QLatin1String("Nacional");
}

// Deletes the old levy lines and writes the new ones; false at the first refused statement
// (the server's error already shown).
bool Reescribir(const DocumentoImpuestoEcologico &D, const QString &ModalidadIVASerie)
{
    // Checked before the DELETE, so a missing module throws while the old levy lines are still
    // untouched.
    TMDAlmacen *almacen = MDAlmacen;
    if (!almacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    const QString numero = QString::number(D.Numero);
    bool fallida = false;
    // The delete has to precede the sum below: that query has no filter on Linea, so old levy
    // lines still present would be read as ordinary ones. The bound of 9000 keeps the ordinary
    // lines out of the delete.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM ") + D.TablaLineas + QStringLiteral("   WHERE ") + D.CampoNumero
                                           + QStringLiteral(" = ") + numero + QStringLiteral("    AND Linea >= ")
                                           + QString::number(kPrimeraLineaImpuestoEcologico),
                                       QStringLiteral("Database"), QString(), fallida);
    if (fallida) return false;
    // Every line of the document counts, whatever its state.
    auto q = Consulta(QStringLiteral("SELECT E.CodigoArticuloEco, SUM(L.Cantidad) AS Cantidad FROM ") + D.TablaLineas
                      + QStringLiteral(" L   JOIN ECOARTIC E ON L.CodigoArticulo = E.CodigoArticulo   WHERE L.") + D.CampoNumero
                      + QStringLiteral(" = ") + numero + QStringLiteral("  GROUP BY E.CodigoArticuloEco ")
                      + QStringLiteral("  ORDER BY E.CodigoArticuloEco"));
    // The old lines are already deleted at this point; it is the false result that makes the
    // caller undo it.
    if (!q) return false;
    QList<Ecologico> ecologicos;
    // The rows are copied to a list so that this query can be closed before the loop opens its own
    // queries and inserts.
    for (q->First(); !q->Eof(); q->Next())
        ecologicos << Ecologico{Texto(*q, "CodigoArticuloEco"), q->FieldByName(QStringLiteral("Cantidad"))->AsFloat()};
    q.reset();

    // Text that is not a whole number converts to 0, and that is the customer the VAT, surcharge
    // and warehouse lookups then receive.
    const int cliente = D.CodigoCliente.trimmed().toInt();
    // Advances by one for each line written, so three levy articles take 9000, 9001 and 9002 in
    // the order of their codes.
    int linea = kPrimeraLineaImpuestoEcologico;
    for (const Ecologico &e : ecologicos) {
        const QString codigo = almacen::Literal(e.Articulo);
        // Stays 0 when the article has no tariff row; the line is still written, with that price.
        double precio = 0;
        if (auto t = almacen::Abrir(nullptr, QStringLiteral("SELECT TOP 1 Precio FROM TARIFA   WHERE CodigoArticulo = ") + codigo
                                                 + QStringLiteral("  ORDER BY NumeroTarifa DESC"));
            t && !t->Eof())
            precio = t->Fields().first()->AsFloat();
        // Both stay empty when the article is not found, and the levy line is written without
        // descriptions.
        QString descripcion, ampliada;
        if (auto a = almacen::Abrir(nullptr, QStringLiteral("SELECT Descripcion, DescripcionAmpliada FROM ARTICULO   WHERE Codigo = ")
                                                 + codigo);
            a && !a->Eof()) {
            descripcion = LineaUnica(Texto(*a, "Descripcion"));
            ampliada = LineaUnica(Texto(*a, "DescripcionAmpliada"));
        }
        // The amount comes from the warehouse module with the document's currency and is not
        // multiplied here, so it follows that module's own calculation.
        const double importe = almacen->CalculaImporteLinea(e.Cantidad, precio, 0, 0, 0, D.CodigoMoneda);
        // The block starts with the table name and continues with one Campo=valor entry per line.
        // A value containing a line break would be split into two entries, which is why free texts
        // pass through LineaUnica.
        QStringList bloque = {
            D.TablaLineas,
            D.CampoNumero + u'=' + numero,
            QStringLiteral("Linea=") + QString::number(linea++),
        };
        if (D.ConAlmacenSalida)
            bloque << QStringLiteral("CodigoAlmacenSalida=") + LineaUnica(almacen->CodigoAlmacenSalida(cliente, e.Articulo));
        bloque << QStringList{
            QStringLiteral("CodigoArticulo=") + LineaUnica(e.Articulo),
            QStringLiteral("Descripcion=") + descripcion,
            QStringLiteral("DescripcionAmpliada=") + ampliada,
            QStringLiteral("Cantidad=") + NumeroSQL(e.Cantidad),
            QStringLiteral("Precio=") + NumeroSQL(precio),
            QStringLiteral("Importe=") + NumeroSQL(importe),
            QStringLiteral("PorcentajeIVA=") + NumeroSQL(almacen->PorcentajeIVAVenta(cliente, e.Articulo, ModalidadIVASerie)),
            QStringLiteral("PorcentajeRgo=") + NumeroSQL(almacen->PorcentajeRgoVenta(cliente, e.Articulo, ModalidadIVASerie)),
        };
        // The first refused insert ends the loop. Levy lines inserted before it are not removed
        // here; they disappear with the unit of work that the caller ends or marks as failed.
        if (!TModuloDatos::InsertSQL(bloque.join(QStringLiteral("\r\n")), QStringLiteral("Database"),
                                     QStringLiteral("NoSustituirComillaDoble")))
            return false;
    }
    return true;
}

} // namespace

bool TieneImpuestoEcologico()
{
    // Only the exact text "SI" switches the tax on; an empty value or one in lower case counts as
    // no.
    return almacen::PrimerValor(QStringLiteral("SELECT TieneImpuestoEcologico FROM PARAFACT")).trimmed() == QLatin1String("SI");
}

// Works either in a unit of work of its own, which it commits or rolls back itself, or inside the
// caller's, where it only reports through ErrorEnTransaccion and leaves the ending to the owner.
ResultadoImpuestoEcologico CalculaLineasImpuestoEcologico(const DocumentoImpuestoEcologico &Documento, QString &ModalidadIVASerie)
{
    // Leaves before ModalidadIVASerie is assigned, so the caller's variable keeps its previous
    // value with SinCambios.
    if (Documento.Numero == 0 || !EsClienteNacional(Documento.CodigoCliente)) return ResultadoImpuestoEcologico::SinCambios;
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaModalidadIVASerie"));
    // Assigned ahead of the unit of work, so the caller has the VAT mode even when the result is
    // Fallida.
    ModalidadIVASerie = MDFacturacion->CalculaModalidadIVASerie(Documento.Numero);
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // A unit of work that has already failed takes nothing more.
    if (ErrorEnTransaccion) return ResultadoImpuestoEcologico::Fallida;
    // Decided before a unit is started, because each later branch depends on who opened it.
    const bool propia = !TransaccionEnCurso;
    if (propia && !fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
        return ResultadoImpuestoEcologico::Fallida;
    }
    bool correcto = false;
    try {
        correcto = Reescribir(Documento, ModalidadIVASerie);
    } catch (...) {
        // An exception must not leave an own unit open. A unit of the caller is only marked, and
        // the exception goes on in both cases.
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else ErrorEnTransaccion = true;
        throw;
    }
    if (!propia) {
        // The unit of work of the caller ends without its changes, told by its owner.
        if (!correcto) ErrorEnTransaccion = true;
        return correcto ? ResultadoImpuestoEcologico::Recalculadas : ResultadoImpuestoEcologico::Fallida;
    }
    // The commit is attempted only after a complete rewrite. A refused commit falls through to the
    // same rollback and message as a refused statement.
    if (correcto && fGENEINIC->FinalizarTransaccion()) return ResultadoImpuestoEcologico::Recalculadas;
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    return ResultadoImpuestoEcologico::Fallida;
}

} // namespace ventas
