// TMDProduccion: component optimisation of manufacturing orders. The sub-assemblies an order
// plans are taken from stock as far as it is available, top down, and their operations, and
// the share of their own components that stock covers, shrink accordingly.
#include "production/Prodmodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"

#include <QMap>

#include <algorithm>
#include <vector>

using almacen::Literal;
using almacen::LiteralNumero;

QList<int> TMDProduccion::NumerosOrdenLista(const QString &ListaOrdenes)
{
    QList<int> ordenes;
    for (const QString &elemento : ListaOrdenes.split(u',')) {
        bool esNumero = false;
        const int numero = elemento.trimmed().toInt(&esNumero);
        if (!esNumero || numero == 0) break;
        ordenes << numero;
    }
    return ordenes;
}

void TMDProduccion::OptimizarComponentesOF(const QString &ListaOrdenes, const QString &ComposicionDisponible,
                                           bool MostrarMensajeProgreso)
{
    // Only whole numbers reach the statements: the list ends at its first item that is not one.
    const QList<int> ordenes = NumerosOrdenLista(ListaOrdenes);
    if (ordenes.isEmpty() || !MDAlmacen) return;
    const QString composicion =
        ComposicionDisponible.isEmpty() ? QStringLiteral("Stock + Pte.Fabricar - Res.Fabricar") : ComposicionDisponible;
    const auto progreso = [&](const QString &texto) {
        if (MostrarMensajeProgreso) TModuloDatos::MensajeProgreso(QString(), QString(), texto, QString());
    };

    QStringList numeros;
    for (const int orden : ordenes) numeros << QString::number(orden);
    // The availability of every component of the orders, shared by all of them.
    QMap<QString, double> disponible;
    {
        const auto componentes = produccion::Consulta(
            QStringLiteral("SELECT DISTINCT CodigoComponente FROM CORDEN WHERE NumeroOrden IN (") + numeros.join(u',') + u')');
        for (; componentes && !componentes->Eof(); componentes->Next())
            disponible.insert(componentes->Fields().at(0)->AsString(), 0);
    }
    for (auto it = disponible.begin(); it != disponible.end(); ++it) {
        progreso(QStringLiteral("Calculando Disponible...") + it.key());
        it.value() = MDAlmacen->Disponible(it.key(), composicion);
    }

    for (const int orden : ordenes) {
        progreso(QStringLiteral("Optimizando Componentes de la OF: ") + QString::number(orden));
        const QString n = QString::number(orden);
        TOutline arbol;
        MDAlmacen->CreaOutlineArticuloOF(orden, &arbol);
        const int total = arbol.ItemCount();
        if (total == 0) continue;
        // Requirement and coverage of each item (index = item number - 1).
        std::vector<double> necesidad(total, 0), cobertura(total, 0);
        necesidad[0] = produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT Cantidad FROM ORDEN WHERE Numero = ") + n));
        for (int i = 2; i <= total; ++i) {
            const TOutlineNode *nodo = arbol.Items(i);
            if (nodo->Level() < 2 || !nodo->Parent()) continue;
            const double porUnidad = produccion::NumeroDe(produccion::PrimerDato(
                QStringLiteral("SELECT Cantidad FROM CORDEN WHERE NumeroOrden = ") + n + QStringLiteral("   AND CodigoArticulo = ")
                + Literal(nodo->Parent()->Text) + QStringLiteral("   AND CodigoComponente = ") + Literal(nodo->Text)));
            necesidad[i - 1] = necesidad[nodo->Parent()->Index() - 1] * porUnidad;
        }
        for (int nivel = 2;; ++nivel) {
            std::vector<TOutlineNode *> conjuntos;
            for (int i = 2; i <= total; ++i) {
                TOutlineNode *nodo = arbol.Items(i);
                if (nodo->Level() == nivel && nodo->HasItems()) conjuntos.push_back(nodo);
            }
            if (conjuntos.empty()) break;
            for (TOutlineNode *nodo : conjuntos) {
                const int i = nodo->Index() - 1;
                const double neta = SustituirValorNoFinito(necesidad[i] - cobertura[i], 0);
                const auto codigo = disponible.find(nodo->Text);
                const double hay = codigo == disponible.end() ? 0 : std::max(0.0, codigo.value());
                const double tomado = std::max(0.0, std::min(neta, hay));
                cobertura[i] += tomado;
                for (int j = nodo->Index() + 1; j <= total; ++j) {
                    const TOutlineNode *hijo = arbol.Items(j);
                    if (hijo->Level() <= nodo->Level()) break;
                    if (hijo->Parent() != nodo) continue;
                    const double proporcion = SustituirValorNoFinito(necesidad[j - 1] / necesidad[i], 0);
                    cobertura[j - 1] += cobertura[i] * proporcion;
                }
                const auto operaciones = produccion::Consulta(
                    QStringLiteral("SELECT NumeroOrden, NumeroSecuencia, CodigoComponente, Cantidad, CantidadReservada FROM OORDEN "
                                   "WHERE NumeroOrden = ")
                    + n + QStringLiteral("   AND CodigoComponente = ") + Literal(nodo->Text));
                for (; operaciones && !operaciones->Eof(); operaciones->Next()) {
                    const double cantidad = produccion::NumeroDe(operaciones->FieldByName(QStringLiteral("Cantidad"))->Value());
                    const double reservada =
                        produccion::NumeroDe(operaciones->FieldByName(QStringLiteral("CantidadReservada"))->Value());
                    const double nueva = cobertura[i] > cantidad ? 0 : cantidad - cobertura[i];
                    const auto r = almacen::Ejecutar(
                        QStringLiteral("UPDATE OORDEN SET Cantidad = ") + LiteralNumero(nueva) + QStringLiteral(", CantidadReservada = ")
                        + LiteralNumero(reservada + tomado) + QStringLiteral(" WHERE NumeroOrden = ") + n
                        + QStringLiteral("   AND NumeroSecuencia = ")
                        + QString::number(operaciones->FieldByName(QStringLiteral("NumeroSecuencia"))->AsInteger()),
                        QStringLiteral("Silenciosa"));
                    if (almacen::EsFallo(r))
                        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro de Operaciones de la Orden!"));
                }
                if (codigo != disponible.end()) codigo.value() -= tomado;
            }
        }
    }
}
