// Statements of the production and quality operations read through query components.
#include "production/ProduccionSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

namespace produccion {

// Null covers both a statement that fails to run and a query left inactive. A statement that runs
// and finds no rows still gives a query, so callers test Eof apart from null, as PrimerDato and
// ModalidadesGama do. The caller owns the query and must keep the pointer while it reads fields.
std::unique_ptr<TKRMQuery> Consulta(const QString &Sentencia, const QString &Modo)
{
    auto q = std::make_unique<TKRMQuery>();
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), Modo) || !q->Active()) return nullptr;
    return q;
}

Variant PrimerDato(const QString &Sentencia, const QString &Modo)
{
    const std::unique_ptr<TKRMQuery> q = Consulta(Sentencia, Modo);
    if (!q) return Variant();
    // The statement ran but has nothing to give, which is kept distinct from the Empty variant
    // returned above for a statement that could not run.
    if (q->Eof() || q->Fields().isEmpty()) return Variant::null();
    return q->Fields().first()->Value();
}

double NumeroDe(const Variant &Valor)
{
    // An array, null or empty variant has no number to convert, so it is settled before either
    // conversion is tried.
    if (Valor.isArray() || Valor.isNullOrEmpty()) return 0;
    const double numero = Valor.isText() ? ConvertirTextoEnReal(Valor.toString(), QString()) : Valor.toDouble();
    // Infinity and NaN become 0, since one of them would spoil any sum it entered.
    return std::isfinite(numero) ? numero : 0;
}

// Works in two steps: the movement must exist with the report's data, and then no other report of
// the same operation may list it. Parte has to stand on the report's row, because order, sequence,
// operator, dates and report number are read from it.
bool MovimientoPropio(int Numero, const TDataSet &Parte, const QStringList &Tipos)
{
    // Zero or a negative number stands for no movement, so neither table is asked.
    if (Numero <= 0) return false;
    const auto campo = [&Parte](const char *nombre) { return Parte.FieldByName(QString::fromLatin1(nombre)); };
    const QString orden = QString::number(campo("NumeroOrden")->AsInteger());
    const QString secuencia = QString::number(campo("NumeroSecuencia")->AsInteger());
    const TDateTime fecha = campo("Fecha")->AsDateTime();
    const TDateTime hora = campo("Hora")->AsDateTime();
    const QString numero = QString::number(Numero);
    QStringList literales;
    // Tipos must hold at least one type: an empty list would leave IN (), which is not valid SQL.
    for (const QString &t : Tipos) literales << almacen::Literal(t);
    // Here the date part and the time part are compared separately, while the PARTE statement
    // further down uses the report's two fields whole.
    if (almacen::PrimerValor(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE Numero = ") + numero
                             + QStringLiteral(" AND NumeroDocumento = ") + orden + QStringLiteral(" AND LineaDocumento = ") + secuencia
                             + QStringLiteral(" AND TipoMovimiento IN (") + literales.join(u',') + u')'
                             + QStringLiteral(" AND Fecha = ") + almacen::LiteralFecha(DateOf(fecha))
                             + QStringLiteral(" AND Hora = ") + almacen::LiteralFecha(TimeOf(hora)))
            .isEmpty())
        return false;
    // Another report of the operation that lists the number (its exits one a line, each
    // followed by CR LF) holds it: it is that report's.
    const QString otro =
        QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroOrden = ") + orden + QStringLiteral(" AND NumeroSecuencia = ") + secuencia
        + QStringLiteral(" AND NOT (CodigoOperario = ") + QString::number(campo("CodigoOperario")->AsInteger())
        + QStringLiteral(" AND Fecha = ") + almacen::LiteralFecha(fecha) + QStringLiteral(" AND Hora = ") + almacen::LiteralFecha(hora)
        + QStringLiteral(" AND NumeroParte = ") + QString::number(campo("NumeroParte")->AsInteger())
        + QStringLiteral(") AND (NumeroMovimientoEntrada = ") + numero + QStringLiteral(" OR NumeroMovimientoDefect = ") + numero
        + QStringLiteral(" OR NumeroMovimientoSalida LIKE ") + almacen::Literal(numero + QStringLiteral("\r\n%"))
        + QStringLiteral(" OR NumeroMovimientoSalida LIKE ") + almacen::Literal(QStringLiteral("%\n") + numero + QStringLiteral("\r\n%"))
        + u')';
    // With number 57, the exits "12\r\n57\r\n" match the second LIKE through the line feed before
    // 57, and "57\r\n" matches the first. "157\r\n" matches neither, so a number that merely ends
    // in the same digits is not taken for it.
    return almacen::PrimerNumero(otro) == 0;
}

bool EnteroDe(const QString &Texto, int &Valor)
{
    // " 12 " gives 12 and true; "12A" or an empty text gives false and leaves Valor at 0, so
    // callers must look at the answer before the value.
    bool ok = false;
    Valor = Texto.trimmed().toInt(&ok);
    return ok;
}

QString TextoCampo(const TKRMQuery *Consulta, const char *Campo)
{
    return Consulta->FieldByName(QString::fromLatin1(Campo))->AsString();
}

double NumeroCampo(const TKRMQuery *Consulta, const char *Campo)
{
    return NumeroDe(Consulta->FieldByName(QString::fromLatin1(Campo))->Value());
}

QString InsertarFila(const QString &Tabla, const ValoresFila &Valores, bool SinVacios, bool &Fallida)
{
    QStringList columnas;
    QStringList marcas;
    QHash<QString, Variant> valores;
    for (const auto &[columna, valor] : Valores) {
        // A text of spaces is not empty here and is still inserted.
        if (SinVacios && (valor.isNullOrEmpty() || (valor.isText() && valor.toString().isEmpty()))) continue;
        columnas << columna;
        // Each marker repeats the column's name, which is also the key of its value in the hash.
        // Table and column names go into the statement as written; just the values are bound.
        marcas << u':' + columna;
        valores.insert(columna, valor);
    }
    Fallida = false;
    // When each column was left out no statement runs: the answer is empty and Fallida false,
    // although no row was added.
    if (columnas.isEmpty()) return QString();
    return EjecutarSentenciaSQLConValores(QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
                                              + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + u')',
                                          QStringLiteral("Database"), QStringLiteral("Silenciosa"), valores, Fallida);
}

bool EsClaveDuplicada(const QString &Texto)
{
    // These are SQL Server's English wordings. The second also appears when a unique index, not
    // the primary key, refuses the row.
    return Texto.contains(QLatin1String("Violation of PRIMARY KEY constraint"), Qt::CaseInsensitive)
        || Texto.contains(QLatin1String("Cannot insert duplicate key"), Qt::CaseInsensitive);
}

QString ModalidadesGama(const QString &Gamas)
{
    QString modalidades;
    for (const QString &linea : Gamas.split(u'\n')) {
        // Trimming also removes the CR that splitting at the line feed leaves behind.
        const QString gama = linea.trimmed();
        if (gama.isEmpty()) continue;
        const auto g = Consulta(QStringLiteral("SELECT Modalidad FROM GCNTROL WHERE Codigo = ") + almacen::Literal(gama),
                                QStringLiteral("Open,Silencio"));
        if (!g || g->Eof()) continue;
        const QString modalidad = TextoCampo(g.get(), "Modalidad");
        // For plans A, B and C, with A of mode "X", B of mode "Documento" and C missing, the
        // result is "X\r\n\r\n": B keeps its line, C has none.
        modalidades += (modalidad == QLatin1String("Documento") ? QString() : modalidad) + QStringLiteral("\r\n");
    }
    return modalidades;
}

} // namespace produccion
