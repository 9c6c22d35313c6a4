// The masks of amounts valued in each offer's own currency.
#include "supplier_offers/ImportesMonedaOriginal.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/DataSet.h"
#include "platform/db/NumericFields.h"
#include "platform/report/QRLabels.h"
#include "supplier_offers/InformeListado.h"

#include <algorithm>

// Sets the display masks of amount fields and sums while a listing prints. Preparar comes first,
// Reiniciar starts each further run, and Fila runs before each row, taking the decimals from
// DecimalesOferta, which remembers them per offer.
void TImportesMonedaOriginal::Preparar(const QStringList &Campos, const QList<TQRExpr *> &Sumas)
{
    m_campos = Campos;
    m_sumas.clear();
    for (TQRExpr *s : Sumas) m_sumas << s;
    Reiniciar();
}

void TImportesMonedaOriginal::Reiniciar()
{
    m_decimales.clear();
    // Below any real count, so even a first row with 0 decimals sets the sums' mask.
    m_maximo = -1;
}

void TImportesMonedaOriginal::Fila(TDataSet *Datos, int NumeroOferta)
{
    if (NumeroOferta == 0 || !Datos) return;
    const int decimales = DecimalesOferta(NumeroOferta);
    const QString mascara = Mascara(decimales);
    for (const QString &campo : std::as_const(m_campos))
        if (auto *f = qobject_cast<TNumericField *>(Datos->FindField(campo))) f->SetDisplayFormat(mascara);
    // Sums only ever gain decimals: after rows with 2, 0 and 3 they show 2, 2 and 3.
    if (decimales <= m_maximo) return;
    m_maximo = decimales;
    for (const QPointer<TQRExpr> &suma : std::as_const(m_sumas))
        if (suma) suma->SetMask(mascara);
}

QString TImportesMonedaOriginal::Mascara(int Decimales)
{
    // Two decimals give "#,###.##"; none gives "#,###", without a point.
    return Decimales > 0 ? QStringLiteral("#,###.") + QString(Decimales, u'#') : QStringLiteral("#,###");
}

int TImportesMonedaOriginal::DecimalesOferta(int NumeroOferta)
{
    const auto it = m_decimales.constFind(NumeroOferta);
    if (it != m_decimales.cend()) return *it;
    // A failed or empty read becomes 0 and so counts as currency 1.
    const int moneda = TInformeListado::ConsultaSilenciosa(QStringLiteral("SELECT CodigoMoneda FROM OFERTAP WHERE NumeroOferta = ")
                                                           + QString::number(NumeroOferta))
                           .trimmed()
                           .toInt();
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DecimalesMoneda"));
    const int decimales = std::max(0, ModuloDatos->DecimalesMoneda(moneda == 0 ? 1 : moneda));
    m_decimales.insert(NumeroOferta, decimales);
    return decimales;
}
