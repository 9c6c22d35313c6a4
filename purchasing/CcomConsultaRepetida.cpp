// A statement a purchasing run opens once per document, kept with its query component and
// bound again at each opening.
#include "purchasing/CcomConsultaRepetida.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"

namespace compras {

// The kept query: opened again, it takes back its fields when the columns are the same, so
// that they are not made again for every document.
class ConsultaRepetida::Consulta : public TKRMQuery
{
public:
    Consulta() : TKRMQuery(nullptr) {}
    bool Reabrir()
    {
        const TKeepDefaultFields conservar(this);
        return TModuloDatos::EjecutarQuery(this, QStringLiteral("Open,Silencio"));
    }
};

ConsultaRepetida::ConsultaRepetida(QString Sentencia) : m_sentencia(std::move(Sentencia)) {}

ConsultaRepetida::~ConsultaRepetida() = default;

TKRMQuery *ConsultaRepetida::Abrir(const QHash<QString, Variant> &Valores)
{
    if (!m_consulta) {
        m_consulta = std::make_unique<Consulta>();
        m_consulta->SetSQLText(m_sentencia);
    }
    for (auto v = Valores.cbegin(); v != Valores.cend(); ++v) m_consulta->Parameters().SetValue(v.key(), v.value());
    if (!m_consulta->Reabrir()) return nullptr;
    return m_consulta.get();
}

} // namespace compras
