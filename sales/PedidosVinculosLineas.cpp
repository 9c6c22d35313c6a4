// The links of customer-order lines following a renumbering. Every statement names one old
// number and its new one; the changes are made in an order in which no line's new number is
// still waiting as another line's old number (the renumbering keeps the lines' order: the
// lines that go up are moved from the last down, then the lines that go down from the first
// up), so no record is moved twice. The work orders' lists of several lines are rewritten
// whole, each from its value before the renumbering.
#include "sales/PedidosVinculosLineas.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "sales/PedimoduSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <algorithm>

namespace pedidos {

namespace {

// The tables whose Destino may name an order line as "PC:" order "/" line, alone or as the
// second part of a compound reference ("PP:…,PC:…").
const char *const kTablasDestino[] = {"LPEDIDOC", "LENTRADA", "LSOLICTD", "LOFERTAP"};
// The tables that name the line by the order's number and the line's.
const char *const kTablasLineaRegistro[] = {"COMPOPED", "LALBARAN"};
// The stores of documents and files keyed by the line's position.
const char *const kAlmacenesClave[] = {"DOCUTRON", "BLOBTAB"};

QList<QPair<int, int>> OrdenSeguro(const QMap<int, int> &Cambios)
{
    QList<QPair<int, int>> suben, bajan;
    for (auto it = Cambios.constBegin(); it != Cambios.constEnd(); ++it)
        if (it.value() > it.key()) suben.append({it.key(), it.value()});
        else if (it.value() < it.key()) bajan.append({it.key(), it.value()});
    std::reverse(suben.begin(), suben.end());
    return suben + bajan;
}

void SeguirUnaLinea(const QString &Numero, int Vieja, int Nueva)
{
    const QString vieja = QString::number(Vieja);
    const QString nueva = QString::number(Nueva);
    const QString destinoViejo = QStringLiteral("PC:") + Numero + u'/' + vieja;
    const QString destinoNuevo = QStringLiteral("PC:") + Numero + u'/' + nueva;
    for (const char *tabla : kTablasDestino) {
        const QString t = QString::fromLatin1(tabla);
        EjecutarObligatoria(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET Destino = ") + Entrecomillar(destinoNuevo)
                            + QStringLiteral(" WHERE Destino = ") + Entrecomillar(destinoViejo));
        EjecutarObligatoria(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET Destino = REPLACE(Destino, ")
                            + Entrecomillar(u',' + destinoViejo) + QStringLiteral(", ") + Entrecomillar(u',' + destinoNuevo)
                            + QStringLiteral(") WHERE Destino LIKE ") + Entrecomillar(QStringLiteral("%,") + destinoViejo));
    }
    for (const char *tabla : kTablasLineaRegistro)
        EjecutarObligatoria(QStringLiteral("UPDATE ") + QString::fromLatin1(tabla) + QStringLiteral(" SET LineaRegistro = ") + nueva
                            + QStringLiteral(" WHERE NumeroRegistro = ") + Numero + QStringLiteral(" AND LineaRegistro = ") + vieja);
    for (const char *almacen : kAlmacenesClave)
        for (const char *forma : {"%1;%2", "%1;%2;", "%1|%2", "%1|%2|"}) {
            const QString patron = QString::fromLatin1(forma);
            EjecutarObligatoria(QStringLiteral("UPDATE ") + QString::fromLatin1(almacen) + QStringLiteral(" SET ClaveTabla = ")
                                + Entrecomillar(patron.arg(Numero, nueva))
                                + QStringLiteral(" WHERE NombreTabla = 'LPEDIDO' AND ClaveTabla = ")
                                + Entrecomillar(patron.arg(Numero, vieja)));
        }
}

// The work orders' lists: "order/line" items separated by ",".
void SeguirOrdenesTrabajo(const QString &Numero, const QMap<int, int> &Cambios)
{
    const QString respuesta = EjecutarObligatoria(QStringLiteral("SELECT NumeroOrden, NumeroPedido FROM ORDENF WHERE NumeroPedido LIKE ")
                                                  + Entrecomillar(u'%' + Numero + QStringLiteral("/%")));
    for (const QString &fila : almacen::Lineas(respuesta)) {
        const QString orden = fila.section(u'|', 0, 0).trimmed();
        const QString lista = fila.section(u'|', 1);
        QStringList elementos = lista.split(u',');
        for (QString &e : elementos) {
            const QString elemento = e.trimmed();
            if (elemento.section(u'/', 0, 0) != Numero || elemento.count(u'/') != 1) continue;
            bool ok = false;
            const int linea = elemento.section(u'/', 1).toInt(&ok);
            if (!ok || !Cambios.contains(linea)) continue;
            e.replace(elemento, Numero + u'/' + QString::number(Cambios.value(linea)));
        }
        const QString nueva = elementos.join(u',');
        if (nueva != lista)
            EjecutarObligatoria(QStringLiteral("UPDATE ORDENF SET NumeroPedido = ") + Entrecomillar(nueva)
                                + QStringLiteral(" WHERE NumeroOrden = ") + QString::number(Entero(orden)));
    }
}

} // namespace

void SeguirRenumeracionLineas(int NumeroRegistro, const QMap<int, int> &Cambios)
{
    const QString numero = QString::number(NumeroRegistro);
    QMap<int, int> cambios;
    for (auto it = Cambios.constBegin(); it != Cambios.constEnd(); ++it)
        if (it.key() != it.value()) cambios.insert(it.key(), it.value());
    if (cambios.isEmpty()) return;
    for (const QPair<int, int> &c : OrdenSeguro(cambios)) SeguirUnaLinea(numero, c.first, c.second);
    SeguirOrdenesTrabajo(numero, cambios);
}

} // namespace pedidos
