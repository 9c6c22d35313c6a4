// The packages of a delivery note's packing list for the carriers' requests.
#include "web_services/SWEBMODUBultos.h"

#include "web_services/SWEBMODU.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <stdexcept>

namespace {

// Reads a note's packing list from LPACKING and gives it as a plain list of references, weights
// and measures, with helpers that turn handwritten numbers into the form the requests use.
// ValorBultos runs the single-value statements and raises with the database's message when one
// fails. LeerBultosPackingList uses it to see whether lines exist, has them generated if not, and
// then reads them with a query; MedidasBulto splits a measure and passes each part through
// NumeroBulto.
QString ValorBultos(const QString &SentenciaSQL)
{
    bool fallida = false;
    const QString v = TModuloDatos::EjecutarSentenciaSQL(SentenciaSQL, QString(), QString(), fallida);
    if (fallida) throw std::runtime_error(v.toStdString());
    return v;
}

} // namespace

QList<TBultoPackingList> LeerBultosPackingList(int NumeroAlbaran)
{
    const QString numero = QString::number(NumeroAlbaran);
    const QString albaran = Entrecomillar(numero);
    // Generation is requested only for a note without lines, so an existing list is never replaced
    // here. The count is not repeated afterwards: if nothing was generated, the result is an empty
    // list.
    if (ValorBultos(QStringLiteral("SELECT COUNT(*) FROM LPACKING WHERE NumeroAlbaran = ") + albaran).trimmed().toInt() == 0) {
        const auto &generar = ServiciosPackingListExpedicion().GenerarPackingList;
        if (!generar) throw ENoDisponible(QStringLiteral("TMDFacturacion.GenerarPackingList"));
        generar(NumeroAlbaran);
    }
    const bool contenedores =
        ValorBultos(QStringLiteral("SELECT MAX(NumeroEnvaseContenedor) FROM LPACKING WHERE NumeroAlbaran = ") + albaran).trimmed().toInt() != 0;
    TKRMQuery q;
    q.SetSQLText(contenedores
                     ? QStringLiteral("SELECT NumeroEnvase AS Numero, PesoBrutoConEnvase AS Peso, MedidasEnvase AS Medidas FROM LPACKING "
                                      "WHERE NumeroAlbaran = ")
                           + albaran + QStringLiteral(" ORDER BY Linea")
                     // The container's weight and measures repeat on each of its lines.
                     : QStringLiteral("SELECT NumeroEnvaseContenedor AS Numero, MAX(PesoBrutoConContenedor) AS Peso, "
                                      "MAX(MedidasEnvaseContenedor) AS Medidas FROM LPACKING WHERE NumeroAlbaran = ")
                           + albaran + QStringLiteral(" GROUP BY NumeroEnvaseContenedor ORDER BY MIN(Linea)"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")))
        throw std::runtime_error(QStringLiteral("No se puede leer la lista de empaque del albarán %1.").arg(NumeroAlbaran).toStdString());
    QList<TBultoPackingList> bultos;
    // The reference joins both numbers: note 1234 and package 2 give "1234-2".
    for (q.First(); !q.Eof(); q.Next())
        bultos.append({numero + u'-' + QString::number(q.FieldByName(QStringLiteral("Numero"))->AsInteger()),
                       q.FieldByName(QStringLiteral("Peso"))->AsFloat(), q.FieldByName(QStringLiteral("Medidas"))->AsString()});
    return bultos;
}

// " 40,5 " is read as 40.5. A thousands mark is refused, since "1.234,5" becomes "1.234.5"; the
// message quotes the text as it was written.
QString NumeroBulto(const QString &Texto, const QString &Que)
{
    QString t = Texto.trimmed();
    if (t.isEmpty()) return t;
    t.replace(u',', u'.');
    bool ok = false;
    // Invariant: the configuration and the measures are written by hand with either mark and
    // no thousands separator; with "," made "." they read with the point.
    const double v = t.toDouble(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("%1 '%2' no es un número.").arg(Que, Texto).toStdString());
    return TextoSOAP(v);
}

std::array<QString, 3> MedidasBulto(const QString &Medidas)
{
    std::array<QString, 3> m;
    // The parts are counted from 0, and NumeroBulto lets an empty one through, so "40x30" gives
    // 40, 30 and an empty height.
    for (int i = 0; i < 3; ++i) m[i] = NumeroBulto(ObtenerElemento(i, Medidas, QStringLiteral("x")), QStringLiteral("La medida"));
    return m;
}
