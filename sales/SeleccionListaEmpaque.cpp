// The shared selection of the packing-list listings: the notes of the ranges and the packing
// rows of a note.
#include "sales/SeleccionListaEmpaque.h"

#include "platform/rtl/StrConvert.h"
#include "platform/ui/Edit.h"
#include "warehouse/AlmamoduSQL.h"

namespace seleccionempaque {

namespace {

QString Entero(const TEdit *Edit)
{
    // Text that is not a number becomes 0, so an unchecked empty upper limit would select nothing
    // above 0. The validation must run first.
    return QString::number(Edit->Text().trimmed().toInt());
}

QString Fecha(const TEdit *Edit)
{
    // The typed date is converted and written again as a SQL literal, so the text itself never
    // enters the statement.
    return almacen::LiteralFecha(StrToDate(Edit->Text().trimmed()));
}

} // namespace

QString SentenciaAlbaranes(const TRangos &Rangos)
{
    // Both ends of each range are included: notes 100 to 120 bring 100 and 120. All six edits are
    // read without a null test, so the caller must fill them all.
    return QStringLiteral("SELECT * FROM ALBARAN WHERE NumeroAlbaran >= ") + Entero(Rangos.DesdeAlbaran)
           + QStringLiteral(" AND NumeroAlbaran <= ") + Entero(Rangos.HastaAlbaran) + QStringLiteral(" AND CodigoCliente >= ")
           + Entero(Rangos.DesdeCliente) + QStringLiteral(" AND CodigoCliente <= ") + Entero(Rangos.HastaCliente)
           + QStringLiteral(" AND Fecha >= ") + Fecha(Rangos.DesdeFecha) + QStringLiteral(" AND Fecha <= ") + Fecha(Rangos.HastaFecha);
}

QString SentenciaFilas(int NumeroAlbaran)
{
    return QStringLiteral("SELECT * FROM LPACKING  WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran)
           + QStringLiteral(" ORDER BY NumeroAlbaran, NumeroEnvaseContenedor, NumeroEnvase, LineaAlbaran");
}

bool ExisteLineaAlbaran(int NumeroAlbaran, int Linea)
{
    // Asks for the line number itself, so any non-empty answer proves the line exists.
    return !almacen::PrimerValor(QStringLiteral("SELECT Linea FROM LALBARAN WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran)
                                 + QStringLiteral(" AND Linea = ") + QString::number(Linea))
                .isEmpty();
}

} // namespace seleccionempaque
