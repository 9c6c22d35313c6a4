#pragma once
// TAvisoMonedas: the warning that a document is posted in a currency that does not exist
// (TModuloDatos::AvisarMonedaInexistente), given once per currency for the life of the object,
// so that a form importing many documents of that currency warns once.
#include <QSet>

class TAvisoMonedas
{
public:
    // Warns about the code unless it was warned about already; nothing when the currency
    // exists or there is no data module.
    void Avisar(int CodigoMoneda);

private:
    QSet<int> m_avisadas;
};
