// TMDFacturacion: a delivery note's freight type and amount, net weight and package count,
// settled from the customer's freight terms, the general ones and the freight types of the
// customer orders behind the note's lines.
//
// The note number reaches SQL as an integer; texts only as quoted literals.
#include "sales/Factmodu.h"
#include "sales/FactmodX.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "warehouse/AlmamoduSQL.h"

#include <QStringList>

namespace {

// Settles the freight of one delivery note and writes it back in a single UPDATE. Note, customer
// and order data are read first, then the type and amount are decided in memory, with the general
// sales parameters as a fallback. The net weight and the taxable base compared with the
// free-freight threshold come from the note's totals, so these are calculated before anything
// else. Missing rows, missing fields and nulls read as empty text or zero, which the decisions
// treat as "not set".
QString CampoPortes(const TKRMQuery *q, const char *Nombre)
{
    const TField *f = q && !q->Eof() ? q->FindField(QString::fromLatin1(Nombre)) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

double RealPortes(const TKRMQuery *q, const char *Nombre)
{
    const TField *f = q && !q->Eof() ? q->FindField(QString::fromLatin1(Nombre)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

} // namespace

QString TMDFacturacion::AsignarEmbalajeYTransporte(int NumeroAlbaran, const QString &Opciones)
{
    // An extension that implements this method replaces it completely; nothing below runs then.
    if (MetodoExtImplementado(QStringLiteral("AsignarEmbalajeYTransporte")))
        return Extension().AsignarEmbalajeYTransporte(NumeroAlbaran, Opciones);
    const QString nota = QString::number(NumeroAlbaran);
    const bool segunPedido = Opciones.contains(QLatin1String("PortesSegunPedido"));

    TTotalesAlbaran totales{};
    CalculaTotalesAlbaran(NumeroAlbaran, QStringLiteral("Todo"), false, totales);

    auto albaran = almacen::Abrir(nullptr, QStringLiteral("SELECT CodigoCliente, TipoPortes, ImportePortes FROM ALBARAN   WHERE NumeroAlbaran = ") + nota);
    const int codigoCliente = CampoPortes(albaran.get(), "CodigoCliente").trimmed().toInt();
    const QString tipoAlbaran = CampoPortes(albaran.get(), "TipoPortes");
    const double importeAlbaran = RealPortes(albaran.get(), "ImportePortes");
    albaran.reset();

    auto cliente = almacen::Abrir(nullptr, QStringLiteral("SELECT Codigo, PortesPagadosDesde, TipoPortes, ImportePortesPorDefecto   FROM CLIENTE   WHERE Codigo = ")
                                               + almacen::Literal(QString::number(codigoCliente)));
    const QString tipoCliente = CampoPortes(cliente.get(), "TipoPortes");
    const double desdeCliente = RealPortes(cliente.get(), "PortesPagadosDesde");
    const double importeDefecto = RealPortes(cliente.get(), "ImportePortesPorDefecto");
    cliente.reset();

    // The freight types of the customer orders behind the lines.
    QStringList tiposPedidos;
    // DISTINCT leaves one row per freight type, and a null type enters the list as an empty text.
    // Lines without a matching order drop out through the inner join.
    if (auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT DISTINCT P.TipoPortes FROM LALBARAN LA INNER JOIN PEDIDO P ON P.NumeroRegistro = "
                                                        "LA.NumeroRegistro WHERE LA.NumeroAlbaran = ")
                                             + nota))
        for (q->First(); !q->Eof(); q->Next()) tiposPedidos << (q->Fields().first()->IsNull() ? QString() : q->Fields().first()->AsString());
    const QString enFactura = QStringLiteral("En Factura");
    bool pedidosEnFactura = false;
    // Invoiced freight must be the only type: a list of "En Factura" and an empty type has two
    // entries and counts as a mixture. A mixture returns before the UPDATE, so the note keeps its
    // values; "Silenciosa" only suppresses the text.
    if (tiposPedidos.size() == 1 && tiposPedidos.first() == enFactura)
        pedidosEnFactura = true;
    else if (tiposPedidos.size() > 1 && tiposPedidos.contains(enFactura))
        return Opciones.contains(QLatin1String("Silenciosa")) ? QString() : QStringLiteral("Portes incompatibles");

    // With "PortesSegunPedido" the orders prevail if they are all invoiced, otherwise the note
    // keeps its own type; without it the customer's type is the start.
    QString tipo = segunPedido ? (pedidosEnFactura ? enFactura : tipoAlbaran) : tipoCliente;
    double importe = importeAlbaran;
    double desde = desdeCliente;
    // The general terms replace the customer's as a pair, only when neither type nor threshold is
    // set. A customer with just a threshold keeps it and its empty type.
    if (tipo.isEmpty() && desde == 0) {
        tipo = almacen::ParametroGeneral("TipoPortesVenta");
        desde = ConvertirTextoEnReal(almacen::ParametroGeneral("PortesPagadosDesdeVenta"), QString());
    }
    if (!segunPedido) {
        // A threshold of 0 switches this rule off. With 300, a base of 300 or 350 makes the
        // freight "Pagados" with amount 0, while 250 does not reach it.
        if (desde > 0 && totales[taBaseImponible] >= desde) {
            tipo = QStringLiteral("Pagados");
            importe = 0;
        } else if (desde > 0 && tipo == QLatin1String("Pagados")) {
            tipo = tipoCliente.isEmpty() ? almacen::ParametroGeneral("TipoPortesVenta") : tipoCliente;
            importe = tipo == enFactura ? importeDefecto : 0;
        }
    }

    // Once the note has packing rows its package count is left alone; without them it is
    // recalculated from the lines.
    const bool sinPacking =
        almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM LPACKING WHERE NumeroAlbaran = ") + nota) < 1;
    QString sentencia = QStringLiteral("UPDATE ALBARAN   SET ") + QStringLiteral(" TipoPortes = ") + almacen::Literal(tipo)
                        + QStringLiteral(", ImportePortes = ") + ConvertirVariantEnTexto(Variant(importe), QString()) + QStringLiteral(" ")
                        + QStringLiteral(", PesoNeto = ") + ConvertirVariantEnTexto(Variant(totales[taTotalPesoNeto]), QString())
                        + QStringLiteral(" ");
    // SUM over no rows gives null in SQL, so a note without lines gets a null package count rather
    // than 0.
    if (sinPacking)
        sentencia += QStringLiteral(", NumeroBultos = (SELECT SUM(NumeroBultos)                     FROM LALBARAN                     WHERE "
                                    "NumeroAlbaran = ")
                     + nota + QStringLiteral(") ");
    sentencia += QStringLiteral("  WHERE NumeroAlbaran = ") + nota;
    // The statement's own result text is what the caller receives.
    return TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QString());
}
