// The ticking of a whole document in the offer-line pickers.
#include "offers/MarcadoLineas.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <functional>

void MarcarLineasDeCabecera(QStringList &Seleccionados, const QString &Numero, TDataSet *LTemporal,
                            const std::function<void(bool Marcar)> &MarcarLinea)
{
    const bool marcar = !Seleccionados.contains(Numero);
    if (marcar) Seleccionados << Numero;
    else Seleccionados.removeAll(Numero);
    LTemporal->DisableControls();
    try {
        for (LTemporal->First(); !LTemporal->Eof(); LTemporal->Next()) {
            const QString marca = LTemporal->FieldByName(QStringLiteral("VSeleccionado"))->AsString();
            if (marcar && marca == QLatin1String("NO")) MarcarLinea(true);
            else if (!marcar && marca == QLatin1String("SI")) MarcarLinea(false);
        }
    } catch (...) {
        LTemporal->EnableControls();
        throw;
    }
    LTemporal->First();
    LTemporal->EnableControls();
}
