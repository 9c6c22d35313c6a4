// The ledger of one article read a block at a time, in the ledger's order.
#include "warehouse/AlmamoduTramosMovimientos.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

namespace almacen {

// Walks an article's ledger through a single query that is closed and reopened for each block.
// Abrir reads the first block by date; Next moves inside the block and, when a full one runs out,
// has LeerTramo build a statement that resumes after the last row's key. Each read replaces the
// field pointers and the row reader, so callers compare Tramo to know when to fetch their fields
// again. A block size below 1 is raised to 1.
TramosMovimientos::TramosMovimientos(QObject *Owner, const QString &Columnas, const QString &Articulo, TDateTime Desde,
                                     int FilasPorTramo)
    : m_query(std::make_unique<TKRMQuery>(Owner)), m_columnas(Columnas), m_articulo(Articulo), m_desde(Desde),
      m_filasPorTramo(FilasPorTramo < 1 ? 1 : FilasPorTramo)
{
}

TramosMovimientos::~TramosMovimientos() = default;

bool TramosMovimientos::Abrir()
{
    m_fallida = false;
    return LeerTramo(true);
}

bool TramosMovimientos::LeerTramo(bool Primero)
{
    // The key of the last row read, taken before the block goes.
    Variant fecha, hora, numero;
    if (!Primero) {
        fecha = m_fecha->Value();
        hora = m_hora->Value();
        numero = m_numero->Value();
    }
    QString sentencia = QStringLiteral("SELECT TOP ") + QString::number(m_filasPorTramo) + u' ' + m_columnas
        + QStringLiteral(" FROM MOVIMTO WHERE CodigoArticulo = ") + Literal(m_articulo);
    if (Primero) {
        sentencia += QStringLiteral(" AND Fecha >= ") + LiteralFecha(m_desde);
    } else {
        // After the last row in (Fecha, Hora, Numero) order; an empty Hora sorts first.
        sentencia += QStringLiteral(" AND Fecha >= :Fecha AND (Fecha > :Fecha OR ");
        sentencia += hora.isNull() ? QStringLiteral("Hora IS NOT NULL OR Numero > :Numero)")
                                   : QStringLiteral("Hora > :Hora OR (Hora = :Hora AND Numero > :Numero))");
    }
    sentencia += QStringLiteral(" ORDER BY Fecha, Hora, Numero");
    // The row reader and the field pointers refer to the open query, so they are dropped before it
    // closes; the key values were copied out above.
    m_campos.reset();
    m_numero = m_fecha = m_hora = nullptr;
    m_query->Close();
    m_query->SetSQLText(sentencia);
    if (!Primero) {
        m_query->Parameters().SetValue(QStringLiteral("Fecha"), fecha);
        if (!hora.isNull()) m_query->Parameters().SetValue(QStringLiteral("Hora"), hora);
        m_query->Parameters().SetValue(QStringLiteral("Numero"), numero);
    }
    // Counted before the query opens, so a failed read also tells callers that their old fields
    // are gone.
    ++m_tramo;
    if (!TModuloDatos::EjecutarQuery(m_query.get(), QStringLiteral("Open,Silencio"))) {
        m_fallida = true;
        m_lleno = false;
        return false;
    }
    m_numero = m_query->FindField(QStringLiteral("Numero"));
    m_fecha = m_query->FindField(QStringLiteral("Fecha"));
    m_hora = m_query->FindField(QStringLiteral("Hora"));
    if (!m_numero || !m_fecha || !m_hora) {
        m_query->Close();
        m_fallida = true;
        m_lleno = false;
        return false;
    }
    m_campos.emplace(*m_query);
    // A short block proves the ledger is done. With 1000 rows a block, 2500 rows end in a block of
    // 500; exactly 2000 need a third, empty block to find the end.
    m_lleno = m_query->RecordCount() >= m_filasPorTramo;
    m_query->First();
    return true;
}

bool TramosMovimientos::Eof() const
{
    return !m_query->Active() || m_query->Eof();
}

void TramosMovimientos::Next()
{
    if (Eof()) return;
    m_query->Next();
    if (!m_query->Eof() || !m_lleno) return;
    // The block was full: the ledger may go on after its last row, which is still current.
    m_query->Last();
    // Closing makes Eof true, so a caller's loop ends and Fallida tells a failure from a normal
    // end.
    if (!LeerTramo(false)) m_query->Close();
}

FilaMovimiento TramosMovimientos::Leer() const
{
    return m_campos ? m_campos->Leer() : FilaMovimiento();
}

TField *TramosMovimientos::Campo(const QString &Nombre) const
{
    return m_query->Active() ? m_query->FindField(Nombre) : nullptr;
}

} // namespace almacen
